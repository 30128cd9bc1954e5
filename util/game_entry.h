#pragma once
// The entry component (GameEntry): the root component of the boot scene, kept across scene loads.
// It reaches the application framework's components (filled from the framework's registry when it
// starts, or set by start-up), calls the per-frame and late per-frame callbacks registered with it,
// and holds the scene's canvas and cameras. The callback lists are process-wide, so a layer may
// register before the entry exists; until then (tests of the lower layers, the battle simulator)
// a stand-in component on a hidden object kept across scene loads runs the per-frame list. Main
// thread only.

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/base/delegate.h"
#include "platform/core/ref.h"
#include "util/abs_com_mono.h"

namespace engine {
class Camera;
class Canvas;
class DownloadComponent;
class EventComponent;
class LocalizationComponent;
class ObjectPoolComponent;
class ProcedureComponent;
class ResourceComponent;
class SceneComponent;
class SpriteAtlas;
class WebRequestComponent;
}  // namespace engine

// One float argument: the frame's delta time, scaled by the time scale.
using UpdateEvent = Delegate<void(float)>;
// The same, called after every per-frame update of the frame.
using LateUpdateEvent = Delegate<void(float)>;

// The framework's base component, as far as the game reads it.
struct BaseComponent {
    // Assets are read straight from the project instead of from built resources.
    bool EditorResourceMode = false;
    // Whether the engine's log output is on; the login switches it off.
    bool EnableLog = true;
};

class GameEntry : public AbsComMono {
public:
    // The live entry component (the last that woke); null before and once it is destroyed.
    static GameEntry* Instance();
    // Whether the script runtime is used; true from the start (the scripts may change it).
    static inline bool IsUseZlua = true;
    // Height kept free for a screen notch; the scripts read and write it.
    static inline float NotchScreenHeight = 0.0f;

    // Filled in the scene.
    engine::Ref<engine::Canvas> canvas;
    engine::Ref<engine::Camera> mainCamera;
    engine::Ref<engine::Camera> uiCamera;
    engine::Ref<engine::Camera> effectCamera;
    // The camera that places the units' floating HP panels.
    engine::Ref<engine::Camera> hpCamera;
    // The live entry's hpCamera; null without an entry or a camera.
    static engine::Camera* HpCamera();

    // ==== the framework's components. Each getter answers what was stored (null until then);
    // the setter only stores (null takes it away again).
    static BaseComponent& Base();
    static engine::ResourceComponent* Resource();
    // The same, shared (components built over it keep it).
    static std::shared_ptr<engine::ResourceComponent> SharedResource();
    static void SetResource(std::shared_ptr<engine::ResourceComponent> resource);
    static engine::ObjectPoolComponent& ObjectPool();
    static engine::SceneComponent* Scene();
    static void SetScene(std::shared_ptr<engine::SceneComponent> scene);
    static engine::EventComponent* Event();
    static void SetEvent(std::shared_ptr<engine::EventComponent> event);
    static engine::ProcedureComponent* Procedure();
    static void SetProcedure(std::shared_ptr<engine::ProcedureComponent> procedure);
    static engine::LocalizationComponent* Localization();
    static void SetLocalization(std::shared_ptr<engine::LocalizationComponent> localization);
    static engine::WebRequestComponent* WebRequest();
    static void SetWebRequest(std::shared_ptr<engine::WebRequestComponent> webRequest);
    static engine::DownloadComponent* Download();
    static void SetDownload(std::shared_ptr<engine::DownloadComponent> download);
    // The built-in data and script components belong to layers above this one: kept untyped,
    // under the names they register with ("Vornis.BuiltinDataComponent", "LuaComponent").
    static std::shared_ptr<void> BuiltinData();
    static void SetBuiltinData(std::shared_ptr<void> builtinData);
    static std::shared_ptr<void> Lua();
    static void SetLua(std::shared_ptr<void> lua);
    // Kinds the platform does not have: kept untyped under the names a layer that makes one would
    // register it with ("DataNodeComponent", "DataTableComponent", "EntityComponent", "FsmComponent",
    // "NetworkComponent", "SettingComponent"); null until then.
    static std::shared_ptr<void> DataNode();
    static void SetDataNode(std::shared_ptr<void> component);
    static std::shared_ptr<void> DataTable();
    static void SetDataTable(std::shared_ptr<void> component);
    static std::shared_ptr<void> Entity();
    static void SetEntity(std::shared_ptr<void> component);
    static std::shared_ptr<void> Fsm();
    static void SetFsm(std::shared_ptr<void> component);
    static std::shared_ptr<void> Network();
    static void SetNetwork(std::shared_ptr<void> component);
    static std::shared_ptr<void> Setting();
    static void SetSetting(std::shared_ptr<void> component);
    // Never filled.
    static std::nullptr_t Config() { return nullptr; }
    static std::nullptr_t Debugger() { return nullptr; }

    // ==== the frame lists
    // Appends e unless an equal callback is in the list already, and makes sure something runs
    // the list on the running player. An empty callback is ignored.
    static void AddUpdateEvent(const UpdateEvent& e);
    // Removes the entry equal to e; nothing when there is none.
    static void RemoveUpdateEvent(const UpdateEvent& e);
    static void AddLateUpdateEvent(const LateUpdateEvent& e);
    static void RemoveLateUpdateEvent(const LateUpdateEvent& e);
    // Starts the stand-in runner on the running player when it has neither an entry component
    // nor a runner (a new player starts without one). Nothing without a player.
    static void EnsureUpdateRunner();
    // Walks the list by index, reading its length before each step (a callback appended during
    // the walk runs in the same pass; one that removes itself makes the walk skip the next
    // entry for that pass), and calls each entry with the delta. Entries whose target is gone are
    // skipped; one that throws is logged and the walk goes on.
    static void RunUpdateEvents(float deltaTime);
    static void RunLateUpdateEvents(float deltaTime);
    static std::size_t UpdateEventCount();
    static std::size_t LateUpdateEventCount();
    static const std::vector<UpdateEvent>& mUpdateEvents();
    static const std::vector<LateUpdateEvent>& mLateUpdateEvents();

    // Loads a sprite atlas by its logical path: the atlas asset path (AssetUtility::GetAtlasAsset)
    // is handed to the atlas loader the asset layer installs (UIAtlasMgr.GetAtlas); callback gets
    // the atlas, or null when it failed or no loader is installed.
    using AtlasCallback = std::function<void(engine::SpriteAtlas*)>;
    using AtlasLoader = std::function<void(const std::string& atlasPath, AtlasCallback callback)>;
    void RequestAtlas(std::string_view path, AtlasCallback callback);
    static void SetAtlasLoader(AtlasLoader loader);

    // Public and empty: nothing is torn down on quit.
    void OnDestroy() override;
    void OnApplicationQuit() override {}

    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;

    // Tests: forgets both lists and every stored component.
    static void ResetForTests();
};
