// A hero's base values: from the config rows or from retained values, the five-element reset, the
// weather step, tower-climb buff attributes, and the hero-side wall's values.
#include <cmath>
#include <string>

#include "battle/units/attr_steps.h"
#include "battle/units/battle_modes.h"
#include "battle/units/hero.h"
#include "battle/units/i_battle_flow_links.h"
#include "battle/units/i_buffs_links.h"
#include "battle/units/i_skills_links.h"
#include "battle/units/units_detail.h"
#include "config/data_manager.h"
#include "config/data_manager_links.h"
#include "config/generated/records/buff.h"
#include "config/generated/records/hero.h"
#include "config/generated/records/heroStarup.h"
#include "config/generated/records/monster.h"
#include "config/generated/records/skill.h"
#include "config/generated/records/soldierOrder.h"
#include "config/generated/records/soldier_culture.h"
#include "config/records/battle/skill_enums.h"
#include "foundation/base/text_parse.h"
#include "foundation/patch/patch_hook.h"
#include "platform/core/game_object.h"
#include "platform/physics/nav_mesh_agent.h"
#include "platform/physics/rigidbody.h"
#include "script/lua/lua_stack.h"
#include "script/script_call.h"
#include "util/enum_reflection_extend.h"
#include "util/fast_utility.h"
#include "util/p.h"

namespace {

using A = AttrEnum;
using units_detail::kRowHero;
using units_detail::kRowSoldier;
using units_detail::Mul;

}  // namespace

// Builds the base table in layers: neutral defaults, level values from the hero row, growth
// factors for heroes or soldiers, then the row's flat additions. HP, speed and the initial copy
// are taken at the end, once all layers are in.
void Hero::InitAttrsData(float hp_percent_) {
    RW_PATCH(Hero, InitAttrsData, hp_percent_);
    hp_percent = hp_percent_;
    // Tells UpdateFightAttrs that base values are present, so it does not build them a second
    // time.
    m_isInitData = true;
    auto& d = dictAttrsData;
    DataManager& dm = DataManager::Instance();
    const std::int32_t heroId = tbHero ? tbHero->Id : 0;
    d.Set(A::criProp, 0.0f);
    d.Set(A::hitProp, 0.0f);
    d.Set(A::evaBaseProp, 0.0f);
    d.Set(A::attSpeedBase, 1.0f);
    d.Set(A::atkSpeedAdd, tbHero ? tbHero->attSpeedAdd : 0.0f);
    d.Set(A::atkSpeedBuff, 0.0f);
    // Factors start at 1 and additive shares at 0, so that later multiplications and additions
    // have a neutral starting point.
    d.Set(A::harmReduceProp, 1.0f);
    d.Set(A::tenacity, 1.0f);
    d.Set(A::attBase, tbHero ? dm.GetAttrByName(heroId, tbHero->attBase, level) : 0.0f);
    d.Set(A::hpBase, tbHero ? dm.GetAttrByName(heroId, tbHero->hpBase, level) : 0.0f);
    d.Set(A::defBase, tbHero ? dm.GetAttrByName(heroId, tbHero->defBase, level) : 0.0f);
    // Must stay ahead of the soldier branch: the culture row fills in five-element values there,
    // and a later reset would wipe them.
    initFiveElemenmAttrs();
    if (tbHero && mCharacterType == kRowHero) {
        if (const heroStarup* star = dm.GetHeroStarUpData(starLv, qualityLv)) {
            // Star bonus and quality multiply each other. Attack 1000 with a star bonus of 0.2 and
            // a quality factor of 1.5 becomes 1000 * 1.2 * 1.5 = 1800. Without a star row neither
            // factor is applied.
            Mul(d, A::attBase, (1.0f + star->hsaAtt) * tbHero->heroQualityAdd);
            Mul(d, A::hpBase, (1.0f + star->hsaHp) * tbHero->hpQualityAdd);
            Mul(d, A::defBase, (1.0f + star->hsaDef) * tbHero->defQualityAdd);
        }
    } else if (tbHero && mCharacterType == kRowSoldier &&
               BattleLinks::Flow().gameType() != BattleModes::TroopFlow) {
        // In TroopFlow this branch is skipped, so soldiers there keep their plain level values,
        // without order or culture bonuses.
        const soldierOrder* order = dm.GetSoldierOrderData(degree, qualityLv);
        if (order) {
            Mul(d, A::attBase, (1.0f + order->souaAtt) * tbHero->heroQualityAdd);
            Mul(d, A::hpBase, (1.0f + order->souaHp) * tbHero->hpQualityAdd);
            Mul(d, A::defBase, (1.0f + order->souaDef) * tbHero->defQualityAdd);
            UpdateSoldierOrder(order);
        }
        // The culture row is asked for also without an order row (star 0 then).
        const auto culture = ScriptCall::Call<lua::LuaRef>("EnhanceDataMgr", "GetSoldierStarData", ModelId(),
                                                           order ? order->soldiersStar : 0);
        // A nil answer from the script means no culture bonus. The factors below stack on those of
        // the order row: 1.2 from the order and 1.1 from culture give 1.32 before quality.
        if (!culture.IsNil())
            if (const soldier_culture* c = culture.As<soldier_culture*>()) {
                Mul(d, A::attBase, 1.0f + c->souaAtt);
                Mul(d, A::hpBase, 1.0f + c->souaHp);
                Mul(d, A::defBase, 1.0f + c->souaDef);
                // These three are set here and the row's shares are added afterwards. Culture crit
                // 0.05 and row crit 0.1 give 0.15; in the opposite order the set would erase the
                // row's share.
                d.Set(A::criProp, c->cri);
                d.Set(A::hitProp, c->hit);
                d.Set(A::evaBaseProp, c->evaBase);
                initSolderFiveElemnetAttr(c);
            }
    }
    if (tbHero) {
        AttrSteps::Add(*this, A::criProp, tbHero->criProp);
        AttrSteps::Add(*this, A::hitProp, tbHero->hitProp);
        AttrSteps::Add(*this, A::evaBaseProp, tbHero->evaBaseProp);
        d.Set(A::spe, tbHero->spe);
        d.Set(A::defcriProp, tbHero->defcriProp);
        // The row holds an offset while the table holds a factor: an offset of -0.2 turns the
        // starting 1 into 0.8.
        d.Set(A::harmReduceProp, d.Get(A::harmReduceProp) * (1.0f + tbHero->harmReduceProp));
        d.Set(A::criDamProp, tbHero->criDamProp);
        d.Set(A::moraleRise, static_cast<float>(dm.GetHeromoraleRise(*tbHero)));
    } else {
        // Without a hero row the keys are still written, because AddBabelBuffAttr skips an
        // attribute that is absent from the table.
        d.Set(A::spe, 0.0f);
        d.Set(A::defcriProp, 0.0f);
        d.Set(A::criDamProp, 0.0f);
        d.Set(A::moraleRise, 0.0f);
    }
    for (A k : {A::harmUpProp, A::moraleUpProp, A::cureUpProp, A::bloodRise, A::doubleCritHurtProp,
                A::actSkillharmUpProp, A::speProp})
        d.Set(k, 0.0f);
    d.Set(A::actSkillharmReduceProp, 1.0f);
    // Taken after all growth factors. A final base HP of 5000 with hp_percent 0.4 starts the unit
    // at 2000.
    maxHp = d.Get(A::hpBase);
    SetHp(maxHp * hp_percent);
    SetAgentSpeed(d.Get(A::spe));
    if (engine::NavMeshAgent* agent = Agent()) initRadius = agent->Radius();
    AttrSteps::CopyToInit(*this);
}

// Restores a unit from values kept earlier. Kept values win over the row; attack speed and
// tenacity are not among them and are set anew. A null table is treated as an empty one, so
// everything then comes from the row.
void Hero::InitAttrsData2(const AttrTable* attrs, const std::vector<SkillLevel>* strAddSkill_) {
    RW_PATCH(Hero, InitAttrsData2, attrs, strAddSkill_);
    static const AttrTable kNone;
    if (!attrs) attrs = &kNone;
    const auto has = [attrs](A k) { return attrs->find(k) != attrs->end(); };
    const bool babel = BattleLinks::Flow().gameType() == BattleModes::Babel;
    static constexpr A kKept[] = {A::attBase,        A::hpBase,     A::defBase,    A::spe,
                                  A::criProp,        A::defcriProp, A::hitProp,    A::evaBaseProp,
                                  A::harmReduceProp, A::criDamProp, A::moraleRise, A::harmUpProp,
                                  A::moraleUpProp,   A::cureUpProp};
    // These three survive between fights only in the Babel mode; elsewhere they return to their
    // neutral values.
    static constexpr A kKeptBabel[] = {A::doubleCritHurtProp, A::actSkillharmUpProp,
                                       A::actSkillharmReduceProp};
    // One missing key is enough to make the table partial. A table with everything but speed gets
    // a full row set-up first, and the kept values then overwrite all but the speed.
    bool partial = false;
    for (A k : kKept)
        partial = partial || !has(k);
    if (babel)
        for (A k : kKeptBabel)
            partial = partial || !has(k);
    // A partial table: the values it lacks are the row's, as a unit without kept values has them.
    if (partial) InitAttrsData(1.0f);
    // The kept current HP is an absolute number, so the share is put back to full and is not
    // applied on top of it.
    hp_percent = 1.0f;
    m_isInitData = true;
    auto& d = dictAttrsData;
    for (A k : kKept)
        if (has(k)) d.Set(k, attrs->at(k));
    d.Set(A::attSpeedBase, 1.0f);
    d.Set(A::atkSpeedBuff, 0.0f);
    d.Set(A::atkSpeedAdd, tbHero ? tbHero->attSpeedAdd : 0.0f);
    // The reset covers keys that Babel keeps, so it has to run before the Babel values are written
    // back below.
    for (A k : {A::bloodRise, A::doubleCritHurtProp, A::actSkillharmUpProp, A::speProp})
        d.Set(k, 0.0f);
    d.Set(A::actSkillharmReduceProp, 1.0f);
    d.Set(A::tenacity, 1.0f);
    if (babel)
        for (A k : kKeptBabel)
            if (has(k)) d.Set(k, attrs->at(k));
    // The partial path has already reset the elements and may have filled them from a soldier's
    // culture row; a second reset would lose that.
    if (!partial) initFiveElemenmAttrs();
    // A null or empty list leaves the hero's present extra skills as they are.
    if (strAddSkill_ && !strAddSkill_->empty()) {
        strAddSkill = *strAddSkill_;
        for (const SkillLevel& s : strAddSkill) {
            const ::skill* row = DataManager::Instance().GetSkillById(s.id);
            // Unknown skills and those of the attribute type stay in the hero's list but are not
            // handed to the skill system.
            if (!row || row->skillType == static_cast<std::int32_t>(SkillTypeEnum::Attribute)) continue;
            BattleLinks::Skills().AddSkillByLevel(*this, s.id, s.level);
        }
    }
    // Runs before the maximum HP is read, so a mode that changes base HP is reflected in it. A
    // kept current HP of 1200 under a maximum of 3000 is passed on as 1200.
    BattleLinks::Flow().UpdateGameTypeAttrCorrect(*this, tbHero, BWuJiang());
    maxHp = d.Get(A::hpBase);
    // Without a kept current HP the unit starts at full health.
    SetHp(has(A::curHp) ? attrs->at(A::curHp) : maxHp);
    if (engine::NavMeshAgent* agent = Agent()) initRadius = agent->Radius();
    SetAgentSpeed(d.Get(A::spe));
    AttrSteps::CopyToInit(*this);
}

void Hero::initFiveElemenmAttrs() {
    RW_PATCH(Hero, initFiveElemenmAttrs);
    AttrSteps::ZeroFiveElements(*this);
}

// Clears the weather contributions and rewrites six attributes from the hero row; attack, HP and
// defence are not touched. The values are set, not added, so anything assembly steps had put on
// these six keys is replaced. A wall has no hero row and returns at once.
void Hero::UpdateAttrsData() {
    RW_PATCH(Hero, UpdateAttrsData);
    if (!tbHero) return;
    auto& w = dictWeatherAttrsData;
    for (A k : {A::spe, A::criProp, A::defcriProp, A::hitProp, A::evaBaseProp})
        w[k] = 0.0f;
    // The other weather entries are sums with 0 as neutral; this one is a ratio, so its neutral
    // value is 1.
    w[A::harmReduceProp] = 1.0f;
    auto& d = dictAttrsData;
    d.Set(A::spe, tbHero->spe + w[A::spe]);
    d.Set(A::criProp, tbHero->criProp + w[A::criProp]);
    d.Set(A::defcriProp, tbHero->defcriProp + w[A::defcriProp]);
    d.Set(A::hitProp, tbHero->hitProp + w[A::hitProp]);
    d.Set(A::evaBaseProp, tbHero->evaBaseProp + w[A::evaBaseProp]);
    d.Set(A::harmReduceProp,
          GlobalData::GetHarmReduceRatioValue(w[A::harmReduceProp], tbHero->harmReduceProp));
    SetAgentSpeed(d.Get(A::spe));
    if (engine::NavMeshAgent* agent = Agent()) initRadius = agent->Radius();
    AttrSteps::CopyToInit(*this);
}

float Hero::GetAttrVal(AttrEnum attrName) {
    RW_PATCH(Hero, GetAttrVal, attrName);
    return dictAttrsData.Get(attrName);
}

float Hero::GetInitAttrVal(AttrEnum attrName) {
    RW_PATCH(Hero, GetInitAttrVal, attrName);
    return AttrSteps::Base(*this, attrName);
}

// Changes the attribute alone: maxHp and the current HP keep their values until something sets
// them again.
void Hero::SetHpAttrVal(float hp) {
    RW_PATCH(Hero, SetHpAttrVal, hp);
    dictAttrsData.Set(A::hpBase, hp);
}

// Applies one tower-climb buff row to the current and the initial tables, so that the gain counts
// as part of the hero's base. A row that cannot be read, or names an unknown or absent attribute,
// is ignored without an error.
void Hero::AddBabelBuffAttr(std::int32_t buffId) {
    RW_PATCH(Hero, AddBabelBuffAttr, buffId);
    const ::buff* row = DataManager::Instance().GetBuffById(buffId);
    if (!row) return;
    try {
        // A number outside the enum throws and is treated like any other unsuitable type.
        const SpecValueType type = FastUtility::GetEnumByValue<SpecValueType>(row->Attr2);
        if (type != SpecValueType::Value && type != SpecValueType::Prop) return;
    } catch (const std::out_of_range&) {
        return;
    }
    // The row names its attribute in text, which is matched against the enumerator names.
    const auto& names = EnumReflectionExtend::NameToEnum<AttrEnum>(&Rw::Reflection::TypeOf<AttrEnum>());
    const auto named = names.find(row->Attr1);
    if (named == names.end() || row->Attr3.empty()) return;
    std::optional<float> a;
    try {
        a = Rw::Tool::ParseSingle(row->Attr3);
    } catch (const std::exception&) {
        return;
    }
    // Only positive amounts pass, so this path raises attributes and does not lower them.
    if (*a <= 0.0f) return;
    const AttrEnum key = named->second;
    float v = 0.0f;
    if (!dictAttrsData.TryGetValue(key, v)) return;
    // A zero attribute takes the amount itself, since a percentage of zero would stay zero;
    // otherwise the amount is a share. With 0.1, 0 becomes 0.1 and 200 becomes 220; the same buff
    // again makes 242, because shares compound.
    const float value = v == 0.0f ? *a : v * (1.0f + *a);
    dictAttrsData.Set(key, value);
    // HP and speed are also held outside the table, so they are refreshed after a change to their
    // attribute.
    if (key == A::hpBase) ResetHp();
    if (key == A::spe) ResetSpeed();
    (*dictAttrsInitData)[key] = value;
}

// --- hero-side walls

void Hero::InitWallData(const ::monster* wall_) {
    // Turns the hero into a wall. The monster row must not be null, as it is read here and in
    // InitWallAttrsData, and level must already be set because most wall formulas use it.
    RW_PATCH(Hero, InitWallData, wall_);
    wall = wall_;
    isWall = true;
    // The dead flag and the active state are restored explicitly, so a wall object that was dead
    // or switched off can be used again.
    bDead = false;
    if (GameObject()) GameObject()->SetActive(true);
    // Code that tests tbHero treats the wall as a unit without a hero row; its numbers come from
    // the monster row instead.
    tbHero = nullptr;
    SetMorale(0);
    hpPanelOffset = 2.0f;
    if (BWuJiang()) hpPanelOffset = 4.0f;
    // The model name outranks both the boss flag and the general's 4.0: a boss whose model name
    // contains the first string gets 3.5, not 11.
    if (mModelName.find("CavalryModel") != std::string::npos)
        hpPanelOffset = 3.5f;
    else if (mModelName.find("DaQiaoModel") != std::string::npos)
        hpPanelOffset = 4.5f;
    else if (wall->isboss == 1)
        hpPanelOffset = 11.0f;
    mBuffManager = BattleLinks::Buffs().CreateBuffManager(*this, true);
    buffPanel = BattleLinks::Buffs().CreateBuffPanel(*this);
    if (engine::GameObject* go = GameObject()) {
        engine::Rigidbody* body = go->GetComponent<engine::Rigidbody>();
        // An existing body is reused, so repeated set-up does not stack components. Without
        // gravity and kinematic, the wall is not moved by forces or collisions.
        if (!body) body = go->AddComponent<engine::Rigidbody>();
        body->SetUseGravity(false);
        body->SetIsKinematic(true);
    }
    InitWallAttrsData();
    SetCharacterType(static_cast<std::int32_t>(GlobalData::SoldierType::Build));
    SetRouteType(1);
}

// Picks one growth formula by game mode for attack, HP and defence, then adds the monster row's
// remaining values in the same way for all modes.
void Hero::InitWallAttrsData() {
    RW_PATCH(Hero, InitWallAttrsData);
    const ::monster& w = *wall;
    IBattleFlowLinks& flow = BattleLinks::Flow();
    const IBattleFlowLinks::EnemyGrowth g = flow.Growth();
    const std::int32_t type = flow.gameType();
    auto& d = dictAttrsData;
    d.Set(A::criProp, 0.0f);
    d.Set(A::hitProp, 0.0f);
    d.Set(A::evaBaseProp, 0.0f);
    d.Set(A::harmReduceProp, 1.0f);
    float att = 0.0f, hp = 0.0f, def = 0.0f;
    if (IsHangUpMode()) {
        // Hang-up mode uses the row's numbers directly, with no growth by level or round.
        att = w.attBase, hp = w.hpBase, def = w.defBase;
    } else if (type == BattleModes::AtkCity || type == BattleModes::NeutralCity_PVE ||
               type == BattleModes::GridCity || type == BattleModes::SecretArea) {
        // Growth by round multiplies growth by level. With rates 0.1 and 0.05, round 3 gives 1.1^2
        // + 0.05 * 2 = 1.31; attack 100 plus 10 per level at level 5 is 140, so the result is
        // 183.4. Round 1 gives a factor of 1.
        const float r = static_cast<float>(g.curRound);
        const float c =
            std::pow(1.0f + g.sege_enemy_up, r - 1.0f) + g.sege_enemy_up_constanct_value * (r - 1.0f);
        const float l = static_cast<float>(level - 1);
        att = c * (w.attBase + w.attPlus * l);
        hp = c * (w.hpBase + w.hpPlus * l);
        def = c * (w.defBase + w.defPlus * l);
    } else if (type == BattleModes::Boss) {
        // The wall's own level is overwritten by the boss level, and growth is exponential: at
        // level 4 with a rate of 1.1, attack 100 becomes 100 * 1.331 = 133.1.
        level = g.bossMonsterLv;
        const float n = static_cast<float>(level - 1);
        att = w.attBase * std::pow(g.bossAtkAdd, n);
        hp = w.hpBase * std::pow(g.bossHpAdd, n);
        def = w.defBase * std::pow(g.bossDefAdd, n);
    } else {
        // The stage formula: PVE, WorldMap_PVE and TroopFlow, and the types whose own branch needs a
        // hero row that a wall does not have (WorldMap_RobCity, RobCity, PVP, SuperPVP, Record).
        if (type == BattleModes::PVE && g.bEndless) level = 1;
        const bool stage =
            type == BattleModes::PVE || type == BattleModes::WorldMap_PVE || type == BattleModes::TroopFlow;
        if (!stage)
            P::LogWarning("hero-side wall " + std::to_string(w.Id) + " in game type " + std::to_string(type) +
                          ": values by the stage formula");
        // The full level counts here, not level minus one: attack 100 plus 10 per level is already
        // 110 at level 1, where the round formula would give 100.
        const float l = static_cast<float>(level);
        att = w.attBase + w.attPlus * l;
        def = w.defBase + w.defPlus * l;
        hp = w.hpBase + w.hpPlus * l;
    }
    d.Set(A::attBase, att);
    d.Set(A::hpBase, hp);
    d.Set(A::defBase, def);
    // The shares are added to the zeros set at the top; without that reset, a second set-up of the
    // same object would pile them up.
    AttrSteps::Add(*this, A::criProp, w.criProp);
    AttrSteps::Add(*this, A::hitProp, w.hitProp);
    AttrSteps::Add(*this, A::evaBaseProp, w.evaBaseProp);
    d.Set(A::spe, w.spe);
    d.Set(A::defcriProp, w.defcriProp);
    d.Set(A::harmReduceProp, d.Get(A::harmReduceProp) * (1.0f + w.harmReduceProp));
    d.Set(A::criDamProp, w.criDamProp);
    d.Set(A::moraleRise, static_cast<float>(DataManager::Instance().GetMonstermoraleRise(w)));
    for (A k : {A::harmUpProp, A::moraleUpProp, A::cureUpProp, A::doubleCritHurtProp, A::actSkillharmUpProp})
        d.Set(k, 0.0f);
    d.Set(A::actSkillharmReduceProp, 1.0f);
    d.Set(A::speProp, 0.0f);
    maxHp = d.Get(A::hpBase);
    // A wall starts at full HP; hp_percent plays no part here.
    SetHp(maxHp);
    if (engine::NavMeshAgent* agent = Agent()) agent->SetSpeed(d.Get(A::spe));
    AttrSteps::CopyToInit(*this);
}
