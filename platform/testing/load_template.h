#pragma once
// Loads a template (an object asset such as "Assets/X.prefab") below a folder, running the
// player's frames until it arrives, and makes a copy of it in the scene: the copy, or null with
// the loader's message. The template itself goes with its loader.

#include <any>
#include <filesystem>
#include <string>

#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "platform/resource/resource_component.h"

namespace engine::test {

inline GameObject* InstantiateTemplate(Player& player, const std::filesystem::path& root,
                                       const std::string& asset, std::string& failure) {
    ResourceComponent resources(root, AssetFolder::ReadOn::Caller);
    GameObject* loaded = nullptr;
    failure.clear();
    LoadAssetCallbacks callbacks;
    callbacks.success = [&loaded](const std::string&, Object* object, float, const std::any&) {
        loaded = dynamic_cast<GameObject*>(object);
    };
    callbacks.failure = [&failure](const std::string&, LoadResourceStatus, const std::string& message,
                                   const std::any&) { failure = message; };
    resources.LoadAsset(asset, AssetKind::GameObject, callbacks);
    for (int i = 0; i < 3 && !loaded && failure.empty(); ++i)
        player.RunFrame();
    return loaded ? Instantiate(loaded) : nullptr;
}

}  // namespace engine::test
