// wsprintfA and wvsprintfA: printf's integer, character and string conversions, without floating
// point, into a buffer taken to hold 1024 characters, the closing NUL among them. The details
// follow what Wine 8.0 was measured to write.
#include "kernel/layer_lock.h"

#include <windows.h>

#include <algorithm>
#include <cstdarg>
#include <cstdint>
#include <cstring>
#include <string>

namespace vuro::user {

namespace {

constexpr std::size_t longest_output = 1023;

// One conversion: %[-][#][0][width][.precision][h|l|I64]type.
struct conversion {
    bool left = false;
    bool alternate = false;
    bool zeros = false;
    int width = 0;
    int precision = -1; // none given
    char size = 0;      // 'h', 'l' or '6' (I64)
    char type = 0;
};

int read_number(const char*& p) {
    int n = 0;
    while (*p >= '0' && *p <= '9') {
        if (n < 100000) n = n * 10 + (*p - '0');
        ++p;
    }
    return n;
}

// Reads what follows the '%'; leaves p on the type character (or the NUL that ends the format).
conversion read_conversion(const char*& p) {
    conversion c;
    for (;; ++p) {
        if (*p == '-')
            c.left = true;
        else if (*p == '#')
            c.alternate = true;
        else if (*p == '0')
            c.zeros = true;
        else
            break;
    }
    c.width = read_number(p);
    if (*p == '.') {
        ++p;
        c.precision = read_number(p);
    }
    if (*p == 'h' || *p == 'l') {
        c.size = *p++;
    } else if (p[0] == 'I' && p[1] == '6' && p[2] == '4') {
        c.size = '6';
        p += 3;
    }
    c.type = *p;
    return c;
}

// The digits of an integer conversion, with its sign or 0x. As measured: h reads the whole int, a
// precision counts the minus sign among its digits, and the zeros of the 0 flag fill the width
// as if 0x were not there.
std::string integer_text(const conversion& c, std::va_list& args) {
    const bool is_signed = c.type == 'd' || c.type == 'i';
    std::uint64_t magnitude = 0;
    bool negative = false;
    if (c.size == '6') {
        const std::uint64_t raw = va_arg(args, std::uint64_t);
        negative = is_signed && static_cast<std::int64_t>(raw) < 0;
        magnitude = negative ? 0 - raw : raw;
    } else {
        // 'l' is 32 bits, as LONG is; a long pushed by a 64-bit caller keeps its low half.
        const std::uint64_t slot = c.size == 'l'
                                       ? static_cast<std::uint64_t>(va_arg(args, unsigned long))
                                       : static_cast<std::uint64_t>(va_arg(args, unsigned int));
        const auto value = static_cast<std::uint32_t>(slot);
        negative = is_signed && static_cast<std::int32_t>(value) < 0;
        magnitude = negative ? (std::uint64_t{1} << 32) - value : value;
    }
    const bool hex = c.type == 'x' || c.type == 'X';
    const char* digits = c.type == 'X' ? "0123456789ABCDEF" : "0123456789abcdef";
    std::string text;
    do {
        text.insert(text.begin(), digits[hex ? magnitude % 16 : magnitude % 10]);
        magnitude = hex ? magnitude / 16 : magnitude / 10;
    } while (magnitude);
    const std::size_t sign = negative ? 1 : 0;
    const auto fill_to = [&](int length) {
        if (length >= 0 && static_cast<std::size_t>(length) > text.size() + sign)
            text.insert(0, static_cast<std::size_t>(length) - text.size() - sign, '0');
    };
    fill_to(c.precision);
    if (c.zeros && !c.left) fill_to(c.width);
    if (negative) return "-" + text;
    if (hex && c.alternate) return (c.type == 'X' ? "0X" : "0x") + text;
    return text;
}

void append_padded(std::string& out, const std::string& text, const conversion& c) {
    const std::size_t pad =
        static_cast<std::size_t>(c.width) > text.size() ? c.width - text.size() : 0;
    if (!c.left) out.append(pad, ' ');
    out += text;
    if (c.left) out.append(pad, ' ');
}

std::string format(const char* pattern, std::va_list& args) {
    std::string out;
    for (const char* p = pattern; *p && out.size() <= longest_output; ++p) {
        if (*p != '%') {
            out += *p;
            continue;
        }
        ++p;
        const conversion c = read_conversion(p);
        switch (c.type) {
        case 'd':
        case 'i':
        case 'u':
        case 'x':
        case 'X':
            append_padded(out, integer_text(c, args), c);
            break;
        case 'c':
            append_padded(out, std::string(1, static_cast<char>(va_arg(args, int))), c);
            break;
        case 's': {
            const char* s = va_arg(args, const char*);
            if (!s) s = "(null)";
            std::size_t n = std::strlen(s);
            if (c.precision >= 0 && static_cast<std::size_t>(c.precision) < n) n = c.precision;
            append_padded(out, std::string(s, n), c);
            break;
        }
        case 0:
            return out; // a '%' that ends the format
        default:
            out += c.type; // "%%", and any letter that is no conversion, stand for themselves
        }
    }
    return out;
}

} // namespace

} // namespace vuro::user

extern "C" int WINAPI wvsprintfA(LPSTR buffer, LPCSTR pattern, va_list args) {
    const vuro::layer_lock::guard in_call;
    if (!buffer || !pattern) return 0;
    std::va_list copy;
    va_copy(copy, args);
    const std::string text = vuro::user::format(pattern, copy);
    va_end(copy);
    // A longer text is cut to fill the buffer, and the buffer's whole size is the answer.
    const std::size_t kept = std::min(text.size(), vuro::user::longest_output);
    std::memcpy(buffer, text.data(), kept);
    buffer[kept] = '\0';
    return text.size() > kept ? static_cast<int>(kept + 1) : static_cast<int>(kept);
}

extern "C" int WINAPIV wsprintfA(LPSTR buffer, LPCSTR pattern, ...) {
    std::va_list args;
    va_start(args, pattern);
    const int written = wvsprintfA(buffer, pattern, args);
    va_end(args);
    return written;
}
