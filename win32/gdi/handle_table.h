// Every GDI object lives in one table, under the layer's handle scheme (kernel/handle_slots.h): a
// deleted, stale, forged or wrong-kind handle is recognised and refused without ever being
// followed as a pointer.
#pragma once

#include "gdi/dc_object.h"
#include "gdi/objects.h"

#include <cstdint>
#include <optional>
#include <variant>

namespace vuro::gdi {

// The variant's alternatives in the order of object_kind.
using gdi_object =
    std::variant<dc_object, pen_object, brush_object, logical_font, bitmap_object, region_object>;

enum class object_kind : std::uint8_t { dc = 1, pen, brush, font, bitmap, region };
inline constexpr int object_kind_count = 6;

// Adds an object; nothing (and ERROR_NOT_ENOUGH_MEMORY) when the table is full. Stock objects
// are never deleted and not counted among the live objects.
void* add_object(gdi_object object, bool stock = false);

// The live object behind a handle, if it is one of kind T.
template <class T> T* find(const void* handle);

// The same for a handle that a program passed to a call: anything else is refused with
// ERROR_INVALID_HANDLE.
template <class T> T* resolve(const void* handle);

std::optional<object_kind> kind_of(const void* handle);
// The same for a handle that a program passed to a call: nothing is ERROR_INVALID_HANDLE.
std::optional<object_kind> resolve_kind(const void* handle);
bool is_stock(const void* handle);

// Removes a live, non-stock object; false for anything else.
bool remove_object(const void* handle);

// How many DCs hold the object selected (pens, brushes and fonts); a selected object is not
// deleted.
void add_selection(const void* handle, int change);
int selection_count(const void* handle);

// Live non-stock objects of each kind, indexed by object_kind - 1.
const std::array<int, object_kind_count>& live_counts();

namespace detail {
gdi_object* find_any(const void* handle);
}

template <class T> T* find(const void* handle) {
    gdi_object* object = detail::find_any(handle);
    return object ? std::get_if<T>(object) : nullptr;
}

template <class T> T* resolve(const void* handle) {
    T* object = find<T>(handle);
    if (!object) SetLastError(ERROR_INVALID_HANDLE);
    return object;
}

} // namespace vuro::gdi
