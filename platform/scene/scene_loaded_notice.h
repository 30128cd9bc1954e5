#pragma once
// The engine's scene-loaded notice (SceneManager.sceneLoaded): after every scene load (its
// objects made and, for a Single load, the replaced scene gone), before the loader's own answer,
// with the scene (its name says which) and the mode it was loaded in. Process-wide, as the
// engine's is; listeners remove themselves by id. Main thread only.

#include "platform/base/event.h"
#include "platform/scene/scene_manager.h"

namespace engine {

class SceneLoadedNotice {
public:
    SceneLoadedNotice() = delete;

    static Event<LoadedScene, LoadSceneMode>& sceneLoaded();
    // Tells the listeners (the scene component's side).
    static void Notify(const LoadedScene& scene, LoadSceneMode mode);
};

}  // namespace engine
