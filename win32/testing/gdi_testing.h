// What tests may see of the layer's GDI objects: how many of each kind are alive.
#pragma once

namespace vuro::gdi {

// Live objects that the program created and has not deleted; stock objects are not counted.
struct live_objects {
    int pens = 0;
    int brushes = 0;
    int fonts = 0;
    int bitmaps = 0;
    int regions = 0;
    int dcs = 0;

    bool operator==(const live_objects&) const = default;
};

live_objects live_object_counts();

} // namespace vuro::gdi
