// What GetObjectA reports of a pen: a LOGPEN, or for a pen of ExtCreatePen an EXTLOGPEN with its
// style entries (a buffer too small for all of it gets nothing).
#pragma once

#include "gdi/objects.h"

namespace vuro::gdi {

// The bytes written (or, without a buffer, needed).
int pen_info(const pen_object& pen, int size, void* buffer);

} // namespace vuro::gdi
