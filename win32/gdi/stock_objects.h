// The stock objects: created once, shared by every DC, never deleted.
#pragma once

#include <windows.h>

namespace vuro::gdi {

// GetStockObject's object for an index; null for an index without one.
HGDIOBJ stock_object(int index);

// A new solid brush of the colour that, as a stock object, DeleteObject leaves alone (the brushes
// of the system colours).
HBRUSH lasting_solid_brush(COLORREF colour);

// The 1 x 1 monochrome bitmap that every new memory DC holds.
HBITMAP default_bitmap();

} // namespace vuro::gdi
