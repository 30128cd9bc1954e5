// The fighter's state: construction, the writers that notify, the computed readers and the base
// answers of the contract that the unit classes override.
#include "battle/units/fake_character.h"

#include <exception>
#include <utility>

#include "battle/units/battle_modes.h"
#include "battle/units/damage_manager.h"
#include "battle/units/i_battle_flow_links.h"
#include "battle/units/value_change_status.h"
#include "foundation/patch/patch_hook.h"
#include "platform/render/camera.h"
#include "util/game_utility.h"
#include "util/p.h"

engine::Ref<engine::Camera> FakeCharacter::mMainCamera;

// The clock is read anew on each call, so code that needs one moment twice should keep the first
// result.
std::int64_t FakeCharacter::statisticSkillReleastTs() {
    RW_PATCH_STATIC(FakeCharacter, statisticSkillReleastTs);
    return GameUtility::GetCurrentTimestamp();
}

FakeCharacter::FakeCharacter() {
    RW_PATCH_CTOR(FakeCharacter);
    SetInterval(0.05f);
}

FakeCharacter::~FakeCharacter() = default;

CasterType FakeCharacter::MCasterType() {
    RW_PATCH(FakeCharacter, MCasterType);
    return CasterType::Character;
}

// The fixed-step bit is included although FixedUpdate is empty in this class, so a subclass that
// fills it in needs no change here.
FakeBehaviour::LifeFlag FakeCharacter::GetLifeFlag() {
    RW_PATCH(FakeCharacter, GetLifeFlag);
    return static_cast<LifeFlag>(kUpdateBit | kFixedUpdateBit | kLateUpdateBit);
}

// The const_cast is needed because the FakeCaster reader is not const. Alive(this) is tested
// first, so an attachment that asks after the fighter has gone gets null.
engine::GameObject* FakeCharacter::gameObject() const {
    auto* self = const_cast<FakeCharacter*>(this);
    return Alive(this) ? self->FakeCaster::GameObject() : nullptr;
}

// Makes no Alive test of its own, unlike gameObject().
engine::Vector3 FakeCharacter::position() const {
    return const_cast<FakeCharacter*>(this)->FakeCaster::Position();
}

void FakeCharacter::OnAddFastCache() {
    RW_PATCH(FakeCharacter, OnAddFastCache);
    FakeCaster::OnAddFastCache();
}

void FakeCharacter::OnDestroyFastCaster() {
    RW_PATCH(FakeCharacter, OnDestroyFastCaster);
    FakeCaster::OnDestroyFastCaster();
}

// --- the writers that notify

void FakeCharacter::Notify(AttrEnum key, float value, float max, float oldValue) {
    // Calling an empty std::function throws, so a fighter without a listener stops here.
    if (!m_NotifyValueChange) return;
    // The comparison is exact: 100 to 80 gives Small, 80 to 100 gives Big and 100 to 100 gives
    // Equel. An unchanged value still reaches the listener, which has to filter on the status if
    // it wants changes only.
    const ValueChangeStatus status = value == oldValue  ? ValueChangeStatus::Equel
                                     : value > oldValue ? ValueChangeStatus::Big
                                                        : ValueChangeStatus::Small;
    // The setters call this after their store, so an exception that got out would break off their
    // caller with the write already made.
    try {
        m_NotifyValueChange(static_cast<std::int32_t>(key), value, max, static_cast<std::int32_t>(status));
    } catch (const std::exception& e) {
        P::LogException(e);
    } catch (...) {
        P::LogException(std::current_exception());
    }
}

// The old value is taken before the store; read afterwards it would equal the new one and the
// status would be Equel each time. The value is stored as given, with no clamp to 0 or maxHp, and
// no death step starts here.
void FakeCharacter::SetHp(float value) {
    RW_PATCH(FakeCharacter, SetHp, value);
    const float old = _hp;
    _hp = value;
    Notify(AttrEnum::hp, value, maxHp, old);
}

// OnMoraleChange runs between the store and the listener, so an override already reads the new
// morale. The maximum reported is GlobalData::energyMax, not a field of the fighter.
void FakeCharacter::SetMorale(std::int32_t value) {
    RW_PATCH(FakeCharacter, SetMorale, value);
    const std::int32_t old = _morale;
    _morale = value;
    OnMoraleChange();
    Notify(AttrEnum::morale, static_cast<float>(value), static_cast<float>(GlobalData::energyMax),
           static_cast<float>(old));
}

// This and the other three counters report -1 as their maximum, so a listener must not work out
// value / max as it can for hp.
void FakeCharacter::SetCritNum(std::int32_t value) {
    RW_PATCH(FakeCharacter, SetCritNum, value);
    const std::int32_t old = _critNum;
    _critNum = value;
    Notify(AttrEnum::CritNum, static_cast<float>(value), -1.0f, static_cast<float>(old));
}

void FakeCharacter::SetBCritNum(std::int32_t value) {
    RW_PATCH(FakeCharacter, SetBCritNum, value);
    const std::int32_t old = _bCritNum;
    _bCritNum = value;
    Notify(AttrEnum::BCritNum, static_cast<float>(value), -1.0f, static_cast<float>(old));
}

void FakeCharacter::SetMissNum(std::int32_t value) {
    RW_PATCH(FakeCharacter, SetMissNum, value);
    const std::int32_t old = _missNum;
    _missNum = value;
    Notify(AttrEnum::MissNum, static_cast<float>(value), -1.0f, static_cast<float>(old));
}

void FakeCharacter::SetBMissNum(std::int32_t value) {
    RW_PATCH(FakeCharacter, SetBMissNum, value);
    const std::int32_t old = _bMissNum;
    _bMissNum = value;
    Notify(AttrEnum::BMissNum, static_cast<float>(value), -1.0f, static_cast<float>(old));
}

// The field starts at -1, so a first kill is reported as Big: from -1 to 12.5, for example.
void FakeCharacter::SetLastKillEnemyTime(float value) {
    RW_PATCH(FakeCharacter, SetLastKillEnemyTime, value);
    const float old = _LastKillEnemyTime;
    _LastKillEnemyTime = value;
    Notify(AttrEnum::LastKillEnemyTime, value, -1.0f, old);
}

// UpdateGrid takes no argument, so the new type has to be in the field before the call. It also
// runs when the value stays the same.
void FakeCharacter::SetCharacterType(std::int32_t value) {
    RW_PATCH(FakeCharacter, SetCharacterType, value);
    mCharacterType = value;
    UpdateGrid();
}

void FakeCharacter::SetMCasterSelectType(CasterSelectType value) {
    RW_PATCH(FakeCharacter, SetMCasterSelectType, value);
    _mCasterSelectType = value;
    UpdateGrid();
}

// --- readers that compute

float FakeCharacter::CurAttSpeed() {
    RW_PATCH(FakeCharacter, CurAttSpeed);
    return dictAttrsData[AttrEnum::attSpeedBase] + dictAttrsData[AttrEnum::atkSpeedAdd] +
           dictAttrsData[AttrEnum::atkSpeedBuff];
}

// Gives the attack speed as a ratio to its base: base 2, added 0.5 and buff 0.5 give 3 / 2 = 1.5,
// where CurAttSpeed gives 3. The answer is the neutral 1 when one of the three entries is missing.
float FakeCharacter::AttSpeedToAnimatorSpeed() {
    RW_PATCH(FakeCharacter, AttSpeedToAnimatorSpeed);
    float base = 0.0f, add = 0.0f, buff = 0.0f;
    if (!dictAttrsData.TryGetValue(AttrEnum::attSpeedBase, base) ||
        !dictAttrsData.TryGetValue(AttrEnum::atkSpeedAdd, add) ||
        !dictAttrsData.TryGetValue(AttrEnum::atkSpeedBuff, buff))
        return 1.0f;
    // A base corrected to 0 (or below) would give an infinite or negative speed.
    if (!(base > 0.0f)) return 1.0f;
    return (base + add + buff) / base;
}

// Moves units that are not heroes into a range of their own: slot 3 stays 3 for a hero and becomes
// 10003 for others. The ranges stay apart as long as slot ids lie in 0 to 9999.
std::int32_t FakeCharacter::Fastslotid() {
    RW_PATCH(FakeCharacter, Fastslotid);
    return BHero() ? slotId : slotId + 10000;
}

float FakeCharacter::GetAtk() {
    RW_PATCH(FakeCharacter, GetAtk);
    return GetAttrByName(AttrEnum::attBase);
}

float FakeCharacter::GetDef() {
    RW_PATCH(FakeCharacter, GetDef);
    return GetAttrByName(AttrEnum::defBase);
}

// Reads the hpBase attribute, not the current hit points, which are in _hp.
float FakeCharacter::GetHP() {
    RW_PATCH(FakeCharacter, GetHP);
    return GetAttrByName(AttrEnum::hpBase);
}

// A missing attribute and a stored 0 give the same answer. GetAtk, GetDef and GetHP go through
// this virtual, so one override changes all three.
float FakeCharacter::GetAttrByName(AttrEnum attr) {
    RW_PATCH(FakeCharacter, GetAttrByName, attr);
    float value = 0.0f;
    return dictAttrsData.TryGetValue(attr, value) ? value : 0.0f;
}

bool FakeCharacter::IsHuangUpMode() {
    RW_PATCH(FakeCharacter, IsHuangUpMode);
    return bHangUpMode;
}

// Answers from m_IsDeformersSelf; m_IsDeformers is a different flag with its own reader.
bool FakeCharacter::GetDeformers() {
    RW_PATCH(FakeCharacter, GetDeformers);
    return m_IsDeformersSelf;
}

// Follows the clone link at most two steps and does not return null. If C was cloned from B and B
// from A, C gives A; with A dead it gives B; with B dead it gives C itself, even if A still lives,
// because A is reached only through B.
ICharacter* FakeCharacter::GetOriginalICharacter() {
    RW_PATCH(FakeCharacter, GetOriginalICharacter);
    if (!bCloned) return this;
    ICharacter* real = m_RealitySelf.Get();
    if (!real || real->BDead()) return this;
    if (real->BCloned()) {
        ICharacter* first = real->RealitySelf();
        if (first && !first->BDead()) return first;
    }
    return real;
}

void FakeCharacter::AddSkillBuff(std::int32_t v) {
    RW_PATCH(FakeCharacter, AddSkillBuff, v);
    // try_emplace leaves an existing entry alone: an id added at level 3 and again at level 5
    // keeps 3.
    skillBuffDic.try_emplace(v, level);
}

// --- base answers of the identity readers

bool FakeCharacter::HasTbHero() {
    RW_PATCH(FakeCharacter, HasTbHero);
    return false;
}
std::int32_t FakeCharacter::ModelId() {
    RW_PATCH(FakeCharacter, ModelId);
    return 0;
}
bool FakeCharacter::BWuJiang() {
    RW_PATCH(FakeCharacter, BWuJiang);
    return false;
}
bool FakeCharacter::IsGod() {
    RW_PATCH(FakeCharacter, IsGod);
    return false;
}
bool FakeCharacter::BBoss() {
    RW_PATCH(FakeCharacter, BBoss);
    return false;
}
bool FakeCharacter::BHero() {
    RW_PATCH(FakeCharacter, BHero);
    return false;
}
std::string FakeCharacter::ModelName() {
    RW_PATCH(FakeCharacter, ModelName);
    return {};
}
std::int32_t FakeCharacter::RouteType() {
    RW_PATCH(FakeCharacter, RouteType);
    return 1;
}
void FakeCharacter::SetRouteType(std::int32_t value) {
    RW_PATCH(FakeCharacter, SetRouteType, value);
}
const lua::LuaRef* FakeCharacter::GodWeaponData() {
    RW_PATCH(FakeCharacter, GodWeaponData);
    return nullptr;
}
std::int32_t FakeCharacter::IsExistTombstone() {
    RW_PATCH(FakeCharacter, IsExistTombstone);
    return 0;
}
float FakeCharacter::AddGodMorale() {
    RW_PATCH(FakeCharacter, AddGodMorale);
    return 0.0f;
}
std::int32_t FakeCharacter::DieSound() {
    RW_PATCH(FakeCharacter, DieSound);
    return 0;
}
GridArray* FakeCharacter::GetGridArray() {
    RW_PATCH(FakeCharacter, GetGridArray);
    return nullptr;
}
bool FakeCharacter::IsAi() {
    RW_PATCH(FakeCharacter, IsAi);
    return false;
}
std::int32_t FakeCharacter::GetCharaterKind() {
    RW_PATCH(FakeCharacter, GetCharaterKind);
    return 0;
}

// --- empty hooks of the base

void FakeCharacter::HideHpPanel() {
    RW_PATCH(FakeCharacter, HideHpPanel);
}
void FakeCharacter::OnMoraleChange() {
    RW_PATCH(FakeCharacter, OnMoraleChange);
}
void FakeCharacter::OnBuffAdd(std::int32_t buffId) {
    RW_PATCH(FakeCharacter, OnBuffAdd, buffId);
}
void FakeCharacter::OnBuffRemove(std::int32_t buffId) {
    RW_PATCH(FakeCharacter, OnBuffRemove, buffId);
}
void FakeCharacter::OnResetHpSlider() {
    RW_PATCH(FakeCharacter, OnResetHpSlider);
}
// The base does not run the callback, so code that waits for it depends on a subclass that does.
void FakeCharacter::PlayAni(const std::string& aniName, std::function<void()> callback, bool isPlayMus) {
    RW_PATCH(FakeCharacter, PlayAni, aniName, callback, isPlayMus);
}
void FakeCharacter::SetUnRun() {
    RW_PATCH(FakeCharacter, SetUnRun);
}
void FakeCharacter::PlayIdleAnimation() {
    RW_PATCH(FakeCharacter, PlayIdleAnimation);
}
void FakeCharacter::PlayRunAnimation() {
    RW_PATCH(FakeCharacter, PlayRunAnimation);
}
void FakeCharacter::PlayDiedAnimation() {
    RW_PATCH(FakeCharacter, PlayDiedAnimation);
}
void FakeCharacter::PlayWinAnimation() {
    RW_PATCH(FakeCharacter, PlayWinAnimation);
}
void FakeCharacter::Idle() {
    RW_PATCH(FakeCharacter, Idle);
}
void FakeCharacter::Run() {
    RW_PATCH(FakeCharacter, Run);
}
void FakeCharacter::RealseSkill() {
    RW_PATCH(FakeCharacter, RealseSkill);
}
void FakeCharacter::BeforeGotoDie(bool isCheckOver) {
    RW_PATCH(FakeCharacter, BeforeGotoDie, isCheckOver);
}
void FakeCharacter::GotoDie(bool isCheckOver, bool isSkillRevive) {
    RW_PATCH(FakeCharacter, GotoDie, isCheckOver, isSkillRevive);
}
void FakeCharacter::SetSkillCureData(float range, float param) {
    RW_PATCH(FakeCharacter, SetSkillCureData, range, param);
}
void FakeCharacter::SetDieEffect(const std::string& effectName) {
    RW_PATCH(FakeCharacter, SetDieEffect, effectName);
}
void FakeCharacter::ShowHpPanel() {
    RW_PATCH(FakeCharacter, ShowHpPanel);
}
void FakeCharacter::AddHpSpec() {
    RW_PATCH(FakeCharacter, AddHpSpec);
}

// Both flags are written even for zero harm, so the caller does not read values left from an
// earlier hit.
float FakeCharacter::GetHarmVal(float harmFactor, bool& bCrit, bool& doubleCrit) {
    RW_PATCH(FakeCharacter, GetHarmVal, harmFactor, bCrit, doubleCrit);
    bCrit = false;
    doubleCrit = false;
    return 0.0f;
}

float FakeCharacter::GetTargetHarm(ICharacter* target, float harmFactor, bool& bCrit, bool& doubleCrit) {
    RW_PATCH(FakeCharacter, GetTargetHarm, target, harmFactor, bCrit, doubleCrit);
    bCrit = false;
    doubleCrit = false;
    return 0.0f;
}

// The callback runs before this method returns, and it must accept a null object.
void FakeCharacter::CloneSelf(std::function<void(engine::GameObject*, const std::string&)> _callback) {
    RW_PATCH(FakeCharacter, CloneSelf, _callback);
    if (_callback) _callback(nullptr, std::string());
}

// --- the battle modes the fighters test

bool FakeCharacter::InTroopFlow() {
    // The flow is asked on each call and the answer is not kept, so it follows a change of mode at
    // once.
    return BattleLinks::Flow().gameType() == BattleModes::TroopFlow;
}

bool FakeCharacter::InReformation() {
    return BattleLinks::Flow().bToBattleArray();
}

bool FakeCharacter::Fighting() {
    return BattleLinks::Flow().curGameStatus() == kGameStatusFighting;
}
