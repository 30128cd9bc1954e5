#pragma once
// The attribute ids of units, buffs and damage. The members belong to the battle units; the
// utilities only need the type, so it is declared here with its fixed underlying type and
// defined (with the same form) where the members live.

#include <cstdint>

enum class AttrEnum : std::int32_t;
