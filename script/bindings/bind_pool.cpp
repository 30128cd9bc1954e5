// The model pool and its neighbours as the scripts call them: PoolManager (every public operation
// and field), the projectile attachments, the preloaded icons, the template controls' entry
// points and the spawn work queue. Callbacks are Lua functions; objects cross as weak handles.
#include <lua.hpp>

#include <any>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

#include "assets/auto_prefab.h"
#include "assets/base_prefab_control.h"
#include "assets/city_locate_arrow_control.h"
#include "assets/coroutine_manager.h"
#include "assets/pool_manager.h"
#include "assets/pre_load_icon.h"
#include "assets/prefab_pool_controller.h"
#include "assets/projectile_attachment.h"
#include "assets/re_load_game_object.h"
#include "config/generated/records/projectile.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/render/sprite.h"
#include "platform/ui/graphic.h"
#include "script/bindings/script_bindings.h"
#include "script/lua/lua_ref.h"
#include "script/lua/script_binder.h"

namespace ScriptBindings {

namespace {

using ScriptPopped = Delegate<void(engine::GameObject*)>;
using ScriptDone = Delegate<void()>;

// Exposes the pooling side of the engine to Lua: BindPool registers the classes and the enum,
// leaving the pool manager and the prefab controls to two helpers. Many entries are thin lambdas
// that adapt types at the border: script functions become pool callbacks through Popped and Done,
// Ref members become raw pointers through RefField, and several containers cross as counts or
// single lookups. Script data for the controls travels as a LuaRef inside std::any and is
// unwrapped by ScriptValue on the way back. The lambdas run later, when a script calls them.
PoolManager::PopCallback Popped(ScriptPopped fn) {
    // A script's function: the delegate keeps it, and a missing target does nothing.
    return engine::Unowned([fn = std::move(fn)](engine::GameObject* go) {
        // The test runs when the object arrives, not when the callback is built, so the pool
        // receives a callable wrapper even if the script gave no function.
        if (fn) fn(go);
    });
}

// Unlike Popped, an empty script function becomes nullptr here, so the pool can see that nobody
// waits for completion. That early return is also why the inner lambda calls fn without testing
// it.
PoolManager::DoneCallback Done(ScriptDone fn) {
    if (!fn) return nullptr;
    return engine::Unowned([fn = std::move(fn)] { fn(); });
}

// A script table standing for a fighter: target:gameObject() and target:position().
class ScriptAttachmentFighter final : public IAttachmentFighter {
public:
    // Takes the reference by value and moves it into the member, so the adapter holds its own
    // reference to the script's table.
    explicit ScriptAttachmentFighter(lua::LuaRef table) : m_table(std::move(table)) {}
    engine::GameObject* gameObject() const override {
        // The script method is invoked on each call and nothing is cached, so the answer may
        // change between two calls.
        return m_table.Invoke<engine::GameObject*>("gameObject");
    }
    // Runs script code for each read; a caller that needs one consistent position should read it
    // once and keep it.
    engine::Vector3 position() const override { return m_table.Invoke<engine::Vector3>("position"); }

private:
    // Both overrides go through this reference, so it must refer to a table that has the two
    // methods.
    lua::LuaRef m_table;
};

// Builds a getter and setter pair for one Ref member of PoolManager, so the six Ref fields bound
// below share the same code. The getter unwraps the Ref to a raw pointer and the setter assigns a
// raw pointer back into it.
template <class T>
auto RefField(engine::Ref<T> PoolManager::*field) {
    // The member pointer is captured by value because the parameter is gone once the pair has been
    // returned; a reference capture would dangle by the time a script reads the property.
    return std::pair{[field](PoolManager& p) -> T* { return (p.*field).Get(); },
                     [field](PoolManager& p, T* value) { p.*field = value; }};
}

// Registers PoolManager first, then the two types its methods exchange with scripts: the merger
// object that GetMerger returns and the fighter interface that AddAttachment takes.
void BindPoolManager(ScriptBinder& b) {
    // The class binder is kept in a variable because the chain is resumed further down, after the
    // RefField pairs have been unpacked.
    auto c = b.Class<PoolManager>();
    // Instance is looked up on each read instead of being captured at registration, so scripts see
    // whichever manager is current.
    c.StaticProperty("Instance", [] { return PoolManager::Instance.Get(); })
        .Static("KeyHash", &PoolManager::KeyHash)
        .Static("GetModelCacheKey", &PoolManager::GetModelCacheKey)
        // The key -> path table the text gives (a later key replaces an earlier one).
        .Static("ParseEntityPath",
                [](const lua::LuaRef& text) {
                    // ParseEntityPath fills a C++ map passed by reference, and the code below
                    // copies that map into a new Lua table.
                    std::unordered_map<std::string, std::string> map;
                    PoolManager::ParseEntityPath(text.As<std::string>(), map);
                    lua_State* L = text.State();
                    lua::StackGuard guard(L);
                    // Three slots cover the deepest point of the loop: the table, one key and one
                    // path.
                    lua::CheckStack(L, 3);
                    // The map size is passed as the hash part's size hint, so the table need not
                    // grow while it is filled. The array part is 0 because the keys are strings.
                    lua_createtable(L, 0, static_cast<int>(map.size()));
                    for (const auto& [key, path] : map) {
                        // The explicit length keeps a key whole even if it contains a zero byte,
                        // where a plain C string push would stop.
                        lua_pushlstring(L, key.data(), key.size());
                        lua_pushlstring(L, path.data(), path.size());
                        // With key and path pushed, the table sits at -3. The call pops both,
                        // which leaves the table on top for the next round and for the return
                        // below.
                        lua_rawset(L, -3);
                    }
                    // The returned reference is constructed before the local guard is destroyed,
                    // so index -1 still names the new table at this point.
                    return lua::LuaRef(L, -1);
                })
        // Default arguments are overloads: Pop(key, variant, fn [, classify [, policy]]) and
        // Pop(key, fn [, classify [, policy]]).
        .Method("Pop", [](PoolManager& p, const std::string& key, const std::string& variant,
                          ScriptPopped fn) { p.Pop(key, variant, Popped(std::move(fn))); })
        .Method("Pop", [](PoolManager& p, const std::string& key, const std::string& variant, ScriptPopped fn,
                          ReLoadClassify classify) { p.Pop(key, variant, Popped(std::move(fn)), classify); })
        .Method("Pop",
                [](PoolManager& p, const std::string& key, const std::string& variant, ScriptPopped fn,
                   ReLoadClassify classify,
                   eResCachePolicy policy) { p.Pop(key, variant, Popped(std::move(fn)), classify, policy); })
        .Method("Pop", [](PoolManager& p, const std::string& key,
                          ScriptPopped fn) { p.Pop(key, Popped(std::move(fn))); })
        .Method("Pop", [](PoolManager& p, const std::string& key, ScriptPopped fn,
                          ReLoadClassify classify) { p.Pop(key, Popped(std::move(fn)), classify); })
        .Method("Pop", [](PoolManager& p, const std::string& key, ScriptPopped fn, ReLoadClassify classify,
                          eResCachePolicy policy) { p.Pop(key, Popped(std::move(fn)), classify, policy); })
        .Method("GetModelFromPoolSync",
                [](PoolManager& p, const std::string& model, const std::string& variant, ScriptPopped fn) {
                    // A member function pointer does not carry default arguments, so this shorter
                    // call is spelled out in a lambda, where the compiler fills in the classify
                    // and policy defaults.
                    p.GetModelFromPoolSync(model, variant, Popped(std::move(fn)));
                })
        .Method("GetModelFromPoolSync",
                [](PoolManager& p, const std::string& model, const std::string& variant, ScriptPopped fn,
                   ReLoadClassify classify) {
                    // Passes the script's classify and leaves the policy to the default in the C++
                    // declaration.
                    p.GetModelFromPoolSync(model, variant, Popped(std::move(fn)), classify);
                })
        .Method("GetModelFromPoolSync",
                [](PoolManager& p, const std::string& model, const std::string& variant, ScriptPopped fn,
                   ReLoadClassify classify, eResCachePolicy policy) {
                    // The full form still needs a lambda rather than a member pointer, because the
                    // script function has to go through Popped first.
                    p.GetModelFromPoolSync(model, variant, Popped(std::move(fn)), classify, policy);
                })
        .Method("Push", &PoolManager::Push)
        .Method("PushHash", &PoolManager::PushHash)
        .Method("PushDelay", [](PoolManager& p, const std::string& key, engine::GameObject* go,
                                float countdown) { p.PushDelay(key, go, countdown); })
        .Method("PushDelay", &PoolManager::PushDelay)
        .Method("PushDelayHash", [](PoolManager& p, std::int32_t key, engine::GameObject* go,
                                    float countdown) { p.PushDelayHash(key, go, countdown); })
        .Method("PushDelayHash", &PoolManager::PushDelayHash)
        .Method("PushModelAndForbidUse", [](PoolManager& p, const std::string& key, engine::GameObject* go,
                                            float forbid) { p.PushModelAndForbidUse(key, go, forbid); })
        .Method("PushModelAndForbidUse", &PoolManager::PushModelAndForbidUse)
        .Method("PushModelAndForbidUseHash",
                [](PoolManager& p, std::int32_t key, engine::GameObject* go, float forbid) {
                    // The three-argument form takes the C++ defaults for whatever follows forbid;
                    // the member pointer registered next under the same name exposes the full
                    // signature.
                    p.PushModelAndForbidUseHash(key, go, forbid);
                })
        .Method("PushModelAndForbidUseHash", &PoolManager::PushModelAndForbidUseHash)
        .Method("AddPreDie", &PoolManager::AddPreDie)
        .Method("ReLoadGameObject",
                [](PoolManager& p, const std::string& path, const std::string& key, ScriptDone fn,
                   ReLoadClassify classify) { p.ReLoadGameObject(path, key, Done(std::move(fn)), classify); })
        .Method("ReLoadAnimationCombinObject",
                [](PoolManager& p, const std::string& path, const std::string& key, ScriptDone fn,
                   ReLoadClassify classify) {
                    p.ReLoadAnimationCombinObject(path, key, Done(std::move(fn)), classify);
                })
        .Method(
            "ReLoadNoCombinObject",
            [](PoolManager& p, const std::string& path, const std::string& key, ScriptDone fn,
               ReLoadClassify classify) { p.ReLoadNoCombinObject(path, key, Done(std::move(fn)), classify); })
        .Method("FindAnimationCombinMaterials",
                [](PoolManager& p, const std::string& key) {
                    // The result is a pointer so that a missing entry can be told from an empty
                    // one. Scripts get the number alone: three materials give 3, an empty list
                    // gives 0 and a null pointer gives -1.
                    const auto* materials = p.FindAnimationCombinMaterials(key);
                    return materials ? static_cast<std::int64_t>(materials->size()) : std::int64_t{-1};
                })
        .Method("PreLoadEntityConfig",
                [](PoolManager& p, ScriptDone fn) { p.PreLoadEntityConfig(Done(std::move(fn))); })
        .Method("GetEntityPath", &PoolManager::GetEntityPath)
        .Property("preDieRoot", &PoolManager::preDieRoot)
        .Property("temporaryRoot", &PoolManager::temporaryRoot)
        .Property("quixTemporaryRoot", &PoolManager::quixTemporaryRoot)
        .Property("specifyRoot", &PoolManager::specifyRoot)
        .Method("ClearPool", &PoolManager::ClearPool)
        .Method("ClearPoolByToggleScene", &PoolManager::ClearPoolByToggleScene)
        .Method("ClearToBattleArray", &PoolManager::ClearToBattleArray)
        .Method("ClearQuixDeleteCache", &PoolManager::ClearQuixDeleteCache)
        .Method("ClearCacheComponents", &PoolManager::ClearCacheComponents)
        .Method("ShowOrHiddenMap_ZS", &PoolManager::ShowOrHiddenMap_ZS)
        .Method("FindChildByMap_ZS", &PoolManager::FindChildByMap_ZS)
        .Method("OnResCachePolicyChanged", &PoolManager::OnResCachePolicyChanged)
        .Method("PooledCount", [](PoolManager& p,
                                  std::int32_t key) { return static_cast<std::int64_t>(p.PooledCount(key)); })
        .Method("PooledCount", [](PoolManager& p) { return static_cast<std::int64_t>(p.PooledCount()); })
        // The row is a "projectile" row; the target a table answering gameObject() and position().
        .Method("AddAttachment",
                [](PoolManager& p, const TableData& row, engine::Vector3 born,
                   std::shared_ptr<IAttachmentFighter> target) {
                    // The pointer form of dynamic_cast yields null for a row of another type,
                    // where the reference form would throw std::bad_cast without saying which row
                    // was passed.
                    const auto* projectileRow = dynamic_cast<const projectile*>(&row);
                    // Stops before the pool is touched and names the actual record type, so the
                    // script's author can see which table the row came from.
                    if (!projectileRow)
                        throw std::invalid_argument("AddAttachment takes a projectile row, not a " +
                                                    std::string(row.GetRecordInfo().name) + " row");
                    // The pool takes a raw pointer here, and an empty target arrives as null
                    // because get() on an empty shared_ptr returns null.
                    p.AddAttachment(*projectileRow, born, target.get());
                })
        .Field("gcTime", &PoolManager::gcTime)
        .Field("preGCTime", &PoolManager::preGCTime)
        .Field("IsNeedMerger", &PoolManager::IsNeedMerger)
        .Field("isNotSceneForMap_ZS", &PoolManager::isNotSceneForMap_ZS)
        .Field("mIsAutoClearAll", &PoolManager::mIsAutoClearAll)
        .Field("mToggleSceneCollectMaxCount", &PoolManager::mToggleSceneCollectMaxCount)
        .Field("mToggleSceneCollectSurplus", &PoolManager::mToggleSceneCollectSurplus)
        .Field("NeedReleaseResCacheKeys", &PoolManager::NeedReleaseResCacheKeys)
        .Field("runTime", &PoolManager::runTime)
        .Field("mLastGroundInsertionPoint", &PoolManager::mLastGroundInsertionPoint)
        .Field("mGroundInsertionIntervalDistance", &PoolManager::mGroundInsertionIntervalDistance)
        .Field("mLastGroundTime", &PoolManager::mLastGroundTime)
        .Field("mLastGroundCount", &PoolManager::mLastGroundCount)
        .Field("mGroundTimeInterval", &PoolManager::mGroundTimeInterval)
        .Field("mGroundCountInTime", &PoolManager::mGroundCountInTime)
        .StaticField("CheckInterval", &PoolManager::CheckInterval)
        .StaticProperty("templeteScene_Map_ZSName",
                        [] { return std::string(PoolManager::templeteScene_Map_ZSName); })
        // Maps keyed by identity or key: their sizes and entries through lookups.
        .Property("delaysCount", [](PoolManager& p) { return static_cast<std::int64_t>(p.delays.size()); })
        .Method("GetMerger",
                [](PoolManager& p, const std::string& key) -> std::shared_ptr<::ReLoadGameObject> {
                    // find is used instead of operator[], which would insert an empty entry for
                    // each unknown key a script asks about.
                    const auto it = p.Dic_MergerObj.find(key);
                    return it == p.Dic_MergerObj.end() ? nullptr : it->second;
                })
        .Method("GetCacheHash",
                [](PoolManager& p, std::int32_t instanceId) -> std::int32_t {
                    // An unknown instance id gives 0, so a script cannot tell it from an entry
                    // whose stored hash is 0.
                    const auto it = p.dic_cache_hash.find(instanceId);
                    return it == p.dic_cache_hash.end() ? 0 : it->second;
                })
        .Method("GetRoot", [](PoolManager& p, ReLoadClassify classify) -> engine::GameObject* {
            // A classify without an entry gives a null object instead of an error, so scripts must
            // check the result before using it.
            const auto it = p.mReLoadClassifyRootMaping.find(classify);
            return it == p.mReLoadClassifyRootMaping.end() ? nullptr : it->second.Get();
        });
    // Each pair unpacks as getter, then setter, the same order in which Property takes them below.
    // Swapping the two names would hand Property its functions the wrong way round.
    const auto [imgGet, imgSet] = RefField(&PoolManager::imgTemp);
    const auto [awardGet, awardSet] = RefField(&PoolManager::awardItemTemplete);
    const auto [labelGet, labelSet] = RefField(&PoolManager::awardItemTempleteLabel);
    const auto [mapGet, mapSet] = RefField(&PoolManager::templeteMap_ZS);
    const auto [mMapGet, mMapSet] = RefField(&PoolManager::mMap_ZS);
    const auto [cameraGet, cameraSet] = RefField(&PoolManager::mMap_ZSCamera);
    // These six properties can be assigned from scripts, unlike the root properties above, which
    // are registered with a getter alone.
    c.Property("imgTemp", imgGet, imgSet)
        .Property("awardItemTemplete", awardGet, awardSet)
        .Property("awardItemTempleteLabel", labelGet, labelSet)
        .Property("templeteMap_ZS", mapGet, mapSet)
        .Property("mMap_ZS", mMapGet, mMapSet)
        .Property("mMap_ZSCamera", cameraGet, cameraSet);

    // ReLoadObj has no setter, so scripts can read the loaded object but not replace it through
    // this property. ObjHashs crosses as a count, not as a container.
    b.Class<::ReLoadGameObject>()
        .Field("Type", &::ReLoadGameObject::Type)
        .Field("assetName", &::ReLoadGameObject::assetName)
        .Property("ReLoadObj", [](::ReLoadGameObject& r) { return r.ReLoadObj.Get(); })
        .Property("InstanceCount",
                  [](::ReLoadGameObject& r) { return static_cast<std::int64_t>(r.ObjHashs.size()); });

    // The factory wraps a script table in a ScriptAttachmentFighter and returns it as a
    // shared_ptr, the form in which AddAttachment receives its target.
    b.Interface<IAttachmentFighter>(
        [](lua::LuaRef table) { return std::make_shared<ScriptAttachmentFighter>(std::move(table)); });
}

// The data and self values of the scripts travel as Lua values inside the controls.
lua::LuaRef ScriptValue(const std::any& value) {
    // The pointer form of any_cast returns null when the value is empty or holds another type, so
    // data set by C++ code does not raise an exception here.
    const auto* ref = std::any_cast<lua::LuaRef>(&value);
    // Copies the reference and leaves the one inside the any in place, so the same data can be
    // read again. Anything that is not a LuaRef comes out as a default LuaRef.
    return ref ? *ref : lua::LuaRef();
}

// The control class the scripts name ("CityLocateArrowControl"), among the classes CreateCls
// registers; another name is refused as GetControl refuses an unregistered class.
const std::type_info& ControlType(std::string_view name) {
    // type_info objects live until the program ends, so returning a reference to one is valid. The
    // name CityLocateArrowControl, for example, fails on the first candidate and matches the
    // second. A new control class must be added to this list before scripts can name it.
    for (const std::type_info* type : {&typeid(BasePrefabControl), &typeid(CityLocateArrowControl)}) {
        // Both conditions must hold: a class in the list whose type is absent from CreateCls falls
        // through to the exception, just like an unknown name.
        if (engine::detail::ReadableTypeName(*type) == name &&
            PrefabPoolController::CreateCls().contains(*type))
            return *type;
    }
    // Throwing here keeps the return type a plain reference, so callers need no check for a
    // missing type.
    throw std::invalid_argument("PrefabPoolController not register Type " + std::string(name) +
                                " to CreateCls");
}

// Callbacks come in two families. The plain ones receive the control, and the Self ones also
// receive the script's own object as first argument, so a Lua method can be passed without a
// closure.
void BindPrefabControls(ScriptBinder& b) {
    using ScriptLoaded = Delegate<void(BasePrefabControl*)>;
    using ScriptData = Delegate<void(BasePrefabControl*, lua::LuaRef)>;
    using ScriptSelfLoaded = Delegate<void(lua::LuaRef, BasePrefabControl*)>;
    using ScriptSelfData = Delegate<void(lua::LuaRef, BasePrefabControl*, lua::LuaRef)>;
    // Data unwraps the stored value on each read and has no setter.
    b.Class<BasePrefabControl>()
        .Field("_id", &BasePrefabControl::_id)
        .Field("_Url", &BasePrefabControl::_Url)
        .Field("isSelf", &BasePrefabControl::isSelf)
        .Field("_IsComplete", &BasePrefabControl::_IsComplete)
        .Method("IsUsable", &BasePrefabControl::IsUsable)
        .Property("gameObject", &BasePrefabControl::gameObject)
        .Property("Data", [](BasePrefabControl& c) { return ScriptValue(c.Data()); })
        .Method("SetParent", &BasePrefabControl::SetParent);

    // Instance returns the address of the controller, so scripts work on that very object and not
    // on a copy.
    b.Class<PrefabPoolController>()
        .Static("Instance", [] { return &PrefabPoolController::Instance(); })
        .Static("Create",
                [](const std::string& url, int id, lua::LuaRef data, ScriptLoaded loaded, ScriptData dataFn) {
                    // The any must hold exactly a LuaRef, since ScriptValue looks for that type
                    // when the data comes back to the script.
                    PrefabPoolController::Create(
                        url, id, std::any(std::move(data)),
                        [loaded](BasePrefabControl* c) {
                            // The delegate is copied into the lambda because the control may be
                            // ready after this call has returned; an absent function is skipped.
                            if (loaded) loaded(c);
                        },
                        [dataFn](BasePrefabControl* c, const std::any& d) {
                            // The stored data is turned back into a Lua value just before the
                            // script sees it.
                            if (dataFn) dataFn(c, ScriptValue(d));
                        });
                })
        .Static("CreateSelf",
                [](const std::string& url, int id, lua::LuaRef data, lua::LuaRef self,
                   ScriptSelfLoaded loaded, ScriptSelfData dataFn) {
                    // self is packed the same way as data, and the controller hands both back to
                    // the callbacks below as std::any.
                    PrefabPoolController::CreateSelf(
                        url, id, std::any(std::move(data)), std::any(std::move(self)),
                        [loaded](const std::any& s, BasePrefabControl* c) {
                            if (loaded) loaded(ScriptValue(s), c);
                        },
                        [dataFn](const std::any& s, BasePrefabControl* c, const std::any& d) {
                            // Argument order follows ScriptSelfData: self, control, data. Self and
                            // data are both LuaRef, so swapping them would still compile.
                            if (dataFn) dataFn(ScriptValue(s), c, ScriptValue(d));
                        });
                })
        .Static("CreateType",
                [](int id, std::string_view type, lua::LuaRef data, ScriptLoaded loaded, ScriptData dataFn) {
                    // ControlType is evaluated before CreateType is entered, so a wrong name
                    // throws before the controller has done anything.
                    PrefabPoolController::CreateType(
                        id, ControlType(type), std::any(std::move(data)),
                        [loaded](BasePrefabControl* c) {
                            if (loaded) loaded(c);
                        },
                        [dataFn](BasePrefabControl* c, const std::any& d) {
                            if (dataFn) dataFn(c, ScriptValue(d));
                        });
                })
        .Static("CreateTypeSelf",
                [](int id, std::string_view type, lua::LuaRef data, lua::LuaRef self, ScriptSelfLoaded loaded,
                   ScriptSelfData dataFn) {
                    // Combines the two variants above: the class is looked up by name as in
                    // CreateType, and self travels along as in CreateSelf.
                    PrefabPoolController::CreateTypeSelf(
                        id, ControlType(type), std::any(std::move(data)), std::any(std::move(self)),
                        [loaded](const std::any& s, BasePrefabControl* c) {
                            if (loaded) loaded(ScriptValue(s), c);
                        },
                        [dataFn](const std::any& s, BasePrefabControl* c, const std::any& d) {
                            if (dataFn) dataFn(ScriptValue(s), c, ScriptValue(d));
                        });
                })
        .Static("ReleaseType", [](std::string_view type,
                                  int id) { PrefabPoolController::ReleaseType(ControlType(type), id); })
        .Static("ReleaseTypeAll",
                [](std::string_view type) { PrefabPoolController::ReleaseTypeAll(ControlType(type)); })
        .Static("Release", &PrefabPoolController::Release)
        .Static("ReleaseAll", &PrefabPoolController::ReleaseAll)
        .Static("ClearAll", &PrefabPoolController::ClearAll)
        .Method("RemoveControl", &PrefabPoolController::RemoveControl)
        // The registered control classes' default template paths.
        .Static("CreateCls",
                [] {
                    // Copies the Url of each registered class and drops the type, so the list
                    // follows the iteration order of CreateCls and scripts should not match
                    // entries to classes by position.
                    std::vector<std::string> urls;
                    for (const auto& [type, registered] : PrefabPoolController::CreateCls())
                        urls.push_back(registered.Url);
                    return urls;
                })
        .Method("ControlCount", [](PrefabPoolController& c, const std::string& url) -> std::int64_t {
            // The lookup does not create a pool for an unknown url; it answers 0, the same as for
            // a pool that exists but is empty.
            const auto it = c.mPrefabPools.find(url);
            return it == c.mPrefabPools.end() ? 0 : static_cast<std::int64_t>(it->second.size());
        });
}

}  // namespace

// Entry point for the pool bindings. engine::Object is registered ahead of GameObject, Sprite and
// AutoPrefab, which name it as their base; keep that order when adding classes.
void BindPool(ScriptBinder& b) {
    // The name is copied into a std::string, so the value given to the script does not depend on
    // the object's own storage.
    b.Class<engine::Object>().Property("name", [](engine::Object& o) { return std::string(o.Name()); });
    b.Class<engine::GameObject>().Base<engine::Object>();
    BindPoolManager(b);

    // The two icon maps are exposed as sizes; the icons themselves are fetched through GetItemSp
    // and GetModelIconSp.
    b.Class<PreLoadIcon>()
        .StaticProperty("Instance", [] { return PreLoadIcon::Instance.Get(); })
        .Method("GetItemSp", &PreLoadIcon::GetItemSp)
        .Method("GetModelIconSp", &PreLoadIcon::GetModelIconSp)
        .Property("ItemCount", [](PreLoadIcon& p) { return static_cast<std::int64_t>(p.spItems.size()); })
        .Property("ModelIconCount",
                  [](PreLoadIcon& p) { return static_cast<std::int64_t>(p.spModelIcons.size()); });
    b.Class<engine::Sprite>().Base<engine::Object>();

    b.Class<CoroutineManager>()
        .Static("Instance", &CoroutineManager::Instance)
        .Method(
            "EnqueueSpawnWork",
            [](CoroutineManager& m, const std::string& model, const std::string& variant, ScriptPopped fn) {
                // The braces fill ReLoadModelParam by position: model, variant, callback. Model
                // and variant are both strings, so reordering those members would compile and
                // silently swap them.
                m.EnqueueSpawnWork(ReLoadModelParam{model, variant, Popped(std::move(fn))});
            })
        .Method("StartCoroutineF", &CoroutineManager::StartCoroutineF)
        .Method("DoWork", &CoroutineManager::DoWork)
        .Property("WaitingCount",
                  [](CoroutineManager& m) { return static_cast<std::int64_t>(m.WaitingCount()); })
        .Field("MaxCoroutineCount", &CoroutineManager::MaxCoroutineCount)
        .Field("m_SpawnActionLstIndex", &CoroutineManager::m_SpawnActionLstIndex);

    // prefab and IsHideUnload are bound as fields, while go is unwrapped from its reference and
    // has no setter.
    b.Class<AutoPrefab>()
        .Base<engine::Object>()
        .Field("prefab", &AutoPrefab::prefab)
        .Field("IsHideUnload", &AutoPrefab::IsHideUnload)
        .Property("go", [](AutoPrefab& a) { return a.go.Get(); });

    BindPrefabControls(b);

    // These names are what scripts pass as the classify argument of Pop, GetModelFromPoolSync, the
    // ReLoad methods and GetRoot.
    b.Enum<ReLoadClassify>({{"PermanentCache", ReLoadClassify::PermanentCache},
                            {"TemporaryCache", ReLoadClassify::TemporaryCache},
                            {"PreDieCache", ReLoadClassify::PreDieCache},
                            {"QuixTemporaryCache", ReLoadClassify::QuixTemporaryCache},
                            {"SpecifyTemplateCache", ReLoadClassify::SpecifyTemplateCache}});
}

}  // namespace ScriptBindings
