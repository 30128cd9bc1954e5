#pragma once
// The application state values passed to the hidden component's lifecycle listeners.

#include <cstdint>

namespace Rw::Mono {

class LifecycleManager {
public:
    enum class Status : std::int32_t {
        Pause = 0,
        Resume = 1,
        Quit = 2,
        FocusOn = 3,
        FocusOff = 4,
        BecameVisible = 5,
        BecameInvisible = 6,
    };
};

}  // namespace Rw::Mono
