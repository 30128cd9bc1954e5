#pragma once
// The keyboard keys the game reads (the Android back key arrives as Escape; Return submits the
// selected UI element).

namespace engine {

enum class KeyCode : int { None = 0, Return = 13, Escape = 27 };

}  // namespace engine
