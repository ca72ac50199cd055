// Font request to installed face, through fontconfig: the face name first, then the character
// set, family and pitch.
#pragma once

#include "text/font_request.h"

#if defined(__EMSCRIPTEN__)
// The browser build has no fontconfig: its faces are files at fixed paths (font_mapper_web.cpp).
using FcConfig = struct no_fontconfig;
#else
#include <fontconfig/fontconfig.h>
#endif

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>

namespace vuro::text {

struct face_location {
    std::string file;           // canonical path of the font file
    int index = 0;              // face index within the file
    std::string family;         // the face's (first) family name
    bool covers_charset = true; // false: no installed face has the glyphs of the request's charset
};

class face_memory;

class font_mapper {
  public:
    // Takes over one reference to `config`; null (fontconfig could not start) matches nothing.
    explicit font_mapper(FcConfig* config);
    // Asks `memory` first and calls `load` for the configuration only when a request is not
    // remembered there; takes over the reference `load` returns.
    font_mapper(std::function<FcConfig*()> load, std::unique_ptr<face_memory> memory);
    ~font_mapper();
    font_mapper(const font_mapper&) = delete;
    font_mapper& operator=(const font_mapper&) = delete;

    // The face for `request`, or null when no usable font is installed. Only the face name,
    // weight, italic, charset, output precision and pitch and family choose the face; each
    // distinct choice is matched once. When the choice fails, or falls back to a face without
    // the charset's glyphs, one line on standard error says so, the first time only.
    const face_location* resolve(const font_request& request);

  private:
    struct query {
        std::string face; // lower case, at most 31 characters
        int weight;
        bool italic;
        std::uint8_t charset;
        std::uint8_t out_precision;
        std::uint8_t pitch_and_family;
        // Spelled out: the browser build's C++ library has no three-way comparison of strings.
        bool operator<(const query& o) const {
            return std::tie(face, weight, italic, charset, out_precision, pitch_and_family) <
                   std::tie(o.face, o.weight, o.italic, o.charset, o.out_precision,
                            o.pitch_and_family);
        }
    };

    std::optional<face_location> match(const query& q, const std::string& face_name);
    static std::string memory_key(const query& q);
    std::optional<face_location> match_name(const query& q, const std::string& face_name);
    std::optional<face_location> match_attributes(const query& q);
    FcConfig* config();

    FcConfig* config_ = nullptr;
    bool loaded_ = false;
    std::function<FcConfig*()> load_;
    std::unique_ptr<face_memory> memory_;
    std::map<query, std::optional<face_location>> resolved_;
};

} // namespace vuro::text
