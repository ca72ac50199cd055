#include "display/recording.h"
#include "display/snapshot.h"
#include "kernel/diagnostics.h"

namespace vuro::display {

recording::recording(const script_command& command, milliseconds start)
    : file_(command.file), area_(command.area), rate_(command.frame_rate), line_(command.line),
      start_(start) {}

// Whole milliseconds, so that a rate that does not divide a second keeps its pace on average.
milliseconds recording::moment_of(std::uint64_t frame) const {
    return start_ + frame * 1000 / static_cast<milliseconds>(rate_);
}

void recording::until(const headless_screen& screen, milliseconds moment) {
    std::uint64_t last = taken_;
    while (moment_of(last) < moment) ++last;
    if (last == taken_) return;
    milliseconds shown = moment_of(last) - moment_of(taken_);
    // Before anything is on the screen there is nothing to show: those frames are left out.
    with_area_pixels(screen, area_,
                     [&](raster::surface_view pixels) { frames_.add(pixels, shown); });
    taken_ = last;
}

std::optional<std::string> recording::finish(const headless_screen& screen, milliseconds moment) {
    until(screen, moment);
    if (frames_.empty()) {
        auto missing = with_area_pixels(screen, area_, [&](raster::surface_view pixels) {
            frames_.add(pixels, moment_of(1) - moment_of(0));
        });
        if (missing) return missing;
    }
    auto failure = frames_.write(file_);
    if (!failure) return std::nullopt;
    return "cannot write " + diagnostics::shown(file_, diagnostics::path_limit) + ": " + *failure;
}

} // namespace vuro::display
