// The enemy spawner's skin caches: merged materials by model name, and skin textures and
// materials by asset path, each path loaded once and served to every material or renderer that
// asked for it while it loaded. Also the flow seam's skin calls, answered by the spawner.
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "assets/resource_manager.h"
#include "battle/flow/enemy_manager.h"
#include "battle/flow/flow_links.h"
#include "battle/units/i_replay_links.h"
#include "platform/core/game_object.h"
#include "platform/render/material.h"
#include "platform/render/renderer.h"
#include "platform/render/shader.h"
#include "platform/render/texture.h"
#include "platform/resource/asset_decoder.h"
#include "platform/resource/resource_component.h"
#include "platform/resource/template_properties.h"
#include "util/e_res_cache_policy.h"
#include "util/game_entry.h"

namespace {

// Changes the look of enemies and avoids loading the same asset twice. The first request for a
// path starts the load, and later ones add their instance id to that path's waiting list until the
// asset arrives. A second map, keyed by instance id, remembers which path each waiting material or
// renderer asked for last, so an older load that finishes does not claim it. The scene properties
// fill the material and key lists, and the FlowLinks calls reach all this through the manager's
// instance.
constexpr std::int32_t kSetEnemyTexture = 23;
constexpr std::int32_t kSetEnemyMaterial = 24;
constexpr const char* kEmissionMap = "_EmissionMap";

// The same texture serves as the main and the emission map, so the two always change together.
void ApplyTexture(engine::Material& material, const std::shared_ptr<engine::Texture2D>& texture) {
    material.SetMainTexture(texture);
    material.SetTexture(kEmissionMap, texture);
}

// With isCopyMaterial the renderer keeps its own material and only takes over the properties, so
// later changes to it leave the cached one alone. Otherwise the renderer uses the cached material
// itself, and a change to that shows on every renderer sharing it.
void ApplyMaterial(engine::SkinnedMeshRenderer& renderer, const std::shared_ptr<engine::Material>& material,
                   bool isCopyMaterial) {
    if (isCopyMaterial) {
        if (auto own = renderer.GetMaterial()) own->CopyPropertiesFromMaterial(*material);
    } else {
        renderer.SetSharedMaterial(material);
    }
}

}  // namespace

// A second save under the same key replaces the first material.
void EnemyManager::SaveMaterial(const std::string& _key, std::shared_ptr<engine::Material> _material) {
    RW_PATCH(EnemyManager, SaveMaterial, _key, _material);
    Dic_ReLoadMaterial[_key] = std::move(_material);
}

// On a miss the output argument is left as the caller set it.
bool EnemyManager::TryGetMaterial(const std::string& _key, std::shared_ptr<engine::Material>& material) {
    RW_PATCH(EnemyManager, TryGetMaterial, _key, material);
    const auto it = Dic_ReLoadMaterial.find(_key);
    if (it == Dic_ReLoadMaterial.end()) return false;
    material = it->second;
    return true;
}

void EnemyManager::SetMainTextureR(engine::Renderer* renderer, const std::string& key) {
    RW_PATCH(EnemyManager, SetMainTextureR, renderer, key);
    if (!renderer) return;
    engine::GameObject* object = renderer->GetGameObject();
    // The request is recorded with its path before it is applied, even if the texture still has to
    // load.
    BattleLinks::Replay().RecordValuesEvent([object, &key]() -> std::optional<RecordedEvent> {
        return RecordedEvent{object, kSetEnemyTexture, {key}};
    });
    SetMainTexture(renderer->GetMaterial(), key);
}

// Applies a loaded texture at once, otherwise leaves the material waiting for it. A new path goes
// from Noload to Loading here, and OnSkinTextureLoaded makes it Loaded.
void EnemyManager::SetMainTexture(const std::shared_ptr<engine::Material>& material, const std::string& key) {
    RW_PATCH(EnemyManager, SetMainTexture, material, key);
    if (!material) return;
    auto it = mModelTextures.find(key);
    if (it != mModelTextures.end()) {
        if (it->second.state == ChangeSkinState::Loaded) {
            // A path whose load failed is also Loaded, but with a null texture. The material then
            // keeps its look and the load is not tried again.
            if (it->second.texture) ApplyTexture(*material, it->second.texture);
            return;
        }
        if (it->second.state != ChangeSkinState::Loading) return;
    } else {
        it = mModelTextures.emplace(key, SkinTexture{}).first;
    }
    const std::int32_t h = material->InstanceId();
    // try_emplace keeps the entry of a material that is already waiting, and the next line points
    // it to the newest path. If material 7 asks for A and then B while both load, it is in both
    // waiting lists, but its lastKey is B.
    ChangeSkinTexture& pending =
        mChangeTextures.try_emplace(h, ChangeSkinTexture{material, {}}).first->second;
    pending.lastKey = key;
    it->second.hashCodes.push_back(h);
    // Only the request that created the entry gets past this line, so a path is loaded once
    // however many materials wait for it.
    if (it->second.state != ChangeSkinState::Noload) return;
    // Must be set before the load starts: the loader may answer before it returns, and setting
    // Loading afterwards would overwrite Loaded.
    it->second.state = ChangeSkinState::Loading;
    // The load may outlive the manager; its result is then dropped.
    engine::Ref<EnemyManager> self(this);
    LoadSkinAsset(key, false, [self, key](std::shared_ptr<engine::Object> asset) {
        if (EnemyManager* m = self.Get()) m->OnSkinTextureLoaded(key, asset);
    });
}

// Ends the wait for one path. A null asset, or one that is not a Texture2D, still marks the path
// as Loaded and releases the waiting materials unchanged.
void EnemyManager::OnSkinTextureLoaded(const std::string& key, const std::shared_ptr<engine::Object>& asset) {
    RW_PATCH(EnemyManager, OnSkinTextureLoaded, key, asset);
    SkinTexture& entry = mModelTextures[key];
    entry.state = ChangeSkinState::Loaded;
    entry.texture = std::dynamic_pointer_cast<engine::Texture2D>(asset);
    // The list is moved out first, which leaves the entry empty and lets the loop run over its own
    // copy.
    const std::vector<std::int32_t> waiting = std::exchange(entry.hashCodes, {});
    for (std::int32_t h : waiting) {
        const auto pending = mChangeTextures.find(h);
        // If material 7 last asked for B, the arrival of A skips it and leaves its entry for B. An
        // id listed twice for the same path finds no entry the second time, since the first pass
        // erased it.
        if (pending == mChangeTextures.end() || pending->second.lastKey != key) continue;
        // The waiting entry does not keep the material alive, so one destroyed in the meantime is
        // passed over.
        if (auto material = pending->second.material.lock(); material && entry.texture)
            ApplyTexture(*material, entry.texture);
        mChangeTextures.erase(pending);
    }
}

// Works like SetMainTexture, but waits by renderer and not by material, and also carries the
// choice between copying and sharing.
void EnemyManager::SetMaterial(engine::SkinnedMeshRenderer* renderer, const std::string& key,
                               bool isCopyMaterial) {
    RW_PATCH(EnemyManager, SetMaterial, renderer, key, isCopyMaterial);
    if (!renderer) return;
    engine::GameObject* object = renderer->GetGameObject();
    BattleLinks::Replay().RecordValuesEvent([object, &key, isCopyMaterial]() -> std::optional<RecordedEvent> {
        return RecordedEvent{object, kSetEnemyMaterial, {key, isCopyMaterial}};
    });
    auto it = mModelMaterials.find(key);
    if (it != mModelMaterials.end()) {
        if (it->second.state == ChangeSkinState::Loaded) {
            if (it->second.material) ApplyMaterial(*renderer, it->second.material, isCopyMaterial);
            return;
        }
        if (it->second.state != ChangeSkinState::Loading) return;
    } else {
        it = mModelMaterials.emplace(key, SkinMaterial{}).first;
    }
    const std::int32_t h = renderer->InstanceId();
    ChangeSkinMaterial& pending =
        mChangeMaterials.try_emplace(h, ChangeSkinMaterial{renderer, {}, false}).first->second;
    pending.lastKey = key;
    // The flag follows the latest request, as the path does, so a renderer that asks twice gets
    // the mode it asked for last.
    pending.isCopyMaterial = isCopyMaterial;
    // Every request joins its path's waiting list, so a renderer that switches paths while the
    // first loads is served by the second (as textures are).
    it->second.hashCodes.push_back(h);
    if (it->second.state != ChangeSkinState::Noload) return;
    // Set before the load for the same reason as with textures: the answer can come within the
    // call.
    it->second.state = ChangeSkinState::Loading;
    engine::Ref<EnemyManager> self(this);
    LoadSkinAsset(key, true, [self, key](std::shared_ptr<engine::Object> asset) {
        if (EnemyManager* m = self.Get()) m->OnSkinMaterialLoaded(key, asset);
    });
}

// Mirrors OnSkinTextureLoaded for renderers. A renderer that no longer exists gives null and is
// skipped, and a failed load changes nothing on those waiting.
void EnemyManager::OnSkinMaterialLoaded(const std::string& key,
                                        const std::shared_ptr<engine::Object>& asset) {
    RW_PATCH(EnemyManager, OnSkinMaterialLoaded, key, asset);
    SkinMaterial& entry = mModelMaterials[key];
    entry.state = ChangeSkinState::Loaded;
    entry.material = std::dynamic_pointer_cast<engine::Material>(asset);
    const std::vector<std::int32_t> waiting = std::exchange(entry.hashCodes, {});
    for (std::int32_t h : waiting) {
        const auto pending = mChangeMaterials.find(h);
        if (pending == mChangeMaterials.end() || pending->second.lastKey != key) continue;
        if (engine::SkinnedMeshRenderer* renderer = pending->second.renderer.Get();
            renderer && entry.material)
            ApplyMaterial(*renderer, entry.material, pending->second.isCopyMaterial);
        mChangeMaterials.erase(pending);
    }
}

// Loads one asset and passes it to done, with null for a failure. When skinAssetLoader is set it
// takes over the whole load, including the duty to call done, without which the path would stay in
// Loading.
void EnemyManager::LoadSkinAsset(const std::string& path, bool isMaterial, SkinAssetDone done) {
    RW_PATCH(EnemyManager, LoadSkinAsset, path, isMaterial, done);
    if (skinAssetLoader) {
        skinAssetLoader(path, isMaterial, std::move(done));
        return;
    }
    // The caches keep what they load: the owning pointer comes from the resource component.
    auto hand = [done](engine::Object* asset) {
        engine::ResourceComponent* resource = GameEntry::Resource();
        done(asset && resource ? resource->SharedAsset(asset) : nullptr);
    };
    try {
        // Materials go into the permanent cache and textures into the cache for the scene.
        ResourceManager::Load(path, engine::Unowned(std::move(hand)),
                              isMaterial ? eResCachePolicy::PermanentCache : eResCachePolicy::SceneCache);
    } catch (...) {
        done(nullptr);  // a bad path fails the load: the waiting ones are released unchanged
    }
}

// The names are the same ones RegisterSceneProperties registers. A new list has to be added in
// both places, because the set-up code uses the returned pointer without a null test.
EnemyManager::Materials* EnemyManager::MaterialsNamed(std::string_view name) {
    if (name == "materialsInfantry") return &materialsInfantry;
    if (name == "materialsPikeman") return &materialsPikeman;
    if (name == "materialsArcher") return &materialsArcher;
    if (name == "materialsCavalry") return &materialsCavalry;
    if (name == "materialsBird") return &materialsBird;
    return nullptr;
}

const EnemyManager::Materials* EnemyManager::MaterialsNamed(std::string_view name) const {
    // The cast only reuses the lookup above; the result goes back as a pointer to const, so a
    // const manager's lists stay read-only.
    return const_cast<EnemyManager*>(this)->MaterialsNamed(name);
}

namespace {

[[noreturn]] void RefuseEnemyLook(const std::string& message) {
    throw engine::resource_detail::LoadFailure(engine::LoadResourceStatus::AssetError, message);
}

// Returns the names in the order given. An empty list is accepted, but one empty or non-text entry
// refuses the whole list.
std::vector<std::string> EnemyLookNames(const nlohmann::json& value, const std::string& where) {
    if (!value.is_array()) RefuseEnemyLook(where + " is not a list of names");
    std::vector<std::string> names;
    for (const nlohmann::json& name : value) {
        if (!name.is_string() || name.get<std::string>().empty())
            RefuseEnemyLook(where + " holds an entry that is not a name");
        names.push_back(name.get<std::string>());
    }
    return names;
}

// Works in two steps: the names are checked when the property is read, and the materials are
// created when the set-up runs on a component. Each manager therefore gets materials of its own.
void RegisterEnemyMaterials(const char* field) {
    engine::resource_detail::RegisterComponentProperty(
        "EnemyManager", field,
        [field](const nlohmann::json& value,
                const std::string& where) -> engine::resource_detail::ComponentSetup {
            std::vector<std::string> names = EnemyLookNames(value, where);
            // field is captured as a bare pointer, which holds because the callers pass string
            // literals.
            return [field, names = std::move(names)](engine::Component& c) {
                auto* manager = dynamic_cast<EnemyManager*>(&c);
                if (!manager) RefuseEnemyLook("'" + std::string(field) + "' set on another component");
                EnemyManager::Materials* materials = manager->MaterialsNamed(field);
                // The list is replaced, not extended, so running the set-up again does not double
                // the materials.
                materials->clear();
                for (const std::string& name : names) {
                    // Each name does two jobs: it selects the shader and becomes the name of the
                    // new material.
                    auto material = std::make_shared<engine::Material>(engine::Shader::Find(name));
                    material->SetName(name);
                    materials->push_back(std::move(material));
                }
            };
        });
}

}  // namespace

void EnemyManager::RegisterSceneProperties() {
    for (const char* field :
         {"materialsInfantry", "materialsPikeman", "materialsArcher", "materialsCavalry", "materialsBird"})
        RegisterEnemyMaterials(field);
    engine::resource_detail::RegisterComponentProperty(
        "EnemyManager", "keyTextures",
        [](const nlohmann::json& value, const std::string& where) -> engine::resource_detail::ComponentSetup {
            if (!value.is_object()) RefuseEnemyLook(where + " is not an object of key lists");
            std::map<std::string, std::vector<std::string>, std::less<>> lists;
            for (const auto& [name, keys] : value.items()) {
                // rfind with position 0 tests only the start of the name: "key_textures_a" passes
                // and "my_key_textures" is refused.
                if (name.rfind("key_textures", 0) != 0)
                    RefuseEnemyLook(where + "." + name + " is not named key_textures...");
                lists[name] = EnemyLookNames(keys, where + "." + name);
            }
            return [lists = std::move(lists)](engine::Component& c) {
                auto* manager = dynamic_cast<EnemyManager*>(&c);
                if (!manager) RefuseEnemyLook("'keyTextures' set on another component");
                // Assigned as a copy, so the set-up keeps its lists and can serve another
                // component.
                manager->keyTextures = lists;
            };
        });
}

// ---- the flow seam's skin calls
const std::vector<std::shared_ptr<engine::Material>>* FlowLinks::EnemyMaterials(std::string_view name) {
    // The pointer leads into the manager's own list, so it must not be kept beyond the manager's
    // life. Null means an unknown name or no manager.
    const EnemyManager* m = EnemyManager::Instance();
    return m ? m->MaterialsNamed(name) : nullptr;
}

const std::vector<std::string>* FlowLinks::EnemyTextureKeys(std::string_view name) {
    const EnemyManager* m = EnemyManager::Instance();
    if (!m) return nullptr;
    // Searches the lists set through the keyTextures property, by their full key_textures name. An
    // unknown name gives null, whereas a known but empty list gives a valid pointer.
    const auto it = m->keyTextures.find(name);
    return it == m->keyTextures.end() ? nullptr : &it->second;
}

void FlowLinks::SetMaterial(engine::SkinnedMeshRenderer* renderer, const std::string& key,
                            bool isCopyMaterial) {
    if (EnemyManager* m = EnemyManager::Instance()) m->SetMaterial(renderer, key, isCopyMaterial);
}

void FlowLinks::SetMainTextureR(engine::Renderer* renderer, const std::string& key) {
    if (EnemyManager* m = EnemyManager::Instance()) m->SetMainTextureR(renderer, key);
}

std::shared_ptr<engine::Material> FlowLinks::TryGetMaterial(const std::string& key) {
    // Starts as null and stays so if there is no manager or no saved material under the key.
    std::shared_ptr<engine::Material> material;
    if (EnemyManager* m = EnemyManager::Instance()) m->TryGetMaterial(key, material);
    return material;
}

void FlowLinks::SaveMaterial(const std::string& key, std::shared_ptr<engine::Material> material) {
    if (EnemyManager* m = EnemyManager::Instance()) m->SaveMaterial(key, std::move(material));
}
