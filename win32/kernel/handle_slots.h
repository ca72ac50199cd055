// The handle scheme of the layer's objects, GDI objects and windows alike. A handle's value holds
// a slot index, a tag naming the kind of object and the slot's generation, so a handle to a freed,
// reused, forged or wrong-kind slot is recognised and refused without ever being followed as a
// pointer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

namespace vuro::handles {

// The bits of a handle value; the top bit of the low 32 stays clear, so a handle is never
// HGDI_ERROR and fits the 32 bits that Win32 programs may keep it in.
struct layout {
    unsigned index_bits = 16;
    unsigned tag_bits = 4;
    unsigned generation_bits = 11;
    // Fresh slots are used before freed ones are reused, and freed ones in the order they were
    // freed, so a stale handle meets its slot again only after this many others were freed.
    std::size_t fresh_slots_first = 4096;
};

inline constexpr layout standard_layout{};

// What a slot does once every generation has been handed out: start again at the first (a
// stale handle of that slot may then name a new object), or leave the slot unused for ever.
enum class when_exhausted { wrap, retire };

template <class T, layout L = standard_layout> class handle_slots {
    static_assert(L.index_bits + L.tag_bits + L.generation_bits <= 31);

  public:
    static constexpr std::uint32_t last_generation = (std::uint32_t{1} << L.generation_bits) - 1;
    static constexpr std::size_t max_slots = std::size_t{1} << L.index_bits;

    explicit handle_slots(when_exhausted policy) : policy_(policy) {}

    // A handle for `object` under `tag` (1 up to the tag field's largest value); 0 when no slot
    // is left.
    std::uintptr_t add(std::uint32_t tag, std::unique_ptr<T> object) {
        auto index = free_slot();
        if (index == no_slot) return 0;
        slot& s = slots_[index];
        const std::uint32_t generation = s.key >> L.tag_bits;
        s.key = tag | (generation == last_generation ? 1 : generation + 1) << L.tag_bits;
        s.object = std::move(object);
        return index | std::uintptr_t{s.key} << L.index_bits;
    }

    // The live object behind a handle.
    T* find(std::uintptr_t handle) const {
        const slot* s = live_slot(handle);
        return s ? s->object.get() : nullptr;
    }

    // Takes the object out; its handle is dead from now on. Null for a handle that is not live.
    std::unique_ptr<T> remove(std::uintptr_t handle) {
        slot* s = const_cast<slot*>(live_slot(handle));
        if (!s) return nullptr;
        auto object = std::move(s->object);
        const auto index = static_cast<std::size_t>(s - slots_.data());
        if ((s->key >> L.tag_bits) < last_generation || policy_ == when_exhausted::wrap)
            freed_.push_back(index);
        return object;
    }

    // Every live object, in slot order.
    template <class F> void for_each(F&& visit) const {
        for (const auto& s : slots_)
            if (s.object) visit(*s.object);
    }

  private:
    static constexpr std::size_t no_slot = ~std::size_t{0};
    static constexpr std::uintptr_t index_mask = max_slots - 1;

    struct slot {
        // The handle's bits above the index: the tag, and above it the generation (0 only
        // before the first use).
        std::uint32_t key = 0;
        std::unique_ptr<T> object;
    };

    // One comparison takes the tag, the generation and the bits that no handle has: a handle
    // with any of those set has more bits above the index than a key.
    const slot* live_slot(std::uintptr_t handle) const {
        const std::size_t index = handle & index_mask;
        if (index >= slots_.size()) return nullptr;
        const slot& s = slots_[index];
        if (s.key != handle >> L.index_bits || !s.object) return nullptr;
        return &s;
    }

    std::size_t free_slot() {
        if (slots_.size() < L.fresh_slots_first || freed_.empty()) {
            if (slots_.size() >= max_slots) return no_slot;
            slots_.emplace_back();
            return slots_.size() - 1;
        }
        const std::size_t index = freed_.front();
        freed_.pop_front();
        return index;
    }

    when_exhausted policy_;
    std::vector<slot> slots_;
    std::deque<std::size_t> freed_;
};

} // namespace vuro::handles
