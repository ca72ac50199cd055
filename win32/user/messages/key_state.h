// The state of every key and mouse button by virtual-key code, in the two forms Win32 keeps:
// as input arrives from the display (GetAsyncKeyState, whether or not the program reads its
// queue), and as the thread has read it from its queue (GetKeyState, GetKeyboardState, the
// modifiers of key and mouse messages, TranslateMessage). One table holds both.
#pragma once

#include <windows.h>

namespace vuro::user::keys {

constexpr int key_count = 256;

// A key went down or up on the display. A generic modifier (VK_SHIFT) moves its left form too.
void arrived(int key, bool down);
// The thread took the key's message. A press flips the key's toggle (the lock state of Caps
// Lock and Num Lock).
void read(int key, bool down);

// GetAsyncKeyState: bit 15 while down, bit 0 when pressed since the last ask (which clears it).
SHORT take_async_state(int key);
// GetKeyState: bit 15 (a negative value) while down as read, bit 0 toggled.
SHORT thread_state(int key);
// GetKeyboardState: 0x80 down, 0x01 toggled, for every key.
void thread_table(BYTE table[key_count]);

// As read by the thread.
bool is_down(int key);
bool is_toggled(int key);

} // namespace vuro::user::keys
