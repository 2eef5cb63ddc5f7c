#include <fontconfig/fontconfig.h>

#include <memory>

#include "platform/system_fonts.h"

namespace corvane {
namespace {

// Every font fontconfig knows, in its order of preference for regular
// sans-serif text, listed once per process: a lookup per character is then
// a walk over character sets in memory, not a query of the font cache.
struct SortedFonts {
    FcFontSet* set = nullptr;
    SortedFonts() {
        if (!FcInit()) return;
        FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("sans-serif"));
        if (!pattern) return;
        FcPatternAddInteger(pattern, FC_WEIGHT, FC_WEIGHT_REGULAR);
        FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
        FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult result = FcResultNoMatch;
        set = FcFontSort(nullptr, pattern, FcFalse, nullptr, &result);
        FcPatternDestroy(pattern);
    }
    ~SortedFonts() {
        if (set) FcFontSetDestroy(set);
    }
};

// The first few that have it are enough: the reader takes the first that
// opens.
constexpr std::size_t MAX_FACES = 3;

}  // namespace

std::vector<SystemFontFile> system_font_files() {
    static const std::string dejavu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    return {{"segoe-ui", dejavu}, {"segoe-ui-symbol", dejavu}};
}

std::vector<FontFace> fallback_faces_for(char32_t cp) {
    static const SortedFonts sorted;
    std::vector<FontFace> faces;
    if (!sorted.set) return faces;
    for (int i = 0; i < sorted.set->nfont && faces.size() < MAX_FACES; ++i) {
        FcPattern* font = sorted.set->fonts[i];
        FcCharSet* chars = nullptr;
        FcChar8* file = nullptr;
        int index = 0;
        if (FcPatternGetCharSet(font, FC_CHARSET, 0, &chars) != FcResultMatch ||
            !FcCharSetHasChar(chars, cp))
            continue;
        if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch || !file) continue;
        if (FcPatternGetInteger(font, FC_INDEX, 0, &index) != FcResultMatch) index = 0;
        faces.push_back({reinterpret_cast<const char*>(file), index});
    }
    return faces;
}

}  // namespace corvane
