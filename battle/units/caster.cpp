/*
 * Gives units their transform access, life cycle, crit sounds and agent and animator control, with
 * neutral combat answers (no attack, no harm) at this level. Awake enters the caster in the fast
 * cache and runs the one-time set-up, which picks the quad tree class before the cache and awake
 * hooks run. OnInsertFastQuadTree and OnDestroyFastQuadTree reach the tree through the targeting
 * seam by that class. OnDestroy undoes this in a fixed order and clears the awake flag, so that
 * the same object can be set up again.
 */
#include "battle/units/caster.h"

#include <utility>

#include "battle/units/fake_caster.h"
#include "battle/units/fast_caster_cache_extend.h"
#include "battle/units/i_audio_links.h"
#include "battle/units/i_targeting_links.h"
#include "config/data_manager.h"
#include "config/generated/records/skill.h"
#include "foundation/patch/patch_hook.h"
#include "platform/anim/animator.h"
#include "platform/base/random.h"
#include "platform/core/transform.h"

namespace {

// The first animation-instancing component on the object or below it (depth first).
engine::IAnimationInstancing* FindAvatar(engine::GameObject* go) {
    if (!go) return nullptr;
    // The object's own components are tried before its children, so the component nearest the root
    // of a branch wins.
    for (int i = 0, n = go->ComponentCount(); i < n; ++i)
        if (auto* avatar = dynamic_cast<engine::IAnimationInstancing*>(go->GetComponentAt(i))) return avatar;
    engine::Transform* t = go->GetTransform();
    for (int i = 0, n = t ? t->ChildCount() : 0; i < n; ++i)
        if (engine::IAnimationInstancing* avatar = FindAvatar(t->GetChild(i)->GetGameObject())) return avatar;
    return nullptr;
}

}  // namespace

// One table for every caster, filled by PlayCritSound; the room reserved spares rehashing while
// the first 256 skills are noted.
std::unordered_map<std::int32_t, std::vector<std::string>> Caster::mCritMusicMaping = [] {
    std::unordered_map<std::int32_t, std::vector<std::string>> map;
    map.reserve(256);
    return map;
}();

Caster::Caster() {
    RW_PATCH_CTOR(Caster);
}

// Beyond the AbsComMono part just these three fields are taken over. Another field declared in
// Caster starts as in a new object, so one that must follow a copy has to be added to this list.
Caster::Caster(const Caster& other)
    : AbsComMono(other),
      bCentrePointByChildModel(other.bCentrePointByChildModel),
      bHangUpMode(other.bHangUpMode),
      treeClassify(other.treeClassify) {}

Caster::~Caster() = default;

bool Caster::BDead() {
    RW_PATCH(Caster, BDead);
    return bDead || IsNull();
}

engine::GameObject* Caster::GameObject() {
    return GetGameObject();
}
engine::Transform* Caster::Transform() {
    return GetTransform();
}
// Without a transform the answer is the zero vector, which a caller cannot tell from a unit
// standing at the origin.
engine::Vector3 Caster::Position() {
    RW_PATCH(Caster, Position);
    engine::Transform* t = GetTransform();
    return t ? t->Position() : engine::Vector3{};
}
void Caster::SetPosition(engine::Vector3 value) {
    RW_PATCH(Caster, SetPosition, value);
    if (engine::Transform* t = GetTransform()) t->SetPosition(value);
}
engine::Vector3 Caster::Forward() {
    engine::Transform* t = GetTransform();
    return t ? t->Forward() : engine::Vector3::Forward();
}
void Caster::SetForward(engine::Vector3 value) {
    if (engine::Transform* t = GetTransform()) t->SetRotation(engine::Quaternion::LookRotation(value));
}
engine::Vector3 Caster::Up() {
    engine::Transform* t = GetTransform();
    return t ? t->Up() : engine::Vector3::Up();
}
void Caster::SetUp(engine::Vector3 value) {
    // The turn from world up to value replaces the whole rotation, so the heading held before is
    // not kept.
    if (engine::Transform* t = GetTransform())
        t->SetRotation(engine::Quaternion::FromToRotation(engine::Vector3::Up(), value));
}
engine::Vector3 Caster::Right() {
    engine::Transform* t = GetTransform();
    return t ? t->Right() : engine::Vector3::Right();
}
void Caster::SetRight(engine::Vector3 value) {
    if (engine::Transform* t = GetTransform())
        t->SetRotation(engine::Quaternion::FromToRotation(engine::Vector3::Right(), value));
}
engine::Quaternion Caster::Rotation() {
    engine::Transform* t = GetTransform();
    return t ? t->Rotation() : engine::Quaternion::Identity();
}
void Caster::SetRotation(engine::Quaternion value) {
    if (engine::Transform* t = GetTransform()) t->SetRotation(value);
}
std::string Caster::Name() {
    return AbsComMono::Name();
}
engine::Animator* Caster::Animator() {
    return AbsComMono::Animator();
}
std::int32_t Caster::GetCharacterKind() {
    return AbsComMono::GetCharacterKind();
}

void Caster::SetIsHangUpMode(bool value) {
    RW_PATCH(Caster, SetIsHangUpMode, value);
    // The flag is stored first because OnSetTreeClassify reads it to choose the tree.
    bHangUpMode = value;
    OnSetTreeClassify();
}

CasterType Caster::MCasterType() {
    RW_PATCH(Caster, MCasterType);
    return CasterType::None;
}

float Caster::GetAtk() {
    RW_PATCH(Caster, GetAtk);
    return 0.0f;
}

bool Caster::IsHuangUpMode() {
    RW_PATCH(Caster, IsHuangUpMode);
    return false;
}

float Caster::GetRealHarm(float harmFactor, ICharacter* enemyCript, bool& bCrit, bool& doubleCrit) {
    RW_PATCH(Caster, GetRealHarm, harmFactor, enemyCript, bCrit, doubleCrit);
    // Both flags are written even though no harm is dealt, so a caller may pass variables it has
    // not set.
    bCrit = false;
    doubleCrit = false;
    return 0.0f;
}

std::int32_t Caster::OwnerUnit() {
    RW_PATCH(Caster, OwnerUnit);
    return 0;
}

void Caster::Awake() {
    RW_PATCH(Caster, Awake);
    // This stands outside the mIsAwake guard: a repeated Awake enters the cache again, while the
    // set-up below it runs once.
    FastCasterCacheExtend::FastAddCache(this);
    OnAwakeByCache();
}

void Caster::OnAwakeByCache() {
    RW_PATCH(Caster, OnAwakeByCache);
    if (mIsAwake) return;
    // Set before the hooks run, so that a hook that comes back here returns at once instead of
    // starting the set-up again.
    mIsAwake = true;
    engine::GameObject* go = GetGameObject();
    gameObjectId = go ? go->InstanceId() : 0;
    // The class must be settled before OnRunFastCache, whose OnAddFastCache hook may already need
    // the right tree.
    OnSetTreeClassify();
    OnRunFastCache();
    OnAwake();
}

void Caster::OnSetTreeClassify() {
    RW_PATCH(Caster, OnSetTreeClassify);
    treeClassify = bHangUpMode ? enFastQuadTreeClassify::HangUp : enFastQuadTreeClassify::Battle;
}

void Caster::OnRunFastCache() {
    RW_PATCH(Caster, OnRunFastCache);
    FastCasterCacheExtend::FastAddCache(this);
    OnAddFastCache();
}

void Caster::Clear() {
    RW_PATCH(Caster, Clear);
    // The caster stays registered through a clear, and mIsAwake is untouched, so OnAwake does not
    // run again.
    OnRunFastCache();
    OnClear();
}

void Caster::OnInsertFastQuadTree() {
    RW_PATCH(Caster, OnInsertFastQuadTree);
    IFastQuadTreeIndex* tree = BattleLinks::Targeting().GetFastQuadTree(treeClassify);
    if (!tree) return;
    // A dead caster is taken out instead of put in, so a refresh after death removes it. The bare
    // flag is tested here, not BDead().
    if (bDead)
        tree->Destroy(*this);
    else
        tree->Insert(*this);
}

void Caster::OnDestroyFastQuadTree() {
    RW_PATCH(Caster, OnDestroyFastQuadTree);
    if (IFastQuadTreeIndex* tree = BattleLinks::Targeting().GetFastQuadTree(treeClassify))
        tree->Destroy(*this);
}

void Caster::OnDestroy() {
    RW_PATCH(Caster, OnDestroy);
    FastCasterCacheExtend::FastDestroyCaster(this);
    OnBeginDestroy();
    // From here on OnAwakeByCache does the full set-up again, as an object put back into use
    // needs.
    mIsAwake = false;
}

void Caster::OnBeginDestroy() {
    RW_PATCH(Caster, OnBeginDestroy);
    // The order matters: the tree is left first, and the owners and attributes go only after
    // OnDestroyFastCaster, so that hook can still read them.
    OnDestroyFastQuadTree();
    OnDestroyFastCaster();
    OnDestroyClearCache();
    OnAfterDestroy();
}

void Caster::OnDestroyClearCache() {
    RW_PATCH(Caster, OnDestroyClearCache);
    m_Owner = nullptr;
    m_SecondOwner = nullptr;
    dictAttrsData.Clear();
}

void Caster::PlayCritSound(std::int32_t skillId) {
    RW_PATCH(Caster, PlayCritSound, skillId);
    auto it = mCritMusicMaping.find(skillId);
    if (it == mCritMusicMaping.end()) {
        std::vector<std::string> names;
        if (const ::skill* row = DataManager::Instance().GetSkillById(skillId))
            names = FakeCaster::CritMusicNames(row->CritMusic);
        // An empty list is noted too, so a skill without a row or without sounds is looked up once
        // and then stays silent.
        it = mCritMusicMaping.emplace(skillId, std::move(names)).first;
    }
    const auto& names = it->second;
    if (names.empty()) return;
    // The upper bound is exclusive: three names give 0, 1 or 2. The empty case has to leave before
    // this, as there would be no index to pick.
    const int pick = engine::Random::Range(0, static_cast<int>(names.size()));
    BattleLinks::Audio().PlaySound(names[static_cast<std::size_t>(pick)], 1.0f);
}

void Caster::SetAnimatorSpeed(float speed) {
    RW_PATCH(Caster, SetAnimatorSpeed, speed);
    auto* fighter = dynamic_cast<ICharacter*>(this);
    if (!fighter) return;
    // A stop buff blocks only speeds above 0; a call with 0 still goes through and freezes the
    // unit.
    if (speed > 0.0f && fighter->IsStopBuff()) return;
    // The instanced avatar is only paused or resumed, while the Animator takes the number itself:
    // speed 2 resumes the first and doubles the second.
    if (engine::IAnimationInstancing* avatar = FindAvatar(GetGameObject())) {
        if (speed <= 0.0f)
            avatar->Pause();
        else if (avatar->IsPaused())
            avatar->Resume();
    }
    if (engine::Animator* anim = Animator()) anim->SetSpeed(speed);
}

void Caster::SetAgentSpeed(float speed) {
    RW_PATCH(Caster, SetAgentSpeed, speed);
    if (engine::NavMeshAgent* a = Agent()) a->SetSpeed(speed);
}

void Caster::SetAgentStop(bool isStop) {
    RW_PATCH(Caster, SetAgentStop, isStop);
    engine::NavMeshAgent* a = Agent();
    if (!a) return;
    // Enabled before the stop flag is lifted, so that the order to move reaches a working agent.
    // Stopping leaves the enabled state as it was.
    if (!isStop) a->SetEnabled(true);
    a->SetIsStopped(isStop);
}

void Caster::SetAgentEnabled(bool enabled) {
    RW_PATCH(Caster, SetAgentEnabled, enabled);
    if (engine::NavMeshAgent* a = Agent()) a->SetEnabled(enabled);
}

void Caster::OnToggleIgnoreTimeScale(bool isIgnoreTimeScale) {
    RW_PATCH(Caster, OnToggleIgnoreTimeScale, isIgnoreTimeScale);
    // A cast across from the interface to the component base; with no avatar, or one that is not
    // an AbsComMono, nothing happens.
    if (auto* avatar = dynamic_cast<AbsComMono*>(FindAvatar(GetGameObject())))
        avatar->ToggleIgnoreTimeScale(isIgnoreTimeScale);
}

void Caster::SetHazardAttrs(float attack) {
    dictAttrsData.Set(AttrEnum::attBase, attack);
    dictAttrsData.Set(AttrEnum::defBase, 0.0f);
    // Below 2^24, so a float still holds this whole number exactly.
    dictAttrsData.Set(AttrEnum::hpBase, 9999999.0f);
    dictAttrsData.Set(AttrEnum::spe, 0.0f);
    dictAttrsData.Set(AttrEnum::criProp, 0.0f);
    dictAttrsData.Set(AttrEnum::defcriProp, 0.0f);
    dictAttrsData.Set(AttrEnum::hitProp, 1.0f);
    dictAttrsData.Set(AttrEnum::evaBaseProp, 0.0f);
    // Reductions multiply the held value (AttrSteps::Reduce, old x (1 + v)), so 1 is the neutral
    // start: v = -0.2 gives 0.8, whereas a start of 0 would stay 0.
    dictAttrsData.Set(AttrEnum::harmReduceProp, 1.0f);
}
