#pragma once

#include <QByteArray>
#include <cstddef>
#include <cstdint>

namespace quayline::fuzz {

// The fuzzer's bytes read one at a time; past the end every read gives 0,
// so a short input still makes a whole case.
class Input {
public:
    Input(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    bool more() const { return pos_ < size_; }
    int next() { return pos_ < size_ ? data_[pos_++] : 0; }
    // Up to `n` bytes, fewer where the input ends.
    QByteArray take(int n) {
        QByteArray out;
        while (n-- > 0 && more()) out += static_cast<char>(next());
        return out;
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t pos_ = 0;
};

}  // namespace quayline::fuzz
