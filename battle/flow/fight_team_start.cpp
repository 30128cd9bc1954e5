// FightTeam: the fight start (the formation becomes the running battle), its start statistics and
// the reversed slot animation.

#include <exception>
#include <utility>

#include "assets/pool_manager.h"
#include "battle/flow/fight_team.h"
#include "battle/flow/flow_helpers.h"
#include "battle/flow/flow_shared_detail.h"
#include "battle/flow/game_ctrl.h"
#include "battle/flow/grid_template.h"
#include "battle/flow/slot.h"
#include "battle/flow/slot_tips.h"
#include "battle/targeting/fight_statistics.h"
#include "battle/targeting/fight_task_log.h"
#include "battle/units/enemy.h"
#include "battle/units/fast_caster_cache_extend.h"
#include "battle/units/hero.h"
#include "battle/units/i_audio_links.h"
#include "battle/units/i_presentation_links.h"
#include "battle/units/i_skills_links.h"
#include "battle/units/i_targeting_links.h"
#include "battle/units/i_ui_controls_links.h"
#include "config/generated/records/hero.h"
#include "platform/core/coroutine.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "script/script_call.h"
#include "util/p.h"

namespace {

using GT = GameCtrl::GameType;

using flow_detail::kStartSoundId;
using flow_detail::kStartSoundVolume;
// Seconds between the view switch made directly by StartFight and the repeat made by
// StartFightFuBen.
constexpr float kSecondSwitchDelay = 0.2f;

using flow_detail::AnyOf;

using flow_detail::UnitOn;

}  // namespace

// The steps build on each other: leftovers are cleared, the models move from their slots to the
// player spawn, the status becomes Fighting, and only then are attributes, statistics and logs
// taken from the children of that spawn. Without a GameCtrl the type is None and the steps that
// need the controller are skipped.
void FightTeam::StartFight() {
    RW_PATCH(FightTeam, StartFight);
    GameCtrl* ctrl = GameCtrl::Instance();
    const GT type = ctrl ? ctrl->gameType() : GT::None;
    // This mode leaves before anything has been touched, so neither the slots nor the game status
    // change.
    if (type == GT::Babel) return;
    // The listed modes switch reviving off. Other modes leave the flag as it was; it is not set
    // back to true here.
    if (AnyOf(type, {GT::RobCity, GT::WorldMap_RobCity, GT::AtkCity, GT::NeutralCity_PVE, GT::NeutralCity_PVP,
                     GT::GridCity, GT::SecretArea, GT::Boss}))
        bCanRevive = false;
    // Effects and own tombstones are put away before ClearPool runs, because clearing tombstones
    // pushes their objects into the pool.
    ClearEffectIds();
    ClearTombstonsAll(true);
    SlotTips::Get().IsShowArrayView(false);
    IPresentationLinks& camera = BattleLinks::Presentation();
    camera.ClearCameraTarget();
    if (PoolManager* pool = PoolManager::Instance.Get()) pool->ClearPool();

    engine::Transform* own = playerSpawn.Get();
    for (std::size_t i = 0; i < slotPos.size() && i < slotTemplate.size(); ++i) {
        GridTemplate* grid = slotTemplate[i].get();
        if (!grid) continue;
        if (engine::GameObject* holder = grid->gameObject.Get()) holder->SetActive(false);
        engine::Transform* models = grid->modelTran.Get();
        if (!models || !own) continue;
        // Reparenting takes the model out of this child list, so the next one moves up to index 0.
        // With three models n runs 3, 2, 1 and index 0 is taken each time; a rising index would
        // skip every second model.
        for (int n = models->ChildCount(); n > 0; --n) {
            engine::Transform* model = models->GetChild(0);
            model->SetParent(own, true);
            if (Hero* hero = UnitOn<Hero>(model)) {
                if (const ::hero* row = hero->TbHero()) hero->showRuneInlayEff(row->Id);
                camera.AddCameraTarget(*hero);
            }
        }
    }
    if (AnyOf(type, {GT::NeutralCity_PVE, GT::NeutralCity_PVP})) {
        BattleLinks::UIControls().SceneLoadWindowCloseView(nullptr);
        if (ctrl) ctrl->AddSkillByNeutralPlayerTown();
    }
    if (ctrl) ctrl->curGameStatus = GameCtrl::GameStatus::Fighting;

    // The cached attributes are dropped once for the whole class, ahead of the loop that refreshes
    // each unit.
    Hero::CleanCachedAttr();
    if (own) {
        for (int i = 0; i < own->ChildCount(); ++i) {
            engine::Transform* child = own->GetChild(i);
            if (Hero* hero = UnitOn<Hero>(child)) {
                // AtkCity and GridCity skip the refresh, but their units still enter the start
                // statistics.
                if (type != GT::AtkCity && type != GT::GridCity) hero->UpdateFightAttrs();
                AddFightStartStatistics(hero);
            }
            if (type == GT::PVE) addBuyBuffToHero(child->GetGameObject());
        }
    }
    engine::Transform* enemies = ctrl ? ctrl->enemySpawn.Get() : nullptr;
    if (enemies) {
        for (int i = 0; i < enemies->ChildCount(); ++i)
            if (Enemy* enemy = UnitOn<Enemy>(enemies->GetChild(i))) AddFightStartStatistics(enemy);
    }
    camera.SwitchView(bCameraView);
    // The earlier coroutine is stopped first, so two starts in quick succession do not leave two
    // delayed view switches pending.
    StopCoroutine(mStartFightEnumerator);
    mStartFightEnumerator = StartCoroutine(StartFightFuBen());
    if (ctrl) ctrl->DelBoxAward();
    BattleLinks::Audio().Play(kStartSoundId, kStartSoundVolume, nullptr);
    // Both logs read the team from the spawn roots, so they have to come after the models have
    // been moved there. enemies is null without a controller.
    BattleLinks::Targeting().FightLogInitTeams(own, enemies);
    FightTaskLog::Instance().InitTeam(own, enemies);
    flow_detail::InitTeamSkillView();
    FightStatistics::Instance().RestFightCollection();
}

engine::Coroutine FightTeam::StartFightFuBen() {
    auto wait = engine::WaitForSeconds(kSecondSwitchDelay);
    co_await wait;
    // bCameraView is read after the wait, so a change made during the delay decides this second
    // switch.
    BattleLinks::Presentation().SwitchView(bCameraView);
}

void FightTeam::AddFightStartStatistics(ICharacter* c) {
    RW_PATCH(FightTeam, AddFightStartStatistics, c);
    if (!c || c->InHangUp()) return;
    FightStatistics& stats = FightStatistics::Instance();
    const std::size_t own = stats.ownTeamStart.size();
    const std::size_t enemy = stats.enemyTeamStart.size();
    stats.AddFightStartStatistics(*c);
    // The list sizes show whether the statistics took the unit. With 3 own and 5 enemy entries
    // before, 3 and 5 afterwards means it was not added and no record is started; 4 and 5 goes on
    // to InitRecordData.
    if (stats.ownTeamStart.size() == own && stats.enemyTeamStart.size() == enemy) return;
    stats.InitRecordData(dynamic_cast<Hero*>(c) != nullptr, c);
}

// Called from CheckBattleArrayOver once the next wave's march has started, so a new wave's enemies
// are entered too. Modes other than PVE add nothing.
void FightTeam::EnemyFightStartStatistics() {
    RW_PATCH(FightTeam, EnemyFightStartStatistics);
    GameCtrl* ctrl = GameCtrl::Instance();
    if (!ctrl || ctrl->gameType() != GT::PVE) return;
    engine::Transform* enemies = ctrl->enemySpawn.Get();
    if (!enemies) return;
    for (int i = 0; i < enemies->ChildCount(); ++i)
        if (Enemy* enemy = UnitOn<Enemy>(enemies->GetChild(i)))
            FightStatistics::Instance().AddFightStartStatisticsOfEnemy(*enemy);
}

void FightTeam::PlayAnimtionReverse(const std::string& name, std::int32_t id) {
    RW_PATCH(FightTeam, PlayAnimtionReverse, name, id);
    for (const auto& grid : slotTemplate) {
        // The match is on the slot's own id, not its position in the vector, and the loop does not
        // stop at the first hit. Models that StartFight has already moved to the player spawn are
        // no longer found here.
        if (!grid || !grid->slot || grid->slot->id != id) continue;
        engine::Transform* models = grid->modelTran.Get();
        if (!models) continue;
        for (int i = 0; i < models->ChildCount(); ++i) {
            if (Hero* hero = UnitOn<Hero>(models->GetChild(i))) {
                hero->SetAnimatorSpeed(-1.0f);
                hero->PlayAni(name, nullptr, true);
            }
        }
    }
}
