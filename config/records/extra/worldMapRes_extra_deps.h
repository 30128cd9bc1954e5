#pragma once
// Declarations the hand-written members of worldMapRes need.

#include <cstdint>
#include <optional>
#include <unordered_map>
