#pragma once
// An entry of the player's object index table: a played-back object or the placeholder of one
// that has ended.

#include <cstdint>

namespace engine {
class GameObject;
class Transform;
}  // namespace engine
class ReplayObjectEventBase;

class IReplayObject {
public:
    virtual ~IReplayObject() = default;
    virtual engine::Transform* transform() = 0;
    virtual engine::GameObject* gameObject() = 0;
    // The pool key the engine object goes back under.
    virtual std::int32_t GetAssetHash() = 0;
    virtual void Excute(const ReplayObjectEventBase& evt) = 0;
    virtual void SetLerp(bool lerp) = 0;
};
