#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/synth/Synth.h"

/// The game's sounds, made by the synthesiser at start-up. Names are the clip names of the sound
/// holder: "bg" is the looping music, the rest are short effects.
namespace GameClips {

const std::vector<std::string>& names();
/// The clip of that name; an empty clip for an unknown name.
engine::PcmClip make(std::string_view name);

}  // namespace GameClips
