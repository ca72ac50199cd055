/*
 * A recency-ordered list owns the entries and a hash index maps each key to its list node, so
 * finding, promoting and evicting need no scan. Both containers and the byte total must change
 * together, which is why single removals go through erase().
 */
#include "raster/glyph_cache.h"
#include "raster/hash.h"

namespace vuro::raster {

namespace {

// What an entry costs besides its pixels: list node, index node, bookkeeping.
constexpr std::size_t entry_overhead = 128;

std::size_t cost(const glyph_image& image) {
    return image.coverage.bytes() + entry_overhead;
}

} // namespace

std::size_t glyph_cache::key_hash::operator()(const glyph_key& key) const {
    const std::uint64_t h = fnv1a()
                                .add(key.face)
                                .add(std::uint32_t(key.x_size))
                                .add(std::uint32_t(key.y_size))
                                .add(key.glyph)
                                .add(key.flags)
                                .value();
    // Multiplication carries differences only upwards: sizes 64 apart leave the low six bits of h
    // equal, so higher bits are folded down.
    return static_cast<std::size_t>(h ^ (h >> 29));
}

const glyph_image* glyph_cache::find(const glyph_key& key) {
    auto found = index_.find(key);
    if (found == index_.end()) return nullptr;
    // Relinks the node without moving the entry, so the iterator in index_ stays valid.
    entries_.splice(entries_.begin(), entries_, found->second);
    return &found->second->image;
}

const glyph_image& glyph_cache::insert(const glyph_key& key, glyph_image image) {
    // emplace below would keep an existing key's old iterator.
    if (auto found = index_.find(key); found != index_.end()) erase(found->second);
    bytes_ += cost(image);
    entries_.push_front({key, std::move(image)});
    index_.emplace(key, entries_.begin());
    while (bytes_ > budget_ && entries_.size() > 1) erase(std::prev(entries_.end()));
    return entries_.front().image;
}

void glyph_cache::clear() {
    index_.clear();
    entries_.clear();
    bytes_ = 0;
}

void glyph_cache::erase(entry_list::iterator it) {
    bytes_ -= cost(it->image);
    // The key lives inside the list node, so the node goes last.
    index_.erase(it->key);
    entries_.erase(it);
}

} // namespace vuro::raster
