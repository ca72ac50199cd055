#include "gdi/handle_table.h"

#include "kernel/handle_slots.h"

#include <memory>

namespace vuro::gdi {

namespace {

struct entry {
    bool stock = false;
    int selections = 0;
    gdi_object object;
};

struct table {
    // GDI objects come and go with drawing calls, millions of them in a long run, so a slot
    // whose generations are used up starts them again rather than being given up.
    handles::handle_slots<entry> slots{handles::when_exhausted::wrap};
    std::array<int, object_kind_count> counts{};
};

table& objects() {
    // Never destroyed: exit handlers still draw and delete objects.
    static table& t = *new table;
    return t;
}

object_kind kind_of_object(const gdi_object& object) {
    return static_cast<object_kind>(object.index() + 1);
}

entry* live_entry(const void* handle) {
    return objects().slots.find(reinterpret_cast<std::uintptr_t>(handle));
}

} // namespace

void* add_object(gdi_object object, bool stock) {
    auto& t = objects();
    const object_kind kind = kind_of_object(object);
    const auto handle = t.slots.add(static_cast<std::uint32_t>(kind),
                                    std::make_unique<entry>(entry{stock, 0, std::move(object)}));
    if (!handle) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    if (!stock) ++t.counts[static_cast<std::size_t>(kind) - 1];
    return reinterpret_cast<void*>(handle);
}

std::optional<object_kind> kind_of(const void* handle) {
    const entry* e = live_entry(handle);
    if (!e) return std::nullopt;
    return kind_of_object(e->object);
}

std::optional<object_kind> resolve_kind(const void* handle) {
    const auto kind = kind_of(handle);
    if (!kind) SetLastError(ERROR_INVALID_HANDLE);
    return kind;
}

bool is_stock(const void* handle) {
    const entry* e = live_entry(handle);
    return e && e->stock;
}

bool remove_object(const void* handle) {
    const entry* e = live_entry(handle);
    if (!e || e->stock) return false;
    auto& t = objects();
    --t.counts[static_cast<std::size_t>(kind_of_object(e->object)) - 1];
    // Taken out of the table first: destroying a DC may look the table up again.
    auto removed = t.slots.remove(reinterpret_cast<std::uintptr_t>(handle));
    return true;
}

void add_selection(const void* handle, int change) {
    if (entry* e = live_entry(handle)) e->selections += change;
}

int selection_count(const void* handle) {
    const entry* e = live_entry(handle);
    return e ? e->selections : 0;
}

const std::array<int, object_kind_count>& live_counts() {
    return objects().counts;
}

namespace detail {
gdi_object* find_any(const void* handle) {
    entry* e = live_entry(handle);
    return e ? &e->object : nullptr;
}
} // namespace detail

} // namespace vuro::gdi
