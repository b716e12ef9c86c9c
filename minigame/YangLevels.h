#pragma once

#include <optional>
#include <string_view>

#include "minigame/YanConfig.h"

/// The mini-game's level document as the screen plays it.
namespace YangLevels {

inline constexpr std::string_view kShipped = "levels/yang_levels";

/// Reads the document at that resource path and drops the formations that cannot be dealt with
/// the screen's pictures and the configured quotas, each with a warning naming it. None (with an
/// error logged) when the text is missing or cannot be read at all.
std::optional<YanConfig> load(std::string_view path = kShipped);

}  // namespace YangLevels
