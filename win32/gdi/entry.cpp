/*
 * Appends traced values to a line of text: pointers and numbers through one snprintf helper,
 * strings in quotes or as NULL.
 */
#include "gdi/entry.h"

#include <cstdio>
#include <cstring>

namespace vuro::gdi::entry_detail {

namespace {

template <class T> void append_formatted(std::string& line, const char* format, T value) {
    // Room for the longest number: the lowest 64-bit value takes 20 characters and a terminator.
    char text[32];
    const int length = std::snprintf(text, sizeof text, format, value);
    if (length > 0) line.append(text, static_cast<std::size_t>(length));
}

} // namespace

void append_pointer(std::string& line, const void* value) {
    append_formatted(line, "%p", value);
}

void append_signed(std::string& line, long long value) {
    append_formatted(line, "%lld", value);
}

void append_unsigned(std::string& line, unsigned long long value) {
    append_formatted(line, "0x%llx", value);
}

void append_quoted(std::string& line, const quoted_text& value) {
    if (!value.text) {
        line += "NULL";
        return;
    }
    line += '"';
    // The count stops at `most` bytes, so the text need not be terminated within them.
    line.append(value.text, strnlen(value.text, value.most));
    line += '"';
}

} // namespace vuro::gdi::entry_detail
