// What differs between a hero's and an enemy's HP panel.

#include <exception>
#include <span>
#include <string>

#include "battle/units/battle_modes.h"
#include "battle/units/enemy.h"
#include "battle/units/global_data.h"
#include "battle/units/hero.h"
#include "battle/units/i_battle_flow_links.h"
#include "battle/units/i_replay_links.h"
#include "battle/units/replay_event_kinds.h"
#include "battle/units/unit_hp_panel.h"
#include "battle/units/units_detail.h"
#include "config/generated/records/hero.h"
#include "config/generated/records/monster.h"
#include "foundation/patch/patch_hook.h"
#include "platform/render/camera.h"
#include "platform/ui/rect_transform.h"
#include "script/lua/lua_env.h"
#include "script/script_messages.h"
#include "script/zlua_mgr.h"
#include "util/asset_utility.h"
#include "util/p.h"

namespace {

using units_detail::kRowHero;
// A tower-defence enemy of this monster type wears a general's panel.
constexpr std::int32_t kTowerGeneralMonster = 4;

// A script message with the values made in the script environment; nothing before the scripts run.
template <class... T>
void Fire(std::string_view id, T... values) {
    // A handler's exception is logged here, so the caller carries on: in HeroHpPanel::ReportHp the
    // replay record that follows the message is still made when the script side throws. Exceptions
    // not derived from std::exception pass through.
    try {
        ScriptMessages::Fire(ZluaMgr::Instance(), id, values...);
    } catch (const std::exception& e) {
        P::LogException(e);
    }
}

bool InTowerDefence() {
    return BattleLinks::Flow().gameType() == BattleModes::TowerDefense;
}

}  // namespace

// --- the hero's side

HeroHpPanel::HeroHpPanel(Hero& hero) : UnitHpPanel(hero), m_hero(hero) {
    RW_PATCH_CTOR(HeroHpPanel, hero);
}

// Besides giving the template name, this stores the chosen type in panelType, which IsGeneralStyle
// and BindsSoldierBars read, so it has to run before them. A team skill unit leaves early with an
// empty name and panelType as it was.
std::string HeroHpPanel::GetHpPanelStyle(CharacterHpType hpType) {
    RW_PATCH(HeroHpPanel, GetHpPanelStyle, hpType);
    if (m_hero.IsTeamSkill()) return {};
    CharacterHpType type = hpType;
    // None lets the unit decide; any other asked type is taken as it is.
    if (type == CharacterHpType::None)
        type = m_hero.BWuJiang() ? CharacterHpType::Character : CharacterHpType::Soldier;
    panelType = type;
    // Every type but Soldier shares the hero template, so Wall would also give "HpHero".
    return type == CharacterHpType::Soldier ? "HpSoldier" : "HpHero";
}

bool HeroHpPanel::IsGeneralStyle(const std::string& style) {
    RW_PATCH(HeroHpPanel, IsGeneralStyle, style);
    // The style alone does not settle it, since "HpHero" also stands for types other than
    // Character. With Wall, for instance, both this and BindsSoldierBars are false, so the panel
    // counts neither as a general's nor as a soldier's.
    return style == "HpHero" && panelType == CharacterHpType::Character;
}

bool HeroHpPanel::BindsSoldierBars() {
    RW_PATCH(HeroHpPanel, BindsSoldierBars);
    return panelType == CharacterHpType::Soldier;
}

float HeroHpPanel::PanelOffset() {
    RW_PATCH(HeroHpPanel, PanelOffset);
    return m_hero.hpPanelOffset;
}

float HeroHpPanel::ShowShieldRatio() {
    RW_PATCH(HeroHpPanel, ShowShieldRatio);
    return m_hero.MaxShowShieldRatio;
}

std::string HeroHpPanel::HeadIconAsset() {
    RW_PATCH(HeroHpPanel, HeadIconAsset);
    if (!m_hero.tbHero) return {};
    // A unit without an icon asks for none.
    const std::string icon = HeroIconName();
    // Without this test an empty icon would still give the path "BattlingSample/head"; an icon
    // "12" gives "BattlingSample/head12".
    if (icon.empty()) return {};
    return AssetUtility::GetUIAsset("BattlingSample/head" + icon);
}

bool HeroHpPanel::CanPlace() {
    RW_PATCH(HeroHpPanel, CanPlace);
    return !m_hero.IsHangUpMode();
}

engine::RectTransform* HeroHpPanel::ParentRect() {
    RW_PATCH(HeroHpPanel, ParentRect);
    // This hands out the stored reference without any lookup, as PanelRect does for the panel
    // itself.
    return hpParentPanelRectTransform.Get();
}

engine::RectTransform* HeroHpPanel::PanelRect() {
    RW_PATCH(HeroHpPanel, PanelRect);
    return hpPanelRectTransform.Get();
}

bool HeroHpPanel::CanShow() {
    RW_PATCH(HeroHpPanel, CanShow);
    return !m_hero.IsHangUpMode();
}

bool HeroHpPanel::ReportHp() {
    RW_PATCH(HeroHpPanel, ReportHp);
    const ::hero* row = m_hero.tbHero;
    // Clones stay silent so that their HP does not overwrite the figures of the unit they share an
    // id with. A god unit passes even without a hero row, and is then reported under id 0.
    if (((row && row->type == kRowHero) || m_hero.IsGod()) && !m_hero.bCloned) {
        const std::int32_t id = row ? row->heroID : 0;
        // Both values are read once, so the script message and the replay event carry the same
        // numbers.
        const float hp = m_hero.Hp();
        const float max = m_hero.MaxHp();
        Fire("UpdateHeroHp", id, hp, max);
        BattleLinks::Replay().RecordHpEvent(RecordedGlobalEventKind::UpdateHeroHp, id, hp, max);
    }
    return true;
}

// --- the enemy's side

EnemyHpPanel::EnemyHpPanel(Enemy& enemy) : UnitHpPanel(enemy), m_enemy(enemy) {
    RW_PATCH_CTOR(EnemyHpPanel, enemy);
}

// The rules run from weakest to strongest, each overwriting the type before it: the unit's own
// kind, the asked type, the tower-defence general, then wall or Babel. Asking for Character in
// Babel therefore still ends as Soldier and "HpEnemy", while a wall in Babel stays Wall. A team
// skill unit gets no panel and leaves panelType untouched.
std::string EnemyHpPanel::GetHpPanelStyle(CharacterHpType hpType) {
    RW_PATCH(EnemyHpPanel, GetHpPanelStyle, hpType);
    if (m_enemy.IsTeamSkill()) return {};
    CharacterHpType type = CharacterHpType::Soldier;
    // A boss counts as a soldier here although it is a general; outside tower defence ReportHp
    // sends its HP to the scripts and ends the show.
    if (m_enemy.BWuJiang()) type = m_enemy.BBoss() ? CharacterHpType::Soldier : CharacterHpType::Character;
    if (hpType != CharacterHpType::None) type = hpType;
    if (InTowerDefence() && m_enemy.tbMonster && m_enemy.tbMonster->type == kTowerGeneralMonster &&
        !m_enemy.bCloned)
        type = CharacterHpType::Character;
    if (m_enemy.IsWall())
        type = CharacterHpType::Wall;
    else if (BattleLinks::Flow().gameType() == BattleModes::Babel)
        type = CharacterHpType::Soldier;
    panelType = type;
    if (type == CharacterHpType::Wall) return "HpWallEnemy";
    if (type == CharacterHpType::Soldier) return "HpEnemy";
    // Character and any type not handled above end here, which is why IsGeneralStyle can go by the
    // style name alone.
    return "HpEnemyHero";
}

bool EnemyHpPanel::IsGeneralStyle(const std::string& style) {
    RW_PATCH(EnemyHpPanel, IsGeneralStyle, style);
    return style == "HpEnemyHero";
}

float EnemyHpPanel::PanelOffset() {
    RW_PATCH(EnemyHpPanel, PanelOffset);
    return m_enemy.hpPanelOffset;
}

float EnemyHpPanel::ShowShieldRatio() {
    RW_PATCH(EnemyHpPanel, ShowShieldRatio);
    return m_enemy.MaxShowShieldRatio;
}

std::string EnemyHpPanel::HeadIconAsset() {
    RW_PATCH(EnemyHpPanel, HeadIconAsset);
    if (!m_enemy.tbHero && !m_enemy.tbMonster) return {};
    std::string name;
    // The monster row wins whenever there is one: an empty headIcon does not fall back to the hero
    // row. Its name is used as it stands, whereas a hero icon gets the "head" prefix.
    if (m_enemy.tbMonster) {
        name = m_enemy.tbMonster->headIcon;
    } else if (const std::string icon = HeroIconName(); !icon.empty()) {
        name = "head" + icon;
    }
    // A monster without a head icon (or a hero row without an icon) asks for none.
    if (name.empty()) return {};
    return AssetUtility::GetUIAsset("BattlingSample/" + name);
}

bool EnemyHpPanel::CanPlace() {
    RW_PATCH(EnemyHpPanel, CanPlace);
    // The camera is a static shared through FakeCharacter, looked up again only while the handle
    // is empty. With no main camera the placement is refused.
    if (!FakeCharacter::mMainCamera) FakeCharacter::mMainCamera = engine::Camera::Main();
    return static_cast<bool>(FakeCharacter::mMainCamera);
}

bool EnemyHpPanel::IsWallPanel() {
    RW_PATCH(EnemyHpPanel, IsWallPanel);
    return m_enemy.IsWall();
}

void EnemyHpPanel::UpdateHpPanelPos() {
    RW_PATCH(EnemyHpPanel, UpdateHpPanelPos);
    // A failed placement leaves the panel where it was.
    try {
        UnitHpPanel::UpdateHpPanelPos();
    } catch (const std::exception& e) {
        P::LogException(e);
    }
}

bool EnemyHpPanel::ReportHp() {
    RW_PATCH(EnemyHpPanel, ReportHp);
    const float hp = m_enemy.Hp();
    const float max = m_enemy.MaxHp();
    // A boss outside tower defence is reported to the scripts alone: false ends the show, and
    // neither the god report nor a replay event is reached. In tower defence a boss goes on like
    // any other enemy.
    if (m_enemy.BBoss() && !InTowerDefence()) {
        Fire("UpdateBossHp", hp, max);
        return false;
    }
    if (m_enemy.IsGod()) {
        const std::int32_t id = m_enemy.ModelId();
        Fire("UpdateHeroHpByGodEnemy", id, hp, max);
        BattleLinks::Replay().RecordHpEvent(RecordedGlobalEventKind::UpdateHeroHpByGodEnemy, id, hp, max);
    }
    return true;
}

bool EnemyHpPanel::ShowsWhenAsked() {
    RW_PATCH(EnemyHpPanel, ShowsWhenAsked);
    // In TroopFlow a show does not bring up a hidden enemy panel.
    return BattleLinks::Flow().gameType() != BattleModes::TroopFlow;
}

bool EnemyHpPanel::KeepsShown() {
    RW_PATCH(EnemyHpPanel, KeepsShown);
    // In Babel the answer is false even for a general's panel, so it takes the timed hide instead
    // of the delayed bar.
    return isGeneralPanel && BattleLinks::Flow().gameType() != BattleModes::Babel;
}
