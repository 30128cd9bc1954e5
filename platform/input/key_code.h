#pragma once
// The keyboard keys the game reads (the Android back key arrives as Escape; Return submits the
// selected UI element; Space and P are keys of the test scenes).

namespace engine {

enum class KeyCode : int { None = 0, Return = 13, Escape = 27, Space = 32, P = 112 };

}  // namespace engine
