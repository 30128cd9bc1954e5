#pragma once
// The direction of a change reported to a ValueChange listener (util/observer_dictionary.h).

#include <cstdint>

enum class ValueChangeStatus : std::int32_t {
    Equel = 0,
    Big = 1,
    Small = 2,
};
