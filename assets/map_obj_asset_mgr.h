#pragma once
// Templates loaded once per URL (PermanentCache) and handed as the one loaded object to every
// caller: the first request starts the load, requests made meanwhile wait in order, later ones are
// answered inside the call. A failed load answers its waiters with null and the next request loads
// again, as does a request made after the loaded template was destroyed. The callers instantiate
// the template themselves. Main thread.

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/resource/resource_component.h"

class MapObjLoader {
public:
    bool isLoading = false;
    engine::Ref<engine::GameObject> obj;
    std::vector<std::function<void(engine::GameObject*)>> loadCallbacks;
};

class MapObjAssetMgr {
public:
    MapObjAssetMgr() = delete;

    template <class T = engine::GameObject>
    static void LoadSyncGameObject(const std::string& Url, const std::function<void(T*)>& callback) {
        Load(Url, [callback](engine::GameObject* go) {
            if (callback) callback(dynamic_cast<T*>(go));
        });
    }
    static void Clear();

    static std::size_t LoaderCount();

private:
    static void Load(const std::string& Url, const std::function<void(engine::GameObject*)>& callback);
    static void Finish(const std::weak_ptr<MapObjLoader>& loader, engine::Object* o);
};
