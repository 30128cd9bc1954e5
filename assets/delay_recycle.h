#pragma once
// Gives its object back to the model pool `delay` seconds of game time after Init.

#include <cstdint>
#include <string_view>

#include "foundation/patch/patch_hook.h"
#include "util/abs_com_mono.h"

class DelayRecycle : public AbsComMono {
public:
    DelayRecycle();
    DelayRecycle(const DelayRecycle& other) = default;

    // Starts the countdown for the pool of the key text.
    void Init(std::string_view path);
    void Update() override;

    float delay = 2.0f;
    float countdown = -1.0f;
    std::int32_t path = 0;  // the pool key, despite its name

    RW_PATCH_BASE(DelayRecycle, AbsComMono, Update, void());
};
