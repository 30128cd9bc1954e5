/*
 * Keeps one process-wide record of the framework's components, the per-frame callbacks, the atlas
 * loader and the current entry, and serves it through static functions that work with or without
 * an entry object. Start-up code can store components through the setters; the entry's Start then
 * replaces those the component registry holds. Awake makes the entry current and links it to the
 * utilities. From then on its Update and LateUpdate walk the two callback lists, while before that
 * a hidden runner object walks the update list alone.
 */
#include "util/game_entry.h"

#include <exception>
#include <vector>

#include "foundation/mono/timer_manager.h"
#include "foundation/patch/patch_hook.h"
#include "platform/core/game_object.h"
#include "platform/core/mono_behaviour.h"
#include "platform/core/player.h"
#include "platform/core/ref.h"
#include "platform/core/time.h"
#include "platform/framework/component_registry.h"
#include "platform/framework/localization_component.h"
#include "platform/framework/procedure_component.h"
#include "platform/http/download_component.h"
#include "platform/http/web_request_component.h"
#include "platform/render/camera.h"
#include "platform/resource/resource_component.h"
#include "platform/resource/resources.h"
#include "platform/scene/event_component.h"
#include "platform/scene/scene_component.h"
#include "platform/ui/canvas.h"
#include "util/asset_utility.h"
#include "util/game_utility.h"
#include "util/game_utility_content_links.h"
#include "util/game_utility_ui_links.h"
#include "util/p.h"

namespace {

// Runs the per-frame list while there is no entry component.
// Not a scene component: the entry makes its own hidden one.
class UpdateEventRunner : public engine::MonoBehaviour {
public:
    // The runner object stays alive after an entry appears. The check leaves the walk to the
    // entry's own Update then, so that the callbacks do not run twice in a frame.
    void Update() override {
        if (!GameEntry::Instance()) GameEntry::RunUpdateEvents(engine::Time::DeltaTime());
    }
};

// Components are held by shared pointer, so a stored one lives at least as long as its slot holds
// it. The slots of type void carry no type: whoever reads one must cast it back to exactly the
// type that was stored.
struct EntryState {
    std::shared_ptr<engine::ResourceComponent> resource;
    std::shared_ptr<engine::SceneComponent> scene;
    std::shared_ptr<engine::EventComponent> event;
    std::shared_ptr<engine::ProcedureComponent> procedure;
    std::shared_ptr<engine::LocalizationComponent> localization;
    std::shared_ptr<engine::WebRequestComponent> webRequest;
    std::shared_ptr<engine::DownloadComponent> download;
    std::shared_ptr<void> builtinData;
    std::shared_ptr<void> lua;
    std::shared_ptr<void> dataNode, dataTable, entity, fsm, network, setting;
    engine::ObjectPoolComponent objectPool;
    std::vector<UpdateEvent> updates;
    std::vector<LateUpdateEvent> lateUpdates;
    engine::Ref<UpdateEventRunner> runner;
    engine::Ref<GameEntry> instance;
    GameEntry::AtlasLoader atlasLoader;
};

// A function-local static is built on its first use, so setters and AddUpdateEvent work even when
// called during another source file's static initialisation.
EntryState& State() {
    static EntryState state;
    return state;
}

// GameEntry.Instance as the utilities' routine host and UI seams see it.
class EntryHostLink : public IGameEntryHost {
public:
    // Asks for the current entry at each call instead of holding a pointer, so one link object
    // serves whichever entry is current.
    engine::MonoBehaviour* Instance() const override { return GameEntry::Instance(); }
};

class EntryUILink : public IGameEntryUI {
public:
    // The canvas and cameras belong to the entry object, so each getter answers null while there
    // is no entry.
    engine::Canvas* Canvas() const override { return Entry() ? Entry()->canvas.Get() : nullptr; }
    engine::Camera* MainCamera() const override { return Entry() ? Entry()->mainCamera.Get() : nullptr; }
    engine::Camera* UICamera() const override { return Entry() ? Entry()->uiCamera.Get() : nullptr; }

private:
    static GameEntry* Entry() { return GameEntry::Instance(); }
};

// Empty callbacks and ones equal to a listed entry are ignored. Adding the same callback twice
// thus runs it once per frame, and a single removal takes it out. Order of registration is order
// of calling.
template <class List, class E>
void EntryAdd(List& list, const E& e) {
    if (!e) return;
    for (const auto& u : list)
        if (u == e) return;
    list.push_back(e);
}

template <class List, class E>
void EntryRemove(List& list, const E& e) {
    // Compares by equality, so the caller must pass a callback equal to the one it added. An
    // unknown one changes nothing.
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (!(list[i] == e)) continue;
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
        break;  // the list holds no two equal entries
    }
}

template <class List>
void EntryWalk(const List& list, float deltaTime) {
    // By index, the length read again at each step: a callback may add or remove entries.
    for (std::size_t i = 0; i < list.size(); ++i) {
        // A copy, not a reference: the callback may remove itself or add others, which can destroy
        // the list's element or move the vector's storage while the call is still running. An
        // entry added during the walk goes to the end and is reached in the same walk: with two
        // entries, one added by the first runs third in this frame.
        const auto e = list[i];
        // A missing entry is only passed over. It stays in the list, and in the event counts,
        // until it is removed.
        if (!e || e.IsMissing()) continue;
        // One callback's exception is logged and the walk goes on, so it cannot keep the later
        // callbacks from their frame.
        try {
            e(deltaTime);
        } catch (...) {
            P::LogException(std::current_exception());
        }
    }
}

template <class T>
void EntryFill(std::shared_ptr<T>& slot) {
    // A null result never overwrites the slot.
    if (auto found = engine::ComponentRegistry::GetComponent<T>()) slot = std::move(found);
}

void EntryFillNamed(std::shared_ptr<void>& slot, std::string_view name) {
    if (auto found = engine::ComponentRegistry::FindNamed(name)) slot = std::move(found);
}

}  // namespace

// Null until an entry's Awake has run; the Awake of a later entry replaces the earlier one here.
GameEntry* GameEntry::Instance() {
    return State().instance.Get();
}

// A borrowed pointer, null while nothing is stored. Replacing the component can destroy it, so
// code that keeps it longer should take SharedResource() instead.
engine::ResourceComponent* GameEntry::Resource() {
    RW_PATCH_STATIC(GameEntry, Resource);
    return State().resource.get();
}

std::shared_ptr<engine::ResourceComponent> GameEntry::SharedResource() {
    RW_PATCH_STATIC(GameEntry, SharedResource);
    return State().resource;
}

void GameEntry::SetResource(std::shared_ptr<engine::ResourceComponent> resource) {
    RW_PATCH_STATIC(GameEntry, SetResource, resource);
    State().resource = std::move(resource);
}

// Built on the first call and kept apart from the shared state, so ResetForTests does not touch
// it.
BaseComponent& GameEntry::Base() {
    static BaseComponent base;
    return base;
}

engine::ObjectPoolComponent& GameEntry::ObjectPool() {
    return State().objectPool;
}

engine::SceneComponent* GameEntry::Scene() {
    RW_PATCH_STATIC(GameEntry, Scene);
    return State().scene.get();
}

void GameEntry::SetScene(std::shared_ptr<engine::SceneComponent> scene) {
    RW_PATCH_STATIC(GameEntry, SetScene, scene);
    State().scene = std::move(scene);
}

engine::EventComponent* GameEntry::Event() {
    RW_PATCH_STATIC(GameEntry, Event);
    return State().event.get();
}

void GameEntry::SetEvent(std::shared_ptr<engine::EventComponent> event) {
    RW_PATCH_STATIC(GameEntry, SetEvent, event);
    State().event = std::move(event);
}

engine::ProcedureComponent* GameEntry::Procedure() {
    RW_PATCH_STATIC(GameEntry, Procedure);
    return State().procedure.get();
}

void GameEntry::SetProcedure(std::shared_ptr<engine::ProcedureComponent> procedure) {
    RW_PATCH_STATIC(GameEntry, SetProcedure, procedure);
    State().procedure = std::move(procedure);
}

engine::LocalizationComponent* GameEntry::Localization() {
    RW_PATCH_STATIC(GameEntry, Localization);
    return State().localization.get();
}

void GameEntry::SetLocalization(std::shared_ptr<engine::LocalizationComponent> localization) {
    RW_PATCH_STATIC(GameEntry, SetLocalization, localization);
    State().localization = std::move(localization);
}

engine::WebRequestComponent* GameEntry::WebRequest() {
    RW_PATCH_STATIC(GameEntry, WebRequest);
    return State().webRequest.get();
}

void GameEntry::SetWebRequest(std::shared_ptr<engine::WebRequestComponent> webRequest) {
    RW_PATCH_STATIC(GameEntry, SetWebRequest, webRequest);
    State().webRequest = std::move(webRequest);
}

// Read from the entry object, not from the shared state, so it needs a current entry and has no
// setter beside it.
engine::Camera* GameEntry::HpCamera() {
    GameEntry* entry = Instance();
    return entry ? entry->hpCamera.Get() : nullptr;
}

engine::DownloadComponent* GameEntry::Download() {
    RW_PATCH_STATIC(GameEntry, Download);
    return State().download.get();
}

void GameEntry::SetDownload(std::shared_ptr<engine::DownloadComponent> download) {
    RW_PATCH_STATIC(GameEntry, SetDownload, download);
    State().download = std::move(download);
}

std::shared_ptr<void> GameEntry::DataNode() {
    return State().dataNode;
}
void GameEntry::SetDataNode(std::shared_ptr<void> component) {
    State().dataNode = std::move(component);
}
std::shared_ptr<void> GameEntry::DataTable() {
    return State().dataTable;
}
void GameEntry::SetDataTable(std::shared_ptr<void> component) {
    State().dataTable = std::move(component);
}
std::shared_ptr<void> GameEntry::Entity() {
    return State().entity;
}
void GameEntry::SetEntity(std::shared_ptr<void> component) {
    State().entity = std::move(component);
}
std::shared_ptr<void> GameEntry::Fsm() {
    return State().fsm;
}
void GameEntry::SetFsm(std::shared_ptr<void> component) {
    State().fsm = std::move(component);
}
std::shared_ptr<void> GameEntry::Network() {
    return State().network;
}
void GameEntry::SetNetwork(std::shared_ptr<void> component) {
    State().network = std::move(component);
}
std::shared_ptr<void> GameEntry::Setting() {
    return State().setting;
}
void GameEntry::SetSetting(std::shared_ptr<void> component) {
    State().setting = std::move(component);
}

std::shared_ptr<void> GameEntry::BuiltinData() {
    return State().builtinData;
}

void GameEntry::SetBuiltinData(std::shared_ptr<void> builtinData) {
    State().builtinData = std::move(builtinData);
}

std::shared_ptr<void> GameEntry::Lua() {
    return State().lua;
}

void GameEntry::SetLua(std::shared_ptr<void> lua) {
    State().lua = std::move(lua);
}

void GameEntry::AddUpdateEvent(const UpdateEvent& e) {
    RW_PATCH_STATIC(GameEntry, AddUpdateEvent, e);
    // Makes sure something will walk the list even when callbacks register before any entry
    // exists.
    EnsureUpdateRunner();
    EntryAdd(State().updates, e);
}

void GameEntry::RemoveUpdateEvent(const UpdateEvent& e) {
    RW_PATCH_STATIC(GameEntry, RemoveUpdateEvent, e);
    EntryRemove(State().updates, e);
}

void GameEntry::AddLateUpdateEvent(const LateUpdateEvent& e) {
    RW_PATCH_STATIC(GameEntry, AddLateUpdateEvent, e);
    // No runner is ensured here, since the hidden one walks only the update list. Late callbacks
    // registered early stay listed for the entry's LateUpdate.
    EntryAdd(State().lateUpdates, e);
}

void GameEntry::RemoveLateUpdateEvent(const LateUpdateEvent& e) {
    RW_PATCH_STATIC(GameEntry, RemoveLateUpdateEvent, e);
    EntryRemove(State().lateUpdates, e);
}

void GameEntry::EnsureUpdateRunner() {
    RW_PATCH_STATIC(GameEntry, EnsureUpdateRunner);
    auto& state = State();
    // Nothing to make when an entry or a runner is already there. Without a player no object is
    // created, but the callback is still listed, and the next AddUpdateEvent tries again.
    if (state.instance || state.runner || !engine::Player::Current()) return;
    engine::GameObject* go = engine::GameObject::Create("[GameEntryUpdate]");
    // Kept across scene loads, so the update list goes on being walked when the scene changes.
    engine::Object::DontDestroyOnLoad(go);
    state.runner = go->AddComponent<UpdateEventRunner>();
}

// Shared by the entry's Update and the hidden runner; the caller supplies the frame time.
void GameEntry::RunUpdateEvents(float deltaTime) {
    RW_PATCH_STATIC(GameEntry, RunUpdateEvents, deltaTime);
    EntryWalk(State().updates, deltaTime);
}

void GameEntry::RunLateUpdateEvents(float deltaTime) {
    RW_PATCH_STATIC(GameEntry, RunLateUpdateEvents, deltaTime);
    EntryWalk(State().lateUpdates, deltaTime);
}

std::size_t GameEntry::UpdateEventCount() {
    return State().updates.size();
}

std::size_t GameEntry::LateUpdateEventCount() {
    return State().lateUpdates.size();
}

// The live list, not a copy: adding or removing an event can invalidate iterators and references
// taken from it.
const std::vector<UpdateEvent>& GameEntry::mUpdateEvents() {
    return State().updates;
}

const std::vector<LateUpdateEvent>& GameEntry::mLateUpdateEvents() {
    return State().lateUpdates;
}

void GameEntry::RequestAtlas(std::string_view path, AtlasCallback callback) {
    RW_PATCH(GameEntry, RequestAtlas, path, callback);
    const std::string atlasPath = AssetUtility::GetAtlasAsset(path);
    auto& loader = State().atlasLoader;
    if (!loader) {
        // With no loader installed the request is answered at once, before this function returns,
        // so a caller must be ready for its callback to run inside the call and to receive null.
        if (callback) callback(nullptr);
        return;
    }
    loader(atlasPath, std::move(callback));
}

void GameEntry::SetAtlasLoader(AtlasLoader loader) {
    // An empty loader is accepted and brings back the immediate null answer.
    State().atlasLoader = std::move(loader);
}

void GameEntry::OnDestroy() {
    // Leaves the shared state alone: stored components and registered callbacks outlast the entry
    // object.
    RW_PATCH(GameEntry, OnDestroy);
}

void GameEntry::Awake() {
    RW_PATCH(GameEntry, Awake);
    // Set before the links are installed, because both of them answer through Instance(). From
    // here on the hidden runner also stands down.
    State().instance = this;
    GameUtilityContentLinks::SetGameEntry(std::make_shared<EntryHostLink>());
    GameUtilityUILinks::SetGameEntry(std::make_shared<EntryUILink>());
}

void GameEntry::Start() {
    RW_PATCH(GameEntry, Start);
    engine::Object::DontDestroyOnLoad(GetGameObject());
    // The framework's components, in the order the scripts see them; a kind the registry does not
    // hold keeps what start-up stored.
    auto& state = State();
    // The kinds held without a type are looked up by name, so each text must match the registered
    // name; the others are found by their class.
    EntryFillNamed(state.dataNode, "DataNodeComponent");
    EntryFillNamed(state.dataTable, "DataTableComponent");
    EntryFill(state.download);
    EntryFillNamed(state.entity, "EntityComponent");
    EntryFill(state.event);
    EntryFillNamed(state.fsm, "FsmComponent");
    EntryFill(state.localization);
    EntryFillNamed(state.network, "NetworkComponent");
    EntryFill(state.procedure);
    EntryFill(state.resource);
    EntryFill(state.scene);
    EntryFillNamed(state.setting, "SettingComponent");
    EntryFillNamed(state.builtinData, "Vornis.BuiltinDataComponent");
    EntryFillNamed(state.lua, "LuaComponent");
    EntryFill(state.webRequest);
    // Runs after the slots are filled, so anything these steps read through GameEntry already sees
    // the registry's components.
    TimerManager::GetInstance()->Init();
    GameUtility::CreateRijndaelKey();
    GameUtility::SetScaleMatch();
}

void GameEntry::Update() {
    RW_PATCH(GameEntry, Update);
    RunUpdateEvents(engine::Time::DeltaTime());
}

void GameEntry::LateUpdate() {
    RW_PATCH(GameEntry, LateUpdate);
    RunLateUpdateEvents(engine::Time::DeltaTime());
}

// Resource, scene, event, object pool and the hidden runner are left as they are. Because the
// runner is kept, a later AddUpdateEvent finds it and does not make a second one.
void GameEntry::ResetForTests() {
    auto& state = State();
    state.updates.clear();
    state.lateUpdates.clear();
    state.procedure.reset();
    state.localization.reset();
    state.webRequest.reset();
    state.download.reset();
    state.builtinData.reset();
    state.lua.reset();
    for (auto* slot :
         {&state.dataNode, &state.dataTable, &state.entity, &state.fsm, &state.network, &state.setting})
        slot->reset();
    state.atlasLoader = nullptr;
    state.instance = nullptr;
}
