/*
 * Checks that a face chosen through fontconfig is remembered in a file, so that a later
 * font_mapper answers the same request without loading the fontconfig setup, and that a stale or
 * damaged memory leads to a new lookup. Tests of this kind resolve once to fill the memory, then
 * again through a second mapper over the same file. The count of loads tells where the second
 * answer came from: still 1 means the memory, 2 means fontconfig was asked again.
 */
#include "text/face_memory.h"
#include "text/font_mapper.h"

#include "fifo_guard.h"

#include <fontconfig/fontconfig.h>
#include <sys/stat.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

namespace vuro::text {
namespace {

namespace fs = std::filesystem;

// private_setup copies this file in its constructor; where it is not installed, the copy throws
// and the test fails.
const char* const font_file = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";

// Both lookups of a test use this same request, so that the second can match the entry left by the
// first.
font_request mono_request() {
    font_request r;
    r.height = 20;
    r.weight = 400;
    r.pitch_and_family = 0x31; // FF_MODERN | FIXED_PITCH
    r.face_name = "DejaVu Sans Mono";
    return r;
}

// A fontconfig setup of its own: one folder with a copy of a font, one configuration file, its
// own cache folder, and the file of the memory. Every time stamp is set in the past, so that any
// change made by a test shows.
class private_setup {
  public:
    private_setup() {
        fs::create_directories(fonts_);
        fs::create_directories(config_.parent_path());
        fs::copy_file(font_file, fonts_ / "mono.ttf");
        std::ofstream(config_) << "<?xml version=\"1.0\"?>\n<fontconfig><dir>" << fonts_.string()
                               << "</dir><cachedir>" << (root_ / "cache").string()
                               << "</cachedir></fontconfig>\n";
        // This comes after the files are made, because creating an entry in a folder renews the
        // folder's own time stamp and would undo an earlier one.
        for (const fs::path& p : {fonts_ / "mono.ttf", fonts_, config_, config_.parent_path()})
            fs::last_write_time(p, fs::file_time_type::clock::now() - std::chrono::hours(24));
    }
    ~private_setup() { fs::remove_all(root_); }

    const fs::path& fonts() const { return fonts_; }
    const fs::path& config_file() const { return config_; }
    const fs::path& memory_file() const { return memory_; }

    // A mapper with a memory in `memory`, counting how often it loads the setup.
    std::unique_ptr<font_mapper> mapper(const fs::path& memory) {
        // The function refers to this setup and may run as late as a call of resolve, so a mapper
        // must not outlive the setup it came from.
        auto load = [this] {
            ++loads;
            FcConfig* config = FcConfigCreate();
            FcConfigParseAndLoad(config, reinterpret_cast<const FcChar8*>(config_.c_str()), FcTrue);
            FcConfigBuildFonts(config);
            return config;
        };
        return std::make_unique<font_mapper>(load, std::make_unique<face_memory>(memory));
    }
    std::unique_ptr<font_mapper> mapper() { return mapper(memory_); }

    int loads = 0;

  private:
    // Members are initialised in the order they are declared, and the three paths below are built
    // from this one, so it has to stay first.
    fs::path root_ = fs::temp_directory_path() /
                     ("vuro-face-memory-" + std::to_string(::getpid()) + "-" +
                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::path fonts_ = root_ / "fonts";
    fs::path config_ = root_ / "config" / "fonts.conf";
    // The constructor does not make this file's folder; saving the memory has to create it.
    fs::path memory_ = root_ / "memory" / "faces";
};

// The mapper is expected to give canonical paths, so the expected path is made canonical too;
// otherwise a temporary folder reached through a link would make equal files look different.
fs::path copied_font(const private_setup& s) {
    return fs::canonical(s.fonts() / "mono.ttf");
}

TEST(face_memory, a_face_chosen_once_is_found_again_without_loading_the_setup) {
    private_setup setup;
    auto once = setup.mapper();
    const face_location* first = once->resolve(mono_request());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(fs::path(first->file), copied_font(setup));
    EXPECT_EQ(setup.loads, 1);

    auto later = setup.mapper();
    const face_location* again = later->resolve(mono_request());
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(setup.loads, 1);
    EXPECT_EQ(again->file, first->file);
    EXPECT_EQ(again->index, first->index);
    EXPECT_EQ(again->family, first->family);
    EXPECT_TRUE(again->covers_charset);

    // Another request is not in the memory: the setup is loaded for it.
    font_request other = mono_request();
    other.face_name = "No Such Face";
    EXPECT_NE(later->resolve(other), nullptr);
    EXPECT_EQ(setup.loads, 2);
}

// The memory's only face entry with one of its words written as `bad`: 3 the face index, 4 the
// font's size.
std::function<void(private_setup&)> word_written_as(int word, std::string bad) {
    return [word, bad](private_setup& s) {
        std::ifstream in(s.memory_file());
        std::string text, line;
        while (std::getline(in, line)) {
            if (line.rfind("face ", 0) == 0) {
                // face KEY FILE INDEX SIZE MODIFIED FAMILY
                std::size_t start = 0;
                // Each step moves past the next space. In "face K F 0 12", word 3 takes `start`
                // through 5 and 7 to 9, where the index 0 stands. The count is right as long as no
                // word holds a raw space.
                for (int w = 0; w < word; ++w) start = line.find(' ', start) + 1;
                line.replace(start, line.find(' ', start) - start, bad);
            }
            text += line + '\n';
        }
        in.close();
        std::ofstream(s.memory_file()) << text;
    };
}

TEST(face_memory, a_changed_setup_or_font_is_looked_up_again) {
    // `make` runs between the two lookups and spoils either the memory or something the memory
    // depends on.
    struct change_case {
        const char* what;
        std::function<void(private_setup&)> make;
    };
    const change_case cases[] = {
        {"the font file changed",
         [](private_setup& s) {
             // The contents and size stay the same, so the time stamp alone has to show that the
             // entry is out of date.
             fs::last_write_time(s.fonts() / "mono.ttf", fs::file_time_type::clock::now());
         }},
        {"a font was added to its folder",
         [](private_setup& s) { fs::copy_file(font_file, s.fonts() / "other.ttf"); }},
        {"the configuration changed",
         [](private_setup& s) {
             fs::last_write_time(s.config_file(), fs::file_time_type::clock::now());
         }},
        {"a variable of fontconfig changed",
         [](private_setup&) { setenv("FONTCONFIG_PATH", "/nonexistent", 1); }},
        {"the memory is garbled",
         [](private_setup& s) { std::ofstream(s.memory_file()) << "vuro-faces 2\nface %Z\n"; }},
        {"the memory is cut off halfway",
         [](private_setup& s) {
             // resize_file throws when the file is missing, so this case also needs the first
             // lookup to have saved the memory.
             fs::resize_file(s.memory_file(), fs::file_size(s.memory_file()) / 2);
         }},
        {"the font's size in the memory is out of range",
         word_written_as(4, "99999999999999999999")},
        {"the face index in the memory is negative", word_written_as(3, "-1")},
        {"the memory is binary junk",
         [](private_setup& s) {
             std::string junk = "vuro-faces 2\n";
             // 7919 is odd, so every 256 steps give each byte value once, zero and newline
             // included. The bytes begin 0, 239, 222, and each value comes up 16 times in the
             // 4096.
             for (int i = 0; i < 4096; ++i) junk += static_cast<char>((i * 7919) % 256);
             std::ofstream(s.memory_file(), std::ios::binary) << junk;
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        private_setup setup;
        // The mapper ends with this statement, so its result is only compared with null and not
        // kept.
        ASSERT_NE(setup.mapper()->resolve(mono_request()), nullptr);
        c.make(setup);
        auto later = setup.mapper();
        const face_location* again = later->resolve(mono_request());
        // Undone right after the lookup and before the assertions, one of which can leave the
        // test, so that the variable does not reach later cases or tests.
        unsetenv("FONTCONFIG_PATH");
        ASSERT_NE(again, nullptr);
        EXPECT_EQ(fs::path(again->file), copied_font(setup));
        // The right answer is the same file in every case, so it is the second load that shows the
        // memory was not used.
        EXPECT_EQ(setup.loads, 2);
    }
}

TEST(face_memory, a_memory_that_cannot_be_written_changes_nothing_but_speed) {
    private_setup setup;
    // A path that runs through a regular file fails for any user, root included, which a folder
    // without write permission would not ensure.
    fs::path blocked = setup.config_file() / "faces"; // a folder that is a file
    testing::internal::CaptureStderr();
    for (int run = 1; run <= 2; ++run) {
        auto mapper = setup.mapper(blocked);
        const face_location* where = mapper->resolve(mono_request());
        ASSERT_NE(where, nullptr);
        EXPECT_EQ(fs::path(where->file), copied_font(setup));
        // Nothing is kept between the runs, so each loads the setup once more and the count equals
        // the number of the run.
        EXPECT_EQ(setup.loads, run);
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

// The memory's only face entry naming `font` instead, with its size and time as they are now.
void entry_renamed_to(private_setup& s, const fs::path& font) {
    // The entry is given the size and time the FIFO really has, so that it cannot be turned down
    // as stale; the kind of file has to be the reason.
    struct stat about {};
    ASSERT_EQ(::stat(font.c_str(), &about), 0);
    // Seconds and nanoseconds joined into one count of nanoseconds: 2 s and 5 ns give 2000000005.
    const long long modified = about.st_mtim.tv_sec * 1'000'000'000LL + about.st_mtim.tv_nsec;
    std::ifstream in(s.memory_file());
    std::string text, line;
    while (std::getline(in, line)) {
        if (line.rfind("face ", 0) == 0) {
            // face KEY FILE INDEX SIZE MODIFIED FAMILY
            std::istringstream words(line);
            std::string face, key, file, index, size, time, family;
            words >> face >> key >> file >> index >> size >> time >> family;
            line = "face " + key + " " + font.string() + " " + index + " " +
                   std::to_string(about.st_size) + " " + std::to_string(modified) + " " + family;
        }
        text += line + '\n';
    }
    in.close();
    std::ofstream(s.memory_file()) << text;
}

TEST(face_memory, a_fifo_as_the_memory_or_as_a_remembered_font_is_not_waited_on) {
    {
        // Here the memory itself is the FIFO, and the lookup has to go on as though nothing were
        // remembered.
        private_setup setup;
        fifos::make_fifo(setup.memory_file());
        auto mapper = setup.mapper();
        const face_location* where = fifos::without_waiting_on(
            setup.memory_file(), [&] { return mapper->resolve(mono_request()); });
        ASSERT_NE(where, nullptr);
        EXPECT_EQ(fs::path(where->file), copied_font(setup));
    }
    {
        // Here the memory is a regular file, but its entry is changed to name a FIFO as the font.
        // The real font has to come back, after a second load.
        private_setup setup;
        ASSERT_NE(setup.mapper()->resolve(mono_request()), nullptr);
        const fs::path fifo = setup.memory_file().parent_path() / "fifo.ttf";
        fifos::make_fifo(fifo);
        entry_renamed_to(setup, fifo);
        auto later = setup.mapper();
        const face_location* again = later->resolve(mono_request());
        ASSERT_NE(again, nullptr);
        EXPECT_EQ(fs::path(again->file), copied_font(setup));
        EXPECT_EQ(setup.loads, 2);
    }
}

TEST(face_memory, lives_in_the_users_cache_folder) {
    struct folder_case {
        const char* xdg_cache_home;
        const char* home;
        const char* file;
    };
    // A relative XDG_CACHE_HOME counts as unset, and with neither variable set the path is empty.
    const folder_case cases[] = {
        {"/tmp/cache", "/home/someone", "/tmp/cache/vuro/faces"},
        {nullptr, "/home/someone", "/home/someone/.cache/vuro/faces"},
        {"relative/cache", "/home/someone", "/home/someone/.cache/vuro/faces"},
        {nullptr, nullptr, ""},
    };
    const char* home = std::getenv("HOME");
    // Copied, because the text getenv points to may change or go away once setenv or unsetenv is
    // called. Afterwards `home` serves only to tell whether the variable was set.
    const std::string kept_home = home ? home : "";
    for (const auto& c : cases) {
        for (auto [name, value] :
             {std::pair{"XDG_CACHE_HOME", c.xdg_cache_home}, std::pair{"HOME", c.home}})
            value ? setenv(name, value, 1) : unsetenv(name);
        EXPECT_EQ(face_memory::user_file(), fs::path(c.file))
            << (c.xdg_cache_home ? c.xdg_cache_home : "unset") << " "
            << (c.home ? c.home : "unset");
    }
    unsetenv("XDG_CACHE_HOME");
    if (home) setenv("HOME", kept_home.c_str(), 1);
}

} // namespace
} // namespace vuro::text
