#include "util/game_entry.h"

#include <exception>
#include <vector>

#include "foundation/patch/patch_hook.h"
#include "platform/core/game_object.h"
#include "platform/core/mono_behaviour.h"
#include "platform/core/player.h"
#include "platform/core/ref.h"
#include "platform/core/time.h"
#include "platform/resource/resource_component.h"
#include "platform/resource/resources.h"
#include "platform/scene/event_component.h"
#include "platform/scene/scene_component.h"
#include "util/p.h"

namespace {

// Stands in for the boot entry's Update until the boot entry exists.
class UpdateEventRunner : public engine::MonoBehaviour {
public:
    void Update() override { GameEntry::RunUpdateEvents(engine::Time::DeltaTime()); }
};

struct EntryState {
    std::shared_ptr<engine::ResourceComponent> resource;
    std::shared_ptr<engine::SceneComponent> scene;
    std::shared_ptr<engine::EventComponent> event;
    engine::ObjectPoolComponent objectPool;
    std::vector<UpdateEvent> updates;
    engine::Ref<UpdateEventRunner> runner;
};

EntryState& State() {
    static EntryState state;
    return state;
}

}  // namespace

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

void GameEntry::AddUpdateEvent(const UpdateEvent& e) {
    RW_PATCH_STATIC(GameEntry, AddUpdateEvent, e);
    EnsureUpdateRunner();
    if (!e) return;
    auto& updates = State().updates;
    for (const auto& u : updates)
        if (u == e) return;
    updates.push_back(e);
}

void GameEntry::EnsureUpdateRunner() {
    RW_PATCH_STATIC(GameEntry, EnsureUpdateRunner);
    auto& state = State();
    if (state.runner || !engine::Player::Current()) return;
    engine::GameObject* go = engine::GameObject::Create("[GameEntryUpdate]");
    engine::Object::DontDestroyOnLoad(go);
    state.runner = go->AddComponent<UpdateEventRunner>();
}

void GameEntry::RunUpdateEvents(float deltaTime) {
    RW_PATCH_STATIC(GameEntry, RunUpdateEvents, deltaTime);
    auto& updates = State().updates;
    // By index: a callback may add another, which then runs in this pass too.
    for (std::size_t i = 0; i < updates.size(); ++i) {
        const UpdateEvent e = updates[i];
        if (e.IsMissing()) continue;
        try {
            e(deltaTime);
        } catch (...) {
            P::LogException(std::current_exception());
        }
    }
}

std::size_t GameEntry::UpdateEventCount() {
    return State().updates.size();
}
