// The mode manager's battle state, its map build, its per-frame registrations and its quit.
#include "modes/tower/tower_defense_manager.h"

#include <algorithm>
#include <exception>

#include "assets/pool_manager.h"
#include "assets/pool_manager_links.h"
#include "assets/resource_manager.h"
#include "battle/flow/fight_team.h"
#include "battle/flow/game_ctrl.h"
#include "battle/targeting/fight_statistics.h"
#include "battle/units/i_ui_framework_links.h"
#include "foundation/mono/coroutine_manager.h"
#include "foundation/mono/rw_single_mono.h"
#include "foundation/mono/update_manager.h"
#include "foundation/patch/patch_hook.h"
#include "modes/tower/td_map_config.h"
#include "modes/tower/tower_defense_entry.h"
#include "modes/tower/tower_detail.h"
#include "platform/base/layer_mask.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/io/text_asset.h"
#include "platform/render/camera.h"
#include "platform/resource/resources.h"
#include "platform/tween/shortcuts.h"
#include "util/game_entry.h"
#include "util/p.h"
#include "util/ui_widget.h"

namespace {

using Manager = TowerDefenseManager;

// Lays a flat map position onto the ground plane: the map's y becomes the world's z. Map position
// (3, 7) with height 0.07 gives (3, 0.07, 7).
engine::Vector3 Ground(const engine::Vector2& p, float y) {
    return {p.x, y, p.y};
}

// Height for points and homes; spawners are built at height 0.
constexpr float kPointHeight = 0.07f;

// A step of the quit that may fail on its own: the error is logged and the quit goes on.
template <class F>
void Guarded(const char* step, F&& f) {
    // Catches everything, including what is not a std::exception, so a failing step cannot keep
    // OnChallengeQuit from reaching the later ones. What the failed step had left to do is not
    // done.
    try {
        f();
    } catch (const std::exception& e) {
        P::LogError(std::string("TowerDefenseManager.OnChallengeQuit ") + step + ": " + e.what());
    } catch (...) {
        P::LogError(std::string("TowerDefenseManager.OnChallengeQuit ") + step + ": unknown error");
    }
}

// The first two delays count game time and stand still while the game is paused. kMergePulse is
// the length of one half of the pulse, from small to large.
constexpr float kAnimDelay = 1.0f;
constexpr float kPollInterval = 0.1f;
constexpr float kMergePulse = 0.5f;
constexpr float kCollectStep = 1.0f;  // real seconds between the memory routine's steps

// Waits one second and then looks for the window every 0.1 s, with no time limit. If the window
// opens 0.25 s after the first look, the looks at 0, 0.1 and 0.2 s fail and the one near 0.3 s
// goes on. The fight does not start while the window stays closed.
engine::Coroutine StartFightRoutine() {
    auto first = engine::WaitForSeconds(kAnimDelay);
    co_await first;
    while (!BattleLinks::UIFramework().IsWindowOpen(Manager::kWindowName)) {
        auto poll = engine::WaitForSeconds(kPollInterval);
        co_await poll;
    }
    // The wave progress is refreshed and the opening animation announced before the fight starts,
    // so the window shows them first.
    Manager::UpdateWaveProgress();
    tower_detail::FireInt("ShowRobCityStartFightAni", 0);
    TowerDefenseEntry::StartTowerDefense(false);
}

// Each wait counts real time, so the routine also ends while the game is paused.
engine::Coroutine DoGCRoutine() {
    // The order goes from holders to what they hold: pooled models first, then script garbage,
    // then the object pool, then assets nobody uses, and the managed collection last. Unloading
    // assets earlier would find them still in use. With three waits of one second, the last step
    // comes about 3 s after the first.
    if (PoolManager* pool = PoolManager::Instance.Get()) pool->ClearPool();
    IPoolScriptRuntime& runtime = PoolManagerLinks::ScriptRuntime();
    // The scripts may already be shut down, and their collect function is optional, so both are
    // tested before the call.
    if (runtime.HasRuntime()) {
        runtime.Tick();
        if (runtime.HasFunction("CallCollectGarbage")) runtime.CallFunction("CallCollectGarbage");
    }
    auto pooled = engine::WaitForSecondsRealtime(kCollectStep);
    co_await pooled;
    GameEntry::ObjectPool().ReleaseAllUnused();
    auto released = engine::WaitForSecondsRealtime(kCollectStep);
    co_await released;
    engine::Resources::UnloadUnusedAssets();
    auto unloaded = engine::WaitForSecondsRealtime(kCollectStep);
    co_await unloaded;
    engine::GC::Collect();
}

}  // namespace

// Returns the whole static state to its starting values, including the tables and the setup flag.
// StartPlay resets much less: it keeps the tables and the built points. A new static field that
// must not outlive the mode needs a line here.
void TowerDefenseManager::ResetState() {
    spawners.clear();
    towers.clear();
    endpoints.clear();
    hasSpawners = hasTowers = hasEndpoints = false;
    camera = nullptr;
    teamData.clear();
    enemys.clear();
    dic_card_id.clear();
    Max_Level_Merge = 1;
    curr_spawn_fail = 0;
    table_synthesis.clear();
    table_limited.clear();
    touch_state = TouchState::Idle;
    tp_select = nullptr;
    hold_time = 0;
    drag_vec = {};
    Drag_Const = 10.0f;
    coroutine_merge = {};
    trans_merge = nullptr;
    point_skills.clear();
    home_hp = 0;
    curr_seq = 0;
    curr_seq_kill.clear();
    curr_seq_escape.clear();
    curr_spawn.clear();
    is_last_wave = false;
    next_wave_interval = 0;
    HP_Max = 3;
    damage_wave = damage_total = time_total = 0.0f;
    Layer_Tower = 0;
    tp_empty.clear();
    locks = {};
    lock_operations.clear();
    quitStepHook = nullptr;
    // Makes the next EnsureSetUp fetch the layer mask and the tables again, which is needed
    // because both were cleared above.
    setUp = false;
    TowerLingPaiManager::ResetState();
}

// The work is done once, until ResetState lowers the flag. StartPlay calls it first, so the tables
// are in place before a battle is set up.
void TowerDefenseManager::EnsureSetUp() {
    if (setUp) return;
    setUp = true;
    Layer_Tower = engine::LayerMask::GetMask({"Tower"});
    LoadTables();
}

// Resets the battle's values and starts the load. The fields have to be set before
// InitTownerDefense, because the steps behind it read them much later: BuildHomes takes home_hp
// and SlotOf searches teamData. The build itself happens in callbacks, so the board is not ready
// when this returns.
void TowerDefenseManager::StartPlay(const std::vector<TowerSlotData>& team, const std::string& scene,
                                    const std::string& asset, std::int32_t seq, std::int32_t hp,
                                    const std::string& data) {
    RW_PATCH_STATIC(TowerDefenseManager, StartPlay, team, scene, asset, seq, hp, data);
    EnsureSetUp();
    TowerLingPaiManager::LoadUserData(team);
    curr_seq = seq;
    is_last_wave = false;
    teamData = team;
    curr_seq_kill.clear();
    curr_seq_escape.clear();
    curr_spawn_fail = 0;
    curr_spawn.clear();
    home_hp = hp;
    dic_card_id.clear();
    time_total = 0.0f;
    // What a previous battle left behind: its touch, its damage and a merge still running.
    touch_state = TouchState::Idle;
    tp_select = nullptr;
    damage_wave = 0.0f;
    damage_total = 0.0f;
    // A merge routine from the last battle would go on working with that battle's points, so it is
    // stopped and its handle dropped.
    if (coroutine_merge.IsRunning()) {
        if (RwSingleMono* host = Rw::Mono::CoroutineManager::GetInstance())
            host->StopCoroutine(coroutine_merge);
        coroutine_merge = {};
    }
    // Each card starts at level 1, which OnHeroIntensify raises later. A team of heroes 11 and 12
    // gives {11: 1, 12: 1}; a hero listed twice still has one entry.
    for (const TowerSlotData& slot : teamData)
        dic_card_id[slot.soldierId()] = 1;
    enemys.clear();
    FightStatistics::Instance().Init();
    // Two callbacks follow one another: the outer one runs when the scene is in, the inner one
    // when the points have been built.
    TowerDefenseEntry::InitTownerDefense(scene, [asset, data] {
        OnLoadOver(asset, [data] {
            // The routine begins with a one-second wait, so the tokens and the saved data below
            // are in place before it starts the fight.
            if (RwSingleMono* host = Rw::Mono::CoroutineManager::GetInstance())
                host->StartCoroutine(StartFightAnim());
            // Needs the final number of points, so it cannot run before the map is built. It comes
            // before LoadSyncData so that the restored state is laid over fresh tokens and not
            // wiped by them.
            TowerLingPaiManager::InitTokens(static_cast<std::int32_t>(towers.size()));
            if (!data.empty()) LoadSyncData(data);
        });
    });
}

// Both updates are registered under the same group, which lets DisableInput take them off
// together.
void TowerDefenseManager::StartFight() {
    RW_PATCH_STATIC(TowerDefenseManager, StartFight);
    Rw::Mono::UpdateManager::Regist(Rw::Mono::UpdateManager::Action(&TowerDefenseManager::UpdateTouch), 0,
                                    update_group());
    Rw::Mono::UpdateManager::Regist(Rw::Mono::UpdateManager::Action(&TowerDefenseManager::UpdateSpawn), 0,
                                    update_group());
}

// Opens the window and does the rest in its callback: the merge pulse, the map, the cameras and
// the skill points. `loadtpover` is passed on to LoadMap and runs when the points are built, not
// when the window opens.
void TowerDefenseManager::OnLoadOver(const std::string& assetName, std::function<void()> loadtpover) {
    RW_PATCH_STATIC(TowerDefenseManager, OnLoadOver, assetName, loadtpover);
    auto opened = [assetName, loadtpover = std::move(loadtpover)] {
        if (GameCtrl* ctrl = GameCtrl::Instance()) ctrl->curGameStatus = GameCtrl::GameStatus::Fighting;
        engine::GameObject* merge = engine::GameObject::Create("tween_merge");
        merge->GetTransform()->SetLocalScale({1.0f, 1.0f, 1.0f});
        trans_merge = merge->GetTransform();
        // Endless and back and forth: the scale goes from 1 to 3 in 0.5 s and back in another 0.5
        // s, so a full pulse lasts one second. It runs on an object of its own, which trans_merge
        // keeps for others to read the scale from.
        engine::DOScale(merge->GetTransform(), engine::Vector3{3.0f, 3.0f, 3.0f}, kMergePulse)
            ->SetEase(engine::Ease::OutCirc)
            .SetLoops(-1, engine::LoopType::Yoyo);
        LoadMap(assetName, loadtpover);
        camera = engine::Camera::Main();
        if (engine::Camera* cam = engine::Camera::Main())
            if (FightTeam* team = FightTeam::Instance())
                if (engine::Transform* effect = team->tfEffectCamera.Get()) {
                    // The effect camera takes over the main camera's pose once; it does not follow
                    // later movement.
                    effect->SetPosition(cam->GetGameObject()->GetTransform()->Position());
                    effect->SetRotation(cam->GetGameObject()->GetTransform()->Rotation());
                }
        // Emptied before the search, so a scene without a SkillPoint object ends with no positions
        // instead of the last scene's. The order of the children gives each position its index.
        point_skills.clear();
        if (engine::GameObject* skills = engine::GameObject::Find("SkillPoint")) {
            engine::Transform* t = skills->GetTransform();
            for (int c = 0; c < t->ChildCount(); ++c)
                point_skills.push_back(t->GetChild(c)->Position());
        }
    };
    BattleLinks::UIFramework().OpenWindowAsync(kWindowName, std::move(opened));
}

engine::Coroutine TowerDefenseManager::StartFightAnim() {
    RW_PATCH_STATIC(TowerDefenseManager, StartFightAnim);
    return StartFightRoutine();
}

// Stops more than the touch handling: UpdateSpawn is in the same group, so enemies stop being
// spawned too.
void TowerDefenseManager::DisableInput() {
    RW_PATCH_STATIC(TowerDefenseManager, DisableInput);
    Rw::Mono::UpdateManager::UnregistGroup(update_group());
}

// Pairs each born node with the end node it names. A born node without one is logged and left out,
// so positions in `spawners` can differ from those in the map: if the second of three is skipped,
// the third becomes spawner 1.
void TowerDefenseManager::BuildSpawners(const TDefenseMapConfig& map) {
    RW_PATCH_STATIC(TowerDefenseManager, BuildSpawners, map);
    spawners.clear();
    hasSpawners = true;
    for (const auto& born : map.Borns) {
        if (!born) continue;  // refused at load; kept out of the build as well
        const TDefenseEndNodeConfig* end = map.EndNode(born->endNodeId);
        if (!end) {
            P::LogError("TowerDefenseManager: born node " + std::to_string(born->nodeId) +
                        " names no end node " + std::to_string(born->endNodeId));
            continue;
        }
        spawners.push_back(std::make_unique<TowerSpawner>(Ground(born->nodePosition, 0.0f),
                                                          Ground(end->nodePosition, 0.0f)));
    }
}

void TowerDefenseManager::BuildHomes(const TDefenseMapConfig& map, const engine::GameObject* homeTemplate) {
    RW_PATCH_STATIC(TowerDefenseManager, BuildHomes, map, homeTemplate);
    // Returns before the list is cleared, so a template that did not load leaves the present homes
    // as they are.
    if (!homeTemplate) return;
    endpoints.clear();
    hasEndpoints = true;
    for (std::size_t i = 0; i < map.EndPoints.size(); ++i) {
        const TDefenseEndNodeConfig* node = map.EndPoints[i].get();
        if (!node) continue;
        engine::GameObject* home = engine::Object::Instantiate(
            homeTemplate, Ground(node->nodePosition, kPointHeight), engine::Quaternion::Identity());
        // The home's number is its place in the map's list of end points.
        auto point = std::make_unique<TowerEndPoint>(static_cast<std::int32_t>(i),
                                                     home->GetComponent<UIWidget>(), node);
        point->gameObject = home;
        // home_hp is the value StartPlay was given for this battle; each home starts with the full
        // amount.
        point->SetHp(home_hp);
        endpoints.push_back(std::move(point));
    }
}

// Replaces the points with those of the map, numbers them and marks all of them empty. Old
// TowerPoint pointers are dangling afterwards, which is why FetchCard tests with StillOnBoard
// before using one.
void TowerDefenseManager::BuildPoints(const TDefenseMapConfig& map, const engine::GameObject* pointTemplate) {
    RW_PATCH_STATIC(TowerDefenseManager, BuildPoints, map, pointTemplate);
    // Without the template the previous battle's points stay; with none to keep, that is said.
    if (!pointTemplate && !hasTowers)
        P::LogError(std::string("TowerDefenseManager: the point template ") + kPointTemplate +
                    " did not load; the map has no points");
    if (pointTemplate) {
        towers.clear();
        hasTowers = true;
        const auto add = [pointTemplate](const TDefenseBaseNodeConfig* node) {
            if (!node) return;
            engine::GameObject* go = engine::Object::Instantiate(
                pointTemplate, Ground(node->nodePosition, kPointHeight), engine::Quaternion::Identity());
            auto point = std::make_unique<TowerPoint>(go->GetComponent<UIWidget>(), node);
            point->gameObject = go;
            towers.push_back(std::move(point));
        };
        // Obstacles and areas both become points and share one numbering; which list a node came
        // from has no effect on its index.
        for (const auto& node : map.Obstructs)
            add(node.get());
        for (const auto& node : map.Areas)
            add(node.get());
        // The key x + 100 z compared as floats, ties by node id: a strict order, so every run
        // and every client numbers the points alike.
        const auto key = [](const TowerPoint& p) {
            // With z weighted by 100, points are ordered by row and then by x within the row: (5,
            // 2) gives 205 and (-3, 3) gives 297, so row 2 comes first. This holds while the x
            // values of a row span less than 100; beyond that, rows would mix.
            const engine::Vector3 v = p.ColliderPosition();
            return v.x + 100.0f * v.z;
        };
        std::sort(towers.begin(), towers.end(), [&key](const auto& a, const auto& b) {
            const float ka = key(*a), kb = key(*b);
            if (ka != kb) return ka < kb;
            return a->nodeId < b->nodeId;
        });
        // Numbered after the sort, so a point's index equals its place in `towers`. PointAt,
        // StillOnBoard and the token lists depend on that.
        for (std::size_t i = 0; i < towers.size(); ++i)
            towers[i]->SetIndex(static_cast<std::int32_t>(i));
    }
    // Rebuilt even when the old points were kept, so each battle starts with all points listed as
    // free: 12 points give 0 to 11.
    tp_empty.clear();
    for (std::size_t i = 0; i < towers.size(); ++i)
        tp_empty.push_back(static_cast<std::int32_t>(i));
}

// Loads the map text, then the two templates. If the text is missing or refused, the error is
// logged and `loaded` does not run, so the battle's start routine is not begun.
void TowerDefenseManager::LoadMap(const std::string& assetName, std::function<void()> loaded) {
    RW_PATCH_STATIC(TowerDefenseManager, LoadMap, assetName, loaded);
    const std::string path = MapPath(assetName);
    ResourceManager::Load(
        path, engine::AssetKind::TextAsset,
        engine::Unowned([path, loaded = std::move(loaded)](engine::Object* object) {
            // The cast gives null both for an asset that did not load and for one of another kind,
            // so one test covers both.
            const auto* text = dynamic_cast<const engine::TextAsset*>(object);
            if (!text) {
                P::LogError("TowerDefenseManager: the map " + path + " did not load");
                return;
            }
            std::string error;
            std::shared_ptr<TDefenseMapConfig> map = TDefenseMapConfig::Read(text->Text(), path, error);
            // The text has been read by now and the asset is no longer needed. It is given back
            // before the result is checked, so a refused map is unloaded too.
            ResourceManager::UnLoadAsset(object);
            if (!map) {
                P::LogError("TowerDefenseManager: the map is refused: " + error);
                return;
            }
            BuildSpawners(*map);
            // Both template callbacks share ownership of the map, which lives until the later one
            // is done with it.
            ResourceManager::Load(kHomeTemplate, engine::AssetKind::GameObject,
                                  engine::Unowned([map](engine::Object* home) {
                                      BuildHomes(*map, dynamic_cast<engine::GameObject*>(home));
                                  }),
                                  eResCachePolicy::PermanentCache);
            ResourceManager::Load(kPointTemplate, engine::AssetKind::GameObject,
                                  engine::Unowned([map, loaded](engine::Object* point) {
                                      BuildPoints(*map, dynamic_cast<engine::GameObject*>(point));
                                      // Runs after BuildPoints even if the template was missing.
                                      // It waits for the points alone, so code in `loaded` must
                                      // not count on the homes being there.
                                      if (loaded) loaded();
                                  }),
                                  eResCachePolicy::PermanentCache);
        }),
        eResCachePolicy::NoCache);
}

// Needs both the mode and the state: another mode's fight gives false, and so does this mode after
// OnChallengeQuit has set EndFail.
bool TowerDefenseManager::IsPlaying() {
    RW_PATCH_STATIC(TowerDefenseManager, IsPlaying);
    const GameCtrl* ctrl = GameCtrl::Instance();
    return ctrl && ctrl->gameType() == GameCtrl::GameType::TowerDefense &&
           ctrl->curGameStatus == GameCtrl::GameStatus::Fighting;
}

// A reference to the live list, so a change made by the caller alters the levels that SlotOf gives
// to later cards.
std::vector<TowerSlotData>& TowerDefenseManager::GetTeam() {
    RW_PATCH_STATIC(TowerDefenseManager, GetTeam);
    return teamData;
}

// The live list, not a copy: it changes as the battle goes on and is emptied by a quit, so a loop
// over it must not run code that alters it.
const std::vector<std::shared_ptr<TowerEnemy>>& TowerDefenseManager::GetEnemys() {
    RW_PATCH_STATIC(TowerDefenseManager, GetEnemys);
    return enemys;
}

// Asks about heroes standing on the board, not about the team's list: a hero in teamData that has
// not been placed gives false.
bool TowerDefenseManager::TeamIsContentHero(std::int32_t heroId) {
    RW_PATCH_STATIC(TowerDefenseManager, TeamIsContentHero, heroId);
    if (!hasTowers) return false;
    return std::any_of(towers.begin(), towers.end(),
                       [heroId](const auto& p) { return p->Hero() && p->Hero()->ModelId() == heroId; });
}

// Goes through the points in index order and lists each id once. Heroes 11, 12 and 11 on three
// points give 11, 12.
std::vector<std::int32_t> TowerDefenseManager::GetCurrFightHeros() {
    RW_PATCH_STATIC(TowerDefenseManager, GetCurrFightHeros);
    std::vector<std::int32_t> ids;
    for (const auto& p : towers)
        if (TowerHero* hero = p->Hero();
            hero && std::find(ids.begin(), ids.end(), hero->ModelId()) == ids.end())
            ids.push_back(hero->ModelId());
    return ids;
}

// Unlike GetCurrFightHeros this has one entry per occupied point, so two copies of a hero give two
// positions.
std::vector<engine::Vector3> TowerDefenseManager::GetGuideHeroPostions() {
    RW_PATCH_STATIC(TowerDefenseManager, GetGuideHeroPostions);
    std::vector<engine::Vector3> out;
    for (const auto& p : towers)
        if (p->HasHero()) out.push_back(p->ColliderPosition());
    return out;
}

void TowerDefenseManager::SetShuijingGuide(bool isShow) {
    RW_PATCH_STATIC(TowerDefenseManager, SetShuijingGuide, isShow);
    // Concerns the first home alone, and does nothing before the homes are built or after a quit
    // has dropped them.
    if (!endpoints.empty()) endpoints[0]->SetGuideStatus(isShow);
}

void TowerDefenseManager::OnChallengeEnd(const std::function<void()>& callBack) {
    RW_PATCH_STATIC(TowerDefenseManager, OnChallengeEnd, callBack);
    if (callBack) callBack();
}

// Ends the battle in a fixed order. The status changes first so that IsPlaying is already false,
// and the updates stop next so that no touch or spawn is handled while the board is taken down.
// Each clearing step has its own guard, so a failure in one leaves the others to run.
void TowerDefenseManager::OnChallengeQuit() {
    RW_PATCH_STATIC(TowerDefenseManager, OnChallengeQuit);
    GameCtrl* ctrl = GameCtrl::Instance();
    if (ctrl) ctrl->curGameStatus = GameCtrl::GameStatus::EndFail;
    DisableInput();
    Guarded("enemies", [] {
        // Run inside the guard, so an error thrown by the hook is logged like any other; the rest
        // of this step is then skipped.
        if (quitStepHook) quitStepHook();
        for (const auto& enemy : enemys)
            if (engine::GameObject* go = enemy ? enemy->GameObject() : nullptr) engine::Destroy(go);
        enemys.clear();
    });
    // The heroes are recycled but the points stay in `towers` until BuildPoints next replaces
    // them.
    Guarded("points", [] {
        if (!hasTowers) return;
        for (const auto& point : towers)
            if (point && point->HasHero()) point->RecyleHero();
    });
    Guarded("homes", [] {
        if (!hasEndpoints) return;
        for (const auto& home : endpoints)
            if (home) home->Clear();
        // The homes are dropped altogether, unlike the points, and the flag goes down with them so
        // that a second quit skips this step.
        endpoints.clear();
        hasEndpoints = false;
    });
    Guarded("hp panels", [ctrl] {
        if (ctrl) ctrl->DelAllHpPanel();
    });
    // Started last, so the pool is emptied after the heroes have been recycled and not before.
    if (RwSingleMono* host = Rw::Mono::CoroutineManager::GetInstance()) host->StartCoroutine(DoGC());
}

engine::Coroutine TowerDefenseManager::DoGC() {
    RW_PATCH_STATIC(TowerDefenseManager, DoGC);
    return DoGCRoutine();
}
