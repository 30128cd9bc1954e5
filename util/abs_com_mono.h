#pragma once
// The base of the game layer's components: one set of engine notifications (those of
// engine::MonoBehaviour, overridden where needed), a memory release protocol, cached access to the
// model's animation-instancing component and navigation agent, and a per-component choice between
// game time (which follows the game speed) and real time.

#include "foundation/patch/patch_hook.h"
#include "platform/anim/animator.h"
#include "platform/core/mono_behaviour.h"
#include "platform/core/ref.h"
#include "platform/physics/nav_mesh_agent.h"
#include "util/i_fake_behaviour.h"
#include "util/i_memory_clear.h"

// The GPU animation-instancing component belongs to the battle presentation (it derives from
// AbsComMono); AnAvator is a template so that it is compiled where that class is complete.
namespace AnimationInstancing {
class AnimationInstancing;
}

// Not a scene component: the base of the game's components.
class AbsComMono : public engine::MonoBehaviour, public IMemoryClear, public IFakeBehaviour {
public:
    AbsComMono();
    AbsComMono(const AbsComMono& other);

    // Calls OnClearMemory.
    void ClearMemory() final;
    // True when the component or its scene object no longer exists.
    bool IsNull() final;

    // The animation controller: the field `animator` (none unless set), or a subclass's own.
    virtual engine::Animator* Animator();
    virtual int GetCharacterKind();
    virtual int GetCharacterCareer();

    // The model's animation-instancing component. When the cache is empty or its component was
    // destroyed: the first one on this object or its descendants, cached and returned as it is.
    // Otherwise GetCharacterKind() is first written into the cached one's soldierKind.
    template <class TAvatar = AnimationInstancing::AnimationInstancing>
    TAvatar* AnAvator();

    // The navigation agent on this object: cached while it exists, else looked up again (each
    // access, while there is none).
    engine::NavMeshAgent* Agent();

    bool IsIgnoreTimeScale() const;
    // The real (unscaled) frame time while in real time, else the game frame time.
    float DeltaTime() const;
    // Real time since start while in real time, else game time.
    float Time() const;
    // Stores the mode, then calls OnToggleIgnoreTimeScale with it (also when it did not change).
    void ToggleIgnoreTimeScale(bool _isIgnoreTimeScale);

    // False when the reference is empty or its component was destroyed; otherwise true when its
    // scene object exists (an inactive object still counts).
    static bool ToBool(const engine::Ref<AbsComMono>& com);

    engine::Ref<engine::Animator> animator;

protected:
    virtual void OnClearMemory();
    // Called after the time mode changed.
    virtual void OnToggleIgnoreTimeScale(bool _isIgnoreTimeScale);

    engine::Ref<engine::MonoBehaviour> m_animation;  // an AnimationInstancing (this class is incomplete here)
    engine::Ref<engine::NavMeshAgent> m_agent;
    bool mIsIgnoreTimeScale = false;
};

template <class TAvatar>
TAvatar* AbsComMono::AnAvator() {
    // One hook for every avatar class, written out because the operation is a template: it hands
    // back the component as the base class.
    using Site =
        Rw::Patch::Site<AbsComMono, "AnAvator", 0, Rw::Patch::Kind::Operation, AbsComMono*(AbsComMono*)>;
    if (const auto* hook = Site::Hook()) [[unlikely]]
        return dynamic_cast<TAvatar*>((*hook)(this));
    auto* cached = dynamic_cast<TAvatar*>(m_animation.Get());
    if (!cached) {
        cached = GetComponentInChildren<TAvatar>();
        m_animation = cached;
        return cached;
    }
    cached->soldierKind = GetCharacterKind();
    return cached;
}
