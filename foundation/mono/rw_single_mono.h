#pragma once
// The framework's hidden component: one per process, on its own scene object that survives scene
// loads. It runs the per-frame actions of Rw::Mono::UpdateManager, hosts the framework's routines
// and passes application state changes to the lifecycle listeners.

#include <memory>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "foundation/base/delegate.h"
#include "foundation/mono/lifecycle_manager.h"
#include "platform/core/mono_behaviour.h"
#include "platform/core/ref.h"

class RwSingleMono final : public engine::MonoBehaviour {
public:
    using UpdateAction = Delegate<void()>;
    using LifecycleAction = Delegate<void(Rw::Mono::LifecycleManager::Status)>;
    // Receives the object of an OnResponse message, or null when the message was not an object.
    using ResponseListener = Delegate<void(const nlohmann::json*)>;

    // Makes the component (object "RwSingleMono", kept across scene loads) when there is none or
    // it was destroyed.
    static void CreateMono();
    static RwSingleMono* GetInstance();
    // Replaces the array of per-frame actions; the pass runs it from the last element to the first.
    static void RegistUpdate(std::vector<UpdateAction> action);
    static void RegistLifecycle(std::vector<LifecycleAction> action);

    // Message entry: reads `param` as JSON and hands an object to on_response.
    void OnResponse(std::string_view param);

    ResponseListener on_response;

    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;
    void OnApplicationQuit() override;
    // Visibility notices of the component's object (nothing is rendered headless: the engine
    // stand-in has no renderer to send them yet).
    void OnBecameVisible();
    void OnBecameInvisible();
    void OnDestroy() override;

private:
    void Forward(Rw::Mono::LifecycleManager::Status status);

    static engine::Ref<RwSingleMono> mono;
    // Snapshots: a pass keeps the array it started with while registrations replace it.
    static std::shared_ptr<const std::vector<UpdateAction>> list_update;
    static std::shared_ptr<const std::vector<LifecycleAction>> list_lifecycle;
};
