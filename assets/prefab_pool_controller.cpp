/*
 * Keeps live prefab controls in tables by path and then by id, and creates, reuses and releases
 * them. The static Create calls go through GetControl, which finds or makes the control, and then
 * pass the data and callbacks on to it. A release runs the other way: the control is told to
 * release itself, and its own release step takes its entry out of the table. Releasing in bulk
 * therefore works on copied keys.
 */
#include "assets/prefab_pool_controller.h"

#include <stdexcept>
#include <vector>

#include "assets/city_locate_arrow_control.h"
#include "assets/class_obj_pool.h"
#include "foundation/patch/patch_hook.h"
#include "platform/core/game_object.h"

// Built once, on first call. A type has to be listed here before GetControl accepts it.
// BasePrefabControl has an empty path, so its callers supply the Url.
const std::unordered_map<std::type_index, PrefabPoolRegistered>& PrefabPoolController::CreateCls() {
    static const std::unordered_map<std::type_index, PrefabPoolRegistered> cls{
        {typeid(BasePrefabControl), {"", [] { return Pool::ClassObjPool<BasePrefabControl>::Get(); }}},
        {typeid(CityLocateArrowControl),
         {"Assets/Art/Prefab/UI/CityLocateArrow/CityLocateArrowPrefab.prefab",
          []() -> BasePrefabControl* { return Pool::ClassObjPool<CityLocateArrowControl>::Get(); }}},
    };
    return cls;
}

// Finds the control for a path and id or makes one. An empty Url means the type's registered path.
// An existing entry is returned as it is, without comparing its type to the one asked for. An
// unregistered type throws before any table is touched.
BasePrefabControl* PrefabPoolController::GetControl(const std::type_info& type, const std::string& Url,
                                                    int id) {
    RW_PATCH(PrefabPoolController, GetControl, type, Url, id);
    const auto reg = CreateCls().find(type);
    if (reg == CreateCls().end())
        throw std::invalid_argument("PrefabPoolController not register Type " +
                                    engine::detail::ReadableTypeName(type) + " to CreateCls");
    const std::string& path = Url.empty() ? reg->second.Url : Url;
    // Creates an empty table on the first use of a path.
    auto& table = mPrefabPools[path];
    if (const auto it = table.find(id); it != table.end()) return it->second;
    BasePrefabControl* control = reg->second.func();
    control->StartLoader(id, path);
    // Looks the table up again instead of using the earlier reference, which could dangle if
    // StartLoader led to a change in the outer map.
    mPrefabPools[path].insert({id, control});
    return control;
}

// Uses the base control, so Url names the prefab; self_ is handed on along with the callbacks that
// take it.
void PrefabPoolController::CreateSelf(const std::string& Url, int id, const std::any& data,
                                      const std::any& self_,
                                      const BasePrefabControl::SelfLoadCallback& LoadCallback,
                                      const BasePrefabControl::SelfDataCallback& DataCallback) {
    RW_PATCH_STATIC(PrefabPoolController, CreateSelf, Url, id, data, self_, LoadCallback, DataCallback);
    Instance()
        .GetControl(typeid(BasePrefabControl), Url, id)
        ->Create(data, LoadCallback, DataCallback, self_);
}

void PrefabPoolController::Create(const std::string& Url, int id, const std::any& data,
                                  const BasePrefabControl::LoadCallback& LoadCallback,
                                  const BasePrefabControl::DataCallback& DataCallback) {
    RW_PATCH_STATIC(PrefabPoolController, Create, Url, id, data, LoadCallback, DataCallback);
    Instance().GetControl(typeid(BasePrefabControl), Url, id)->Create(data, LoadCallback, DataCallback);
}

// The empty Url makes GetControl use the path registered for the type.
void PrefabPoolController::CreateTypeSelf(int id, const std::type_info& type, const std::any& data,
                                          const std::any& self_,
                                          const BasePrefabControl::SelfLoadCallback& LoadCallback,
                                          const BasePrefabControl::SelfDataCallback& DataCallback) {
    RW_PATCH_STATIC(PrefabPoolController, CreateTypeSelf, id, type, data, self_, LoadCallback, DataCallback);
    Instance().GetControl(type, "", id)->Create(data, LoadCallback, DataCallback, self_);
}

void PrefabPoolController::CreateType(int id, const std::type_info& type, const std::any& data,
                                      const BasePrefabControl::LoadCallback& LoadCallback,
                                      const BasePrefabControl::DataCallback& DataCallback) {
    RW_PATCH_STATIC(PrefabPoolController, CreateType, id, type, data, LoadCallback, DataCallback);
    Instance().GetControl(type, "", id)->Create(data, LoadCallback, DataCallback);
}

// Uses find instead of the index operator so that asking for an unknown path does not create a
// table. An unknown path or id is ignored.
void PrefabPoolController::Release(const std::string& Url, int id) {
    RW_PATCH_STATIC(PrefabPoolController, Release, Url, id);
    auto& pools = Instance().mPrefabPools;
    auto table = pools.find(Url);
    if (table == pools.end()) return;
    const auto it = table.value().find(id);
    if (it == table.value().end()) return;
    it->second->Release();  // its OnRelease takes it out of the table
}

// An unregistered type is ignored here, whereas creating one throws. The match is by the
// registered path, so it also reaches a control made through Create with that same path and id.
void PrefabPoolController::ReleaseType(const std::type_info& type, int id) {
    RW_PATCH_STATIC(PrefabPoolController, ReleaseType, type, id);
    if (const auto reg = CreateCls().find(type); reg != CreateCls().end()) Release(reg->second.Url, id);
}

void PrefabPoolController::ReleaseAll(const std::string& Url) {
    RW_PATCH_STATIC(PrefabPoolController, ReleaseAll, Url);
    auto& pools = Instance().mPrefabPools;
    auto table = pools.find(Url);
    if (table == pools.end()) return;
    // Each Release erases from the table being walked, which would invalidate the loop, so the ids
    // are copied first.
    std::vector<int> ids;
    for (const auto& [id, control] : table.value())
        ids.push_back(id);
    for (const int id : ids)
        Release(Url, id);
    // Erased by key, since the iterator found earlier may no longer be valid after the releases.
    pools.erase(Url);
}

void PrefabPoolController::ReleaseTypeAll(const std::type_info& type) {
    RW_PATCH_STATIC(PrefabPoolController, ReleaseTypeAll, type);
    if (const auto reg = CreateCls().find(type); reg != CreateCls().end()) ReleaseAll(reg->second.Url);
}

void PrefabPoolController::ClearAll() {
    RW_PATCH_STATIC(PrefabPoolController, ClearAll);
    // ReleaseAll erases from the outer map, so the paths are copied before the first call.
    std::vector<std::string> paths;
    for (const auto& [path, table] : Instance().mPrefabPools)
        paths.push_back(path);
    for (const auto& path : paths)
        ReleaseAll(path);
    // Drops tables that may have been added while the controls were being released.
    Instance().mPrefabPools.clear();
}

// Takes out the entry without releasing the control. The table stays even when it becomes empty,
// so the outer map does not change under a running Release.
void PrefabPoolController::RemoveControl(const std::string& Url, int id) {
    RW_PATCH(PrefabPoolController, RemoveControl, Url, id);
    auto table = mPrefabPools.find(Url);
    if (table != mPrefabPools.end()) table.value().erase(id);
}
