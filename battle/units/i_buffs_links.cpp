// The buffs seam's neutral answers: no buff manager and no buff.

#include "battle/units/i_buffs_links.h"

#include <memory>
#include <utility>

#include "battle/units/battle_links_slot.h"
#include "battle/units/i_character.h"

// Gives the answers that hold while no buffs library is installed: queries report false, empty,
// null or zero, and commands do nothing. Two methods have logic of their own, and both work
// through other virtual calls: HasAnyBuffType asks TryGetBuffTypeByBuffList, and
// ApplySkillEventBuff fills a RangeBuffRequest for ApplyRangeBuff. An implementation that
// overrides just those inner calls therefore gets the outer ones as well. SetBuffs installs an
// implementation, and Buffs() hands out the current one.
bool IBuffsLinks::TryGetBuffTypeByBuffList(ICharacter&, std::int32_t) {
    return false;
}

bool IBuffsLinks::HasBuffList(ICharacter&) {
    return false;
}

bool IBuffsLinks::HasAnyBuffType(ICharacter& character, std::span<const std::int32_t> buffTypes) {
    // Stops at the first type found, so later types are not asked for. An empty span gives false.
    for (std::int32_t type : buffTypes)
        if (TryGetBuffTypeByBuffList(character, type)) return true;
    return false;
}

IBuffsLinks::SpeedSums IBuffsLinks::SpeedBuffSums(ICharacter&) {
    // Both sums start at zero, so adding them to a speed changes nothing.
    return {};
}

IBuffsLinks::SpeedSums IBuffsLinks::AnimationSpeedBuffSums(ICharacter&) {
    return {};
}

bool IBuffsLinks::TryTiggerImmune(ICharacter&, std::int32_t) {
    return false;
}

void IBuffsLinks::TiggerCounter(ICharacter&, std::int32_t, ICharacter*) {}
void IBuffsLinks::TriggerByCharDie(ICharacter&) {}
void IBuffsLinks::RecoverAllBuff(ICharacter&) {}
void IBuffsLinks::CreatEffect(ICharacter&, std::int32_t) {}
void IBuffsLinks::DestroyEffect(ICharacter&, std::int32_t) {}
void IBuffsLinks::SetShieldBaseValue(ICharacter&, float) {}

bool IBuffsLinks::ApplyBuff(std::int32_t, ICaster&, const skill*, bool, ICharacter&, std::int32_t, bool) {
    return false;
}

void IBuffsLinks::ClearBuffFactory() {}

std::shared_ptr<::BuffManager> IBuffsLinks::CreateBuffManager(ICharacter&, bool) {
    return nullptr;
}

void IBuffsLinks::UpdateBuffManager(ICharacter&) {}
void IBuffsLinks::DestroyAllEffect(ICharacter&) {}
void IBuffsLinks::TryCacheMainMaterial(ICharacter&) {}
void IBuffsLinks::DestroyBuffManager(ICharacter&) {}
void IBuffsLinks::UpdateBuffPanel(::BuffPanel&) {}

bool IBuffsLinks::HasBuffById(ICharacter&, std::int32_t) {
    return false;
}

void IBuffsLinks::ClearBuffByBuffId(ICharacter&, std::int32_t) {}

std::shared_ptr<::Buff> IBuffsLinks::SpawnBuff(std::int32_t, ICaster&) {
    return nullptr;
}

void IBuffsLinks::SetSingleTarget(::Buff&, ICharacter*) {}

void IBuffsLinks::SetRangeTargets(::Buff&, ICharacter*, engine::Vector3, engine::Vector3, engine::Vector3,
                                  bool) {}

void IBuffsLinks::ApplySpawnedBuff(::Buff&, std::int32_t, bool) {}

std::string IBuffsLinks::BuffClassName(const ::Buff&) {
    return {};
}

void IBuffsLinks::BrambleEnd(ICharacter&, std::int32_t) {}
void IBuffsLinks::SubsidenceEnd(ICharacter&) {}

void IBuffsLinks::InstantiateObj(const std::string&, const std::string&,
                                 std::function<void(engine::GameObject*)>) {}

bool IBuffsLinks::ApplySkillEventBuff(std::int32_t buffId, ICharacter& caster, const skill& row,
                                      float hitDamagePer, const std::vector<ICharacter*>* targets,
                                      const SkillEventBuffPlacement& placement, std::int32_t realSkillId) {
    // spy and recycle are not set below and keep their default of false, as an animation event's
    // buff needs.
    RangeBuffRequest request;
    request.buffId = buffId;
    // Turning the ICharacter into its ICaster base needs the full class, which is why
    // i_character.h is included.
    request.caster = &caster;
    request.formSkill = &row;
    request.hitDamagePer = hitDamagePer;
    // The request borrows this list and may carry null for none. It lives only for this call, so
    // an override that keeps the targets longer has to copy them.
    request.skillDamageTargets = targets;
    request.target = placement.target;
    request.position = placement.position;
    request.forward = placement.forward;
    request.right = placement.right;
    request.isHangUp = placement.hangUp;
    request.skillId = realSkillId;
    return ApplyRangeBuff(request);
}

bool IBuffsLinks::ApplyRangeBuff(const RangeBuffRequest&) {
    return false;
}

std::shared_ptr<::Buff> IBuffsLinks::SpawnBuffWithForm(std::int32_t, ICaster&, const TDSkillForm*,
                                                       const TDSkillCenter*, bool) {
    return nullptr;
}

const std::vector<std::unique_ptr<TDAppointhero>>* IBuffsLinks::BuffAppointhero(const ::Buff&) {
    return nullptr;
}

const FindTargetRangeType* IBuffsLinks::BuffFindTargetRange(const ::Buff&) {
    return nullptr;
}

void IBuffsLinks::RecycleBuff(::Buff&) {}

std::optional<float> IBuffsLinks::SumDamageAdd(ICharacter&, std::span<const std::int32_t>) {
    // An empty optional means that there is no buff manager, which callers can tell apart from a
    // sum of 0.
    return std::nullopt;
}

void IBuffsLinks::DestoryAllMachine() {}
void IBuffsLinks::SetSkillHitDamagePer(::Buff&, float) {}
void IBuffsLinks::SetTargets(::Buff&, const std::vector<ICharacter*>&) {}

std::shared_ptr<::BuffPanel> IBuffsLinks::CreateBuffPanel(ICharacter&) {
    return nullptr;
}

void BattleLinks::SetBuffs(std::shared_ptr<IBuffsLinks> links) {
    battle_links_detail::Install(std::move(links));
}
IBuffsLinks& BattleLinks::Buffs() {
    return battle_links_detail::Current<IBuffsLinks>();
}
