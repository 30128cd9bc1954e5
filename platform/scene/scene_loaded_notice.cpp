/*
 * Keeps one function-local static event, built at first use, which listeners and Notify both reach
 * through the same accessor.
 */
#include "platform/scene/scene_loaded_notice.h"

#include "platform/base/no_destructor.h"

namespace engine {

Event<LoadedScene, LoadSceneMode>& SceneLoadedNotice::sceneLoaded() {
    static NoDestructor<Event<LoadedScene, LoadSceneMode>> notice;
    return notice.get();
}

void SceneLoadedNotice::Notify(const LoadedScene& scene, LoadSceneMode mode) {
    sceneLoaded().Invoke(scene, mode);
}

}  // namespace engine
