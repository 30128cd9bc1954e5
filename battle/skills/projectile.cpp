// Projectile: set-up from its row and sender, the row's properties, the caster contract and the
// clear. The contacts and the end are in projectile_hits.cpp.
#include "battle/skills/projectile.h"

#include <cmath>

#include "battle/targeting/fast_find_target_mgr_extend.h"
#include "battle/units/i_buffs_links.h"
#include "battle/units/i_character.h"
#include "battle/units/i_targeting_links.h"
#include "config/data_manager.h"
#include "config/generated/records/skill.h"
#include "config/generated/table_enums.h"
#include "config/records/battle/skill_enums.h"
#include "foundation/patch/patch_hook.h"
#include "platform/core/game_object.h"

namespace {

// The string getters below return a reference, so the value for a missing row must outlive the
// call; a temporary string would leave the caller with a dangling reference.
const std::string kEmpty;
// Serves the same purpose for ControlPointRule, which hands out a reference to a nested vector.
const std::vector<std::vector<float>> kNoControlPoints;

}  // namespace

Projectile::Projectile() = default;
Projectile::~Projectile() = default;

// --- the row's properties

const std::string& Projectile::EffectName() const {
    // Like the other row getters, it answers with a neutral value (empty, 0, false or null) while
    // tbProjectileData is null, so a call before Init gives a default instead of a crash.
    return tbProjectileData ? tbProjectileData->effectName : kEmpty;
}
const std::string& Projectile::ModelName() const {
    return EffectName();
}
std::int32_t Projectile::EffectDestroyName() const {
    return tbProjectileData ? tbProjectileData->effectDestroy : 0;
}
bool Projectile::NeedFlyCheck() const {
    return tbProjectileData && tbProjectileData->isCheck == 1;
}
// The pointer stays owned by the row. It is null both without a row and when the row has no such
// entry, so callers have to test it.
const TDSkillFindTagetRange* Projectile::FindTargetRange() const {
    return tbProjectileData ? tbProjectileData->FindTargetRange.get() : nullptr;
}
const TDSkillFindTagetRange* Projectile::AbsFindTargetRange() const {
    return tbProjectileData ? tbProjectileData->AbsFindTargetRange.get() : nullptr;
}
const TDSkillForm* Projectile::FormDestroy() const {
    return tbProjectileData ? tbProjectileData->FormDestroy.get() : nullptr;
}
const TDSkillCenter* Projectile::CenterDestroy() const {
    return tbProjectileData ? tbProjectileData->CenterDestroy.get() : nullptr;
}
bool Projectile::IsFollow() const {
    return tbProjectileData && tbProjectileData->isFollow == 1;
}
const std::string& Projectile::DestoryMusic() const {
    return tbProjectileData ? tbProjectileData->musicDestroy : kEmpty;
}
std::int32_t Projectile::Kind() const {
    return tbProjectileData ? tbProjectileData->type : 0;
}
const std::string& Projectile::FirePoint() const {
    return tbProjectileData ? tbProjectileData->firePoint : kEmpty;
}
const TDProjectilePoint* Projectile::EndPointRule() const {
    return tbProjectileData ? tbProjectileData->endPoint.get() : nullptr;
}
const std::string& Projectile::EndHeight() const {
    return tbProjectileData ? tbProjectileData->endHeight : kEmpty;
}
const std::vector<std::vector<float>>& Projectile::ControlPointRule() const {
    return tbProjectileData ? tbProjectileData->controlPoint : kNoControlPoints;
}
float Projectile::DamageRed() const {
    return tbProjectileData ? tbProjectileData->damageRed : 0.0f;
}
float Projectile::MDurationTime() const {
    return tbProjectileData ? tbProjectileData->distanceTime : 0.0f;
}
// A flight distance above 0 is what marks a penetrating row, and Init works out lifetime from the
// same test.
bool Projectile::IsPenetrateBullet() const {
    return FlyDistance() > 0.0f;
}
float Projectile::FlyDistance() const {
    return tbProjectileData ? tbProjectileData->distance : 0.0f;
}
// The array may be empty, so its size is checked before the first number is read. This is the
// start speed; Acceleration needs at least two numbers, so a row with {12} flies at a constant 12.
float Projectile::Speed() const {
    return tbProjectileData && !tbProjectileData->speed.empty() ? tbProjectileData->speed[0] : 0.0f;
}
float Projectile::Acceleration() const {
    return tbProjectileData && tbProjectileData->speed.size() > 1 ? tbProjectileData->speed[1] : 0.0f;
}

// --- the caster contract

CasterType Projectile::MCasterType() {
    RW_PATCH(Projectile, MCasterType);
    return CasterType::Projectile;
}

std::int32_t Projectile::OwnerUnit() {
    RW_PATCH(Projectile, OwnerUnit);
    return 3;  // enFastQuadTreeOwnerUnit.Projectile
}

// The bit is added to the base class's flags, not put in their place, so whatever FakeCaster asks
// for is kept. FixedUpdate is the method that drives Move.
FakeBehaviour::LifeFlag Projectile::GetLifeFlag() {
    RW_PATCH(Projectile, GetLifeFlag);
    return static_cast<LifeFlag>(static_cast<std::int32_t>(FakeCaster::GetLifeFlag()) | kFixedUpdateBit);
}

// Reads the projectile's own copy of the attributes, in which Init has already scaled the attack,
// so the hit's share must not be applied again. Without an entry the result is 0.
float Projectile::GetAtk() {
    RW_PATCH(Projectile, GetAtk);
    float value = 0.0f;
    dictAttrsData.TryGetValue(AttrEnum::attBase, value);
    return value;
}

bool Projectile::IsHuangUpMode() {
    RW_PATCH(Projectile, IsHuangUpMode);
    return bHangUpMode;
}

// The weakening is linear with a floor. With damageRed 0.2 and minRed 0.5, two units passed give 1
// - 0.4 = 0.6, while four give 0.2, which the floor lifts to 0.5.
float Projectile::WeakFactor() const {
    const float minRed = tbProjectileData ? tbProjectileData->minRed : 0.0f;
    return std::max(minRed, 1.0f - DamageRed() * static_cast<float>(penetrateCnt));
}

// The projectile passes itself as the caster, so its copied attributes are the ones on offer, not
// the sender's current ones. WeakFactor is taken at the moment of the call and so follows
// penetrateCnt from hit to hit.
float Projectile::GetRealHarm(float harmFactor, ICharacter* targetCharacterScript, bool& bCrit,
                              bool& doubleCrit) {
    RW_PATCH(Projectile, GetRealHarm, harmFactor, targetCharacterScript, bCrit, doubleCrit);
    return BattleLinks::Targeting().GetRealHarm(harmFactor, this, mCasterKind, targetCharacterScript, bCrit,
                                                doubleCrit, WeakFactor());
}

float Projectile::GetAllDamageAdd(std::span<const BuffTypeEnum> targetDebuffList) {
    RW_PATCH(Projectile, GetAllDamageAdd, targetDebuffList);
    ICharacter* sender = senderCharacter.Get();
    // A missing or destroyed sender gives the neutral factor 1, so the damage is left unchanged.
    if (!sender || sender->IsNull()) return 1.0f;
    std::vector<std::int32_t> types;
    types.reserve(targetDebuffList.size());
    for (BuffTypeEnum t : targetDebuffList)
        types.push_back(static_cast<std::int32_t>(t));
    // An empty optional means there is no sum to add and also yields 1. A sum of 0.25 yields 1.25.
    const std::optional<float> sum = BattleLinks::Buffs().SumDamageAdd(*sender, types);
    return sum ? 1.0f + *sum : 1.0f;
}

// --- set-up

void Projectile::SpawnBuffs(std::span<const std::int32_t> ids, std::vector<std::shared_ptr<Buff>>* first,
                            std::vector<std::shared_ptr<Buff>>* second) {
    IBuffsLinks& buffs = BattleLinks::Buffs();
    // The index is unsigned, so it is tested before it is lowered; an empty list then ends at once
    // instead of wrapping round. Ids {11, 12, 13} are stored as 13, 12, 11, and a later walk from
    // the back of the list meets them in the row's order again.
    for (std::size_t i = ids.size(); i-- > 0;) {
        std::shared_ptr<Buff> buff =
            buffs.SpawnBuffWithForm(ids[i], *this, FormDestroy(), CenterDestroy(), SpyState);
        if (!buff) continue;
        // With both lists given, they share one buff object, not two copies. OnDestroyClearCache
        // relies on this when it removes the duplicates.
        if (first) first->push_back(buff);
        if (second) second->push_back(buff);
    }
}

void Projectile::Init(float HitDamagePer, const projectile* projectileData, ICaster* sender,
                      ICharacter* target_, engine::Vector3 curTargetPosition, std::int32_t casterKind,
                      engine::Vector3 firePointTrans_, std::int32_t _skillId, bool _spyState) {
    RW_PATCH(Projectile, Init, HitDamagePer, projectileData, sender, target_, curTargetPosition, casterKind,
             firePointTrans_, _skillId, _spyState);
    // 1-2: where it starts, who sent it, its row.
    SpyState = _spyState;
    mBornPoint = Position();
    // The sender itself becomes the second owner, while the first is the sender's own owner. Both
    // are null when there is no sender.
    SetOwner(sender ? sender->Owner() : nullptr);
    SetSecondOwner(sender);
    // The cast gives null for a sender that is not a unit, as well as for no sender. Such a
    // projectile still copies attributes below, but senderCharacter stays empty.
    ICharacter* senderUnit = dynamic_cast<ICharacter*>(sender);
    senderCharacter = LiveRef<ICharacter>(senderUnit);
    tbProjectileData = projectileData;
    skillId = _skillId;
    // 3: the sender's attributes, the attack scaled by the hit's share.
    dictAttrsData.Clear();
    if (sender)
        for (const auto& [key, value] : sender->DictAttrsData())
            dictAttrsData.Set(key, value);
    float atk = 0.0f;
    dictAttrsData.TryGetValue(AttrEnum::attBase, atk);
    // Changes the copy only; the sender's attack stays as it was. An attack of 200 with a share of
    // 0.5 is stored as 100, and a sender without the attribute leaves 0.
    dictAttrsData.Set(AttrEnum::attBase, atk * HitDamagePer);
    // 4-5
    mCasterKind = casterKind;
    SetIsHangUpMode(sender && sender->IsHangUpMode());
    firePointTrans = firePointTrans_;
    // Taking the sender's layer lets contact code tell sides apart: AutoRotationProjectile
    // compares it with the layer of the unit touched before counting a penetration.
    if (engine::GameObject* own = GameObject())
        if (engine::GameObject* from = sender ? sender->GameObject() : nullptr) own->SetLayer(from->Layer());
    // 6: the sender's damage-add table is read through senderCharacter while it lives.
    // 7
    mDestoryFindTargetRangeType = FastFindTargetMgrExtend::ParseFindTargetRangeType(
        SpyState ? AbsFindTargetRange() : FindTargetRange());
    // 8-9: fly and end buffs, last to first; an empty list or a leading 0 makes none.
    if (projectileData) {
        if (!projectileData->buff.empty() && projectileData->buff[0] != 0)
            SpawnBuffs(projectileData->buff, &FlyCheckBuffList, nullptr);
        if (!projectileData->buffDestroy.empty() && projectileData->buffDestroy[0] != 0)
            SpawnBuffs(projectileData->buffDestroy, &DestroyBuffList, nullptr);
    }
    // 10: the owner's rune and tower-climb buffs ride on its normal attacks.
    if (skillId != -1) {
        // These buffs depend on three things together: a known skill row, the normal attack type
        // and a living owner. A skillId of -1 stands for no skill and skips the lookup.
        const ::skill* row = DataManager::Instance().GetSkillById(skillId);
        ICharacter* owner = Owner();
        if (row && row->skillType == static_cast<std::int32_t>(SkillTypeEnum::NomalAttack) && owner) {
            if (const std::vector<std::int32_t>* rune = owner->RuneBuffListStr())
                SpawnBuffs(*rune, &DestroyBuffList, nullptr);
            // Stored on both lists, so the same buff object can act during the flight and at the
            // end.
            if (const std::vector<std::int32_t>* babel = owner->BabelBuffList())
                SpawnBuffs(*babel, &DestroyBuffList, &FlyCheckBuffList);
        }
    }
    // 11: the flight time of a penetrating row.
    penetrateCnt = 0;
    if (const float d = FlyDistance(); d > 0.0f) {
        const float v = Speed();
        const float a = Acceleration();
        // Solves d = v*t + a*t*t/2 for t. With d 15, v 10 and a 10 this is (sqrt(300 + 100) - 10)
        // / 10 = 1 second. The formula divides by a, so zero acceleration takes the plain d / v:
        // 20 units at 10 per second last 2 seconds.
        lifetime = a != 0.0f ? (std::sqrt(2.0f * a * d + v * v) - v) / a : d / v;
    }
    // 12
    target = LiveRef<ICharacter>(target_);
    // A given unit's own position wins over the passed one, which counts only when there is no
    // unit.
    targetPos = target_ ? target_->Position() : curTargetPosition;
    // 13
    InitSpecial();
    // 14
    if (engine::GameObject* own = GameObject()) {
        // The action is made once and kept, since OnDestroy has to hand the same one to
        // RemoveTrigger. shared_from_this requires that a shared_ptr already owns the projectile,
        // so Init cannot be called from a constructor.
        if (!mTriggerAction)
            mTriggerAction = Rw::Mono::ObserverMono::TriggerAction(
                std::static_pointer_cast<Projectile>(shared_from_this()), &Projectile::OnTriggerEnter);
        Rw::Mono::ObserverMono::RegistTrigger(own, Rw::Mono::ObserverMono::EventTrigger::TriggerEnter,
                                              mTriggerAction);
        // Remembers which object carries the registration, so that OnDestroy takes it off that
        // very object.
        mTriggerObject = own;
    }
}

// Passes the contact to the virtual method, so one registration serves every path class and its
// override.
void Projectile::OnTriggerEnter(engine::Collider* other) {
    ProjectileTriggerEnter(other);
}

// --- the per-step flight and the teardown

void Projectile::FixedUpdate() {
    RW_PATCH(Projectile, FixedUpdate);
    Move();
}

void Projectile::OnDestroy() {
    RW_PATCH(Projectile, OnDestroy);
    FakeCaster::OnDestroy();
    // The reference may have gone empty along with its object; then there is nothing left to
    // unregister.
    if (engine::GameObject* own = mTriggerObject.Get(); own && mTriggerAction)
        Rw::Mono::ObserverMono::RemoveTrigger(own, Rw::Mono::ObserverMono::EventTrigger::TriggerEnter,
                                              mTriggerAction);
    mTriggerObject = nullptr;
}

// Hands each buff back before the clear drops the shared pointers. Clearing also makes a second
// call harmless, as the list is then empty.
void Projectile::RecycleBuffs(std::vector<std::shared_ptr<Buff>>& list) {
    IBuffsLinks& buffs = BattleLinks::Buffs();
    for (const std::shared_ptr<Buff>& buff : list)
        if (buff) buffs.RecycleBuff(*buff);
    list.clear();
}

// tbProjectileData is not reset, so the row's properties still answer after the clear. The row,
// skillId, mCasterKind, SpyState and penetrateCnt keep their last values until the next Init
// overwrites them.
void Projectile::OnDestroyClearCache() {
    RW_PATCH(Projectile, OnDestroyClearCache);
    dictAttrsData.Clear();
    FakeCaster::OnDestroyClearCache();
    target = nullptr;
    targetPos = {};
    senderCharacter = nullptr;
    // A buff on both lists (tower-climb buffs) goes back once.
    for (const std::shared_ptr<Buff>& buff : DestroyBuffList)
        std::erase(FlyCheckBuffList, buff);
    RecycleBuffs(FlyCheckBuffList);
    RecycleBuffs(DestroyBuffList);
    // The sender's damage-add table is the sender's: never cleared here.
    firePointTrans = {};
    mBornPoint = {};
}
