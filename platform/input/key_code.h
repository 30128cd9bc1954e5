#pragma once
// The keyboard keys the game reads (the Android back key arrives as Escape).

namespace engine {

enum class KeyCode : int { None = 0, Escape = 27 };

}  // namespace engine
