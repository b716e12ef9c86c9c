/*
 * Fetches the level document through the app's resource hook, parses it and thins it to what can
 * be dealt. The result may have lost formations, so callers still check playable() before they
 * start a run.
 */
#include "minigame/YangLevels.h"

#include <string>

#include "config/ConfigTypes.h"
#include "engine/platform/Log.h"
#include "minigame/YangHooks.h"
#include "minigame/YangPictures.h"

namespace YangLevels {

std::optional<YanConfig> load(std::string_view path) {
    // An uninstalled hook counts as unreadable text, because calling an empty std::function would
    // throw.
    std::optional<std::string> text = YangHooks::resourceText ? YangHooks::resourceText(path) : std::nullopt;
    if (!text) {
        engine::Log::error("Mini-game: the level document " + std::string(path) + " cannot be read");
        return std::nullopt;
    }
    YanConfig config;
    std::string error;
    if (!readYanConfig(*text, config, error)) {
        engine::Log::error("Mini-game: " + std::string(path) + ": " + error);
        return std::nullopt;
    }
    dropUndealableFormations(config, YangPictures::count, Config::Const::data().sheepCardTypeNum);
    return config;
}

}  // namespace YangLevels
