#pragma once
// Declarations the hand-written members of restraint need.

#include <cstddef>
#include <cstdint>
#include <optional>
