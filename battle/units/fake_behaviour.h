#pragma once
// The base of every light behaviour of a battle (casters, fighters, projectiles): a plain object
// hosted by the one FakeMono of its scene object, which forwards the engine's per-frame, physics,
// late, enable, disable and destroy calls to it through the guarded entries below. Behaviours are
// owned by shared_ptr: the host holds the ones attached to it, and whoever keeps a unit keeps it
// alive (a destroyed behaviour stays readable: IsNull() tells). Main thread only.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/anim/animation_instancing_mgr.h"
#include "platform/core/coroutine.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/math/quaternion.h"
#include "platform/math/vector3.h"
#include "platform/physics/nav_mesh_agent.h"
#include "util/i_fake_behaviour.h"
#include "util/i_memory_clear.h"

namespace engine {
class Animator;
class Component;
class Transform;
}  // namespace engine

class FakeCoroutine;
class FakeMono;
class FakeTransform;
class ScriptBinder;

class FakeBehaviour : public virtual IFakeBehaviour,
                      public virtual IMemoryClear,
                      public std::enable_shared_from_this<FakeBehaviour> {
public:
    // Which forwarded calls a behaviour wants: bit 1 per-frame, bit 2 physics step, bit 4 late.
    enum class LifeFlag : std::int32_t { None = 0, All = -1 };
    static constexpr std::int32_t kUpdateBit = 1;
    static constexpr std::int32_t kFixedUpdateBit = 2;
    static constexpr std::int32_t kLateUpdateBit = 4;

    FakeBehaviour();
    ~FakeBehaviour() override;
    FakeBehaviour(const FakeBehaviour&) = delete;
    FakeBehaviour& operator=(const FakeBehaviour&) = delete;

    static void BindScript(ScriptBinder& b);

    // The negation of the alive test.
    bool IsNull() override;
    // Runs OnClearMemory.
    void ClearMemory() override;

    // The host's object, kept after destruction (so that its owner can give it back to its pool).
    virtual engine::GameObject* GameObject() { return m_gameObject.Get(); }
    virtual std::string Name();
    virtual engine::Transform* Transform();
    virtual FakeMono* GetMono();
    virtual engine::Animator* Animator();
    virtual std::int32_t GetCharacterKind();
    virtual std::int32_t GetCharacterCareer();
    // The model's instanced-animation component found on attach; null when none.
    virtual engine::IAnimationInstancing* AnAvator();
    virtual engine::NavMeshAgent* Agent();

    virtual engine::Vector3 Position();
    virtual void SetPosition(engine::Vector3 value);
    virtual engine::Vector3 Forward();
    virtual void SetForward(engine::Vector3 value);
    virtual engine::Vector3 Up();
    virtual void SetUp(engine::Vector3 value);
    virtual engine::Vector3 Right();
    virtual void SetRight(engine::Vector3 value);
    engine::Quaternion Rotation();
    void SetRotation(engine::Quaternion value);

    virtual LifeFlag GetLifeFlag() = 0;

    bool IsIgnoreTimeScale() const { return mIsIgnoreTimeScale; }
    // The shared battle frame time, whatever this behaviour's own time mode.
    float DeltaTime() const;
    float Time() const;
    // Stores the mode, then calls OnToggleIgnoreTimeScale with it.
    void ToggleIgnoreTimeScale(bool isIgnoreTimeScale);

    // Waiting routines on the host, only while its object is active (none otherwise).
    engine::CoroutineHandle StartCoroutine(engine::Coroutine routine);
    engine::CoroutineHandle StartCoroutine(const std::string& name, engine::Coroutine routine);
    void StopCoroutine(const engine::CoroutineHandle& handle);
    void StopCoroutine(const std::string& name);
    void StopAllCoroutines();

    void BindTransform(std::shared_ptr<FakeTransform> t);

    // The alive test: set, alive and its scene object still there.
    static bool Alive(const FakeBehaviour* b);
    explicit operator bool() const { return Alive(this); }

    // Stores the interval and a random phase in [interval x 0.5, interval).
    void SetInterval(float interval);

    // The engine component T on the behaviour's object, or null.
    template <class T>
    T* GetComponent() {
        engine::GameObject* go = GameObject();
        return go ? go->GetComponent<T>() : nullptr;
    }

    // --- guarded entries, called by the host
    void AwakeByMono(FakeMono* host);
    void UpdateByMono(float deltaTime);
    void LateUpdateByMono();
    void FixedUpdateByMono();
    void OnEnableByMono();
    void OnDisableByMono();
    void OnDestroyByMono();

    engine::Ref<FakeMono> mono;
    std::unique_ptr<FakeCoroutine> cm;
    std::shared_ptr<FakeTransform> fake_transform;
    engine::Ref<engine::GameObject> m_gameObject;
    engine::Ref<engine::GameObject> m_gameObject_c;
    bool isStarted = false;
    engine::Ref<engine::Component> m_anAvator;
    engine::Ref<engine::NavMeshAgent> agent;
    bool mIsIgnoreTimeScale = false;
    bool is_alvie = true;
    float interval = -1.0f;
    float clock = 0.0f;

protected:
    virtual void OnClearMemory() {}
    virtual void OnToggleIgnoreTimeScale(bool isIgnoreTimeScale);
    // Once, when attached to its host.
    virtual void Awake() = 0;
    // Once, when the deferred start succeeds.
    virtual void Start() = 0;
    virtual void Update() = 0;
    virtual void OnDestroy() = 0;
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}

private:
    static engine::Coroutine DelayStart(std::weak_ptr<FakeBehaviour> self);

    engine::IAnimationInstancing* m_anAvatorPtr = nullptr;
};
