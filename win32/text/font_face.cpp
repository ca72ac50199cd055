#include "text/font_face.h"
#include "text/glyph_memory.h"
#include "raster/pages.h"

#include <windows.h>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H
#include FT_TRUETYPE_TAGS_H
#include FT_ADVANCES_H
#include FT_MODULE_H

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace vuro::text {

namespace {

// FreeType's memory: the C heap, with the pages of a large block (a CJK face's character map
// is a quarter of a megabyte) asked for at once rather than faulted in one by one.
void* allocate(FT_Memory, long size) {
    void* block = std::malloc(static_cast<std::size_t>(size));
    if (block) raster::populate_pages(block, static_cast<std::size_t>(size));
    return block;
}

void release(FT_Memory, void* block) {
    std::free(block);
}

void* reallocate(FT_Memory, long, long size, void* block) {
    return std::realloc(block, static_cast<std::size_t>(size));
}

FT_MemoryRec_ memory{nullptr, allocate, release, reallocate};

// FreeType for the whole process, never shut down: text may be drawn inside exit handlers.
FT_Library library() {
    static FT_Library& lib = *new FT_Library([] {
        FT_Library opened = nullptr;
        if (FT_New_Library(&memory, &opened) != 0) {
            std::fputs("vuro: FreeType failed to start; text will not be drawn\n", stderr);
            return FT_Library(nullptr);
        }
        // As FT_Init_FreeType does, with the memory above.
        FT_Add_Default_Modules(opened);
        FT_Set_Default_Properties(opened);
        return opened;
    }());
    return lib;
}

std::uint32_t next_face_id() {
    static std::uint32_t next = 0;
    return ++next;
}

std::uint8_t as_byte(unsigned v) {
    return static_cast<std::uint8_t>(std::min(v, 0xFFu));
}

// GDI's family from the face's PANOSE classification.
std::uint8_t family_of(const TT_OS2& os2) {
    const FT_Byte* panose = os2.panose;
    switch (panose[0]) {
    case 2:                                   // Latin text
        if (panose[3] == 9) return FF_MODERN; // monospaced proportion
        if (panose[1] >= 11 && panose[1] <= 13) return FF_SWISS;
        return panose[1] >= 2 ? FF_ROMAN : FF_DONTCARE;
    case 3:
        return FF_SCRIPT;
    case 4:
    case 5:
        return FF_DECORATIVE;
    default:
        return FF_DONTCARE;
    }
}

bool has_table(FT_Face face, FT_ULong tag) {
    FT_ULong length = 0;
    return FT_Load_Sfnt_Table(face, tag, 0, nullptr, &length) == 0 && length > 0;
}

void read_os2(design_metrics& d, const TT_OS2& os2) {
    d.win_ascent = os2.usWinAscent;
    d.win_descent = os2.usWinDescent;
    if (os2.xAvgCharWidth > 0) d.average_width = os2.xAvgCharWidth;
    d.weight = os2.usWeightClass;
    d.fixed_pitch = d.fixed_pitch || (os2.panose[0] == 2 && os2.panose[3] == 9);
    d.family = family_of(os2);
    d.first_char = as_byte(os2.usFirstCharIndex);
    d.last_char = as_byte(os2.usLastCharIndex);
    if (os2.version >= 2) {
        d.default_char = as_byte(os2.usDefaultChar);
        d.break_char = as_byte(os2.usBreakChar);
    }
}

design_metrics read_design(FT_Face face) {
    design_metrics d;
    d.units_per_em = face->units_per_EM;
    d.ascender = face->ascender;
    d.descender = face->descender;
    d.line_gap = std::max(0, face->height - (face->ascender - face->descender));
    if (auto* hhea = static_cast<TT_HoriHeader*>(FT_Get_Sfnt_Table(face, FT_SFNT_HHEA))) {
        d.ascender = hhea->Ascender;
        d.descender = hhea->Descender;
        d.line_gap = hhea->Line_Gap;
    }
    d.win_ascent = d.ascender;
    d.win_descent = -d.descender;
    d.max_advance = face->max_advance_width;
    d.average_width = d.max_advance / 2;
    d.weight = (face->style_flags & FT_STYLE_FLAG_BOLD) ? FW_BOLD : FW_NORMAL;
    d.italic = (face->style_flags & FT_STYLE_FLAG_ITALIC) != 0;
    d.fixed_pitch = FT_IS_FIXED_WIDTH(face);
    d.truetype = has_table(face, TTAG_glyf);
    auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    if (os2 && os2->version != 0xFFFF) read_os2(d, *os2);
    return d;
}

// Reads `count` bytes at `offset`, as many as there are.
unsigned long read_fully(int file, unsigned long offset, unsigned char* buffer,
                         unsigned long count) {
    unsigned long done = 0;
    while (done < count) {
        ssize_t got = ::pread(file, buffer + done, count - done, static_cast<off_t>(offset + done));
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        done += static_cast<unsigned long>(got);
    }
    return done;
}

// A font file read as FreeType asks for its parts, rather than mapped: a mapped file's pages come
// in with their neighbours, and the few glyphs a program draws from a large CJK face would bring
// megabytes of it into memory. FreeType asks for a few bytes at a time (a glyph's metrics, then
// its outline), mostly near what it read before, so small reads are served from the last blocks
// read.
class font_file {
  public:
    font_file(int descriptor, unsigned long size) : descriptor_(descriptor) {
        stream_.size = size;
        stream_.descriptor.pointer = this;
        stream_.read = read;
        stream_.close = close; // FreeType closes the stream with the face, or when it fails
    }
    FT_Stream stream() { return &stream_; }

  private:
    static constexpr unsigned long block_size = 4096;
    struct block {
        unsigned long start = 0;
        unsigned long length = 0;
        unsigned long last_use = 0;
        // Taken when first needed, and not cleared: fresh memory costs a page fault per page.
        std::unique_ptr<unsigned char[]> bytes;
    };

    static font_file& of(FT_Stream stream) {
        return *static_cast<font_file*>(stream->descriptor.pointer);
    }
    static unsigned long read(FT_Stream stream, unsigned long offset, unsigned char* buffer,
                              unsigned long count) {
        if (count == 0) return offset <= stream->size ? 0 : 1; // a seek: 0 when it succeeds
        return of(stream).read(offset, buffer, count);
    }
    static void close(FT_Stream stream) {
        ::close(of(stream).descriptor_);
        delete &of(stream);
    }

    unsigned long read(unsigned long offset, unsigned char* buffer, unsigned long count) {
#if defined(__EMSCRIPTEN__)
        // The page's font file is in pieces that it fetches as reads touch them, and keeps: a
        // read costs no system call there, and a block read for its neighbours would fetch
        // pieces that hold none of the bytes FreeType asked for.
        return read_fully(descriptor_, offset, buffer, count);
#endif
        if (count >= block_size) return read_fully(descriptor_, offset, buffer, count);
        unsigned long done = 0;
        while (done < count) {
            const block& b = block_at(offset + done);
            unsigned long from = offset + done - b.start;
            if (from >= b.length) break; // the end of the file
            unsigned long part = std::min(count - done, b.length - from);
            std::memcpy(buffer + done, b.bytes.get() + from, part);
            done += part;
        }
        return done;
    }

    const block& block_at(unsigned long offset) {
        const unsigned long start = offset - offset % block_size;
        block* oldest = &blocks_[0];
        for (auto& b : blocks_) {
            if (b.length > 0 && b.start == start) {
                b.last_use = ++uses_;
                return b;
            }
            if (b.last_use < oldest->last_use) oldest = &b;
        }
        if (!oldest->bytes) oldest->bytes.reset(new unsigned char[block_size]);
        oldest->start = start;
        oldest->length = read_fully(descriptor_, start, oldest->bytes.get(), block_size);
        oldest->last_use = ++uses_;
        return *oldest;
    }

    FT_StreamRec stream_{};
    int descriptor_;
    std::array<block, 16> blocks_;
    unsigned long uses_ = 0;
};

bool open_face(FT_Library lib, const face_location& where, FT_Face& face) {
    // A font file is a regular file: a FIFO named in its place would hold a blocking open for
    // ever, and a device would be read without end.
    int file = ::open(where.file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    struct stat about {};
    if (file < 0) return false;
    if (::fstat(file, &about) != 0 || !S_ISREG(about.st_mode) || about.st_size <= 0) {
        ::close(file);
        return false;
    }
    auto* opened = new font_file(file, static_cast<unsigned long>(about.st_size));
    FT_Open_Args args{};
    args.flags = FT_OPEN_STREAM;
    args.stream = opened->stream();
    return FT_Open_Face(lib, &args, where.index, &face) == 0;
}

// The face at `where` with its Unicode character map, when it has outlines; null otherwise.
FT_Face scalable_face(const face_location& where) {
    FT_Library lib = library();
    FT_Face face = nullptr;
    if (!lib || !open_face(lib, where, face)) return nullptr;
    if (!FT_IS_SCALABLE(face) || face->units_per_EM == 0) {
        FT_Done_Face(face);
        return nullptr;
    }
    FT_Select_Charmap(face, FT_ENCODING_UNICODE);
    return face;
}

} // namespace

std::unique_ptr<font_face> font_face::open(const face_location& where, glyph_memory* memory) {
    std::unique_ptr<font_face> out(new font_face(where, memory));
    if (out->facts_) {
        out->design_ = out->facts_->design;
        out->bounds_ = out->facts_->bounds;
        out->design_.box_width = out->bounds_[2] - out->bounds_[0];
        return out;
    }
    FT_Face face = out->handle();
    if (!face) return nullptr;
    out->design_ = read_design(face);
    out->bounds_ = {int(face->bbox.xMin), int(face->bbox.yMin), int(face->bbox.xMax),
                    int(face->bbox.yMax)};
    out->design_.box_width = out->bounds_[2] - out->bounds_[0];
    if (memory) out->facts_ = memory->note_face(where, out->design_, out->bounds_);
    return out;
}

font_face::font_face(const face_location& where, glyph_memory* memory)
    : id_(next_face_id()), location_(where), memory_(memory),
      facts_(memory ? memory->facts(where) : nullptr) {}

font_face::~font_face() {
    if (face_) FT_Done_Face(face_);
}

FT_Face font_face::handle() const {
    if (!opened_) {
        opened_ = true;
        face_ = scalable_face(location_);
    }
    return face_;
}

unsigned font_face::glyph_index(char32_t c) const {
    if (facts_) {
        if (auto found = facts_->glyphs.find(c); found != facts_->glyphs.end())
            return found->second;
    }
    const unsigned glyph = handle() ? FT_Get_Char_Index(handle(), c) : 0;
    if (facts_) memory_->note_glyph(*facts_, c, glyph);
    return glyph;
}

int font_face::design_advance(unsigned glyph) const {
    if (facts_) {
        if (auto found = facts_->advances.find(glyph); found != facts_->advances.end())
            return found->second;
    }
    FT_Fixed advance = 0;
    if (handle()) FT_Get_Advance(handle(), glyph, FT_LOAD_NO_SCALE, &advance);
    if (facts_) memory_->note_advance(*facts_, glyph, static_cast<int>(advance));
    return static_cast<int>(advance);
}

} // namespace vuro::text
