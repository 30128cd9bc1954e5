#pragma once
// The boot entry's services as the asset layer reaches them (GameEntry): the framework's resource
// component, set once by start-up before any asset is loaded; its object pool, scene and event
// components; and the root component's per-frame list. Until the boot entry exists, a stand-in component on a
// hidden object kept across scene loads runs the list each frame. Main thread only.

#include <cstddef>
#include <memory>

#include "foundation/base/delegate.h"
#include "platform/core/ref.h"

namespace engine {
class Camera;
class EventComponent;
class ObjectPoolComponent;
class ResourceComponent;
class SceneComponent;
}  // namespace engine

// One float argument: the frame's delta time, scaled by the time scale.
using UpdateEvent = Delegate<void(float)>;

// The framework's base component, as far as the game reads it.
struct BaseComponent {
    // Assets are read straight from the project instead of from built resources.
    bool EditorResourceMode = false;
};

class GameEntry {
public:
    GameEntry() = delete;

    // Whether the script runtime is used; true from the start (the scripts may change it).
    static inline bool IsUseZlua = true;
    // The UI camera that renders the units' HP panels; none until the boot sets it.
    static inline engine::Ref<engine::Camera> hpCamera;

    static BaseComponent& Base();

    // Null until start-up sets it.
    static engine::ResourceComponent* Resource();
    // The same, shared (components built over it keep it).
    static std::shared_ptr<engine::ResourceComponent> SharedResource();
    // Null takes it away again (tests, shut-down).
    static void SetResource(std::shared_ptr<engine::ResourceComponent> resource);
    static engine::ObjectPoolComponent& ObjectPool();
    // The framework's scene and event components: null until start-up sets them; null takes
    // them away again.
    static engine::SceneComponent* Scene();
    static void SetScene(std::shared_ptr<engine::SceneComponent> scene);
    static engine::EventComponent* Event();
    static void SetEvent(std::shared_ptr<engine::EventComponent> event);

    // Appends e unless an equal callback is in the list already, and makes sure something runs
    // the list on the running player. An empty callback is ignored.
    static void AddUpdateEvent(const UpdateEvent& e);
    // Starts the stand-in runner on the running player when it has none (a new player starts
    // without one). Nothing without a player.
    static void EnsureUpdateRunner();
    // Calls every callback in list order with the frame's delta; one that throws is logged and
    // the others still run. Callbacks whose target is gone are skipped.
    static void RunUpdateEvents(float deltaTime);
    static std::size_t UpdateEventCount();
};
