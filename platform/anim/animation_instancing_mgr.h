#pragma once
// GPU animation instancing as far as headless runs can go: the contract of the instancing
// component (the battle presentation's AnimationInstancing implements it) and a stand-in of the
// manager that shares a template's animation data with an instance. Nothing is drawn, so the
// manager records each gather and the component's own stand-ins record what they play.

#include <string>
#include <string_view>
#include <vector>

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

class AnimationInstancingMgr {
public:
    struct Gather {
        const engine::IAnimationInstancing* instance = nullptr;
        const engine::IAnimationInstancing* prototype = nullptr;
    };

    static AnimationInstancingMgr& Instance() {
        static AnimationInstancingMgr instance;
        return instance;
    }
    // Lets the instance's component share the animation data of the template's component.
    void GatherAnimationIstancing(engine::IAnimationInstancing& instance,
                                  engine::IAnimationInstancing& prototype) {
        m_gathers.push_back({&instance, &prototype});
    }
    const std::vector<Gather>& Gathers() const { return m_gathers; }
    void ResetGathers() { m_gathers.clear(); }

private:
    AnimationInstancingMgr() = default;
    std::vector<Gather> m_gathers;
};
