/*
 * Puts an event and a scene component on GameEntry, asks for one scene and logs its object count
 * when the success event comes. OnLoaded is subscribed before the load is asked for, so the event
 * cannot slip by.
 */
#include "app/gameclient/scene_demo.h"

#include <fmt/format.h>

#include <memory>

#include "platform/base/debug_log.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/scene/event_component.h"
#include "platform/scene/scene_component.h"
#include "util/game_entry.h"

namespace gameclient {

namespace {

// Counts the object itself and, by recursion, everything below it: a root with two childless
// children gives 3.
int CountObjects(engine::GameObject* go) {
    int n = 1;
    engine::Transform* t = go->GetTransform();
    for (int i = 0; i < t->ChildCount(); ++i)
        n += CountObjects(t->GetChild(i)->GetGameObject());
    return n;
}

void OnLoaded(engine::EventSender, const engine::GameEventArgs& e) {
    const auto& loaded = static_cast<const engine::LoadSceneSuccessEventArgs&>(e);
    // The demo asks for its scene without user data, so a load that carries some is not its own.
    if (loaded.UserData.has_value()) return;  // the battle controller's own loads
    const std::string name = engine::SceneComponent::GetSceneName(loaded.SceneAssetName);
    int objects = 0;
    for (engine::GameObject* root : engine::SceneManager::GetSceneByName(name).GetRootGameObjects())
        objects += CountObjects(root);
    engine::Debug::Log(fmt::format("scene '{}' loaded additively: {} objects", name, objects));
}

}  // namespace

void StartSceneDemo() {
    auto events = std::make_shared<engine::EventComponent>();
    GameEntry::SetEvent(events);
    GameEntry::SetScene(std::make_shared<engine::SceneComponent>(GameEntry::SharedResource(), events));
    events->Subscribe(engine::LoadSceneSuccessEventArgs::EventId, engine::EventHandler(&OnLoaded));
    GameEntry::Scene()->LoadScene("Assets/Scenes/Outpost.vexa");
}

void StopSceneDemo() {
    // The scene component was built over the event component, so it is let go first.
    GameEntry::SetScene(nullptr);
    GameEntry::SetEvent(nullptr);
}

}  // namespace gameclient
