// GameCtrl's scene loading: the one battle scene (single loads, after unloading the active scene or
// stripping the start scene of its camera and light), the after-load sequence around the mode's
// callback, the lighting pass, additive loads, unloads, the scene queries and the framework's four
// scene events. A failed load or unload closes the loading screens and tells the caller.
#include <any>
#include <exception>
#include <memory>
#include <utility>

#include "assets/pool_manager.h"
#include "assets/res_cache_policy_mgr.h"
#include "battle/flow/fight_team.h"
#include "battle/flow/flow_helpers.h"
#include "battle/flow/game_ctrl.h"
#include "battle/targeting/fast_find_target_mgr.h"
#include "battle/units/i_boot_links.h"
#include "battle/units/i_replay_links.h"
#include "battle/units/i_ui_controls_links.h"
#include "config/generated/records/fb.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"
#include "platform/scene/scene_component.h"
#include "script/zlua_mgr.h"
#include "util/asset_utility.h"
#include "util/game_entry.h"
#include "util/game_utility.h"
#include "util/p.h"

namespace {

// These travel as int inside std::any, and LoadMode asks for exactly int. Another type here would
// make the scene events ignore the load.
constexpr int kLoadSingle = 0;
constexpr int kLoadAdditive = 1;
// Seconds of game time between the steps of the after-load sequence.
constexpr float kStepWait = 0.1f;

// The load mode a framework request carries, or -1 for user data that is none.
int LoadMode(const std::any& userData) {
    // The pointer form of any_cast gives null for another type instead of throwing, so user data
    // holding a scene name or nothing simply yields -1.
    const int* mode = std::any_cast<int>(&userData);
    return mode && (*mode == kLoadSingle || *mode == kLoadAdditive) ? *mode : -1;
}

bool NamesAdditive(const std::string& assetName, const std::string& lastAdd) {
    // The check for an empty name matters: without it the search would be for ".vexa" alone and
    // match any scene asset.
    return !lastAdd.empty() && assetName.find(lastAdd + ".vexa") != std::string::npos;
}

using flow_detail::Fire;

// Runs a step given by a caller; one that throws is logged.
void RunStep(const std::function<void()>& step) {
    // Calling an empty std::function would throw, so a missing callback is simply passed over.
    // Exceptions stop here, which lets the coroutines and event handlers carry on after a failed
    // step.
    if (!step) return;
    try {
        step();
    } catch (...) {
        P::LogException(std::current_exception());
    }
}

// Destroys (at the end of the frame) every child of t, last child first.
void DestroyChildren(engine::Transform* t) {
    if (!t) return;
    for (int i = t->ChildCount() - 1; i >= 0; --i)
        engine::Object::Destroy(t->GetChild(i)->GetGameObject());
}

}  // namespace

// Can be called before each load: with the same event component it does nothing, and with a new
// one it drops the old subscription before taking the new.
void GameCtrl::SubscribeSceneEvents() {
    RW_PATCH(GameCtrl, SubscribeSceneEvents);
    engine::EventComponent* events = GameEntry::Event();
    if (!events || events == m_sceneEvents) return;
    UnsubscribeSceneEvents();
    events->Subscribe(engine::LoadSceneSuccessEventArgs::EventId, {this, &GameCtrl::OnLoadSceneSuccess});
    events->Subscribe(engine::LoadSceneFailureEventArgs::EventId, {this, &GameCtrl::OnLoadSceneFailure});
    events->Subscribe(engine::UnloadSceneSuccessEventArgs::EventId, {this, &GameCtrl::OnUnloadSceneSuccess});
    events->Subscribe(engine::UnloadSceneFailureEventArgs::EventId, {this, &GameCtrl::OnUnloadSceneFailure});
    m_sceneEvents = events;
}

void GameCtrl::UnsubscribeSceneEvents() {
    RW_PATCH(GameCtrl, UnsubscribeSceneEvents);
    // Only a component still installed is known to be alive.
    if (m_sceneEvents && m_sceneEvents == GameEntry::Event()) {
        // Each pair of object and method has to match the one given to Subscribe, so the two lists
        // must be changed together.
        m_sceneEvents->Unsubscribe(engine::LoadSceneSuccessEventArgs::EventId,
                                   {this, &GameCtrl::OnLoadSceneSuccess});
        m_sceneEvents->Unsubscribe(engine::LoadSceneFailureEventArgs::EventId,
                                   {this, &GameCtrl::OnLoadSceneFailure});
        m_sceneEvents->Unsubscribe(engine::UnloadSceneSuccessEventArgs::EventId,
                                   {this, &GameCtrl::OnUnloadSceneSuccess});
        m_sceneEvents->Unsubscribe(engine::UnloadSceneFailureEventArgs::EventId,
                                   {this, &GameCtrl::OnUnloadSceneFailure});
    }
    // Forgotten even when nothing was unsubscribed, since a component that is no longer installed
    // must not be touched through this pointer later.
    m_sceneEvents = nullptr;
}

void GameCtrl::OnDestroy() {
    RW_PATCH(GameCtrl, OnDestroy);
    // The handlers are bound to this object, so they have to be removed before it goes or a later
    // scene event would call into it.
    UnsubscribeSceneEvents();
}

// Clears the units of both sides before a scene change. A standard exception is logged and goes no
// further, so LoadingScene can still continue.
void GameCtrl::OnDestroyInFightingRootUnit() {
    RW_PATCH(GameCtrl, OnDestroyInFightingRootUnit);
    try {
        if (FightTeam* team = FightTeam::Instance()) DestroyChildren(team->playerSpawn.Get());
        DestroyChildren(enemySpawn.Get());
        BattleLinks::Replay().ReplayExit();
    } catch (const std::exception& e) {
        P::LogError(std::string("有单位没回收=>") + e.what());
    }
}

// Stores the caller's step in prgCB and its failure step in prgFailCB, then starts the load; the
// scene events or the editor coroutine run one of them. There is one slot for each, so a new call
// replaces the steps of a load still under way.
void GameCtrl::LoadingScene(const std::string& sceneName, std::function<void()> callBack, bool resetSameScene,
                            std::function<void()> onFailure) {
    RW_PATCH(GameCtrl, LoadingScene, sceneName, callBack, resetSameScene, onFailure);
    SubscribeSceneEvents();
    OnDestroyInFightingRootUnit();
    if (IsFromWorldMapScene) Fire("WorldMapSceneClear");
    // The caller's callback isn't run directly when the scene is in: ExcuteCallback clears the
    // pool and caches around it first.
    prgCB = [this, sceneName, callBack = std::move(callBack)] {
        StartCoroutine(ExcuteCallback(sceneName, callBack));
    };
    prgFailCB = std::move(onFailure);
    // If the scene is already the last one and no reset is asked for, loading is skipped and the
    // after-load sequence starts at once. The units under both spawns have been cleared in either
    // case.
    if (sceneName != m_lastSceneName || resetSameScene) {
        m_sceneName = sceneName;
        if (GameEntry::Base().EditorResourceMode)
            StartCoroutine(LoadEditorSceneSingle(sceneName));
        else
            LoadBundleSceneSingle(sceneName);
        return;
    }
    // The slot is emptied before the step runs, so a step that starts another load can fill it
    // without having its callback wiped afterwards.
    const std::function<void()> step = std::exchange(prgCB, nullptr);
    prgFailCB = nullptr;
    RunStep(step);
}

// May run twice for one request. Going from Map1 to Map4, the first pass unloads Map1 with "Map4"
// as user data; OnUnloadSceneSuccess then calls this again, and with the start scene active the
// second pass loads Map4.
void GameCtrl::LoadBundleSceneSingle(const std::string& sceneName) {
    RW_PATCH(GameCtrl, LoadBundleSceneSingle, sceneName);
    P::Log("LoadBundleSceneSingle " + sceneName);
    engine::SceneComponent* scenes = GameEntry::Scene();
    if (!scenes) {
        P::LogError("OnLoadSceneFailure name:" + AssetUtility::GetScenesAsset(sceneName) +
                    " (no scene component)");
        FailSceneLoad(kLoadSingle);
        return;
    }
    const engine::LoadedScene active = engine::SceneManager::GetActiveScene();
    const bool isStart = active.IsValid() && active == engine::SceneManager::GetSceneAt(0);
    // The start scene, taken to be the one at index 0, is kept unless it bears the requested name.
    // Other active scenes are unloaded first, and the load waits for that event.
    if (active.IsValid() && (active.Name() == sceneName || !isStart)) {
        P::Log("UnloadScene ");
        scenes->UnloadScene(active.Path(), std::any(sceneName));
        return;
    }
    if (active.IsValid()) {
        P::Log("删除主场景的摄像机和平行光=>" + sceneName);
        // Immediate destruction removes the start scene's camera and light before the load is even
        // requested, rather than at the end of the frame.
        for (engine::GameObject* root : active.GetRootGameObjects())
            if (root->Name() == "Main Camera" || root->Name() == "Directional Light")
                engine::Object::DestroyImmediate(root);
    } else if (m_lastSceneName == sceneName && engine::SceneManager::GetSceneByName(sceneName).IsValid()) {
        return;  // it is loaded already
    }
    scenes->LoadScene(AssetUtility::GetScenesAsset(sceneName), 0, std::any(kLoadSingle));
}

// Shared end of the failed loads. Only the slots of the given mode are emptied, so a failing
// additive load leaves a waiting single load's callbacks in place.
void GameCtrl::FailSceneLoad(int mode) {
    RW_PATCH(GameCtrl, FailSceneLoad, mode);
    std::function<void()> fail;
    if (mode == kLoadAdditive) {
        prgCB1 = nullptr;
        fail = std::exchange(prgFailCB1, nullptr);
    } else {
        prgCB = nullptr;
        fail = std::exchange(prgFailCB, nullptr);
    }
    // The loading screens close before the caller's failure step runs, so a screen that step opens
    // isn't closed again here.
    BattleLinks::Boot().Close();
    BattleLinks::UIControls().SceneLoadWindowCloseView(nullptr);
    RunStep(fail);
}

// Editor counterpart of the bundle load. The name is taken by value because the coroutine outlives
// the call across its waits.
engine::Coroutine GameCtrl::LoadEditorSceneSingle(std::string sceneName) {
    // The optional tells waiting from failing: empty means no answer yet, an invalid scene means
    // the load failed. Shared ownership keeps it alive for the callback whichever side ends first.
    auto loaded = std::make_shared<std::optional<engine::LoadedScene>>();
    if (engine::SceneComponent* scenes = GameEntry::Scene())
        scenes->LoadSceneDirect(sceneName, engine::LoadSceneMode::Single,
                                [loaded](engine::LoadedScene scene) { *loaded = scene; });
    else
        *loaded = engine::LoadedScene();
    while (!loaded->has_value()) {
        auto frame = engine::NextFrame{};
        co_await frame;
    }
    const engine::LoadedScene scene = **loaded;
    if (!scene.IsValid()) {
        P::LogError("OnLoadSceneFailure name:" + AssetUtility::GetScenesAsset(sceneName));
        FailSceneLoad(kLoadSingle);
        co_return;
    }
    // One more frame passes before the step, matching CallNextFrame on the bundle path.
    auto frame = engine::NextFrame{};
    co_await frame;
    const std::function<void()> step = std::exchange(prgCB, nullptr);
    prgFailCB = nullptr;
    RunStep(step);
    StartCoroutine(CloseLightingSetting(scene));
}

// Same waiting as the single load, but with the additive slots prgCB1 and prgFailCB1, and without
// the lighting pass at the end.
engine::Coroutine GameCtrl::LoadEditorSceneAdditive(std::string sceneName) {
    auto loaded = std::make_shared<std::optional<engine::LoadedScene>>();
    if (engine::SceneComponent* scenes = GameEntry::Scene())
        scenes->LoadSceneDirect(sceneName, engine::LoadSceneMode::Additive,
                                [loaded](engine::LoadedScene scene) { *loaded = scene; });
    else
        *loaded = engine::LoadedScene();
    while (!loaded->has_value()) {
        auto frame = engine::NextFrame{};
        co_await frame;
    }
    if (!(*loaded)->IsValid()) {
        P::LogError("OnLoadSceneFailure name:" + AssetUtility::GetScenesAsset(sceneName));
        FailSceneLoad(kLoadAdditive);
        co_return;
    }
    auto frame = engine::NextFrame{};
    co_await frame;
    const std::function<void()> step = std::exchange(prgCB1, nullptr);
    prgFailCB1 = nullptr;
    RunStep(step);
}

void GameCtrl::OnLoadSceneSuccess(engine::EventSender sender, const engine::GameEventArgs& args) {
    RW_PATCH(GameCtrl, OnLoadSceneSuccess, sender, args);
    const auto& e = static_cast<const engine::LoadSceneSuccessEventArgs&>(args);
    m_lastSceneName = m_sceneName;
    if (NamesAdditive(e.SceneAssetName, m_lastAddSceneName)) m_lastAddSceneName.clear();
    P::Log("OnLoadSceneSuccess ");
    const int mode = LoadMode(e.UserData);
    // Loads whose user data holds neither mode were not started by these methods, so their
    // callbacks are left alone.
    if (mode < 0) return;
    const std::string name = engine::SceneComponent::GetSceneName(e.SceneAssetName);
    const engine::LoadedScene scene = engine::SceneManager::GetSceneByName(name);
    if (!scene.IsValid()) {
        P::LogError("Loaded scene '" + name + "' is invalid.");
        return;
    }
    P::Log("---------->>>>OnLoadSceneSuccess name:" + name);
    if (mode == kLoadAdditive) {
        P::Log("OnLoadSceneSuccess no Single");
        if (NamesAdditive(e.SceneAssetName, m_lastAddSceneName)) m_lastAddSceneName.clear();
        prgFailCB1 = nullptr;
        // CallNextFrame takes the callback by value, so filling the slot again before the next
        // frame doesn't change what runs.
        StartCoroutine(CallNextFrame(prgCB1));
        return;
    }
    P::Log("OnLoadSceneSuccess Single");
    // LoadBundleSceneSingle finds the scene to unload by asking for the active one, so the new
    // scene must be made active for the next switch to remove it.
    engine::SceneManager::SetActiveScene(scene);
    prgFailCB = nullptr;
    StartCoroutine(CallNextFrame(prgCB));
    StartCoroutine(CloseLightingSetting(scene));
}

void GameCtrl::OnLoadSceneFailure(engine::EventSender sender, const engine::GameEventArgs& args) {
    RW_PATCH(GameCtrl, OnLoadSceneFailure, sender, args);
    const auto& e = static_cast<const engine::LoadSceneFailureEventArgs&>(args);
    // Without this, LoadSceneInMain would take the failed scene for one still loading and drop a
    // new request for it.
    if (NamesAdditive(e.SceneAssetName, m_lastAddSceneName)) m_lastAddSceneName.clear();
    const int mode = LoadMode(e.UserData);
    if (mode < 0) return;
    P::LogError("OnLoadSceneFailure name:" + e.SceneAssetName);
    FailSceneLoad(mode);
}

void GameCtrl::OnUnloadSceneSuccess(engine::EventSender sender, const engine::GameEventArgs& args) {
    RW_PATCH(GameCtrl, OnUnloadSceneSuccess, sender, args);
    const auto& e = static_cast<const engine::UnloadSceneSuccessEventArgs&>(args);
    if (NamesAdditive(e.SceneAssetName, m_lastAddSceneName)) m_lastAddSceneName.clear();
    // A string in the user data marks an unload made to clear the way, and names the scene to load
    // next. Unloads from UnloadSceneAsync carry none and end here.
    if (const auto* next = std::any_cast<std::string>(&e.UserData)) LoadBundleSceneSingle(*next);
}

void GameCtrl::OnUnloadSceneFailure(engine::EventSender sender, const engine::GameEventArgs& args) {
    RW_PATCH(GameCtrl, OnUnloadSceneFailure, sender, args);
    const auto& e = static_cast<const engine::UnloadSceneFailureEventArgs&>(args);
    P::LogError("OnUnloadSceneFailure name:" + e.SceneAssetName);
    // The unload that clears the way for a single load: that load fails with it.
    if (std::any_cast<std::string>(&e.UserData)) FailSceneLoad(kLoadSingle);
}

engine::Coroutine GameCtrl::ExcuteCallback(std::string sceneName, std::function<void()> callBack) {
    // Recorded first so that later LoadingScene calls compare with this name. The editor path
    // depends on it, as it raises no load event here.
    m_lastSceneName = sceneName;
    if (PoolManager* pool = PoolManager::Instance.Get()) pool->ClearPoolByToggleScene(true);
    auto wait1 = engine::WaitForSeconds(kStepWait);
    co_await wait1;
    ResCachePolicyMgr::UnloadCachePolicy(eResCachePolicy::ReferenceCache, true, std::nullopt);
    auto wait2 = engine::WaitForSeconds(kStepWait);
    co_await wait2;
    if (IsUnloadSceneCache())
        ResCachePolicyMgr::UnloadCachePolicy(eResCachePolicy::SceneCache, false, std::nullopt);
    // IsNotUnloadScene holds for one scene change: it is read by IsUnloadSceneCache just above and
    // then reset, so moving this line up would make the flag useless.
    IsNotUnloadScene = false;
    auto wait3 = engine::WaitForSeconds(kStepWait);
    co_await wait3;
    RunStep(callBack);
    auto wait4 = engine::WaitForSeconds(kStepWait);
    co_await wait4;
    // Built last, one wait after the callback, so that the scene and what the callback has set up
    // are in place. RunStep catches a throwing callback, so the grid is built even then.
    FastFindTargetMgr::BuildGridTreeByNavMesh();
}

engine::Coroutine GameCtrl::CallNextFrame(std::function<void()> action) {
    auto frame = engine::NextFrame{};
    co_await frame;
    RunStep(action);
}

// Handles one root object per frame to spread the cost over a large scene, then switches costly
// options off on the cameras.
engine::Coroutine GameCtrl::CloseLightingSetting(engine::LoadedScene scene) {
    auto end = engine::WaitForEndOfFrame{};
    co_await end;
    // Held as Refs because roots may be destroyed during the waits; a plain pointer could dangle
    // by the time its turn comes.
    std::vector<engine::Ref<engine::GameObject>> roots;
    for (engine::GameObject* root : scene.GetRootGameObjects())
        roots.emplace_back(root);
    for (const auto& root : roots) {
        if (!root) continue;  // gone meanwhile: skipped without a wait
        // Renderers with lightmap index 0 or a negative one are left as they are.
        for (engine::MeshRenderer* r : root->GetComponentsInChildren<engine::MeshRenderer>(true))
            if (r->LightmapIndex() >= 1) GameUtility::CloseLightingSetting(engine::Ref<engine::Renderer>(r));
        auto next = engine::WaitForEndOfFrame{};
        co_await next;
    }
    auto last = engine::WaitForEndOfFrame{};
    co_await last;
    // Covers all the cameras the engine lists at this moment, not just those of the loaded scene.
    for (engine::Camera* camera : engine::Camera::AllCameras()) {
        camera->SetUseOcclusionCulling(false);
        camera->SetAllowHDR(false);
        camera->SetAllowMSAA(false);
        camera->SetAllowDynamicResolution(false);
    }
}

// After three seconds destroys the root objects of scenes other than the given one. The scenes
// themselves stay loaded; only their contents go.
engine::Coroutine GameCtrl::DestroyResidual(engine::LoadedScene scene) {
    auto wait = engine::WaitForSeconds(3.0f);
    co_await wait;
    if (engine::SceneManager::SceneCount() <= 1) co_return;
    const std::string keep = scene.Name();
    try {
        for (int i = 0; i < engine::SceneManager::SceneCount(); ++i) {
            const engine::LoadedScene s = engine::SceneManager::GetSceneAt(i);
            const std::string name = s.Name();
            // Map_BZ and Map_Mw are spared only while their flag is set, the other three by name
            // alone. The comparison is by name, so a second scene named like the kept one is
            // spared too.
            if (name == keep || (name == "Map_BZ" && isCurrentInGoldBoss) ||
                (name == "Map_Mw" && isCurrentInGridCity) || name == "WorldMap" || name == "KingMap" ||
                name == "Map_QYD")
                continue;
            for (engine::GameObject* root : s.GetRootGameObjects())
                engine::Object::Destroy(root);
        }
    } catch (...) {  // the pass ends quietly
    }
}

// Additive counterpart of LoadingScene with callback slots of its own, so both kinds of load can
// be under way together. It neither clears units nor runs the ExcuteCallback sequence.
void GameCtrl::LoadSceneInMain(const std::string& sceneName, std::function<void()> callBack,
                               std::function<void()> onFailure) {
    RW_PATCH(GameCtrl, LoadSceneInMain, sceneName, callBack, onFailure);
    SubscribeSceneEvents();
    prgCB1 = std::move(callBack);
    prgFailCB1 = std::move(onFailure);
    PoolManager* pool = PoolManager::Instance.Get();
    // When the pool already provides this map, showing it replaces the load, and the callback runs
    // at once instead of a frame later.
    if (sceneName == PoolManager::templeteScene_Map_ZSName && pool && pool->isNotSceneForMap_ZS) {
        pool->ShowOrHiddenMap_ZS(true);
        prgFailCB1 = nullptr;
        RunStep(std::exchange(prgCB1, nullptr));
        return;
    }
    if (GameEntry::Base().EditorResourceMode) {
        StartCoroutine(LoadEditorSceneAdditive(sceneName));
        return;
    }
    // The name is kept only while a load is under way, so a match means the same scene is already
    // coming. The slots were filled above, so that load will run the newer callback.
    if (sceneName == m_lastAddSceneName) return;
    m_lastAddSceneName = sceneName;
    engine::SceneComponent* scenes = GameEntry::Scene();
    if (!scenes) {
        P::LogError("OnLoadSceneFailure name:" + AssetUtility::GetScenesAsset(sceneName) +
                    " (no scene component)");
        // Cleared before the failure step, so that a retry from it isn't dropped as a duplicate.
        m_lastAddSceneName.clear();
        FailSceneLoad(kLoadAdditive);
        return;
    }
    scenes->LoadScene(AssetUtility::GetScenesAsset(sceneName), 0, std::any(kLoadAdditive));
}

void GameCtrl::UnloadSceneAsync(const std::string& sceneName) {
    RW_PATCH(GameCtrl, UnloadSceneAsync, sceneName);
    engine::SceneComponent* scenes = GameEntry::Scene();
    if (!scenes) return;
    // The editor path takes the plain scene name, the bundle path the asset path. No user data is
    // passed, so OnUnloadSceneSuccess starts no load afterwards.
    if (GameEntry::Base().EditorResourceMode)
        scenes->UnloadSceneDirect(sceneName, {});
    else
        scenes->UnloadScene(AssetUtility::GetScenesAsset(sceneName));
}

engine::LoadedScene GameCtrl::GetSceneByName(const std::string& sceneName) {
    RW_PATCH(GameCtrl, GetSceneByName, sceneName);
    return engine::SceneManager::GetSceneByName(sceneName);
}

void GameCtrl::SetActiveScene(engine::LoadedScene scene) {
    RW_PATCH(GameCtrl, SetActiveScene, scene);
    engine::SceneManager::SetActiveScene(scene);
}

engine::LoadedScene GameCtrl::GetActiveScene() {
    RW_PATCH(GameCtrl, GetActiveScene);
    return engine::SceneManager::GetActiveScene();
}

void GameCtrl::resetLastSceneName() {
    RW_PATCH(GameCtrl, resetLastSceneName);
    // With the name empty, the next LoadingScene for the same scene loads it again instead of only
    // running the callback.
    m_lastSceneName.clear();
}

void GameCtrl::setSceneName(const ::fb& row) {
    RW_PATCH(GameCtrl, setSceneName, row);
    // Only notes the name and loads nothing; OnLoadSceneSuccess later copies it into
    // m_lastSceneName.
    m_sceneName = row.scenename;
    if (FightTeam* team = FightTeam::Instance()) team->curMapName = row.scenename;
}

bool GameCtrl::IsUnloadSceneCache() {
    RW_PATCH(GameCtrl, IsUnloadSceneCache);
    // The one-time flag wins over the game type. Without it the scene cache is unloaded unless the
    // current mode is in NotUnloadSceneGameTypes.
    if (IsNotUnloadScene) return false;
    return !NotUnloadSceneGameTypes.contains(mGameType);
}
