#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/synth/Synth.h"

/// The mini-game's own sounds, made by the synthesiser: "yangBg" (its looping tune), "yangClick",
/// "yangRemoveCard", "yangSuccess" and "yangDealCard".
namespace YangClips {

const std::vector<std::string>& names();
/// The clip of that name; an empty clip for a name that is not the mini-game's.
engine::PcmClip make(std::string_view name);

}  // namespace YangClips
