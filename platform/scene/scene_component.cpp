#include "platform/scene/scene_component.h"

#include <nlohmann/json.hpp>

#include <limits>
#include <stdexcept>
#include <unordered_set>
#include <utility>

#include "platform/base/debug_log.h"
#include "platform/base/main_thread.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/io/text_asset.h"
#include "platform/resource/resource_component.h"

namespace engine {

struct SceneComponent::State {
    SceneComponent* owner = nullptr;
    std::unordered_set<std::string> loading;
    std::unordered_set<std::string> unloading;
    std::unordered_map<std::string, LoadedScene> loaded;  // by scene asset name
    std::vector<std::string> order;                       // loaded names in loading order
};

namespace {

constexpr std::string_view kScenePrefix = "Assets/";
constexpr std::string_view kSceneExtension = ".vexa";

using ObjectSpec = SceneComponent::ObjectSpec;

float Coordinate(const nlohmann::json& v, const std::string& where) {
    if (!v.is_number()) throw std::runtime_error(where + " must be [x, y, z] of numbers");
    const double d = v.get<double>();
    // A number past the float range does not convert (UB), so it is refused.
    if (!(d >= -std::numeric_limits<float>::max() && d <= std::numeric_limits<float>::max()))
        throw std::runtime_error(where + " is out of the float range");
    return static_cast<float>(d);
}

Vector3 ReadPosition(const nlohmann::json& o, const std::string& where) {
    auto it = o.find("position");
    if (it == o.end()) return {};
    if (!it->is_array() || it->size() != 3) throw std::runtime_error(where + " must be [x, y, z] of numbers");
    return {Coordinate((*it)[0], where), Coordinate((*it)[1], where), Coordinate((*it)[2], where)};
}

std::vector<Ref<GameObject>> Build(const std::vector<ObjectSpec>& specs) {
    std::vector<GameObject*> made;
    std::vector<Ref<GameObject>> roots;
    made.reserve(specs.size());
    for (const ObjectSpec& spec : specs) {
        GameObject* go = GameObject::Create(spec.name);
        if (spec.parent >= 0)
            go->GetTransform()->SetParent(made[spec.parent]->GetTransform(), false);
        else
            roots.emplace_back(go);
        go->GetTransform()->SetLocalPosition(spec.position);
        made.push_back(go);
    }
    return roots;
}

}  // namespace

// The whole file is checked before anything is made, so a bad file leaves no objects behind.
std::vector<SceneComponent::ObjectSpec> SceneComponent::ParseSceneFile(std::string_view text) {
    nlohmann::json scene;
    try {
        scene = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {  // a syntax error or a number past double
        throw std::runtime_error(std::string("not JSON: ") + e.what());
    }
    if (!scene.is_object()) throw std::runtime_error("a scene file is a JSON object");
    auto objects = scene.find("objects");
    if (objects == scene.end()) return {};
    if (!objects->is_array()) throw std::runtime_error("'objects' must be an array");
    std::vector<ObjectSpec> specs;
    std::unordered_map<std::string, int> byName;
    for (const auto& o : *objects) {
        if (!o.is_object() || !o.contains("name") || !o.at("name").is_string())
            throw std::runtime_error("object " + std::to_string(specs.size()) + " has no name");
        ObjectSpec spec;
        spec.name = o.at("name").get<std::string>();
        if (auto p = o.find("parent"); p != o.end()) {
            auto found = p->is_string() ? byName.find(p->get<std::string>()) : byName.end();
            if (found == byName.end())
                throw std::runtime_error("parent of '" + spec.name + "' is not defined before it");
            spec.parent = found->second;
        }
        spec.position = ReadPosition(o, "'position' of '" + spec.name + "'");
        byName[spec.name] = static_cast<int>(specs.size());
        specs.push_back(std::move(spec));
    }
    return specs;
}

SceneComponent::SceneComponent(std::shared_ptr<ResourceComponent> resource,
                               std::shared_ptr<EventComponent> events)
    : m_resource(std::move(resource)), m_events(std::move(events)), m_state(std::make_shared<State>()) {
    if (!m_resource || !m_events)
        throw std::invalid_argument("a scene component needs a resource and an event component");
    m_state->owner = this;
}

SceneComponent::~SceneComponent() {
    m_state->owner = nullptr;
}

void SceneComponent::LoadScene(std::string_view sceneAssetName, int /*priority*/, std::any userData) {
    const std::string name(sceneAssetName);
    const char* refusal = SceneIsLoading(name)     ? "is being loaded"
                          : SceneIsUnloading(name) ? "is being unloaded"
                          : SceneIsLoaded(name)    ? "is already loaded"
                                                   : nullptr;
    if (refusal) {
        Failed(name, "Scene asset '" + name + "' " + refusal + ".", userData);
        return;
    }
    m_state->loading.insert(name);
    LoadAssetCallbacks callbacks;
    std::weak_ptr<State> state = m_state;
    callbacks.success = [state](const std::string& asset, Object* obj, float duration, const std::any& data) {
        if (auto s = state.lock(); s && s->owner) s->owner->Loaded(asset, obj, duration, data);
    };
    callbacks.failure = [state](const std::string& asset, LoadResourceStatus status,
                                const std::string& message, const std::any& data) {
        auto s = state.lock();
        if (!s || !s->owner) return;
        s->loading.erase(asset);
        s->owner->Failed(asset, std::string(LoadResourceStatusName(status)) + ": " + message, data);
    };
    m_resource->LoadAsset(name, AssetKind::TextAsset, callbacks, std::move(userData));
}

void SceneComponent::Loaded(const std::string& name, Object* asset, float duration,
                            const std::any& userData) {
    m_state->loading.erase(name);
    const auto* text = dynamic_cast<const TextAsset*>(asset);
    std::vector<ObjectSpec> specs;
    try {
        if (!text) throw std::runtime_error("not a scene file");
        specs = ParseSceneFile(text->Text());
    } catch (const std::exception& e) {
        m_resource->UnloadAsset(asset);
        Failed(name, "Scene asset '" + name + "' is malformed: " + e.what(), userData);
        return;
    }
    m_resource->UnloadAsset(asset);  // the objects are made; the file is not needed any more
    LoadedScene scene = SceneManager::Add(GetSceneName(name), name, Build(specs));
    m_state->loaded.emplace(name, scene);
    m_state->order.push_back(name);
    LoadSceneSuccessEventArgs e;
    e.SceneAssetName = name;
    e.Duration = duration;
    e.UserData = userData;
    m_events->FireNow(this, e);
}

void SceneComponent::Failed(const std::string& name, const std::string& message, const std::any& userData) {
    Debug::LogError("Load scene failure, scene asset name '" + name + "', error message '" + message + "'.");
    LoadSceneFailureEventArgs e;
    e.SceneAssetName = name;
    e.ErrorMessage = message;
    e.UserData = userData;
    m_events->FireNow(this, e);
}

void SceneComponent::UnloadScene(std::string_view sceneAssetName, std::any userData) {
    const std::string name(sceneAssetName);
    if (!SceneIsLoaded(name) || SceneIsUnloading(name)) {
        Debug::LogError("Unload scene failure, scene asset '" + name +
                        "' is not loaded or is being unloaded.");
        UnloadSceneFailureEventArgs e;
        e.SceneAssetName = name;
        e.UserData = std::move(userData);
        m_events->FireNow(this, e);
        return;
    }
    m_state->unloading.insert(name);
    std::weak_ptr<State> state = m_state;
    MainThread::Post([state, name, data = std::move(userData)] {
        if (auto s = state.lock(); s && s->owner) s->owner->Unloaded(name, data);
    });
}

void SceneComponent::Unloaded(const std::string& name, const std::any& userData) {
    m_state->unloading.erase(name);
    auto it = m_state->loaded.find(name);
    if (it != m_state->loaded.end()) {
        for (GameObject* root : it->second.GetRootGameObjects())
            Object::Destroy(root);
        SceneManager::Remove(it->second);
        m_state->loaded.erase(it);
        std::erase(m_state->order, name);
    }
    UnloadSceneSuccessEventArgs e;
    e.SceneAssetName = name;
    e.UserData = userData;
    m_events->FireNow(this, e);
}

bool SceneComponent::SceneIsLoaded(std::string_view sceneAssetName) const {
    return m_state->loaded.contains(std::string(sceneAssetName));
}

bool SceneComponent::SceneIsLoading(std::string_view sceneAssetName) const {
    return m_state->loading.contains(std::string(sceneAssetName));
}

bool SceneComponent::SceneIsUnloading(std::string_view sceneAssetName) const {
    return m_state->unloading.contains(std::string(sceneAssetName));
}

std::vector<std::string> SceneComponent::GetLoadedSceneAssetNames() const {
    return m_state->order;
}

std::string SceneComponent::GetSceneName(std::string_view sceneAssetName) {
    const bool valid = sceneAssetName.size() > kScenePrefix.size() + kSceneExtension.size() &&
                       sceneAssetName.starts_with(kScenePrefix) && sceneAssetName.ends_with(kSceneExtension);
    if (!valid) {
        Debug::LogError("Scene asset name '" + std::string(sceneAssetName) + "' is invalid.");
        return {};
    }
    std::string_view name = sceneAssetName.substr(0, sceneAssetName.size() - kSceneExtension.size());
    if (const auto slash = name.rfind('/'); slash != std::string_view::npos) name.remove_prefix(slash + 1);
    return std::string(name);
}

}  // namespace engine
