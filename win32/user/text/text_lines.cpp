#include "user/text/text_lines.h"

#include <algorithm>
#include <climits>

namespace vuro::user {

namespace {

constexpr char ellipsis[] = "...";

// Marks that may not begin a line: closing brackets and the Japanese full stop, comma and
// small kana (their Shift-JIS codes), and ASCII closing punctuation.
bool closes(const std::string& s, std::size_t at, int length) {
    const auto b0 = static_cast<unsigned char>(s[at]);
    if (length == 1)
        return b0 == ')' || b0 == ']' || b0 == '}' || b0 == ',' || b0 == '.' || b0 == '!' ||
               b0 == '?' || b0 == ':' || b0 == ';';
    const unsigned code = (b0 << 8) | static_cast<unsigned char>(s[at + 1]);
    switch (code) {
    case 0x8141: // 、
    case 0x8142: // 。
    case 0x8143: // ，
    case 0x8144: // ．
    case 0x8145: // ・
    case 0x8148: // ？
    case 0x8149: // ！
    case 0x815B: // ー
    case 0x8166: // ’
    case 0x8168: // ”
    case 0x816A: // ）
    case 0x816C: // 〕
    case 0x816E: // ］
    case 0x8170: // ｝
    case 0x8172: // 〉
    case 0x8174: // 》
    case 0x8176: // 」
    case 0x8178: // 』
    case 0x817A: // 】
        return true;
    case 0x829F: // small hiragana ぁぃぅぇぉっゃゅょゎ
    case 0x82A1:
    case 0x82A3:
    case 0x82A5:
    case 0x82A7:
    case 0x82C1:
    case 0x82E1:
    case 0x82E3:
    case 0x82E5:
    case 0x82EC:
    case 0x8340: // small katakana ァィゥェォッャュョ
    case 0x8342:
    case 0x8344:
    case 0x8346:
    case 0x8348:
    case 0x8362:
    case 0x8383:
    case 0x8385:
    case 0x8387:
        return true;
    default:
        return false;
    }
}

// A paragraph with its prefixes taken out, its characters' places and its widths.
struct paragraph {
    std::string text;
    std::vector<std::size_t> starts; // byte offset of each character, and text.size() last
    std::vector<int> ends;           // per character: width from the paragraph's start
    int prefixed = -1;               // the character that the prefix marks
};

paragraph read_paragraph(const char* bytes, int count, const layout_rules& rules) {
    paragraph p;
    p.text.reserve(std::size_t(count));
    for (int i = 0; i < count;) {
        int length = text::character_length(rules.page, bytes + i, count - i);
        if (rules.prefixes && bytes[i] == '&' && i + 1 < count) {
            ++i; // "&&" keeps the second '&'; "&x" marks x
            length = text::character_length(rules.page, bytes + i, count - i);
            if (bytes[i] != '&' && p.prefixed < 0) p.prefixed = int(p.starts.size());
        }
        p.starts.push_back(p.text.size());
        p.text.append(bytes + i, std::size_t(length));
        i += length;
    }
    p.starts.push_back(p.text.size());
    return p;
}

// The widths of the paragraph's characters, with tab stops at multiples of the tab width.
void measure(paragraph& p, const layout_rules& rules, const partial_extents& extents) {
    const std::size_t characters = p.starts.size() - 1;
    p.ends.assign(characters, 0);
    int x = 0;
    std::size_t c = 0;
    while (c < characters) {
        if (rules.expand_tabs && p.text[p.starts[c]] == '\t') {
            if (rules.tab_width > 0) {
                const long long stop = ((long long)x / rules.tab_width + 1) * rules.tab_width;
                x = static_cast<int>(std::min<long long>(stop, INT_MAX));
            }
            p.ends[c++] = x;
            continue;
        }
        std::size_t stop = c;
        while (stop < characters && !(rules.expand_tabs && p.text[p.starts[stop]] == '\t')) ++stop;
        const std::size_t from = p.starts[c];
        const std::vector<int> part = extents(p.text.data() + from, int(p.starts[stop] - from));
        for (std::size_t k = c; k < stop; ++k)
            p.ends[k] = static_cast<int>(
                std::min<long long>((long long)x + part[p.starts[k] - from], INT_MAX));
        x = p.ends[stop - 1];
        c = stop;
    }
}

struct span {
    std::size_t first; // characters [first, last)
    std::size_t last;
};

class paragraph_lines {
  public:
    paragraph_lines(const paragraph& p, const layout_rules& rules) : p_(p), rules_(rules) {}

    int start_of(std::size_t c) const { return c == 0 ? 0 : p_.ends[c - 1]; }
    int width(span s) const {
        if (s.last <= s.first) return 0;
        const long long w = (long long)p_.ends[s.last - 1] - start_of(s.first);
        return static_cast<int>(std::clamp<long long>(w, INT_MIN, INT_MAX));
    }
    bool space(std::size_t c) const { return p_.text[p_.starts[c]] == ' '; }
    bool wide(std::size_t c) const { return p_.starts[c + 1] - p_.starts[c] == 2; }
    std::size_t size() const { return p_.ends.size(); }

    // Whether a line may end before character c (0 < c < size).
    bool may_break_before(std::size_t c) const {
        const int length = int(p_.starts[c + 1] - p_.starts[c]);
        if (closes(p_.text, p_.starts[c], length)) return false;
        if (space(c) != space(c - 1)) return true; // at either end of a run of spaces
        if (p_.text[p_.starts[c - 1]] == '-' && !space(c)) return true;
        return (wide(c) || wide(c - 1)) && !space(c - 1);
    }

    // The lines of the paragraph, trailing spaces of a wrapped line taken off.
    std::vector<std::pair<span, bool>> lines() const {
        std::vector<std::pair<span, bool>> out; // the span, and whether the paragraph ends there
        std::size_t first = 0;
        if (!rules_.word_break || rules_.single_line) {
            out.push_back({{0, size()}, true});
            return out;
        }
        do {
            std::size_t fits = first;
            while (fits < size() && width({first, fits + 1}) <= rules_.width) ++fits;
            if (fits == size()) {
                out.push_back({{first, size()}, true});
                break;
            }
            std::size_t end = fits;
            while (end > first && !may_break_before(end)) --end;
            if (end == first) end = overflow_end(first, fits);
            std::size_t next = end;
            while (next < size() && space(next)) ++next;
            std::size_t last = end;
            while (last > first && space(last - 1)) --last;
            out.push_back({{first, last}, next == size()});
            first = next;
        } while (first < size());
        return out;
    }

  private:
    // Where a line ends whose first word is wider than the line: split at the width when words
    // may be split (one character at least), else the word overflows.
    std::size_t overflow_end(std::size_t first, std::size_t fits) const {
        if (rules_.split_words) return std::max(fits, first + 1);
        std::size_t end = std::max(fits, first + 1);
        while (end < size() && !may_break_before(end)) ++end;
        return end;
    }

    const paragraph& p_;
    const layout_rules& rules_;
};

int held(long long v) {
    return static_cast<int>(std::clamp<long long>(v, INT_MIN, INT_MAX));
}

// The bytes of characters [s.first, s.last) of the paragraph.
std::string bytes_of(const paragraph& p, span s) {
    return p.text.substr(p.starts[s.first], p.starts[s.last] - p.starts[s.first]);
}

// A line too wide for the rectangle, shortened with an ellipsis: at its end (the text's end
// with DT_END_ELLIPSIS, any line with DT_WORD_ELLIPSIS), or in its middle, keeping what follows
// the last backslash (DT_PATH_ELLIPSIS). False when it is not shortened.
bool shorten(const paragraph& p, const paragraph_lines& lines, span s, const layout_rules& rules,
             bool text_end, const partial_extents& extents, text_line& line) {
    if (line.width <= rules.width) return false;
    const bool path = rules.path_ellipsis;
    if (!path && !rules.word_ellipsis && !(rules.end_ellipsis && text_end)) return false;
    const long long dots = extents(ellipsis, 3).back();
    std::size_t tail = s.last; // the kept end: from the last backslash, or nothing
    if (path) {
        tail = s.first;
        for (std::size_t c = s.first; c < s.last; ++c)
            if (p.text[p.starts[c]] == '\\') tail = c;
    }
    const long long kept = lines.width({tail, s.last});
    std::size_t head = tail;
    while (head > s.first && lines.width({s.first, head}) + dots + kept > rules.width) --head;
    line.pieces = {{bytes_of(p, {s.first, head}) + ellipsis + bytes_of(p, {tail, s.last}), 0}};
    line.width = held(lines.width({s.first, head}) + dots + kept);
    const auto prefixed = std::size_t(p.prefixed);
    if (p.prefixed < 0 || prefixed >= head) line.underline_right = -1;
    return true;
}

text_line make_line(const paragraph& p, const paragraph_lines& lines, span s,
                    const layout_rules& rules, bool text_end, const partial_extents& extents) {
    text_line line;
    const int origin = lines.start_of(s.first);
    line.width = lines.width(s);
    if (p.prefixed >= 0 && std::size_t(p.prefixed) >= s.first && std::size_t(p.prefixed) < s.last) {
        line.underline_left = lines.width({s.first, std::size_t(p.prefixed)});
        line.underline_right = lines.width({s.first, std::size_t(p.prefixed) + 1});
    }
    if (shorten(p, lines, s, rules, text_end, extents, line)) {
        line.shortened = true;
        return line;
    }
    line_piece piece;
    for (std::size_t c = s.first; c < s.last; ++c) {
        const char* at = p.text.data() + p.starts[c];
        if (rules.expand_tabs && *at == '\t') {
            if (!piece.bytes.empty()) line.pieces.push_back(piece);
            piece = {{}, held((long long)p.ends[c] - origin)};
            continue;
        }
        piece.bytes.append(at, p.starts[c + 1] - p.starts[c]);
    }
    if (!piece.bytes.empty()) line.pieces.push_back(piece);
    return line;
}

// The length of the paragraph at `bytes` and of the line end after it (0 at the end).
std::pair<int, int> paragraph_end(const char* bytes, int count, bool single_line) {
    if (single_line) return {count, 0};
    for (int i = 0; i < count; ++i) {
        if (bytes[i] == '\n') return {i, 1};
        if (bytes[i] == '\r') return {i, i + 1 < count && bytes[i + 1] == '\n' ? 2 : 1};
    }
    return {count, 0};
}

} // namespace

std::vector<text_line> lay_out_lines(const char* bytes, int count, const layout_rules& rules,
                                     const partial_extents& extents) {
    std::vector<text_line> out;
    int at = 0;
    do {
        const auto [length, line_end] = paragraph_end(bytes + at, count - at, rules.single_line);
        paragraph p = read_paragraph(bytes + at, length, rules);
        measure(p, rules, extents);
        const paragraph_lines lines(p, rules);
        const bool last_paragraph = at + length + line_end >= count;
        for (const auto& [s, ends_paragraph] : lines.lines()) {
            out.push_back(make_line(p, lines, s, rules, ends_paragraph && last_paragraph, extents));
        }
        at += length + line_end;
        if (line_end > 0 && at == count) break; // a final line end starts no line
    } while (at < count);
    return out;
}

} // namespace vuro::user
