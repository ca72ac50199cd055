// Runs one corpus program on the headless screen and compares the client area it drew with the
// golden picture Wine drew of it (scripts/wine-goldens).
//
// Usage: corpus_check PROGRAM GOLDEN.png TEXT-REGIONS OUT-DIR
//   TEXT-REGIONS  the program's text regions (see picture_compare.h); a missing file means none
//   OUT-DIR       on a mismatch, <name>.png (our picture) and <name>.diff.png are written there
#include "child_process.h"
#include "picture_compare.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <unistd.h>

namespace {

using namespace vuro::testing;
namespace fs = std::filesystem;

std::optional<rgb_image> draw_headless(const std::string& program, const fs::path& out_dir,
                                       const std::string& name) {
    fs::path snapshot = out_dir / (name + ".run" + std::to_string(getpid()) + ".png");
    // The screen of scripts/wine-goldens' Xvfb: its size is what the screen's millimetres, and so
    // MM_ISOTROPIC's fitting of the extents and the metric modes' units, are worked out from.
    auto run = run_child(program, {},
                         {{"VURO_DISPLAY", "headless"},
                          {"VURO_SCREEN", "1280x1024"},
                          {"VURO_INPUT", "idle; snapshot " + snapshot.string() + " client"}});
    std::cout << run.out;
    std::cerr << run.err;
    if (run.exit_status != 0)
        std::cerr << name << ": ended with status " << run.exit_status << " (signal " << run.signal
                  << ")\n";
    auto picture = read_png(snapshot);
    fs::remove(snapshot);
    if (run.exit_status != 0) return std::nullopt;
    return picture;
}

void report(const std::string& name, const comparison& result) {
    if (result.differing)
        std::cerr << name << ": " << result.differing
                  << " pixels outside the text regions differ from Wine's, within " << result.where
                  << "\n";
    for (const text_verdict& text : result.texts)
        if (!text.matches)
            std::cerr << name << ": text region " << text.region.box << ": our ink "
                      << text.ours_ink << ", Wine's " << text.golden_ink << " (background "
                      << std::hex << text.background << std::dec << ")\n";
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::cerr << "usage: corpus_check PROGRAM GOLDEN.png TEXT-REGIONS OUT-DIR\n";
        return 2;
    }
    std::string program = argv[1];
    fs::path golden_path = argv[2], regions_path = argv[3], out_dir = argv[4];
    std::string name = fs::path(program).stem().string();
    fs::create_directories(out_dir);

    auto golden = read_png(golden_path);
    if (!golden) {
        std::cerr << name << ": no golden picture " << golden_path
                  << "; make it under Wine with scripts/wine-goldens " << name
                  << ", look at it, and commit it\n";
        return 1;
    }
    std::vector<text_region> regions;
    if (fs::exists(regions_path)) {
        std::ifstream in(regions_path);
        std::string error;
        auto parsed = parse_text_regions(in, &error);
        if (!parsed) {
            std::cerr << regions_path << ": not a text region: " << error << "\n";
            return 1;
        }
        regions = *parsed;
    }

    auto ours = draw_headless(program, out_dir, name);
    if (!ours) {
        std::cerr << name << ": no picture from the headless run\n";
        return 1;
    }
    if (ours->width != golden->width || ours->height != golden->height) {
        std::cerr << name << ": our picture is " << ours->width << " x " << ours->height
                  << ", Wine's " << golden->width << " x " << golden->height << "\n";
        return 1;
    }
    comparison result = compare_pictures(*ours, *golden, regions);
    if (result.matches()) return 0;
    report(name, result);
    fs::path picture_path = out_dir / (name + ".png"), diff_path = out_dir / (name + ".diff.png");
    write_png(picture_path, *ours);
    write_png(diff_path, result.diff);
    std::cerr << name << ": our picture " << picture_path << "; the differences " << diff_path
              << " (differing pixels red, Wine's ink boxes green, ours magenta)\n";
    return 1;
}
