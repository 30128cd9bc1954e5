#pragma once
// JSON numbers read into an int32 field: those that fit read as themselves, the others (a float,
// a number beyond int32 either way, one beyond every integer type, a bool) must fail cleanly.

namespace jsontest {

struct Int32Case {
    const char* number;
    bool reads;
    int value;
};

inline constexpr Int32Case kInt32Cases[] = {
    {"7", true, 7},
    {"-7", true, -7},
    {"2147483647", true, 2147483647},
    {"1e40", false, 0},
    {"2.9", false, 0},
    {"4294967297", false, 0},
    {"-2147483649", false, 0},
    {"18446744073709551615", false, 0},
    {"true", false, 0},
};

}  // namespace jsontest
