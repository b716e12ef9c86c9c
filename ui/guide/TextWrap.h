#pragma once

#include <string>

/// Breaks UTF-8 `text` into lines no wider than `width` design pixels at `fontSize`, as the active
/// text measurer measures them: between words for spaced scripts, between any two characters for
/// Chinese. Existing line breaks are kept; a word wider than the line stays whole on its own line.
std::string wrapText(const std::string& text, float fontSize, float width);
