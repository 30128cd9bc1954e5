// The road from the scripts' start call through the scene and the window to the first fight.
#include "modes/tower/tower_defense_entry.h"

#include <exception>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "assets/pool_manager.h"
#include "battle/flow/fight_team.h"
#include "battle/flow/game_ctrl.h"
#include "battle/flow/grid_template.h"
#include "battle/flow/slot_model.h"
#include "battle/skills/team_skill_caster.h"
#include "battle/targeting/fight_log.h"
#include "battle/targeting/fight_task_log.h"
#include "battle/units/battle_links.h"
#include "battle/units/enemy.h"
#include "battle/units/fast_caster_cache_extend.h"
#include "battle/units/hero.h"
#include "foundation/mono/coroutine_manager.h"
#include "foundation/mono/timer_manager.h"
#include "modes/tower/tower_defense_manager.h"
#include "modes/tower/tower_detail.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/render/camera.h"
#include "platform/scene/scene_manager.h"
#include "platform/tween/shortcuts.h"
#include "script/script_call.h"
#include "util/p.h"

namespace TowerDefenseEntry {

namespace {

// Global replay kinds this road records (their numbers are the replay file's).
constexpr std::int32_t kScene = 0;
constexpr std::int32_t kFightStart = 5;
constexpr std::int32_t kInitOver = 8;
constexpr std::int32_t kUpdateSliderFullValue = 18;

void Record(std::int32_t kind, std::vector<RecordedValue> values) {
    BattleLinks::Replay().RecordValuesEvent([kind, values = std::move(values)] {
        return std::optional<RecordedEvent>(RecordedEvent{nullptr, kind, values});
    });
}

constexpr float kEnterDelay = 1.0f;
constexpr float kAnimDelay = 1.0f;
constexpr float kPollInterval = 0.1f;
constexpr float kMergePulse = 0.5f;

void SceneLoaded(const std::function<void()>& action) {
    if (PoolManager* pool = PoolManager::Instance.Get()) pool->ClearPool();
    FightTeam* team = FightTeam::Instance();
    if (team) {
        team->bCanRevive = false;
        BattleLinks::UIControls().BattleArrayWindowIsShowArrayView(false);
        team->ShowSlotSpeedUpEffect(false);
        ClearSlots(*team);
    }
    if (action) action();
    if (GameCtrl* ctrl = GameCtrl::Instance()) ctrl->DelBoxAward();
    BattleLinks::Presentation().AddWeatherEffect(true, true);
    BattleLinks::UIControls().SceneLoadWindowCloseView(nullptr);
    if (team) team->gamelist.push_back(TbqStatistic::FightLog::Instance().GetGameId());
    Record(kInitOver, {});
}

}  // namespace

void InitTownerDefense(const std::string& scene, std::function<void()> action) {
    LoadTownerDefense(scene, static_cast<int>(GameCtrl::GameType::TowerDefense), std::move(action));
}

void LoadTownerDefense(const std::string& scene, int gtype, std::function<void()> action) {
    if (FightTeam* team = FightTeam::Instance()) team->ResetEnemyTombstoneData();
    BattleLinks::UIControls().SceneLoadWindowShowJpgView([] {}, 0.0f, false);
    P::Log("LoadTownerDefense Start");
    auto enter = std::make_shared<std::function<void()>>([scene, gtype, action = std::move(action)] {
        GameCtrl* ctrl = GameCtrl::Instance();
        if (!ctrl) return;
        ctrl->EnterTownerDefense(
            scene, [action] { SceneLoaded(action); }, static_cast<GameCtrl::GameType>(gtype));
    });
    TimerManager::StartTimer(TimerCallBack::FromCallable([enter] { (*enter)(); }), kEnterDelay);
}

void ClearSlots(FightTeam& team) {
    for (std::size_t i = 0; i < team.slotPos.size() && i < team.slotTemplate.size(); ++i) {
        GridTemplate* grid = team.slotTemplate[i].get();
        if (!grid) continue;
        if (SlotModel* model = grid->slotModel.Get()) {
            engine::Transform* t = model->GetGameObject()->GetTransform();
            for (int c = t->ChildCount() - 1; c >= 0; --c)
                engine::Destroy(t->GetChild(c)->GetGameObject());
        }
        if (engine::GameObject* go = grid->gameObject.Get()) go->SetActive(false);
    }
}

void OnLoadOver(const std::string& assetName, std::function<void()> loadtpover) {
    auto opened = [assetName, loadtpover = std::move(loadtpover)] {
        if (GameCtrl* ctrl = GameCtrl::Instance()) ctrl->curGameStatus = GameCtrl::GameStatus::Fighting;
        engine::GameObject* merge = engine::GameObject::Create("tween_merge");
        merge->GetTransform()->SetLocalScale({1.0f, 1.0f, 1.0f});
        TowerDefenseManager::trans_merge = merge->GetTransform();
        engine::DOScale(merge->GetTransform(), engine::Vector3{3.0f, 3.0f, 3.0f}, kMergePulse)
            ->SetEase(engine::Ease::OutCirc)
            .SetLoops(-1, engine::LoopType::Yoyo);
        TowerDefenseManager::LoadMap(assetName, loadtpover);
        TowerDefenseManager::camera = engine::Camera::Main();
        if (engine::Camera* cam = engine::Camera::Main())
            if (FightTeam* team = FightTeam::Instance())
                if (engine::Transform* effect = team->tfEffectCamera.Get()) {
                    effect->SetPosition(cam->GetGameObject()->GetTransform()->Position());
                    effect->SetRotation(cam->GetGameObject()->GetTransform()->Rotation());
                }
        TowerDefenseManager::point_skills.clear();
        if (engine::GameObject* skills = engine::GameObject::Find("SkillPoint")) {
            engine::Transform* t = skills->GetTransform();
            for (int c = 0; c < t->ChildCount(); ++c)
                TowerDefenseManager::point_skills.push_back(t->GetChild(c)->Position());
        }
    };
    BattleLinks::UIFramework().OpenWindowAsync(TowerDefenseManager::kWindowName, std::move(opened));
}

engine::Coroutine StartFightAnim() {
    co_await engine::WaitForSeconds(kAnimDelay);
    while (!BattleLinks::UIFramework().IsWindowOpen(TowerDefenseManager::kWindowName))
        co_await engine::WaitForSeconds(kPollInterval);
    tower_detail::FireInt("ShowRobCityStartFightAni", 0);
    StartTowerDefense(false);
}

void StartTowerDefense(bool clearTomb) {
    FightTeam* team = FightTeam::Instance();
    GameCtrl* ctrl = GameCtrl::Instance();
    Record(kFightStart, {});
    if (ctrl) ctrl->curGameStatus = GameCtrl::GameStatus::Fighting;
    Record(kScene, {engine::SceneManager::GetActiveScene().Name()});
    Hero::CleanCachedAttr();
    if (team)
        for (Hero* hero : tower_detail::Heroes(team->playerSpawn.Get())) {
            hero->UpdateFightAttrs();
            team->AddFightStartStatistics(hero);
        }
    if (team && ctrl)
        if (engine::Transform* enemies = ctrl->enemySpawn.Get())
            for (int i = 0; i < enemies->ChildCount(); ++i)
                if (Enemy* enemy =
                        FastCasterCacheExtend::FastGetCache<Enemy>(enemies->GetChild(i)->GetGameObject()))
                    team->AddFightStartStatistics(enemy);
    if (ScriptCall::Has(TowerDefenseManager::kWindowName, "UpdateTeamSkillItemView")) {
        try {
            ScriptCall::Call(TowerDefenseManager::kWindowName, "UpdateTeamSkillItemView");
        } catch (const std::exception& e) {
            P::LogError(std::string("TowerDefenseWindow.UpdateTeamSkillItemView: ") + e.what());
        }
    }
    TeamSkillFactory::InitTeamSkillData();
    tower_detail::Fire("UpdateSliderFullValue");
    Record(kUpdateSliderFullValue, {});
    tower_detail::Fire("UpdateAliveSoldiers");
    Record(RecordedGlobalEventKind::UpdateAliveSoldiers, {});
    tower_detail::Fire("UpdateSliderFullValue");
    if (!team) return;
    team->pvpNowRound += 1;
    team->ReadToLog();
    if (ctrl) FightTaskLog::Instance().InitTeam(team->playerSpawn.Get(), ctrl->enemySpawn.Get());
    if (!BattleLinks::Tower().CheckHasInspireSkill(false)) team->StartMove(true, clearTomb, true);
}

}  // namespace TowerDefenseEntry
