/*
 * Searches fontconfig for a face that supports Chinese, going from a named font to any font. Each
 * pattern is resolved to its best match, which counts only if it lists the language. The first
 * accepted face ends the search.
 */
#include "engine/sdl/FontLocator.h"

#include <fontconfig/fontconfig.h>

namespace engine::sdl {

namespace {

/// The face fontconfig picks for `pattern`, if it covers the given language.
std::optional<FontFace> match(FcConfig* config, const char* pattern, const char* lang) {
    FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>(pattern));
    if (!pat) return std::nullopt;
    FcConfigSubstitute(config, pat, FcMatchPattern);
    FcDefaultSubstitute(pat);
    FcResult result = FcResultNoMatch;
    FcPattern* found = FcFontMatch(config, pat, &result);
    FcPatternDestroy(pat);
    if (!found) return std::nullopt;

    std::optional<FontFace> face;
    FcChar8* file = nullptr;
    FcLangSet* langs = nullptr;
    int index = 0;
    // FcFontMatch returns the closest font even when it lacks the language, so coverage is checked
    // here; FcLangEqual refuses a font that only has another territory's variant.
    const bool covers = FcPatternGetLangSet(found, FC_LANG, 0, &langs) == FcResultMatch &&
                        FcLangSetHasLang(langs, reinterpret_cast<const FcChar8*>(lang)) == FcLangEqual;
    if (covers && FcPatternGetString(found, FC_FILE, 0, &file) == FcResultMatch) {
        FcPatternGetInteger(found, FC_INDEX, 0, &index);
        // The path belongs to `found`; FontFace copies it into its own string before the pattern
        // is destroyed.
        face = FontFace{reinterpret_cast<const char*>(file), index};
    }
    FcPatternDestroy(found);
    return face;
}

}  // namespace

std::optional<FontFace> locateUiFont() {
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config) return std::nullopt;
    std::optional<FontFace> face;
    for (const char* pattern : {"Noto Sans CJK SC:lang=zh-cn", "sans-serif:lang=zh-cn", ":lang=zh-cn"}) {
        face = match(config, pattern, "zh-cn");
        if (face) break;
    }
    FcConfigDestroy(config);
    return face;
}

}  // namespace engine::sdl
