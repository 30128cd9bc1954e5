#pragma once
// Unloading of assets no longer needed: a delayed clean-up routine that unloads the counted
// templates without attached instances, then has the engine unload what nothing references and
// forces a garbage collection. Attach records nothing, so the counter list stays empty.

#include <memory>
#include <vector>

#include "platform/core/coroutine.h"
#include "platform/core/ref.h"

namespace engine {
class GameObject;
}

class AssetInstance {
public:
    class ObjectAttach;

    // One counted template and the instances attached to it.
    class AssetCounter {
    public:
        engine::Ref<engine::GameObject> asset;
        std::vector<ObjectAttach*> list_attachs;
    };

    // One instance of a counted template.
    class ObjectAttach {
    public:
        ObjectAttach(AssetCounter* counter, engine::GameObject* instance);
        // Leaves its counter, and the counter leaves the list once its template is gone.
        void OnDestroy();

        AssetCounter* asset = nullptr;
        engine::Ref<engine::GameObject> go;
    };

    AssetInstance() = delete;

    // Records nothing (the model pool calls it for every instance it makes).
    static void Attach(engine::GameObject* asset, engine::GameObject* go);
    // The clean-up routine for the caller to run: after `delay` seconds of game time the counted
    // templates, after another `delay` the engine's unused-asset unload, after a third the
    // collection.
    static engine::Coroutine UnloadUnusedAssetDelay(float delay);
    static void UnloadUnusedAsset();

    static std::vector<std::unique_ptr<AssetCounter>>& list_count();
};
