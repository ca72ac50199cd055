// Compares a corpus program's picture with its golden: exactly, except inside the text boxes the
// program declares, where only the boxes of the ink are compared (fonts differ between systems,
// the place and size of what they write should not).
#pragma once

#include "rgb_image.h"

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace vuro::testing {

// Pixels left <= x < right, top <= y < bottom.
struct pixel_box {
    int left = 0, top = 0, right = 0, bottom = 0;

    bool empty() const { return right <= left || bottom <= top; }
    bool contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
    void include(int x, int y); // grows the box to hold (x, y)
    bool operator==(const pixel_box&) const = default;
};

std::ostream& operator<<(std::ostream& out, const pixel_box& box);

// A region where text is drawn; its background is the golden's commonest colour on the region's
// edge unless one is given.
struct text_region {
    pixel_box box;
    std::optional<std::uint32_t> background;
};

// One region a line: "left top right bottom [RRGGBB]"; '#' starts a comment. Nothing (and the
// line number in *error) when a line is not of that form.
std::optional<std::vector<text_region>> parse_text_regions(std::istream& in, std::string* error);

struct text_verdict {
    text_region region;
    std::uint32_t background = 0;
    pixel_box ours_ink, golden_ink; // empty when there is no ink
    bool matches = false;           // each edge within one pixel, or no ink on either side
};

struct comparison {
    int differing = 0; // pixels outside the text regions that differ
    pixel_box where;   // their bounding box
    std::vector<text_verdict> texts;
    rgb_image diff; // the golden dimmed, differing pixels red, ink boxes outlined

    bool matches() const;
};

// Both pictures must be of one size.
comparison compare_pictures(const rgb_image& ours, const rgb_image& golden,
                            const std::vector<text_region>& regions);

} // namespace vuro::testing
