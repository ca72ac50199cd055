// Rendered glyphs kept for reuse, least recently used first out, within a byte budget.
#pragma once

#include "raster/glyph_blend.h"

#include <cstddef>
#include <cstdint>
#include <list>
#include <unordered_map>

namespace vuro::raster {

// Which glyph at which size: the face (a number its owner gives it), the horizontal and
// vertical size in 1/64 pixel, the glyph index and the owner's rendering flags.
struct glyph_key {
    std::uint32_t face = 0;
    std::int32_t x_size = 0;
    std::int32_t y_size = 0;
    std::uint32_t glyph = 0;
    std::uint32_t flags = 0;
    bool operator==(const glyph_key&) const = default;
};

// A glyph's coverage; (left, top) is where its top-left pixel lies relative to the pen position
// on the baseline, y growing downwards.
struct glyph_image {
    int left = 0;
    int top = 0;
    glyph_coverage coverage;
};

class glyph_cache {
  public:
    explicit glyph_cache(std::size_t byte_budget) : budget_(byte_budget) {}

    // The cached glyph, now the most recently used; null when absent. The pointer stays valid
    // until the next insert or clear.
    const glyph_image* find(const glyph_key& key);

    // Stores `image` (replacing an entry of the same key) and drops the least recently used
    // entries until the cache fits its budget again; the new entry itself always stays.
    const glyph_image& insert(const glyph_key& key, glyph_image image);

    void clear();
    std::size_t size() const { return entries_.size(); }
    std::size_t bytes() const { return bytes_; }

  private:
    struct key_hash {
        std::size_t operator()(const glyph_key& key) const;
    };
    struct entry {
        glyph_key key;
        glyph_image image;
    };
    using entry_list = std::list<entry>;

    void erase(entry_list::iterator it);

    std::size_t budget_;
    std::size_t bytes_ = 0;
    entry_list entries_; // most recently used first
    std::unordered_map<glyph_key, entry_list::iterator, key_hash> index_;
};

} // namespace vuro::raster
