// The spacing a DC adds to text, in device pixels: its character extra and a call's array of
// advances, both given in logical units.
#pragma once

#include "gdi/dc_object.h"
#include "gdi/mapping.h"
#include "text/text_draw.h"

#include <windows.h>

#include <vector>

namespace vuro::gdi {

class device_spacing {
  public:
    // `advances` (null: none) holds one logical advance per byte of `count` bytes.
    device_spacing(const dc_object& dc, const mapping& m, const INT* advances, int count);

    [[nodiscard]] text::text_spacing get() const {
        return {extra_, advances_.empty() ? nullptr : advances_.data()};
    }

  private:
    int extra_;
    std::vector<int> advances_;
};

} // namespace vuro::gdi
