// Every GDI object lives in one table, under the layer's handle scheme (kernel/handle_slots.h): a
// deleted, stale, forged or wrong-kind handle is recognised and refused without ever being
// followed as a pointer.
#pragma once

#include "gdi/dc_object.h"
#include "gdi/objects.h"
#include "kernel/handle_slots.h"

#include <cstdint>
#include <memory>
#include <variant>

namespace vuro::gdi {

// The variant's alternatives in the order of object_kind.
using gdi_object =
    std::variant<dc_object, pen_object, brush_object, logical_font, bitmap_object, region_object>;

enum class object_kind : std::uint8_t { dc = 1, pen, brush, font, bitmap, region };
inline constexpr int object_kind_count = 6;

// A live object with what the table keeps beside it.
struct object_entry {
    bool stock = false;
    // How many DCs hold the object selected (pens, brushes and fonts); a selected object is not
    // deleted.
    int selections = 0;
    gdi_object object;

    template <class T>
    object_entry(T made, bool is_stock)
        : stock(is_stock), object(std::in_place_type<T>, std::move(made)) {}

    [[nodiscard]] object_kind kind() const { return static_cast<object_kind>(object.index() + 1); }
};

// Adds an object; nothing (and ERROR_NOT_ENOUGH_MEMORY) when the process holds 10,000 live
// objects already, the first time with a line on standard error, or when the table is full.
// Stock objects are never deleted and not counted among the live objects.
void* add_entry(std::unique_ptr<object_entry> entry);
template <class T> void* add_object(T object, bool stock = false) {
    return add_entry(std::make_unique<object_entry>(std::move(object), stock));
}

// The live object behind a handle with what the table keeps beside it. Every call resolves its
// handles through here, so it is one inline lookup.
object_entry* lookup(const void* handle);
// The same for a handle that a program passed to a call: anything else is refused with
// ERROR_INVALID_HANDLE.
object_entry* resolve_entry(const void* handle);

// The live object behind a handle, if it is one of kind T.
template <class T> T* find(const void* handle);
// The same for a handle that a program passed to a call.
template <class T> T* resolve(const void* handle);

bool is_stock(const void* handle);

// Removes a live, non-stock object; false for anything else.
bool remove_object(const void* handle);

// Counts a selection of the object into a DC (change 1) or out of one (-1); nothing for a handle
// that is not live.
void add_selection(const void* handle, int change);

// Live non-stock objects of each kind, indexed by object_kind - 1.
const std::array<int, object_kind_count>& live_counts();

namespace detail {
using object_slots = handles::handle_slots<object_entry>;
// Null until the first object is added.
extern object_slots* slots;
} // namespace detail

inline object_entry* lookup(const void* handle) {
    const detail::object_slots* s = detail::slots;
    return s ? s->find(reinterpret_cast<std::uintptr_t>(handle)) : nullptr;
}

template <class T> T* find(const void* handle) {
    object_entry* e = lookup(handle);
    return e ? std::get_if<T>(&e->object) : nullptr;
}

template <class T> T* resolve(const void* handle) {
    T* object = find<T>(handle);
    if (!object) SetLastError(ERROR_INVALID_HANDLE);
    return object;
}

inline bool is_stock(const void* handle) {
    const object_entry* e = lookup(handle);
    return e && e->stock;
}

inline void add_selection(const void* handle, int change) {
    if (object_entry* e = lookup(handle)) e->selections += change;
}

} // namespace vuro::gdi
