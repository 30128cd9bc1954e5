#include "util/abs_com_mono.h"

#include "platform/core/time.h"

AbsComMono::AbsComMono() {
    RW_PATCH_CTOR(AbsComMono);
}

// A copy (Instantiate) keeps the field values; the caches are looked up again on the copy.
AbsComMono::AbsComMono(const AbsComMono& other)
    : engine::MonoBehaviour(other),
      IMemoryClear(other),
      IFakeBehaviour(other),
      animator(other.animator),
      mIsIgnoreTimeScale(other.mIsIgnoreTimeScale) {}

void AbsComMono::ClearMemory() {
    RW_PATCH(AbsComMono, ClearMemory);
    OnClearMemory();
}

bool AbsComMono::IsNull() {
    RW_PATCH(AbsComMono, IsNull);
    return !ToBool(engine::MakeRef(this));
}

void AbsComMono::OnClearMemory() {
    RW_PATCH(AbsComMono, OnClearMemory);
}

engine::Animator* AbsComMono::Animator() {
    RW_PATCH(AbsComMono, Animator);
    return animator.Get();
}

int AbsComMono::GetCharacterKind() {
    RW_PATCH(AbsComMono, GetCharacterKind);
    return 0;
}

int AbsComMono::GetCharacterCareer() {
    RW_PATCH(AbsComMono, GetCharacterCareer);
    return 0;
}

void AbsComMono::OnToggleIgnoreTimeScale(bool _isIgnoreTimeScale) {
    RW_PATCH(AbsComMono, OnToggleIgnoreTimeScale, _isIgnoreTimeScale);
}

engine::NavMeshAgent* AbsComMono::Agent() {
    RW_PATCH(AbsComMono, Agent);
    if (engine::NavMeshAgent* cached = m_agent.Get()) return cached;
    m_agent = GetComponent<engine::NavMeshAgent>();
    return m_agent.Get();
}

bool AbsComMono::IsIgnoreTimeScale() const {
    RW_PATCH(AbsComMono, IsIgnoreTimeScale);
    return mIsIgnoreTimeScale;
}

float AbsComMono::DeltaTime() const {
    RW_PATCH(AbsComMono, DeltaTime);
    return mIsIgnoreTimeScale ? engine::Time::UnscaledDeltaTime() : engine::Time::DeltaTime();
}

float AbsComMono::Time() const {
    RW_PATCH(AbsComMono, Time);
    return mIsIgnoreTimeScale ? static_cast<float>(engine::Time::RealtimeSinceStartup())
                              : engine::Time::GetTime();
}

void AbsComMono::ToggleIgnoreTimeScale(bool _isIgnoreTimeScale) {
    RW_PATCH(AbsComMono, ToggleIgnoreTimeScale, _isIgnoreTimeScale);
    mIsIgnoreTimeScale = _isIgnoreTimeScale;
    OnToggleIgnoreTimeScale(_isIgnoreTimeScale);
}

bool AbsComMono::ToBool(const engine::Ref<AbsComMono>& com) {
    RW_PATCH_STATIC(AbsComMono, ToBool, com);
    const AbsComMono* component = com.Get();
    return component != nullptr && component->GetGameObject() != nullptr;
}
