/* Messages and key states around Sleep and key polling, logged the same way on every system: the
 * window procedure logs the messages of a fixed set (name and wParam, indented by how deep sent
 * messages nest), the program logs what it polls, and "==" starts each part. It draws as the
 * library does (a topmost window, a BeginPaint kept open) and then, in turn: sleeps while a
 * message is posted and a timer falls due, then looks at its queue; presses a key that nothing
 * dispatches and polls it; sleeps inside a timer's message, as a program does in the viewer. */
#include <stdio.h>
#include <windows.h>

static int logging;
static int depth;

static const char* name_of(UINT message) {
    switch (message) {
    case WM_PAINT:
        return "WM_PAINT";
    case WM_TIMER:
        return "WM_TIMER";
    case WM_KEYDOWN:
        return "WM_KEYDOWN";
    case WM_KEYUP:
        return "WM_KEYUP";
    case WM_CHAR:
        return "WM_CHAR";
    case WM_USER:
        return "WM_USER";
    case WM_USER + 1:
        return "WM_USER+1";
    case WM_MOUSEMOVE:
        return "WM_MOUSEMOVE";
    default:
        return NULL;
    }
}

static void say(const char* line) {
    printf("%s\n", line);
    fflush(stdout);
}

static LRESULT CALLBACK probe_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    const char* name = name_of(message);
    LRESULT result;
    /* While characters are typed, only the characters. */
    if (logging == 2 && message != WM_CHAR) name = NULL;
    if (logging && name && message == WM_MOUSEMOVE) {
        printf("%*s%s %lx at %d,%d\n", depth * 2, "", name, (unsigned long)wparam,
               (short)LOWORD(lparam), (short)HIWORD(lparam));
        fflush(stdout);
    } else if (logging && name) {
        printf("%*s%s %lx\n", depth * 2, "", name, (unsigned long)wparam);
        fflush(stdout);
    }
    if (message == WM_TIMER && wparam == 2) {
        KillTimer(window, 2);
        PostMessageA(window, WM_USER + 1, 0, 0);
        say("  Sleep(200) in WM_TIMER");
        Sleep(200);
        say("  woke");
        return 0;
    }
    if (message == WM_USER + 1) {
        PostQuitMessage(0);
        return 0;
    }
    ++depth;
    result = DefWindowProcA(window, message, wparam, lparam);
    --depth;
    return result;
}

static void pump(void) {
    MSG message;
    while (PeekMessageA(&message, NULL, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
}

static void key(WORD code, DWORD flags) {
    INPUT input;
    ZeroMemory(&input, sizeof input);
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = code;
    input.ki.dwFlags = flags;
    SendInput(1, &input, sizeof input);
}

/* Presses `code` with the keys of `held` down (0 ends the list), releasing in reverse. */
static void press(const WORD* held, WORD code) {
    int count = 0;
    while (held[count]) key(held[count++], 0);
    key(code, 0);
    key(code, KEYEVENTF_KEYUP);
    while (count > 0) key(held[--count], KEYEVENTF_KEYUP);
}

static void characters(void) {
    static const WORD none[] = {0}, shift[] = {VK_SHIFT, 0}, ctrl[] = {VK_CONTROL, 0};
    press(none, 'A');
    press(shift, 'A');
    press(shift, '1');
    press(shift, VK_OEM_1);
    press(none, VK_OEM_7);
    press(ctrl, 'A');
    press(ctrl, VK_OEM_4);
    press(ctrl, '2');
    press(none, VK_LEFT);
    press(none, VK_CAPITAL);
    press(none, 'A');
    press(shift, 'A');
    press(none, '1');
    press(none, VK_CAPITAL);
    pump();
}

/* SetCursorPos to a point, then where GetCursorPos says the pointer is. */
static void place_pointer(int x, int y) {
    POINT at = {0, 0};
    BOOL placed = SetCursorPos(x, y);
    GetCursorPos(&at);
    printf("SetCursorPos(%d, %d) %d: at %ld,%ld\n", x, y, placed, (long)at.x, (long)at.y);
    fflush(stdout);
}

static void poll_key(const char* moment) {
    unsigned first = (WORD)GetAsyncKeyState('A');
    unsigned again = (WORD)GetAsyncKeyState('A');
    printf("%s: async %04x then %04x, state %04x\n", moment, first, again, (WORD)GetKeyState('A'));
    fflush(stdout);
}

int main(void) {
    WNDCLASSA wc;
    HWND window;
    PAINTSTRUCT paint;
    MSG message;
    ZeroMemory(&wc, sizeof wc);
    wc.lpfnWndProc = probe_procedure;
    wc.hInstance = GetModuleHandleA(NULL);
    wc.hbrBackground = (HBRUSH)GetStockObject(BLACK_BRUSH);
    wc.lpszClassName = "probe";
    RegisterClassA(&wc);
    window = CreateWindowExA(0, "probe", "probe", WS_OVERLAPPEDWINDOW, 0, 0, 320, 240, NULL, NULL,
                             wc.hInstance, NULL);
    SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    ShowWindow(window, SW_SHOWDEFAULT);
    BeginPaint(window, &paint);
    pump();
    logging = 1;

    say("== Sleep(300) while drawing: a message posted, a 100 ms timer");
    PostMessageA(window, WM_USER, 7, 0);
    SetTimer(window, 1, 100, NULL);
    Sleep(300);
    say("slept");
    say("== the first look at the queue");
    pump();
    KillTimer(window, 1);

    say("== a key that nothing dispatches");
    poll_key("before");
    key('A', 0);
    poll_key("down");
    key('A', KEYEVENTF_KEYUP);
    poll_key("up");
    say("== the queue read");
    pump();
    poll_key("read");

    say("== characters: a, Shift+a, Shift+1, Shift+;, ', Ctrl+a, Ctrl+[, Ctrl+2, Left, then with");
    say("   Caps Lock on: a, Shift+a, 1");
    logging = 2;
    characters();
    logging = 1;

    say("== the pointer, kept on the screen; moved into the window");
    place_pointer(-50, 5000);
    place_pointer(GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
    pump();
    {
        POINT inside = {30, 40};
        ClientToScreen(window, &inside);
        place_pointer(inside.x, inside.y);
        pump();
    }

    say("== Sleep inside a message of the loop");
    SetTimer(window, 2, 50, NULL);
    while (GetMessageA(&message, NULL, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    say("== end");
    EndPaint(window, &paint);
    DestroyWindow(window);
    return 0;
}
