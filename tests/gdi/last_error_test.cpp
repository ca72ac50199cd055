// What GetLastError says after a GDI or USER call refuses its handle: every call that takes a
// handle resolves it the same way, whether it was never made, is gone, names another kind of
// object or is null.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

// The ways a handle argument can be bad. A null window is left out where the call gives it a
// meaning of its own (the screen, the thread, no window).
struct bad_handles {
    // Named a real object until the test destroyed it.
    void* stale;
    // A made-up value that no creating call returned.
    void* forged;
    void* wrong_kind; // null where every kind is accepted
};

// One row of the table: the loop hands call_with each bad handle in turn and expects the same
// error every time. Results of the calls are ignored; only the last error counts.
struct refusal {
    std::string call;
    // Points at one of the sets local to the test, so rows for the same kind of handle share it.
    // The set must outlive the table.
    const bad_handles* handles;
    // A std::function rather than a plain pointer, because the lambdas capture live handles and
    // buffers by reference.
    std::function<void(void*)> call_with;
    DWORD error;
    // False where null is a valid argument: GetDC takes it as the screen, CreateCompatibleDC as
    // the display, and SelectClipRgn as no clip region. Those calls would not refuse it, so there
    // would be no error to compare.
    bool null_too = true;
};

// Registers the class and makes a window of it that is not shown, since the style lacks
// WS_VISIBLE. The result is null if creation fails, which the caller has to check, and the caller
// also destroys the window.
HWND window_of_a_new_class() {
    WNDCLASSA wc{};
    wc.lpfnWndProc = DefWindowProcA;
    wc.lpszClassName = "last_error";
    RegisterClassA(&wc);
    return CreateWindowExA(0, "last_error", "", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr,
                           nullptr, nullptr, nullptr);
}

TEST(last_error, every_call_refusing_its_handle_says_why) {
    // Handles are opaque values, so an integer cast to a pointer is enough to stand for one. It is
    // passed on but never dereferenced here.
    auto* const forged = reinterpret_cast<void*>(std::intptr_t{0x00123456});
    HDC gone_dc = CreateCompatibleDC(nullptr);
    DeleteDC(gone_dc);
    HRGN gone_region = CreateRectRgn(0, 0, 1, 1);
    DeleteObject(gone_region);
    HWND gone_window = window_of_a_new_class();
    // A null here would turn the stale window case into a second null case, so the test stops
    // instead.
    ASSERT_TRUE(gone_window);
    DestroyWindow(gone_window);
    // The live objects are made after the first ones are gone. The stale cases rely on a new
    // object not getting the handle value of a deleted one, or the call would find a live object
    // and accept it.
    HDC live_dc = CreateCompatibleDC(nullptr);
    HPEN pen = CreatePen(PS_SOLID, 1, 0);
    HRGN live_region = CreateRectRgn(0, 0, 1, 1);

    // The wrong kind is a real, live handle of another type: a pen where a DC is wanted, and a DC
    // where a region or window is wanted.
    const bad_handles dcs{gone_dc, forged, pen};
    const bad_handles regions{gone_region, forged, live_dc};
    // These calls take several kinds of object, so the third member stays null and the loop leaves
    // the wrong kind case out.
    const bad_handles objects{gone_region, forged, nullptr};
    const bad_handles windows{gone_window, forged, live_dc};
    HBITMAP gone_bitmap = CreateBitmap(2, 2, 1, 32, nullptr);
    DeleteObject(gone_bitmap);
    const bad_handles bitmaps{gone_bitmap, forged, pen};
    HBITMAP live_bitmap = CreateBitmap(2, 2, 1, 32, nullptr);
    BITMAPINFO dib{};
    // Describes one 32-bit pixel without compression. A scan line of it takes four bytes, so
    // dib_bits has room to spare for the calls that read or write it.
    dib.bmiHeader = {sizeof(BITMAPINFOHEADER), 1, 1, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    DWORD dib_bits[4] = {};
    // Each handle type is a pointer type of its own, so these casts let one void* stand for any of
    // them in the table.
    const auto dc = [](void* h) { return static_cast<HDC>(h); };
    const auto rgn = [](void* h) { return static_cast<HRGN>(h); };
    const auto hwnd = [](void* h) { return static_cast<HWND>(h); };
    // Valid places for output, so that the handle is the only bad argument and the error can come
    // from nothing else.
    POINT p{};
    SIZE s{};
    RECT r{};
    TEXTMETRICA tm{};
    PAINTSTRUCT ps{};
    char text[8];
    // GDI handles and window handles are refused with different codes, so a row states which one
    // it expects.
    constexpr DWORD gdi = ERROR_INVALID_HANDLE;
    constexpr DWORD user = ERROR_INVALID_WINDOW_HANDLE;

    // Where a call takes two handles there is a row for each, with the bad one in one place and a
    // live one in the other. BitBlt, for example, is tried once with a bad destination and once
    // with a bad source. A name such as "BitBlt from" tells the rows apart in a failure message.
    const refusal refusals[] = {
        {"CreateCompatibleDC", &dcs, [&](void* h) { CreateCompatibleDC(dc(h)); }, gdi, false},
        {"DeleteDC", &dcs, [&](void* h) { DeleteDC(dc(h)); }, gdi},
        {"SetGraphicsMode", &dcs, [&](void* h) { SetGraphicsMode(dc(h), GM_ADVANCED); }, gdi},
        {"GetBkMode", &dcs, [&](void* h) { GetBkMode(dc(h)); }, gdi},
        {"SetBkColor", &dcs, [&](void* h) { SetBkColor(dc(h), 0); }, gdi},
        {"GetTextAlign", &dcs, [&](void* h) { GetTextAlign(dc(h)); }, gdi},
        {"SetMapMode", &dcs, [&](void* h) { SetMapMode(dc(h), MM_TEXT); }, gdi},
        {"GetMapMode", &dcs, [&](void* h) { GetMapMode(dc(h)); }, gdi},
        {"SetWindowOrgEx", &dcs, [&](void* h) { SetWindowOrgEx(dc(h), 1, 1, &p); }, gdi},
        {"GetViewportExtEx", &dcs, [&](void* h) { GetViewportExtEx(dc(h), &s); }, gdi},
        {"LPtoDP", &dcs, [&](void* h) { LPtoDP(dc(h), &p, 1); }, gdi},
        {"GetDeviceCaps", &dcs, [&](void* h) { GetDeviceCaps(dc(h), HORZRES); }, gdi},
        {"GetClipBox", &dcs, [&](void* h) { GetClipBox(dc(h), &r); }, gdi},
        {"SelectClipRgn", &dcs, [&](void* h) { SelectClipRgn(dc(h), nullptr); }, gdi},
        {"SelectObject", &dcs, [&](void* h) { SelectObject(dc(h), pen); }, gdi},
        {"GetCurrentObject", &dcs, [&](void* h) { GetCurrentObject(dc(h), OBJ_PEN); }, gdi},
        {"MoveToEx", &dcs, [&](void* h) { MoveToEx(dc(h), 1, 1, &p); }, gdi},
        {"GetCurrentPositionEx", &dcs, [&](void* h) { GetCurrentPositionEx(dc(h), &p); }, gdi},
        {"LineTo", &dcs, [&](void* h) { LineTo(dc(h), 1, 1); }, gdi},
        {"SetPixel", &dcs, [&](void* h) { SetPixel(dc(h), 0, 0, 0); }, gdi},
        {"GetPixel", &dcs, [&](void* h) { GetPixel(dc(h), 0, 0); }, gdi},
        {"Ellipse", &dcs, [&](void* h) { Ellipse(dc(h), 0, 0, 9, 9); }, gdi},
        {"FillRect", &dcs,
         [&](void* h) { FillRect(dc(h), &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH))); },
         gdi},
        {"ExtFloodFill", &dcs, [&](void* h) { ExtFloodFill(dc(h), 0, 0, 0, FLOODFILLBORDER); },
         gdi},
        {"BitBlt to", &dcs, [&](void* h) { BitBlt(dc(h), 0, 0, 1, 1, live_dc, 0, 0, SRCCOPY); },
         gdi},
        {"BitBlt from", &dcs, [&](void* h) { BitBlt(live_dc, 0, 0, 1, 1, dc(h), 0, 0, SRCCOPY); },
         gdi},
        {"PatBlt", &dcs, [&](void* h) { PatBlt(dc(h), 0, 0, 1, 1, PATCOPY); }, gdi},
        {"StretchBlt to", &dcs,
         [&](void* h) { StretchBlt(dc(h), 0, 0, 2, 2, live_dc, 0, 0, 1, 1, SRCCOPY); }, gdi},
        {"StretchBlt from", &dcs,
         [&](void* h) { StretchBlt(live_dc, 0, 0, 2, 2, dc(h), 0, 0, 1, 1, SRCCOPY); }, gdi},
        {"SetStretchBltMode", &dcs, [&](void* h) { SetStretchBltMode(dc(h), HALFTONE); }, gdi},
        {"GetStretchBltMode", &dcs, [&](void* h) { GetStretchBltMode(dc(h)); }, gdi},
        {"SetDIBitsToDevice", &dcs,
         [&](void* h) {
             SetDIBitsToDevice(dc(h), 0, 0, 1, 1, 0, 0, 0, 1, dib_bits, &dib, DIB_RGB_COLORS);
         },
         gdi},
        {"StretchDIBits", &dcs,
         [&](void* h) {
             StretchDIBits(dc(h), 0, 0, 2, 2, 0, 0, 1, 1, dib_bits, &dib, DIB_RGB_COLORS, SRCCOPY);
         },
         gdi},
        {"GetDIBits' DC", &dcs,
         [&](void* h) { GetDIBits(dc(h), live_bitmap, 0, 1, dib_bits, &dib, DIB_RGB_COLORS); },
         gdi},
        {"GetDIBits' bitmap", &bitmaps,
         [&](void* h) {
             // Here the DC is live and the bitmap is bad, the reverse of the row before, so both
             // handles of GetDIBits are covered.
             GetDIBits(live_dc, static_cast<HBITMAP>(h), 0, 1, dib_bits, &dib, DIB_RGB_COLORS);
         },
         gdi},
        {"SetDIBits' bitmap", &bitmaps,
         [&](void* h) {
             SetDIBits(live_dc, static_cast<HBITMAP>(h), 0, 1, dib_bits, &dib, DIB_RGB_COLORS);
         },
         gdi},
        {"CreateCompatibleBitmap", &dcs, [&](void* h) { CreateCompatibleBitmap(dc(h), 1, 1); },
         gdi},
        {"TextOutA", &dcs, [&](void* h) { TextOutA(dc(h), 0, 0, "a", 1); }, gdi},
        {"GetTextMetricsA", &dcs, [&](void* h) { GetTextMetricsA(dc(h), &tm); }, gdi},
        {"GetTextExtentPoint32A", &dcs, [&](void* h) { GetTextExtentPoint32A(dc(h), "a", 1, &s); },
         gdi},
        {"SelectClipRgn's region", &regions, [&](void* h) { SelectClipRgn(live_dc, rgn(h)); }, gdi,
         false},
        {"CombineRgn into", &regions,
         [&](void* h) { CombineRgn(rgn(h), live_region, live_region, RGN_OR); }, gdi},
        {"CombineRgn from", &regions,
         [&](void* h) { CombineRgn(live_region, live_region, rgn(h), RGN_OR); }, gdi},
        {"GetRgnBox", &regions, [&](void* h) { GetRgnBox(rgn(h), &r); }, gdi},
        {"GetObjectType", &objects, [&](void* h) { GetObjectType(h); }, gdi},
        {"GetObjectA", &objects, [&](void* h) { GetObjectA(h, sizeof text, text); }, gdi},
        {"DeleteObject", &regions, [&](void* h) { DeleteObject(h); }, gdi},
        {"SelectObject's object", &objects, [&](void* h) { SelectObject(live_dc, h); }, gdi},

        {"DestroyWindow", &windows, [&](void* h) { DestroyWindow(hwnd(h)); }, user},
        {"ShowWindow", &windows, [&](void* h) { ShowWindow(hwnd(h), SW_SHOW); }, user},
        {"SetWindowPos", &windows,
         [&](void* h) { SetWindowPos(hwnd(h), nullptr, 0, 0, 1, 1, SWP_NOZORDER); }, user},
        {"GetWindowRect", &windows, [&](void* h) { GetWindowRect(hwnd(h), &r); }, user},
        {"GetClientRect", &windows, [&](void* h) { GetClientRect(hwnd(h), &r); }, user},
        {"ClientToScreen", &windows, [&](void* h) { ClientToScreen(hwnd(h), &p); }, user},
        {"GetWindowLongA", &windows, [&](void* h) { GetWindowLongA(hwnd(h), GWL_STYLE); }, user},
        {"SetWindowTextA", &windows, [&](void* h) { SetWindowTextA(hwnd(h), "x"); }, user},
        {"GetWindowTextA", &windows, [&](void* h) { GetWindowTextA(hwnd(h), text, sizeof text); },
         user},
        {"SendMessageA", &windows, [&](void* h) { SendMessageA(hwnd(h), WM_NULL, 0, 0); }, user},
        {"PostMessageA", &windows, [&](void* h) { PostMessageA(hwnd(h), WM_NULL, 0, 0); }, user,
         false},
        {"BeginPaint", &windows, [&](void* h) { BeginPaint(hwnd(h), &ps); }, user},
        {"GetDC", &windows, [&](void* h) { GetDC(hwnd(h)); }, user, false},
        {"InvalidateRect", &windows, [&](void* h) { InvalidateRect(hwnd(h), nullptr, TRUE); }, user,
         false},
        {"UpdateWindow", &windows, [&](void* h) { UpdateWindow(hwnd(h)); }, user},
        {"GetUpdateRect", &windows, [&](void* h) { GetUpdateRect(hwnd(h), &r, FALSE); }, user},
        {"ScrollWindow", &windows, [&](void* h) { ScrollWindow(hwnd(h), 1, 1, nullptr, nullptr); },
         user},
        {"SetScrollRange", &windows,
         [&](void* h) { SetScrollRange(hwnd(h), SB_VERT, 0, 9, FALSE); }, user},
        {"GetScrollPos", &windows, [&](void* h) { GetScrollPos(hwnd(h), SB_VERT); }, user},
        {"ShowScrollBar", &windows, [&](void* h) { ShowScrollBar(hwnd(h), SB_VERT, TRUE); }, user},
        {"SetTimer", &windows, [&](void* h) { SetTimer(hwnd(h), 1, 10, nullptr); }, user, false},
        {"KillTimer", &windows, [&](void* h) { KillTimer(hwnd(h), 1); }, user, false},
        {"SetFocus", &windows, [&](void* h) { SetFocus(hwnd(h)); }, user, false},
        {"SetCapture", &windows, [&](void* h) { SetCapture(hwnd(h)); }, user, false},
    };

    for (const auto& c : refusals) {
        // Every row is tried with a stale and a forged handle; the other two cases are added only
        // where they apply.
        std::vector<std::pair<const char*, void*>> handles{{"stale", c.handles->stale},
                                                           {"forged", c.handles->forged}};
        // Without this check a set that has no wrong kind would pass null under the wrong label,
        // even to calls that accept null.
        if (c.handles->wrong_kind) handles.emplace_back("wrong kind", c.handles->wrong_kind);
        if (c.null_too) handles.emplace_back("null", nullptr);
        for (const auto& [how, handle] : handles) {
            // The marker is set again before each call. A call that fails without recording an
            // error leaves 0xBEEF behind, and the code from the call before cannot pass for this
            // one's.
            SetLastError(0xBEEF);
            c.call_with(handle);
            // The error is read straight after the call, before anything else can replace it. The
            // message names the call and the kind of handle, as all rows share this line.
            EXPECT_EQ(GetLastError(), c.error) << c.call << " on a " << how << " handle";
        }
    }
    // The pen was passed as the wrong kind to DeleteDC and to every other DC call, so this shows
    // that being refused did not destroy it.
    EXPECT_EQ(GetObjectType(pen), static_cast<DWORD>(OBJ_PEN)) << "the pen is still there";
    DeleteObject(live_region);
    DeleteObject(live_bitmap);
    // The pen was only ever offered to bad DCs and so is not selected into live_dc, which lets it
    // be deleted first.
    DeleteObject(pen);
    DeleteDC(live_dc);
}

// Each thread has its own last error: a refusal on one thread leaves another's as it was.
TEST(last_error, belongs_to_the_thread_that_made_the_call) {
    // Marks this thread's value, so that any write to it from the other thread would be seen at
    // the end.
    SetLastError(0xBEEF);
    DWORD seen_there = 0;
    std::thread other([&] {
        // Read before the failing call: a new thread starts with ERROR_SUCCESS, and reading
        // afterwards would give the refusal's own code.
        seen_there = GetLastError();
        DeleteDC(reinterpret_cast<HDC>(static_cast<std::uintptr_t>(0x1234)));
    });
    // The join must come before seen_there is read, since the other thread writes it. It also
    // means the refusal has happened by the time this thread's error is checked.
    other.join();
    EXPECT_EQ(seen_there, static_cast<DWORD>(ERROR_SUCCESS));
    EXPECT_EQ(GetLastError(), 0xBEEFu);
}

} // namespace
