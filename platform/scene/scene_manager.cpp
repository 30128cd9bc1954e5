/*
 * Keeps the running player's scenes in one list, with the handle of the active one, and answers
 * lookups from it. A LoadedScene carries nothing but a number: each read of its name, path or
 * roots searches the list again, so a handle whose entry was removed finds nothing. Without a
 * player the queries give an empty answer, while adding a scene throws. Add, AddStartScene and
 * Remove together keep the rule that the active handle names a listed scene whenever the list is
 * not empty.
 */
#include "platform/scene/scene_manager.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "platform/core/player.h"

namespace engine {

namespace {

struct Entry {
    std::uint64_t handle = 0;
    std::string name;
    std::string path;
    std::vector<Ref<GameObject>> roots;
};

// One list per player, so a new player starts without the scenes of the last one.
struct LoadedScenes : PlayerService {
    std::vector<Entry> scenes;  // in loading order
    std::uint64_t active = 0;   // handle of the active scene
};

// Counts up from 1 across all players, so a handle kept from an earlier player matches nothing in
// a later one; 0 is left free to mean no scene.
std::uint64_t NextHandle() {
    static std::uint64_t next = 0;
    return ++next;
}

LoadedScenes* Scenes() {
    Player* player = Player::Current();
    return player ? &player->GetService<LoadedScenes>() : nullptr;
}

// The pointer leads into the vector, so it holds only until the next Add, AddStartScene or Remove.
const Entry* Find(std::uint64_t handle) {
    LoadedScenes* scenes = handle ? Scenes() : nullptr;
    if (!scenes) return nullptr;
    for (const Entry& e : scenes->scenes)
        if (e.handle == handle) return &e;
    return nullptr;
}

// The handle of the first scene, in loading order, whose field matches; 0 when none.
std::uint64_t FindHandle(std::string Entry::*field, std::string_view value) {
    if (LoadedScenes* scenes = Scenes())
        for (const Entry& e : scenes->scenes)
            if (e.*field == value) return e.handle;
    return 0;
}

}  // namespace

bool LoadedScene::IsValid() const {
    return Find(m_handle) != nullptr;
}

std::string LoadedScene::Name() const {
    const Entry* e = Find(m_handle);
    return e ? e->name : std::string();
}

std::string LoadedScene::Path() const {
    const Entry* e = Find(m_handle);
    return e ? e->path : std::string();
}

std::vector<GameObject*> LoadedScene::GetRootGameObjects() const {
    std::vector<GameObject*> roots;
    if (const Entry* e = Find(m_handle))
        for (const auto& r : e->roots)
            if (r) roots.push_back(r.Get());
    return roots;
}

LoadedScene SceneManager::GetSceneByName(std::string_view name) {
    return LoadedScene(FindHandle(&Entry::name, name));
}

LoadedScene SceneManager::GetSceneByPath(std::string_view path) {
    return LoadedScene(FindHandle(&Entry::path, path));
}

int SceneManager::SceneCount() {
    LoadedScenes* scenes = Scenes();
    return scenes ? static_cast<int>(scenes->scenes.size()) : 0;
}

LoadedScene SceneManager::GetSceneAt(int index) {
    LoadedScenes* scenes = Scenes();
    if (!scenes || index < 0 || index >= static_cast<int>(scenes->scenes.size())) return {};
    return LoadedScene(scenes->scenes[static_cast<std::size_t>(index)].handle);
}

LoadedScene SceneManager::GetActiveScene() {
    LoadedScenes* scenes = Scenes();
    return scenes && Find(scenes->active) ? LoadedScene(scenes->active) : LoadedScene();
}

bool SceneManager::SetActiveScene(const LoadedScene& scene) {
    if (!scene.IsValid()) return false;
    // A valid scene implies a current player, so Scenes() is not null here.
    Scenes()->active = scene.m_handle;
    return true;
}

LoadedScene SceneManager::Add(std::string name, std::string path, std::vector<Ref<GameObject>> roots) {
    LoadedScenes* scenes = Scenes();
    if (!scenes) throw std::logic_error("a scene is loaded into a running player");
    const std::uint64_t handle = NextHandle();
    scenes->scenes.push_back(Entry{handle, std::move(name), std::move(path), std::move(roots)});
    if (!Find(scenes->active)) scenes->active = handle;
    return LoadedScene(handle);
}

LoadedScene SceneManager::AddStartScene(std::string name, std::vector<Ref<GameObject>> roots) {
    LoadedScenes* scenes = Scenes();
    if (!scenes) throw std::logic_error("a scene is loaded into a running player");
    const std::uint64_t handle = NextHandle();
    // Scenes already listed move up one index: handles [1, 2] with 1 active become [3, 1, 2], and
    // 1 stays active because the choice is kept by handle, not by index.
    scenes->scenes.insert(scenes->scenes.begin(),
                          Entry{handle, std::move(name), std::string(), std::move(roots)});
    if (!Find(scenes->active)) scenes->active = handle;
    return LoadedScene(handle);
}

void SceneManager::Remove(const LoadedScene& scene) {
    LoadedScenes* scenes = Scenes();
    if (!scenes) return;
    std::erase_if(scenes->scenes, [&scene](const Entry& e) { return e.handle == scene.m_handle; });
    // Must follow the erase, or front() could still be the scene being removed.
    if (scenes->active == scene.m_handle)
        scenes->active = scenes->scenes.empty() ? 0 : scenes->scenes.front().handle;
}

}  // namespace engine
