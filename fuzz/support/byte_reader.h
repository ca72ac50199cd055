// The fuzzer's input read from the front: whole numbers in little-endian order (zero once the
// input is used up), choices, extreme values and short texts.
#pragma once

#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <string>

namespace vuro::fuzz {

class byte_reader {
  public:
    byte_reader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    bool empty() const { return size_ == 0; }

    template <class T> T take() {
        T value{};
        const std::size_t n = sizeof(T) < size_ ? sizeof(T) : size_;
        std::memcpy(&value, data_, n);
        data_ += n;
        size_ -= n;
        return value;
    }

    // One of `count` choices.
    unsigned pick(unsigned count) { return take<std::uint8_t>() % count; }

    // A coordinate or size: mostly small, often at the edges that break arithmetic.
    int number() {
        static constexpr int edges[] = {0,           -1,          1,       32767,
                                        -32768,      65536,       INT_MAX, INT_MIN,
                                        INT_MAX - 1, INT_MIN + 1, 1 << 24, -(1 << 24)};
        const std::uint8_t how = take<std::uint8_t>();
        if (how < 160) return take<std::int16_t>() % 2048;
        if (how < 224) return edges[how % std::size(edges)];
        return take<std::int32_t>();
    }

    // A text of up to 255 bytes, NUL bytes included.
    std::string text() {
        std::size_t length = take<std::uint8_t>();
        if (length > size_) length = size_;
        std::string result(reinterpret_cast<const char*>(data_), length);
        data_ += length;
        size_ -= length;
        return result;
    }

    // What is left, as a text.
    std::string rest() {
        std::string result(reinterpret_cast<const char*>(data_), size_);
        data_ += size_;
        size_ = 0;
        return result;
    }

  private:
    const std::uint8_t* data_;
    std::size_t size_;
};

} // namespace vuro::fuzz
