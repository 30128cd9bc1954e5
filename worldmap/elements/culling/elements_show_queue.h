#pragma once
// The show queue: shows of prioritised objects wait per priority and hides of registered elements
// wait in one queue; FixedUpdate drains a few of each per physics step, lower priorities first. A
// show request for an object waiting to hide cancels the hide, and a hide request for one waiting
// to show cancels the show. Main thread only.

#include <deque>
#include <map>
#include <vector>

#include "worldmap/elements/culling/render_queue_object.h"

namespace Game::SceneCull {

class ElementsShowQueue {
public:
    static int CurZoomType;
    static int ShowMax;
    static int HideMax;
    static int AreaShowMax;
    static bool IsImmediatelyHide;

    // Shows the object when its cull layer is at least CurZoomType.
    static void TryOnShow(IElementRenderQueue* sceneObject, engine::Transform* root);
    static void OnShow(IElementRenderQueue* sceneObject, engine::Transform* root);
    static void OnHide(IElementRenderQueue* sceneObject, bool IsImmediately);
    static void OnHide(IElementRenderQueue* sceneObject) { OnHide(sceneObject, false); }
    static void FixedUpdate();
    // Empties every queue and clears the waiting flags of the objects in them.
    static void Clear();
    // Takes the object out of both queues and clears its waiting flags; an object about to be
    // destroyed leaves the queue this way first.
    static void Forget(IElementRenderQueue* sceneObject);

    // Read access for the camera and tests.
    static const std::vector<int>& PriorityKeys() { return _PriorityKeys; }
    static std::size_t ShowQueueCount(int priority);
    static std::size_t HideQueueCount() { return _HideQueue.size(); }

private:
    static std::map<int, std::deque<RenderQueueObject>> _ShowQueue;
    static std::deque<IElementRenderQueue*> _HideQueue;
    static std::vector<int> _PriorityKeys;
};

}  // namespace Game::SceneCull
