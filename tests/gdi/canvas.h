// A memory DC with a 32-bit colour bitmap for GDI tests, and ways to look at its pixels.
#pragma once

#include "gdi/objects.h"
#include "raster/hash.h"

#include <windows.h>

#include <cstdint>
#include <string>

namespace vuro::gdi::test {

class canvas {
  public:
    canvas(int width, int height, COLORREF background = 0)
        : dc_(CreateCompatibleDC(nullptr)), bitmap_(CreateBitmap(width, height, 1, 32, nullptr)),
          old_(SelectObject(dc_, bitmap_)) {
        fill(background);
    }
    ~canvas() {
        SelectObject(dc_, old_);
        DeleteDC(dc_);
        DeleteObject(bitmap_);
    }
    canvas(const canvas&) = delete;
    canvas& operator=(const canvas&) = delete;

    [[nodiscard]] HDC dc() const { return dc_; }
    [[nodiscard]] int width() const { return bitmap_pixels(bitmap_)->width(); }
    [[nodiscard]] int height() const { return bitmap_pixels(bitmap_)->height(); }

    // The pixel as a COLORREF, read past the DC's clip.
    [[nodiscard]] COLORREF at(int x, int y) const {
        const auto* s = bitmap_pixels(bitmap_);
        return pixel_to_colour(s->pixels()[static_cast<std::size_t>(y) * s->width() + x]);
    }

    // Fills the bitmap through FillRect, so in the DC's current mapping and clip.
    void fill(COLORREF colour) const {
        HBRUSH brush = CreateSolidBrush(colour);
        const RECT all{0, 0, width(), height()};
        FillRect(dc_, &all, brush);
        DeleteObject(brush);
    }

    // Rows of the area as text: `lit` for pixels of that colour, '.' for the background
    // colour, '?' for any other.
    [[nodiscard]] std::string mask(int left, int top, int right, int bottom, COLORREF colour,
                                   COLORREF background = 0) const {
        std::string rows;
        for (int y = top; y < bottom; ++y) {
            for (int x = left; x < right; ++x) {
                const COLORREF c = at(x, y);
                rows += c == colour ? '#' : c == background ? '.' : '?';
            }
            rows += '\n';
        }
        return rows;
    }

    // How many pixels have the colour.
    [[nodiscard]] int count(COLORREF colour) const {
        int n = 0;
        for (int y = 0; y < height(); ++y)
            for (int x = 0; x < width(); ++x) n += at(x, y) == colour;
        return n;
    }

    // FNV-1a over the pixels, for pictures too large to spell out.
    [[nodiscard]] std::uint64_t hash() const {
        vuro::raster::fnv1a h;
        for (auto p : bitmap_pixels(bitmap_)->pixels())
            for (int i = 0; i < 4; ++i) h.add((p >> (8 * i)) & 0xFF);
        return h.value();
    }

  private:
    HDC dc_;
    HBITMAP bitmap_;
    HGDIOBJ old_;
};

// A white canvas without a brush, where a figure's outline is looked at in black.
struct outline_canvas : canvas {
    outline_canvas(int width, int height) : canvas(width, height, RGB(255, 255, 255)) {
        SelectObject(dc(), GetStockObject(NULL_BRUSH));
    }
    // The whole canvas as mask() gives it, black pixels against white.
    [[nodiscard]] std::string all() const {
        return mask(0, 0, width(), height(), RGB(0, 0, 0), RGB(255, 255, 255));
    }
};

// Joins rows into the text that canvas::mask gives.
inline std::string rows(std::initializer_list<const char*> lines) {
    std::string text;
    for (const char* line : lines) (text += line) += '\n';
    return text;
}

} // namespace vuro::gdi::test
