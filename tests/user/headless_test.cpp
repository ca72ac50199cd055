// The headless screen: the input script, snapshots, the close at the end of a run, and the
// messages trace, on the test program run as a child process.
#include "child_process.h"
#include "display/script.h"
#include "testing/user_testing.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <algorithm>
#include <sstream>
#include <vector>
#include <string>
#include <unistd.h>

namespace {

using vuro::testing::run_child;

std::string temp_path(const std::string& name) {
    return ::testing::TempDir() + "/" + std::to_string(getpid()) + "_" + name;
}

struct png_size {
    int width = 0;
    int height = 0;
};

// Width and height from the IHDR chunk, after checking the signature.
png_size read_png_size(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    unsigned char head[24] = {};
    file.read(reinterpret_cast<char*>(head), sizeof head);
    const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (!file || !std::equal(signature, signature + 8, head)) return {};
    auto be32 = [&](int at) {
        return head[at] << 24 | head[at + 1] << 16 | head[at + 2] << 8 | head[at + 3];
    };
    return {be32(16), be32(20)};
}

std::vector<std::string> trace_lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

vuro::testing::child_result run_probe(const vuro::testing::environment& extra) {
    vuro::testing::environment env{{"VURO_DISPLAY", "headless"}, {"VURO_SCREEN", "1024x768"}};
    env.insert(env.end(), extra.begin(), extra.end());
    return run_child(VURO_PROBE_WINDOW, {}, env);
}

TEST(script, parses_commands_inline_and_by_line) {
    using kind = vuro::display::script_command::kind;
    auto parsed = vuro::display::parse_script(
        "move 10,20; press;release ; click @close-button;wait 250; snapshot a.png client; close");
    auto* commands = std::get_if<std::vector<vuro::display::script_command>>(&parsed);
    ASSERT_NE(commands, nullptr);
    std::vector<kind> kinds;
    for (const auto& c : *commands) kinds.push_back(c.what);
    EXPECT_EQ(kinds, (std::vector<kind>{kind::move, kind::press, kind::release, kind::click,
                                        kind::wait, kind::snapshot, kind::close}));
    EXPECT_EQ((*commands)[0].point.at, (vuro::raster::point{10, 20}));
    EXPECT_EQ((*commands)[3].point.name, "@close-button");
    EXPECT_EQ((*commands)[3].line, 4);
    EXPECT_EQ((*commands)[4].duration, 250u);
    EXPECT_EQ((*commands)[5].area, vuro::display::snapshot_area::client);

    // In a file, lines count, and blank lines and comments are skipped.
    parsed = vuro::display::parse_script("# a comment\n\nmove -5,7\nwait 1 # later\n");
    commands = std::get_if<std::vector<vuro::display::script_command>>(&parsed);
    ASSERT_NE(commands, nullptr);
    ASSERT_EQ(commands->size(), 2u);
    EXPECT_EQ((*commands)[0].line, 3);
    EXPECT_EQ((*commands)[0].point.at, (vuro::raster::point{-5, 7}));
    EXPECT_EQ((*commands)[1].line, 4);
}

TEST(script, parses_drags_holds_double_clicks_keys_and_restore) {
    using kind = vuro::display::script_command::kind;
    auto parsed = vuro::display::parse_script(
        "drag @right-border -120 0\nhold @hscroll-right 3000\ndblclick 5,6\nkey alt+f4\n"
        "key ctrl+shift+f12\nkey a\nrestore");
    auto* commands = std::get_if<std::vector<vuro::display::script_command>>(&parsed);
    ASSERT_NE(commands, nullptr);
    std::vector<kind> kinds;
    for (const auto& c : *commands) kinds.push_back(c.what);
    EXPECT_EQ(kinds, (std::vector<kind>{kind::drag, kind::hold, kind::dblclick, kind::key,
                                        kind::key, kind::key, kind::restore}));
    EXPECT_EQ((*commands)[0].point.name, "@right-border");
    EXPECT_EQ((*commands)[0].offset, (vuro::raster::point{-120, 0}));
    EXPECT_EQ((*commands)[1].duration, 3000u);
    EXPECT_EQ((*commands)[2].point.at, (vuro::raster::point{5, 6}));
    // Virtual-key codes, in the order the keys go down.
    EXPECT_EQ((*commands)[3].keys, (std::vector<int>{0x12, 0x73}));
    EXPECT_EQ((*commands)[4].keys, (std::vector<int>{0x11, 0x10, 0x7B}));
    EXPECT_EQ((*commands)[5].keys, (std::vector<int>{'A'}));
}

TEST(script, names_the_line_of_a_malformed_command) {
    struct row {
        const char* text;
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
    };
    for (const auto& r : rows) {
        auto parsed = vuro::display::parse_script(r.text);
        auto* error = std::get_if<vuro::display::script_error>(&parsed);
        ASSERT_NE(error, nullptr) << r.text;
        EXPECT_EQ(error->line, r.line) << r.text;
        EXPECT_FALSE(error->message.empty());
    }
}

TEST(headless_run, snapshot_at_the_first_wait_then_close) {
    auto file = temp_path("snapshot.png");
    auto result = run_probe({{"VURO_SNAPSHOT", file}});
    EXPECT_EQ(result.exit_status, 0) << result.err;
    EXPECT_EQ(result.err, "");
    auto size = read_png_size(file);
    EXPECT_EQ(size.width, 648);
    EXPECT_EQ(size.height, 427);
    std::remove(file.c_str());
}

TEST(headless_run, a_scripted_close_button_click_ends_the_program) {
    auto screen = temp_path("screen.png");
    auto client = temp_path("client.png");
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
        return l.find("posted depth 0 WM_NCLBUTTONDOWN wParam 0x14 ") != std::string::npos;
    });
    ASSERT_GE(lines.end() - down, 4) << result.err;
    EXPECT_NE(down[1].find("sent depth 1 WM_CAPTURECHANGED"), std::string::npos);
    EXPECT_NE(down[2].find("sent depth 1 WM_SYSCOMMAND wParam 0xf060 "), std::string::npos);
    EXPECT_NE(down[3].find("sent depth 2 WM_CLOSE"), std::string::npos);
    std::remove(screen.c_str());
    std::remove(client.c_str());
}

TEST(headless_run, an_exhausted_script_closes_the_window) {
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
        ASSERT_EQ(l.rfind(prefix, 0), 0u) << l;
        EXPECT_TRUE(vuro::user::testing::parse_message_line(l.substr(prefix.size()), record)) << l;
    }
    EXPECT_NE(result.err.find("sent depth 0 WM_GETMINMAXINFO"), std::string::npos);
    EXPECT_NE(result.err.find("sent depth 4 WM_SIZE wParam 0x0 lParam 0x1900280"),
              std::string::npos);
}

TEST(headless_run, script_errors_end_the_run_with_status_2_and_the_line) {
    auto script = temp_path("script.txt");
    std::ofstream(script) << "move 10,10\nclick @nowhere\n";
    struct row {
        std::string input;
        std::string expected;
    } rows[] = {
        {"move 1,1; hop", "line 2"},
        {script, "line 2"},
        {"wait 10; snapshot /nonexistent/dir/shot.png", "line 2"},
        // The bars are out of view in the probe window.
        {"click @vscroll-thumb", "line 1"},
        {"wait 1\nhold @hscroll-right 100", "line 2"},
    };
    for (const auto& r : rows) {
        auto result = run_probe({{"VURO_INPUT", r.input}});
        EXPECT_EQ(result.exit_status, 2) << r.input;
        EXPECT_NE(result.err.find(r.expected), std::string::npos) << result.err;
        ASSERT_FALSE(result.err.empty());
        EXPECT_EQ(result.err.find('\n'), result.err.size() - 1) << "one line: " << result.err;
    }
    std::remove(script.c_str());
}

} // namespace
