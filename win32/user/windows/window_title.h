// A window's title as it is shown: its bytes made readable (UTF-8 turned into the caption font's
// code page where it can be), and the same text in UTF-8 for a desktop to list the window by.
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <string>

namespace vuro::user {

// The caption's font reads the title's bytes in the ANSI code page.
constexpr std::uint8_t title_charset = ANSI_CHARSET;

// The bytes to draw for a title: valid UTF-8 transliterated into code page 1252, anything else
// as it is.
std::string displayable_title(const std::string& title);

// The most a desktop is told of a title, in bytes of UTF-8: far more than any desktop shows,
// and far less than what an X server accepts as a property.
constexpr std::size_t most_desktop_title_bytes = 4096;

// The title as the caption shows it, in UTF-8: the text a desktop lists the window by, at most
// most_desktop_title_bytes long, cut at a character boundary.
std::string title_in_utf8(const std::string& title);

// The first `bytes` bytes of the text, or fewer so as not to end inside a UTF-8 character.
std::string utf8_start(const std::string& text, std::size_t bytes);

} // namespace vuro::user
