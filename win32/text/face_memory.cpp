/*
 * Keeps a text file that maps a lookup key to a font face, and decides when what it holds may
 * still be used. The first recall or remember goes through loaded(), which parses the file and
 * keeps the result in setup_ for the life of the object. The variables and stamps are checked
 * once, at that load, while the font file itself is checked at every recall. remember takes new
 * stamps from the configuration, drops all entries if they differ, and writes the whole file
 * again.
 */
#include "text/face_memory.h"
#include "text/cache_file.h"

#include <charconv>
#include <cstdlib>
#include <set>
#include <sstream>
#include <string_view>

namespace vuro::text {

namespace {

// A faces file is a few lines; anything far larger is not one.
constexpr std::size_t max_file_bytes = 1 << 20;

// Compared with the whole first line of the file; any difference leaves the memory empty until the
// next write replaces the file.
constexpr const char* format_line = "vuro-faces 2"; // raised when the mapping rules change

// The variables that change which setup fontconfig loads or where it looks.
constexpr const char* setup_variables[] = {
    "FONTCONFIG_FILE", "FONTCONFIG_PATH", "FONTCONFIG_SYSROOT", "HOME",
    "XDG_CONFIG_HOME", "XDG_DATA_HOME",   "XDG_CACHE_HOME",
};

// Words of the file are separated by spaces and lines: a byte of a name or path that could not
// stand in a word is written as %XX, and an empty string as "-".
std::string escaped(const std::string& text) {
    static constexpr char digits[] = "0123456789ABCDEF";
    if (text.empty()) return "-";
    // A lone "-" stands for the empty string, so a text that really is "-" has to be escaped to
    // read back as itself.
    if (text == "-") return "%2D";
    std::string out;
    // Unsigned, so that a byte from 0x80 up gives table indexes of 0 to 15: 0xE3 is written as
    // "%E3", a space as "%20".
    for (unsigned char c : text) {
        if (c > ' ' && c < 0x7F && c != '%') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += digits[c >> 4];
            out += digits[c & 15];
        }
    }
    return out;
}

// Takes upper case only, the form escaped() writes; -1 for anything else.
int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Undoes escaped(); nothing when a '%' lacks two valid digits after it.
std::optional<std::string> unescaped(std::string_view word) {
    if (word == "-") return "";
    std::string out;
    out.reserve(word.size());
    for (std::size_t at = 0; at < word.size();) {
        const std::size_t escape = std::min(word.find('%', at), word.size());
        out.append(word.substr(at, escape - at));
        if (escape == word.size()) break;
        // Both digits must lie inside the word: "a%20" has its '%' at 1 and 1 + 2 < 4, while "a%2"
        // fails with 3 >= 3.
        if (escape + 2 >= word.size()) return std::nullopt;
        const int high = hex_digit(word[escape + 1]), low = hex_digit(word[escape + 2]);
        if (high < 0 || low < 0) return std::nullopt;
        out += static_cast<char>(high * 16 + low);
        at = escape + 3;
    }
    return out;
}

// The text up to the next line break, taken off the front of `rest`.
std::string_view next_line(std::string_view& rest) {
    const std::size_t end = std::min(rest.find('\n'), rest.size());
    const std::string_view line = rest.substr(0, end);
    // The clamp covers a last line without a line break, where end + 1 would pass the end of the
    // text.
    rest.remove_prefix(std::min(end + 1, rest.size()));
    return line;
}

// The words are views into the line, so the file's text must outlive them. Runs of spaces yield no
// empty words, which is why an empty string needs a mark of its own.
std::vector<std::string_view> words_of(std::string_view line) {
    std::vector<std::string_view> words;
    while (!line.empty()) {
        const std::size_t end = std::min(line.find(' '), line.size());
        if (end > 0) words.push_back(line.substr(0, end));
        line.remove_prefix(std::min(end + 1, line.size()));
    }
    return words;
}

// A whole word read as a decimal number.
template <class Number> bool number_in(std::string_view word, Number& out) {
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), out);
    // Trailing characters fail the word: "12x" parses as 12 but stops before the end.
    return error == std::errc{} && end == word.data() + word.size();
}

// An unset variable and an empty one give the same text. The result is never empty, as the names
// are always in it.
std::string current_variables() {
    std::string out;
    for (const char* name : setup_variables) {
        const char* value = std::getenv(name);
        out += std::string(name) + "=" + (value ? value : "") + '\n';
    }
    return out;
}

// Copies each path out of the list before FcStrListDone releases it; a null list adds nothing.
void add_paths(FcStrList* list, std::set<std::string>& paths, bool with_folder) {
    if (!list) return;
    while (FcChar8* path = FcStrListNext(list)) {
        std::string text = reinterpret_cast<const char*>(path);
        paths.insert(text);
        // A file added beside a configuration file (in conf.d) changes its folder.
        if (with_folder) paths.insert(std::filesystem::path(text).parent_path().string());
    }
    FcStrListDone(list);
}

// Every configuration file and folder, font folder and cache folder of the setup, with its
// modification time: fonts installed, removed or configured change one of them.
std::vector<std::pair<std::string, std::int64_t>> stamps_of(FcConfig* config) {
    // The set drops duplicates and fixes the order, so that remember can compare two stamp lists
    // directly.
    std::set<std::string> paths;
    add_paths(FcConfigGetConfigFiles(config), paths, true);
    add_paths(FcConfigGetFontDirs(config), paths, false);
    add_paths(FcConfigGetCacheDirs(config), paths, false);
    std::vector<std::pair<std::string, std::int64_t>> stamps;
    // A path that does not exist is stamped -1, so creating it later counts as a change.
    for (const auto& path : paths) stamps.emplace_back(path, state_of(path.c_str()).modified);
    return stamps;
}

bool stamps_hold(const std::vector<std::pair<std::string, std::int64_t>>& stamps) {
    for (const auto& [path, modified] : stamps)
        if (state_of(path.c_str()).modified != modified) return false;
    // Without any stamp there is nothing to show that the setup is unchanged, so an empty list
    // does not hold.
    return !stamps.empty();
}

} // namespace

// A value that is not an absolute path is treated as if it were unset.
std::filesystem::path face_memory::user_file() {
    const char* cache = std::getenv("XDG_CACHE_HOME");
    if (cache && *cache == '/') return std::filesystem::path(cache) / "vuro" / "faces";
    const char* home = std::getenv("HOME");
    if (home && *home == '/') return std::filesystem::path(home) / ".cache" / "vuro" / "faces";
    return {};
}

face_memory::setup& face_memory::loaded() {
    if (setup_) return *setup_;
    // An empty setup with the current variables is put in place first, so each early return below
    // leaves something that remember can fill.
    setup_.emplace();
    setup_->variables = current_variables();
    if (file_.empty()) return *setup_;
    const std::string text = read_cache_file(file_, max_file_bytes);
    std::string_view rest = text;
    if (next_line(rest) != format_line) return *setup_;
    setup read;
    while (!rest.empty()) {
        const std::vector<std::string_view> words = words_of(next_line(rest));
        const std::string_view kind = words.empty() ? std::string_view{} : words[0];
        if (kind == "variables" && words.size() == 2) {
            // A malformed value becomes empty, which never equals the current variables, so the
            // whole file is then disregarded.
            read.variables = unescaped(words[1]).value_or("");
        } else if (std::int64_t modified = 0;
                   kind == "stamp" && words.size() == 3 && number_in(words[1], modified)) {
            read.stamps.emplace_back(unescaped(words[2]).value_or(""), modified);
        } else if (entry e; kind == "face" && words.size() == 7 &&
                            number_in(words[3], e.where.index) && number_in(words[4], e.size) &&
                            number_in(words[5], e.modified)) {
            auto key = unescaped(words[1]), path = unescaped(words[2]), name = unescaped(words[6]);
            // As fontconfig gives them: a canonical path, an index of no less than 0.
            if (!key || !path || !name || path->empty() || path->front() != '/' ||
                e.where.index < 0 || e.size < 0)
                continue;
            e.where.file = *path;
            e.where.family = *name;
            // If a key occurs twice, the first line wins.
            read.entries.emplace(*key, e);
        }
    }
    // Only a setup that passes both tests replaces the empty one; otherwise everything read is
    // dropped together.
    if (read.variables == setup_->variables && stamps_hold(read.stamps)) setup_ = std::move(read);
    return *setup_;
}

std::optional<face_location> face_memory::recall(const std::string& key) {
    const auto& entries = loaded().entries;
    auto found = entries.find(key);
    if (found == entries.end()) return std::nullopt;
    const entry& e = found->second;
    file_state now = state_of(e.where.file.c_str());
    // A stale entry stays in the map but is not returned; remembering the key again overwrites it.
    if (!now.regular || now.size != e.size || now.modified != e.modified) return std::nullopt;
    return e.where;
}

void face_memory::remember(const std::string& key, const face_location& where, FcConfig* config) {
    // The file has no field for covers_charset, so a face without it is not stored.
    if (file_.empty() || !config || !where.covers_charset) return;
    setup& s = loaded();
    auto stamps = stamps_of(config);
    // The entries were chosen under the old stamps, so they go together with them. On a first run
    // the old list is empty and simply gets filled.
    if (stamps != s.stamps) {
        s.entries.clear();
        s.stamps = std::move(stamps);
    }
    file_state font = state_of(where.file.c_str());
    if (!font.regular) return;
    s.entries[key] = entry{where, font.size, font.modified};
    write(s);
}

// Word order and count must match what loaded() parses: a face line has seven words, and escaping
// keeps it at seven even when the family is empty or contains spaces.
void face_memory::write(const setup& s) const {
    std::ostringstream out;
    out << format_line << "\nvariables " << escaped(s.variables) << '\n';
    for (const auto& [path, modified] : s.stamps)
        out << "stamp " << modified << ' ' << escaped(path) << '\n';
    for (const auto& [key, e] : s.entries)
        out << "face " << escaped(key) << ' ' << escaped(e.where.file) << ' ' << e.where.index
            << ' ' << e.size << ' ' << e.modified << ' ' << escaped(e.where.family) << '\n';
    replace_cache_file(file_, out.str());
}

} // namespace vuro::text
