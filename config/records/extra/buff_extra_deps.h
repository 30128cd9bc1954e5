#pragma once
// Declarations the hand-written members of buff need.

#include <optional>
