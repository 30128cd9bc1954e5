#pragma once
// Streams scene objects in and out around a detector. The host (a component on the same object)
// calls Init with the region's box, adds its objects once, and hands its detector to
// RefreshDetector every frame. Whenever the detector has moved (or a refresh is forced) and the
// refresh interval has passed, the tree is walked: objects that came into range are shown,
// objects that left it wait in a queue of at most maxCreateCount, still shown, until a trim
// (after maxDestroyTime seconds of movement) hides all but the minCreateCount lightest; with
// minCreateCount 0 they are hidden at once. Shows and hides run at once, or (asyn) through a
// coroutine that waits until the end of the frame after each hide and each show that returns
// true.
//
// The host keeps a removed object alive until it is hidden: a shown object that is removed
// leaves by the out-of-range path. The host must not add or remove objects from inside a show or
// hide that a walk runs. A destroyed controller hides nothing. Main thread.

#include <cstdint>
#include <deque>
#include <list>
#include <memory>
#include <unordered_map>

#include "platform/core/coroutine.h"
#include "platform/core/mono_behaviour.h"
#include "platform/core/object.h"
#include "platform/core/ref.h"
#include "platform/math/vector3.h"
#include "worldmap/elements/scenetree/i_detector.h"
#include "worldmap/elements/scenetree/i_scene_object.h"
#include "worldmap/elements/scenetree/i_separate_tree.h"
#include "worldmap/elements/scenetree/priority_queue.h"
#include "worldmap/elements/scenetree/scene_object.h"
#include "worldmap/elements/scenetree/tree_type.h"

namespace WorldMapFrameWork {

class SceneObjectLoadController : public engine::MonoBehaviour {
public:
    // Heavier first: 1 when y weighs less than x, 0 when equal, -1 otherwise (a NaN included).
    class SceneObjectWeightComparer {
    public:
        int Compare(const std::shared_ptr<SceneObject>& x, const std::shared_ptr<SceneObject>& y) const;
    };

    SceneObjectLoadController();
    ~SceneObjectLoadController() override;

    // maxCreateCount 25, minCreateCount 15, maxRefreshTime 1 s, maxDestroyTime 5 s, depth 4.
    void Init(engine::Vector3 center, engine::Vector3 size, bool asyn, TreeType treeType);
    void Init(engine::Vector3 center, engine::Vector3 size, bool asyn, int32_t maxCreateCount,
              int32_t minCreateCount, TreeType treeType);
    // Runs once; later calls do nothing. A depth the tree kind refuses throws SceneTreeException
    // and leaves the controller uninitialised.
    void Init(engine::Vector3 center, engine::Vector3 size, bool asyn, int32_t maxCreateCount,
              int32_t minCreateCount, float maxRefreshTime, float maxDestroyTime, TreeType treeType,
              int32_t quadTreeDepth);

    // Registers the object; shown at once when the last refresh's detector covers it. Adding a
    // registered object again stores it anew in the tree (its box may have moved) and keeps its
    // state.
    void AddSceneBlockObject(ISceneObject* obj);
    // Unregisters it; a shown object stays shown until it leaves by the out-of-range path.
    void RemoveSceneBlockObject(ISceneObject* obj);
    // One frame of streaming, on the frame's delta time.
    void RefreshDetector(IDetector* detector);
    // Forces (or stops forcing) the next refresh.
    void IsRefreshDetector(bool isRefreshDetector) { this->isCurRefreshDetector = isRefreshDetector; }

    void OnDestroy() override;

    // ---- what tests and tools read
    bool IsInitialized() const { return m_IsInitialized; }
    bool IsTaskRunning() const { return m_IsTaskRunning; }
    const ISeparateTree<SceneObject>* Tree() const { return m_Tree.get(); }
    // The wrapper of a registered object, or null.
    const SceneObject* FindSceneObject(const ISceneObject* obj) const;
    int32_t PreDestroyCount() const { return m_PreDestroyObjectQueue ? m_PreDestroyObjectQueue->Count() : 0; }
    std::size_t LoadedCount() const {
        return m_LoadedObjectLinkedList ? m_LoadedObjectLinkedList->size() : 0;
    }
    std::size_t QueuedTaskCount() const { return m_ProcessTaskQueue ? m_ProcessTaskQueue->size() : 0; }

private:
    using SceneObjectPtr = std::shared_ptr<SceneObject>;

    void TriggerHandle(SceneObject* wrapper);
    void DoCreateInternal(const SceneObjectPtr& wrapper);
    void MarkOutofBoundsObjs();
    void DestroyOutOfBoundsObjs();
    void CreateObject(const SceneObjectPtr& wrapper, bool asyn);
    void DestroyObject(const SceneObjectPtr& wrapper, bool asyn);
    void CreateObjectSync(const SceneObjectPtr& wrapper);
    void DestroyObjectSync(const SceneObjectPtr& wrapper);
    void ProcessObjectAsyn(const SceneObjectPtr& wrapper, bool create);
    engine::Coroutine AsynTaskProcess();
    // The target's show and hide; what they throw is logged and the streaming goes on.
    bool ShowTarget(SceneObject& wrapper);
    void HideTarget(SceneObject& wrapper);
    // The last refresh's detector; null once a detector that is an engine object was destroyed.
    IDetector* CurrentDetector() const;

    engine::WaitForEndOfFrame m_WaitForFrame;
    std::unique_ptr<ISeparateTree<SceneObject>> m_Tree;
    float m_RefreshTime = 0.0f;
    float m_DestroyRefreshTime = 0.0f;
    engine::Vector3 m_OldRefreshPosition{};
    engine::Vector3 m_OldDestroyRefreshPosition{};
    std::unique_ptr<std::deque<SceneObjectPtr>> m_ProcessTaskQueue;
    std::unique_ptr<std::list<SceneObjectPtr>> m_LoadedObjectLinkedList;
    std::unique_ptr<PriorityQueue<SceneObjectPtr>> m_PreDestroyObjectQueue;
    WorldMapFrameWork::TriggerHandle<SceneObject> m_TriggerHandle;
    bool m_IsTaskRunning = false;
    bool m_IsInitialized = false;
    int32_t m_MaxCreateCount = 0;
    int32_t m_MinCreateCount = 0;
    float m_MaxRefreshTime = 0.0f;
    float m_MaxDestroyTime = 0.0f;
    bool m_Asyn = false;
    IDetector* m_CurrentDetector = nullptr;
    engine::Ref<engine::Object> m_CurrentDetectorObject;  // the detector, when it is an engine object
    bool m_CurrentDetectorIsObject = false;
    // Wrappers by the registered object's identity.
    std::unordered_map<const ISceneObject*, SceneObjectPtr> elementDict;
    bool isCurRefreshDetector = false;
};

}  // namespace WorldMapFrameWork
