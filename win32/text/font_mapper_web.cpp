// The browser build's font mapper: the page puts the font files at the paths they have on Linux,
// and each request goes to the face fontconfig would give it there (text/page_face_choice.h).
#include "text/font_mapper.h"

#include "text/face_memory.h"
#include "text/page_face_choice.h"

#include <vector>

namespace vuro::text {

namespace {

const std::vector<face_location>& page_locations() {
    static const auto& all = *[] {
        auto* out = new std::vector<face_location>;
        for (const page_face& face : page_faces) out->push_back({face.file, 0, face.family, true});
        return out;
    }();
    return all;
}

} // namespace

// Nothing to load and nothing to remember: the faces are where the page put them.
font_mapper::font_mapper(FcConfig*) : loaded_(true) {}
font_mapper::font_mapper(std::function<FcConfig*()>, std::unique_ptr<face_memory>)
    : loaded_(true) {}
font_mapper::~font_mapper() = default;

const face_location* font_mapper::resolve(const font_request& request) {
    const page_face& face = page_face_for(request);
    return &page_locations()[std::size_t(&face - page_faces.data())];
}

} // namespace vuro::text
