// The browser build's choice of face (it has no fontconfig) held up against the Linux mapper's,
// both among the faces of the two font packages the Linux build is installed with.
#include "text/font_mapper.h"
#include "text/page_face_choice.h"

#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace vuro::text {
namespace {

namespace fs = std::filesystem;

// The faces fonts-dejavu-core and fonts-ipafont-mincho install.
const char* const package_faces[] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSansMono-Bold.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSerif-Bold.ttf",
    "/usr/share/fonts/opentype/ipafont-mincho/ipam.ttf",
    "/usr/share/fonts/opentype/ipafont-mincho/ipamp.ttf",
};

// A fontconfig setup with the system's rules and only the packages' faces (linked into a folder
// of their own), whatever else the machine has installed.
class package_fonts {
  public:
    package_fonts() {
        fs::create_directories(root_ / "faces");
        for (const char* face : package_faces)
            fs::create_symlink(face, root_ / "faces" / fs::path(face).filename());
        fs::path conf = root_ / "fonts.conf";
        std::ofstream(conf) << "<?xml version=\"1.0\"?>\n<fontconfig>\n"
                            << "<include ignore_missing=\"yes\">/etc/fonts/conf.d</include>\n"
                            << "<dir>" << (root_ / "faces").string() << "</dir>\n"
                            << "<cachedir>" << (root_ / "cache").string() << "</cachedir>\n"
                            << "</fontconfig>\n";
        config_ = FcConfigCreate();
        loaded_ =
            FcConfigParseAndLoad(config_, reinterpret_cast<const FcChar8*>(conf.c_str()), FcTrue) &&
            FcConfigBuildFonts(config_);
    }
    ~package_fonts() { fs::remove_all(root_); }

    bool loaded() const { return loaded_; }
    // Hands the setup over to a mapper.
    FcConfig* take() { return std::exchange(config_, nullptr); }

  private:
    fs::path root_ =
        fs::temp_directory_path() / ("vuro_page_face_choice_test_" + std::to_string(getpid()));
    FcConfig* config_ = nullptr;
    bool loaded_ = false;
};

// The names that matter: the library's own text, the caption's, the message box's and the stock
// fonts', names learners use, generic names, and the page's own families (Latin and Japanese,
// full names included).
const char* const names[] = {
    "",
    "MSMINCHO",
    "sans-serif",
    "MS Shell Dlg",
    "MS Sans Serif",
    "System",
    "Courier",
    "Arial",
    "Courier New",
    "Times New Roman",
    "Consolas",
    "Verdana",
    "Comic Sans MS",
    "Lucida Console",
    "MS Gothic",
    "MS Mincho",
    "\x82\x6c\x82\x72 \x83\x53\x83\x56\x83\x62\x83\x4e", // "MS Gothic" in Shift-JIS
    "monospace",
    "serif",
    "DejaVu Sans",
    "dejavu sans mono",
    "DejaVu Serif",
    "DejaVu Sans Bold",
    "DejaVu Serif Bold",
    "IPAMincho",
    "IPAPMincho",
    "IPA\xe6\x98\x8e\xe6\x9c\x9d",
    "IPA P\xe6\x98\x8e\xe6\x9c\x9d",
};

TEST(page_face_choice, is_the_linux_mappers_among_the_packages_faces) {
    package_fonts fonts;
    ASSERT_TRUE(fonts.loaded());
    font_mapper linux_mapper(fonts.take());
    for (const char* name : names)
        for (int pitch = 0; pitch < 4; ++pitch)
            for (int family :
                 {FF_DONTCARE, FF_ROMAN, FF_SWISS, FF_MODERN, FF_SCRIPT, FF_DECORATIVE})
                for (int charset : {ANSI_CHARSET, DEFAULT_CHARSET, SHIFTJIS_CHARSET, OEM_CHARSET})
                    for (int weight : {0, FW_THIN, FW_NORMAL, FW_MEDIUM, FW_SEMIBOLD, FW_BOLD})
                        for (bool italic : {false, true}) {
                            font_request r;
                            r.height = -16;
                            r.weight = weight;
                            r.italic = italic;
                            r.charset = std::uint8_t(charset);
                            r.out_precision = italic ? OUT_TT_PRECIS : OUT_DEFAULT_PRECIS;
                            r.pitch_and_family = std::uint8_t(pitch | family);
                            r.face_name = name;
                            const face_location* linux_face = linux_mapper.resolve(r);
                            ASSERT_NE(linux_face, nullptr);
                            EXPECT_EQ(page_face_for(r).file, linux_face->file)
                                << '"' << name << "\" pitch " << pitch << " family " << family
                                << " charset " << charset << " weight " << weight
                                << (italic ? " italic" : "");
                        }
}

// The requests the layer itself makes, each in the face the headless screen shows.
TEST(page_face_choice, gives_the_layers_own_requests_their_faces) {
    struct layer_request {
        const char* what;
        int weight;
        int charset;
        int pitch_and_family;
        const char* face_name;
        const char* file;
    } const cases[] = {
        {"the library's text", FW_MEDIUM, SHIFTJIS_CHARSET, VARIABLE_PITCH | FF_ROMAN, "MSMINCHO",
         "ipam.ttf"},
        {"the caption", FW_BOLD, ANSI_CHARSET, VARIABLE_PITCH | FF_SWISS, "sans-serif",
         "DejaVuSans-Bold.ttf"},
        {"the message box", FW_NORMAL, DEFAULT_CHARSET, 0, "MS Shell Dlg", "DejaVuSans.ttf"},
        {"SYSTEM_FONT", FW_BOLD, ANSI_CHARSET, VARIABLE_PITCH | FF_SWISS, "System",
         "DejaVuSans-Bold.ttf"},
        {"ANSI_FIXED_FONT", FW_NORMAL, ANSI_CHARSET, FIXED_PITCH | FF_MODERN, "Courier",
         "DejaVuSansMono.ttf"},
        {"OEM_FIXED_FONT", FW_NORMAL, OEM_CHARSET, FIXED_PITCH | FF_MODERN, "",
         "DejaVuSansMono.ttf"},
        {"a fixed-pitch Japanese request", FW_NORMAL, SHIFTJIS_CHARSET, FIXED_PITCH, "",
         "ipam.ttf"},
        {"a proportional Japanese request", FW_NORMAL, SHIFTJIS_CHARSET, VARIABLE_PITCH, "",
         "ipam.ttf"},
        {"a proportional Japanese face by name", FW_NORMAL, SHIFTJIS_CHARSET, VARIABLE_PITCH,
         "IPAPMincho", "ipamp.ttf"},
    };
    for (const layer_request& c : cases) {
        font_request r;
        r.weight = c.weight;
        r.charset = std::uint8_t(c.charset);
        r.pitch_and_family = std::uint8_t(c.pitch_and_family);
        r.face_name = c.face_name;
        EXPECT_EQ(fs::path(page_face_for(r).file).filename(), c.file) << c.what;
    }
}

} // namespace
} // namespace vuro::text
