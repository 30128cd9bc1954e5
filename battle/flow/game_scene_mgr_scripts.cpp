// What the scripts see of the world-map scene manager: its statics by their names, a script
// function as the load callback (nil: none), and the game-scene objects it hands over.
#include <functional>

#include "battle/flow/game_scene_mgr.h"
#include "script/lua/lua_ref.h"
#include "script/lua/script_binder.h"

// Load, ChangeToWallBuild and UnLoad go through lambdas because a script value must first become a
// std::function; the other calls are bound directly. The scene properties hand out raw pointers
// that the manager still owns. UnLoad, LeaveMapScene and ReturnToWorldMap destroy those objects,
// so scripts should read the property again instead of keeping the result.
void GameSceneMgr::BindScript(ScriptBinder& b) {
    b.Class<GameSceneBase>()
        .Method("Hide", &GameSceneBase::Hide)
        .Method("Show", &GameSceneBase::Show)
        .Method("UnLoad", &GameSceneBase::UnLoad)
        .Property("CurScene", [](GameSceneBase& self) { return self.CurScene(); });
    b.Class<WorldMapScene>().Base<GameSceneBase>();
    b.Class<WallBuildScene>().Base<GameSceneBase>();
    b.Class<GameSceneMgr>()
        .Static("Inst", [] { return &GameSceneMgr::Inst(); })
        .Static("Load",
                [](const lua::LuaRef& fun, bool isImmediately) {
                    // Stays empty for nil and for any other value that is not a function; the load
                    // step tests the callback before calling it.
                    GameSceneMgr::WorldMapFun f;
                    // The reference is captured by value, so the script function stays reachable
                    // while the load waits for a scene or for the loader. The scene passed on is
                    // null when the load failed.
                    if (fun.IsFunction()) f = [fun](WorldMapScene* scene) { fun.Call<void>(scene); };
                    GameSceneMgr::Load(std::move(f), isImmediately);
                })
        .Static("ChangeToWallBuild",
                [](const lua::LuaRef& fun, bool isImmediately) {
                    GameSceneMgr::WallBuildFun f;
                    // Same capture rule as for Load, with the wall-build scene or null as the
                    // argument.
                    if (fun.IsFunction()) f = [fun](WallBuildScene* scene) { fun.Call<void>(scene); };
                    GameSceneMgr::ChangeToWallBuild(std::move(f), isImmediately);
                })
        .Static("Hide", &GameSceneMgr::Hide)
        .Static("Show", &GameSceneMgr::Show)
        .Static("UnLoad",
                [](const lua::LuaRef& action) {
                    std::function<void()> f;
                    // Captured by value because the loader may run it after this call has
                    // returned.
                    if (action.IsFunction()) f = [action] { action.Call<void>(); };
                    GameSceneMgr::UnLoad(std::move(f));
                })
        .Static("ReturnToWorldMap", &GameSceneMgr::ReturnToWorldMap)
        .Method("EnterMapScene", &GameSceneMgr::EnterMapScene)
        .Method("LeaveMapScene", &GameSceneMgr::LeaveMapScene)
        .Property("worldMapScene", [](GameSceneMgr& self) { return self.worldMapScene.get(); })
        .Property("mapScene", [](GameSceneMgr& self) { return self.mapScene.get(); })
        .Property("wallBuildScene", [](GameSceneMgr& self) { return self.wallBuildScene.get(); })
        .Field("worldMapScenePath", &GameSceneMgr::worldMapScenePath)
        .Field("wallBuildScenePath", &GameSceneMgr::wallBuildScenePath)
        .Field("isStartLoad", &GameSceneMgr::isStartLoad);
}
