// The fighter in combat: entering and leaving the fight with the per-second morale and life
// routines, hit points and their maximum, skill damage dealt to targets, life steal and thorns,
// the shield, invincibility and the hit-point floor, the buff triggers, attribute adjustments,
// silences, weakness and the cool-down resets.
#include <algorithm>
#include <cmath>
#include <exception>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "battle/units/damage_manager.h"
#include "battle/units/fake_character.h"
#include "battle/units/i_buffs_links.h"
#include "battle/units/i_presentation_links.h"
#include "battle/units/i_simulation_links.h"
#include "battle/units/i_skills_links.h"
#include "battle/units/i_targeting_links.h"
#include "battle/units/units_detail.h"
#include "config/data_manager.h"
#include "config/generated/records/attribute.h"
#include "config/generated/records/restraint.h"
#include "config/generated/records/skill.h"
#include "config/generated/records/soldierOrder.h"
#include "config/records/battle/skill_enums.h"
#include "foundation/patch/patch_hook.h"
#include "platform/core/time.h"
#include "script/lua/lua_core.h"
#include "script/lua/lua_env.h"
#include "script/lua/lua_ref.h"
#include "script/script_call.h"
#include "script/zlua_mgr.h"
#include "util/game_utility.h"
#include "util/p.h"

namespace {

// Buff type of the immunity that wards off reflected damage.
constexpr std::int32_t kIgnoreThornsBuffType = 16;
// Side numbers of the task log and the peak-PVP winner buffs.
using units_detail::kEnemySide;
using units_detail::kHeroSide;
// Both routines below wait this many seconds before doing their work, so the first gain comes one
// second after a start, and the attribute rates are amounts per tick.
constexpr float kRegenerationPeriod = 1.0f;

std::int32_t SideNumber(ICharacter& unit) {
    return unit.BHero() ? kHeroSide : kEnemySide;
}

// A missing key reads as 0, so callers can add to an attribute the table does not hold yet. It
// cannot tell a missing key from a stored 0; code that needs the difference calls TryGetValue
// itself.
float AttrOrZero(const ObserverDictionary& attrs, AttrEnum key) {
    float value = 0.0f;
    return attrs.TryGetValue(key, value) ? value : 0.0f;
}

using units_detail::Truncate;

// Logs what a script call threw; the caller's frame goes on.
template <class F>
void Guarded(F&& call) {
    try {
        call();
    } catch (const std::exception& e) {
        P::LogException(e);
    } catch (...) {
        // Catches thrown values that do not derive from std::exception, which the handler above
        // would let through to the caller's frame.
        P::LogException(std::current_exception());
    }
}

// "FightBattleBroadcast" with its five values; nothing while the scripts have not started.
void FireFightBattleBroadcast(std::int32_t isHero, std::int32_t sourceModelId, std::int32_t modelId) {
    Guarded([&] {
        ZluaMgr& mgr = ZluaMgr::Instance();
        const lua::LuaEnv* env = mgr.LuaEnv();
        if (!env || env->IsDisposed()) return;
        // The order is the message's contract with its listeners: side flag, source model id,
        // model id, then two fixed flags. The values are made inside the guard, so a failure while
        // making them is logged too.
        const lua::LuaRef values[] = {env->Make(isHero), env->Make(sourceModelId), env->Make(modelId),
                                      env->Make(false), env->Make(true)};
        mgr.FirLuaMsg("FightBattleBroadcast", values);
    });
}

// The numeric (key, value) entries of a script table.
std::vector<std::pair<double, float>> NumericEntries(const lua::LuaRef& table) {
    std::vector<std::pair<double, float>> entries;
    lua_State* L = table.State();
    lua::StackGuard guard(L);
    // The walk needs three slots at its deepest: the table, the current key and the current value.
    lua::CheckStack(L, 3);
    table.Push(L);
    // A nil key asks lua_next for the first entry. The order of entries is not defined, so callers
    // must not rely on it.
    lua_pushnil(L);
    while (lua_next(L, -2) != 0) {
        int keyIsNumber = 0, valueIsNumber = 0;
        // lua_tonumberx also accepts strings that read as numbers, so a key "12" counts as 12. It
        // leaves the stack value as it is, which matters because lua_next needs the key unchanged
        // to find the next entry.
        const lua_Number key = lua_tonumberx(L, -2, &keyIsNumber);
        const lua_Number value = lua_tonumberx(L, -1, &valueIsNumber);
        if (keyIsNumber && valueIsNumber) entries.emplace_back(key, static_cast<float>(value));
        // Drops the value and keeps the key, from which the next lua_next call goes on. Popping
        // both would break the walk.
        lua_pop(L, 1);
    }
    return entries;
}

// The routines hold their unit weakly: a unit taken off its host ends them at the next tick.
FakeCharacter* LiveUnit(const std::weak_ptr<FakeBehaviour>& self, std::shared_ptr<FakeBehaviour>& keep) {
    // The strong reference goes into the caller's variable, so the returned plain pointer stays
    // valid while the caller holds keep. The cast below relies on the weak pointer having been
    // taken from a FakeCharacter, as both start methods do.
    keep = self.lock();
    if (!keep || !FakeBehaviour::Alive(keep.get())) return nullptr;
    return static_cast<FakeCharacter*>(keep.get());
}

// Runs until its unit is gone or StopAddMoralePerSecond ends it. The releaser is tested for null
// and not used otherwise; the morale itself goes through the unit.
engine::Coroutine MoraleRoutine(std::weak_ptr<FakeBehaviour> self, ::SkillReleaser* releaser) {
    for (;;) {
        co_await engine::WaitForSeconds(kRegenerationPeriod);
        // Declared inside the loop so that the strong reference is dropped before the next wait.
        // Held outside, it would keep the unit alive while the routine sleeps, and the weak
        // pointer would lose its purpose.
        std::shared_ptr<FakeBehaviour> keep;
        FakeCharacter* unit = LiveUnit(self, keep);
        if (!unit) co_return;
        // The tick is skipped but the routine lives on, so the gain resumes by itself once
        // GetDeformers() no longer holds.
        if (unit->GetDeformers()) continue;
        float rise = 0.0f;
        if (!unit->dictAttrsData.TryGetValue(AttrEnum::moraleRise, rise)) rise = 1.0f;  // none counts as 1
        // With mGodAddMorale at 0.5 and a rise of 3 the product is 1.5 * 3 = 4.5, which Truncate
        // brings to an integer. A stored rise of 0 gives no gain; the default of 1 applies to a
        // missing key alone.
        const std::int32_t gain = Truncate((unit->mGodAddMorale + 1.0f) * rise);
        if (releaser && unit->SkillReleaser()) BattleLinks::Skills().AddMorale(*unit, gain);
    }
}

engine::Coroutine BloodRoutine(std::weak_ptr<FakeBehaviour> self) {
    for (;;) {
        co_await engine::WaitForSeconds(kRegenerationPeriod);
        std::shared_ptr<FakeBehaviour> keep;
        FakeCharacter* unit = LiveUnit(self, keep);
        if (!unit) co_return;
        // A dead unit misses its tick instead of ending the routine, so regeneration goes on if
        // the unit is alive at a later tick.
        if (unit->GetDeformers() || unit->BDead()) continue;
        float rise = 0.0f;
        // Written as a negated comparison so that NaN is turned away together with zero and
        // negative rates.
        if (!unit->dictAttrsData.TryGetValue(AttrEnum::bloodRise, rise) || !(rise > 0.0f)) continue;
        // bloodRise is a fraction of the maximum, not an amount: with maxHp 2000 and a rise of
        // 0.01 a tick adds 20, and a unit at 1990 ends at 2000.
        unit->UpdateHp(std::min(unit->maxHp, unit->Hp() + unit->maxHp * rise));
        unit->ShowHpPanel();
    }
}

}  // namespace

// --- entering and leaving the fight

void FakeCharacter::StartFight(bool isRelease) {
    RW_PATCH(FakeCharacter, StartFight, isRelease);
    // Zero means not started yet. The time is set ahead of the check below, so a unit turned away
    // there still gets one, and a later start keeps the first time.
    if (_StartFightTime == 0.0f) _StartFightTime = Time();
    if (BDead() || !skillReleaser) return;
    intoFighter = true;
    BattleLinks::Skills().SkillReleaseEnable(*this, isRelease);
    OnRemoveChacheProJectile(true);
    // In this mode the unit releases skills but gets neither the per-second routines nor the
    // winner buffs.
    if (IsHuangUpMode()) return;

    // Ends routines left from an earlier start. Without this a second StartFight with no StopFight
    // between would overwrite the handles, and the old routines would go on beside the new ones,
    // doubling the gains.
    StopAddMoralePerSecond();
    StopAddBloodPerSecond();
    if (BWuJiang()) {
        AddMoralePerSecond(skillReleaser.get());
        AddBloodPerSecond();
    }

    // A copy: applying a buff may reach the simulation again.
    const std::vector<std::int32_t>* winner = BattleLinks::Simulation().GetWinnerBuff(SideNumber(*this));
    // Null means this side has no winner buffs.
    if (!winner) return;
    const std::vector<std::int32_t> buffIds = *winner;
    for (const std::int32_t buffId : buffIds)
        BattleLinks::Buffs().ApplyBuff(buffId, *this, nullptr, false, *this, 0, true);
}

// Undoes StartFight for a living unit with a releaser. _StartFightTime is left alone, so a later
// start still counts from the first one.
void FakeCharacter::StopFight() {
    RW_PATCH(FakeCharacter, StopFight);
    if (BDead() || !skillReleaser) return;
    intoFighter = false;
    BattleLinks::Skills().SkillReleaseDisable(*this);
    OnRemoveChacheProJectile(true);
    StopAddMoralePerSecond();
    StopAddBloodPerSecond();
}

void FakeCharacter::AddMoralePerSecond(::SkillReleaser* mSkillReleaser) {
    RW_PATCH(FakeCharacter, AddMoralePerSecond, mSkillReleaser);
    // The routine gets a weak pointer and so does not own its unit. The handle is overwritten
    // without a look at the old one, so a running routine must be stopped before this is called
    // again.
    mAddMoraleRoutine = StartCoroutine(MoraleRoutine(weak_from_this(), mSkillReleaser));
}

void FakeCharacter::StopAddMoralePerSecond() {
    RW_PATCH(FakeCharacter, StopAddMoralePerSecond);
    // The routine may have ended by itself when its unit went away. Clearing the handle afterwards
    // makes repeated calls harmless.
    if (mAddMoraleRoutine.IsRunning()) StopCoroutine(mAddMoraleRoutine);
    mAddMoraleRoutine = {};
}

void FakeCharacter::AddBloodPerSecond() {
    RW_PATCH(FakeCharacter, AddBloodPerSecond);
    mAddBloodRoutine = StartCoroutine(BloodRoutine(weak_from_this()));
}

void FakeCharacter::StopAddBloodPerSecond() {
    RW_PATCH(FakeCharacter, StopAddBloodPerSecond);
    if (mAddBloodRoutine.IsRunning()) StopCoroutine(mAddBloodRoutine);
    mAddBloodRoutine = {};
}

// --- hit points

void FakeCharacter::AddHp(float addHp) {
    RW_PATCH(FakeCharacter, AddHp, addHp);
    // With maxHp 100, 80 hit points and 30 added, the result is 100, not 110. The outer check
    // keeps a unit already above its maximum from being pulled down by the min.
    if (_hp < maxHp) UpdateHp(std::min(maxHp, _hp + addHp));
    // Runs even when the hit points were already full and nothing was added.
    AddHpSpec();
}

// The gate for changes during the fight. Code that has to set a unit standing at 0 calls SetHp
// directly, as ResetHp, RefreshHp and RefreshHpPercent do.
void FakeCharacter::UpdateHp(float value) {
    RW_PATCH(FakeCharacter, UpdateHp, value);
    // A dead unit is never raised here.
    if (_hp > 0.0f) SetHp(value);
}

void FakeCharacter::ResetHp() {
    RW_PATCH(FakeCharacter, ResetHp);
    float newMax = 0.0f;
    // A table without the key leaves both values as they are (the lookup would fail).
    if (!dictAttrsData.TryGetValue(AttrEnum::hpBase, newMax)) return;
    const float oldMax = maxHp;
    // A raised maximum gives the gained points in full, a lowered one keeps the fraction. At 300
    // of 1000, a new maximum of 1500 gives 800, while a new maximum of 500 gives 150. An equal
    // maximum takes the first branch, adds 0 and merely caps.
    if (newMax >= oldMax) {
        maxHp = newMax;
        SetHp(std::min(newMax, _hp + (newMax - oldMax)));
    } else {
        // An old maximum of 0 or less has no fraction to keep: it counts as 0.
        const float fraction = oldMax > 0.0f ? _hp / oldMax : 0.0f;
        // The order is the reverse of the branch above: hit points go down before the maximum
        // does, so a unit within its old maximum does not stand above the current one while SetHp
        // runs.
        SetHp(fraction * newMax);
        maxHp = newMax;
    }
    OnResetHpSlider();
}

void FakeCharacter::RefreshHp(float hpValue) {
    RW_PATCH(FakeCharacter, RefreshHp, hpValue);
    // Goes past UpdateHp, so it also works on a unit at 0. The value is capped at the maximum; no
    // lower limit is applied here.
    SetHp(std::min(hpValue, maxHp));
    OnResetHpSlider();
}

void FakeCharacter::RefreshHpPercent(float _hp_percent) {
    RW_PATCH(FakeCharacter, RefreshHpPercent, _hp_percent);
    // The argument is a fraction, not a number out of 100: 0.5 with maxHp 2000 sets 1000. It is
    // not clamped here.
    SetHp(maxHp * _hp_percent);
    OnResetHpSlider();
}

// --- attribute adjustments

void FakeCharacter::ChangeAttrs(float atk, float def, float newHp, bool needAddOldAttr) {
    RW_PATCH(FakeCharacter, ChangeAttrs, atk, def, newHp, needAddOldAttr);
    // True treats the three values as differences, false as the new absolute values. For a unit at
    // 600 of 1000, newHp 200 leads to 800 of 1200 when added, and to 120 of 200 when set.
    if (needAddOldAttr) {
        dictAttrsData.Set(AttrEnum::attBase, AttrOrZero(dictAttrsData, AttrEnum::attBase) + atk);
        dictAttrsData.Set(AttrEnum::defBase, AttrOrZero(dictAttrsData, AttrEnum::defBase) + def);
        dictAttrsData.Set(AttrEnum::hpBase, AttrOrZero(dictAttrsData, AttrEnum::hpBase) + newHp);
    } else {
        dictAttrsData.Set(AttrEnum::attBase, atk);
        dictAttrsData.Set(AttrEnum::defBase, def);
        dictAttrsData.Set(AttrEnum::hpBase, newHp);
    }
    // Has to follow the writes, because ResetHp reads hpBase from the table to derive the new
    // maximum and the current hit points.
    ResetHp();
}

void FakeCharacter::SetInitAttribute(std::shared_ptr<GlobalData::AttrTable> _attrs) {
    RW_PATCH(FakeCharacter, SetInitAttribute, _attrs);
    // Shares the given table instead of copying its entries. A null or empty table leaves the
    // earlier one in place.
    if (_attrs && !_attrs->empty()) dictAttrsInitData = std::move(_attrs);
}

void FakeCharacter::UpdateSoldierOrder(const soldierOrder* qualityUpData) {
    RW_PATCH(FakeCharacter, UpdateSoldierOrder, qualityUpData);
    if (!qualityUpData) return;
    const std::vector<std::vector<std::int32_t>>* pairs = nullptr;
    // The kind picks which of the five property lists applies; a kind outside 1 to 5 changes
    // nothing.
    switch (GetCharacterKind()) {
        case 1:
            pairs = &qualityUpData->highProperty1;
            break;
        case 2:
            pairs = &qualityUpData->highProperty2;
            break;
        case 3:
            pairs = &qualityUpData->highProperty3;
            break;
        case 4:
            pairs = &qualityUpData->highProperty4;
            break;
        case 5:
            pairs = &qualityUpData->highProperty5;
            break;
        default:
            return;
    }
    for (const auto& pair : *pairs) {
        // Each entry is an attribute id followed by an amount. Shorter entries and ids without a
        // configuration row are skipped, and the rest of the list still counts.
        if (pair.size() < 2) continue;
        const ::attribute* cfg = DataManager::Instance().GetAttrCfgById(pair[0]);
        if (!cfg) continue;
        // The amount is added, so a stored 120 and a pair amount of 30 give 150, and a second call
        // would add it again. A change to hpBase reaches maxHp at the next ResetHp, which is not
        // called here.
        dictAttrsData.Set(cfg->luakey, AttrOrZero(dictAttrsData, cfg->luakey) + static_cast<float>(pair[1]));
    }
}

void FakeCharacter::UpdateHeroGemAttr() {
    RW_PATCH(FakeCharacter, UpdateHeroGemAttr);
    // Filled completely before any attribute is touched. If the script call or the reading of its
    // table throws, the list stays empty and the attributes keep their values.
    std::vector<std::pair<double, float>> gems;
    Guarded([&] {
        if (!ScriptCall::Has("GemMedalMgr", "getHeroGemAttr")) return;
        const lua::LuaRef table =
            ScriptCall::Call<lua::LuaRef>("GemMedalMgr", "getHeroGemAttr", ModelId(), BHero());
        if (table.IsTable()) gems = NumericEntries(table);
    });
    for (const auto& [id, value] : gems) {
        // Script keys arrive as doubles. Zero, fractions, NaN, infinities and anything outside the
        // 32-bit range are dropped, since casting an out-of-range double to an integer is
        // undefined.
        if (id == 0.0 || id != std::floor(id) || std::fabs(id) >= 2147483648.0) continue;
        const auto key = static_cast<AttrEnum>(static_cast<std::int32_t>(id));
        float old = 0.0f;
        // Gems change attributes the unit already has; unlike UpdateSoldierOrder, a missing key is
        // not created.
        if (!dictAttrsData.TryGetValue(key, old)) continue;
        // The two harm reductions and tenacity are combined by their own ratio functions; all
        // other attributes are plainly summed.
        if (key == AttrEnum::harmReduceProp || key == AttrEnum::actSkillharmReduceProp)
            dictAttrsData.Set(key, GlobalData::GetHarmReduceRatioValue(old, value));
        else if (key == AttrEnum::tenacity)
            dictAttrsData.Set(key, GlobalData::GetHarmTenacityRatioValue(old, value));
        else
            dictAttrsData.Set(key, old + value);
    }
}

// --- skill damage

namespace {

// One target's share of a skill action: skipped when missing, dead or without a damage receiver.
// Without a release time the current timestamp is taken once the harm is computed.
void HarmOne(FakeCharacter& self, ICharacter* target, std::int32_t skillId, float hitDamagePer,
             std::optional<std::int64_t> releaseTime) {
    if (!target || target->BDead() || !target->DamageManager()) return;
    bool crit = false, doubleCrit = false;
    // Fills both critical flags, which are then handed to the receiver with the damage, so this
    // has to run before GetDamage.
    const float damage = self.GetTargetHarm(target, hitDamagePer, crit, doubleCrit);
    if (!releaseTime) releaseTime = GameUtility::GetCurrentTimestamp();
    // The harm may have been computed by a handler that let the receiver go.
    if (::DamageManager* receiver = target->DamageManager())
        receiver->GetDamage(&self, damage, skillId, crit, doubleCrit, false, *releaseTime, true);
}

}  // namespace

void FakeCharacter::AttackHarm(std::int32_t skillId, float HitDamagePer) {
    RW_PATCH_OVERLOAD(FakeCharacter, AttackHarm, 0, skillId, HitDamagePer);
    // Taken once ahead of the loop, so that all targets of one action carry the same release time
    // however long the earlier ones take.
    const std::int64_t releaseTime = GameUtility::GetCurrentTimestamp();
    // A copy: a target's damage handler may change the action's targets.
    const Units targets = curSkillActionTargets;
    for (ICharacter* target : targets)
        HarmOne(*this, target, skillId, HitDamagePer, releaseTime);
}

void FakeCharacter::AttackHarm(std::int32_t skillId, float HitDamagePer, ICharacter* target) {
    RW_PATCH_OVERLOAD(FakeCharacter, AttackHarm, 1, skillId, HitDamagePer, target);
    // With no release time given, HarmOne stamps this hit after computing its harm, unlike the two
    // overloads that work through a list.
    HarmOne(*this, target, skillId, HitDamagePer, std::nullopt);
}

void FakeCharacter::AttackHarm(std::int32_t skillId, float HitDamagePer, const Units& targets) {
    RW_PATCH_OVERLOAD(FakeCharacter, AttackHarm, 2, skillId, HitDamagePer, targets);
    const std::int64_t releaseTime = GameUtility::GetCurrentTimestamp();
    // The reference may name a list that a damage handler changes, curSkillActionTargets among
    // them, which would break the loop's iterators.
    const Units copy = targets;
    for (ICharacter* target : copy)
        HarmOne(*this, target, skillId, HitDamagePer, releaseTime);
}

// --- life steal and thorns

bool FakeCharacter::BloodSucking(float harm) {
    RW_PATCH(FakeCharacter, BloodSucking, harm);
    if (!bBloodSucking) return false;
    // An effect id of -1 stands for no effect.
    if (bloodSuckingEffectId != -1) BattleLinks::Presentation().ShowEffect(bloodSuckingEffectId, this, this);
    // A share of the harm plus a flat part: factor 0.2, harm 500 and value 30 heal 130.
    const float heal = bloodSuckingFactor * harm + bloodSuckingValue;
    // Books the whole heal, before the cap below. A unit at 950 of 1000 is logged with 130 though
    // its hit points rise by 50.
    BattleLinks::Targeting().AddTreatment(BHero(), *this, heal);
    UpdateHp(std::min(maxHp, _hp + heal));
    ShowHpPanel();
    // Tells the caller that life steal was active, not that hit points rose.
    return true;
}

// Runs on the unit that dealt the damage and now takes part of it back; taegetCharacter is the
// owner of the thorns and may be null, in which case the logs are skipped but the damage still
// applies.
void FakeCharacter::BThorns(float damageToOther, float otherThornsFactor, float otherThornsValue,
                            std::int32_t otherThornsEffectId, ICharacter* taegetCharacter) {
    RW_PATCH(FakeCharacter, BThorns, damageToOther, otherThornsFactor, otherThornsValue, otherThornsEffectId,
             taegetCharacter);
    (void)otherThornsValue;  // the flat part is not reflected
    // Immunity is asked first, so a warded hit shows no effect, writes no log and costs no hit
    // points.
    if (mBuffManager && BattleLinks::Buffs().TryTiggerImmune(*this, kIgnoreThornsBuffType)) return;
    if (otherThornsEffectId != -1) BattleLinks::Presentation().ShowEffect(otherThornsEffectId, this, this);
    if (_hp <= 0.0f || BDead()) return;

    const float reflected = damageToOther * otherThornsFactor;
    // The logs get no more than the unit had left, the excess is kept apart: 150 reflected onto
    // 100 hit points books 100 with an overflow of 50. Both must be computed before UpdateHp
    // changes _hp.
    const float booked = std::min(reflected, _hp);
    const float overflow = reflected > _hp ? reflected - _hp : 0.0f;
    const bool hangUp = IsHuangUpMode();
    ITargetingLinks& log = BattleLinks::Targeting();
    if (taegetCharacter) {
        const std::int32_t sourceId = taegetCharacter->OnDeformersOwenModelId();
        // This total is kept in hang-up mode as well; the detailed records below are not.
        log.RegisterThornsDamagCharacter(sourceId, booked, SideNumber(*taegetCharacter));
        if (!hangUp) {
            log.RegisterHurtData(OnDeformersOwenModelId(), sourceId, taegetCharacter->ThornsSkillId(), booked,
                                 SideNumber(*this));
            log.OnDamaged(taegetCharacter, this, booked, overflow, 0.0f);
            log.CollectFightHarm(taegetCharacter, this, booked,
                                 static_cast<std::int32_t>(SkillTypeEnum::None));
        }
    }

    // Takes off the full reflected amount, not the booked one, so the value passed on can be below
    // 0: 100 - 150 = -50.
    UpdateHp(_hp - reflected);
    // Applies the hit-point floor before the check for a kill below. With a floor of 1, a unit
    // brought to 0 stands at 1 again and is not announced as fallen.
    SetHp(HpChangeImmune(_hp));

    if (_hp <= 0.0f && !hangUp) {
        // A model id of 0 tells the broadcast that there is no known source.
        const std::int32_t sourceModel = taegetCharacter ? taegetCharacter->ModelId() : 0;
        FireFightBattleBroadcast(BHero() ? 1 : 0, sourceModel, ModelId());
        if (taegetCharacter)
            log.RegisterKillsTarget(taegetCharacter->OnDeformersOwenModelId(), OnDeformersOwenModelId(),
                                    taegetCharacter->ThornsSkillId(), SideNumber(*taegetCharacter));
    }
    ShowHpPanel();
}

// --- restraint and harm reduction

float FakeCharacter::GetRestrain(const std::string& restraintAtt, const std::string& restraintDef) {
    RW_PATCH_STATIC(FakeCharacter, GetRestrain, restraintAtt, restraintDef);
    const auto& rows = DataManager::Instance().restraintData;
    if (!rows) return 0.0f;
    for (const auto& row : *rows)
        if (row && row->restraintAtt == restraintAtt && row->restraintDef == restraintDef)
            return row->restraintNum;
    return 0.0f;
}

float FakeCharacter::GetCharaterKindHarmReduce(std::int32_t attackerKind) {
    RW_PATCH(FakeCharacter, GetCharaterKindHarmReduce, attackerKind);
    // Looks the kind up without inserting it, as operator[] would; an unknown kind gives no
    // reduction.
    const auto it = dictCharaterKindHarmReduce.find(attackerKind);
    return it != dictCharaterKindHarmReduce.end() ? it->second : 0.0f;
}

// --- shield

void FakeCharacter::AddShieldEffect(float reductionFactor, std::int32_t effectId) {
    RW_PATCH(FakeCharacter, AddShieldEffect, reductionFactor, effectId);
    particleGodId = effectId;
    // Replaces the earlier factor and effect; two shield effects do not add up. HideShieldEffect
    // puts both back to 0.
    mShieldReductionFactor = reductionFactor;
}

void FakeCharacter::HideShieldEffect() {
    RW_PATCH(FakeCharacter, HideShieldEffect);
    particleGodId = 0;
    mShieldReductionFactor = 0.0f;
}

void FakeCharacter::SetShieldValue(float value) {
    RW_PATCH_OVERLOAD(FakeCharacter, SetShieldValue, 0, value);
    SetShieldValue(value, true);
    ShowHpPanel();
}

void FakeCharacter::SetShieldValue(float value, bool isTrigger) {
    RW_PATCH_OVERLOAD(FakeCharacter, SetShieldValue, 1, value, isTrigger);
    const float old = _ShieldValue;
    // Stored before the buffs are told, so whatever they read during the call is the new value.
    _ShieldValue = value;
    ShowHpPanel();
    // Buffs hear of losses alone, as a negative difference: going from 300 to 120 passes -180.
    // With isTrigger false the value changes without telling them.
    if (isTrigger && value < old && mBuffManager) BattleLinks::Buffs().SetShieldBaseValue(*this, value - old);
}

// Lets the shield absorb damage and returns what is left for the hit points. A shield of 200 hit
// for 250 drops to 0 and returns 50; hit for 80 it keeps 120 and returns 0.
float FakeCharacter::SetDamageShieldBaseValue(float damage) {
    RW_PATCH(FakeCharacter, SetDamageShieldBaseValue, damage);
    const float shield = _ShieldValue;
    if (shield <= 0.0f) return damage;
    // Damage equal to the shield belongs here: the shield is used up and 0 is returned.
    if (damage >= shield) {
        SetShieldValue(0.0f);
        return damage - shield;
    }
    SetShieldValue(shield - damage);
    return 0.0f;
}

// --- invincibility and the hit-point floor

void FakeCharacter::SetInvincible(float _invincible, std::int32_t effectId) {
    RW_PATCH(FakeCharacter, SetInvincible, _invincible, effectId);
    // An earlier or equal end never shortens the invincibility.
    if (_invincible > bInvincibleTime) {
        bInvincibleTime = _invincible;
        AbsolutelyInvincibleEffectId = effectId;
    }
    // Recomputed on each call: an end time that has already passed leaves the unit vulnerable.
    bInvincible = engine::Time::GetTime() < bInvincibleTime;
}

bool FakeCharacter::GetInvincible() {
    RW_PATCH(FakeCharacter, GetInvincible);
    // Expiry is noticed when somebody asks, not by a timer. Once the flag is false the clock is no
    // longer consulted, until SetInvincible sets it again.
    if (bInvincible) bInvincible = engine::Time::GetTime() < bInvincibleTime;
    return bInvincible;
}

// Returns the corrected value without storing it; the caller has to pass it to SetHp, as BThorns
// does. With a floor of 50, 20 becomes 50 and shows the effect, while 50 passes unchanged. A floor
// of 0 or less switches this off.
float FakeCharacter::HpChangeImmune(float hp) {
    RW_PATCH(FakeCharacter, HpChangeImmune, hp);
    if (m_HpChangeImmuneValue <= 0.0f) return hp;
    if (hp < m_HpChangeImmuneValue) {
        BattleLinks::Presentation().ShowEffect(m_HpChangeImmuneEffectId, this, this);
        return m_HpChangeImmuneValue;
    }
    return hp;
}

// --- buff triggers

void FakeCharacter::TiggerCounter(const ::skill* _sourceSkill, ICharacter* _character) {
    RW_PATCH(FakeCharacter, TiggerCounter, _sourceSkill, _character);
    if (!_sourceSkill || !mBuffManager) return;
    BattleLinks::Buffs().TiggerCounter(*this, _sourceSkill->skillType, _character);
}

void FakeCharacter::TriggerByCharDie() {
    RW_PATCH(FakeCharacter, TriggerByCharDie);
    if (mBuffManager) BattleLinks::Buffs().TriggerByCharDie(*this);
}

void FakeCharacter::TryTriggerBuffByHitSkill(ICharacter* _targetChareater, std::int32_t _skillId) {
    RW_PATCH(FakeCharacter, TryTriggerBuffByHitSkill, _targetChareater, _skillId);
    if (!_targetChareater) return;
    // The check is by model id, so units sharing one are treated alike.
    if (m_TriggerBuffByTargets.contains(_targetChareater->ModelId())) return;
    const auto it = m_TriggerBuffBySkillId.find(_skillId);
    if (it == m_TriggerBuffBySkillId.end() || it->second.empty()) return;
    // A copy: an applied buff may fill the maps again.
    const std::vector<std::int32_t> buffIds = it->second;
    const ::skill* row = DataManager::Instance().GetSkillById(_skillId);
    // Buffs are applied in list order and the first refusal ends the round: if the second of three
    // is refused, the third is not tried.
    for (const std::int32_t buffId : buffIds)
        if (!BattleLinks::Buffs().ApplyBuff(buffId, *this, row, false, *_targetChareater, _skillId, false))
            break;
}

// --- silence, weakness, cool-downs

void FakeCharacter::RefreshSilenceActiveState(bool _active) {
    RW_PATCH(FakeCharacter, RefreshSilenceActiveState, _active);
    // The two silences are separate flags, so changing one leaves the other as it is.
    mSilenceActiveSkills = _active;
}

void FakeCharacter::RefreshSilenceNomalAttackState(bool _active) {
    RW_PATCH(FakeCharacter, RefreshSilenceNomalAttackState, _active);
    mSilenceNomalAttackSkills = _active;
}

bool FakeCharacter::GetSilenceActiveState() {
    RW_PATCH(FakeCharacter, GetSilenceActiveState);
    return mSilenceActiveSkills;
}

bool FakeCharacter::GetSilenceNomalAttackState() {
    RW_PATCH(FakeCharacter, GetSilenceNomalAttackState);
    return mSilenceNomalAttackSkills;
}

void FakeCharacter::SetWeaknessRatio(float _ratio) {
    RW_PATCH(FakeCharacter, SetWeaknessRatio, _ratio);
    // Replaces the earlier ratio, without adding to it or checking its range.
    mWeaknessRatio = _ratio;
}

float FakeCharacter::GetWeaknessRatio() {
    RW_PATCH(FakeCharacter, GetWeaknessRatio);
    return mWeaknessRatio;
}

void FakeCharacter::ResetAllSkillCastCD() {
    RW_PATCH(FakeCharacter, ResetAllSkillCastCD);
    // The cool-downs are reached through the skill links; a unit without a releaser is left
    // untouched.
    if (skillReleaser) BattleLinks::Skills().ResetAllSkillCastCD(*this);
}

void FakeCharacter::ResetSkillCastCD(std::int32_t skillId) {
    RW_PATCH(FakeCharacter, ResetSkillCastCD, skillId);
    if (skillReleaser) BattleLinks::Skills().ResetSkillCastCD(*this, skillId);
}
