// The headless screen: the input script, snapshots, the close at the end of a run, and the
// messages trace, on the test program run as a child process.
#include "child_process.h"
#include "display/script.h"
#include "testing/user_testing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace {

using vuro::testing::run_child;

// Runs the probe program as a child on a headless screen and judges it from outside, by exit
// status, standard error and the PNG files it leaves; the script tests instead call the parser in
// this process. Settings go in as environment variables: run_probe puts the headless defaults
// first and a test's own settings after them. What comes back is read by small helpers, one for
// the size in a PNG header and one for the lines of the message trace. Tests that write files name
// them with the process id, so that two runs at once do not share a file, and remove them at the
// end.
std::string temp_path(const std::string& name) {
    return ::testing::TempDir() + "/" + std::to_string(getpid()) + "_" + name;
}

// Stays 0 x 0 when the file can't be read as a PNG, so a missing picture shows up as a wrong size
// in the caller's comparison.
struct png_size {
    int width = 0;
    int height = 0;
};

// Width and height from the IHDR chunk, after checking the signature.
png_size read_png_size(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    // 24 bytes reach just to the end of the height: 8 of signature, 4 of chunk length, 4 of chunk
    // type, then 4 of width at offset 16 and 4 of height at offset 20.
    unsigned char head[24] = {};
    file.read(reinterpret_cast<char*>(head), sizeof head);
    const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // A file that is missing or shorter than 24 bytes leaves the stream in a failed state, so the
    // first test catches both before the signature is compared.
    if (!file || !std::equal(signature, signature + 8, head)) return {};
    // PNG stores numbers with the high byte first, whatever the machine's own order. The bytes 00
    // 00 04 00 give 4 << 8 = 1024.
    auto be32 = [&](int at) {
        return head[at] << 24 | head[at + 1] << 16 | head[at + 2] << 8 | head[at + 3];
    };
    return {be32(16), be32(20)};
}

std::vector<std::string> trace_lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    // getline drops the newline, and a newline at the very end adds no empty line. Empty text
    // gives an empty vector, so callers check for that before they index.
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Runs the probe window with the settings of the caller placed after the defaults. The rows below
// that set VURO_SCREEN expect their own value in the error message, so a later entry for a name
// has to win over an earlier one.
vuro::testing::child_result run_probe(const vuro::testing::environment& extra) {
    vuro::testing::environment env{{"VURO_DISPLAY", "headless"}, {"VURO_SCREEN", "1024x768"}};
    env.insert(env.end(), extra.begin(), extra.end());
    return run_child(VURO_PROBE_WINDOW, {}, env);
}

using kind = vuro::display::script_command::kind;

// Reduces the commands to their kinds, so that a test can compare number and order in one step
// before it looks at the fields that belong to each kind.
std::vector<kind> kinds_of(const std::vector<vuro::display::script_command>& commands) {
    std::vector<kind> kinds;
    for (const auto& c : commands) kinds.push_back(c.what);
    return kinds;
}

TEST(script, parses_commands_inline_and_by_line) {
    auto parsed = vuro::display::parse_script(
        "move 10,20; press;release ; click @close-button;wait 250; snapshot a.png client; close");
    auto* commands = std::get_if<std::vector<vuro::display::script_command>>(&parsed);
    // The parser returns either the commands or an error. On an error this pointer is null, and
    // the assertion leaves the test before anything reads through it.
    ASSERT_NE(commands, nullptr);
    EXPECT_EQ(kinds_of(*commands),
              (std::vector<kind>{kind::move, kind::press, kind::release, kind::click, kind::wait,
                                 kind::snapshot, kind::close}));
    EXPECT_EQ((*commands)[0].point.at, (vuro::raster::point{10, 20}));
    EXPECT_EQ((*commands)[3].point.name, "@close-button");
    // A semicolon moves the line number on just as a newline does: move is 1, press 2, release 3
    // and click 4.
    EXPECT_EQ((*commands)[3].line, 4);
    EXPECT_EQ((*commands)[4].duration, 250u);
    EXPECT_EQ((*commands)[5].area, vuro::display::snapshot_area::client);

    // In a file, lines count, and blank lines and comments are skipped.
    parsed = vuro::display::parse_script("# a comment\n\nmove -5,7\nwait 1 # later\n");
    // The assignment above replaced the value that the old pointer led to, so it has to be fetched
    // again.
    commands = std::get_if<std::vector<vuro::display::script_command>>(&parsed);
    ASSERT_NE(commands, nullptr);
    ASSERT_EQ(commands->size(), 2u);
    EXPECT_EQ((*commands)[0].line, 3);
    EXPECT_EQ((*commands)[0].point.at, (vuro::raster::point{-5, 7}));
    EXPECT_EQ((*commands)[1].line, 4);
}

TEST(script, parses_drags_holds_double_clicks_keys_and_restore) {
    auto parsed = vuro::display::parse_script(
        "drag @right-border -120 0\nhold @hscroll-right 3000\ndblclick 5,6\nkey alt+f4\n"
        "key ctrl+shift+f12\nkey a\nrestore");
    auto* commands = std::get_if<std::vector<vuro::display::script_command>>(&parsed);
    ASSERT_NE(commands, nullptr);
    EXPECT_EQ(kinds_of(*commands),
              (std::vector<kind>{kind::drag, kind::hold, kind::dblclick, kind::key, kind::key,
                                 kind::key, kind::restore}));
    EXPECT_EQ((*commands)[0].point.name, "@right-border");
    // The offset is kept apart from the point: a drag has a start, here a named part, and a
    // distance from it that may be negative.
    EXPECT_EQ((*commands)[0].offset, (vuro::raster::point{-120, 0}));
    EXPECT_EQ((*commands)[1].duration, 3000u);
    EXPECT_EQ((*commands)[2].point.at, (vuro::raster::point{5, 6}));
    // Virtual-key codes, in the order the keys go down.
    EXPECT_EQ((*commands)[3].keys, (std::vector<int>{0x12, 0x73}));
    // Ctrl is 0x11, Shift 0x10 and F12 0x7B, which is F1's 0x70 plus 11. The modifiers come first,
    // in the order they were written.
    EXPECT_EQ((*commands)[4].keys, (std::vector<int>{0x11, 0x10, 0x7B}));
    EXPECT_EQ((*commands)[5].keys, (std::vector<int>{'A'}));
}

TEST(script, parses_held_keys_idle_typing_and_recording) {
    auto parsed = vuro::display::parse_script(
        "keydown left; idle; keyup capslock; type  y e\\ts\\n\\e\\\\ ; type quote; "
        "record r.png window 25; stop-recording; record s.png 1000");
    auto* commands = std::get_if<std::vector<vuro::display::script_command>>(&parsed);
    ASSERT_NE(commands, nullptr);
    EXPECT_EQ(kinds_of(*commands),
              (std::vector<kind>{kind::keydown, kind::idle, kind::keyup, kind::type, kind::type,
                                 kind::record, kind::stop_recording, kind::record}));
    // 0x25 is the virtual key of the left arrow, and 0x14 below is that of Caps Lock.
    EXPECT_EQ((*commands)[0].keys, (std::vector<int>{0x25}));
    EXPECT_EQ((*commands)[2].keys, (std::vector<int>{0x14}));
    // Blanks inside the text are typed; Enter is typed as the console gives it, a carriage return.
    EXPECT_EQ((*commands)[3].text, "y e\ts\r\x1b\\");
    EXPECT_EQ((*commands)[4].text, "quote");
    EXPECT_EQ((*commands)[5].file, "r.png");
    EXPECT_EQ((*commands)[5].area, vuro::display::snapshot_area::window);
    // The number after the optional area is the frame rate. 1000 is the highest one taken: the
    // table of malformed commands has 1001 and 0 refused.
    EXPECT_EQ((*commands)[5].frame_rate, 25);
    // The whole screen unless an area is named.
    EXPECT_EQ((*commands)[7].area, vuro::display::snapshot_area::screen);
    EXPECT_EQ((*commands)[7].frame_rate, 1000);
}

TEST(script, names_the_line_of_a_malformed_command) {
    using namespace std::string_view_literals;
    // Each row holds one mistake and the line it must be reported on. The text is a string_view
    // with its own length because one row has a NUL byte inside; as a plain C string that row
    // would end at "snapshot a" and parse without an error.
    struct row {
        std::string_view text;
        int line;
    } rows[] = {
        {"jump", 1},
        {"move 1,2; press; frobnicate", 3},
        {"move 1", 1},
        {"click @Close", 1},
        {"wait soon", 1},
        {"press now", 1},
        {"snapshot", 1},
        {"move 1,2\n\nsnapshot x.png all", 3},
        {"drag @caption 10", 1},
        {"drag 1,2 a b", 1},
        {"hold @caption", 1},
        {"hold 1,2 -5", 1},
        {"dblclick", 1},
        {"key", 1},
        {"key alt+", 1},
        {"key f13", 1},
        {"key Escape", 1},
        {"restore now", 1},
        {"idle 5", 1},
        {"keydown", 1},
        {"keydown left right", 1},
        {"keyup alt+f4", 1},
        {"type", 1},
        {"type a\\qb", 1},
        {"type ends in \\", 1},
        {"record a.png", 1},
        {"record a.png client 0", 1},
        {"record a.png 1001", 1},
        {"record a.png all 10", 1},
        {"stop-recording now", 1},
        // Numbers beyond the pointer's range or 32 bits of milliseconds.
        {"move 32768,0", 1},
        {"move 0,-32769", 1},
        {"click 99999999999,0", 1},
        {"drag @client -2147483648 0", 1},
        {"drag 1,2 0 65536", 1},
        {"wait 4294967296", 1},
        {"hold @client 18446744073709551616", 1},
        // A control byte would cut a file name short.
        {"wait 1\nsnapshot a\0b.png"sv, 2},
        {"move 1,2\x1b", 1},
    };
    for (const auto& r : rows) {
        auto parsed = vuro::display::parse_script(r.text);
        auto* error = std::get_if<vuro::display::script_error>(&parsed);
        // A row that parses by mistake has no error to read, so the test stops here and prints the
        // text of the row.
        ASSERT_NE(error, nullptr) << r.text;
        EXPECT_EQ(error->line, r.line) << r.text;
        EXPECT_FALSE(error->message.empty());
    }
    // The ends of the ranges are allowed.
    auto parsed = vuro::display::parse_script(
        "move -32768,32767; drag 32767,-32768 -65535 65535; hold 0,0 4294967295");
    EXPECT_TRUE(std::holds_alternative<std::vector<vuro::display::script_command>>(parsed));
}

TEST(headless_run, snapshot_at_the_first_wait_then_close) {
    auto file = temp_path("snapshot.png");
    // No script is given here. The snapshot setting alone must lead to a picture and then to a
    // normal end, or the child would not exit with 0.
    auto result = run_probe({{"VURO_SNAPSHOT", file}});
    EXPECT_EQ(result.exit_status, 0) << result.err;
    EXPECT_EQ(result.err, "");
    auto size = read_png_size(file);
    // The picture holds the window and not the 1024x768 screen. It is 8 wider and 27 taller than
    // the 640x400 client area that the next test measures, which is the room the frame and caption
    // take.
    EXPECT_EQ(size.width, 648);
    EXPECT_EQ(size.height, 427);
    std::remove(file.c_str());
}

TEST(headless_run, a_scripted_close_button_click_ends_the_program) {
    auto screen = temp_path("screen.png");
    auto client = temp_path("client.png");
    // The snapshots come before the click, since the click ends the program. The first names no
    // area and so takes the whole screen, 1024 wide.
    auto result = run_probe({{"VURO_INPUT", "snapshot " + screen + "; snapshot " + client +
                                                " client; wait 100; click @close-button"},
                             {"VURO_TRACE", "messages"}});
    EXPECT_EQ(result.exit_status, 0) << result.err;
    EXPECT_EQ(read_png_size(screen).width, 1024);
    EXPECT_EQ(read_png_size(client).width, 640);
    EXPECT_EQ(read_png_size(client).height, 400);
    // The button's command, then the close, nested in the dispatched button-down.
    auto lines = trace_lines(result.err);
    auto down = std::find_if(lines.begin(), lines.end(), [](const std::string& l) {
        // 0x14 is HTCLOSE, the hit-test code of the close button. The blank at the end of the
        // pattern keeps a longer number that starts with 0x14 from matching.
        return l.find("posted depth 0 WM_NCLBUTTONDOWN wParam 0x14 ") != std::string::npos;
    });
    // Checks both that the button-down was found and that three lines follow it. When nothing
    // matches, down equals end and the difference is 0, so the indexing below is not reached.
    ASSERT_GE(lines.end() - down, 4) << result.err;
    // Depth counts how deeply a message is nested in others. Capture is given up first, then the
    // close command (0xf060, SC_CLOSE) is sent, both from within the button-down at depth 0;
    // WM_CLOSE is sent while that command is handled, hence depth 2.
    EXPECT_NE(down[1].find("sent depth 1 WM_CAPTURECHANGED"), std::string::npos);
    EXPECT_NE(down[2].find("sent depth 1 WM_SYSCOMMAND wParam 0xf060 "), std::string::npos);
    EXPECT_NE(down[3].find("sent depth 2 WM_CLOSE"), std::string::npos);
    std::remove(screen.c_str());
    std::remove(client.c_str());
}

TEST(headless_run, an_exhausted_script_closes_the_window) {
    // The script has no close of its own. The run must add one when the commands are used up, and
    // it shows in the trace as the same SC_CLOSE command that the close button sends.
    auto result = run_probe({{"VURO_INPUT", "move 300,200; wait 50"}, {"VURO_TRACE", "messages"}});
    EXPECT_EQ(result.exit_status, 0) << result.err;
    EXPECT_NE(result.err.find("WM_SYSCOMMAND wParam 0xf060"), std::string::npos);
}

TEST(headless_run, the_trace_has_one_line_per_delivered_message) {
    auto result = run_probe({{"VURO_TRACE", "messages"}});
    EXPECT_EQ(result.exit_status, 0);
    auto lines = trace_lines(result.err);
    ASSERT_FALSE(lines.empty());
    const std::string prefix = "vuro messages: ";
    for (const auto& l : lines) {
        vuro::user::testing::message_record record;
        // rfind with position 0 can match at the start only, which makes it a test for a prefix.
        // It has to stop the test on failure, because substr below throws when a line is shorter
        // than the prefix.
        ASSERT_EQ(l.rfind(prefix, 0), 0u) << l;
        EXPECT_TRUE(vuro::user::testing::parse_message_line(l.substr(prefix.size()), record)) << l;
    }
    EXPECT_NE(result.err.find("sent depth 0 WM_GETMINMAXINFO"), std::string::npos);
    // WM_SIZE packs the client size into lParam, height in the high word: 0x190 is 400 and 0x280
    // is 640. A wParam of 0 is SIZE_RESTORED, neither minimized nor maximized.
    EXPECT_NE(result.err.find("sent depth 4 WM_SIZE wParam 0x0 lParam 0x1900280"),
              std::string::npos);
}

TEST(headless_run, script_errors_end_the_run_with_status_2_and_the_line) {
    auto script = temp_path("script.txt");
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before the child opens it.
    std::ofstream(script) << "move 10,10\nclick @nowhere\n";
    // The expected text is just a part of the message. An inline script is reported by line alone,
    // while the row with a file also expects its path before the line.
    struct row {
        std::string input;
        std::string expected;
    } rows[] = {
        {"move 1,1; hop", "line 2"},
        {script, "VURO_INPUT " + script + " line 2: unknown part @nowhere"},
        {"wait 10; snapshot /nonexistent/dir/shot.png",
         "line 2: cannot write /nonexistent/dir/shot.png: No such file or directory"},
        // The bars are out of view in the probe window.
        {"click @vscroll-thumb", "line 1"},
        {"wait 1\nhold @hscroll-right 100", "line 2"},
    };
    for (const auto& r : rows) {
        auto result = run_probe({{"VURO_INPUT", r.input}});
        EXPECT_EQ(result.exit_status, 2) << r.input;
        EXPECT_NE(result.err.find(r.expected), std::string::npos) << result.err;
        // Needed before the next check: for an empty string, size() - 1 wraps round to npos, which
        // is also what find returns, and the comparison would pass.
        ASSERT_FALSE(result.err.empty());
        // The first newline must also be the last character, so the message is one complete line
        // with nothing after it.
        EXPECT_EQ(result.err.find('\n'), result.err.size() - 1) << "one line: " << result.err;
    }
    std::remove(script.c_str());
}

// True for one non-empty line of printable ASCII that ends in a newline. A second newline inside
// the text fails too, as 0x0A lies below 0x20.
bool printable_line(const std::string& text) {
    if (text.empty() || text.back() != '\n') return false;
    return std::all_of(text.begin(), text.end() - 1,
                       [](unsigned char c) { return c >= 0x20 && c < 0x7F; });
}

// What a user may put in the settings, however hostile: the run ends at once with one short,
// printable line that names the setting and the reason, or runs to its normal end.
TEST(headless_run, hostile_settings_end_with_one_line_that_says_why) {
    auto directory = temp_path("scripts");
    mkdir(directory.c_str(), 0700);
    // Opening a FIFO for reading blocks until someone opens it for writing, and no one does here.
    // A run that opened it like a plain file would hang instead of printing its line.
    auto fifo = temp_path("fifo");
    mkfifo(fifo.c_str(), 0600);
    auto large = temp_path("large.txt");
    // One byte over the limit: 1,048,570 number signs and the 7 bytes of "\nwait 1" make
    // 1,048,577, where 1 MiB is 1,048,576. The content is otherwise a valid script, a comment and
    // a wait, so size is the only ground for refusing it.
    std::ofstream(large) << std::string((1 << 20) - 6, '#') << "\nwait 1";
    auto hostile = temp_path("hostile.txt");
    std::ofstream(hostile) << "wait 1\n" << std::string(500000, 'w') << " 1\n";
    auto with_nul = temp_path("nul.txt");
    // The length is given because the string would otherwise stop at the NUL in the file name, and
    // the child would find a sound script.
    std::ofstream(with_nul) << std::string("wait 1\nsnapshot a\0b.png\n", 25);
    auto good = temp_path("good.txt");
    std::ofstream(good) << "# a file of commands\nwait 10\n";
    // Much longer than a message may quote. Values are cut to 40 characters and "..."; for a part
    // name the @ counts as one of them, so 39 letters remain.
    const std::string long_word(100000, 'x');
    // /dev/full can be opened but fails each write with "No space left on device", so its row
    // covers an error that appears after the open has succeeded. The last row holds a button for
    // 4294967295 ms, almost 50 days, and can end only if the hold is not waited out in real time.
    struct row {
        vuro::testing::environment settings;
        int status;
        std::string line; // the whole of standard error
    } rows[] = {
        {{{"VURO_INPUT", "/dev/zero"}}, 2, "vuro: VURO_INPUT: /dev/zero is not a regular file\n"},
        {{{"VURO_INPUT", directory}},
         2,
         "vuro: VURO_INPUT: " + directory + " is not a regular file\n"},
        {{{"VURO_INPUT", fifo}}, 2, "vuro: VURO_INPUT: " + fifo + " is not a regular file\n"},
        {{{"VURO_INPUT", "/nonexistent/script.txt"}},
         2,
         "vuro: VURO_INPUT: cannot open /nonexistent/script.txt: No such file or directory\n"},
        {{{"VURO_INPUT", large}}, 2, "vuro: VURO_INPUT: " + large + " is larger than 1 MiB\n"},
        {{{"VURO_INPUT", "script.txt"}},
         2,
         "vuro: VURO_INPUT line 1: unknown command \"script.txt\" (a file of commands is named by "
         "a path that starts with / or ., such as ./script.txt)\n"},
        {{{"VURO_INPUT", hostile}},
         2,
         "vuro: VURO_INPUT " + hostile + " line 2: unknown command \"" + std::string(40, 'w') +
             "...\"\n"},
        {{{"VURO_INPUT", with_nul}},
         2,
         "vuro: VURO_INPUT " + with_nul +
             " line 2: the control byte \\x00 has no place in a script\n"},
        {{{"VURO_INPUT", "move @" + long_word}},
         2,
         "vuro: VURO_INPUT line 1: unknown part @" + std::string(39, 'x') + "...\n"},
        {{{"VURO_INPUT", "drag @client -2147483648 0"}},
         2,
         "vuro: VURO_INPUT line 1: expects a point (X,Y or @part), then DX DY from -65535 to "
         "65535\n"},
        {{{"VURO_SNAPSHOT", "/dev/full"}},
         2,
         "vuro: VURO_SNAPSHOT: cannot write /dev/full: No space left on device\n"},
        {{{"VURO_TRACE", "garbage"}},
         2,
         "vuro: VURO_TRACE=\"garbage\" is not valid; expected a comma-separated list of messages, "
         "gdi, display or all\n"},
        {{{"VURO_TRACE", "messages,"}},
         2,
         "vuro: VURO_TRACE=\"messages,\" is not valid; expected a comma-separated list of "
         "messages, gdi, display or all\n"},
        {{{"VURO_SCREEN", long_word + "\x01"}},
         2,
         "vuro: VURO_SCREEN=\"" + std::string(40, 'x') +
             "...\" is not valid; expected WIDTHxHEIGHT with whole numbers from 1 to 32767, e.g. "
             "1024x768\n"},
        {{{"VURO_SCREEN", "\x1b[2J\"x"}},
         2,
         "vuro: VURO_SCREEN=\"\\x1B[2J\\\"x\" is not valid; expected WIDTHxHEIGHT with whole "
         "numbers from 1 to 32767, e.g. 1024x768\n"},
        // What is sound runs to its end.
        {{{"VURO_INPUT", good}}, 0, ""},
        {{{"VURO_INPUT", "drag @client -65535 65535; hold @client 4294967295"}}, 0, ""},
    };
    for (const auto& r : rows) {
        auto result = run_probe(r.settings);
        auto what = r.settings[0].first + "=" + r.settings[0].second.substr(0, 60);
        EXPECT_EQ(result.exit_status, r.status) << what;
        // The whole of standard error is compared, so an extra line or an uncut value fails as
        // well as a wrong reason.
        EXPECT_EQ(result.err, r.line) << what;
        // The runs that end well print nothing, and printable_line refuses empty text, so they are
        // exempt.
        EXPECT_TRUE(r.status == 0 || printable_line(result.err)) << what;
        EXPECT_LT(result.err.size(), 300u) << what;
    }
    for (const auto& file : {fifo, large, hostile, with_nul, good}) std::remove(file.c_str());
    rmdir(directory.c_str());
}

// A learner who runs a program without a display server is told where the window went; whoever
// chose the headless screen or gave it a script is not.
TEST(headless_run, a_headless_screen_nobody_asked_for_is_said_once) {
    const std::string note =
        "vuro: no display server (DISPLAY is not set), so the window is drawn on a headless screen "
        "that is not shown; set VURO_SNAPSHOT=picture.png to save it as a picture\n";
    auto shot = temp_path("note.png");
    // An empty value removes the variable.
    const vuro::testing::environment no_server{
        {"VURO_DISPLAY", ""}, {"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}};
    struct row {
        vuro::testing::environment settings;
        std::string err;
    } rows[] = {
        {{}, note},
        {{{"VURO_DISPLAY", "headless"}}, ""},
        {{{"VURO_INPUT", "wait 10"}}, ""},
        {{{"VURO_SNAPSHOT", shot}}, ""},
    };
    for (const auto& r : rows) {
        // Starts from the three removed variables. A row's own settings come after them, so that
        // "headless" takes the place of the empty VURO_DISPLAY.
        auto env = no_server;
        env.insert(env.end(), r.settings.begin(), r.settings.end());
        // Calls run_child directly because run_probe sets VURO_DISPLAY to headless, which counts
        // as asking for the headless screen and would silence the note in the first row.
        auto result = run_child(VURO_PROBE_WINDOW, {}, env);
        EXPECT_EQ(result.exit_status, 0) << result.err;
        EXPECT_EQ(result.err, r.err);
        // The note belongs on standard error; a program's own output must stay free of it.
        EXPECT_EQ(result.out, "");
    }
    std::remove(shot.c_str());
}

} // namespace
