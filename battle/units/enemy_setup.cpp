// An enemy's set-up from its monster or hero row, the opponent's set-ups, the enemy-side wall and
// what it answers of itself.
#include <algorithm>
#include <cmath>
#include <string>

#include "battle/units/attr_steps.h"
#include "battle/units/battle_modes.h"
#include "battle/units/enemy.h"
#include "battle/units/fight_team_sources.h"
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
#include "foundation/base/text_parse.h"
#include "foundation/patch/patch_hook.h"
#include "platform/anim/animator.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/physics/nav_mesh_agent.h"
#include "platform/physics/rigidbody.h"

namespace {

using units_detail::Contains;
using units_detail::kRowGod;
using units_detail::kRowHero;

// The HP panel height over an enemy: 2, `general` for a general, then by the model text.
float PanelHeight(bool wuJiang, float general, const std::string& model, bool boss) {
    // The model text is tested before the boss flag, so a boss with a cavalry model gets 3.5 and
    // not 11. A general whose model matches neither text keeps the height passed in.
    float h = wuJiang ? general : 2.0f;
    if (Contains(model, "CavalryModel"))
        h = 3.5f;
    else if (Contains(model, "DaQiaoModel"))
        h = 4.5f;
    else if (boss)
        h = 11.0f;
    return h;
}

}  // namespace

std::unordered_map<std::string, GlobalData::AttrTable> Enemy::cachedAttr;

Enemy::Enemy() : mHpPanel(std::make_unique<EnemyHpPanel>(*this)) {
    RW_PATCH_CTOR(Enemy);
}

// Defined here, where unit_hp_panel.h makes EnemyHpPanel a complete type, which deleting it
// through the owning pointer needs.
Enemy::~Enemy() = default;

// The common set-up behind monsters, PVP and rob opponents. Normally one of the two rows is given;
// if both are, the hero row wins in most choices. The rows are stored first because BBoss,
// BWuJiang and ModelId read them throughout the steps below.
void Enemy::InitData(const ::monster* tbMonster_, const std::string& _modelName, std::int32_t _modelPoolHash,
                     std::int32_t col, std::int32_t slotId_, engine::Vector3 initPos_,
                     std::shared_ptr<HeroSkinCollection> heroskins_, const ::hero* tbHero_, float hp_percent_,
                     CharacterHpType _hpType) {
    RW_PATCH(Enemy, InitData, tbMonster_, _modelName, _modelPoolHash, col, slotId_, initPos_, heroskins_,
             tbHero_, hp_percent_, _hpType);
    IBattleFlowLinks& flow = BattleLinks::Flow();
    DataManager& dm = DataManager::Instance();
    if (!IsHangUpMode()) BattleLinks::Replay().SetRecord(GameObject(), true);
    tbMonster = tbMonster_;
    tbHero = tbHero_;
    slotId = slotId_;
    initPos = initPos_;
    modelPoolHash = _modelPoolHash;
    mModelName = _modelName;
    OnAwakeByCache();
    m_HpChangeImmuneValue = 0.0f;
    m_HpChangeImmuneEffectId = 0;
    ResetReborn();
    SetWeaknessRatio(1.0f);
    SetShieldValue(0.0f, false);
    _SpyState = false;
    m_StatisticsLive = false;
    slotIndex = 1;
    // Must be cleared before the questions below: with isWall left on from an earlier use, ModelId
    // and BWuJiang would pass over the hero row.
    isWall = false;
    // Only a boss starts with morale. A constant that does not parse as a number gives 0.
    SetMorale(BBoss() ? Rw::Tool::TryParseInt32(dm.GetConstantByName("heroEnergyCs")).value_or(0) : 0);
    // A null collection is replaced by the default one, so heroskins is set from here on.
    heroskins = heroskins_ ? std::move(heroskins_)
                           : std::make_shared<HeroSkinCollection>(HeroSkinCollection::Value0());
    const std::string model = tbHero ? tbHero->model : (tbMonster ? tbMonster->model : std::string());
    SetCharacterType(tbHero ? tbHero->type : (tbMonster ? tbMonster->type : 0));
    if (tbMonster) bWuJiangHero = tbMonster->type == 1;
    if (tbHero) {
        // The camp comes from the hero's id and aptitude; enemies from a monster row have camp 0.
        campId = FightTeamSources::Instance().GetHeroCampId(*this, tbHero->Id, true, aptitude);
        bWuJiangHero = true;
    } else {
        campId = 0;
        SetShowType(1);
    }
    mGodAddMorale = 0.0f;
    hpPanelOffset = 2.0f;
    // Three cells make one column: col 1 to 3 give 1 and col 16 to 18 give 6. skillColumn counts
    // the other way, so col 7 gives column 3 and skillColumn 3, while col 1 gives 1 and 5.
    // InitFarHit relies on this column.
    column = static_cast<std::int32_t>(std::ceil(static_cast<float>(col) / 3.0f));
    skillColumn = 6 - column;
    const std::int32_t type = flow.gameType();
    const bool rowsOfFive = type == BattleModes::WorldMap_RobCity || type == BattleModes::RobCity ||
                            type == BattleModes::PVP || type == BattleModes::SuperPVP ||
                            type == BattleModes::Record || type == BattleModes::NeutralCity_PVE ||
                            type == BattleModes::NeutralCity_PVP;
    // A formation row holds at least one slot (a width of 0 would divide by zero).
    const float perRow = rowsOfFive ? static_cast<float>(std::max(flow.verticalSlotNum(), 1)) : 45.0f;
    // Counts rows from the far end. With 45 slots to a row slot 46 lies in row 2 and gives 4; with
    // 5 to a row slot 12 lies in row 3 and gives 3.
    skillRow = 6 - static_cast<std::int32_t>(std::ceil(static_cast<float>(slotId) / perRow));
    hpPanelOffset = PanelHeight(BWuJiang(), 4.0f, model, BBoss());
    if (engine::NavMeshAgent* agent = Agent()) {
        if (tbHero) {
            agent->SetAcceleration(tbHero->Acceleration);
            agent->SetAngularSpeed(tbHero->AngularSpeed);
        } else if (tbMonster) {
            agent->SetAcceleration(tbMonster->Acceleration);
            agent->SetAngularSpeed(tbMonster->AngularSpeed);
        }
    }
    if (engine::Animator* animator = Animator()) {
        SetAnimatorSpeed(1.0f);
        // Without an instanced avatar the animator itself has to keep running while off screen, or
        // waits on its state would stall.
        if (!AnAvator()) animator->SetCullingMode(engine::AnimatorCullingMode::AlwaysAnimate);
    }
    CreateFSM();
    const std::vector<std::int32_t> skills =
        tbHero ? tbHero->skills : (tbMonster ? tbMonster->skills : std::vector<std::int32_t>{});
    skillReleaser = CreateSkillReleaser();
    // A clone gets a releaser but neither rune buffs nor the skill list here.
    if (!bCloned) {
        runeBuffListStr = FightTeamSources::Instance().GetEquipBuffs(ModelId(), false);
        BattleLinks::Skills().SkillReleaserInit(*this, skills);
    }
    mBuffManager = BattleLinks::Buffs().CreateBuffManager(*this, false);
    buffPanel = BattleLinks::Buffs().CreateBuffPanel(*this);
    InitAttrsData(hp_percent_);
    if (!IsHangUpMode()) InitHpPanel(_hpType);
    if (tbHero) {
        // A clone's skin follows the model name it was given, while an ordinary hero also passes
        // the model of its row.
        if (!bCloned)
            InitSkin(tbHero->type, tbHero->model, degree, _modelName);
        else
            InitSkin(tbHero->type, _modelName, degree, std::string());
        if (!IsHangUpMode()) showBreachLevEff(qualityLv, _breachLev, tbHero->Id);
    } else if (tbMonster) {
        InitSkin(tbMonster->type, tbMonster->model, tbMonster->soldierOrder, _modelName);
        // CloneSelf later builds the pool name from this degree.
        degree = tbMonster->soldierOrder;
    }
    mInitPostion = Position();
    if (tbHero) flow.ExtendSlotHeroScale(*this, tbHero, BWuJiang(), type, flow.gameTypePage(), false);
    MaxShowShieldRatio = flow.MaxShowShieldRatio();
    // All bits set, so every navigation area is open to the agent.
    if (engine::NavMeshAgent* agent = Agent()) agent->SetAreaMask(-1);
}

// The levels and the degree go in before InitData, which already reads them for the skin and the
// breach effect. The null monster row makes the hero row the only source, so such an enemy is
// never a boss.
void Enemy::InitPVPData(const ::hero* tbHero_, const std::string& _modelName, std::int32_t _modelPoolHash,
                        std::int32_t col, std::int32_t slotId_, engine::Vector3 initPos_,
                        std::int32_t modelLv, std::int32_t degree_, std::int32_t qualityLv_,
                        std::int32_t starLv_, std::int32_t breachLv, lua::LuaRef godWeaponData,
                        std::shared_ptr<HeroSkinCollection> heroskins_, float hp_percent_,
                        CharacterHpType _hpType) {
    RW_PATCH(Enemy, InitPVPData, tbHero_, _modelName, _modelPoolHash, col, slotId_, initPos_, modelLv,
             degree_, qualityLv_, starLv_, breachLv, godWeaponData, heroskins_, hp_percent_, _hpType);
    level = modelLv;
    degree = degree_;
    qualityLv = qualityLv_;
    _breachLev = breachLv;
    starLv = starLv_;
    m_godWeaponData = std::move(godWeaponData);
    InitData(nullptr, _modelName, _modelPoolHash, col, slotId_, initPos_, std::move(heroskins_), tbHero_,
             hp_percent_, _hpType);
}

void Enemy::InitRobData(const ::hero* tbHero_, const std::string& _modelName, std::int32_t _modelPoolHash,
                        std::int32_t col, std::int32_t slotId_, engine::Vector3 initPos_,
                        std::int32_t modelLv, std::int32_t degree_, std::int32_t qualityLv_,
                        std::int32_t starLv_, std::shared_ptr<HeroSkinCollection> heroskins_) {
    RW_PATCH(Enemy, InitRobData, tbHero_, _modelName, _modelPoolHash, col, slotId_, initPos_, modelLv,
             degree_, qualityLv_, starLv_, heroskins_);
    level = modelLv;
    degree = degree_;
    qualityLv = qualityLv_;
    starLv = starLv_;
    // Rob opponents start with full HP and pass no panel type of their own.
    InitData(nullptr, _modelName, _modelPoolHash, col, slotId_, initPos_, std::move(heroskins_), tbHero_,
             1.0f, CharacterHpType::None);
}

std::shared_ptr<::SkillReleaser> Enemy::CreateSkillReleaser() {
    RW_PATCH(Enemy, CreateSkillReleaser);
    return BattleLinks::Skills().CreateSkillReleaser(*this);
}

void Enemy::InitWallData(const ::monster* tbMonster_) {
    RW_PATCH(Enemy, InitWallData, tbMonster_);
    tbMonster = tbMonster_;
    // With no hero row left, every answer of the wall comes from its monster row.
    tbHero = nullptr;
    isWall = true;
    bDead = false;
    if (engine::GameObject* go = GameObject()) {
        go->SetActive(true);
        engine::Transform* t = go->GetTransform();
        if (t->ChildCount() > 0) {
            engine::Transform* first = t->GetChild(0);
            first->GetGameObject()->SetActive(true);
            // The second child is hidden and the first one shown, along with that one's own first
            // child, so a wall used before shows its first model again.
            if (t->ChildCount() > 1) t->GetChild(1)->GetGameObject()->SetActive(false);
            if (first->ChildCount() > 0) first->GetChild(0)->GetGameObject()->SetActive(true);
        }
    }
    heroskins = std::make_shared<HeroSkinCollection>(HeroSkinCollection::Value0());
    SetMorale(0);
    // A general's height is 4.5 here, against 4 in InitData.
    hpPanelOffset = PanelHeight(BWuJiang(), 4.5f, mModelName, tbMonster->isboss == 1);
    mBuffManager = BattleLinks::Buffs().CreateBuffManager(*this, true);
    buffPanel = BattleLinks::Buffs().CreateBuffPanel(*this);
    if (engine::GameObject* go = GameObject()) {
        engine::Rigidbody* body = go->GetComponent<engine::Rigidbody>();
        // Added only when there is none, so setting up the same wall again reuses its body.
        if (!body) body = go->AddComponent<engine::Rigidbody>();
        body->SetUseGravity(false);
        // Kinematic and without gravity, so the wall neither falls nor is pushed by forces.
        body->SetIsKinematic(true);
    }
    // No state machine or skill releaser is made for a wall; Update and FixedUpdate get by without
    // them.
    InitAttrsData(1.0f);
    InitHpPanel(CharacterHpType::None);
    SetCharacterType(static_cast<std::int32_t>(GlobalData::SoldierType::Build));
}

// NeutralCity_PVP counts only for enemies not marked as IsPvPMonster. NeutralCity_PVE is not in
// this list, although InitData uses the same slot rows for it.
bool Enemy::InOpponentBattle() {
    RW_PATCH(Enemy, InOpponentBattle);
    if (IsHangUpMode()) return false;
    const std::int32_t t = BattleLinks::Flow().gameType();
    return t == BattleModes::WorldMap_RobCity || t == BattleModes::RobCity || t == BattleModes::PVP ||
           t == BattleModes::SuperPVP || t == BattleModes::Record ||
           (t == BattleModes::NeutralCity_PVP && !IsPvPMonster);
}

bool Enemy::HasTbHero() {
    RW_PATCH(Enemy, HasTbHero);
    return tbHero != nullptr;
}

// A wall answers with its monster id, and an enemy with no row with 0.
std::int32_t Enemy::ModelId() {
    RW_PATCH(Enemy, ModelId);
    if (isWall || !tbHero) return tbMonster ? tbMonster->Id : 0;
    return tbHero->Id;
}

// A boss counts as a general too, even when its monster type is not 1. With a hero row only the
// row's type decides.
bool Enemy::BWuJiang() {
    RW_PATCH(Enemy, BWuJiang);
    if (tbHero && !isWall) return tbHero->type == kRowHero || tbHero->type == kRowGod;
    return tbMonster && (tbMonster->type == 1 || tbMonster->isboss == 1);
}

bool Enemy::IsGod() {
    RW_PATCH(Enemy, IsGod);
    return tbHero && tbHero->type == kRowGod;
}

// The boss flag is read from the monster row alone, so an enemy built from a hero row does not
// count as a boss.
bool Enemy::BBoss() {
    RW_PATCH(Enemy, BBoss);
    return (!tbHero || isWall) && tbMonster && tbMonster->isboss == 1;
}

bool Enemy::BHero() {
    RW_PATCH(Enemy, BHero);
    return false;
}

std::string Enemy::ModelName() {
    RW_PATCH(Enemy, ModelName);
    return mModelName;
}

// Points at the member itself, so it is not null, but it must not be kept beyond the enemy's life.
// OnDestroyClearCache replaces the value behind it with an empty reference.
const lua::LuaRef* Enemy::GodWeaponData() {
    RW_PATCH(Enemy, GodWeaponData);
    return &m_godWeaponData;
}

GridArray* Enemy::GetGridArray() {
    RW_PATCH(Enemy, GetGridArray);
    return BattleLinks::Targeting().allEnemies();
}
