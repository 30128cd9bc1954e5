/*
 * Gives plain C++ objects the life cycle of an engine component, driven by a FakeMono host. A
 * transform is bound first; AwakeByMono then ties the object to its host, calls Awake and leaves
 * Start to a delayed routine. The host's update calls pass only once Start is due and while the
 * object is alive, and OnDestroyByMono ends it all. Position, rotation and directions are
 * forwarded to the bound FakeTransform, and coroutines to a FakeCoroutine made on awake. Without
 * these the calls do nothing or return empty values.
 */
#include "battle/units/fake_behaviour.h"

#include <utility>

#include "battle/units/fake_behaviour_manager.h"
#include "battle/units/fake_coroutine.h"
#include "battle/units/fake_mono.h"
#include "battle/units/fake_transform.h"
#include "foundation/mono/coroutine_manager.h"
#include "foundation/mono/rw_single_mono.h"
#include "foundation/patch/patch_hook.h"
#include "platform/base/random.h"
#include "platform/core/component.h"
#include "platform/core/transform.h"

FakeBehaviour::FakeBehaviour() {
    RW_PATCH_CTOR(FakeBehaviour);
}

FakeBehaviour::~FakeBehaviour() = default;

bool FakeBehaviour::IsNull() {
    RW_PATCH(FakeBehaviour, IsNull);
    return !Alive(this);
}

void FakeBehaviour::ClearMemory() {
    RW_PATCH(FakeBehaviour, ClearMemory);
    OnClearMemory();
}

std::string FakeBehaviour::Name() {
    RW_PATCH(FakeBehaviour, Name);
    engine::GameObject* go = GameObject();
    return go ? go->Name() : std::string();
}

engine::Transform* FakeBehaviour::Transform() {
    RW_PATCH(FakeBehaviour, Transform);
    return fake_transform ? fake_transform->transform() : nullptr;
}

FakeMono* FakeBehaviour::GetMono() {
    RW_PATCH(FakeBehaviour, GetMono);
    return mono.Get();
}

engine::Animator* FakeBehaviour::Animator() {
    RW_PATCH(FakeBehaviour, Animator);
    return nullptr;
}

std::int32_t FakeBehaviour::GetCharacterKind() {
    RW_PATCH(FakeBehaviour, GetCharacterKind);
    return 0;
}

std::int32_t FakeBehaviour::GetCharacterCareer() {
    RW_PATCH(FakeBehaviour, GetCharacterCareer);
    return 0;
}

engine::IAnimationInstancing* FakeBehaviour::AnAvator() {
    RW_PATCH(FakeBehaviour, AnAvator);
    // The interface pointer is handed out only while m_anAvator, the same object held as a
    // component, is still set.
    return m_anAvator ? m_anAvatorPtr : nullptr;
}

engine::NavMeshAgent* FakeBehaviour::Agent() {
    RW_PATCH(FakeBehaviour, Agent);
    return agent.Get();
}

engine::Vector3 FakeBehaviour::Position() {
    RW_PATCH(FakeBehaviour, Position);
    return fake_transform ? fake_transform->position() : engine::Vector3{};
}

void FakeBehaviour::SetPosition(engine::Vector3 value) {
    RW_PATCH(FakeBehaviour, SetPosition, value);
    if (fake_transform) fake_transform->SetPosition(value);
}

engine::Vector3 FakeBehaviour::Forward() {
    RW_PATCH(FakeBehaviour, Forward);
    return fake_transform ? fake_transform->forward() : engine::Vector3{};
}

void FakeBehaviour::SetForward(engine::Vector3 value) {
    RW_PATCH(FakeBehaviour, SetForward, value);
    if (fake_transform) fake_transform->SetForward(value);
}

engine::Vector3 FakeBehaviour::Up() {
    RW_PATCH(FakeBehaviour, Up);
    return fake_transform ? fake_transform->up() : engine::Vector3{};
}

void FakeBehaviour::SetUp(engine::Vector3 value) {
    RW_PATCH(FakeBehaviour, SetUp, value);
    if (fake_transform) fake_transform->SetUp(value);
}

engine::Vector3 FakeBehaviour::Right() {
    RW_PATCH(FakeBehaviour, Right);
    return fake_transform ? fake_transform->right() : engine::Vector3{};
}

void FakeBehaviour::SetRight(engine::Vector3 value) {
    RW_PATCH(FakeBehaviour, SetRight, value);
    if (fake_transform) fake_transform->SetRight(value);
}

engine::Quaternion FakeBehaviour::Rotation() {
    RW_PATCH(FakeBehaviour, Rotation);
    // All zeros is not the identity and not a valid rotation; it only marks that no transform is
    // bound.
    return fake_transform ? fake_transform->rotation() : engine::Quaternion{0.0f, 0.0f, 0.0f, 0.0f};
}

void FakeBehaviour::SetRotation(engine::Quaternion value) {
    RW_PATCH(FakeBehaviour, SetRotation, value);
    if (fake_transform) fake_transform->SetRotation(value);
}

float FakeBehaviour::DeltaTime() const {
    // Read from the manager's shared clock, not from the value passed to UpdateByMono;
    // mIsIgnoreTimeScale does not change it.
    return FakeBehaviourManager::deltaTime;
}

float FakeBehaviour::Time() const {
    return FakeBehaviourManager::time;
}

void FakeBehaviour::ToggleIgnoreTimeScale(bool isIgnoreTimeScale) {
    RW_PATCH(FakeBehaviour, ToggleIgnoreTimeScale, isIgnoreTimeScale);
    mIsIgnoreTimeScale = isIgnoreTimeScale;
    OnToggleIgnoreTimeScale(isIgnoreTimeScale);
}

void FakeBehaviour::OnToggleIgnoreTimeScale(bool isIgnoreTimeScale) {
    RW_PATCH(FakeBehaviour, OnToggleIgnoreTimeScale, isIgnoreTimeScale);
}

engine::CoroutineHandle FakeBehaviour::StartCoroutine(engine::Coroutine routine) {
    RW_PATCH_OVERLOAD(FakeBehaviour, StartCoroutine, 0, routine);
    // Before AwakeByMono there is no cm, so the routine is dropped and an empty handle comes back.
    return cm ? cm->StartCoroutine(std::move(routine)) : engine::CoroutineHandle();
}

engine::CoroutineHandle FakeBehaviour::StartCoroutine(const std::string& name, engine::Coroutine routine) {
    RW_PATCH_OVERLOAD(FakeBehaviour, StartCoroutine, 1, name, routine);
    return cm ? cm->StartCoroutine(name, std::move(routine)) : engine::CoroutineHandle();
}

void FakeBehaviour::StopCoroutine(const engine::CoroutineHandle& handle) {
    RW_PATCH_OVERLOAD(FakeBehaviour, StopCoroutine, 0, handle);
    if (cm) cm->StopCoroutine(handle);
}

void FakeBehaviour::StopCoroutine(const std::string& name) {
    RW_PATCH_OVERLOAD(FakeBehaviour, StopCoroutine, 1, name);
    if (cm) cm->StopCoroutine(name);
}

void FakeBehaviour::StopAllCoroutines() {
    RW_PATCH(FakeBehaviour, StopAllCoroutines);
    if (cm) cm->StopAllCoroutines();
}

void FakeBehaviour::BindTransform(std::shared_ptr<FakeTransform> t) {
    RW_PATCH(FakeBehaviour, BindTransform, t);
    // Has to happen before AwakeByMono, which searches for the avatar and the agent through this
    // transform.
    fake_transform = std::move(t);
}

bool FakeBehaviour::Alive(const FakeBehaviour* b) {
    // Accepts null. Both the flag and the game object are needed, so an object counts as dead
    // before its awake, after its destroy and when its game object is gone.
    return b && b->is_alvie && b->m_gameObject_c;
}

void FakeBehaviour::SetInterval(float interval_) {
    RW_PATCH(FakeBehaviour, SetInterval, interval_);
    interval = interval_;
    // Starts the clock at a random point in the upper half of the interval, so behaviours with the
    // same interval do not all fall due together. For 2 seconds it lies between 1 and 2.
    clock = engine::Random::Range(interval_ * 0.5f, interval_);
    // The random range can return its upper end; that value goes back to the half, here from 2 to
    // 1. An interval of zero leaves the clock at zero.
    if (clock >= interval_ && interval_ > 0.0f) clock = interval_ * 0.5f;
}

void FakeBehaviour::AwakeByMono(FakeMono* host) {
    RW_PATCH(FakeBehaviour, AwakeByMono, host);
    // The host, the flag, the coroutines and the game object are all set before Awake is called,
    // so an override can already use them.
    mono = host;
    is_alvie = true;
    cm = std::make_unique<FakeCoroutine>(host);
    engine::GameObject* go = host ? host->GetGameObject() : nullptr;
    m_gameObject = go;
    m_gameObject_c = go;
    // Cleared first, so a second awake does not keep the avatar or agent of an earlier host when
    // the new one has none.
    m_anAvator = nullptr;
    m_anAvatorPtr = nullptr;
    agent = nullptr;
    if (engine::Transform* t = Transform(); t && t->GetGameObject()) {
        engine::GameObject* own = t->GetGameObject();
        if (auto* avatar = own->GetComponentInChildren<engine::IAnimationInstancing>(true)) {
            m_anAvatorPtr = avatar;
            // The cast goes from the interface to the component that implements it. If the avatar
            // is not a component the result is null, and AnAvator then returns null too.
            m_anAvator = dynamic_cast<engine::Component*>(avatar);
        }
        agent = own->GetComponent<engine::NavMeshAgent>();
    }
    Awake();
    // The wait runs on the shared runner and not on cm. It is given a weak pointer, which is empty
    // unless a shared_ptr owns this object, and then Start is not called. Without a runner
    // isStarted stays false and the updates are held back.
    if (RwSingleMono* runner = Rw::Mono::CoroutineManager::GetInstance())
        runner->StartCoroutine(DelayStart(weak_from_this()));
}

engine::Coroutine FakeBehaviour::DelayStart(std::weak_ptr<FakeBehaviour> self) {
    for (;;) {
        // Waits before the first check, so Start does not run inside AwakeByMono. The time is real
        // time, so a paused game does not hold it up.
        auto wait = engine::WaitForSecondsRealtime(0.01f);
        co_await wait;
        // Locked only for one pass and released before the next wait, so the routine does not keep
        // the object alive.
        std::shared_ptr<FakeBehaviour> b = self.lock();
        if (!b || !Alive(b.get())) co_return;
        // An inactive object is asked again every hundredth of a second until it becomes active or
        // dies.
        if (b->m_gameObject_c->ActiveSelf()) {
            b->isStarted = true;
            b->Start();
            co_return;
        }
    }
}

void FakeBehaviour::UpdateByMono(float deltaTime) {
    RW_PATCH(FakeBehaviour, UpdateByMono, deltaTime);
    if (isStarted && Alive(this)) Update();
}

void FakeBehaviour::LateUpdateByMono() {
    RW_PATCH(FakeBehaviour, LateUpdateByMono);
    if (isStarted && Alive(this)) LateUpdate();
}

void FakeBehaviour::FixedUpdateByMono() {
    RW_PATCH(FakeBehaviour, FixedUpdateByMono);
    if (isStarted && Alive(this)) FixedUpdate();
}

void FakeBehaviour::OnEnableByMono() {
    RW_PATCH(FakeBehaviour, OnEnableByMono);
    // Does not ask for isStarted, so OnEnable and OnDisable can come before Start.
    if (Alive(this)) OnEnable();
}

void FakeBehaviour::OnDisableByMono() {
    RW_PATCH(FakeBehaviour, OnDisableByMono);
    if (Alive(this)) OnDisable();
}

void FakeBehaviour::OnDestroyByMono() {
    RW_PATCH(FakeBehaviour, OnDestroyByMono);
    // Tests the flag alone and not Alive, so the cleanup still runs when the game object is
    // already gone. It also makes a second call do nothing.
    if (!is_alvie) return;
    StopAllCoroutines();
    OnDestroy();
    // Cleared after OnDestroy, so an override still finds the object as it was. From here on a
    // waiting DelayStart ends at its next check.
    is_alvie = false;
    isStarted = false;
    m_anAvator = nullptr;
    m_anAvatorPtr = nullptr;
    agent = nullptr;
    m_gameObject_c = nullptr;
    // A second stop, for routines that OnDestroy itself may have started.
    if (cm) cm->StopAllCoroutines();
}
