// What the scripts reach of the map entities: the entity's places, nodes, models, vision, edit
// state, effects and attached models; the registries; the attachment handles.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "script/lua/lua_ref.h"
#include "script/lua/script_binder.h"
#include "worldmap/core/map/scene_element_registry.h"
#include "worldmap/core/map/scene_entity_base.h"
#include "worldmap/elements/base/element_data_base.h"
#include "worldmap/elements/base/game_asset.h"

namespace WorldMapSystem {

namespace {

// Turns a script argument into a native effect callback. Anything that is not a function, such as
// nil or an omitted argument that arrives as nil, becomes an empty callback, so scripts may leave
// the callback out and no call is attempted on a non-function later.
ISceneLuaEntity::EffectCallback MapScriptEffectCallback(const lua::LuaRef& fn) {
    if (!fn.IsFunction()) return nullptr;
    // The reference is captured by value because the effect may report after the script call has
    // returned; the lambda then owns its own copy and does not depend on the caller's argument.
    return [fn](std::int32_t id) { fn.Call<void>(id); };
}

// The same conversion for asset listeners, used both by AddFinishListener on an asset and by
// AddElement on an entity. The two helpers stay separate because an effect reports an integer id
// and an asset reports itself.
ISceneElementAsset::FinishListener MapScriptFinishListener(const lua::LuaRef& fn) {
    if (!fn.IsFunction()) return nullptr;
    // The script function receives the asset as its only argument, so one function can serve
    // several assets and tell them apart by that argument.
    return [fn](ISceneElementAsset* asset) { fn.Call<void>(asset); };
}

}  // namespace

// Being a static member, this runs once per binder and needs no entity. The strings are the names
// scripts use, so renaming one breaks the scripts that use it even though the C++ still compiles.
// A Property given only a getter has no setter here, so scripts can read it but are offered no way
// to write it.
void SceneEntityBase::BindScript(ScriptBinder& b) {
    // The attachment handle. Place, scale, angle and active state can be changed through methods,
    // while transform, isLoaded, isActive, errCode and resId are offered as getters only.
    // OnRecovery is wrapped in a lambda that takes no further arguments and returns nothing to the
    // script.
    b.Class<ISceneElementAsset>()
        .Method("SetActive", &ISceneElementAsset::SetActive)
        .Method("SetPosition", &ISceneElementAsset::SetPosition)
        .Method("SetScale", &ISceneElementAsset::SetScale)
        .Method("SetAngle", &ISceneElementAsset::SetAngle)
        .Property("transform", [](const ISceneElementAsset& a) { return a.transform(); })
        .Property("isLoaded", [](const ISceneElementAsset& a) { return a.isLoaded(); })
        .Property("isActive", [](const ISceneElementAsset& a) { return a.isActive(); })
        .Property("errCode", [](const ISceneElementAsset& a) { return a.errCode(); })
        .Property("resId", [](const ISceneElementAsset& a) { return a.resId(); })
        .Method("OnRecovery", [](ISceneElementAsset& a) { a.OnRecovery(); })
        .Method("AddFinishListener", [](ISceneElementAsset& a, lua::LuaRef fn) {
            // The Lua function has to be converted first, because the asset takes a native
            // listener. A non-function still reaches AddFinishListener, but as an empty listener.
            a.AddFinishListener(MapScriptFinishListener(fn));
        });
    // Path is bound on the interface, and SceneEntityBase names that interface as a base below, so
    // the property is not repeated there. The setter takes the string by value and moves it on,
    // which saves a second copy.
    b.Class<ISceneEntity>().Property(
        "Path", [](const ISceneEntity& e) { return e.Path(); },
        [](ISceneEntity& e, std::string path) { e.SetPath(std::move(path)); });
    // The accessors go through lambdas that pair a getter with its setter, for example Pos with
    // SetPos. IsVisionAlwaysChanged is a static property: one value shared by all entities, which
    // the map's reset sets back to false. Entity yields null when the entity has no asset or when
    // its asset is not a GameAsset, so scripts must check it before use. ReplaceModel is
    // registered twice under one name, once for a path and once for a resource id; both
    // registrations are needed to keep both forms.
    b.Class<SceneEntityBase>()
        .Base<ISceneEntity>()
        .Base<IEventElementData>()  // a record's owner reaches the scripts as its element
        .StaticProperty(
            "IsVisionAlwaysChanged", []() { return IsVisionAlwaysChanged; },
            [](bool value) { IsVisionAlwaysChanged = value; })
        .Property(
            "Pos", [](const SceneEntityBase& e) { return e.Pos(); },
            [](SceneEntityBase& e, engine::Vector3 v) { e.SetPos(v); })
        .Property(
            "Size", [](const SceneEntityBase& e) { return e.Size(); },
            [](SceneEntityBase& e, engine::Vector3 v) { e.SetSize(v); })
        .Property(
            "GridPos", [](const SceneEntityBase& e) { return e.GridPos(); },
            [](SceneEntityBase& e, engine::Vector2Int v) { e.SetGridPos(v); })
        .Property(
            "GridSize", [](const SceneEntityBase& e) { return e.GridSize(); },
            [](SceneEntityBase& e, engine::Vector2Int v) { e.SetGridSize(v); })
        .Property(
            "cPos", [](const SceneEntityBase& e) { return e.cPos(); },
            [](SceneEntityBase& e, engine::Vector3 v) { e.SetcPos(v); })
        .Property(
            "CenterPos", [](const SceneEntityBase& e) { return e.CenterPos(); },
            [](SceneEntityBase& e, engine::Vector3 v) { e.SetCenterPos(v); })
        .Property("IsShow", [](const SceneEntityBase& e) { return e.IsShow(); })
        .Property("IsLoaded", [](const SceneEntityBase& e) { return e.IsLoaded(); })
        .Property("IsInVision", [](const SceneEntityBase& e) { return e.IsInVision(); })
        .Property(
            "IsInBattle", [](const SceneEntityBase& e) { return e.IsInBattle(); },
            [](SceneEntityBase& e, bool v) { e.SetIsInBattle(v); })
        .Property("IsEditable", [](const SceneEntityBase& e) { return e.IsEditable(); })
        .Property(
            "Priority", [](const SceneEntityBase& e) { return e.Priority(); },
            [](SceneEntityBase& e, std::int32_t v) { e.SetPriority(v); })
        .Property("CullLayer", [](const SceneEntityBase& e) { return e.CullLayer(); })
        .Property("CullPriority", [](const SceneEntityBase& e) { return e.CullPriority(); })
        .Property("Entity", [](const SceneEntityBase& e) { return dynamic_cast<GameAsset*>(e.Entity()); })
        .Property("Data", [](const SceneEntityBase& e) { return e.Data(); })
        .Method("GetHashId", [](SceneEntityBase& e) { return e.GetHashId(); })
        .Method("GetNode", &SceneEntityBase::GetNode)
        .Method("SetNodeVisible", &SceneEntityBase::SetNodeVisible)
        .Method("SetNodesVisible", &SceneEntityBase::SetNodesVisible)
        .Method("SetLODNodeVisible", &SceneEntityBase::SetLODNodeVisible)
        .Method("ReplaceModel", [](SceneEntityBase& e, const std::string& path) { e.ReplaceModel(path); })
        .Method("ReplaceModel", [](SceneEntityBase& e, std::int32_t resId) { e.ReplaceModel(resId); })
        .Method("RefreshModelResId", &SceneEntityBase::RefreshModelResId)
        .Method("CheckRecycled", &SceneEntityBase::CheckRecycled)
        .Method("OnChangedVision", [](SceneEntityBase& e) { return e.OnChangedVision(); })
        .Method("OnTouchClick", [](SceneEntityBase& e) { e.OnTouchClick(); })
        .Method("SetIsEditable", &SceneEntityBase::SetIsEditable)
        .Method("RefreshChange", [](SceneEntityBase& e, bool refresh) { e.RefreshChange(refresh); })
        .Method("PlayWorldEffect",
                [](SceneEntityBase& e, std::int32_t effectId, engine::Vector3 position, float scale,
                   lua::LuaRef callback) {
                    // The result goes back to the script unchanged. This variant has no node
                    // argument, unlike PlayEffect below, so the position is given without a node
                    // to relate it to.
                    return e.PlayWorldEffect(effectId, position, scale, MapScriptEffectCallback(callback));
                })
        .Method("PlayEffect",
                [](SceneEntityBase& e, std::int32_t effectId, std::int32_t nodeId, engine::Vector3 position,
                   float scale, lua::LuaRef callback) {
                    // Argument order is part of the script contract: effect id, node id, position,
                    // scale, then the optional callback.
                    return e.PlayEffect(effectId, nodeId, position, scale, MapScriptEffectCallback(callback));
                })
        .Method("PlayEffectProtectedColor",
                [](SceneEntityBase& e, std::int32_t effectId, std::int32_t nodeId, engine::Vector3 position,
                   float scale, lua::LuaRef callback, std::int32_t colorId) {
                    // The colour id comes after the callback, so a script that wants a colour but
                    // no callback must pass nil in the callback's place.
                    return e.PlayEffectProtectedColor(effectId, nodeId, position, scale,
                                                      MapScriptEffectCallback(callback), colorId);
                })
        .Method("StopEffect", [](SceneEntityBase& e, std::int32_t key) { e.StopEffect(key); })
        .Method("ShopAllEffect", [](SceneEntityBase& e) { e.ShopAllEffect(); })
        .Method("SetEffectActive", &SceneEntityBase::SetEffectActive)
        .Method("AddElement",
                [](SceneEntityBase& e, std::int32_t resId, std::int32_t nodeId, bool isReset,
                   bool isChangeNatural, lua::LuaRef callback) {
                    // The listener is the last argument and may be left nil. The returned value is
                    // what a script keeps in order to take the element off again with
                    // RemoveElement, which accepts the asset as a shared handle.
                    return e.AddElement(resId, nodeId, isReset, isChangeNatural,
                                        MapScriptFinishListener(callback));
                })
        .Method("RemoveElement",
                [](SceneEntityBase& e, std::shared_ptr<ISceneElementAsset> asset) { e.RemoveElement(asset); })
        .Method("RemoveAllElement", &SceneEntityBase::RemoveAllElement);
    // The registry functions are static, so scripts call them on the class without first fetching
    // an instance.
    b.Class<SceneElementRegistry>()
        .Static("Get", &SceneElementRegistry::Get)
        .Static("Unregister", &SceneElementRegistry::Unregister)
        .Static("ClcikEntity", &SceneElementRegistry::ClcikEntity);
    // A separate registry from the one above, with its own Get; the vision, fog, block and
    // disconnection checks are reached only through this one.
    b.Class<SceneActiveElementRegistry>()
        .Static("Get", &SceneActiveElementRegistry::Get)
        .Static("OnChangedVision", &SceneActiveElementRegistry::OnChangedVision)
        .Static("OnChangedOpenFog", &SceneActiveElementRegistry::OnChangedOpenFog)
        .Static("OnCheckLocalBlockElement", &SceneActiveElementRegistry::OnCheckLocalBlockElement)
        .Static("TryCheckDisconnection", &SceneActiveElementRegistry::TryCheckDisconnection);
}

}  // namespace WorldMapSystem
