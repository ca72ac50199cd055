/*
 * Checks that glyphs remembered in a file give the same pixels as the font itself, and that a file
 * that is damaged, out of date or false never changes the picture. Each test draws a line of text
 * with no memory as the reference, lets a first glyph_memory fill its file within an inner block,
 * then opens a second one on that file after something has been altered. facts() tells whether the
 * file was accepted for the face, and the drawn pixels tell whether the result is still right. The
 * last test edits single numbers in the payload, finding them with a small walker over its layout.
 */
#include "text/glyph_memory.h"
#include "text/font_face.h"
#include "text/font_set.h"
#include "text/text_draw.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace vuro::text {
namespace {

namespace fs = std::filesystem;

const char* const font_file = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";

// A copy of a font and the file of the memory, in a folder of the test's own.
class private_files {
  public:
    // The tests overwrite the font, so they work on a copy. copy_file throws if the target is
    // already there, which is why the folder's name has to be unique.
    private_files() {
        fs::create_directories(root_);
        fs::copy_file(font_file, font());
    }
    ~private_files() { fs::remove_all(root_); }

    fs::path font() const { return root_ / "mono.ttf"; }
    fs::path memory() const { return root_ / "glyphs"; }
    face_location where() const { return {fs::canonical(font()).string(), 0, "DejaVu Sans Mono"}; }

  private:
    // current_test_info() is null outside a running test, so an object of this class can only be
    // made inside one.
    fs::path root_ = fs::temp_directory_path() /
                     ("vuro-glyph-memory-" + std::to_string(::getpid()) + "-" +
                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
};

// A line of text drawn at 40 pixels with the face opened through `memory` (none: null).
std::vector<raster::pixel> drawn(const private_files& files, glyph_memory* memory) {
    auto face = font_face::open(files.where(), memory);
    // An empty result cannot pass for a picture, since a drawn one has 360 * 60 pixels.
    if (!face) return {};
    font_request request;
    request.height = 40;
    request.weight = 400;
    request.face_name = "DejaVu Sans Mono";
    const font f(request, *face, 0);
    raster::surface surface(360, 60, 0x102030);
    text_style style;
    style.opaque = false;
    style.text_colour = 0xE0E0E0;
    const std::string text = "Remembered glyphs";
    // A clip box out to the limits of int, so that only the surface's own edges can cut the text.
    const raster::box everywhere{INT_MIN, INT_MIN, INT_MAX, INT_MAX};
    draw_text(surface.view(), {&everywhere, 1}, f, 4, 4, text.data(), int(text.size()), style);
    return {surface.pixels().begin(), surface.pixels().end()};
}

// A file that cannot be opened reads as an empty string.
std::string contents(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The stream is a temporary, closed at the end of the statement, so the bytes are in the file
// before the caller sets its time or opens it.
void write(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

TEST(glyph_memory, a_later_run_draws_the_same_pixels_without_reading_the_font) {
    private_files files;
    const std::vector<raster::pixel> fresh = drawn(files, nullptr);
    ASSERT_FALSE(fresh.empty());
    {
        glyph_memory first(files.memory());
        EXPECT_EQ(drawn(files, &first), fresh);
    }
    ASSERT_TRUE(fs::exists(files.memory()));

    // The font's bytes spoiled, its size and time kept: only the memory can draw the text now.
    const auto stamp = fs::last_write_time(files.font());
    // Writing moves the file's time, so the stamp is read before and put back after. The length is
    // taken from the file before it is truncated, which keeps the size the same.
    write(files.font(), std::string(fs::file_size(files.font()), '\0'));
    fs::last_write_time(files.font(), stamp);
    // Declared after files and so destroyed before it, while the folder still exists.
    glyph_memory later(files.memory());
    // Shows that the memory was recognised, so equal pixels below are its doing.
    EXPECT_NE(later.facts(files.where()), nullptr);
    EXPECT_EQ(drawn(files, &later), fresh);
}

TEST(glyph_memory, a_changed_font_or_a_damaged_memory_is_not_trusted) {
    private_files files;
    const std::vector<raster::pixel> fresh = drawn(files, nullptr);
    {
        glyph_memory first(files.memory());
        drawn(files, &first);
    }
    const std::string remembered = contents(files.memory());
    // Makes sure there is something to damage, and that the cuts below fall at well separated
    // places.
    ASSERT_GT(remembered.size(), 1000u);
    const auto stamp = fs::last_write_time(files.font());

    struct damage {
        std::string what;
        std::function<void()> make;
    };
    std::vector<damage> cases = {
        {"the font file changed",
         [&] { fs::last_write_time(files.font(), fs::file_time_type::clock::now()); }},
        {"an empty memory", [&] { write(files.memory(), ""); }},
        {"a memory of junk",
         [&] {
             // The first 14 bytes stay genuine, so the junk is not refused at its very first byte.
             // The rest is a fixed pattern (0, 138, 25 and so on), the same in every run.
             std::string junk = remembered.substr(0, 14);
             for (std::size_t i = 0; i < remembered.size(); ++i) junk += char(i * 7919 % 251);
             write(files.memory(), junk);
         }},
    };
    // The step is always more than a 29th of the size, so there are at most 29 places: 5800 bytes
    // give steps of 201 and exactly 29. The 1 added also keeps the step from being zero.
    for (std::size_t cut = 0; cut < remembered.size(); cut += remembered.size() / 29 + 1) {
        // The cut is captured by value because the loop variable is gone by the time the cases
        // run.
        cases.push_back({"cut at " + std::to_string(cut),
                         [&, cut] { write(files.memory(), remembered.substr(0, cut)); }});
        cases.push_back({"byte " + std::to_string(cut) + " changed", [&, cut] {
                             std::string changed = remembered;
                             // Flipping one bit always gives a different byte, whatever was there.
                             changed[cut] = char(changed[cut] ^ 0x20);
                             write(files.memory(), changed);
                         }});
    }
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        write(files.memory(), remembered);
        // Undoes the case that changes the font's time. It has to come before make(), or that case
        // would be undone before it was tested.
        fs::last_write_time(files.font(), stamp);
        c.make();
        glyph_memory damaged(files.memory());
        // Asked before drawing, because drawn() opens the face through this same memory and could
        // fill it again.
        EXPECT_EQ(damaged.facts(files.where()), nullptr);
        EXPECT_EQ(drawn(files, &damaged), fresh);
    }
}

// Where the numbers of a memory's first face lie in its payload.
struct face_layout {
    // Offsets are in bytes from the start of the payload.
    std::size_t face_count = 0;
    std::size_t design = 0; // 17 numbers, units per em first
    std::size_t bounds = 0;
    std::size_t first_glyph = 0;   // character, glyph
    std::size_t first_advance = 0; // glyph, advance
    std::size_t first_shape = 0;   // x size, y size, glyph, flags, left, top, width, height
    // Stays 0 when no shape has pixels; no shape can lie at 0, since the renderer's identity comes
    // first.
    std::size_t inked_shape = 0;   // the same, of the first shape with pixels
};

// Steps over each part in the order it is stored, using the lengths and counts it finds there. It
// does no range checks, so it must only be given a payload that glyph_memory has just written.
face_layout layout_of(std::string_view payload) {
    face_layout at;
    std::size_t offset = 0;
    // Copied out with memcpy because texts of any length come before the numbers, which may leave
    // them unaligned.
    auto u32 = [&](std::size_t where) {
        std::uint32_t v = 0;
        std::memcpy(&v, payload.data() + where, sizeof v);
        return v;
    };
    // A text is a four-byte length and then its bytes: "DejaVu Sans Mono" has 16, so it moves the
    // offset by 20.
    auto skip_text = [&] { offset += 4 + u32(offset); };
    skip_text(); // the renderer's identity
    at.face_count = offset;
    offset += 4;
    skip_text();  // the font file
    offset += 4;  // index
    skip_text();  // family
    offset += 16; // size, time
    at.design = offset;
    // The assignment runs right to left, so bounds gets the offset after the 17 design numbers, 68
    // bytes on.
    at.bounds = offset += 17 * 4;
    offset += 4 * 4;
    at.first_glyph = offset + 4;
    // A count, then pairs of four-byte numbers: three pairs take 4 + 24 bytes.
    offset += 4 + 8 * u32(offset);
    at.first_advance = offset + 4;
    offset += 4 + 8 * u32(offset);
    const std::uint32_t shapes = u32(offset);
    at.first_shape = offset + 4;
    // The first that has pixels (a space has none, and moved it would look the same).
    offset += 4;
    for (std::uint32_t i = 0; i < shapes && !at.inked_shape; ++i) {
        // Width and height are the last two of the shape's eight numbers, and the pixels follow at
        // one byte each, so a shape of 5 by 3 takes 32 + 15 bytes.
        const std::size_t pixels = std::size_t(u32(offset + 24)) * u32(offset + 28);
        if (pixels > 0) at.inked_shape = offset;
        offset += 32 + pixels;
    }
    return at;
}

// Overwrites four bytes in a copy, so the length stays the same and the next lie starts from the
// true payload.
std::string with_number(std::string_view payload, std::size_t offset, std::int32_t value) {
    std::string out(payload);
    std::memcpy(out.data() + offset, &value, sizeof value);
    return out;
}

// Files that pass the checksum (anyone can compute it) but lie: a value the code could never
// have written makes the whole file ignored; a shape that lies outside the face's scaled box is
// rendered afresh. Either way the text comes out as the font draws it.
TEST(glyph_memory, a_memory_that_lies_under_a_right_checksum_draws_what_the_font_does) {
    private_files files;
    const std::vector<raster::pixel> fresh = drawn(files, nullptr);
    {
        glyph_memory first(files.memory());
        drawn(files, &first);
    }
    const std::string remembered = contents(files.memory());
    const auto payload = glyph_memory::payload_of(remembered);
    ASSERT_TRUE(payload);
    const face_layout at = layout_of(*payload);
    // Sealing the untouched payload must give back the same file. Otherwise the lies below could
    // be refused for their seal and not for the number that was changed.
    ASSERT_EQ(glyph_memory::sealed(*payload), remembered);
    // An offset of 0 would put the last two lies into the renderer's identity instead of a shape.
    ASSERT_NE(at.inked_shape, 0u);

    constexpr std::int32_t big = INT_MAX, small = INT_MIN;
    struct lie {
        const char* what;
        std::size_t offset;
        std::int32_t value;
        // True where the whole file must be refused, so that facts() gives null; false where the
        // face's facts are kept and only the shape is rendered again.
        bool file_ignored;
    } const lies[] = {
        {"a face count beyond the file", at.face_count, 1 << 20, true},
        {"units per em", at.design, big, true},
        {"no units per em", at.design, 0, true},
        {"Windows ascent", at.design + 4, big, true},
        {"Windows descent", at.design + 8, small, true},
        {"ascender", at.design + 12, big, true},
        {"descender", at.design + 16, small, true},
        {"line gap", at.design + 20, big, true},
        {"average width", at.design + 24, big, true},
        {"widest advance", at.design + 28, small, true},
        {"weight", at.design + 32, -1, true},
        {"italic", at.design + 36, 2, true},
        {"family", at.design + 48, 256, true},
        {"left of the box", at.bounds, small, true},
        {"top of the box", at.bounds + 12, big, true},
        {"a box turned inside out", at.bounds, 32767, true},
        {"a character", at.first_glyph, 0x110000, true},
        {"a glyph", at.first_glyph + 4, 1 << 20, true},
        {"an advance", at.first_advance + 4, big, true},
        {"a negative advance", at.first_advance + 4, -1, true},
        {"an advance wider than the widest", at.first_advance + 4, 30000, true},
        {"a shape's size", at.first_shape, 0, true},
        {"a shape's flags", at.first_shape + 12, 8, true},
        {"a shape's left", at.first_shape + 16, big - 10, true},
        {"a shape's top", at.first_shape + 20, small, true},
        {"a shape far right of the face's box", at.inked_shape + 16, 1000, false},
        {"a shape far above the face's box", at.inked_shape + 20, -1000, false},
    };
    for (const lie& l : lies) {
        SCOPED_TRACE(l.what);
        // One number changes per file and the seal is made afresh, so only the check on that
        // number can catch it. The font and its time are left alone here.
        write(files.memory(), glyph_memory::sealed(with_number(*payload, l.offset, l.value)));
        glyph_memory lying(files.memory());
        EXPECT_EQ(lying.facts(files.where()) == nullptr, l.file_ignored);
        EXPECT_EQ(drawn(files, &lying), fresh);
    }
}

} // namespace
} // namespace vuro::text
