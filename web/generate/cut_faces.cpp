// Cuts the page's font files into pieces, so that a page fetches only the parts of a face that its
// text needs. The bytes of a face are not changed, only where they are kept: every byte of the
// file is in exactly one piece, and web/face_pieces.js puts the file together again from the
// pieces that the layer's reads touch. Run by the web build on the build machine as
//
//     cut_faces OUTPUT_DIR INDEX.js FONT...
//
// which writes OUTPUT_DIR/NAME-N for each piece N of each font file NAME, and INDEX.js, the map
// of every face's ranges to its pieces (var vuroFacePieces = {...}).
//
// The pieces of a TrueType face:
// - 0: the table directory and the tables that FreeType reads as it opens the face (character
//   map, glyph locations, metrics, hinting programs), the header of the glyph names, and the
//   glyphs of ASCII's characters with those that the auto-hinter loads for them (below);
// - one piece for each table that is never read while text is drawn (the rest of the glyph
//   names, the layout tables);
// - for each script that the auto-hinter analyses (the first glyph of a script that is hinted
//   makes it load a few dozen glyphs of that script, the same ones for any size), one piece of
//   the glyphs it loads, found by loading every glyph with the build machine's FreeType (the
//   version the page's is built from) and noting what else each load read;
// - the other glyphs in the order of the file, a piece begun where the Unicode block of the
//   glyphs' characters changes (once a piece holds some glyphs), and at the latest when it
//   would grow past piece_limit.
// Any other file is one piece.
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr std::uint32_t piece_limit = 32 * 1024;
// A piece holds at least this much before a change of block begins the next.
constexpr std::uint32_t piece_floor = 8 * 1024;

// The first character of each Unicode block (the blocks that the page's faces cover).
constexpr std::uint32_t block_starts[] = {
    0x0000, 0x0080, 0x0100,  0x0180,  0x0250,  0x02B0,  0x0300,  0x0370,  0x0400,  0x0500,
    0x0530, 0x0590, 0x0600,  0x0700,  0x0E00,  0x10A0,  0x1100,  0x1D00,  0x1E00,  0x1F00,
    0x2000, 0x2070, 0x20A0,  0x20D0,  0x2100,  0x2150,  0x2190,  0x2200,  0x2300,  0x2400,
    0x2440, 0x2460, 0x2500,  0x2580,  0x25A0,  0x2600,  0x2700,  0x27C0,  0x2800,  0x2900,
    0x2B00, 0x2C00, 0x2E80,  0x2F00,  0x3000,  0x3040,  0x30A0,  0x3100,  0x3130,  0x3190,
    0x31A0, 0x31C0, 0x31F0,  0x3200,  0x3300,  0x3400,  0x4DC0,  0x4E00,  0xA000,  0xAC00,
    0xD800, 0xE000, 0xF900,  0xFB00,  0xFE00,  0xFE10,  0xFE20,  0xFE30,  0xFE50,  0xFE70,
    0xFF00, 0xFFF0, 0x10000, 0x1D400, 0x1F000, 0x20000, 0x2A700, 0x2B740, 0x2F800, 0x30000,
};

// Tables that FreeType does not read while it opens a face and draws its glyphs.
const std::set<std::string> unread_tables = {"GDEF", "GPOS", "GSUB", "JSTF", "BASE", "MATH",
                                             "DSIG", "FFTM", "LTSH", "PCLT", "meta"};
// Of the glyph names, FreeType reads the header as it opens the face.
constexpr std::uint32_t post_header = 32;

[[noreturn]] void fail(const std::string& why) {
    std::fprintf(stderr, "cut_faces: %s\n", why.c_str());
    std::exit(1);
}

std::uint32_t block_of(std::uint32_t c) {
    auto after = std::upper_bound(std::begin(block_starts), std::end(block_starts), c);
    return *(after - 1);
}

struct table {
    std::string tag;
    std::uint32_t offset = 0, length = 0;
};

// A range of the file's bytes and the piece that holds it.
struct range {
    std::uint32_t start = 0, end = 0;
    int piece = 0;
};

class font_file {
  public:
    explicit font_file(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        bytes_.assign(std::istreambuf_iterator<char>(in), {});
        if (!in.good() && !in.eof()) fail("cannot read " + path.string());
    }

    std::uint32_t size() const { return std::uint32_t(bytes_.size()); }
    const std::vector<unsigned char>& bytes() const { return bytes_; }

    std::uint32_t u16(std::uint32_t at) const {
        check(at, 2);
        return std::uint32_t(bytes_[at]) << 8 | bytes_[at + 1];
    }
    std::uint32_t u32(std::uint32_t at) const { return u16(at) << 16 | u16(at + 2); }

    // The table directory, or nothing when this is no TrueType file.
    std::vector<table> tables() const {
        std::vector<table> out;
        if (size() < 12 || u32(0) != 0x00010000) return out;
        const std::uint32_t count = u16(4);
        for (std::uint32_t i = 0; i < count; i++) {
            const std::uint32_t entry = 12 + 16 * i;
            check(entry, 16);
            table t{std::string(bytes_.begin() + entry, bytes_.begin() + entry + 4), u32(entry + 8),
                    u32(entry + 12)};
            check(t.offset, t.length);
            out.push_back(t);
        }
        return out;
    }

  private:
    void check(std::uint32_t at, std::uint32_t count) const {
        if (std::uint64_t(at) + count > bytes_.size()) fail("a table lies past the file's end");
    }
    std::vector<unsigned char> bytes_;
};

const table& find(const std::vector<table>& tables, const std::string& tag) {
    for (const table& t : tables)
        if (t.tag == tag) return t;
    fail("no " + tag + " table");
}

// Where each glyph's outline lies in the file ("loca"), glyph by glyph.
std::vector<range> glyph_records(const font_file& f, const std::vector<table>& tables) {
    const table& head = find(tables, "head");
    const table& loca = find(tables, "loca");
    const table& glyf = find(tables, "glyf");
    const std::uint32_t glyphs = f.u16(find(tables, "maxp").offset + 4);
    const bool long_offsets = f.u16(head.offset + 50) != 0;
    auto at = [&](std::uint32_t i) {
        return long_offsets ? f.u32(loca.offset + 4 * i) : 2 * f.u16(loca.offset + 2 * i);
    };
    std::vector<range> out;
    for (std::uint32_t i = 0; i < glyphs; i++) {
        std::uint32_t start = std::min(at(i), glyf.length), end = std::min(at(i + 1), glyf.length);
        out.push_back({glyf.offset + start, glyf.offset + std::max(start, end), -1});
    }
    return out;
}

// FreeType reading the face from memory, noting each read while asked to.
class recorded_face {
  public:
    explicit recorded_face(const font_file& f) : file_(f) {
        if (FT_Init_FreeType(&library_) != 0) fail("FreeType did not start");
        stream_.size = f.size();
        stream_.descriptor.pointer = this;
        stream_.read = read;
        FT_Open_Args args{};
        args.flags = FT_OPEN_STREAM;
        args.stream = &stream_;
        if (FT_Open_Face(library_, &args, 0, &face_) != 0) fail("FreeType cannot open a face");
        FT_Set_Pixel_Sizes(face_, 0, 16);
    }
    ~recorded_face() {
        FT_Done_Face(face_);
        FT_Done_FreeType(library_);
    }
    recorded_face(const recorded_face&) = delete;
    recorded_face& operator=(const recorded_face&) = delete;

    // The byte ranges that loading `glyph` with `flags` read.
    std::vector<range> load(unsigned glyph, FT_Int32 flags) {
        reads_.clear();
        FT_Load_Glyph(face_, glyph, flags);
        return reads_;
    }

  private:
    static unsigned long read(FT_Stream stream, unsigned long offset, unsigned char* buffer,
                              unsigned long count) {
        auto& self = *static_cast<recorded_face*>(stream->descriptor.pointer);
        if (offset > self.file_.size()) return count == 0 ? 1 : 0;
        count = std::min<unsigned long>(count, self.file_.size() - offset);
        if (count == 0) return 0;
        std::copy_n(self.file_.bytes().begin() + long(offset), count, buffer);
        self.reads_.push_back({std::uint32_t(offset), std::uint32_t(offset + count), 0});
        return count;
    }

    const font_file& file_;
    FT_Library library_ = nullptr;
    FT_Face face_ = nullptr;
    FT_StreamRec stream_{};
    std::vector<range> reads_;
};

// The glyphs whose outlines the reads touch; `records` lie in the order of the file, as the glyph
// locations of a TrueType face always do.
std::set<unsigned> glyphs_read(const std::vector<range>& reads, const std::vector<range>& records) {
    std::set<unsigned> out;
    for (const range& r : reads) {
        // The first record that ends past the read's start.
        auto g = std::partition_point(records.begin(), records.end(),
                                      [&](const range& record) { return record.end <= r.start; });
        for (; g != records.end() && g->start < r.end; ++g)
            if (g->start < g->end) out.insert(unsigned(g - records.begin()));
    }
    return out;
}

// The smallest character of each glyph that has one.
std::map<unsigned, std::uint32_t> first_characters(const font_file& f) {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    if (FT_Init_FreeType(&library) != 0 ||
        FT_New_Memory_Face(library, f.bytes().data(), long(f.size()), 0, &face) != 0)
        fail("FreeType cannot open a face");
    FT_Select_Charmap(face, FT_ENCODING_UNICODE);
    std::map<unsigned, std::uint32_t> out;
    FT_UInt glyph = 0;
    for (FT_ULong c = FT_Get_First_Char(face, &glyph); glyph != 0;
         c = FT_Get_Next_Char(face, c, &glyph))
        out.emplace(glyph, std::uint32_t(c));
    FT_Done_Face(face);
    FT_Done_FreeType(library);
    return out;
}

// The sets of glyphs that the auto-hinter loads for its analysis of a script: what a hinted load
// of a glyph reads beyond what a plain load of it reads (its own outline and its components').
// The glyphs of `first` are loaded first, so the first sets are those that their scripts bring.
struct hinter_group {
    std::set<unsigned> glyphs;
    bool of_first = false; // brought by a glyph of `first`
};

std::vector<hinter_group> hinter_groups(const font_file& f, const std::vector<range>& records,
                                        const std::set<unsigned>& first) {
    recorded_face face(f);
    std::vector<hinter_group> out;
    std::set<unsigned> taken;
    const FT_Int32 plain = FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP;
    const FT_Int32 hinted[] = {FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_LIGHT,
                               FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_MONO};
    std::vector<unsigned> order(first.begin(), first.end());
    for (unsigned g = 0; g < records.size(); g++)
        if (!first.count(g)) order.push_back(g);
    for (unsigned g : order) {
        const std::set<unsigned> own = glyphs_read(face.load(g, plain), records);
        for (FT_Int32 flags : hinted) {
            hinter_group group{{}, first.count(g) > 0};
            for (unsigned other : glyphs_read(face.load(g, flags), records))
                if (!own.count(other) && !taken.count(other)) group.glyphs.insert(other);
            if (group.glyphs.empty()) continue;
            taken.insert(group.glyphs.begin(), group.glyphs.end());
            out.push_back(group);
        }
    }
    return out;
}

// Every byte of the file in a piece, as the notes at the top say.
std::vector<range> cut(const font_file& f) {
    const std::vector<table> tables = f.tables();
    if (tables.empty() ||
        !std::any_of(tables.begin(), tables.end(), [](const table& t) { return t.tag == "glyf"; }))
        return {{0, f.size(), 0}};
    std::vector<range> out;
    int pieces = 1;
    for (const table& t : tables) {
        if (t.tag == "glyf") continue;
        if (unread_tables.count(t.tag)) {
            out.push_back({t.offset, t.offset + t.length, pieces++});
        } else if (t.tag == "post" && t.length > post_header) {
            out.push_back({t.offset, t.offset + post_header, 0});
            out.push_back({t.offset + post_header, t.offset + t.length, pieces++});
        } else {
            out.push_back({t.offset, t.offset + t.length, 0});
        }
    }
    std::vector<range> records = glyph_records(f, tables);
    const std::map<unsigned, std::uint32_t> characters = first_characters(f);
    // Nearly all text has ASCII: its glyphs, and what the hinter loads for them, are in piece 0.
    std::set<unsigned> ascii;
    for (const auto& [glyph, c] : characters)
        if (c >= 0x20 && c < 0x7F) ascii.insert(glyph);
    for (unsigned g : ascii) records[g].piece = 0;
    for (const hinter_group& group : hinter_groups(f, records, ascii)) {
        const int piece = group.of_first ? 0 : pieces++;
        for (unsigned g : group.glyphs) records[g].piece = piece;
    }
    std::uint32_t held = 0, block = 0;
    bool open = false;
    for (unsigned g = 0; g < records.size(); g++) {
        range& record = records[g];
        if (record.piece >= 0) continue;
        const auto c = characters.find(g);
        const std::uint32_t length = record.end - record.start;
        const bool new_block = c != characters.end() && block_of(c->second) != block;
        if (open && (held + length > piece_limit || (new_block && held >= piece_floor))) {
            pieces++;
            held = 0;
        }
        if (c != characters.end()) block = block_of(c->second);
        open = true;
        record.piece = pieces;
        held += length;
    }
    for (const range& record : records)
        if (record.start < record.end) out.push_back(record);
    // What lies between the tables (padding) goes with the piece before it; the table directory,
    // before the first table, is in piece 0.
    std::sort(out.begin(), out.end(), [](const range& a, const range& b) {
        return a.start < b.start || (a.start == b.start && a.end < b.end);
    });
    std::vector<range> whole;
    std::uint32_t at = 0;
    for (const range& r : out) {
        if (r.start < at) {
            if (r.end <= at) continue; // an empty record, or one that shares another's bytes
            fail("two tables overlap");
        }
        if (r.start > at) {
            if (whole.empty())
                whole.push_back({0, r.start, 0}); // the table directory
            else
                whole.back().end = r.start;
        }
        whole.push_back(r);
        at = r.end;
    }
    whole.push_back({at, f.size(), 0});
    std::vector<range> merged;
    for (const range& r : whole) {
        if (r.start == r.end) continue;
        if (!merged.empty() && merged.back().piece == r.piece && merged.back().end == r.start)
            merged.back().end = r.end;
        else
            merged.push_back(r);
    }
    return merged;
}

// Writes the pieces of `f` as DIR/NAME-N, each its ranges in the order of the file.
void write_pieces(const font_file& f, const std::vector<range>& ranges,
                  const std::filesystem::path& dir, const std::string& name) {
    std::map<int, std::string> pieces;
    for (const range& r : ranges)
        pieces[r.piece].append(f.bytes().begin() + r.start, f.bytes().begin() + r.end);
    for (const auto& [piece, bytes] : pieces) {
        std::ofstream out(dir / (name + "-" + std::to_string(piece)), std::ios::binary);
        out.write(bytes.data(), std::streamsize(bytes.size()));
        if (!out) fail("cannot write the pieces of " + name);
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) fail("usage: cut_faces OUTPUT_DIR INDEX.js FONT...");
    const std::filesystem::path dir = argv[1];
    std::filesystem::create_directories(dir);
    std::ostringstream index;
    index << "// The page's font files in pieces (web/generate/cut_faces.cpp): for each file, its\n"
             "// ranges in the order of the file, each as the piece that holds it and its length.\n"
             "var vuroFacePieces = {\n";
    for (int i = 3; i < argc; i++) {
        const std::filesystem::path path = argv[i];
        const font_file f(path);
        const std::vector<range> ranges = cut(f);
        const std::string name = path.filename().string();
        write_pieces(f, ranges, dir, name);
        index << "  '" << name << "': [";
        for (std::size_t r = 0; r < ranges.size(); r++)
            index << (r ? "," : "") << ranges[r].piece << "," << ranges[r].end - ranges[r].start;
        index << "],\n";
    }
    index << "};\n";
    std::ofstream out(argv[2]);
    out << index.str();
    if (!out) fail(std::string("cannot write ") + argv[2]);
    return 0;
}
