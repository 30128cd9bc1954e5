/*
 * Loads scene assets into game objects and a navigation mesh, and takes them down again. A load
 * runs from Request through the resource component's callbacks to Loaded, which parses the file,
 * builds the objects, registers scene and mesh, and calls the finish callback that LoadScene or
 * LoadSceneDirect supplied. An unload marks the name, posts a task to the main thread and ends in
 * Drop. The names in loading, unloading and loaded decide which requests are accepted. Delayed
 * callbacks hold the shared state weakly and test its owner, so they do nothing once the component
 * is gone.
 */
#include "platform/scene/scene_component.h"
#include "platform/scene/scene_loaded_notice.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <unordered_set>
#include <utility>

#include "platform/base/debug_log.h"
#include "platform/base/layer_mask.h"
#include "platform/base/main_thread.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/io/asset_folder.h"
#include "platform/io/text_asset.h"
#include "platform/math/quaternion.h"
#include "platform/physics/nav_mesh.h"
#include "platform/physics/nav_mesh_file.h"
#include "platform/resource/resource_component.h"
#include "platform/types/component_types.h"

namespace engine {

// Kept apart from the component so that delayed callbacks can hold it by weak_ptr. owner becomes
// null in the destructor, which also covers a callback that finds the state still alive. loaded
// and order are changed together in Loaded and Drop; meshes has a name only when that scene has
// ground triangles.
struct SceneComponent::State {
    SceneComponent* owner = nullptr;
    std::unordered_set<std::string> loading;
    std::unordered_set<std::string> unloading;
    std::unordered_map<std::string, LoadedScene> loaded;                   // by scene asset name
    std::vector<std::string> order;                                        // loaded names in loading order
    std::unordered_map<std::string, std::shared_ptr<NavMeshData>> meshes;  // by scene asset name
};

namespace {

constexpr std::string_view kScenePrefix = "Assets/";
constexpr std::string_view kSceneExtension = ".vexa";

using ObjectSpec = SceneComponent::ObjectSpec;

// 1e39 is a valid double but lies above the largest float, about 3.4e38, so it is refused. The
// range test is negated so that a NaN, which fails both comparisons, would be refused too.
float Coordinate(const nlohmann::json& v, const std::string& where) {
    if (!v.is_number()) throw std::runtime_error(where + " must be [x, y, z] of numbers");
    const double d = v.get<double>();
    // A number past the float range does not convert (UB), so it is refused.
    if (!(d >= -std::numeric_limits<float>::max() && d <= std::numeric_limits<float>::max()))
        throw std::runtime_error(where + " is out of the float range");
    return static_cast<float>(d);
}

// Also reads "rotation" through key. A missing key gives zero, but a null written in the file is
// not missing and is refused.
Vector3 ReadPosition(const nlohmann::json& o, const std::string& where, const char* key = "position") {
    auto it = o.find(key);
    if (it == o.end()) return {};
    if (!it->is_array() || it->size() != 3) throw std::runtime_error(where + " must be [x, y, z] of numbers");
    return {Coordinate((*it)[0], where), Coordinate((*it)[1], where), Coordinate((*it)[2], where)};
}

// "components": a list of class names, each a name or {"type": name, properties...}; every one
// must be a registered class that can be added by name, and take the properties its entry gives
// (as a template's component entry does).
void ReadComponents(const nlohmann::json& o, const std::string& objectName, ObjectSpec& spec) {
    std::vector<std::string>& out = spec.components;
    auto it = o.find("components");
    if (it == o.end()) return;
    const std::string where = "'components' of '" + objectName + "'";
    if (!it->is_array()) throw std::runtime_error(where + " must be an array");
    for (const auto& c : *it) {
        // type becomes null for an object without "type", so a missing name and one that is not a
        // string end in the same error.
        const nlohmann::json* type = &c;
        if (c.is_object()) {
            auto t = c.find("type");
            type = t == c.end() ? nullptr : &*t;
        }
        if (!type || !type->is_string()) throw std::runtime_error(where + ": each needs a \"type\" name");
        const std::string name = type->get<std::string>();
        const ComponentTypes::Entry* entry = ComponentTypes::Find(name);
        // Refusing unknown names here is what lets Build call Find and add without testing them
        // again.
        if (!entry || !entry->add) throw std::runtime_error(where + ": no component class '" + name + "'");
        out.push_back(name);
        // setups grows in step with components, with an empty slot for a plain name, because Build
        // pairs the two by index.
        spec.setups.push_back(c.is_object() ? resource_detail::ReadComponentProperties(name, c, where)
                                            : nullptr);
    }
}

// Expects specs that ParseScene has checked. made runs parallel to specs, and a parent index is
// smaller than the child's own, so made[spec.parent] already exists when it is read. Only objects
// without a parent are returned, since the others are reached through them.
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
        // A zero rotation, a negative layer and an empty tag mean nothing was asked for, so the
        // object keeps what Create gave it.
        if (spec.rotation != Vector3::Zero())
            go->GetTransform()->SetLocalRotation(Quaternion::Euler(spec.rotation));
        if (spec.layer >= 0) go->SetLayer(spec.layer);
        if (!spec.tag.empty()) go->SetTag(spec.tag);
        made.push_back(go);
    }
    // Components are added once every object stands, so a component's wake finds the whole scene.
    for (std::size_t i = 0; i < specs.size(); ++i)
        for (std::size_t c = 0; c < specs[i].components.size(); ++c) {
            // Properties are applied after add, and only when it returned a component and the
            // entry has a setup.
            Component* added = ComponentTypes::Find(specs[i].components[c])->add(*made[i]);
            if (added && c < specs[i].setups.size() && specs[i].setups[c]) specs[i].setups[c](*added);
        }
    return roots;
}

// "ground": vertices [x, y, z] in the float range, and three vertex indices a triangle.
SceneComponent::GroundSpec ReadSceneGround(const nlohmann::json& scene) {
    SceneComponent::GroundSpec ground;
    // A scene without "ground" yields an empty spec, which Loaded takes to mean that no mesh is
    // wanted.
    if (auto found = scene.find("ground"); found != scene.end()) {
        const nlohmann::json* groundJson = &*found;
        if (!groundJson->is_object()) throw std::runtime_error("'ground' must be an object");
        auto vertices = groundJson->find("vertices");
        auto triangles = groundJson->find("triangles");
        if (vertices == groundJson->end() || !vertices->is_array())
            throw std::runtime_error("'ground.vertices' must be an array");
        if (triangles == groundJson->end() || !triangles->is_array())
            throw std::runtime_error("'ground.triangles' must be an array");
        for (std::size_t i = 0; i < vertices->size(); ++i) {
            const auto& v = (*vertices)[i];
            const std::string where = "'ground.vertices' " + std::to_string(i);
            if (!v.is_array() || v.size() != 3)
                throw std::runtime_error(where + " must be [x, y, z] of numbers");
            ground.vertices.push_back(
                {Coordinate(v[0], where), Coordinate(v[1], where), Coordinate(v[2], where)});
        }
        if (triangles->size() % 3 != 0)
            throw std::runtime_error("'ground.triangles' must hold three indices a triangle");
        const auto count = static_cast<std::int64_t>(ground.vertices.size());
        for (std::size_t i = 0; i < triangles->size(); ++i) {
            const auto& t = (*triangles)[i];
            // The type is tested first because get would throw its own error on a non-number. With
            // 4 vertices, 0 to 3 pass and 4 is refused, as is 1.0, which is not an integer in JSON
            // terms. An unsigned value past the int64 range turns negative in the conversion and
            // is refused as well.
            if (!t.is_number_integer() || t.get<std::int64_t>() < 0 || t.get<std::int64_t>() >= count)
                throw std::runtime_error("'ground.triangles' " + std::to_string(i) +
                                         " is not a vertex index");
            ground.triangles.push_back(static_cast<int>(t.get<std::int64_t>()));
        }
    }
    return ground;
}

// The meshes of the scenes loaded in this process, by scene asset name, with the ground each was
// made from: a mesh is immutable data of its scene, so the scene loaded again (the next battle)
// takes the one it had while its ground is the same.
struct SceneMeshEntry {
    SceneComponent::GroundSpec ground;
    std::shared_ptr<NavMeshData> mesh;
};

// Shared by all scene components and made at first use. An entry stays until ForgetNavMeshes
// clears the map or a load with other ground replaces it.
std::unordered_map<std::string, SceneMeshEntry>& SceneMeshes() {
    static std::unordered_map<std::string, SceneMeshEntry> meshes;
    return meshes;
}

// Compares vertices bit by bit, so 0.0 and -0.0 count as different; the cost of such a mismatch is
// only a mesh made again. The sizes must be compared before std::equal, which reads as many
// vertices from b as a has.
bool SameSceneGround(const SceneComponent::GroundSpec& a, const SceneComponent::GroundSpec& b) {
    return a.triangles == b.triangles && a.vertices.size() == b.vertices.size() &&
           std::equal(a.vertices.begin(), a.vertices.end(), b.vertices.begin(),
                      [](Vector3 x, Vector3 y) { return std::memcmp(&x, &y, sizeof x) == 0; });
}

// The scene's navigation mesh: the one made for it earlier in this process, else its baked file
// ("Assets/Scenes/<name>.navmesh" beside the scene, written by the build), else built from the
// ground now. A baked file that is damaged, foreign or of other ground is refused with a warning.
std::shared_ptr<NavMeshData> SceneGroundMesh(const ResourceComponent& resource, const std::string& name,
                                             const SceneComponent::GroundSpec& ground) {
    auto& meshes = SceneMeshes();
    // The name alone does not decide: a scene file changed under the same name has other ground
    // and gets a new mesh.
    if (auto it = meshes.find(name); it != meshes.end() && SameSceneGround(it->second.ground, ground))
        return it->second.mesh;
    std::shared_ptr<NavMeshData> mesh;
    const std::string bakedPath = SceneComponent::BakedNavMeshPath(name);
    const AssetLoadResult file = AssetFolder::ReadAt(resource.Root(), bakedPath);
    if (file.Succeeded()) {
        try {
            const BakedNavMesh baked = ReadNavMeshFile(file.asset->Bytes());
            // The exception is caught just below, so a file baked from other ground takes the same
            // path as an unreadable one: a warning, then a build.
            if (!baked.BakedFrom(ground.vertices, ground.triangles, NavMeshBuildSettings{}))
                throw NavMeshFileError("baked from other ground or settings");
            mesh = NavMeshData::FromTile(baked.tile);
        } catch (const std::exception& e) {
            Debug::LogWarning("Scene asset '" + name + "': baked navigation mesh '" + bakedPath +
                              "' refused (" + e.what() + "); building it from the ground.");
        }
    } else {
        Debug::Log("Scene asset '" + name + "' has no baked navigation mesh: building it from the ground (" +
                   std::to_string(ground.triangles.size() / 3) + " triangles).");
    }
    // mesh is null here when the baked file was absent or refused. An exception from Build leaves
    // the map as it was and travels on to Loaded, which fails the load.
    if (!mesh) mesh = NavMeshData::Build(ground.vertices, ground.triangles);
    // Replaces an entry made from older ground. A scene still using the old mesh keeps it through
    // its own shared_ptr.
    meshes[name] = {ground, mesh};
    return mesh;
}

}  // namespace

// The whole file is checked before anything is made, so a bad file leaves no objects behind.
std::vector<SceneComponent::ObjectSpec> SceneComponent::ParseSceneFile(std::string_view text) {
    return ParseScene(text).objects;
}

// Reads the ground alone. The objects are not looked at, so their layers and component classes
// need not be registered.
SceneComponent::GroundSpec SceneComponent::ParseGround(std::string_view text) {
    nlohmann::json scene;
    try {
        scene = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        throw std::runtime_error(std::string("not JSON: ") + e.what());
    }
    if (!scene.is_object()) throw std::runtime_error("a scene file is a JSON object");
    return ReadSceneGround(scene);
}

SceneComponent::SceneSpec SceneComponent::ParseScene(std::string_view text) {
    nlohmann::json scene;
    try {
        scene = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {  // a syntax error or a number past double
        throw std::runtime_error(std::string("not JSON: ") + e.what());
    }
    if (!scene.is_object()) throw std::runtime_error("a scene file is a JSON object");
    SceneSpec spec;
    if (auto objects = scene.find("objects"); objects != scene.end()) {
        if (!objects->is_array()) throw std::runtime_error("'objects' must be an array");
        // Maps a name to the index of the latest object that bears it. Names may repeat: after
        // objects A, B, A, a child of A gets parent index 2.
        std::unordered_map<std::string, int> byName;
        for (const auto& o : *objects) {
            if (!o.is_object() || !o.contains("name") || !o.at("name").is_string())
                throw std::runtime_error("object " + std::to_string(spec.objects.size()) + " has no name");
            ObjectSpec one;
            one.name = o.at("name").get<std::string>();
            if (auto p = o.find("parent"); p != o.end()) {
                // A parent that is not a string is handled like an unknown name. The object's own
                // name is entered only after this lookup, so its parent always comes earlier in
                // the list, which Build relies on.
                auto found = p->is_string() ? byName.find(p->get<std::string>()) : byName.end();
                if (found == byName.end())
                    throw std::runtime_error("parent of '" + one.name + "' is not defined before it");
                one.parent = found->second;
            }
            one.position = ReadPosition(o, "'position' of '" + one.name + "'");
            one.rotation = ReadPosition(o, "'rotation' of '" + one.name + "'", "rotation");
            if (auto l = o.find("layer"); l != o.end()) {
                // A layer that is not a string becomes -1 and so shares the error for a name
                // without a layer.
                one.layer = l->is_string() ? LayerMask::NameToLayer(l->get<std::string>()) : -1;
                if (one.layer < 0) throw std::runtime_error("'layer' of '" + one.name + "' names no layer");
            }
            if (auto t = o.find("tag"); t != o.end()) {
                if (!t->is_string() || t->get<std::string>().empty())
                    throw std::runtime_error("'tag' of '" + one.name + "' must be a non-empty text");
                one.tag = t->get<std::string>();
            }
            ReadComponents(o, one.name, one);
            byName[one.name] = static_cast<int>(spec.objects.size());
            spec.objects.push_back(std::move(one));
        }
    }
    spec.ground = ReadSceneGround(scene);
    return spec;
}

// "Assets/Scenes/Town.vexa" gives "Assets/Scenes/Town.navmesh". A name without the scene extension
// just gets ".navmesh" added.
std::string SceneComponent::BakedNavMeshPath(std::string_view sceneAssetName) {
    std::string path(sceneAssetName);
    if (path.ends_with(kSceneExtension)) path.resize(path.size() - kSceneExtension.size());
    return path + ".navmesh";
}

// Drops only the references of the process-wide map. Scenes loaded now keep their meshes through
// State, and the next load reads the baked file or builds again.
void SceneComponent::ForgetNavMeshes() {
    SceneMeshes().clear();
}

// "Town" becomes "Assets/Scenes/Town.vexa". The Direct calls use this full name as their key, so
// they share the loading, unloading and loaded sets with calls that pass an asset name.
std::string SceneComponent::SceneAssetPath(std::string_view sceneName) {
    return "Assets/Scenes/" + std::string(sceneName) + std::string(kSceneExtension);
}

SceneComponent::SceneComponent(std::shared_ptr<ResourceComponent> resource,
                               std::shared_ptr<EventComponent> events)
    : m_resource(std::move(resource)), m_events(std::move(events)), m_state(std::make_shared<State>()) {
    // Tests the members, because the parameters are empty after the moves above.
    if (!m_resource || !m_events)
        throw std::invalid_argument("a scene component needs a resource and an event component");
    m_state->owner = this;
}

SceneComponent::~SceneComponent() {
    // Cleared before the rest, so a callback that can still lock the state finds no owner and
    // returns.
    m_state->owner = nullptr;
    // Its scenes' meshes go with it: a mesh left behind would answer the next component's
    // queries (and each further battle of a process would add one more to search).
    for (const auto& [name, mesh] : m_state->meshes)
        NavMesh::RemoveNavMeshData(mesh);
    m_state->meshes.clear();
}

// The priority is not used: this form is an additive load.
void SceneComponent::LoadScene(std::string_view sceneAssetName, int /*priority*/, std::any userData) {
    LoadScene(sceneAssetName, LoadSceneMode::Additive, std::move(userData));
}

void SceneComponent::LoadScene(std::string_view sceneAssetName, LoadSceneMode mode, std::any userData) {
    const std::string name(sceneAssetName);
    // Held weakly, so a pending load does not keep the state alive after the component.
    std::weak_ptr<State> state = m_state;
    Request(name, mode, userData,
            [state, name, userData](LoadedScene scene, float duration, const std::string& error) {
                auto s = state.lock();
                if (!s || !s->owner) return;
                if (!scene.IsValid()) {
                    s->owner->Failed(name, error, userData);
                    return;
                }
                LoadSceneSuccessEventArgs e;
                e.SceneAssetName = name;
                e.Duration = duration;
                e.UserData = userData;
                // By now the scene is registered, so a handler of this event sees SceneIsLoaded
                // return true for it.
                s->owner->m_events->FireNow(s->owner, e);
            });
}

// Reports through done and fires no event. On failure done receives an invalid scene, so the
// caller must test IsValid. A refused request runs done before this function returns.
void SceneComponent::LoadSceneDirect(std::string_view sceneName, LoadSceneMode mode, DirectLoaded done) {
    const std::string name = SceneAssetPath(sceneName);
    Request(name, mode, {},
            [name, done = std::move(done)](LoadedScene scene, float, const std::string& error) {
                if (!scene.IsValid()) Debug::LogError("Load scene failure, scene '" + name + "': " + error);
                if (done) done(scene);
            });
}

// A refusal calls done(false) at once; success calls done(true) later from the posted task. If the
// component goes before the task runs, done is not called.
void SceneComponent::UnloadSceneDirect(std::string_view sceneName, std::function<void(bool)> done) {
    const std::string name = SceneAssetPath(sceneName);
    if (!SceneIsLoaded(name) || SceneIsUnloading(name)) {
        Debug::LogError("Unload scene failure, scene '" + name + "' is not loaded or is being unloaded.");
        if (done) done(false);
        return;
    }
    // Until the task runs the name is in both loaded and unloading, and this mark is what makes a
    // second unload or a new load be refused.
    m_state->unloading.insert(name);
    std::weak_ptr<State> state = m_state;
    MainThread::Post(engine::Unowned([state, name, done = std::move(done)] {
        auto s = state.lock();
        if (!s || !s->owner) return;
        s->unloading.erase(name);
        // Mark and scene are both gone before done runs, so done may ask for the same scene again.
        s->owner->Drop(name);
        if (done) done(true);
    }));
}

// The common gate of both load forms. A refusal calls finish before Request returns; otherwise
// finish waits for one of the resource callbacks and is skipped if the component is gone by then.
void SceneComponent::Request(const std::string& name, LoadSceneMode mode, std::any userData, Finish finish) {
    // The order chooses the message: a scene being unloaded is still in loaded, so testing loaded
    // earlier would report it as already loaded.
    const char* refusal = SceneIsLoading(name)     ? "is being loaded"
                          : SceneIsUnloading(name) ? "is being unloaded"
                          : SceneIsLoaded(name)    ? "is already loaded"
                                                   : nullptr;
    if (refusal) {
        finish({}, 0.0f, "Scene asset '" + name + "' " + refusal + ".");
        return;
    }
    // Marked before LoadAsset, so a callback that ran within that call would find the mark to
    // erase.
    m_state->loading.insert(name);
    LoadAssetCallbacks callbacks;
    std::weak_ptr<State> state = m_state;
    callbacks.success = [state, mode, finish](const std::string& asset, Object* obj, float duration,
                                              const std::any&) {
        if (auto s = state.lock(); s && s->owner) s->owner->Loaded(asset, mode, obj, duration, finish);
    };
    callbacks.failure = [state, finish](const std::string& asset, LoadResourceStatus status,
                                        const std::string& message, const std::any&) {
        auto s = state.lock();
        if (!s || !s->owner) return;
        // Erased by the name the callback passes, before finish runs, so finish may request the
        // scene again.
        s->loading.erase(asset);
        finish({}, 0.0f, std::string(LoadResourceStatusName(status)) + ": " + message);
    };
    m_resource->LoadAsset(name, AssetKind::TextAsset, callbacks, std::move(userData));
}

void SceneComponent::Loaded(const std::string& name, LoadSceneMode mode, Object* asset, float duration,
                            const Finish& finish) {
    // Cleared first, so the name can be requested again whether the load goes through or fails
    // below.
    m_state->loading.erase(name);
    const auto* text = dynamic_cast<const TextAsset*>(asset);
    SceneSpec spec;
    std::shared_ptr<NavMeshData> mesh;
    try {
        // The cast gives null for a missing asset or one of another class. Throwing inside the try
        // sends that case through the same cleanup as a malformed file.
        if (!text) throw std::runtime_error("not a scene file");
        spec = ParseScene(text->Text());
        // The mesh is made here, before any object, so a failure in it leaves nothing of the scene
        // to undo.
        if (!spec.ground.triangles.empty()) mesh = SceneGroundMesh(*m_resource, name, spec.ground);
    } catch (const std::exception& e) {
        m_resource->UnloadAsset(asset);
        finish({}, 0.0f, "Scene asset '" + name + "' is malformed: " + e.what());
        return;
    }
    // spec holds its own copies of the names and numbers, so Build can run without the asset. text
    // must not be used from here on.
    m_resource->UnloadAsset(asset);  // the objects are made; the file is not needed any more
    // Read before the new scene becomes active; afterwards GetActiveScene would return the new
    // one. In additive mode this stays invalid and nothing is replaced.
    const LoadedScene replaced =
        mode == LoadSceneMode::Single ? SceneManager::GetActiveScene() : LoadedScene();
    LoadedScene scene = SceneManager::Add(GetSceneName(name), name, Build(spec.objects));
    m_state->loaded.emplace(name, scene);
    m_state->order.push_back(name);
    if (mesh) {
        NavMesh::AddNavMeshData(mesh);
        // The same pointer is kept under the scene's name so that Drop and the destructor can
        // remove exactly this mesh.
        m_state->meshes.emplace(name, std::move(mesh));
    }
    // The new scene is registered and active before the old one goes. Only the previously active
    // scene is taken away; others loaded beside it stay.
    if (mode == LoadSceneMode::Single) {
        SceneManager::SetActiveScene(scene);
        if (replaced.IsValid()) {
            // A path found in loaded belongs to this component, so Drop must also clear its order
            // entry and mesh.
            if (const std::string path = replaced.Path(); m_state->loaded.contains(path)) {
                Drop(path);
            } else {  // a scene the game named (the start scene): only its objects go
                for (GameObject* root : replaced.GetRootGameObjects())
                    Object::Destroy(root);
                SceneManager::Remove(replaced);
            }
        }
    }
    // Listeners are told after a replaced scene has been removed and before the requester's finish
    // runs.
    SceneLoadedNotice::Notify(scene, mode);
    // Comes last because finish runs the caller's code, which may start another load or unload.
    finish(scene, duration, {});
}

// Serves LoadScene, whose failures go out as an event; LoadSceneDirect writes its own log line
// instead.
void SceneComponent::Failed(const std::string& name, const std::string& message, const std::any& userData) {
    Debug::LogError("Load scene failure, scene asset name '" + name + "', error message '" + message + "'.");
    LoadSceneFailureEventArgs e;
    e.SceneAssetName = name;
    e.ErrorMessage = message;
    e.UserData = userData;
    m_events->FireNow(this, e);
}

// A refusal fires the failure event before this returns. An accepted unload only sets the mark
// here, and the objects go when the posted task calls Unloaded.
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
    MainThread::Post(engine::Unowned([state, name, data = std::move(userData)] {
        if (auto s = state.lock(); s && s->owner) s->owner->Unloaded(name, data);
    }));
}

// name must not refer to a string inside loaded or order, since those are erased while it is still
// being read.
void SceneComponent::Drop(const std::string& name) {
    auto it = m_state->loaded.find(name);
    // The scene may be gone already: when a Single load replaces it while its unload is pending,
    // the later task finds nothing and returns here.
    if (it == m_state->loaded.end()) return;
    for (GameObject* root : it->second.GetRootGameObjects())
        Object::Destroy(root);
    // Uses the iterator, so it has to come before the erase below.
    SceneManager::Remove(it->second);
    m_state->loaded.erase(it);
    std::erase(m_state->order, name);
    if (auto mesh = m_state->meshes.find(name); mesh != m_state->meshes.end()) {
        NavMesh::RemoveNavMeshData(mesh->second);
        m_state->meshes.erase(mesh);
    }
}

void SceneComponent::Unloaded(const std::string& name, const std::any& userData) {
    // The mark and the scene go before the event is fired, so a handler may load the same scene
    // again.
    m_state->unloading.erase(name);
    Drop(name);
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

// Returns a copy in loading order. A scene being unloaded is still listed until its task has run.
std::vector<std::string> SceneComponent::GetLoadedSceneAssetNames() const {
    return m_state->order;
}

std::string SceneComponent::GetSceneName(std::string_view sceneAssetName) {
    // The size must exceed prefix and extension together, 7 + 5 = 12 characters, so
    // "Assets/.vexa", with nothing between them, is refused.
    const bool valid = sceneAssetName.size() > kScenePrefix.size() + kSceneExtension.size() &&
                       sceneAssetName.starts_with(kScenePrefix) && sceneAssetName.ends_with(kSceneExtension);
    if (!valid) {
        Debug::LogError("Scene asset name '" + std::string(sceneAssetName) + "' is invalid.");
        return {};
    }
    // The extension is cut first, then everything up to the last slash: "Assets/Scenes/Town.vexa"
    // becomes "Assets/Scenes/Town" and then "Town".
    std::string_view name = sceneAssetName.substr(0, sceneAssetName.size() - kSceneExtension.size());
    if (const auto slash = name.rfind('/'); slash != std::string_view::npos) name.remove_prefix(slash + 1);
    return std::string(name);
}

}  // namespace engine
