// The faces that fontconfig chose, remembered in a file of the user's cache folder, so that a
// later run finds them without loading fontconfig's setup (tens of milliseconds). An entry
// holds only while the setup it was chosen under is as it was: the same fontconfig variables,
// every configuration file and font folder of the setup with the same modification time, and the
// font file itself unchanged. Anything else is looked up again.
#pragma once

#include "text/font_mapper.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace vuro::text {

class face_memory {
  public:
    // Kept in `file`; an empty path remembers nothing.
    explicit face_memory(std::filesystem::path file) : file_(std::move(file)) {}

    // $XDG_CACHE_HOME/vuro/faces, else ~/.cache/vuro/faces; empty when neither is known.
    static std::filesystem::path user_file();

    // What was remembered for `key`, when it still holds.
    std::optional<face_location> recall(const std::string& key);
    // Remembers `where`, which `config` chose for `key`. The file is written anew; when it
    // cannot be, nothing is said and the next run looks the face up again.
    void remember(const std::string& key, const face_location& where, FcConfig* config);

  private:
    struct entry {
        face_location where;
        std::int64_t size = 0;
        std::int64_t modified = 0;
    };
    struct setup {
        std::string variables;
        std::vector<std::pair<std::string, std::int64_t>> stamps; // path, modification time
        std::map<std::string, entry> entries;
    };

    setup& loaded();
    void write(const setup& s) const;

    std::filesystem::path file_;
    std::optional<setup> setup_;
};

} // namespace vuro::text
