#include "gdi/handle_table.h"

#include <deque>
#include <memory>
#include <vector>

namespace vuro::gdi {

namespace {

// Handle value: bits 0-15 slot index, 16-19 kind, 20-30 generation; bit 31 stays clear, so a
// handle is never HGDI_ERROR and fits the 32 bits that Win32 programs may keep it in.
constexpr std::uintptr_t index_mask = 0xFFFF;
constexpr unsigned kind_shift = 16;
constexpr std::uintptr_t kind_mask = 0xF;
constexpr unsigned generation_shift = 20;
constexpr std::uint32_t generation_mask = 0x7FF;
constexpr std::size_t max_slots = index_mask + 1;
// Fresh slots are used before freed ones are reused, and freed ones in the order they were
// freed, so a stale handle meets its slot's generation again only after millions of objects.
constexpr std::size_t fresh_slots_first = 4096;

struct slot {
    std::uint32_t generation = 0;
    bool stock = false;
    int selections = 0;
    std::unique_ptr<gdi_object> object;
};

struct table {
    std::vector<slot> slots;
    std::deque<std::size_t> freed;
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

void* encode(std::size_t index, object_kind kind, std::uint32_t generation) {
    const std::uintptr_t value = index |
                                 (std::uintptr_t{static_cast<std::uint8_t>(kind)} << kind_shift) |
                                 (std::uintptr_t{generation} << generation_shift);
    return reinterpret_cast<void*>(value);
}

slot* live_slot(const void* handle) {
    const auto value = reinterpret_cast<std::uintptr_t>(handle);
    if (value >> 31) return nullptr;
    auto& t = objects();
    const std::size_t index = value & index_mask;
    if (index >= t.slots.size()) return nullptr;
    slot& s = t.slots[index];
    if (!s.object || s.generation != ((value >> generation_shift) & generation_mask))
        return nullptr;
    if (static_cast<std::uintptr_t>(kind_of_object(*s.object)) !=
        ((value >> kind_shift) & kind_mask))
        return nullptr;
    return &s;
}

std::optional<std::size_t> free_slot() {
    auto& t = objects();
    if (t.slots.size() < fresh_slots_first || t.freed.empty()) {
        if (t.slots.size() >= max_slots) return std::nullopt;
        t.slots.emplace_back();
        return t.slots.size() - 1;
    }
    const std::size_t index = t.freed.front();
    t.freed.pop_front();
    return index;
}

} // namespace

void* add_object(gdi_object object, bool stock) {
    auto index = free_slot();
    if (!index) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    auto& t = objects();
    slot& s = t.slots[*index];
    s.generation = (s.generation + 1) & generation_mask;
    s.stock = stock;
    s.selections = 0;
    const object_kind kind = kind_of_object(object);
    s.object = std::make_unique<gdi_object>(std::move(object));
    if (!stock) ++t.counts[static_cast<std::size_t>(kind) - 1];
    return encode(*index, kind, s.generation);
}

std::optional<object_kind> kind_of(const void* handle) {
    const slot* s = live_slot(handle);
    if (!s) return std::nullopt;
    return kind_of_object(*s->object);
}

bool is_stock(const void* handle) {
    const slot* s = live_slot(handle);
    return s && s->stock;
}

bool remove_object(const void* handle) {
    slot* s = live_slot(handle);
    if (!s || s->stock) return false;
    auto& t = objects();
    --t.counts[static_cast<std::size_t>(kind_of_object(*s->object)) - 1];
    // Moved out first: destroying a DC may look the table up again.
    auto object = std::move(s->object);
    t.freed.push_back(static_cast<std::size_t>(s - t.slots.data()));
    return true;
}

void add_selection(const void* handle, int change) {
    if (slot* s = live_slot(handle)) s->selections += change;
}

int selection_count(const void* handle) {
    const slot* s = live_slot(handle);
    return s ? s->selections : 0;
}

const std::array<int, object_kind_count>& live_counts() {
    return objects().counts;
}

namespace detail {
gdi_object* find_any(const void* handle) {
    slot* s = live_slot(handle);
    return s ? s->object.get() : nullptr;
}
} // namespace detail

} // namespace vuro::gdi
