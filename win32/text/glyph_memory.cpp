#include "text/glyph_memory.h"
#include "raster/hash.h"
#include "text/cache_file.h"
#if !defined(__EMSCRIPTEN__)
#include "text/face_memory.h"
#endif

#include <ft2build.h>
#include FT_FREETYPE_H

#if !defined(__EMSCRIPTEN__)
#include <dlfcn.h>
#endif

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>

namespace vuro::text {

namespace {

constexpr char format_line[] = "vuro-glyphs 1\n";
// A run notes what its first texts need: a window's caption comes before a program's own text.
constexpr int noted_texts = 16;
// Beyond this much coverage a run notes no more shapes.
constexpr std::size_t max_shape_bytes = 4u << 20;
constexpr std::size_t max_file_bytes = 16 << 20;

// The file the code at `address` was loaded from.
std::string loaded_from([[maybe_unused]] const void* address) {
#if defined(__EMSCRIPTEN__)
    return "";
#else
    Dl_info info{};
    return ::dladdr(address, &info) && info.dli_fname ? info.dli_fname : "";
#endif
}

// Does nothing; its address tells loaded_from which module holds this code.
void this_code() {}

// The files of FreeType and of this code.
const std::string& code_files() {
    // Never destroyed, as the next: exit handlers that run after static destructors still draw.
    static const std::string& files =
        *new std::string(loaded_from(reinterpret_cast<const void*>(&FT_Load_Glyph)) + "\n" +
                         loaded_from(reinterpret_cast<const void*>(&this_code)));
    return files;
}

// Everything besides the font file that decides how a glyph comes out: the code files as they
// are now (size and time) and FreeType's settings.
const std::string& renderer() {
    static const std::string& identity = *new std::string([] {
        std::string out;
        for (std::size_t at = 0; at <= code_files().size();) {
            const std::size_t end = std::min(code_files().find('\n', at), code_files().size());
            const std::string path = code_files().substr(at, end - at);
            const file_state s = state_of(path.c_str());
            out += path + " " + std::to_string(s.size) + " " + std::to_string(s.modified) + "\n";
            at = end + 1;
        }
        const char* properties = std::getenv("FREETYPE_PROPERTIES");
        return out + (properties ? properties : "");
    }());
    return identity;
}

// The order here is the file's layout and must match design_from, which in turn follows the
// declaration order of design_metrics. A new field needs a place in both and a larger array, also
// in load.
std::array<std::int32_t, 17> numbers_of(const design_metrics& d) {
    return {d.units_per_em, d.win_ascent,    d.win_descent, d.ascender,   d.descender,
            d.line_gap,     d.average_width, d.max_advance, d.weight,     d.italic,
            d.fixed_pitch,  d.truetype,      d.family,      d.first_char, d.last_char,
            d.default_char, d.break_char};
}

// What the code could have written, as FreeType and the font's tables give it: design units of
// 16 bits. A value beyond its range is a file made to lie, and the whole file is ignored.
struct range {
    std::int64_t low, high;
    bool holds(std::int64_t v) const { return v >= low && v <= high; }
};
constexpr std::int64_t short_low = -32768, short_high = 32767, word_high = 65535;
constexpr range design_ranges[17] = {
    {1, word_high},                          // units per em
    {short_low, word_high},                  // Windows ascent: its own, or the ascender
    {short_low, word_high},                  // Windows descent: its own, or minus the descender
    {short_low, short_high},                 // ascender
    {short_low, short_high},                 // descender
    {short_low, short_high - 2 * short_low}, // line gap: its own, or height less the two above
    {short_low / 2, short_high},             // average width: its own, or half the widest
    {short_low, short_high},                 // widest advance
    {0, word_high},                          // weight
    {0, 1},                                  // italic
    {0, 1},                                  // fixed pitch
    {0, 1},                                  // TrueType outlines
    {0, 255},                                // family
    {0, 255},                                // first character
    {0, 255},                                // last character
    {0, 255},                                // default character
    {0, 255},                                // break character
};
constexpr range char_range{0, 0x10FFFF};
constexpr range glyph_range{0, word_high};
constexpr range shape_flags_range{0, 7};
// A shape's corner, relative to its pen position: far beyond any glyph drawn at the largest size,
// and far from the limits of the arithmetic that places it.
constexpr range shape_corner_range{-(1 << 24), 1 << 24};
constexpr range shape_side_range{0, 4096};
// The fewest bytes a face's entry takes: three empty texts, its numbers and four empty counts.
constexpr std::size_t smallest_face_entry = 3 * 4 + 4 + 8 + 8 + 17 * 4 + 4 * 4 + 3 * 4;

bool design_holds(const std::array<std::int32_t, 17>& numbers) {
    for (std::size_t i = 0; i < numbers.size(); ++i)
        if (!design_ranges[i].holds(numbers[i])) return false;
    return true;
}

bool bounds_hold(const std::array<int, 4>& b) {
    for (int v : b)
        if (!range{short_low, short_high}.holds(v)) return false;
    return b[0] <= b[2] && b[1] <= b[3];
}

// An advance as the face's metrics give it: none wider than the widest it states.
bool advance_holds(const design_metrics& design, std::int64_t advance) {
    return advance >= 0 && advance <= std::max(design.max_advance, 0);
}

bool shape_holds(const shape_key& key, const glyph_shape& shape) {
    return key.x_size > 0 && key.y_size > 0 && glyph_range.holds(key.glyph) &&
           shape_flags_range.holds(key.flags) && shape_corner_range.holds(shape.left) &&
           shape_corner_range.holds(shape.top) && shape_side_range.holds(shape.width) &&
           shape_side_range.holds(shape.height);
}

design_metrics design_from(const std::array<std::int32_t, 17>& n) {
    auto byte = [](std::int32_t v) { return static_cast<std::uint8_t>(v); };
    return {n[0],        n[1],        n[2],        n[3],        n[4],       n[5],
            n[6],        n[7],        n[8],        n[9] != 0,   n[10] != 0, n[11] != 0,
            byte(n[12]), byte(n[13]), byte(n[14]), byte(n[15]), byte(n[16])};
}

// Reads what the file holds, checking every length against what is left.
class reader {
  public:
    explicit reader(std::string_view bytes) : rest_(bytes) {}

    // Copies the object's raw bytes, so T must be trivially copyable; memcpy is used because the
    // position in the file may not be aligned for T. Strings go to the overload below, which is
    // preferred as a non-template.
    template <class T> bool get(T& value) {
        if (rest_.size() < sizeof value) return false;
        std::memcpy(&value, rest_.data(), sizeof value);
        rest_.remove_prefix(sizeof value);
        return true;
    }
    bool get(std::string& text) {
        std::uint32_t length = 0;
        if (!get(length) || length > rest_.size()) return false;
        text.assign(rest_.substr(0, length));
        rest_.remove_prefix(length);
        return true;
    }
    bool get(std::vector<std::uint8_t>& bytes, std::size_t length) {
        if (length > rest_.size()) return false;
        bytes.assign(rest_.begin(), rest_.begin() + static_cast<std::ptrdiff_t>(length));
        rest_.remove_prefix(length);
        return true;
    }
    // A count of items of at least `item_size` bytes each, no more than could follow.
    bool count(std::uint32_t& n, std::size_t item_size) {
        // Dividing avoids the overflow that n * item_size could bring: with 100 bytes left and
        // items of 8, at most 12 are accepted. This stops a bad count before its loop starts.
        return get(n) && n <= rest_.size() / item_size;
    }
    bool done() const { return rest_.empty(); }

  private:
    std::string_view rest_;
};

// The counterpart of reader: what put appends, the matching get takes back, in the machine's own
// byte order.
class writer {
  public:
    template <class T> void put(const T& value) {
        bytes_.append(reinterpret_cast<const char*>(&value), sizeof value);
    }
    void put(const std::string& text) {
        put(static_cast<std::uint32_t>(text.size()));
        bytes_ += text;
    }
    // Writes no length, unlike the string overload. The reader works it out from the shape's width
    // and height, so the vector must hold exactly that many bytes.
    void put(const std::vector<std::uint8_t>& bytes) {
        bytes_.append(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    }
    const std::string& bytes() const { return bytes_; }

  private:
    std::string bytes_;
};

// A check of the bytes: a file damaged anywhere is not read.
std::uint64_t checksum(std::string_view bytes) {
    raster::fnv1a sum;
    std::uint64_t part = 0;
    // Whole 8-byte words first, then the rest byte by byte: 20 bytes make two words and four
    // single bytes. The length is added last.
    for (; bytes.size() >= sizeof part; bytes.remove_prefix(sizeof part)) {
        std::memcpy(&part, bytes.data(), sizeof part);
        sum.add(part);
    }
    for (unsigned char c : bytes) sum.add(c);
    return sum.add(bytes.size()).value();
}

} // namespace

std::filesystem::path glyph_memory::user_file() {
#if defined(__EMSCRIPTEN__)
    return {};
#else
    // One file per program, so that programs do not take each other's place.
    // Without knowing where FreeType and this code come from, nothing could be trusted.
    std::filesystem::path faces = face_memory::user_file();
    if (faces.empty() || code_files().front() == '\n' || code_files().back() == '\n') return {};
    char name[32];
    std::snprintf(name, sizeof name, "glyphs-%016llx",
                  static_cast<unsigned long long>(std::hash<std::string>{}(code_files())));
    return faces.replace_filename(name);
#endif
}

std::string glyph_memory::sealed(std::string_view payload) {
    const std::uint64_t sum = checksum(payload);
    std::string file(format_line);
    file.append(reinterpret_cast<const char*>(&sum), sizeof sum);
    file += payload;
    return file;
}

std::optional<std::string_view> glyph_memory::payload_of(std::string_view file) {
    if (file.substr(0, sizeof format_line - 1) != format_line) return std::nullopt;
    std::string_view payload = file.substr(sizeof format_line - 1);
    std::uint64_t sum = 0;
    if (payload.size() < sizeof sum) return std::nullopt;
    std::memcpy(&sum, payload.data(), sizeof sum);
    payload.remove_prefix(sizeof sum);
    if (sum != checksum(payload)) return std::nullopt;
    return payload;
}

void glyph_memory::load() {
    loaded_ = true;
    if (file_.empty()) return;
    const std::string bytes = read_cache_file(file_, max_file_bytes);
    const std::optional<std::string_view> payload = payload_of(bytes);
    if (!payload) return;
    reader in(*payload);
    std::string identity;
    std::uint32_t face_count = 0;
    if (!in.get(identity) || identity != renderer() || !in.count(face_count, smallest_face_entry))
        return;
    std::map<std::pair<std::string, int>, face_entry> read;
    for (std::uint32_t i = 0; i < face_count; ++i) {
        face_entry e;
        std::array<std::int32_t, 17> design{};
        std::uint32_t glyphs = 0, advances = 0, shapes = 0;
        if (!in.get(e.where.file) || !in.get(e.where.index) || !in.get(e.where.family) ||
            !in.get(e.size) || !in.get(e.modified) || !in.get(design) || !in.get(e.facts.bounds) ||
            !in.count(glyphs, 8))
            return;
        if (e.where.index < 0 || e.size < 0 || !design_holds(design) ||
            !bounds_hold(e.facts.bounds))
            return;
        e.facts.design = design_from(design);
        for (std::uint32_t g = 0; g < glyphs; ++g) {
            std::uint32_t c = 0, glyph = 0;
            if (!in.get(c) || !in.get(glyph) || !char_range.holds(c) || !glyph_range.holds(glyph))
                return;
            e.facts.glyphs.emplace(c, glyph);
        }
        if (!in.count(advances, 8)) return;
        for (std::uint32_t a = 0; a < advances; ++a) {
            std::uint32_t glyph = 0;
            std::int32_t advance = 0;
            if (!in.get(glyph) || !in.get(advance) || !glyph_range.holds(glyph) ||
                !advance_holds(e.facts.design, advance))
                return;
            e.facts.advances.emplace(glyph, advance);
        }
        if (!in.count(shapes, 32)) return;
        for (std::uint32_t s = 0; s < shapes; ++s) {
            shape_key key;
            glyph_shape shape;
            if (!in.get(key) || !in.get(shape.left) || !in.get(shape.top) || !in.get(shape.width) ||
                !in.get(shape.height) || !shape_holds(key, shape))
                return;
            if (!in.get(shape.alpha, std::size_t(shape.width) * std::size_t(shape.height))) return;
            shape_bytes_ += shape.alpha.size();
            e.shapes.emplace(key, std::move(shape));
        }
        auto where = std::make_pair(e.where.file, e.where.index);
        read.emplace(std::move(where), std::move(e));
    }
    if (!in.done()) return;
    faces_ = std::move(read);
}

glyph_memory::face_entry* glyph_memory::entry_of(const face_location& where) {
    if (!loaded_) load();
    auto found = faces_.find({where.file, where.index});
    if (found == faces_.end()) return nullptr;
    face_entry& e = found->second;
    if (!e.checked) {
        const file_state now = state_of(where.file.c_str());
        if (!now.regular || now.size != e.size || now.modified != e.modified) {
            faces_.erase(found);
            return nullptr;
        }
        e.checked = true;
    }
    return &e;
}

face_facts* glyph_memory::facts(const face_location& where) {
    face_entry* e = entry_of(where);
    return e ? &e->facts : nullptr;
}

const glyph_shape* glyph_memory::shape(const face_location& where, const shape_key& key) {
    face_entry* e = entry_of(where);
    if (!e) return nullptr;
    auto found = e->shapes.find(key);
    return found == e->shapes.end() ? nullptr : &found->second;
}

face_facts* glyph_memory::note_face(const face_location& where, const design_metrics& design,
                                    const std::array<int, 4>& bounds) {
    // A face whose numbers would not read back is not remembered at all.
    if (!noting() || where.index < 0 || !design_holds(numbers_of(design)) || !bounds_hold(bounds))
        return nullptr;
    if (!loaded_) load();
    const file_state now = state_of(where.file.c_str());
    if (!now.regular) return nullptr;
    face_entry& e = faces_[{where.file, where.index}];
    e = face_entry{where, now.size, now.modified, true, {design, bounds, {}, {}}, {}};
    noted_ = true;
    return &e.facts;
}

void glyph_memory::note_glyph(face_facts& facts, char32_t c, unsigned glyph) {
    if (!noting() || !char_range.holds(c) || !glyph_range.holds(glyph)) return;
    facts.glyphs[c] = glyph;
    noted_ = true;
}

void glyph_memory::note_advance(face_facts& facts, unsigned glyph, int advance) {
    if (!noting() || !glyph_range.holds(glyph) || !advance_holds(facts.design, advance)) return;
    facts.advances[glyph] = advance;
    noted_ = true;
}

void glyph_memory::note_shape(const face_location& where, const shape_key& key,
                              const glyph_shape& shape) {
    if (!noting() || !shape_holds(key, shape) ||
        shape_bytes_ + shape.alpha.size() > max_shape_bytes)
        return;
    face_entry* e = entry_of(where);
    if (!e) return;
    shape_bytes_ += shape.alpha.size();
    e->shapes[key] = shape;
    noted_ = true;
}

void glyph_memory::save() {
    if (!noting()) return;
    // Calls 1 to 15 leave noting_ on and the 16th turns it off, yet that call still writes what is
    // new. The shapes are released only after the write, which needs them; pointers that shape()
    // gave out end there.
    noting_ = ++saves_ < noted_texts;
    if (noted_) write();
    noted_ = false;
    // Past the first texts the shapes have served their turn: the glyph cache keeps what is drawn.
    if (!noting_)
        for (auto& [where, e] : faces_) e.shapes = {};
}

void glyph_memory::write() const {
    writer out;
    out.put(renderer());
    out.put(static_cast<std::uint32_t>(faces_.size()));
    for (const auto& [where, e] : faces_) {
        out.put(e.where.file);
        out.put(static_cast<std::int32_t>(e.where.index));
        out.put(e.where.family);
        out.put(e.size);
        out.put(e.modified);
        out.put(numbers_of(e.facts.design));
        out.put(e.facts.bounds);
        out.put(static_cast<std::uint32_t>(e.facts.glyphs.size()));
        for (const auto& [c, glyph] : e.facts.glyphs) {
            out.put(static_cast<std::uint32_t>(c));
            out.put(static_cast<std::uint32_t>(glyph));
        }
        out.put(static_cast<std::uint32_t>(e.facts.advances.size()));
        for (const auto& [glyph, advance] : e.facts.advances) {
            out.put(static_cast<std::uint32_t>(glyph));
            out.put(static_cast<std::int32_t>(advance));
        }
        out.put(static_cast<std::uint32_t>(e.shapes.size()));
        for (const auto& [key, shape] : e.shapes) {
            out.put(key);
            out.put(shape.left);
            out.put(shape.top);
            out.put(shape.width);
            out.put(shape.height);
            out.put(shape.alpha);
        }
    }
    replace_cache_file(file_, sealed(out.bytes()));
}

} // namespace vuro::text
