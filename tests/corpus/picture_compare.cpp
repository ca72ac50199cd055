/*
 * Judges a picture against its golden in two passes: pixels outside the text boxes must be equal,
 * while inside them only the bounding boxes of the ink are compared, with one pixel of slack. The
 * boxes are clipped to the golden first, because both passes index pixels with them. The diff
 * starts as a dimmed golden, gets its red pixels in the first pass and its ink outlines in the
 * second, so outlines lie on top.
 */
#include "picture_compare.h"

#include <algorithm>
#include <cstdlib>
#include <istream>
#include <map>
#include <ostream>
#include <sstream>

namespace vuro::testing {

// Right and bottom are exclusive, hence the + 1. An empty box is replaced rather than grown, or it
// would stretch from its old corner: (5,7) then (3,9) gives (3,7)-(6,10).
void pixel_box::include(int x, int y) {
    if (empty()) {
        *this = {x, y, x + 1, y + 1};
        return;
    }
    left = std::min(left, x);
    top = std::min(top, y);
    right = std::max(right, x + 1);
    bottom = std::max(bottom, y + 1);
}

std::ostream& operator<<(std::ostream& out, const pixel_box& box) {
    if (box.empty()) return out << "(none)";
    return out << "(" << box.left << "," << box.top << ")-(" << box.right << "," << box.bottom
               << ")";
}

std::optional<std::vector<text_region>> parse_text_regions(std::istream& in, std::string* error) {
    std::vector<text_region> regions;
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        // Without a '#', find returns npos and substr keeps the whole line.
        line = line.substr(0, line.find('#'));
        std::istringstream fields(line);
        text_region region;
        pixel_box& box = region.box;
        if (!(fields >> box.left)) continue; // a blank or comment line
        std::string color;
        bool good = static_cast<bool>(fields >> box.top >> box.right >> box.bottom) && !box.empty();
        if (good && fields >> color) {
            char* end = nullptr;
            unsigned long value = std::strtoul(color.c_str(), &end, 16);
            // strtoul stops at the first character it cannot use, so 00FF0G fails here, as does a
            // colour of any length but six.
            good = color.size() == 6 && *end == '\0';
            region.background = static_cast<std::uint32_t>(value);
        }
        std::string rest;
        // Anything after the colour rejects the line, and one bad line discards all regions read
        // so far.
        if (!good || fields >> rest) {
            if (error) *error = "line " + std::to_string(number) + ": " + line;
            return std::nullopt;
        }
        regions.push_back(region);
    }
    return regions;
}

// With no text regions all_of is true, and the pixel count alone decides.
bool comparison::matches() const {
    return differing == 0 &&
           std::all_of(texts.begin(), texts.end(), [](const text_verdict& t) { return t.matches; });
}

namespace {

// A box wholly outside the picture comes out empty, so loops over it read no pixels.
pixel_box clipped(pixel_box box, const rgb_image& picture) {
    box.left = std::max(box.left, 0);
    box.top = std::max(box.top, 0);
    box.right = std::min(box.right, picture.width);
    box.bottom = std::min(box.bottom, picture.height);
    return box;
}

std::uint32_t edge_colour(const rgb_image& picture, const pixel_box& box) {
    std::map<std::uint32_t, int> counts;
    for (int y = box.top; y < box.bottom; ++y)
        for (int x = box.left; x < box.right; ++x)
            if (y == box.top || y == box.bottom - 1 || x == box.left || x == box.right - 1)
                ++counts[picture.at(x, y)];
    // On a tie the lowest colour value wins, since the map is ordered and max_element keeps the
    // first maximum. An empty box has no counts and yields 0.
    auto commonest = std::max_element(counts.begin(), counts.end(),
                                      [](auto& a, auto& b) { return a.second < b.second; });
    return commonest == counts.end() ? 0 : commonest->first;
}

pixel_box ink_box(const rgb_image& picture, const pixel_box& box, std::uint32_t background) {
    pixel_box ink;
    for (int y = box.top; y < box.bottom; ++y)
        for (int x = box.left; x < box.right; ++x)
            if (picture.at(x, y) != background) ink.include(x, y);
    return ink;
}

bool within_one_pixel(const pixel_box& a, const pixel_box& b) {
    // An empty box's coordinates mean nothing, so ink on one side only is a mismatch.
    if (a.empty() || b.empty()) return a.empty() && b.empty();
    return std::abs(a.left - b.left) <= 1 && std::abs(a.top - b.top) <= 1 &&
           std::abs(a.right - b.right) <= 1 && std::abs(a.bottom - b.bottom) <= 1;
}

// A quarter of the golden's brightness, so that what differs stands out.
std::uint32_t dimmed(std::uint32_t pixel) {
    // The mask removes bits shifted in from the channel above: 0xFF8040 becomes 0x3FE010, then
    // 0x3F2010.
    return (pixel >> 2) & 0x3F3F3F;
}

// Draws one pixel outside the box to leave the ink itself visible; right and bottom, being
// exclusive, already lie there.
void outline(rgb_image& picture, const pixel_box& box, std::uint32_t colour) {
    if (box.empty()) return;
    auto put = [&](int x, int y) {
        if (x >= 0 && y >= 0 && x < picture.width && y < picture.height)
            picture.pixels[static_cast<size_t>(y) * picture.width + x] = colour;
    };
    for (int x = box.left - 1; x <= box.right; ++x) {
        put(x, box.top - 1);
        put(x, box.bottom);
    }
    for (int y = box.top - 1; y <= box.bottom; ++y) {
        put(box.left - 1, y);
        put(box.right, y);
    }
}

} // namespace

comparison compare_pictures(const rgb_image& ours, const rgb_image& golden,
                            const std::vector<text_region>& regions) {
    comparison result;
    result.diff = golden;
    for (std::uint32_t& pixel : result.diff.pixels) pixel = dimmed(pixel);

    std::vector<pixel_box> boxes;
    // Kept in step with regions, so the second pass can pair them by index.
    for (const text_region& region : regions) boxes.push_back(clipped(region.box, golden));
    auto in_text = [&](int x, int y) {
        return std::any_of(boxes.begin(), boxes.end(), [&](auto& b) { return b.contains(x, y); });
    };
    for (int y = 0; y < golden.height; ++y)
        for (int x = 0; x < golden.width; ++x)
            if (ours.at(x, y) != golden.at(x, y) && !in_text(x, y)) {
                ++result.differing;
                result.where.include(x, y);
                result.diff.pixels[static_cast<size_t>(y) * golden.width + x] = 0xFF0000;
            }

    for (size_t i = 0; i < regions.size(); ++i) {
        text_verdict verdict;
        verdict.region = regions[i];
        // The golden's background serves both pictures, so a different background in ours counts
        // as ink.
        verdict.background = regions[i].background.value_or(edge_colour(golden, boxes[i]));
        verdict.ours_ink = ink_box(ours, boxes[i], verdict.background);
        verdict.golden_ink = ink_box(golden, boxes[i], verdict.background);
        verdict.matches = within_one_pixel(verdict.ours_ink, verdict.golden_ink);
        outline(result.diff, verdict.golden_ink, 0x00FF00);
        // Drawn after the green, so magenta hides it where the two outlines meet.
        if (!verdict.matches) outline(result.diff, verdict.ours_ink, 0xFF00FF);
        result.texts.push_back(verdict);
    }
    return result;
}

} // namespace vuro::testing
