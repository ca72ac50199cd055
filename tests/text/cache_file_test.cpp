/*
 * Checks how cache files are read and replaced on disk. What is not a regular file reads as empty
 * without blocking, a symbolic link at the target is replaced instead of written through, and
 * leftovers of ended processes are cleared away. Each test works in a temporary folder made before
 * it and deleted after it.
 */
#include "text/cache_file.h"
#include "text/font_face.h"
#include "text/glyph_memory.h"

#include "fifo_guard.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

namespace vuro::text {
namespace {

namespace fs = std::filesystem;
using fifos::make_fifo;
using fifos::without_waiting_on;

class cache_folder : public ::testing::Test {
  protected:
    void SetUp() override { fs::create_directories(root); }
    void TearDown() override { fs::remove_all(root); }

    // The process id and the test's name keep test runs going on at the same time out of each
    // other's folders.
    fs::path root = fs::temp_directory_path() /
                    ("vuro-cache-file-" + std::to_string(::getpid()) + "-" +
                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
};

std::string contents(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST_F(cache_folder, only_a_regular_file_is_read_and_nothing_waits) {
    const fs::path fifo = root / "fifo", folder = root / "folder", link = root / "link";
    make_fifo(fifo);
    fs::create_directories(folder);
    fs::create_symlink(fifo, link);
    for (const fs::path& file : {fifo, link, folder}) {
        SCOPED_TRACE(file);
        // The guard is given the FIFO even when the link is read, because opening the FIFO's other
        // end is what frees a call blocked through the link.
        EXPECT_EQ(without_waiting_on(fifo, [&] { return read_cache_file(file, 1 << 20); }), "");
    }
    // Every reader of the cache goes through it, and a font file named by the cache too.
    EXPECT_EQ(without_waiting_on(fifo,
                                 [&] {
                                     return glyph_memory(fifo).facts({fifo.string(), 0, "x"});
                                 }),
              nullptr);
    EXPECT_EQ(without_waiting_on(fifo,
                                 [&] {
                                     return font_face::open({fifo.string(), 0, "x"});
                                 }),
              nullptr);

    // A regular file in the same folder has to give its text, so an empty result above cannot come
    // from a reader that fails on everything.
    std::ofstream(root / "regular") << "held";
    EXPECT_EQ(read_cache_file(root / "regular", 1 << 20), "held");
}

TEST_F(cache_folder, a_link_planted_where_the_file_is_written_is_never_followed) {
    const fs::path file = root / "glyphs", victim = root / "victim";
    std::ofstream(victim) << "kept";
    // Every name a writer of this process could have used before.
    fs::create_symlink(victim, root / ("glyphs." + std::to_string(::getpid())));
    fs::create_symlink(victim, file);

    replace_cache_file(file, "written");
    EXPECT_EQ(contents(victim), "kept");
    EXPECT_EQ(contents(file), "written");
    // symlink_status looks at the entry itself; status would follow a link and report the regular
    // `victim` behind it.
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(file)));
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
}

// The id of a process that has ended.
pid_t ended_process() {
    // The child has to be waited for: until then it is a zombie and its id still names a process.
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
}

TEST_F(cache_folder, what_writers_that_are_gone_left_behind_is_removed) {
    const std::string gone = std::to_string(ended_process());
    const std::string alive = std::to_string(::getppid());
    // A leftover here is the file's name, a dot and the id of an ended process, alone or with a
    // dash and hexadecimal digits. An "x" straight after the id makes it another file.
    struct left_file {
        std::string name;
        bool stays;
    } const left[] = {
        {"glyphs." + gone, false}, {"glyphs." + gone + "-0123456789abcdef", false},
        {"glyphs." + alive, true}, {"glyphs." + alive + "-0123456789abcdef", true},
        {"glyphs.backup", true},   {"glyphs." + gone + "x", true},
        {"faces." + gone, true}, // another file's: its own readers and writers remove it
    };
    // A file that holds is only read, never written again: reading it clears up as well.
    const std::pair<const char*, std::function<void()>> uses[] = {
        {"a write", [&] { replace_cache_file(root / "glyphs", "written"); }},
        {"a read", [&] { EXPECT_EQ(read_cache_file(root / "glyphs", 100), "written"); }},
    };
    // The write comes first because the read expects the text it leaves. The leftovers are made
    // anew for each use, since the one before removed some.
    for (const auto& [what, use] : uses) {
        SCOPED_TRACE(what);
        for (const auto& l : left) std::ofstream(root / l.name) << "part";
        use();
        for (const auto& l : left) EXPECT_EQ(fs::exists(root / l.name), l.stays) << l.name;
        EXPECT_EQ(contents(root / "glyphs"), "written");
    }
}

} // namespace
} // namespace vuro::text
