#pragma once

#include <algorithm>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "config/Config.h"
#include "config/ConfigComponents.h"
#include "data/Data.h"
#include "engine/anim/AnimatorControllerLibrary.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/core/Scene.h"
#include "engine/platform/Log.h"
#include "engine/resources/Resources.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/EngineComponents.h"
#include "engine/scene/SceneLoader.h"
#include "framework/AnimatorEvent.h"
#include "framework/Events.h"
#include "framework/FootPrintPool.h"
#include "framework/FrameworkComponents.h"
#include "framework/MainLoop.h"
#include "framework/ObjectPool.h"
#include "framework/SceneGameIndex.h"
#include "support/TestGameServices.h"
#include "world/WorldRegistration.h"

/// A headless world for tests: the game's services (manual clock, seeded random, memory store),
/// the configuration fixture, the scene loader over the shipped assets, and a scene to step.
class WorldHarness {
  public:
    static constexpr float kDt = 1.f / 30.f;

    WorldHarness() : resources(ORCHARD_ASSET_DIR), loader(registry, resources) {
        engine::registerEngineComponents(registry);
        registerFrameworkComponents(registry);
        registerConfigComponents(registry);
        registerWorldComponents(registry);
        engine::AnimatorSystem::of(*scene).setControllerLibrary(&animators);
        services.setInstantiator([this](const std::string& path, engine::Node& parent) -> engine::Node* {
            auto result = loader.instantiate(path, parent);
            for (auto& e : result.errors) loadErrors.push_back(e);
            return result.root;
        });
        resetStatics();
        publishPatchedConfig();
        Data::reset();
        Data::userData.guide = 999;  // tutorial finished unless a test says otherwise
        Data::gameData.skinList = {301};
        Data::gameData.currentSkin = 301;
    }
    ~WorldHarness() {
        scene.reset();
        resetStatics();
    }

    /// The shipped configuration with the rows of tests/fixtures/world/config_patch.json merged in,
    /// so tests read small, known numbers while the document stays complete.
    /// `tweak` may change the patched document further before it is published.
    static void publishPatchedConfig(const std::function<void(nlohmann::json&)>& tweak = {}) {
        using nlohmann::json;
        auto readFile = [](const std::string& path) {
            std::ifstream in(path);
            return json::parse(in, nullptr, false);
        };
        json doc = readFile(std::string(ORCHARD_ASSET_DIR) + "/config/config.json");
        json patch = readFile(std::string(ORCHARD_TEST_DATA_DIR) + "/world/config_patch.json");
        ASSERT_FALSE(doc.is_discarded());
        ASSERT_FALSE(patch.is_discarded());
        const std::map<std::string, std::vector<std::string>> keys = {
            {"Island", {"id"}},
            {"Hero", {"id"}},
            {"IslandLevel", {"islandId", "property", "level"}},
            {"Buff", {"buffId", "level"}},
            {"BoatLevel", {"property", "level"}},
            {"UserLevel", {"id"}}};
        for (auto& [table, key] : keys) {
            if (!patch.contains(table)) continue;
            for (auto& row : patch[table]) {
                auto matches = [&](const json& r) {
                    for (auto& k : key)
                        if (r.value(k, json()) != row[k]) return false;
                    return true;
                };
                auto& rows = doc[table];
                auto it = std::find_if(rows.begin(), rows.end(), matches);
                if (it == rows.end()) {
                    ADD_FAILURE() << "config patch: no " << table << " row " << row.dump();
                    continue;
                }
                it->merge_patch(row);
                // Other rows with the same key would add to the patched one: drop them.
                json kept = json::array();
                bool first = true;
                for (auto& r : rows) {
                    if (matches(r) && !first) continue;
                    if (matches(r)) first = false;
                    kept.push_back(r);
                }
                rows = kept;
            }
        }
        doc["Const"].merge_patch(patch["Const"]);
        if (tweak) tweak(doc);
        auto config = Config::loadText(doc.dump(), "config.json (patched)");
        for (auto& e : config.errors) ADD_FAILURE() << e;
        if (config.root) Config::publish(std::move(config.root));
    }

    static void resetStatics() {
        Events::clearAll();
        MainLoop::reset();
        AnimatorEvent::clearAll();
        ObjectPool::instance().clear();
        FootPrintPool::reset();
        resetWorldState();
    }

    /// Loads a scene file ("scenes/main" or a fixture given as text) and installs the world's boot.
    bool loadScene(const std::string& path) { return finishLoad(loader.loadScene(*scene, path)); }
    bool loadSceneText(const std::string& text, const std::string& label) {
        return finishLoad(loader.loadSceneText(*scene, text, label));
    }

    void step(int frames = 1, float dt = kDt) {
        for (int i = 0; i < frames; ++i) scene->step(dt);
    }
    /// Steps until `done` holds or `seconds` of game time have passed; true when it held.
    template <class Pred>
    bool stepUntil(Pred done, float seconds, float dt = kDt) {
        for (float t = 0; t < seconds; t += dt) {
            if (done()) return true;
            scene->step(dt);
        }
        return done();
    }

    engine::Node* find(const std::string& path) { return scene->root().find(path); }

    TestGameServices services;
    engine::Resources resources;
    engine::AnimatorControllerLibrary animators{resources};
    engine::ComponentRegistry registry;
    engine::SceneLoader loader;
    std::unique_ptr<engine::Scene> scene = std::make_unique<engine::Scene>();
    std::vector<std::string> loadErrors;

  private:
    bool finishLoad(const engine::LoadResult& result) {
        for (auto& e : result.errors) loadErrors.push_back(e);
        if (!result.ok()) return false;
        if (auto* index = scene->root().getComponent<SceneGameIndex>()) installWorldBootSteps(*index);
        return true;
    }
};
