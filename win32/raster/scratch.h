// Working lists kept from call to call, so that a figure drawn again allocates nothing once its
// lists have grown. One that a single huge call grew past what ordinary figures need is given
// back when the call is done, so that the call does not hold its memory for the rest of the run.
#pragma once

#include <cstddef>
#include <tuple>
#include <vector>

namespace vuro::raster {

inline constexpr std::size_t most_kept_scratch_bytes = std::size_t{1} << 20;

// Gives back the list's memory when it holds more than ordinary figures need.
template <class T> void trim_scratch(std::vector<T>& list) {
    if (list.capacity() * sizeof(T) > most_kept_scratch_bytes) std::vector<T>().swap(list);
}

// Trims the lists when the scope ends.
template <class... T> class scratch_scope {
  public:
    explicit scratch_scope(std::vector<T>&... lists) : lists_(lists...) {}
    ~scratch_scope() {
        std::apply([](auto&... list) { (trim_scratch(list), ...); }, lists_);
    }
    scratch_scope(const scratch_scope&) = delete;
    scratch_scope& operator=(const scratch_scope&) = delete;

  private:
    std::tuple<std::vector<T>&...> lists_;
};

} // namespace vuro::raster
