/*
 * Asks fontconfig for the installed font file that best fits a logical font. PatternOf translates
 * the description into a search pattern, and MatchFontFile completes it with the configuration's
 * rules and defaults before matching. The GdiFont records themselves live in a process-wide handle
 * table.
 */
#include "GdiFont.h"
#include "ProcessShared.h"

#include <fontconfig/fontconfig.h>

#include <cstring>
#include <memory>

namespace {

struct ConfigDeleter {
    void operator()(FcConfig* config) const { FcConfigDestroy(config); }
};
struct PatternDeleter {
    void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
using ConfigPtr = std::unique_ptr<FcConfig, ConfigDeleter>;
using PatternPtr = std::unique_ptr<FcPattern, PatternDeleter>;

// Reduces the weight to two classes: anything below FW_BOLD, such as a semibold 600, asks for
// regular.
int FcWeightOf(LONG weight)
{
    return weight >= FW_BOLD ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR;
}

PatternPtr PatternOf(const LOGFONTA& lf)
{
    PatternPtr pattern(FcPatternCreate());
    // The length is bounded because a name that fills the whole array has no terminator.
    const std::string face(lf.lfFaceName, ::strnlen(lf.lfFaceName, LF_FACESIZE));
    // An empty name adds no family, leaving the choice to fontconfig's defaults.
    if (!face.empty())
        FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(face.c_str()));
    FcPatternAddInteger(pattern.get(), FC_WEIGHT, FcWeightOf(lf.lfWeight));
    FcPatternAddInteger(pattern.get(), FC_SLANT, lf.lfItalic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    // Glyphs become bitmaps of outlines; only scalable fonts will do.
    FcPatternAddBool(pattern.get(), FC_SCALABLE, FcTrue);
    return pattern;
}

}  // namespace

HandleTable<HFONT, GdiFont>& GdiFonts()
{
    return win::ProcessShared<HandleTable<HFONT, GdiFont>, win::Lifetime::Process>("win.fonts");
}

bool MatchFontFile(const LOGFONTA& lf, std::string& file, int& faceIndex)
{
    // A private configuration, destroyed after the match, leaves no fontconfig state behind.
    ConfigPtr config(FcInitLoadConfigAndFonts());
    if (!config)
        return false;
    PatternPtr pattern = PatternOf(lf);
    // Both substitutions must come before the match: FcFontMatch expects a pattern already
    // completed by the configuration's rules and the defaults.
    FcConfigSubstitute(config.get(), pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    FcResult result = FcResultNoMatch;
    PatternPtr match(FcFontMatch(config.get(), pattern.get(), &result));
    FcChar8* path = nullptr;
    if (!match || FcPatternGetString(match.get(), FC_FILE, 0, &path) != FcResultMatch)
        return false;
    // The path belongs to the match pattern, so it is copied before that is destroyed on return.
    file = reinterpret_cast<const char*>(path);
    // Face 0 stands when the match carries no index. On failure neither output has been written.
    faceIndex = 0;
    FcPatternGetInteger(match.get(), FC_INDEX, 0, &faceIndex);
    return true;
}
