// The figures of win32_scene's pen and fill rows on a 640 x 400 DIB section, each beside its
// pixel-store limit: a loop that stores the pixels each call leaves, run by run (or pixel by pixel
// for thin lines), from a list made beforehand, with nothing left to find. Where a call paints a
// pixel twice (a pie's outline over its inside) the limit stores it once, so the limit is a floor.
#include <windows.h>

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace {

constexpr int width = 640, height = 400;
constexpr COLORREF blue = RGB(0, 0, 255), green = RGB(0, 255, 0), yellow = RGB(255, 255, 0);

// A DC on a top-down 32-bit DIB section whose pixels the benchmark reads directly.
class dib_dc {
  public:
    dib_dc() : dc_(CreateCompatibleDC(nullptr)) {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = width;
        info.bmiHeader.biHeight = -height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        void* bits = nullptr;
        bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        pixels_ = static_cast<std::uint32_t*>(bits);
        old_bitmap_ = SelectObject(dc_, bitmap_);
        old_pen_ = SelectObject(dc_, GetStockObject(BLACK_PEN));
        old_brush_ = SelectObject(dc_, GetStockObject(WHITE_BRUSH));
        brushes_[0] = CreateSolidBrush(blue);
        brushes_[1] = CreateSolidBrush(green);
    }
    ~dib_dc() {
        DeleteObject(SelectObject(dc_, old_pen_));
        DeleteObject(SelectObject(dc_, old_brush_));
        DeleteObject(brushes_[0]);
        DeleteObject(brushes_[1]);
        SelectObject(dc_, old_bitmap_);
        DeleteObject(bitmap_);
        DeleteDC(dc_);
    }
    dib_dc(const dib_dc&) = delete;
    dib_dc& operator=(const dib_dc&) = delete;

    [[nodiscard]] HDC dc() const { return dc_; }
    [[nodiscard]] const std::uint32_t* pixels() const {
        GdiFlush();
        return pixels_;
    }
    // Two solid brushes kept for the DC's life, blue and green.
    [[nodiscard]] HBRUSH brush(int i) const { return brushes_[i % 2]; }
    void clear() const { PatBlt(dc_, 0, 0, width, height, BLACKNESS); }
    // Selects a pen or brush made for this DC, deleting the one it replaces (stock ones aside).
    void select(HGDIOBJ made) const { DeleteObject(SelectObject(dc_, made)); }

  private:
    HDC dc_;
    HBITMAP bitmap_ = nullptr;
    std::uint32_t* pixels_ = nullptr;
    HGDIOBJ old_bitmap_ = nullptr, old_pen_ = nullptr, old_brush_ = nullptr;
    HBRUSH brushes_[2] = {};
};

// Points on a circle around the middle, as win32_scene places them.
POINT on_circle(int i, int n, int radius) {
    const double a = 6.283185307179586 * i / n;
    return {320 + static_cast<LONG>(radius * std::cos(a)),
            200 - static_cast<LONG>(radius * std::sin(a))};
}

// The same, worked out once: the rows time the drawing calls, not the trigonometry (the scene
// works the points out as it draws, as a program would, and both sides pay for it there).
template <int n, int radius> POINT circle_point(int i) {
    static const std::vector<POINT> points = [] {
        std::vector<POINT> all;
        for (int k = 0; k <= n; ++k) all.push_back(on_circle(k, n, radius));
        return all;
    }();
    return points[static_cast<std::size_t>(i)];
}

// One row: the DC's tools set once, then `calls` drawing calls, call(d, i) for i = 0.. in turn.
struct figure {
    void (*tools)(const dib_dc&);
    int calls;
    void (*call)(const dib_dc&, int);
};

void thin_pen(const dib_dc& d) {
    d.select(CreatePen(PS_SOLID, 0, yellow));
}
void wide_pen(const dib_dc& d) {
    d.select(CreatePen(PS_SOLID, 9, yellow));
}
void fill_only(const dib_dc& d) {
    SelectObject(d.dc(), GetStockObject(NULL_PEN));
    SelectObject(d.dc(), d.brush(0));
}
void alternate_fill(const dib_dc& d) {
    fill_only(d);
    SetPolyFillMode(d.dc(), ALTERNATE);
}
void winding_fill(const dib_dc& d) {
    fill_only(d);
    SetPolyFillMode(d.dc(), WINDING);
}
void outlined_fill(const dib_dc& d) {
    thin_pen(d);
    SelectObject(d.dc(), d.brush(0));
}

void star_line(const dib_dc& d, int i) {
    const POINT p = circle_point<256, 190>(i);
    MoveToEx(d.dc(), 320, 200, nullptr);
    LineTo(d.dc(), p.x, p.y);
}

void star_polygon(const dib_dc& d, int) {
    POINT star[20];
    for (int i = 0; i < 20; ++i) star[i] = circle_point<20, 190>(i * 9 % 20);
    Polygon(d.dc(), star, 20);
}

void pie_slice(const dib_dc& d, int i) {
    const POINT a = circle_point<12, 180>(i), b = circle_point<12, 180>(i + 1);
    SelectObject(d.dc(), d.brush(i));
    Pie(d.dc(), 140, 20, 501, 381, a.x, a.y, b.x, b.y);
}

void round_rect(const dib_dc& d, int i) {
    const int x = 4 + i % 10 * 63, y = 4 + i / 10 * 39;
    RoundRect(d.dc(), x, y, x + 58, y + 34, 12, 12);
}

void bezier(const dib_dc& d, int i) {
    const int x = 4 + i % 10 * 63, y = 4 + i / 10 * 39;
    const POINT curve[4] = {{x, y + 34}, {x + 10, y}, {x + 48, y + 34}, {x + 58, y}};
    PolyBezier(d.dc(), curve, 4);
}

const figure line_star{thin_pen, 256, star_line};
const figure line_star_pen_9{wide_pen, 256, star_line};
const figure polygon_star_alternate{alternate_fill, 1, star_polygon};
const figure polygon_star_winding{winding_fill, 1, star_polygon};
const figure pie_chart{outlined_fill, 12, pie_slice};
const figure round_rects{outlined_fill, 100, round_rect};
const figure beziers{thin_pen, 100, bezier};

void figure_calls(benchmark::State& state, const figure& f) {
    dib_dc d;
    f.tools(d);
    for (auto _ : state) {
        for (int i = 0; i < f.calls; ++i) f.call(d, i);
        benchmark::DoNotOptimize(d.pixels());
    }
    state.SetItemsProcessed(state.iterations() * f.calls);
}

struct run {
    std::uint32_t offset; // of the first pixel from the picture's first
    std::uint32_t length;
    std::uint32_t colour;
};

// What each call leaves on a black picture, as runs of one colour along the rows.
std::vector<run> runs_of(const figure& f, std::int64_t& stored) {
    dib_dc d;
    f.tools(d);
    std::vector<run> runs;
    stored = 0;
    for (int i = 0; i < f.calls; ++i) {
        d.clear();
        f.call(d, i);
        const std::uint32_t* pixels = d.pixels();
        for (std::uint32_t at = 0; at < width * height;) {
            const std::uint32_t colour = pixels[at], row_end = (at / width + 1) * width;
            std::uint32_t end = at + 1;
            while (end < row_end && pixels[end] == colour) ++end;
            if (colour != 0) {
                runs.push_back({at, end - at, colour});
                stored += end - at;
            }
            at = end;
        }
    }
    return runs;
}

// Runs shorter than this on average are stored from a list of single pixels instead: a
// processor stores a thin line's pixels one by one faster than it runs a loop of a pixel or two
// for each.
constexpr std::int64_t shortest_run_loop = 4;

void figure_stores_only(benchmark::State& state, const figure& f) {
    std::int64_t stored = 0;
    const std::vector<run> runs = runs_of(f, stored);
    std::vector<std::uint32_t> singles, colours; // the pixels one by one, and their colours
    if (stored < shortest_run_loop * static_cast<std::int64_t>(runs.size()))
        for (const run r : runs)
            for (std::uint32_t i = 0; i < r.length; ++i) {
                singles.push_back(r.offset + i);
                colours.push_back(r.colour);
            }
    std::vector<std::uint32_t> picture(width * height);
    for (auto _ : state) {
        std::uint32_t* const pixels = picture.data();
        if (singles.empty()) {
            for (const run r : runs)
                for (std::uint32_t* p = pixels + r.offset; p != pixels + r.offset + r.length; ++p)
                    *p = r.colour;
        } else {
            for (std::size_t i = 0; i < singles.size(); ++i) pixels[singles[i]] = colours[i];
        }
        benchmark::DoNotOptimize(pixels);
    }
    state.SetItemsProcessed(state.iterations() * f.calls);
    state.SetLabel(std::to_string(stored) +
                   (singles.empty() ? " pixels run by run" : " pixels one by one"));
}

#define FIGURE_ROW(name)                                                                           \
    BENCHMARK_CAPTURE(figure_calls, name, name)->Unit(benchmark::kMicrosecond);                    \
    BENCHMARK_CAPTURE(figure_stores_only, name, name)->Unit(benchmark::kMicrosecond)

FIGURE_ROW(line_star);
FIGURE_ROW(line_star_pen_9);
FIGURE_ROW(polygon_star_alternate);
FIGURE_ROW(polygon_star_winding);
FIGURE_ROW(pie_chart);
FIGURE_ROW(round_rects);
FIGURE_ROW(beziers);

} // namespace
