// The set and get calls of a DC attribute that is a point or a size (the current position, the
// brush origin, the mapping's origins and extents): the value handed back through the pointer
// the program passed, when it passed one.
#pragma once

#include <windows.h>

namespace vuro::gdi {

template <class T> void give(T* out, const T& value) {
    if (out) *out = value;
}

// A set call: the attribute takes `value`, its old value given back if asked.
template <class T> BOOL replace(T& attribute, const T& value, T* previous) {
    give(previous, attribute);
    attribute = value;
    return TRUE;
}

// A get call: FALSE when there is nowhere to put the value.
template <class T> BOOL give_back(const T& attribute, T* out) {
    give(out, attribute);
    return out ? TRUE : FALSE;
}

} // namespace vuro::gdi
