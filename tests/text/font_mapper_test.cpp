/*
 * Checks which font file font_mapper picks for a Windows-style request, weighing charset, face
 * name, pitch and family, and what it prints when nothing suitable is found. Some tests use the
 * system's own fontconfig setup and so depend on the installed DejaVu and IPA Mincho fonts; others
 * build a configuration from chosen files, or from none. Where a request is repeated, the second
 * answer also shows that the first was remembered.
 */
#include "text/font_mapper.h"

#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <filesystem>
#include <string>

namespace vuro::text {
namespace {

// Fills in the fields the tests mostly leave alone. Charset and pitch are stored as single bytes,
// so they must lie between 0 and 255; 0x12, for instance, is FF_ROMAN (0x10) with VARIABLE_PITCH
// (2).
font_request request(const char* face, int charset, int pitch_and_family) {
    font_request r;
    r.height = 150;
    r.width = 21;
    r.weight = 500;
    r.charset = static_cast<std::uint8_t>(charset);
    r.out_precision = 4; // OUT_TT_PRECIS
    r.quality = 2;       // PROOF_QUALITY
    r.pitch_and_family = static_cast<std::uint8_t>(pitch_and_family);
    r.face_name = face;
    return r;
}

std::string file_name(const face_location& where) {
    return std::filesystem::path(where.file).filename().string();
}

bool is_ipa_mincho(const face_location& where) {
    std::string name = file_name(where);
    return name == "ipam.ttf" || name == "ipamp.ttf";
}

// The system's fontconfig setup, for one test.
struct system_fonts {
    // This call returns a configuration that belongs to the caller and is not made fontconfig's
    // current one, hence the destroy below.
    FcConfig* config = FcInitLoadConfigAndFonts();
    ~system_fonts() { FcConfigDestroy(config); }
};

// The family fontconfig itself gives for a name (a generic one such as "monospace").
std::string system_choice(FcConfig* config, const char* name) {
    FcPattern* p = FcNameParse(reinterpret_cast<const FcChar8*>(name));
    // FcFontMatch expects a pattern that has been through both substitutions. The first applies
    // the configuration's rules, which turn a generic name such as "serif" into real families.
    FcConfigSubstitute(config, p, FcMatchPattern);
    FcDefaultSubstitute(p);
    FcResult result;
    FcPattern* font = FcFontMatch(config, p, &result);
    FcChar8* family = nullptr;
    std::string out;
    if (font && FcPatternGetString(font, FC_FAMILY, 0, &family) == FcResultMatch) {
        // Copied here because the string belongs to `font`, which is destroyed below.
        out = reinterpret_cast<const char*>(family);
    }
    if (font) FcPatternDestroy(font);
    FcPatternDestroy(p);
    return out;
}

// A font file of the system without Japanese glyphs; empty when none is installed.
std::string latin_only_file() {
    system_fonts system;
    // An empty pattern matches every font, and the object set limits each result to the properties
    // read below.
    FcPattern* p = FcPatternCreate();
    FcObjectSet* objects = FcObjectSetBuild(FC_FILE, FC_LANG, FC_OUTLINE, nullptr);
    FcFontSet* all = FcFontList(system.config, p, objects);
    std::string out;
    for (int i = 0; all && i < all->nfont && out.empty(); ++i) {
        // A font that lacks one of these properties leaves its starting value in place, false or
        // null, and is passed over.
        FcLangSet* langs = nullptr;
        FcChar8* file = nullptr;
        FcBool outline = FcFalse;
        FcPatternGetBool(all->fonts[i], FC_OUTLINE, 0, &outline);
        FcPatternGetLangSet(all->fonts[i], FC_LANG, 0, &langs);
        // FcLangDifferentLang means no match for Japanese at all; the other results mean a full
        // match or one that differs only in territory.
        if (outline && langs &&
            FcLangSetHasLang(langs, (const FcChar8*)"ja") == FcLangDifferentLang &&
            FcPatternGetString(all->fonts[i], FC_FILE, 0, &file) == FcResultMatch) {
            out = reinterpret_cast<const char*>(file);
        }
    }
    if (all) FcFontSetDestroy(all);
    FcObjectSetDestroy(objects);
    FcPatternDestroy(p);
    return out;
}

TEST(font_mapper, serves_msmincho_with_ipa_mincho) {
    font_mapper mapper(FcInitLoadConfigAndFonts());
    const face_location* where = mapper.resolve(request("MSMINCHO", 128, 0x12));
    ASSERT_NE(where, nullptr);
    EXPECT_TRUE(is_ipa_mincho(*where)) << where->file;
    EXPECT_EQ(where->family, "IPAMincho");
    EXPECT_TRUE(where->covers_charset);
    // canonical leaves a path unchanged when it has no links or dots to resolve, so equality shows
    // that the mapper's path is already in that form.
    EXPECT_EQ(std::filesystem::path(where->file), std::filesystem::canonical(where->file));
    // The same choice with another size is the same match, not a new one.
    font_request other = request("MSMINCHO", 128, 0x12);
    other.height = -7;
    EXPECT_EQ(mapper.resolve(other), where);
}

TEST(font_mapper, prefers_the_exact_family_name_in_any_case) {
    font_mapper mapper(FcInitLoadConfigAndFonts());
    for (const char* name : {"IPAPMincho", "ipapmincho", "IPAPMINCHO"}) {
        const face_location* where = mapper.resolve(request(name, 128, 0x31)); // FF_MODERN|FIXED
        ASSERT_NE(where, nullptr) << name;
        EXPECT_EQ(file_name(*where), "ipamp.ttf") << name;
    }
    // Charset 0 and the swiss family do not suggest this Japanese serif face, so the name has to
    // be what chose it.
    const face_location* where = mapper.resolve(request("IPAMincho", 0, 0x22)); // FF_SWISS
    ASSERT_NE(where, nullptr);
    EXPECT_EQ(file_name(*where), "ipam.ttf");
}

TEST(font_mapper, chooses_by_family_and_pitch_when_the_name_is_unknown) {
    struct attribute_case {
        int pitch_and_family;
        const char* generic;
    };
    // The last row gives no family: fixed pitch alone has to lead to the monospace face.
    const attribute_case cases[] = {
        {0x12, "serif"},      // FF_ROMAN | VARIABLE_PITCH
        {0x22, "sans-serif"}, // FF_SWISS | VARIABLE_PITCH
        {0x31, "monospace"},  // FF_MODERN | FIXED_PITCH
        {0x01, "monospace"},  // FF_DONTCARE | FIXED_PITCH
    };
    system_fonts system;
    // The mapper gets a reference of its own, because `system` goes on using the configuration and
    // drops its own reference at the end.
    font_mapper mapper(FcConfigReference(system.config));
    for (const auto& c : cases) {
        const face_location* where = mapper.resolve(request("No Such Face", 0, c.pitch_and_family));
        ASSERT_NE(where, nullptr) << c.generic;
        // The expected family is asked of the same configuration instead of being written down, so
        // the test holds whichever fonts the system prefers.
        EXPECT_EQ(where->family, system_choice(system.config, c.generic)) << c.generic;
    }
}

// The faces Wine gives on this system for a grid of requests (CreateFontA at -16 pixels,
// FW_NORMAL, each charset, pitch and family, then GetTextFaceA): a Japanese request takes the
// dual-spaced IPA Mincho whatever its name and pitch, unless it names IPA P Mincho; a western one
// the DejaVu face of its pitch and family. Fixed pitch here means whole cells.
TEST(font_mapper, answers_a_grid_of_requests_as_the_system_here_does) {
    // For a given charset and pitch, each of these names has to lead to the same face, the empty
    // name and the raw Shift-JIS bytes included.
    const char* const unknown_names[] = {
        "MS Mincho",  "\x82\x6c\x82\x72 \x96\xbe\x92\xa9", // "MS Mincho" in Shift-JIS
        "MS PMincho", "",
        "MSMINCHO",   "MS Gothic",
        "Arial",      "Courier New",
        "System",     "Times New Roman",
    };
    struct pitch_case {
        int pitch_and_family;
        const char* western;
    };
    // With FF_ROMAN, fixed pitch still gives the mono face: pitch outweighs family.
    const pitch_case pitches[] = {
        {DEFAULT_PITCH, "DejaVu Sans"},
        {FIXED_PITCH, "DejaVu Sans Mono"},
        {VARIABLE_PITCH, "DejaVu Sans"},
        {FF_ROMAN | DEFAULT_PITCH, "DejaVu Serif"},
        {FF_ROMAN | FIXED_PITCH, "DejaVu Sans Mono"},
        {FF_ROMAN | VARIABLE_PITCH, "DejaVu Serif"},
    };
    font_mapper mapper(FcInitLoadConfigAndFonts());
    const auto family_for = [&](const char* name, int charset, int pitch_and_family) {
        font_request r = request(name, charset, pitch_and_family);
        // Weight and precision replace the 500 and OUT_TT_PRECIS from request(), to match the
        // requests the grid was taken with.
        r.weight = FW_NORMAL;
        r.out_precision = OUT_DEFAULT_PRECIS;
        const face_location* where = mapper.resolve(r);
        // A missing face becomes a text, so it shows up as a mismatch with its case named instead
        // of a null dereference.
        return where ? where->family : std::string("(none)");
    };
    for (const auto& p : pitches) {
        for (const char* name : unknown_names) {
            EXPECT_EQ(family_for(name, SHIFTJIS_CHARSET, p.pitch_and_family), "IPAMincho")
                << '"' << name << "\" " << p.pitch_and_family;
            for (int charset : {ANSI_CHARSET, DEFAULT_CHARSET})
                EXPECT_EQ(family_for(name, charset, p.pitch_and_family), p.western)
                    << '"' << name << "\" " << p.pitch_and_family << " charset " << charset;
        }
        // The name of an installed face decides here against pitch, and for the western charsets
        // as well.
        for (int charset : {ANSI_CHARSET, DEFAULT_CHARSET, SHIFTJIS_CHARSET}) {
            EXPECT_EQ(family_for("IPAMincho", charset, p.pitch_and_family), "IPAMincho");
            EXPECT_EQ(family_for("IPAPMincho", charset, p.pitch_and_family), "IPAPMincho");
        }
    }
}

TEST(font_mapper, a_named_face_without_the_charset_gives_way_to_one_with_it) {
    std::string latin = latin_only_file();
    ASSERT_FALSE(latin.empty())
        << "scripts/setup installs fonts-dejavu-core, a face without Japanese glyphs";
    // FcConfigCreate gives a configuration without fonts, so the two files added here are the only
    // candidates.
    FcConfig* config = FcConfigCreate();
    FcConfigAppFontAddFile(config, reinterpret_cast<const FcChar8*>(latin.c_str()));
    FcConfigAppFontAddFile(config,
                           (const FcChar8*)"/usr/share/fonts/opentype/ipafont-mincho/ipamp.ttf");
    font_mapper mapper(config);
    // Which Latin font was found depends on the system, so its family name is read from the file.
    FcPattern* latin_pattern = FcFreeTypeQuery((const FcChar8*)latin.c_str(), 0, nullptr, nullptr);
    ASSERT_NE(latin_pattern, nullptr);
    FcChar8* family = nullptr;
    FcPatternGetString(latin_pattern, FC_FAMILY, 0, &family);
    std::string latin_family = reinterpret_cast<const char*>(family);
    FcPatternDestroy(latin_pattern);

    // The two requests differ only in charset: 128 has to give up the named face for ipamp.ttf,
    // while 0 keeps it.
    const face_location* japanese = mapper.resolve(request(latin_family.c_str(), 128, 0));
    ASSERT_NE(japanese, nullptr);
    EXPECT_EQ(file_name(*japanese), "ipamp.ttf");
    const face_location* western = mapper.resolve(request(latin_family.c_str(), 0, 0));
    ASSERT_NE(western, nullptr);
    EXPECT_EQ(western->family, latin_family);
}

TEST(font_mapper, without_a_japanese_font_it_falls_back_and_says_so_once) {
    std::string latin = latin_only_file();
    ASSERT_FALSE(latin.empty())
        << "scripts/setup installs fonts-dejavu-core, a face without Japanese glyphs";
    FcConfig* config = FcConfigCreate();
    FcConfigAppFontAddFile(config, reinterpret_cast<const FcChar8*>(latin.c_str()));
    font_mapper mapper(config);
    // The capture spans both lookups, so a message repeated by the second would show as another
    // line in the count below.
    testing::internal::CaptureStderr();
    const face_location* first = mapper.resolve(request("MSMINCHO", 128, 0x12));
    const face_location* again = mapper.resolve(request("MSMINCHO", 128, 0x12));
    std::string said = testing::internal::GetCapturedStderr();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, again);
    EXPECT_FALSE(first->covers_charset);
    EXPECT_EQ(std::filesystem::path(first->file), std::filesystem::canonical(latin));
    // Position 0 means that the output begins with this message; the rest of its line is left
    // open.
    EXPECT_EQ(said.find("vuro: no installed font has the glyphs of charset 128 for \"MSMINCHO\""),
              0u)
        << said;
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
}

TEST(font_mapper, with_no_fonts_it_fails_and_says_so_once) {
    // An empty configuration and a null one have to behave alike. Each gets a new mapper, and the
    // message is expected from both, so it is given once per mapper and not once per process.
    for (FcConfig* config : {FcConfigCreate(), static_cast<FcConfig*>(nullptr)}) {
        font_mapper mapper(config);
        testing::internal::CaptureStderr();
        EXPECT_EQ(mapper.resolve(request("MSMINCHO", 128, 0x12)), nullptr);
        EXPECT_EQ(mapper.resolve(request("MSMINCHO", 128, 0x12)), nullptr);
        // Comparing the whole output also rules out a second message from the repeated request.
        EXPECT_EQ(testing::internal::GetCapturedStderr(),
                  "vuro: no font found for \"MSMINCHO\" (charset 128); text will not be drawn\n");
    }
}

} // namespace
} // namespace vuro::text
