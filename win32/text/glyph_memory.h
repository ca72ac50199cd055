// What the first text of a run took from FreeType — the face's measurements, the glyphs of its
// characters, their advances and their rendered coverage — remembered in a file of the user's
// cache folder, so that a later run draws the same first text without opening the face at all
// (opening a large CJK face and preparing its hinting costs milliseconds).
//
// The memory holds only while nothing it came from has changed: each font file (size and time),
// the files FreeType and this code were loaded from (size and time), and FREETYPE_PROPERTIES. A
// file that does not read back whole and consistent is ignored as a whole. A run notes what it
// renders during its first texts, and writes the file after each text that needed something new.
#pragma once

#include "text/font_mapper.h"
#include "text/font_metrics.h"

#include <array>
#include <compare>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vuro::text {

// A face's facts, in font units.
struct face_facts {
    design_metrics design;
    std::array<int, 4> bounds{}; // the box around every glyph: x min, y min, x max, y max
    std::map<char32_t, unsigned> glyphs;
    std::map<unsigned, int> advances;
};

// A glyph at one size: FreeType's 26.6 sizes, the glyph, the renderer's flags.
struct shape_key {
    std::int32_t x_size = 0;
    std::int32_t y_size = 0;
    std::uint32_t glyph = 0;
    std::uint32_t flags = 0;
    auto operator<=>(const shape_key&) const = default;
};

// Coverage as rendered: (left, top) relative to the pen position, width * height bytes.
struct glyph_shape {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::vector<std::uint8_t> alpha;
};

class glyph_memory {
  public:
    // Kept in `file`; an empty path remembers nothing.
    explicit glyph_memory(std::filesystem::path file) : file_(std::move(file)) {}

    // $XDG_CACHE_HOME/vuro/glyphs, else ~/.cache/vuro/glyphs; empty when neither is known.
    static std::filesystem::path user_file();

    // The file's bytes around what it holds: the format line, then the checksum of `payload`,
    // then `payload`. A check against damage, not against a file made to lie: every value read
    // back is held to what this code could have written.
    static std::string sealed(std::string_view payload);
    // What a file made by sealed() holds; nothing when the bytes are not such a file.
    static std::optional<std::string_view> payload_of(std::string_view file);

    // What is remembered of the face at `where`; null when nothing holds.
    face_facts* facts(const face_location& where);
    const glyph_shape* shape(const face_location& where, const shape_key& key);

    // Whether what is found now is still to be noted.
    bool noting() const { return noting_ && !file_.empty(); }
    // The facts of a face just opened, to add to; null when not noting.
    face_facts* note_face(const face_location& where, const design_metrics& design,
                          const std::array<int, 4>& bounds);
    void note_glyph(face_facts& facts, char32_t c, unsigned glyph);
    void note_advance(face_facts& facts, unsigned glyph, int advance);
    void note_shape(const face_location& where, const shape_key& key, const glyph_shape& shape);
    // After each text drawn: writes the file when something new was noted. After the first
    // texts of a run nothing more is noted, and the shapes are let go.
    void save();

  private:
    struct face_entry {
        face_location where;
        std::int64_t size = 0;
        std::int64_t modified = 0;
        bool checked = false; // the font file was found unchanged
        face_facts facts;
        std::map<shape_key, glyph_shape> shapes;
    };

    void load();
    void write() const;
    face_entry* entry_of(const face_location& where);

    std::filesystem::path file_;
    bool loaded_ = false;
    bool noting_ = true;
    bool noted_ = false;
    int saves_ = 0;
    std::size_t shape_bytes_ = 0;
    std::map<std::pair<std::string, int>, face_entry> faces_;
};

} // namespace vuro::text
