#pragma once
// What an animation curve or clip does outside its keys' time range.

namespace engine {

enum class WrapMode {
    Default = 0,       // the owner's setting (an animation clip's: its Animation's); a curve clamps
    Once = 1,          // a clip stops at its end; a curve holds the end value
    Clamp = 1,         // the same as Once
    Loop = 2,          // starts over from the beginning
    PingPong = 4,      // runs back and forth
    ClampForever = 8,  // holds the end value and keeps playing
};

}  // namespace engine
