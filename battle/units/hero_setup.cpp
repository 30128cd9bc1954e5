// A hero's set-up from its row, its formation circle and slot change, and what it answers of itself.
#include <string>

#include "assets/pool_keys.h"
#include "assets/pool_manager.h"
#include "battle/units/attr_steps.h"
#include "battle/units/fight_team_sources.h"
#include "battle/units/hero.h"
#include "battle/units/i_battle_flow_links.h"
#include "battle/units/i_buffs_links.h"
#include "battle/units/i_replay_links.h"
#include "battle/units/i_skills_links.h"
#include "battle/units/i_targeting_links.h"
#include "battle/units/unit_fsm.h"
#include "battle/units/unit_hp_panel.h"
#include "battle/units/units_detail.h"
#include "config/data_manager.h"
#include "config/data_manager_links.h"
#include "config/generated/records/hero.h"
#include "config/generated/records/monster.h"
#include "config/generated/records/skill.h"
#include "foundation/base/text_parse.h"
#include "foundation/patch/patch_hook.h"
#include "platform/anim/animator.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/physics/nav_mesh_agent.h"
#include "platform/physics/primitive_colliders.h"
#include "util/asset_utility.h"

namespace {

using units_detail::Contains;
using units_detail::kRowGod;
using units_detail::kRowHero;
// The one skill of a hang-up general whose first skill reaches less than kHangUpRange.
constexpr std::int32_t kHangUpSkill = 50001;
// The test is a strict less-than, so a first skill that reaches exactly 10 is kept.
constexpr float kHangUpRange = 10.0f;

}  // namespace

std::unordered_map<std::string, GlobalData::AttrTable> Hero::cachedAttr;

// The panel is built with the hero and bound to it, which is why the panel calls can use mHpPanel
// without a null test.
Hero::Hero() : mHpPanel(std::make_unique<HeroHpPanel>(*this)) {
    RW_PATCH_CTOR(Hero);
}

// Defaulted here rather than in the header because destroying the unique_ptr needs the panel's
// complete type.
Hero::~Hero() = default;

// Runs again on the same object for a re-used unit, so the state left from the last use is
// overwritten before anything reads it. A null row is allowed: the hero then has id 0, type 0,
// route type 1 and no skills. A non-empty retainAttrs selects InitAttrsData2, and in that case
// hp_percent_ is not used here.
void Hero::InitData(const ::hero* tbHero_, const std::string& _modelName, std::int32_t _modelPoolHash,
                    std::int32_t heroLv, std::int32_t heroDegree, std::int32_t heroQuality,
                    std::int32_t heroStarLv, std::int32_t soltId, std::int32_t breachLv,
                    engine::Vector3 initPos_, std::shared_ptr<HeroSkinCollection> heroSkinIds,
                    const AttrTable* retainAttrs, const std::vector<SkillLevel>* strAddSkill_,
                    float hp_percent_, CharacterHpType _hpType) {
    RW_PATCH(Hero, InitData, tbHero_, _modelName, _modelPoolHash, heroLv, heroDegree, heroQuality, heroStarLv,
             soltId, breachLv, initPos_, heroSkinIds, retainAttrs, strAddSkill_, hp_percent_, _hpType);
    // The reference is used down to the last lines of the set-up, so the flow seam must not be
    // replaced while a hero is being set up.
    IBattleFlowLinks& flow = BattleLinks::Flow();
    DataManager& dm = DataManager::Instance();
    // 1-2: the record, the row, the slot and the reset of the re-used unit.
    if (!IsHangUpMode()) BattleLinks::Replay().SetRecord(GameObject(), true);
    // The row is set and the wall cleared before the later steps, because BWuJiang and ModelName
    // ask the wall first. A wall left from an earlier use would decide the panel height and the
    // scale.
    tbHero = tbHero_;
    wall = nullptr;
    isWall = false;
    slotId = soltId;
    initPos = initPos_;
    OnAwakeByCache();
    isdel = false;
    ResetReborn();
    SetWeaknessRatio(1.0f);
    SetShieldValue(0.0f, false);
    m_HpChangeImmuneValue = 0.0f;
    m_HpChangeImmuneEffectId = 0;
    _SpyState = false;
    m_StatisticsLive = false;
    mModelName = _modelName;
    modelPoolHash = _modelPoolHash;
    // 3-5: skins, kind, camp, route, panel height, morale.
    const std::int32_t heroId = tbHero ? tbHero->Id : 0;
    // Without a collection from the caller one is made from the hero's show id, so GetWear further
    // down has an object to work on.
    heroskins = heroSkinIds ? std::move(heroSkinIds)
                            : std::make_shared<HeroSkinCollection>(dm.GetShowIdByHeroId(heroId));
    SetCharacterType(tbHero ? tbHero->type : 0);
    campId = FightTeamSources::Instance().GetHeroCampId(*this, heroId, false, aptitude);
    SetRouteType(tbHero ? tbHero->routeType : 1);
    // The height for ordinary soldiers. It must be set before the checks of step 7, which
    // overwrite it only when one of them matches.
    hpPanelOffset = 2.0f;
    // A constant that is missing or not a number gives a starting morale of 0.
    SetMorale(Rw::Tool::TryParseInt32(dm.GetConstantByName("heroEnergyCs")).value_or(0));
    mGodAddMorale = 0.0f;
    // 6: the slot's skill column and row.
    const AttrSteps::SlotCell cell = AttrSteps::SlotToCell(soltId, flow.verticalSlotNum());
    skillColumn = cell.column;
    skillRow = cell.row;
    // 7: the HP panel height; the model names win.
    if (BWuJiang()) hpPanelOffset = 4.5f;
    // Runs after the general's height, so a general whose model name holds "CavalryModel" goes
    // from 2.0 to 4.5 and ends at 3.5. The first matching name wins.
    if (Contains(mModelName, "CavalryModel"))
        hpPanelOffset = 3.5f;
    else if (Contains(mModelName, "DaQiaoModel"))
        hpPanelOffset = 4.5f;
    else if (Contains(mModelName, "BirdModel"))
        hpPanelOffset = 4.0f;
    // 8: the levels.
    level = heroLv;
    degree = heroDegree;
    qualityLv = heroQuality;
    _breachLev = breachLv;
    starLv = heroStarLv;
    // 9-10: agent or capsule, animator.
    if (engine::NavMeshAgent* agent = Agent()) {
        // Without a row the agent keeps the acceleration and turning speed it already has.
        if (tbHero) {
            agent->SetAcceleration(tbHero->Acceleration);
            agent->SetAngularSpeed(tbHero->AngularSpeed);
        }
    } else if (GameObject()) {
        // The capsule is looked up only for a unit that has no agent.
        capsuleCol = GameObject()->GetComponent<engine::CapsuleCollider>();
    }
    if (engine::Animator* animator = Animator()) {
        SetAnimatorSpeed(1.0f);
        // AlwaysAnimate keeps the animation running while the model is off screen.
        if (!AnAvator()) animator->SetCullingMode(engine::AnimatorCullingMode::AlwaysAnimate);
    }
    // 11-14: state machine, skills, buffs.
    CreateFSM();
    // This is a copy, so the hang-up replacement below leaves the row's own skill list as it is.
    std::vector<std::int32_t> skills = GetStrSkills();
    if (tbHero && tbHero->type == kRowHero && IsHangUpMode() && !skills.empty()) {
        const ::skill* first = dm.GetSkillById(skills.front());
        // A first skill of range 8 turns the list into {50001}; one of range 12 leaves that skill
        // alone in the list. A skill id without a row counts as not close and is kept.
        const bool close = first && first->Range < kHangUpRange;
        skills = {close ? kHangUpSkill : skills.front()};
    }
    skillReleaser = CreateSkillReleaser();
    // A clone gets its own releaser, buff manager and buff panel, but neither the equipment buffs
    // nor the skill list is set up for it here.
    if (!bCloned) {
        runeBuffListStr = FightTeamSources::Instance().GetEquipBuffs(ModelId(), true);
        BattleLinks::Skills().SkillReleaserInit(*this, skills);
    }
    mBuffManager = BattleLinks::Buffs().CreateBuffManager(*this, false);
    buffPanel = BattleLinks::Buffs().CreateBuffPanel(*this);
    m_IsDeformersSelf = false;
    // 15: the base values.
    if (retainAttrs && !retainAttrs->empty())
        InitAttrsData2(retainAttrs, strAddSkill_);
    else
        InitAttrsData(hp_percent_);
    // 16-18: effects, HP panel, circle.
    if (!IsHangUpMode() && !IsTowerDefenceHero()) showBreachLevEff(qualityLv, _breachLev, heroId);
    hpType = _hpType;
    if (!IsHangUpMode()) {
        // The worn skin is read from the collection chosen in step 3, so this must stay after it.
        const HeroSkin& worn = heroskins->GetWear();
        showSkinLevEff(heroId, worn.skinId, worn.skinLev);
        InitHpPanel(_hpType);
    }
    // Takes the place where the hero stands now, not initPos_.
    mInitPostion = Position();
    if (!IsHangUpMode()) SetFaZhenEffect();
    // 19-22: slot index, scale, shield share.
    slotIndex = flow.GenSoltIndex(soltId);
    flow.ExtendSlotHeroScale(*this, tbHero, BWuJiang(), flow.gameType(), flow.gameTypePage(), true);
    // The share is copied, so a later change in the flow reaches this hero at its next InitData.
    MaxShowShieldRatio = flow.MaxShowShieldRatio();
}

std::shared_ptr<::SkillReleaser> Hero::CreateSkillReleaser() {
    RW_PATCH(Hero, CreateSkillReleaser);
    return BattleLinks::Skills().CreateSkillReleaser(*this);
}

std::vector<std::int32_t> Hero::GetStrSkills() {
    RW_PATCH(Hero, GetStrSkills);
    return tbHero ? tbHero->skills : std::vector<std::int32_t>{};
}

// Keeps at most the circle of the hero's own quality and gives the others back. Id 205 with
// quality 4 loses circles 3 and 5 and plays circle 4 unless it is there already. Id 1 loses all
// three. Other ids lose the circles of other qualities but are given no new one.
void Hero::SetFaZhenEffect() {
    RW_PATCH(Hero, SetFaZhenEffect);
    if (IsTeamSkill()) return;
    const std::int32_t id = ModelId();
    // Without a row, or with an id below 1, the quality is 0. No circle in the loop matches that,
    // so all of 3 to 5 are given back.
    const std::int32_t q = id >= 1 && tbHero ? tbHero->heroQuality : 0;
    engine::Transform* self = Transform();
    auto recycle = [self](const std::string& name) {
        engine::Transform* child = self ? self->Find(name) : nullptr;
        if (!child) return;
        // The pool key comes from the effect's asset name. Without a pool the circle is only
        // switched off and stays a child of the hero.
        const std::int32_t key = PoolKeys::Id(AssetUtility::GetEffectPrefabAsset(name));
        if (PoolManager* pool = PoolManager::Instance.Get())
            pool->PushHash(key, child->GetGameObject());
        else
            child->GetGameObject()->SetActive(false);
    };
    for (std::int32_t n = 3; n <= 5; ++n)
        if (n != q) recycle("Eff_fazhen_0" + std::to_string(n));
    const std::string name = "Eff_fazhen_0" + std::to_string(q);
    if (id >= 201 && id <= 299) {
        // The search by name prevents a second circle on a hero that already carries the right
        // one.
        if (!self || !self->Find(name)) PlayEffect(name, false);
    } else if (id == 1) {
        recycle(name);
    }
}

// Renews the slot, its skill cell and the start position; slotIndex and the model scale keep what
// InitData gave them. The position is read at once, so move the hero before calling this if the
// new place is to count as its start.
void Hero::ChangeSolt(std::int32_t soltId) {
    RW_PATCH(Hero, ChangeSolt, soltId);
    slotId = soltId;
    const AttrSteps::SlotCell cell = AttrSteps::SlotToCell(soltId, BattleLinks::Flow().verticalSlotNum());
    skillColumn = cell.column;
    skillRow = cell.row;
    mInitPostion = Position();
}

bool Hero::IsGeneral() const {
    return tbHero && (tbHero->type == kRowHero || tbHero->type == kRowGod);
}

bool Hero::HasTbHero() {
    RW_PATCH(Hero, HasTbHero);
    return tbHero != nullptr;
}

// The row comes first here, while BWuJiang and ModelName ask the wall first. The difference shows
// only when both are set. With neither, the id is 0.
std::int32_t Hero::ModelId() {
    RW_PATCH(Hero, ModelId);
    if (tbHero) return tbHero->Id;
    return wall ? wall->Id : 0;
}

bool Hero::BWuJiang() {
    RW_PATCH(Hero, BWuJiang);
    // A wall is judged by its own row alone: type 1 or the boss mark is enough, and the hero row
    // is not asked.
    if (wall) return wall->type == 1 || wall->isboss == 1;
    return IsGeneral();
}

bool Hero::IsGod() {
    RW_PATCH(Hero, IsGod);
    return tbHero && tbHero->type == kRowGod;
}

bool Hero::BBoss() {
    RW_PATCH(Hero, BBoss);
    // Only a wall row can make this true; a god or general from the hero table answers false.
    return wall && wall->isboss == 1;
}

bool Hero::BHero() {
    RW_PATCH(Hero, BHero);
    return tbHero != nullptr;
}

std::string Hero::ModelName() {
    RW_PATCH(Hero, ModelName);
    if (wall) return wall->model;
    return tbHero ? tbHero->model : std::string();
}

std::int32_t Hero::RouteType() {
    RW_PATCH(Hero, RouteType);
    // Answers the stored value, which SetRouteType may have changed since InitData took it from
    // the row.
    return routeType;
}

void Hero::SetRouteType(std::int32_t value) {
    RW_PATCH(Hero, SetRouteType, value);
    routeType = value;
}

GridArray* Hero::GetGridArray() {
    RW_PATCH(Hero, GetGridArray);
    return BattleLinks::Targeting().allPlayers();
}
