// The faces memory's reader with any file, through the mapper that consults it. The first byte
// chooses the file: raw bytes as they are, or edits of a real file written under the fuzzer's
// own fontconfig setup (support/private_font.h). A file made to lie reaches every word the
// reader takes; whatever it says, a face is found.
#include "private_font.h"
#include "text/cache_file.h"
#include "text/face_memory.h"
#include "text/font_mapper.h"

#include <fontconfig/fontconfig.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

namespace {

using namespace vuro::text;
namespace fs = std::filesystem;

fs::path memory_file() {
    return vuro::fuzz::private_font::get().folder() / "memory" / "faces";
}

// A setup with the one font's folder, loaded once: a mapper takes a reference to it each time.
FcConfig* setup() {
    static FcConfig* config = [] {
        const auto& files = vuro::fuzz::private_font::get();
        const fs::path conf = files.folder() / "fonts.conf";
        std::ofstream(conf) << "<?xml version=\"1.0\"?>\n<fontconfig><dir>"
                            << files.font().parent_path().string() << "</dir><cachedir>"
                            << (files.folder() / "fc-cache").string()
                            << "</cachedir></fontconfig>\n";
        FcConfig* made = FcConfigCreate();
        FcConfigParseAndLoad(made, reinterpret_cast<const FcChar8*>(conf.c_str()), FcTrue);
        FcConfigBuildFonts(made);
        return made;
    }();
    return config;
}

font_request request(const char* face, int pitch_and_family, int charset) {
    font_request r;
    r.height = 20;
    r.weight = 400;
    r.charset = static_cast<std::uint8_t>(charset);
    r.pitch_and_family = static_cast<std::uint8_t>(pitch_and_family);
    r.face_name = face;
    return r;
}

void resolve_through_memory() {
    auto load = [] {
        FcConfigReference(setup());
        return setup();
    };
    font_mapper mapper(load, std::make_unique<face_memory>(memory_file()));
    for (const font_request& r : {request("DejaVu Sans Mono", 0x31, 0),
                                  request("No Such Face", 0x12, 128), request("", 0, 1)})
        if (!mapper.resolve(r)) std::abort(); // the setup has a face for every request
}

const std::string& real_file() {
    static const std::string bytes = [] {
        resolve_through_memory();
        std::string out = read_cache_file(memory_file(), 1 << 20);
        if (out.empty()) std::abort();
        return out;
    }();
    return bytes;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    (void)real_file();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    replace_cache_file(memory_file(),
                       data[0] % 2 ? vuro::fuzz::edited(real_file(), rest) : std::string(rest));
    resolve_through_memory();
    return 0;
}
