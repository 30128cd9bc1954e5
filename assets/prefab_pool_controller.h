#pragma once
// The registry of live template controls by template path and a caller's id, and the control
// classes it can make (CreateCls: the base control and the city's locate arrow). A (path, id)
// already registered is handed back as it is; releasing a control takes it out. The entry points
// of the scripts. Main thread.

#include <tsl/ordered_map.h>

#include <functional>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>

#include "assets/base_prefab_control.h"
#include "foundation/mono/singleton_cs.h"

// The registration of one control class: its default template path and its pool.
struct PrefabPoolRegistered {
    std::string Url;
    std::function<BasePrefabControl*()> func;
};

class PrefabPoolController : public SingletonCS<PrefabPoolController> {
public:
    using PathTable = tsl::ordered_map<int, BasePrefabControl*>;  // controls owned by their pools

    static void CreateSelf(const std::string& Url, int id, const std::any& data, const std::any& self_,
                           const BasePrefabControl::SelfLoadCallback& LoadCallback,
                           const BasePrefabControl::SelfDataCallback& DataCallback);
    static void Create(const std::string& Url, int id, const std::any& data,
                       const BasePrefabControl::LoadCallback& LoadCallback,
                       const BasePrefabControl::DataCallback& DataCallback);
    static void CreateTypeSelf(int id, const std::type_info& type, const std::any& data,
                               const std::any& self_, const BasePrefabControl::SelfLoadCallback& LoadCallback,
                               const BasePrefabControl::SelfDataCallback& DataCallback);
    static void CreateType(int id, const std::type_info& type, const std::any& data,
                           const BasePrefabControl::LoadCallback& LoadCallback,
                           const BasePrefabControl::DataCallback& DataCallback);
    // Finds or makes the control; an empty path takes the class's registered one. A class not in
    // CreateCls throws std::invalid_argument "PrefabPoolController not register Type <class> to
    // CreateCls" and nothing is made.
    BasePrefabControl* GetControl(const std::type_info& type, const std::string& Url, int id);
    static void Release(const std::string& Url, int id);
    static void ReleaseType(const std::type_info& type, int id);
    static void ReleaseAll(const std::string& Url);
    static void ReleaseTypeAll(const std::type_info& type);
    static void ClearAll();
    void RemoveControl(const std::string& Url, int id);

    static const std::unordered_map<std::type_index, PrefabPoolRegistered>& CreateCls();

    tsl::ordered_map<std::string, PathTable> mPrefabPools;
};
