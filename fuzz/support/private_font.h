// A folder of the fuzzer's own with a copy of a font, made once per process and removed when it
// ends.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

namespace vuro::fuzz {

class private_font {
  public:
    static const private_font& get() {
        static const private_font made;
        return made;
    }
    const std::filesystem::path& folder() const { return folder_; }
    const std::filesystem::path& font() const { return font_; }

  private:
    private_font() {
        std::string name = (std::filesystem::temp_directory_path() / "vuro-fuzz-XXXXXX").string();
        if (!::mkdtemp(name.data())) std::abort();
        folder_ = name;
        font_ = std::filesystem::canonical(folder_) / "mono.ttf";
        std::filesystem::copy_file("/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf", font_);
    }
    ~private_font() {
        std::error_code error;
        std::filesystem::remove_all(folder_, error);
    }
    std::filesystem::path folder_;
    std::filesystem::path font_;
};

// The input's bytes over a copy of `real`: a list of edits, each an offset (4 bytes, taken
// modulo the size), a length (1 byte, 1 to 8) and that many bytes written there.
inline std::string edited(std::string real, std::string_view edits) {
    while (edits.size() >= 6 && !real.empty()) {
        std::uint32_t offset = 0;
        for (int i = 0; i < 4; ++i) offset |= std::uint32_t(std::uint8_t(edits[i])) << (8 * i);
        const std::size_t length = std::size_t(std::uint8_t(edits[4]) % 8) + 1;
        edits.remove_prefix(5);
        const std::string_view bytes = edits.substr(0, length);
        edits.remove_prefix(bytes.size());
        const std::size_t at = offset % real.size();
        real.replace(at, std::min(bytes.size(), real.size() - at), bytes);
    }
    return real;
}

} // namespace vuro::fuzz
