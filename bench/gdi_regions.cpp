// Complex clip regions: a checkerboard built one box at a time, and figures clipped by it.
#include <windows.h>

#include <benchmark/benchmark.h>

namespace {

constexpr int cells = 200; // a side of the board, in boxes
constexpr int cell = 4;    // a side of a box, in pixels
constexpr int board = cells * cell;

// The dark boxes of the board, added one by one as a program does with CombineRgn.
HRGN checkerboard() {
    HRGN all = CreateRectRgn(0, 0, 0, 0);
    for (int row = 0; row < cells; ++row)
        for (int column = row % 2; column < cells; column += 2) {
            HRGN box =
                CreateRectRgn(column * cell, row * cell, (column + 1) * cell, (row + 1) * cell);
            CombineRgn(all, all, box, RGN_OR);
            DeleteObject(box);
        }
    return all;
}

void checkerboard_build(benchmark::State& state) {
    for (auto _ : state) {
        HRGN region = checkerboard();
        benchmark::DoNotOptimize(region);
        DeleteObject(region);
    }
    state.SetItemsProcessed(state.iterations() * cells * cells / 2);
    state.SetLabel("items: boxes added");
}
BENCHMARK(checkerboard_build)->Unit(benchmark::kMillisecond)->Iterations(3);

void ellipses_through_checkerboard(benchmark::State& state) {
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateBitmap(board, board, 1, 32, nullptr);
    HGDIOBJ old = SelectObject(dc, bitmap);
    HRGN region = checkerboard();
    SelectClipRgn(dc, region);
    for (auto _ : state)
        for (int i = 0; i < 10; ++i) Ellipse(dc, i * 8, i * 8, board - i * 8, board - i * 8);
    state.SetItemsProcessed(state.iterations() * 10);
    state.SetLabel("items: ellipses");
    SelectClipRgn(dc, nullptr);
    DeleteObject(region);
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
}
BENCHMARK(ellipses_through_checkerboard)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
