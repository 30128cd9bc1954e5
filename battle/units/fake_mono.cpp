/*
 * Forwards the engine's calls to the attached behaviours through lists of raw pointers, while the
 * master list owns the objects. Add and Remove change only the master list and raise update_list;
 * the end of LateUpdate brings the call lists in line with it. Until then a removed behaviour is
 * held in m_retired, so the pointers still listed stay valid. OnDestroy goes by the master list
 * instead, then empties all of this state.
 */
#include "battle/units/fake_mono.h"

#include <algorithm>
#include <utility>

#include "battle/units/fake_behaviour_manager.h"
#include "battle/units/fake_transform.h"
#include "foundation/patch/patch_hook.h"
#include "platform/core/time.h"

namespace {

// All the asked bits must be set, not just one: flags 5 hold bits 4 but not bits 6. Bits 0 are
// held by any flags.
bool Holds(std::int32_t flags, std::int32_t bits) {
    return (flags & bits) == bits;
}

}  // namespace

FakeMono::FakeMono() {
    RW_PATCH_CTOR(FakeMono);
    behaviours_life.reserve(10);
    behaviours_update.reserve(10);
    behaviours_fixedupdate.reserve(10);
    behaviours_lateupdate.reserve(10);
}

FakeMono::FakeMono(const FakeMono& other) : engine::MonoBehaviour(other) {
    RW_PATCH_CTOR_OVERLOAD(FakeMono, 1, other);
    behaviours_life.reserve(10);
    behaviours_update.reserve(10);
    behaviours_fixedupdate.reserve(10);
    behaviours_lateupdate.reserve(10);
}

FakeMono::~FakeMono() {
    // A host destroyed before its object ever woke gets no OnDestroy: forget it here.
    if (!m_tornDown) FakeBehaviourManager::Forget(this);
}

void FakeMono::Add(std::shared_ptr<FakeBehaviour> t) {
    RW_PATCH(FakeMono, Add, t);
    if (!t) return;
    if (!Contains(t.get())) {
        behaviours.push_back(t);
        update_list = true;
    }
    // Refreshed before the attach entry runs, so the behaviour does not start from an outdated
    // transform. Without an earlier BindTransform the behaviour is bound to a null pointer.
    if (fake_transform) fake_transform->UpdateTransform();
    t->BindTransform(fake_transform);
    t->AwakeByMono(this);
}

void FakeMono::Remove(FakeBehaviour* t) {
    RW_PATCH(FakeMono, Remove, t);
    auto it = std::find_if(behaviours.begin(), behaviours.end(), [t](const auto& b) { return b.get() == t; });
    if (it == behaviours.end()) return;
    // The call lists may still point at this behaviour, and Remove may be running inside one of
    // their loops. Dropping the last owner here would leave them a dangling pointer.
    m_retired.push_back(std::move(*it));
    behaviours.erase(it);
    update_list = true;
}

void FakeMono::RemoveAll(const Predicate& match) {
    RW_PATCH(FakeMono, RemoveAll, match);
    for (std::size_t i = behaviours.size(); i-- > 0;) {
        // A destroy can take more than one behaviour out of the list. If five shrink to two at
        // index 4, indexes 3 and 2 are skipped and the walk goes on at 1.
        if (i >= behaviours.size()) continue;
        // Holds the behaviour alive through the predicate and the destroy.
        std::shared_ptr<FakeBehaviour> b = behaviours[i];
        if (match(*b)) FakeBehaviourManager::Destroy(b.get());
    }
}

bool FakeMono::Contains(const FakeBehaviour* t) const {
    RW_PATCH(FakeMono, Contains, t);
    return std::any_of(behaviours.begin(), behaviours.end(), [t](const auto& b) { return b.get() == t; });
}

FakeBehaviour* FakeMono::Find(const Predicate& predicate) const {
    RW_PATCH(FakeMono, Find, predicate);
    for (const auto& b : behaviours)
        if (predicate(*b)) return b.get();
    return nullptr;
}

std::vector<FakeBehaviour*> FakeMono::FindAll(const Predicate& predicate) const {
    RW_PATCH(FakeMono, FindAll, predicate);
    std::vector<FakeBehaviour*> out;
    for (const auto& b : behaviours)
        if (predicate(*b)) out.push_back(b.get());
    return out;
}

std::vector<FakeBehaviour*> FakeMono::ProcessBehaviour(FakeBehaviour::LifeFlag flag) const {
    RW_PATCH(FakeMono, ProcessBehaviour, flag);
    const auto bits = static_cast<std::int32_t>(flag);
    std::vector<FakeBehaviour*> out;
    for (const auto& b : behaviours)
        if (Holds(static_cast<std::int32_t>(b->GetLifeFlag()), bits)) out.push_back(b.get());
    return out;
}

void FakeMono::BindTransform(engine::Transform* t) {
    RW_PATCH(FakeMono, BindTransform, t);
    // Behaviours already attached are not bound to the new cache here; Add does that binding.
    fake_transform = std::make_shared<FakeTransform>(t);
}

void FakeMono::Update() {
    RW_PATCH(FakeMono, Update);
    if (fake_transform) fake_transform->UpdateTransform();
    const float dt = engine::Time::DeltaTime();
    // Indexed, with the size read again each time, so the loop ends properly if a behaviour's call
    // leads to OnDestroy clearing the list.
    for (std::size_t i = 0; i < behaviours_update.size(); ++i)
        behaviours_update[i]->UpdateByMono(dt);
}

void FakeMono::LateUpdate() {
    RW_PATCH(FakeMono, LateUpdate);
    for (std::size_t i = 0; i < behaviours_lateupdate.size(); ++i)
        behaviours_lateupdate[i]->LateUpdateByMono();
    // Comes after the loop, so the lists are not rebuilt while being walked.
    UpdateLifeCirle();
}

void FakeMono::FixedUpdate() {
    RW_PATCH(FakeMono, FixedUpdate);
    for (std::size_t i = 0; i < behaviours_fixedupdate.size(); ++i)
        behaviours_fixedupdate[i]->FixedUpdateByMono();
}

void FakeMono::OnEnable() {
    RW_PATCH(FakeMono, OnEnable);
    // Goes by the call list, so a behaviour attached since the last rebuild is not told.
    for (std::size_t i = 0; i < behaviours_life.size(); ++i)
        behaviours_life[i]->OnEnableByMono();
}

void FakeMono::OnDisable() {
    RW_PATCH(FakeMono, OnDisable);
    for (std::size_t i = 0; i < behaviours_life.size(); ++i)
        behaviours_life[i]->OnDisableByMono();
}

void FakeMono::OnDestroy() {
    RW_PATCH(FakeMono, OnDestroy);
    // A copy, so callbacks may change the master list, and each behaviour outlives its own call.
    const BehaviourList all = behaviours;
    for (const auto& b : all)
        b->OnDestroyByMono();
    // Must come before the clearing below, while the list it is given is still filled.
    FakeBehaviourManager::Destroy(this, behaviours);
    m_tornDown = true;
    behaviours.clear();
    behaviours_update.clear();
    behaviours_fixedupdate.clear();
    behaviours_lateupdate.clear();
    behaviours_life.clear();
    m_listedFlags.clear();
    m_retired.clear();
    fake_transform.reset();
}

void FakeMono::UpdateLifeCirle() {
    RW_PATCH(FakeMono, UpdateLifeCirle);
    // Kept as the host always did: once set, update_list stays set, so every late call reads each
    // behaviour's flags again (once, in order). While the behaviours and their flags are those of
    // the last rebuild, the four lists would come out as they are and stay.
    if (!update_list) return;
    const std::size_t n = behaviours.size();
    const std::size_t listed = behaviours_life.size();
    std::size_t same = 0;
    std::int32_t read = 0;
    for (; same < n; ++same) {
        FakeBehaviour* b = behaviours[same].get();
        read = static_cast<std::int32_t>(b->GetLifeFlag());
        // The length test comes first because it guards both indexed reads after it. With A, B, C
        // listed and B removed, the walk stops at 1, where C meets B, and read holds C's flags.
        if (same >= listed || b != behaviours_life[same] || read != m_listedFlags[same]) break;
    }
    // Both tests are needed: after the last of three is removed, same and n are both 2 but listed
    // is 3, so a rebuild must follow.
    if (same == n && n == listed) {
        m_retired.clear();
        return;
    }
    // The first `same` behaviours keep the flags they had (just read again); the one at `same`
    // has `read`; the rest are read now.
    behaviours_life.clear();
    behaviours_update.clear();
    behaviours_fixedupdate.clear();
    behaviours_lateupdate.clear();
    // Resizing keeps the leading entries, which the loop relies on for the unchanged behaviours.
    m_listedFlags.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        FakeBehaviour* b = behaviours[i].get();
        if (i == same)
            m_listedFlags[i] = read;
        else if (i > same)
            m_listedFlags[i] = static_cast<std::int32_t>(b->GetLifeFlag());
        const std::int32_t flags = m_listedFlags[i];
        behaviours_life.push_back(b);
        if (flags & FakeBehaviour::kUpdateBit) behaviours_update.push_back(b);
        if (flags & FakeBehaviour::kFixedUpdateBit) behaviours_fixedupdate.push_back(b);
        if (flags & FakeBehaviour::kLateUpdateBit) behaviours_lateupdate.push_back(b);
    }
    // Released only now that no call list points at the removed behaviours.
    m_retired.clear();
}
