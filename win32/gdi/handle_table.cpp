#include "gdi/handle_table.h"

#include <cstdio>
#include <memory>
#include <numeric>

namespace vuro::gdi {

namespace detail {
object_slots* slots = nullptr;
}

namespace {

struct table {
    // GDI objects come and go with drawing calls, millions of them in a long run, so a slot
    // whose generations are used up starts them again rather than being given up.
    detail::object_slots slots{handles::when_exhausted::wrap};
    std::array<int, object_kind_count> counts{};
};

table& objects() {
    // Never destroyed: exit handlers still draw and delete objects.
    static table& t = []() -> table& {
        auto* made = new table;
        detail::slots = &made->slots;
        return *made;
    }();
    return t;
}

// Objects a process may hold at once, Windows' default quota. A program that makes a pen or a brush
// per frame and never deletes it reaches it within minutes; from then on it draws nothing, so
// the first refusal says why.
constexpr int max_live_objects = 10'000;

bool within_quota(const table& t) {
    if (std::accumulate(t.counts.begin(), t.counts.end(), 0) < max_live_objects) return true;
    static bool said = false;
    if (!said) {
        said = true;
        std::fputs("vuro: 10,000 GDI objects are in use; a pen, brush or font made in a loop is "
                   "perhaps never deleted\n",
                   stderr);
    }
    return false;
}

} // namespace

void* add_entry(std::unique_ptr<object_entry> entry) {
    auto& t = objects();
    const object_kind kind = entry->kind();
    const bool stock = entry->stock;
    if (!stock && !within_quota(t)) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    const auto handle = t.slots.add(static_cast<std::uint32_t>(kind), std::move(entry));
    if (!handle) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    if (!stock) ++t.counts[static_cast<std::size_t>(kind) - 1];
    return reinterpret_cast<void*>(handle);
}

object_entry* resolve_entry(const void* handle) {
    object_entry* e = lookup(handle);
    if (!e) SetLastError(ERROR_INVALID_HANDLE);
    return e;
}

bool remove_object(const void* handle) {
    const object_entry* e = lookup(handle);
    if (!e || e->stock) return false;
    auto& t = objects();
    --t.counts[static_cast<std::size_t>(e->kind()) - 1];
    // Taken out of the table first: destroying a DC may look the table up again.
    auto removed = t.slots.remove(reinterpret_cast<std::uintptr_t>(handle));
    return true;
}

const std::array<int, object_kind_count>& live_counts() {
    return objects().counts;
}

} // namespace vuro::gdi
