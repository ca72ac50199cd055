/*
 * Ends a run that cannot go on with one line on standard error: reject_setting quotes the value
 * through shown and hands the message to stop, which does not return.
 */
#include "kernel/diagnostics.h"

#include <cstdio>
#include <cstdlib>

namespace vuro::diagnostics {

std::string shown(std::string_view text, std::size_t limit) {
    std::string result;
    for (unsigned char c : text.substr(0, limit)) {
        if (c == '\\' || c == '"') {
            result += '\\';
            result += static_cast<char>(c);
        } else if (c >= 0x20 && c < 0x7F) {
            result += static_cast<char>(c);
        } else {
            // A backslash, x, two hex digits and the terminator fill the five bytes: 0xE9 becomes
            // \xE9.
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", c);
            result += escaped;
        }
    }
    if (text.size() > limit) result += "...";
    return result;
}

void stop(std::string_view line, int status) {
    // _Exit need not flush stdio buffers, so pending output goes out first, ahead of the message.
    std::fflush(nullptr);
    std::string whole = "vuro: " + std::string(line) + "\n";
    std::fwrite(whole.data(), 1, whole.size(), stderr);
    std::fflush(stderr);
    std::_Exit(status);
}

void reject_setting(const char* variable, std::string_view value, const char* expected) {
    stop(std::string(variable) + "=\"" + shown(value) + "\" is not valid; expected " + expected, 2);
}

} // namespace vuro::diagnostics
