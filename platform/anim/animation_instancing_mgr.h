#pragma once
// The contract of the GPU animation-instancing component as the layers below the battle
// presentation see it (the presentation's AnimationInstancing implements it; its manager and the
// instancing registry are in battle/presentation and platform/anim/instancing_layer.h).

#include <string>
#include <string_view>

namespace engine {

// Implemented by the component that plays baked GPU animations on an instanced model. Whether it
// runs on game or real time is the implementing component's own time mode.
class IAnimationInstancing {
public:
    virtual ~IAnimationInstancing() = default;
    virtual void PlayAnimation(std::string_view name) = 0;
    // Holds the current frame until resumed.
    virtual void Pause() = 0;
    virtual void Resume() = 0;
    virtual bool IsPaused() const = 0;
    // Binds the avatar to the instancing data of the model (enemies pass true, false), and
    // releases the instance again; an avatar without instancing data does nothing.
    virtual void SetInstance(std::string_view modelName, bool isEnemy, bool second) {
        (void)modelName;
        (void)isEnemy;
        (void)second;
    }
    virtual void TryRemove() {}
};

}  // namespace engine
