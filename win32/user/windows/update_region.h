// The invalid part of a client area, in client coordinates: a region like any other, so that it
// stays canonical and grows, shrinks and scrolls with the same operations as a clip region.
#pragma once

#include "raster/region.h"

namespace vuro::user {

using update_region = raster::region;

} // namespace vuro::user
