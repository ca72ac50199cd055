#include "text/font_mapper.h"
#include "text/face_memory.h"

#include <windows.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <strings.h>

namespace vuro::text {

namespace {

// LF_FACESIZE is 32 and counts the ending null, so 31 bytes of a name remain; longer names that
// agree in these are the same request.
constexpr std::size_t max_face_name = LF_FACESIZE - 1;

struct pattern_deleter {
    void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
// Destroying the set also releases its patterns, so those taken from it must not be freed on their
// own or used after it.
struct font_set_deleter {
    void operator()(FcFontSet* s) const { FcFontSetDestroy(s); }
};
using pattern_ptr = std::unique_ptr<FcPattern, pattern_deleter>;
using font_set_ptr = std::unique_ptr<FcFontSet, font_set_deleter>;

const FcChar8* fc_text(const char* s) {
    return reinterpret_cast<const FcChar8*>(s);
}

// The language whose glyphs a charset needs; null when any face will do.
const char* language_of(std::uint8_t charset) {
    return charset == SHIFTJIS_CHARSET ? "ja" : nullptr;
}

// The fontconfig generic family for the FF_* family and pitch of a request.
const char* generic_family(std::uint8_t pitch_and_family) {
    // The high four bits hold the family and the low two the pitch: 0x22 is FF_SWISS with variable
    // pitch and gives "sans-serif", while 0x01 names no family but a fixed pitch and gives
    // "monospace".
    switch (pitch_and_family & 0xF0) {
    case FF_ROMAN:
        return "serif";
    case FF_SWISS:
        return "sans-serif";
    case FF_MODERN:
        return "monospace";
    case FF_SCRIPT:
        return "cursive";
    case FF_DECORATIVE:
        return "fantasy";
    default:
        return (pitch_and_family & 3) == FIXED_PITCH ? "monospace" : nullptr;
    }
}

// The cast to unsigned char is needed because tolower is undefined for negative values, which
// bytes from 0x80 up have where char is signed.
std::string lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// A font can carry several names under one object, such as one per language, so each is compared
// until fontconfig has no more. Case is ignored.
bool has_name(FcPattern* font, const char* object, const std::string& name) {
    FcChar8* value = nullptr;
    for (int i = 0; FcPatternGetString(font, object, i, &value) == FcResultMatch; ++i) {
        if (strcasecmp(reinterpret_cast<const char*>(value), name.c_str()) == 0) return true;
    }
    return false;
}

// Has to hold before location_of is called, which builds a path from FC_FILE without testing it
// for null.
bool usable(FcPattern* font) {
    FcBool outline = FcFalse;
    FcChar8* file = nullptr;
    return FcPatternGetBool(font, FC_OUTLINE, 0, &outline) == FcResultMatch && outline &&
           FcPatternGetString(font, FC_FILE, 0, &file) == FcResultMatch;
}

bool covers(FcPattern* font, const char* language) {
    if (!language) return true;
    FcLangSet* langs = nullptr;
    // Only FcLangDifferentLang counts as lacking the language; a font listed for another territory
    // of it is accepted.
    return FcPatternGetLangSet(font, FC_LANG, 0, &langs) == FcResultMatch &&
           FcLangSetHasLang(langs, fc_text(language)) != FcLangDifferentLang;
}

// Whether every glyph of `font` is one or two cells wide: Japanese fixed-pitch faces are dual
// spaced (Latin letters one cell, kana and kanji two).
bool cell_spaced(FcPattern* font) {
    int spacing = FC_PROPORTIONAL;
    return FcPatternGetInteger(font, FC_SPACING, 0, &spacing) == FcResultMatch &&
           (spacing == FC_MONO || spacing == FC_DUAL || spacing == FC_CHARCELL);
}

// The strings fontconfig returns belong to `font`, so they are copied here while the pattern is
// alive.
face_location location_of(FcPattern* font, bool covers_charset) {
    FcChar8* file = nullptr;
    FcChar8* family = nullptr;
    int index = 0;
    FcPatternGetString(font, FC_FILE, 0, &file);
    FcPatternGetString(font, FC_FAMILY, 0, &family);
    FcPatternGetInteger(font, FC_INDEX, 0, &index);
    std::error_code error;
    // Resolves symbolic links, so that a face reached by several paths gets one location; if that
    // fails, fontconfig's own path is kept.
    auto path = std::filesystem::weakly_canonical(reinterpret_cast<const char*>(file), error);
    face_location out;
    out.file = error ? reinterpret_cast<const char*>(file) : path.string();
    out.index = index;
    out.family = family ? reinterpret_cast<const char*>(family) : "";
    out.covers_charset = covers_charset;
    return out;
}

// The pattern of what every match asks for besides names.
pattern_ptr attribute_pattern(std::uint8_t charset, int weight, bool italic) {
    pattern_ptr p(FcPatternCreate());
    // A weight of 0 (FW_DONTCARE) adds nothing and leaves the choice to fontconfig's defaults.
    // Others are converted to fontconfig's own scale, where 400 becomes 80 and 700 becomes 200.
    if (weight > 0) {
        double open_type_weight = std::min(weight, 1000); // the heaviest weight fontconfig knows
        FcPatternAddDouble(p.get(), FC_WEIGHT, FcWeightFromOpenTypeDouble(open_type_weight));
    }
    FcPatternAddInteger(p.get(), FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    if (const char* language = language_of(charset)) {
        FcPatternAddString(p.get(), FC_LANG, fc_text(language));
    }
    return p;
}

// fontconfig needs both steps before a match or sort. The configuration's rules come first, so
// that they see what the request left open before the defaults fill it in.
void prepare(FcConfig* config, FcPattern* p) {
    FcConfigSubstitute(config, p, FcMatchPattern);
    FcDefaultSubstitute(p);
}

} // namespace

// The mapper takes over the caller's reference to `config` and gives it up in the destructor. With
// loaded_ set, load_ is not called.
font_mapper::font_mapper(FcConfig* config) : config_(config), loaded_(true) {}

font_mapper::font_mapper(std::function<FcConfig*()> load, std::unique_ptr<face_memory> memory)
    : load_(std::move(load)), memory_(std::move(memory)) {}

font_mapper::~font_mapper() {
    if (config_) FcConfigDestroy(config_);
}

FcConfig* font_mapper::config() {
    if (!loaded_) {
        // Set before the call, so that a load that gives null is not tried again; callers test the
        // result for null.
        loaded_ = true;
        config_ = load_();
    }
    return config_;
}

// The query as the memory keys it: every field that chooses the face.
std::string font_mapper::memory_key(const query& q) {
    // The five numbers come last, so a comma in the name cannot make two queries share a key.
    // "Arial" at weight 400 with the rest 0 gives "arial,400,0,0,0,0".
    std::string key = q.face;
    for (int field :
         {q.weight, int(q.italic), int(q.charset), int(q.out_precision), int(q.pitch_and_family)})
        key += ',' + std::to_string(field);
    return key;
}

const face_location* font_mapper::resolve(const font_request& request) {
    std::string face_name = request.face_name.substr(0, max_face_name);
    // The key holds the name in lower case, so spellings that differ only in case share one
    // result; match still gets the name as written.
    query q{lower(face_name), request.weight,        request.italic,
            request.charset,  request.out_precision, request.pitch_and_family};
    auto found = resolved_.find(q);
    // A failed match is stored too, as an empty optional, so its search and its message come once
    // per query. The pointer returned refers to the stored value and belongs to the mapper.
    if (found == resolved_.end()) found = resolved_.emplace(q, match(q, face_name)).first;
    return found->second ? &*found->second : nullptr;
}

std::optional<face_location> font_mapper::match(const query& q, const std::string& face_name) {
    // A remembered face returns before config() is first called, which spares the load.
    if (memory_)
        if (auto remembered = memory_->recall(memory_key(q))) return remembered;
    std::optional<face_location> found;
    if (config() && !face_name.empty()) found = match_name(q, face_name);
    if (config() && !found) found = match_attributes(q);
    // Called for each face found, but remember itself drops one that lacks the charset's glyphs.
    if (found && memory_) memory_->remember(memory_key(q), *found, config());
    if (!found) {
        std::fprintf(stderr,
                     "vuro: no font found for \"%s\" (charset %d); text will not be drawn\n",
                     face_name.c_str(), q.charset);
    } else if (!found->covers_charset) {
        std::fprintf(stderr,
                     "vuro: no installed font has the glyphs of charset %d for \"%s\"; using "
                     "\"%s\", some characters will show as boxes\n",
                     q.charset, face_name.c_str(), found->family.c_str());
    }
    return found;
}

// The installed face whose family or full name is the requested name, if it has the glyphs of
// the charset.
std::optional<face_location> font_mapper::match_name(const query& q, const std::string& face_name) {
    pattern_ptr p = attribute_pattern(q.charset, q.weight, q.italic);
    FcPatternAddString(p.get(), FC_FAMILY, fc_text(face_name.c_str()));
    prepare(config(), p.get());
    FcResult result = FcResultNoMatch;
    pattern_ptr font(FcFontMatch(config(), p.get(), &result));
    if (!font || !usable(font.get())) return std::nullopt;
    // FcFontMatch gives the nearest font even when none has the name, so the name is checked on
    // the result. A substitute without it is turned down, and match goes on to match_attributes.
    bool named =
        has_name(font.get(), FC_FAMILY, face_name) || has_name(font.get(), FC_FULLNAME, face_name);
    if (!named || !covers(font.get(), language_of(q.charset))) return std::nullopt;
    return location_of(font.get(), true);
}

// The best face for the family, pitch and precision among those with the charset's glyphs (for
// a fixed pitch, and for Japanese whatever the pitch, the best one whose glyphs keep to whole
// cells, fontconfig's matching taking dual spacing for a mismatch); failing that, the best face
// at all. A Japanese request of any pitch gets the dual-spaced face as the system's mapper gives
// it here (IPA Mincho, never IPA P Mincho, unless that is the face named).
std::optional<face_location> font_mapper::match_attributes(const query& q) {
    pattern_ptr p = attribute_pattern(q.charset, q.weight, q.italic);
    if (const char* generic = generic_family(q.pitch_and_family)) {
        FcPatternAddString(p.get(), FC_FAMILY, fc_text(generic));
    }
    const int pitch = q.pitch_and_family & 3;
    const bool japanese = language_of(q.charset) != nullptr;
    const bool whole_cells = pitch == FIXED_PITCH || japanese;
    if (pitch == FIXED_PITCH) FcPatternAddInteger(p.get(), FC_SPACING, FC_MONO);
    if (pitch == VARIABLE_PITCH && !japanese)
        FcPatternAddInteger(p.get(), FC_SPACING, FC_PROPORTIONAL);
    if (q.out_precision == OUT_TT_PRECIS || q.out_precision == OUT_TT_ONLY_PRECIS) {
        FcPatternAddString(p.get(), FC_FONTFORMAT, fc_text("TrueType"));
    }
    prepare(config(), p.get());
    FcResult result = FcResultNoMatch;
    font_set_ptr sorted(FcFontSort(config(), p.get(), FcFalse, nullptr, &result));
    if (!sorted) return std::nullopt;
    FcPattern* first_covering = nullptr;
    FcPattern* first_usable = nullptr;
    for (int i = 0; i < sorted->nfont; ++i) {
        FcPattern* font = sorted->fonts[i];
        if (!usable(font)) continue;
        if (covers(font, language_of(q.charset))) {
            if (!whole_cells || cell_spaced(font)) return location_of(font, true);
            if (!first_covering) first_covering = font;
        }
        if (!first_usable) first_usable = font;
    }
    if (first_covering) return location_of(first_covering, true);
    if (!first_usable) return std::nullopt;
    return location_of(first_usable, false);
}

} // namespace vuro::text
