/*
 * Gives data tests a fresh store over a published fixture document and records what is uploaded.
 * SetUp loads and publishes the configuration, resets Data and the hooks, and installs a recording
 * sink; TearDown undoes this. Tests can then look at the local settings through stored() and at
 * the uploads through uploadCount().
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "config/Config.h"
#include "data/Data.h"
#include "data/DataHooks.h"
#include "support/TestGameServices.h"

/// Records what a flagged save hands to the cloud.
class RecordingCloudSink : public CloudSaveSink {
  public:
    struct Upload {
        std::string record;
        std::string json;
    };
    explicit RecordingCloudSink(std::vector<Upload>& uploads) : uploads_(uploads) {}
    // The view is copied into a string, so the recorded text stays valid after the caller's buffer
    // is gone.
    void saveUserData(std::string_view json) override { uploads_.push_back({"user", std::string(json)}); }
    void saveGameData(std::string_view json) override { uploads_.push_back({"game", std::string(json)}); }
    void saveTaskData(std::string_view json) override { uploads_.push_back({"task", std::string(json)}); }
    void saveAdData(std::string_view json) override { uploads_.push_back({"ad", std::string(json)}); }
    void saveSignData(std::string_view json) override { uploads_.push_back({"sign", std::string(json)}); }

  private:
    // Refers to the fixture's list and does not own it, so the records survive the sink but the
    // list must outlive it.
    std::vector<Upload>& uploads_;
};

/// A fresh data store over injected services and the small economy fixture document
/// (tests/fixtures/data/economy.json): heroes 11 and 12, skins 1-3, islands 1 and 2.
class DataTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // document() is virtual and is called here, not in a constructor, so a derived fixture's
        // override takes effect.
        auto loaded = Config::loadFile(document(), Config::Completeness::PlaceholderTexts);
        ASSERT_TRUE(loaded.ok()) << (loaded.errors.empty() ? "" : loaded.errors.front());
        Config::publish(std::move(loaded.root));
        Data::reset();
        DataHooks::clear();
        Data::installCloudSaveSink(std::make_unique<RecordingCloudSink>(uploads));
    }
    void TearDown() override {
        // The sink refers to uploads, so it is removed while that member still exists.
        Data::installCloudSaveSink(nullptr);
        DataHooks::clear();
        Data::reset();
    }

    /// The configuration the store is loaded over; a fixture over another document names it.
    virtual const char* document() const { return ORCHARD_TEST_DATA_DIR "/data/economy.json"; }

    // A key that was never written and one stored as an empty string both give "".
    std::string stored(std::string_view key) const { return services.settings.getString(key).value_or(""); }
    std::size_t uploadCount(const std::string& record) const {
        std::size_t n = 0;
        // The comparison counts as 1 or 0, so n ends as the number of uploads with this record
        // name.
        for (const auto& u : uploads) n += u.record == record;
        return n;
    }

    TestGameServices services;
    std::vector<RecordingCloudSink::Upload> uploads;
};
