/*
 * Checks the shipped asset files against the names that refer to them. One test gathers picture
 * names from the JSON under four asset folders and asks Resources for each; the other has ResLoad
 * look up effects by the ids and icons of the configured islands and heroes.
 */
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "config/Config.h"
#include "config/ResLoad.h"
#include "engine/resources/Resources.h"
#include "world/WorldHarness.h"

namespace {

namespace fs = std::filesystem;

// Every picture the world's data names must exist: a missing one is drawn as the magenta
// "miss" square, which no unit test of behaviour would notice.
void collectSprites(const nlohmann::json& j, std::set<std::string>& out, bool inSpriteTrack = false) {
    if (j.is_object()) {
        if (j.contains("sprite") && j["sprite"].is_string()) out.insert(j["sprite"].get<std::string>());
        // Inside a sprite track the picture names sit in nested "value" strings, so the flag is
        // handed down through objects and arrays. Elsewhere a string under "value" may mean
        // something else and is left out.
        const bool spriteTrack = j.value("property", "") == "sprite";
        for (const auto& [key, value] : j.items()) collectSprites(value, out, spriteTrack || inSpriteTrack);
        if (inSpriteTrack && j.contains("value") && j["value"].is_string())
            out.insert(j["value"].get<std::string>());
    } else if (j.is_array()) {
        for (const auto& v : j) collectSprites(v, out, inSpriteTrack);
    }
}

std::set<std::string> spritesUnder(const fs::path& dir) {
    std::set<std::string> sprites;
    for (const auto& entry : fs::recursive_directory_iterator(dir)) {
        if (entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path());
        // Parsing with exceptions off turns bad JSON into a discarded value, which is reported and
        // then adds no names.
        auto doc = nlohmann::json::parse(in, nullptr, false);
        EXPECT_FALSE(doc.is_discarded()) << entry.path();
        collectSprites(doc, sprites);
    }
    return sprites;
}

TEST(SceneArt, EveryPictureTheScenesTemplatesAndAnimatorsNameExists) {
    engine::Resources resources(ORCHARD_ASSET_DIR);
    const fs::path assets(ORCHARD_ASSET_DIR);
    for (const char* dir : {"scenes", "templates", "hero", "anim"}) {
        SCOPED_TRACE(dir);
        auto sprites = spritesUnder(assets / dir);
        // An empty set would let the loop below pass without checking anything.
        EXPECT_FALSE(sprites.empty());
        for (const std::string& sprite : sprites) {
            if (sprite.empty()) continue;  // a plain colour quad
            EXPECT_TRUE(resources.hasPicture(sprite)) << sprite;
        }
    }
}

TEST(SceneArt, TheEffectTemplatesTheLoaderComposesExistForEveryIslandAndHero) {
    WorldHarness w;  // publishes the configuration
    engine::Resources resources(ORCHARD_ASSET_DIR);
    // ResLoad now points at a local object, so the pointer is cleared at the end. The EXPECT
    // checks in between do not return early, which keeps that reset reachable.
    ResLoad::useResources(&resources);
    const ResLoad& loader = ResLoad::get_instance();
    for (const auto& island : Config::data->Island) {
        EXPECT_TRUE(loader.loadTreeAni(std::to_string(island.id))) << "falling fruit of island " << island.id;
        EXPECT_TRUE(loader.loadPutFruitAni(std::to_string(island.id)))
            << "fruit into the box, island " << island.id;
    }
    for (const auto& hero : Config::data->Hero)
        EXPECT_TRUE(loader.loadHeroAni(hero.heroIcon)) << "hero " << hero.id << " icon " << hero.heroIcon;
    ResLoad::useResources(nullptr);
}

}  // namespace
