// An enemy's value build: base values by battle mode, the opponent's sources, the cache, then the
// extra skills, the correction, the HP and the monster's five elements; and its weather step.
#include <cmath>
#include <exception>
#include <string>

#include "battle/units/attr_assembly.h"
#include "battle/units/attr_steps.h"
#include "battle/units/battle_modes.h"
#include "battle/units/enemy.h"
#include "battle/units/fight_team_sources.h"
#include "battle/units/i_battle_flow_links.h"
#include "battle/units/i_skills_links.h"
#include "battle/units/units_detail.h"
#include "config/data_manager.h"
#include "config/data_manager_links.h"
#include "config/generated/records/hero.h"
#include "config/generated/records/heroStarup.h"
#include "config/generated/records/monster.h"
#include "config/generated/records/skill.h"
#include "config/generated/records/soldierOrder.h"
#include "config/generated/records/soldier_culture.h"
#include "foundation/patch/patch_hook.h"
#include "script/lua/lua_stack.h"
#include "script/script_call.h"
#include "util/p.h"
#include "util/print_attr_value.h"

namespace {

using A = AttrEnum;
using units_detail::kRowHero;
using units_detail::kRowSoldier;
using units_detail::Mul;

// Describes this enemy to the shared attribute steps. It points into the enemy (weaponData is the
// address of its member), so it must not outlive the enemy; callers build one on the stack for
// each use.
AttrAssembly::Side SideOf(Enemy& e) {
    AttrAssembly::Side s{e};
    s.enemy = true;
    s.modelId = e.ModelId();
    // A wall counts as having no hero row, even if tbHero is set; the same rule is repeated
    // wherever this file picks a row.
    s.row = e.isWall ? nullptr : e.tbHero;
    s.weaponData = &e.m_godWeaponData;
    return s;
}

}  // namespace

std::int32_t Enemy::GetEndlessMonsterLv() {
    RW_PATCH(Enemy, GetEndlessMonsterLv);
    return ScriptCall::Call<std::int32_t>("CombatPowerMgr", "GetEndlessMonsterLv", 0);
}

// Builds the values in two parts. The first part (base values, skin percentages, opponent steps)
// is cached per key and copied back on a hit. The second part (extra skills, mode correction, HP,
// monster elements) runs on a hit and a miss alike, because it changes this one unit or must not
// be stored in the shared table.
void Enemy::InitAttrsData(float hp_percent_) {
    RW_PATCH(Enemy, InitAttrsData, hp_percent_);
    IBattleFlowLinks& flow = BattleLinks::Flow();
    const std::int32_t type = flow.gameType();
    hp_percent = hp_percent_;
    try {
        // Boss battles start from an empty cache, so the lookup below misses and BaseValues runs,
        // which also sets the boss level.
        if (type == BattleModes::Boss) CleanCachedAttr();
        // Must come before the key, which is built from this unit. BaseValues sets the same level,
        // but a cache hit skips BaseValues.
        if (type == BattleModes::PVE && flow.Growth().bEndless) level = GetEndlessMonsterLv();
        const std::string key = AttrSteps::CacheKey(*this, ModelId(), true);
        const auto cached = cachedAttr.find(key);
        if (cached != cachedAttr.end()) {
            // A local copy, so that setting the values does not depend on the static cache staying
            // unchanged meanwhile.
            const AttrTable values = cached->second;
            CopyAttrData(values);
        } else {
            BaseValues();
            PrintAttrValue::Start("Enemy_" + std::to_string(ModelId()), &dictAttrsData);
            PrintAttrValue::Print("Start");
            UpdateSkinPercentageAttr();
            PrintAttrValue::Print("UpdateSkinPercentageAttr");
            // Steps reads tbHero without a check, so this condition is its guard.
            if (InOpponentBattle() && tbHero && !isWall) Steps();
            // The snapshot is taken before the correction and the monster's elements. Stored after
            // them, a later hit would receive those amounts and then have them applied a second
            // time.
            AttrTable copy;
            for (const auto& [k, v] : dictAttrsData)
                copy[k] = v;
            cachedAttr[key] = std::move(copy);
        }
        const ::hero* row = isWall ? nullptr : tbHero;
        // Skills are not part of the cached table, so they are added on a hit too.
        if (InOpponentBattle() && row) AddExtraSkills();
        if (row) flow.UpdateGameTypeAttrCorrect(*this, row, BWuJiang());
        // Read after the correction, so a corrected hpBase counts. With hpBase 2000 and hp_percent
        // 0.5, maxHp is 2000 and the unit starts at 1000.
        maxHp = AttrSteps::Value(*this, A::hpBase);
        SetHp(maxHp * hp_percent);
        PrintAttrValue::Print("Over");
        PrintAttrValue::Over();
        SetAgentSpeed(AttrSteps::Value(*this, A::spe));
        if (tbMonster) UpdateMonsterFiveAttr(tbMonster);
        // Comes last so that the copy includes the correction and the monster's elements.
        AttrSteps::CopyToInit(*this);
    } catch (const std::exception& e) {
        // A failing source stops the build where it failed; the battle goes on.
        P::LogException(e);
    }
}

// Resets the attributes, picks attack, HP and defence by battle mode, then applies the row's
// rates. The mode chain takes the first match, so hang-up mode wins over any game type, and a
// matching branch without its row leaves the three values as they were.
void Enemy::BaseValues() {
    RW_PATCH(Enemy, BaseValues);
    IBattleFlowLinks& flow = BattleLinks::Flow();
    const IBattleFlowLinks::EnemyGrowth g = flow.Growth();
    const std::int32_t type = flow.gameType();
    DataManager& dm = DataManager::Instance();
    const ::monster* m = tbMonster;
    const ::hero* row = isWall ? nullptr : tbHero;
    auto& d = dictAttrsData;
    // These rates must restart at 0 because the row's rates are added to them further down.
    d.Set(A::criProp, 0.0f);
    d.Set(A::hitProp, 0.0f);
    d.Set(A::evaBaseProp, 0.0f);
    d.Set(A::attSpeedBase, 1.0f);
    d.Set(A::atkSpeedBuff, 0.0f);
    // A factor, so its neutral value is 1; at 0 the multiplication by the row's share below would
    // always give 0.
    d.Set(A::harmReduceProp, 1.0f);
    d.Set(A::tenacity, 1.0f);
    // Must precede the soldier culture values and the later steps, whose elemental amounts would
    // otherwise be wiped.
    initFiveElemenmAttrs();
    // Here the monster row comes first, while the rates further down prefer the hero row.
    d.Set(A::atkSpeedAdd, m ? m->attSpeedAdd : (row ? row->attSpeedAdd : 0.0f));
    // A branch that leaves them does not find them missing later.
    for (A k : {A::attBase, A::hpBase, A::defBase})
        if (!d.ContainsKey(k)) d.Set(k, 0.0f);
    auto set3 = [&](float att, float hp, float def) {
        d.Set(A::attBase, att);
        d.Set(A::hpBase, hp);
        d.Set(A::defBase, def);
    };
    const bool opponentTypes = type == BattleModes::WorldMap_RobCity || type == BattleModes::RobCity ||
                               type == BattleModes::PVP || type == BattleModes::SuperPVP ||
                               type == BattleModes::Record || type == BattleModes::NeutralCity_PVP;
    if (IsHangUpMode()) {
        // Hang-up mode takes the row's values with no growth by level.
        if (m) set3(m->attBase, m->hpBase, m->defBase);
    } else if (type == BattleModes::PVE || type == BattleModes::WorldMap_PVE ||
               type == BattleModes::TowerDefense) {
        if (type == BattleModes::PVE && g.bEndless) level = GetEndlessMonsterLv();
        // Growth counts the full level here: attBase 100 with attPlus 10 at level 5 gives 150. The
        // siege branch below counts level - 1 instead.
        const float l = static_cast<float>(level);
        if (m) set3(m->attBase + m->attPlus * l, m->hpBase + m->hpPlus * l, m->defBase + m->defPlus * l);
    } else if (type == BattleModes::AtkCity || type == BattleModes::GridCity ||
               type == BattleModes::SecretArea || type == BattleModes::NeutralCity_PVE ||
               type == BattleModes::TroopFlow || type == BattleModes::Babel || IsPvPMonster) {
        const float r = static_cast<float>(g.curRound);
        // The round factor is 1 in round 1, since the power is 1 and the second term 0. With a
        // growth of 0.1 and a constant of 0.05, round 3 gives 1.21 + 0.1 = 1.31.
        const float c =
            std::pow(1.0f + g.sege_enemy_up, r - 1.0f) + g.sege_enemy_up_constanct_value * (r - 1.0f);
        if (m) {
            // Level 1 gets the row's base values with no growth.
            float dl = static_cast<float>(level - 1);
            // Past 250 the level itself is scaled before the 1 is taken off: at 252 and level 10,
            // 1.69 * 10 - 1 = 15.9 steps of growth instead of 9. At 250 both formulas agree, so
            // there is no jump.
            if (type == BattleModes::Babel && g.curBabelGuan > 250)
                dl = static_cast<float>(std::pow(1.3, static_cast<double>(g.curBabelGuan - 250)) * level -
                                        1.0);
            set3(c * (m->attBase + dl * m->attPlus), c * (m->hpBase + dl * m->hpPlus),
                 c * (m->defBase + dl * m->defPlus));
        }
    } else if (type == BattleModes::Boss) {
        // The boss level comes from the battle flow and replaces the unit's own.
        level = g.bossMonsterLv;
        if (m) {
            // HP and defence grow by powers of level - 1: at level 3 a bossHpAdd of 1.1 multiplies
            // hpBase by 1.21. Attack has its own formula in GlobalData.
            const float n = static_cast<float>(level - 1);
            set3(GlobalData::GetAttackByBoss(static_cast<float>(level), static_cast<float>(g.bossAtkLevel),
                                             m->attBase, g.bossAtkAdd, g.bossAtkAddLow),
                 m->hpBase * std::pow(g.bossHpAdd, n), m->defBase * std::pow(g.bossDefAdd, n));
        }
    } else if (opponentTypes && row) {
        set3(dm.GetAttrByName(row->Id, row->attBase, level), dm.GetAttrByName(row->Id, row->hpBase, level),
             dm.GetAttrByName(row->Id, row->defBase, level));
        if (mCharacterType == kRowHero) {
            // Without a star row the level-based values stand. With hsaAtt 0.5 and heroQualityAdd
            // 1.2, attack is multiplied by 1.5 * 1.2 = 1.8.
            if (const heroStarup* star = dm.GetHeroStarUpData(starLv, qualityLv)) {
                Mul(d, A::attBase, (1.0f + star->hsaAtt) * row->heroQualityAdd);
                Mul(d, A::hpBase, (1.0f + star->hsaHp) * row->hpQualityAdd);
                Mul(d, A::defBase, (1.0f + star->hsaDef) * row->defQualityAdd);
            }
            AttrSteps::CopyToInit(*this);
        } else if (mCharacterType == kRowSoldier) {
            // Soldiers are looked up by degree where heroes use starLv.
            if (const soldierOrder* order = dm.GetSoldierOrderData(degree, qualityLv)) {
                Mul(d, A::attBase, (1.0f + order->souaAtt) * row->heroQualityAdd);
                Mul(d, A::hpBase, (1.0f + order->souaHp) * row->hpQualityAdd);
                Mul(d, A::defBase, (1.0f + order->souaDef) * row->defQualityAdd);
                UpdateSoldierOrder(order);
                // The culture row is owned by the scripts and may be missing; both a nil result
                // and a null pointer skip it, keeping the order's values. Its factors compound
                // with the order's.
                const auto culture = ScriptCall::Call<lua::LuaRef>("EnhanceDataMgr", "GetSoldierStarData",
                                                                   ModelId(), order->soldiersStar);
                if (!culture.IsNil())
                    if (const soldier_culture* cu = culture.As<soldier_culture*>()) {
                        Mul(d, A::attBase, 1.0f + cu->souaAtt);
                        Mul(d, A::hpBase, 1.0f + cu->souaHp);
                        Mul(d, A::defBase, 1.0f + cu->souaDef);
                        // Set replaces the 0 from above, and the row's rate is then added: a
                        // culture cri of 0.05 and a row criProp of 0.1 end at 0.15.
                        d.Set(A::criProp, cu->cri);
                        d.Set(A::hitProp, cu->hit);
                        d.Set(A::evaBaseProp, cu->evaBase);
                        initSolderFiveElemnetAttr(cu);
                    }
            }
            AttrSteps::CopyToInit(*this);
        }
    }
    // The row values, from the hero row when there is one.
    if (row) {
        AttrSteps::Add(*this, A::criProp, row->criProp);
        AttrSteps::Add(*this, A::hitProp, row->hitProp);
        AttrSteps::Add(*this, A::evaBaseProp, row->evaBaseProp);
        d.Set(A::spe, row->spe);
        d.Set(A::defcriProp, row->defcriProp);
        // The row's share scales the factor: starting from 1, a harmReduceProp of 0.2 gives 1.2.
        d.Set(A::harmReduceProp, d.Get(A::harmReduceProp) * (1.0f + row->harmReduceProp));
        d.Set(A::criDamProp, row->criDamProp);
        d.Set(A::moraleRise, static_cast<float>(dm.GetHeromoraleRise(*row)));
    } else if (m) {
        AttrSteps::Add(*this, A::criProp, m->criProp);
        AttrSteps::Add(*this, A::hitProp, m->hitProp);
        AttrSteps::Add(*this, A::evaBaseProp, m->evaBaseProp);
        d.Set(A::spe, m->spe);
        d.Set(A::defcriProp, m->defcriProp);
        d.Set(A::harmReduceProp, d.Get(A::harmReduceProp) * (1.0f + m->harmReduceProp));
        d.Set(A::criDamProp, m->criDamProp);
        d.Set(A::moraleRise, static_cast<float>(dm.GetMonstermoraleRise(*m)));
        // Taken from the monster row alone; a unit with a hero row keeps the 1 set above.
        d.Set(A::tenacity, m->tenacity);
    }
    // Cleared on each build, before the skin and opponent steps run, so amounts from an earlier
    // build do not carry over.
    for (A k : {A::harmUpProp, A::moraleUpProp, A::cureUpProp, A::bloodRise, A::doubleCritHurtProp,
                A::actSkillharmUpProp, A::speProp})
        d.Set(k, 0.0f);
    d.Set(A::actSkillharmReduceProp, 1.0f);
    // Without either row nothing has set spe, yet InitAttrsData reads it for the agent speed.
    if (!d.ContainsKey(A::spe)) d.Set(A::spe, 0.0f);
}

// The opponent's sources, in a fixed order; the trace names printed after the steps let a wrong
// value be tied to its source. Needs a non-null tbHero, which InitAttrsData checks.
void Enemy::Steps() {
    RW_PATCH(Enemy, Steps);
    AttrAssembly::Side s = SideOf(*this);
    // A god takes its own set of sources in place of the whole list below.
    if (IsGod()) {
        AttrAssembly::GodAll(s);
        return;
    }
    const std::int32_t type = BattleLinks::Flow().gameType();
    // Bonds, the god weapon, equipment and the leader level are for heroes; soldiers start at the
    // breach level.
    if (tbHero->type == kRowHero) {
        UpdateBondSkill();
        PrintAttrValue::Print("UpdateBondSkill");
        AttrAssembly::GodWeapon(s);
        UpdateEquipAttr();
        PrintAttrValue::Print("UpdateEquipAttr");
        // Outside these three modes the leader level adds nothing, though its trace line is still
        // printed.
        if (type == BattleModes::PVP || type == BattleModes::SuperPVP || type == BattleModes::Record)
            updateLeaderLevAttr();
        PrintAttrValue::Print("updateLeaderLevAttr");
    }
    updateBreachLevAttr();
    PrintAttrValue::Print("updateBreachLevAttr");
    updateSpecialNameAttr();
    PrintAttrValue::Print("updateSpecialNameAttr");
    UpdateAllianceSkillAttr();
    PrintAttrValue::Print("UpdateAllianceSkillAttr");
    UpdateSkinValueAttr();
    PrintAttrValue::Print("UpdateSkinValueAttr");
    UpdateGodEquipAttr();
    PrintAttrValue::Print("UpdateGodEquipAttr");
    UpdateHeroTrunkAttr();
    UpdateHeroGemAttr();
    UpdateTowerLingPai();
    UpdateWonderAttr();
    UpdateSeasonAttr();
    UpdateRuneWordAttr();
    PrintAttrValue::Print("UpdateRuneWordAttr");
    UpdateExclusiveRquipAttr();
    PrintAttrValue::Print("UpdateExclusiveRquipAttr");
    UpdateSoldierEquipAttr();
    PrintAttrValue::Print("UpdateSoldierEquipAttr");
}

// Needs a non-null tbHero. The list by level goes to heroes and soldiers, the equipment, gem and
// trunk skills to units for which BWuJiang() is true.
void Enemy::AddExtraSkills() {
    RW_PATCH(Enemy, AddExtraSkills);
    FightTeamSources& src = FightTeamSources::Instance();
    ISkillsLinks& skills = BattleLinks::Skills();
    const std::int32_t id = ModelId();
    std::vector<SkillLevel> added;
    // A cloned hero matches neither branch and gets no list, while a cloned soldier still gets
    // one. Soldiers pass degree in the place of starLv, with no weapon data and no worn skin.
    if (tbHero->type == kRowHero && !bCloned)
        added = src.GetEnemyAddSkill(id, starLv, qualityLv, m_godWeaponData,
                                     heroskins ? heroskins->GetWearID() : 0);
    else if (tbHero->type == kRowSoldier)
        added = src.GetEnemyAddSkill(id, degree, qualityLv, lua::LuaRef(), 0);
    for (const SkillLevel& s : added)
        skills.AddSkillByLevel(*this, s.id, s.level);
    if (!BWuJiang()) return;
    // Clones, summoned units and deformers go without the equipment and gem skills but still reach
    // the trunk skill below.
    if (!bCloned && !bSummon && !IsDeformers()) {
        if (const ::skill* god = src.GetGodEquipSkill(id, BHero()))
            skills.AddSkillByLevel(*this, god->Id, god->level);
        // The gem skill is added at level 1, whereas the equipment skill uses the level of its own
        // row.
        if (const ::skill* gem = src.GetGemSkillID(id, BHero())) skills.AddSkillByLevel(*this, gem->Id, 1);
    }
    const std::int32_t trunk = src.GetTrunkSkillID(id, BHero());
    // An id of 0 or less means no trunk skill.
    if (trunk > 0) skills.AddSkillByLevel(*this, trunk, 1);
}

// Adds the row's elements and shields to the current values, so each call adds them again.
// InitAttrsData calls it once per build, after the cached part is in place.
void Enemy::UpdateMonsterFiveAttr(const ::monster* m) {
    RW_PATCH(Enemy, UpdateMonsterFiveAttr, m);
    if (!m) return;
    auto add = [this](A k, float v) { dictAttrsData.Set(k, AttrSteps::Value(*this, k) + v); };
    add(A::iceAtk, m->iceAtt);
    add(A::rayAtk, m->rayAtt);
    add(A::fireAtk, m->fireAtt);
    add(A::soilAtk, m->soilAtt);
    add(A::baneAtk, m->baneAtt);
    add(A::iceDef, m->iceDef);
    add(A::rayDef, m->rayDef);
    add(A::fireDef, m->fireDef);
    add(A::soilDef, m->soilDef);
    add(A::baneDef, m->baneDef);
    add(A::iceShield, m->iceShield);
    add(A::rayShield, m->rayShield);
    add(A::fireShield, m->fireShield);
    add(A::soilShield, m->soilShield);
    add(A::baneShield, m->baneShield);
    add(A::attShield, m->attShield);
}

void Enemy::UpdateAttrsData() {
    RW_PATCH(Enemy, UpdateAttrsData);
    const ::hero* row = isWall ? nullptr : tbHero;
    // With no hero row the reads below go straight to tbMonster, so one of the two must exist.
    if (!row && !tbMonster) return;
    auto& w = dictWeatherAttrsData;
    for (A k : {A::spe, A::criProp, A::defcriProp, A::hitProp, A::evaBaseProp})
        w[k] = 0.0f;
    w[A::harmReduceProp] = 1.0f;
    const float spe = row ? row->spe : tbMonster->spe;
    const float cri = row ? row->criProp : tbMonster->criProp;
    const float defcri = row ? row->defcriProp : tbMonster->defcriProp;
    const float hit = row ? row->hitProp : tbMonster->hitProp;
    const float eva = row ? row->evaBaseProp : tbMonster->evaBaseProp;
    const float reduce = row ? row->harmReduceProp : tbMonster->harmReduceProp;
    auto& d = dictAttrsData;
    // Set from the row and the weather table, not from the current value, so repeated calls do not
    // pile up.
    d.Set(A::spe, spe + w[A::spe]);
    d.Set(A::criProp, cri + w[A::criProp]);
    d.Set(A::defcriProp, defcri + w[A::defcriProp]);
    d.Set(A::hitProp, hit + w[A::hitProp]);
    d.Set(A::evaBaseProp, eva + w[A::evaBaseProp]);
    d.Set(A::harmReduceProp, GlobalData::GetHarmReduceRatioValue(w[A::harmReduceProp], reduce));
    // The agent keeps its own speed, so a changed spe has to be handed on.
    SetAgentSpeed(d.Get(A::spe));
    AttrSteps::CopyToInit(*this);
}

void Enemy::initFiveElemenmAttrs() {
    RW_PATCH(Enemy, initFiveElemenmAttrs);
    AttrSteps::ZeroFiveElements(*this);
}

// Overwrites the keys in the table and leaves any other key of the unit untouched.
void Enemy::CopyAttrData(const AttrTable& attr) {
    RW_PATCH(Enemy, CopyAttrData, attr);
    for (const auto& [k, v] : attr)
        dictAttrsData.Set(k, v);
}

// The cache is static, so this empties it for all enemies, and their next builds start from the
// rows.
void Enemy::CleanCachedAttr() {
    RW_PATCH_STATIC(Enemy, CleanCachedAttr);
    cachedAttr.clear();
}

// Each generated method describes the enemy afresh, so a step called on its own sees the current
// row and model. Op names both the method and its patch hook; Step is the AttrAssembly function
// doing the work.
#define RW_ENEMY_STEP(Op, Step)               \
    void Enemy::Op() {                        \
        RW_PATCH(Enemy, Op);                  \
        AttrAssembly::Side s = SideOf(*this); \
        AttrAssembly::Step(s);                \
    }
RW_ENEMY_STEP(UpdateSkinPercentageAttr, SkinPercentage)
RW_ENEMY_STEP(UpdateBondSkill, BondSkill)
RW_ENEMY_STEP(UpdateEquipAttr, Equip)
RW_ENEMY_STEP(updateLeaderLevAttr, LeaderLevel)
RW_ENEMY_STEP(updateBreachLevAttr, BreachLevel)
RW_ENEMY_STEP(updateSpecialNameAttr, SpecialName)
RW_ENEMY_STEP(UpdateAllianceSkillAttr, AllianceSkill)
RW_ENEMY_STEP(UpdateSkinValueAttr, SkinValue)
RW_ENEMY_STEP(UpdateGodEquipAttr, GodEquip)
RW_ENEMY_STEP(UpdateHeroTrunkAttr, HeroTrunk)
RW_ENEMY_STEP(UpdateTowerLingPai, TowerLingPai)
RW_ENEMY_STEP(UpdateWonderAttr, Wonder)
RW_ENEMY_STEP(UpdateSeasonAttr, Season)
RW_ENEMY_STEP(UpdateRuneWordAttr, RuneWord)
RW_ENEMY_STEP(UpdateExclusiveRquipAttr, ExclusiveEquip)
RW_ENEMY_STEP(UpdateSoldierEquipAttr, SoldierEquip)
RW_ENEMY_STEP(UpdateGodHeroLayerAttr, GodHeroLayer)
RW_ENEMY_STEP(UpdateGodHoodAttr, GodHood)
#undef RW_ENEMY_STEP
