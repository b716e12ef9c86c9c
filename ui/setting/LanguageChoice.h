#pragma once

#include <string_view>

/// The interface language chosen by the player.
namespace LanguageChoice {

/// Makes the Chinese ("zh") or English (anything else: "en") texts current, keeps the choice in the
/// user record (saved locally only) and fires `Changed_language`, on which every shown text redraws.
void use(std::string_view lang);
/// Whether the Chinese texts are current.
bool chinese();

}  // namespace LanguageChoice
