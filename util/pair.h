#pragma once
// Small value records read from config cells ("3_7", "2&1001&50") or holding a grid position.

#include <cstdint>
#include <string_view>

struct Pair {
    static constexpr char SPLITCHAR = '_';

    int32_t Key = 0;
    int32_t Value = 0;

    // "3_7" gives Key 3 and Value 7; empty text gives 0 and 0. Parts past the second are ignored.
    // Throws std::out_of_range with fewer than two parts or a number outside int32, and
    // std::invalid_argument for a part that is not a decimal number.
    static Pair Parse(std::string_view data);

    friend bool operator==(const Pair&, const Pair&) = default;
};

struct KeyAndValue {
    uint8_t type = 0;
    int32_t key = 0;
    int32_t value = 0;

    // "2&1001&50" gives type 2, key 1001, value 50. Empty text throws std::invalid_argument naming
    // "data"; otherwise the same errors as Pair::Parse (type must fit in 0..255).
    static KeyAndValue Parse(std::string_view data);

    friend bool operator==(const KeyAndValue&, const KeyAndValue&) = default;
};

class Pos {
public:
    int32_t x = 0;
    int32_t y = 0;
};
