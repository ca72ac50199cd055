// TabbedTextOutA and GetTabbedTextExtentA: text drawn or measured in pieces between tabs, each
// piece starting at the next tab stop (a negative stop ends the piece after it there instead).
#include "kernel/layer_lock.h"

#include <windows.h>

#include <cstdlib>

namespace vuro::user {

namespace {

constexpr int default_tab_characters = 8;

class tab_stops {
  public:
    tab_stops(HDC dc, int count, const INT* positions, int origin) : origin_(origin) {
        if (count > 1 && positions) {
            positions_ = positions;
            count_ = count;
        }
        if (count == 1 && positions && positions[0] != 0) {
            width_ = std::abs(positions[0]);
        } else {
            TEXTMETRICA m{};
            GetTextMetricsA(dc, &m);
            width_ = default_tab_characters * m.tmAveCharWidth;
        }
    }

    struct stop {
        long long x;
        bool right_aligned;
    };

    // The first stop beyond `pen`: a given one, else one of the evenly spaced stops.
    stop after(long long pen) const {
        for (int i = 0; i < count_; ++i) {
            const long long at = origin_ + std::llabs(positions_[i]);
            if (at > pen) return {at, positions_[i] < 0};
        }
        if (width_ <= 0) return {pen, false};
        long long steps = (pen - origin_) / width_;
        if (pen - origin_ < 0 && (pen - origin_) % width_ != 0) --steps;
        return {origin_ + (steps + 1) * width_, false};
    }

  private:
    long long origin_;
    const INT* positions_ = nullptr;
    int count_ = 0;
    long long width_ = 0;
};

int piece_width(HDC dc, const char* bytes, int count) {
    SIZE size{};
    if (count > 0) GetTextExtentPoint32A(dc, bytes, count, &size);
    return size.cx;
}

// Lays the pieces out from `x`, drawing them at `y` when `draw`; the width and the line height.
DWORD tabbed_text(HDC dc, int x, int y, LPCSTR string, int count, int stop_count, const INT* stops,
                  int origin, bool draw) {
    TEXTMETRICA metrics{};
    if (!GetTextMetricsA(dc, &metrics)) return 0;
    if (!string || count <= 0) return 0;
    const tab_stops tabs(dc, stop_count, stops, origin);
    long long pen = x;
    int start = 0;
    bool after_tab = false;
    while (start <= count) {
        int end = start;
        while (end < count && string[end] != '\t') ++end;
        const int width = piece_width(dc, string + start, end - start);
        long long left = pen;
        if (after_tab) {
            const tab_stops::stop s = tabs.after(pen);
            left = s.right_aligned ? s.x - width : s.x;
        }
        if (draw && end > start)
            TextOutA(dc, static_cast<int>(left), y, string + start, end - start);
        pen = left + width;
        if (end == count) break;
        start = end + 1;
        after_tab = true;
    }
    const long long width = pen - x;
    return (DWORD(metrics.tmHeight & 0xFFFF) << 16) | DWORD(width & 0xFFFF);
}

} // namespace

} // namespace vuro::user

extern "C" LONG WINAPI TabbedTextOutA(HDC dc, int x, int y, LPCSTR string, int count,
                                      int stop_count, const INT* stops, int origin) {
    const vuro::layer_lock::guard in_call;
    return static_cast<LONG>(
        vuro::user::tabbed_text(dc, x, y, string, count, stop_count, stops, origin, true));
}

extern "C" DWORD WINAPI GetTabbedTextExtentA(HDC dc, LPCSTR string, int count, int stop_count,
                                             const INT* stops) {
    const vuro::layer_lock::guard in_call;
    return vuro::user::tabbed_text(dc, 0, 0, string, count, stop_count, stops, 0, false);
}
