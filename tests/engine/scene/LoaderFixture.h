/*
 * Shared support for tests that load scenes: the path of the test assets, a probe component, a
 * recording log sink and a fixture that ties them to a loader. The fixture registers the engine's
 * components and the probe, then redirects the log, so a test can load JSON and inspect the nodes,
 * the probe's record and the reported lines.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/SceneReader.h"
#include "engine/platform/Log.h"
#include "engine/resources/Resources.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/EngineComponents.h"
#include "engine/scene/SceneLoader.h"

namespace enginetest {

inline std::string fixtureAssets() {
    return std::string(ORCHARD_TEST_DATA_DIR) + "/engine/assets";
}

/// A component that records what it read and what it saw when it awoke.
struct Probe : engine::Component {
    ENGINE_COMPONENT(Probe)
  public:
    // Shared by all probes in the process, so LoaderTest::SetUp sets it back to zero before a
    // test.
    static inline int awakeCount = 0;
    float speed = 0;
    engine::WeakRef<engine::Node> target;
    std::vector<engine::WeakRef<engine::Node>> targets;
    bool targetBoundAtAwake = false;
    // Starts at a value that no test file sets, so a probe that never awoke can be told from one
    // that read 0.
    float speedAtAwake = -1;

    void read(const engine::SceneReader& reader) override {
        if (reader.getBool("explode", false)) throw std::runtime_error("boom");
        // The current value is the fallback, so a setting that is absent leaves the speed as it
        // was.
        speed = reader.getFloat("speed", speed);
        reader.nodeRef("target", target);
        reader.nodeRefs("targets", targets);
    }

  protected:
    void awake() override {
        ++awakeCount;
        // Notes whether the reference was already bound at this moment; looking at target after
        // loading could not show the order.
        targetBoundAtAwake = static_cast<bool>(target);
        speedAtAwake = speed;
    }
    bool wantsUpdate() const override { return false; }
};

/// Collects log lines so tests can check what was reported.
struct CapturedLog : engine::LogSink {
    std::mutex mutex;
    std::vector<std::string> lines;
    void write(engine::LogLevel, std::string_view line) override {
        std::lock_guard lock(mutex);
        // Copies the text, since the view is only good for the duration of the call.
        lines.emplace_back(line);
    }
    // Counts the lines that contain the text, not how often it occurs; a line that has it twice
    // counts once.
    int count(const std::string& needle) {
        std::lock_guard lock(mutex);
        int n = 0;
        for (auto& l : lines)
            if (l.find(needle) != std::string::npos) ++n;
        return n;
    }
};

class LoaderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Probe::awakeCount = 0;
        engine::registerEngineComponents(registry);
        registry.add<Probe>();
        log = std::make_shared<CapturedLog>();
        previousSink = engine::Log::setSink(log);
    }
    void TearDown() override { engine::Log::setSink(previousSink); }

    engine::Scene scene;
    engine::ComponentRegistry registry;
    engine::Resources resources{fixtureAssets()};
    // Declared after registry and resources, because members are built in declaration order and
    // its constructor is given both.
    engine::SceneLoader loader{registry, resources};
    std::shared_ptr<CapturedLog> log;
    std::shared_ptr<engine::LogSink> previousSink;
};

}  // namespace enginetest
