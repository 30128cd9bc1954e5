#include "foundation/mono/rw_single_mono.h"

#include <exception>
#include <nlohmann/json.hpp>
#include <utility>

#include "platform/base/debug_log.h"
#include "platform/core/game_object.h"

engine::Ref<RwSingleMono> RwSingleMono::mono;
std::shared_ptr<const std::vector<RwSingleMono::UpdateAction>> RwSingleMono::list_update;
std::shared_ptr<const std::vector<RwSingleMono::LifecycleAction>> RwSingleMono::list_lifecycle;

void RwSingleMono::CreateMono() {
    if (mono) return;
    engine::GameObject* host = engine::GameObject::Create("RwSingleMono");
    mono = host->AddComponent<RwSingleMono>();
    engine::Object::DontDestroyOnLoad(host);
}

RwSingleMono* RwSingleMono::GetInstance() {
    return mono.Get();
}

void RwSingleMono::RegistUpdate(std::vector<UpdateAction> action) {
    list_update = std::make_shared<const std::vector<UpdateAction>>(std::move(action));
}

void RwSingleMono::RegistLifecycle(std::vector<LifecycleAction> action) {
    list_lifecycle = std::make_shared<const std::vector<LifecycleAction>>(std::move(action));
}

void RwSingleMono::Update() {
    // The array held at the start of the pass, from its last action to its first. An action that
    // throws is reported and the pass goes on with the next one.
    const auto actions = list_update;
    if (!actions) return;
    for (auto it = actions->rbegin(); it != actions->rend(); ++it) {
        // An action whose component was destroyed without unregistering is skipped.
        if (!*it || it->IsMissing()) continue;
        try {
            (*it)();
        } catch (...) {
            engine::Debug::LogException(std::current_exception());
        }
    }
}

void RwSingleMono::Forward(Rw::Mono::LifecycleManager::Status status) {
    const auto listeners = list_lifecycle;
    if (!listeners) return;
    for (auto it = listeners->rbegin(); it != listeners->rend(); ++it) {
        if (!*it || it->IsMissing()) continue;
        try {
            (*it)(status);
        } catch (...) {
            engine::Debug::LogException(std::current_exception());
        }
    }
}

void RwSingleMono::OnApplicationPause(bool paused) {
    Forward(paused ? Rw::Mono::LifecycleManager::Status::Pause : Rw::Mono::LifecycleManager::Status::Resume);
}

void RwSingleMono::OnApplicationFocus(bool focused) {
    Forward(focused ? Rw::Mono::LifecycleManager::Status::FocusOn
                    : Rw::Mono::LifecycleManager::Status::FocusOff);
}

void RwSingleMono::OnApplicationQuit() {
    Forward(Rw::Mono::LifecycleManager::Status::Quit);
}

void RwSingleMono::OnBecameVisible() {
    Forward(Rw::Mono::LifecycleManager::Status::BecameVisible);
}

void RwSingleMono::OnBecameInvisible() {
    Forward(Rw::Mono::LifecycleManager::Status::BecameInvisible);
}

void RwSingleMono::OnDestroy() {
    StopAllCoroutines();
}

void RwSingleMono::OnResponse(std::string_view param) {
    if (!on_response) return;
    // Outside text: a parse failure is treated like any value that is not an object.
    nlohmann::json value = nlohmann::json::parse(param, nullptr, /*allow_exceptions=*/false);
    on_response(value.is_object() ? &value : nullptr);
}
