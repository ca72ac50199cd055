// How every GDI entry point runs: the layer lock held for the whole call, its handles resolved
// first (a bad one fails the Win32 way: the call's failure value and ERROR_INVALID_HANDLE), and
// one trace line of its name, arguments and result on the gdi channel, formatted only when that
// channel is traced.
//
//     return dc_call("Ellipse", dc, FALSE, [&](dc_object& d) { ... }, left, top, right, bottom);
#pragma once

#include "gdi/dc.h"
#include "gdi/handle_table.h"
#include "kernel/layer_lock.h"
#include "kernel/trace.h"

#include <cstddef>
#include <string>
#include <type_traits>

namespace vuro::gdi {

// An argument traced as text in quotes, at most `most` bytes of it; NULL when there is none.
struct quoted_text {
    const char* text;
    std::size_t most;
};

namespace entry_detail {

void append_pointer(std::string& line, const void* value);
void append_signed(std::string& line, long long value);
void append_unsigned(std::string& line, unsigned long long value);
void append_quoted(std::string& line, const quoted_text& value);

// An argument is a number, a pointer, quoted text, or a callable that describes itself:
// describe(line) appends its text when the line is written, after the body has run.
template <class T> void append(std::string& line, const T& value) {
    if constexpr (std::is_same_v<T, quoted_text>)
        append_quoted(line, value);
    else if constexpr (std::is_invocable_v<const T&, std::string&>)
        value(line);
    else if constexpr (std::is_pointer_v<T> || std::is_null_pointer_v<T>)
        append_pointer(line, value);
    else if constexpr (std::is_enum_v<T>)
        append_signed(line, static_cast<long long>(value));
    else if constexpr (std::is_signed_v<T>)
        append_signed(line, value);
    else
        append_unsigned(line, value);
}

// "Name(a, b, c) -> result"
template <class R, class... Args>
void trace_call(const char* name, const R& result, const Args&... arguments) {
    if (!trace::enabled(trace::channel::gdi)) [[likely]]
        return;
    std::string line = name;
    line += '(';
    bool first = true;
    ((line += first ? "" : ", ", first = false, append(line, arguments)), ...);
    line += ") -> ";
    append(line, result);
    trace::write(trace::channel::gdi, line);
}

} // namespace entry_detail

// A call's arguments checked: false, with ERROR_INVALID_PARAMETER, when they are refused.
inline bool accepted(bool valid) {
    if (!valid) SetLastError(ERROR_INVALID_PARAMETER);
    return valid;
}

// A call that takes no DC: body() gives the result.
template <class Body, class... Args>
auto gdi_call(const char* name, Body&& body, Args... arguments) {
    const layer_lock::guard in_call;
    const auto result = body();
    entry_detail::trace_call(name, result, arguments...);
    return result;
}

// A call on a DC: body(dc_object&) gives the result; a bad handle gives `failed`.
template <class R, class Body, class... Args>
R dc_call(const char* name, HDC dc, R failed, Body&& body, Args... arguments) {
    const layer_lock::guard in_call;
    dc_object* d = resolve_dc(dc);
    const R result = d ? static_cast<R>(body(*d)) : failed;
    entry_detail::trace_call(name, result, dc, arguments...);
    return result;
}

} // namespace vuro::gdi
