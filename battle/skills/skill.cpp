/*
 * Builds a skill with its energy constant, answers queries about the row in use, finds the
 * caster's animation objects on first demand, and turns an AttackType into a new skill object
 * through a process-wide registry. Many getters accept a null skillData and give a neutral value,
 * so a skill can be queried before its row is set; those that dereference it directly need the row
 * first. Target filters and animation pointers are filled lazily and then shared by later calls.
 * Create looks only at what is registered at that moment, so registration has to come before the
 * first request for a type.
 */
#include "battle/skills/skill.h"

#include <algorithm>
#include <initializer_list>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>

#include "battle/units/i_character.h"
#include "config/data_manager.h"
#include "config/generated/records/skill.h"
#include "config/records/battle/cell_text.h"
#include "foundation/patch/patch_hook.h"
#include "platform/anim/animator.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "util/fast_layer_mask.h"
#include "util/p.h"

namespace {

// The energy constant is read by every skill object: a missing one is reported once per process.
std::optional<std::int32_t> ReadActiveSkillEnergy() {
    // A text that does not parse gives nullopt instead of 0, so the caller can tell a bad cell
    // from a real energy of 0.
    const std::string text = DataManager::Instance().GetConstantByName("heroEnergyCs");
    if (const std::optional<std::int32_t> value = BattleCells::Int32(text)) return value;
    static bool reported = false;
    if (!reported) {
        reported = true;
        P::LogError("Config table \"constant\" name \"heroEnergyCs\": \"" + text +
                    "\" (the skill energy is a whole number; the skills stay inert)");
    }
    return std::nullopt;
}

// FindTarget returns a reference, so its answer without a row must be a string that outlives the
// call.
const std::string& EmptyText() {
    static const std::string empty;
    return empty;
}

}  // namespace

Skill::Skill() {
    RW_PATCH_CTOR(Skill);
    const std::optional<std::int32_t> energy = ReadActiveSkillEnergy();
    // The field gets 0 when the constant is unreadable; the flag beside it records that this 0 is
    // not a configured value.
    activeSkillEnergy = energy.value_or(0);
    mEnergyMissing = !energy;
}

Skill::~Skill() = default;

float Skill::time() {
    return engine::Time::GetTime();
}

float Skill::deltaTime() {
    return engine::Time::DeltaTime();
}

// Both fields go together: with the looked flag left set, animator() would skip its search and
// return null from then on.
void Skill::Destroy() {
    RW_PATCH(Skill, Destroy);
    mAnimator = nullptr;
    mAnimatorLooked = false;
}

void Skill::ToggleIgnoreTimeScale(bool isIgnoreTimeScale) {
    RW_PATCH(Skill, ToggleIgnoreTimeScale, isIgnoreTimeScale);
}

// Only the animator speed changes here; the cast time and the running flag stay as they are.
void Skill::UpdateCoolTimeAfterAnimatorEnd(const engine::AnimationEvent* evt) {
    RW_PATCH(Skill, UpdateCoolTimeAfterAnimatorEnd, evt);
    if (characterScript) characterScript->SetAnimatorSpeed(characterScript->AttSpeedToAnimatorSpeed());
}

// ---- queries

float Skill::GetExclusiveEquipDamageRectify() const {
    return mExclusiveEquipDamageRectify;
}

// The pieces are views into the row's text, so the first one is copied out. "3|0.5" gives "3".
std::string Skill::GetPassiveType() const {
    if (!skillData) return {};
    const std::vector<std::string_view> parts = BattleCells::Pieces(skillData->PassiveType, '|');
    return parts.empty() ? std::string() : std::string(parts[0]);
}

// The number is cast without a range check, and without a row it is the enumerator of value 0.
SkillTypeEnum Skill::GetSkillType() const {
    return static_cast<SkillTypeEnum>(skillType());
}

// The answer comes from the unit, not from the row, and is false before a caster is set.
bool Skill::IsTeamSkill() const {
    return characterScript && characterScript->IsTeamSkill();
}

std::vector<std::string> Skill::GetEffectIdLst() const {
    std::vector<std::string> ids;
    if (!skillData) return ids;
    // Each args text is kept at its first appearance: "101", "", "102", "101" gives "101", "102".
    // The linear search keeps timeline order, which a sorted set would lose.
    for (const auto& entry : skillData->effTime) {
        if (!entry || entry->args.empty()) continue;
        if (std::find(ids.begin(), ids.end(), entry->args) == ids.end()) ids.push_back(entry->args);
    }
    return ids;
}

const Skill::Rows<TDBuffTime>* Skill::GetBuffList() const {
    return buffTime();
}

int Skill::GetDamageLayer() const {
    const engine::GameObject* go = objCast ? objCast->GameObject() : nullptr;
    // The default layer stands in when there is no caster or scene object, so the comparisons
    // below still have a value to test.
    const int layer = go ? go->Layer() : FastLayerMask::Default_LayerValue();
    if (layer == FastLayerMask::Soldier_LayerValue()) return FastLayerMask::Enemy_LayerValue();
    if (layer == FastLayerMask::Enemy_LayerValue()) return FastLayerMask::Soldier_LayerValue();
    return FastLayerMask::Both_LayerValue();
}

// lastCastTime starts at 0, so before the first cast this is the whole game time so far.
float Skill::GetReleaseInternalTime() const {
    return time() - lastCastTime;
}

std::int32_t Skill::GetRandomBuffIndex() const {
    return mRandomBuffIndex;
}

// The index is stored unchecked; OnSkillAniRandomBuffEvent tests it against the list it reads and
// draws at random when it does not fit. -1 means no forced choice.
void Skill::SetRandomBuffIndex(std::int32_t index) {
    mRandomBuffIndex = index;
}

const FindTargetRangeType& Skill::GetSkillFindTargetRangeType() const {
    // A spy uses its own pair of filters, so switching SpyState changes the answer without parsing
    // the row again.
    std::optional<FindTargetRangeType>& range =
        SpyState ? mSkillAbsFindTargetRangeType : mSkillFindTargetRangeType;
    // The filter members are mutable, which lets a const query create the default one. The
    // returned reference stays valid until that optional is reset or refilled.
    if (!range) range.emplace();
    return *range;
}

const FindTargetRangeType& Skill::GetSkillFindFirstTargetRangeType() const {
    std::optional<FindTargetRangeType>& range =
        SpyState ? mSkillAbsFindFirstTargetRangeType : mSkillFindFirstTargetRangeType;
    if (!range) range.emplace();
    return *range;
}

void Skill::KeepDefaultFilters() const {
    // The list holds pointers because the optionals themselves must be filled, not copies of them.
    // A filter that already has a value is left alone.
    for (std::optional<FindTargetRangeType>* range :
         {&mSkillFindTargetRangeType, &mSkillAbsFindTargetRangeType, &mSkillFindFirstTargetRangeType,
          &mSkillAbsFindFirstTargetRangeType})
        if (!*range) range->emplace();
}

// ---- properties of the row

std::string Skill::skillName() const {
    return skillData ? skillData->name : std::string();
}
std::string Skill::skillDesc() const {
    return skillData ? skillData->desc : std::string();
}
std::int32_t Skill::skillType() const {
    return skillData ? skillData->skillType : 0;
}
// Reads the row without a test: call it only once skillData is set.
float Skill::HitDamagePer() const {
    return skillData->HitDamagePer;
}
const TDSkillFindTagetRange* Skill::FindTargetRange() const {
    return skillData->FindTargetRange.get();
}
const TDSkillFindTagetRange* Skill::AbsFindTargetRange() const {
    return skillData->AbsFindTargetRange.get();
}
const std::string& Skill::FindTarget() const {
    return skillData ? skillData->FindTarget : EmptyText();
}
float Skill::CoolTime() const {
    return skillData ? skillData->CoolTime : 0.0f;
}
std::int32_t Skill::kind() const {
    return skillData ? skillData->kind : 0;
}
std::string Skill::PassiveType() const {
    return skillData ? skillData->PassiveType : std::string();
}
std::int32_t Skill::AttackType() const {
    return skillData ? skillData->AttackType : 0;
}
float Skill::Priority() const {
    return skillData ? skillData->priority : 0.0f;
}
const TDSkillCenter* Skill::CenterPoint() const {
    return skillData ? skillData->CenterPoint.get() : nullptr;
}
const TDSkillForm* Skill::Form() const {
    return skillData ? skillData->Form.get() : nullptr;
}
std::string Skill::LastAnimation() const {
    return skillData ? skillData->LastAnimation : std::string();
}
std::string Skill::CritAnimation() const {
    return skillData ? skillData->CritAnim : std::string();
}
std::int32_t Skill::addMorale() const {
    return skillData ? skillData->addMorale : 0;
}
// Null means there is no row, while an empty list means a row without such events. The pointer
// aims into the row in use, so fetch it again after the row is replaced, for example by
// UseBattleRow.
const Skill::Rows<TDSkillFrameData>* Skill::HitDamageTime() const {
    return skillData ? &skillData->HitDamageTime : nullptr;
}
const Skill::Rows<TDSkillFrameData>* Skill::projectileTime() const {
    return skillData ? &skillData->projectileTime : nullptr;
}
const Skill::Rows<TDSkillRandomFrameData>* Skill::RandomProjectileTime() const {
    return skillData ? &skillData->RandomProjectileTime : nullptr;
}
const Skill::Rows<TDSkillFrameData>* Skill::musicTime() const {
    return skillData ? &skillData->musicTime : nullptr;
}
std::string Skill::critMusicTime() const {
    return skillData ? skillData->CritMusic : std::string();
}
const Skill::Rows<TDSkillFrameData>* Skill::effTime() const {
    return skillData ? &skillData->effTime : nullptr;
}
const Skill::Rows<TDBuffTime>* Skill::buffTime() const {
    return skillData ? &skillData->buffTime : nullptr;
}
const Skill::Rows<TDSkillRandomFrameData>* Skill::RandomBuffTime() const {
    return skillData ? &skillData->RandomBuffTime : nullptr;
}
const Skill::Rows<TDSkillShakeData>* Skill::ShakeTime() const {
    return skillData ? &skillData->shakeTime : nullptr;
}
const Skill::Rows<TDSkillShakeData>* Skill::VibratorTime() const {
    return skillData ? &skillData->vibratorTime : nullptr;
}
const Skill::Rows<TDSkillBlendFunData>* Skill::blendFunTime() const {
    return skillData ? &skillData->blendFunTime : nullptr;
}
const std::vector<std::int32_t>* Skill::failCleanEffect() const {
    return skillData ? &skillData->failCleanEffect : nullptr;
}
const std::vector<std::int32_t>* Skill::failCleanBuff() const {
    return skillData ? &skillData->failCleanBuff : nullptr;
}
const std::vector<std::int32_t>* Skill::failCleanTargetBuff() const {
    return skillData ? &skillData->failCleanTargetBuff : nullptr;
}
std::int32_t Skill::addFriendGodMorale() const {
    return skillData->addFriendGodMorale;
}
std::int32_t Skill::addRivalryGodMorale() const {
    return skillData->addRivalryGodMorale;
}
std::int32_t Skill::broadCastType() const {
    // Without a row this gives -1, not the 0 of the other integer getters, so a missing row can be
    // told from a row holding 0.
    return skillData ? skillData->broadCast : -1;
}

// The looked flag is set only once a model child exists. A call made before the model is attached
// returns null and the next call searches again; after that even a model without an Animator is
// not searched twice.
engine::Animator* Skill::animator() {
    if (!mAnimatorLooked && objCast) {
        engine::GameObject* go = objCast->GameObject();
        engine::Transform* t = go ? go->GetTransform() : nullptr;
        if (t && t->ChildCount() > 0)
            if (engine::GameObject* model = t->GetChild(0)->GetGameObject()) {
                mAnimator = model->GetComponent<engine::Animator>();
                mAnimatorLooked = true;
            }
    }
    return mAnimator.Get();
}

engine::IAnimationInstancing* Skill::AnimInst() {
    if (!mAnimInstLooked && objCast) {
        m_animation = objCast->AnAvator();
        mAnimInstLooked = true;
    }
    return m_animation;
}

// ---- the class registry

namespace {

struct Registry {
    std::map<std::int32_t, SkillClassRegistry::Factory> classes;
    std::set<std::int32_t> reported;
    // The plain class for the AttackTypes no variant claims (none until RegisterBaseSkill).
    SkillClassRegistry::Factory plain;
};

// The AttackTypes the skill table gives to a class of their own.
bool ClaimedByAVariant(std::int32_t attackType) {
    // Leaves 0, 1, 2, 7 and every value outside 3 to 17 to the plain class.
    return attackType == 8 || attackType == 9 || (attackType >= 3 && attackType <= 17 && attackType != 7);
}

// The function-local static is built on first use, so a registration that runs during static
// initialisation still finds it ready.
Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

}  // namespace

// A second registration for the same type replaces the first.
void SkillClassRegistry::Register(std::int32_t attackType, Factory factory) {
    TheRegistry().classes[attackType] = std::move(factory);
}

void SkillClassRegistry::Unregister(std::int32_t attackType) {
    TheRegistry().classes.erase(attackType);
}

bool SkillClassRegistry::IsRegistered(std::int32_t attackType) {
    return TheRegistry().classes.contains(attackType);
}

std::unique_ptr<Skill> SkillClassRegistry::Create(std::int32_t attackType) {
    Registry& r = TheRegistry();
    const auto it = r.classes.find(attackType);
    // The plain class fills in only for unclaimed types. Once it is set, type 25 without an entry
    // yields a plain Skill, whereas type 12 without one falls through to the report, because a
    // variant's row should not silently run with base behaviour.
    if ((it == r.classes.end() || !it->second) && r.plain && !ClaimedByAVariant(attackType)) return r.plain();
    if (it == r.classes.end() || !it->second) {
        // insert tells whether the type is new to the set, so each missing type is printed once
        // until Clear.
        if (r.reported.insert(attackType).second)
            P::PrintError("no skill class for AttackType " + std::to_string(attackType));
        return nullptr;
    }
    return it->second();
}

void SkillClassRegistry::Clear() {
    TheRegistry().classes.clear();
    TheRegistry().reported.clear();
    TheRegistry().plain = nullptr;
}

void SkillClassRegistry::RegisterBaseSkill() {
    constexpr std::int32_t kLastAttackType = 17;
    TheRegistry().plain = [] { return std::make_unique<Skill>(); };
    for (std::int32_t type = 0; type <= kLastAttackType; ++type) {
        // Types already taken keep their class, so this may run before or after the variants
        // register.
        if (type == 8 || type == 9 || IsRegistered(type)) continue;
        Register(type, [] { return std::make_unique<Skill>(); });
    }
}
