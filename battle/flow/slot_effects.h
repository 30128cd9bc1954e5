#pragma once
// The effect routine the slots and slot models share: an effect asset taken from the pool by
// name, named after it and hung under a parent at zero with scale one, its particle systems
// played; with auto-recycling it goes back to the pool after its longest particle system
// (start delay + duration), without it it stays until somebody removes it (effects are found
// again by their object name under the parent). An effect the pool cannot supply is skipped and
// its callback is not called.

#include <functional>
#include <string>

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

struct SlotEffects {
    using Callback = std::function<void(engine::GameObject*)>;

    static void Play(engine::Transform* parent, const std::string& aname, bool autoRecycle,
                     const Callback& callback = nullptr);
    // The child of that name under the parent, or null.
    static engine::GameObject* Find(engine::Transform* parent, const std::string& aname);
    // Hands the effect object back to the pool under the key of its asset.
    static void Recycle(engine::GameObject* effect, const std::string& aname);
    // The longest start delay + duration over the object's particle systems (0 without any).
    static float Longest(engine::GameObject* effect);
};
