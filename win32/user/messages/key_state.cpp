#include "user/messages/key_state.h"

#include <array>
#include <cstdint>

namespace vuro::user::keys {

namespace {

struct key_entry {
    bool down_now = false;      // as arrived
    bool pressed_since = false; // a press arrived since the last GetAsyncKeyState of the key
    bool down_read = false;     // as the thread read it
    bool toggled = false;       // flipped by every press the thread read
};

std::array<key_entry, key_count>& table() {
    // Never destroyed: exit handlers still run message loops.
    static auto& t = *new std::array<key_entry, key_count>{};
    return t;
}

bool in_range(int key) {
    return key > 0 && key < key_count;
}

// VK_SHIFT, VK_CONTROL and VK_MENU come from the display without a side: the left one.
int left_form(int key) {
    switch (key) {
    case VK_SHIFT:
        return VK_LSHIFT;
    case VK_CONTROL:
        return VK_LCONTROL;
    case VK_MENU:
        return VK_LMENU;
    default:
        return 0;
    }
}

template <typename Change> void with_forms(int key, Change change) {
    if (!in_range(key)) return;
    change(table()[key]);
    if (int left = left_form(key)) change(table()[left]);
}

} // namespace

void arrived(int key, bool down) {
    with_forms(key, [&](key_entry& e) {
        if (down) e.pressed_since = true;
        e.down_now = down;
    });
}

void read(int key, bool down) {
    with_forms(key, [&](key_entry& e) {
        if (down && !e.down_read) e.toggled = !e.toggled;
        e.down_read = down;
    });
}

SHORT take_async_state(int key) {
    if (!in_range(key)) return 0;
    auto& e = table()[key];
    std::uint16_t state = (e.down_now ? 0x8000 : 0) | (e.pressed_since ? 1 : 0);
    e.pressed_since = false;
    return static_cast<SHORT>(state);
}

SHORT thread_state(int key) {
    if (!in_range(key)) return 0;
    const auto& e = table()[key];
    // Down reads as FF80 (as a SHORT, negative), toggled as bit 0.
    std::uint16_t state = (e.down_read ? 0xFF80 : 0) | (e.toggled ? 1 : 0);
    return static_cast<SHORT>(state);
}

void thread_table(BYTE out[key_count]) {
    const auto& t = table();
    for (int key = 0; key < key_count; ++key)
        out[key] = static_cast<BYTE>((t[key].down_read ? 0x80 : 0) | (t[key].toggled ? 1 : 0));
}

bool is_down(int key) {
    return in_range(key) && table()[key].down_read;
}

bool is_toggled(int key) {
    return in_range(key) && table()[key].toggled;
}

} // namespace vuro::user::keys
