#pragma once
// A pooled control owning one template instance (through a template handle, ReferenceCache 60 s)
// and one data object of its user. It tells its user when the instance has arrived (load callback)
// and, each time both the instance and data are there, hands over the data (data callback). Two
// callback forms: plain, or with a script table passed back as the first argument.
//
// Callbacks are called directly: an error thrown by one reaches the caller of OnLoadComplete or
// Create. Main thread.

#include <any>
#include <functional>
#include <string>

#include "assets/i_res_cache.h"
#include "assets/pooled_class_object.h"
#include "foundation/patch/patch_hook.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/core/transform.h"

class UIWidget;

class BasePrefabControl : public Pool::PooledClassObject {
public:
    // The script table (an opaque value the script bridge makes) and the control.
    using SelfLoadCallback = std::function<void(const std::any& self, BasePrefabControl* control)>;
    using SelfDataCallback =
        std::function<void(const std::any& self, BasePrefabControl* control, const std::any& data)>;
    using LoadCallback = std::function<void(BasePrefabControl* control)>;
    using DataCallback = std::function<void(BasePrefabControl* control, const std::any& data)>;

    void OnInit() override;
    // Gives the instance back (parked) and leaves the controller's registry.
    void OnRelease() override;
    virtual void OnLoadCallback();
    virtual void OnDataCallback();

    bool IsUsable() const;
    const std::any& Data() const { return _data; }
    // Stores the id and path; starts the load when there is no handle yet.
    void StartLoader(int id, const std::string& Url);
    // Hangs the instance under parent with a reset pose; nothing until the instance is there.
    void SetParent(engine::Transform* parent);
    template <class T>
    T* GetComponent() const {
        engine::GameObject* go = gameObject();
        return go ? go->GetComponent<T>() : nullptr;
    }
    // The instance's first component of that class, or null.
    engine::Component* GetComponentByType(const std::type_info& type) const;
    engine::GameObject* gameObject() const;
    UIWidget* widget();
    void OnLoadComplete(IResCache* resCache);
    void CheckDataCallback();
    void Create(const std::any& data, const SelfLoadCallback& LoadCallback_,
                const SelfDataCallback& DataCallback_, const std::any& self_);
    void Create(const std::any& data, const LoadCallback& LoadCallback_, const DataCallback& DataCallback_);

    int _id = 0;
    std::string _Url;
    IResCache* cache = nullptr;  // pooled handle
    std::any _data;
    SelfLoadCallback _SelfLoadCallback;
    SelfDataCallback _SelfDataCallback;
    std::any _self;
    LoadCallback _LoadCallback;
    DataCallback _DataCallback;
    bool isSelf = false;
    bool _IsComplete = false;
    engine::Ref<UIWidget> _widget;  // a component of the instance
};
