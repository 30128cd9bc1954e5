#pragma once
// Relays the integer animation events of its object's animation to one callback.

#include <cstdint>
#include <utility>

#include "foundation/base/delegate.h"
#include "platform/core/mono_behaviour.h"

namespace Rw::Mono {

class AnimEventCallback : public engine::MonoBehaviour {
public:
    using Callback = Delegate<void(std::int32_t)>;

    AnimEventCallback() = default;
    // A copy has no callback: it belongs to whoever registered it on the original.
    AnimEventCallback(const AnimEventCallback& other) : engine::MonoBehaviour(other) {}

    // Replaces the callback.
    void Regist(Callback action) { callback = std::move(action); }
    // The animation event entry.
    void OnEvent(std::int32_t value);
    void OnDestroy() override { callback = nullptr; }

    Callback callback;
};

}  // namespace Rw::Mono
