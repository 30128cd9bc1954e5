/*
 * Keeps the objects near a detector shown, with two states on each wrapper: Flag says where it
 * stands between walks, ProcessFlag which step is still queued. A refresh walks the tree and
 * TriggerHandle shows or re-marks what is reported; MarkOutofBoundsObjs then takes the rest off
 * the loaded list, to be queued for DestroyOutOfBoundsObjs or hidden. CreateObject and
 * DestroyObject act directly or through one coroutine. Init must come first: until it has built
 * the tree, adding, removing and refreshing do nothing.
 */
#include "worldmap/elements/scenetree/scene_object_load_controller.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "platform/base/debug_log.h"
#include "platform/core/time.h"
#include "worldmap/elements/scenetree/linear_scene_oc_tree.h"
#include "worldmap/elements/scenetree/linear_scene_quad_tree.h"
#include "worldmap/elements/scenetree/scene_tree.h"

namespace WorldMapFrameWork {

namespace {

constexpr int32_t kLoaderMaxCreateCount = 25;
constexpr int32_t kLoaderMinCreateCount = 15;
constexpr float kLoaderMaxRefreshTime = 1.0f;
constexpr float kLoaderMaxDestroyTime = 5.0f;
constexpr int32_t kLoaderTreeDepth = 4;
constexpr int32_t kLoaderPreDestroyCapacity = 16;

}  // namespace

// Clears the task's running mark however the task ends: run out, stopped with its component or
// its object, or ended by what a show or hide threw. (Not file-local: the task's coroutine frame
// holds one.)
struct LoaderTaskRunningMark {
    bool& running;
    explicit LoaderTaskRunningMark(bool& flag) : running(flag) { running = true; }
    // A copy's destructor would clear the flag while the task still runs.
    LoaderTaskRunningMark(const LoaderTaskRunningMark&) = delete;
    LoaderTaskRunningMark& operator=(const LoaderTaskRunningMark&) = delete;
    ~LoaderTaskRunningMark() { running = false; }
};

int SceneObjectLoadController::SceneObjectWeightComparer::Compare(
    const std::shared_ptr<SceneObject>& x, const std::shared_ptr<SceneObject>& y) const {
    if (y->Weight() < x->Weight()) return 1;
    if (x->Weight() == y->Weight()) return 0;
    return -1;
}

SceneObjectLoadController::SceneObjectLoadController() = default;

SceneObjectLoadController::~SceneObjectLoadController() {
    // The task's frame refers to this controller: it goes while the controller is whole.
    StopAllCoroutines();
}

void SceneObjectLoadController::Init(engine::Vector3 center, engine::Vector3 size, bool asyn,
                                     TreeType treeType) {
    Init(center, size, asyn, kLoaderMaxCreateCount, kLoaderMinCreateCount, kLoaderMaxRefreshTime,
         kLoaderMaxDestroyTime, treeType, kLoaderTreeDepth);
}

void SceneObjectLoadController::Init(engine::Vector3 center, engine::Vector3 size, bool asyn,
                                     int32_t maxCreateCount, int32_t minCreateCount, TreeType treeType) {
    Init(center, size, asyn, maxCreateCount, minCreateCount, kLoaderMaxRefreshTime, kLoaderMaxDestroyTime,
         treeType, kLoaderTreeDepth);
}

void SceneObjectLoadController::Init(engine::Vector3 center, engine::Vector3 size, bool asyn,
                                     int32_t maxCreateCount, int32_t minCreateCount, float maxRefreshTime,
                                     float maxDestroyTime, TreeType treeType, int32_t quadTreeDepth) {
    if (m_IsInitialized) return;
    // The tree first: a refused depth leaves the controller as it was.
    switch (treeType) {
        case TreeType::LinearOcTree:
            m_Tree = std::make_unique<LinearSceneOcTree<SceneObject>>(center, size, quadTreeDepth);
            break;
        case TreeType::QuadTree:
            m_Tree = std::make_unique<SceneTree<SceneObject>>(center, size, quadTreeDepth, false);
            break;
        case TreeType::OcTree:
            m_Tree = std::make_unique<SceneTree<SceneObject>>(center, size, quadTreeDepth, true);
            break;
        default:
            m_Tree = std::make_unique<LinearSceneQuadTree<SceneObject>>(center, size, quadTreeDepth);
            break;
    }
    m_LoadedObjectLinkedList = std::make_unique<std::list<SceneObjectPtr>>();
    m_PreDestroyObjectQueue = std::make_unique<PriorityQueue<SceneObjectPtr>>(
        kLoaderPreDestroyCapacity, [](const SceneObjectPtr& x, const SceneObjectPtr& y) {
            return SceneObjectWeightComparer().Compare(x, y);
        });
    m_TriggerHandle = [this](SceneObject* wrapper) { TriggerHandle(wrapper); };
    // The maximum is raised to 0 first because std::clamp needs a lower bound no greater than the
    // upper one. With a maximum of 10 and a minimum of 15 the minimum becomes 10; a negative
    // maximum makes both 0, and objects leaving the range are then hidden without queueing.
    m_MaxCreateCount = std::max(0, maxCreateCount);
    m_MinCreateCount = std::clamp(minCreateCount, 0, m_MaxCreateCount);
    m_MaxRefreshTime = maxRefreshTime;
    m_MaxDestroyTime = maxDestroyTime;
    m_Asyn = asyn;
    m_IsInitialized = true;
    m_RefreshTime = maxRefreshTime;  // the first change refreshes at once
}

const SceneObject* SceneObjectLoadController::FindSceneObject(const ISceneObject* obj) const {
    const auto it = elementDict.find(obj);
    return it == elementDict.end() ? nullptr : it->second.get();
}

IDetector* SceneObjectLoadController::CurrentDetector() const {
    // An engine object is asked only while it lives (never cast a freed one to find out).
    if (m_CurrentDetectorIsObject && !m_CurrentDetectorObject) return nullptr;
    return m_CurrentDetector;
}

void SceneObjectLoadController::AddSceneBlockObject(ISceneObject* obj) {
    if (!m_IsInitialized || !obj || !m_Tree) return;
    // operator[] inserts an empty pointer for an object not yet registered, so a null wrapper here
    // means a first add.
    SceneObjectPtr& wrapper = elementDict[obj];
    if (wrapper) {
        m_Tree->Remove(wrapper.get());
    } else {
        wrapper = std::make_shared<SceneObject>(obj);
    }
    const SceneObjectPtr added = wrapper;  // the map may rehash under a re-entrant add
    m_Tree->Add(added.get());
    isCurRefreshDetector = true;
    IDetector* detector = CurrentDetector();
    if (detector && added->Flag == CreateFlag::None && detector->IsDetected(added->Bounds()))
        DoCreateInternal(added);
}

void SceneObjectLoadController::RemoveSceneBlockObject(ISceneObject* obj) {
    if (!m_IsInitialized || !obj || !m_Tree) return;
    if (const auto it = elementDict.find(obj); it != elementDict.end()) {
        // The tree is handed the raw pointer, so it must let go before the erase, which may free
        // the wrapper. If the object is shown, the loaded list or the pre-destroy queue still
        // holds it.
        m_Tree->Remove(it->second.get());
        elementDict.erase(it);
    }
    isCurRefreshDetector = true;
}

void SceneObjectLoadController::RefreshDetector(IDetector* detector) {
    if (!m_IsInitialized || !detector || !m_Tree) return;
    const float delta = engine::Time::DeltaTime();
    const engine::Vector3 position = detector->Position();
    if (position != m_OldRefreshPosition || isCurRefreshDetector) {
        // Time counts on frames where a refresh is forced or the detector is away from the spot of
        // the last refresh, even if it has since stopped. With an interval of 1 s and frames of
        // 0.4 s, the third such frame refreshes (1.2 > 1).
        m_RefreshTime += delta;
        if (m_RefreshTime > m_MaxRefreshTime) {
            m_OldRefreshPosition = position;
            m_RefreshTime = 0.0f;
            m_CurrentDetector = detector;
            auto* object = dynamic_cast<engine::Object*>(detector);
            m_CurrentDetectorObject = engine::Ref<engine::Object>(object);
            m_CurrentDetectorIsObject = object != nullptr;
            // The order matters: the walk turns reported objects from Old to New, and the marking
            // treats what is still Old as out of range. Marking first would send out the objects
            // left Old by the previous refresh.
            m_Tree->Trigger(detector, m_TriggerHandle);
            MarkOutofBoundsObjs();
            isCurRefreshDetector = false;
        }
    }
    if ((position != m_OldDestroyRefreshPosition || isCurRefreshDetector) &&
        m_PreDestroyObjectQueue->Count() >= m_MaxCreateCount) {
        m_DestroyRefreshTime += delta;
        if (m_DestroyRefreshTime > m_MaxDestroyTime) {
            m_OldDestroyRefreshPosition = position;
            m_DestroyRefreshTime = 0.0f;
            DestroyOutOfBoundsObjs();
        }
    }
}

void SceneObjectLoadController::TriggerHandle(SceneObject* wrapper) {
    switch (wrapper->Flag) {
        case CreateFlag::None:
            DoCreateInternal(wrapper->shared_from_this());
            break;
        case CreateFlag::OutofBounds:
            // Back before it was hidden: its entry in the pre-destroy queue goes stale.
            wrapper->Flag = CreateFlag::New;
            m_LoadedObjectLinkedList->push_front(wrapper->shared_from_this());
            break;
        case CreateFlag::Old:
            wrapper->Flag = CreateFlag::New;
            wrapper->SetWeight(wrapper->Weight() + 1.0f);
            break;
        case CreateFlag::New:
            break;  // reported already in this walk (stored in another leaf too)
    }
}

void SceneObjectLoadController::DoCreateInternal(const SceneObjectPtr& wrapper) {
    m_LoadedObjectLinkedList->push_front(wrapper);
    CreateObject(wrapper, m_Asyn);
}

// Ages the flags once per walk: New becomes Old, and an Old that the walk did not renew leaves. An
// object shown by walk 1 and missed by walk 2 is Old after the first and OutofBounds after the
// second; one added between walks stays through the next walk even if that walk misses it.
void SceneObjectLoadController::MarkOutofBoundsObjs() {
    auto& loaded = *m_LoadedObjectLinkedList;
    for (auto it = loaded.begin(); it != loaded.end();) {
        // The copy keeps the wrapper alive past the erase, which may drop the last other reference
        // once the object is unregistered.
        const SceneObjectPtr wrapper = *it;
        if (wrapper->Flag == CreateFlag::Old) {
            wrapper->Flag = CreateFlag::OutofBounds;
            it = loaded.erase(it);
            if (m_MinCreateCount != 0)
                m_PreDestroyObjectQueue->Push(wrapper);
            else
                DestroyObject(wrapper, m_Asyn);
            continue;
        }
        if (wrapper->Flag == CreateFlag::New) wrapper->Flag = CreateFlag::Old;
        ++it;
    }
}

// Pops the heaviest first: with limits 25 and 15, a queue of 25 loses 10 entries. An object that
// left, returned and left again can have two; the first pop hides it and sets its flag to None, so
// the second is skipped.
void SceneObjectLoadController::DestroyOutOfBoundsObjs() {
    // Entries whose object came back in the meantime are stale: dropped.
    while (m_PreDestroyObjectQueue->Count() > m_MinCreateCount) {
        const SceneObjectPtr wrapper = m_PreDestroyObjectQueue->Pop();
        if (wrapper->Flag == CreateFlag::OutofBounds) DestroyObject(wrapper, m_Asyn);
    }
}

void SceneObjectLoadController::CreateObject(const SceneObjectPtr& wrapper, bool asyn) {
    if (!wrapper || !wrapper->TargetObj() || wrapper->Flag != CreateFlag::None) return;
    if (asyn)
        ProcessObjectAsyn(wrapper, true);
    else
        CreateObjectSync(wrapper);
    // Set even when the show is only queued, returns false or throws, so later walks do not ask
    // again; a new attempt needs the object to go out of range and be found again.
    wrapper->Flag = CreateFlag::New;
}

void SceneObjectLoadController::DestroyObject(const SceneObjectPtr& wrapper, bool asyn) {
    if (!wrapper || wrapper->Flag == CreateFlag::None || !wrapper->TargetObj()) return;
    if (asyn)
        ProcessObjectAsyn(wrapper, false);
    else
        DestroyObjectSync(wrapper);
    // The flag turns None though an asynchronous hide may still be queued. If a walk finds the
    // object again before then, CreateObject reaches ProcessObjectAsyn, which cancels that hide.
    wrapper->Flag = CreateFlag::None;
}

void SceneObjectLoadController::CreateObjectSync(const SceneObjectPtr& wrapper) {
    if (wrapper->ProcessFlag == CreatingProcessFlag::IsPrepareDestroy) {
        wrapper->ProcessFlag = CreatingProcessFlag::None;  // the queued hide is cancelled: still shown
        return;
    }
    ShowTarget(*wrapper);
}

void SceneObjectLoadController::DestroyObjectSync(const SceneObjectPtr& wrapper) {
    if (wrapper->ProcessFlag == CreatingProcessFlag::IsPrepareCreate) {
        wrapper->ProcessFlag = CreatingProcessFlag::None;  // the queued show is cancelled: never shown
        return;
    }
    HideTarget(*wrapper);
}

// Queues a step or cancels its opposite: a hide asked while the show is pending resets
// ProcessFlag, and neither reaches the target. The cancelled entry stays in the queue and the task
// passes over it; if the object is queued again meanwhile, the first entry does the step and the
// second finds None.
void SceneObjectLoadController::ProcessObjectAsyn(const SceneObjectPtr& wrapper, bool create) {
    const CreatingProcessFlag pending =
        create ? CreatingProcessFlag::IsPrepareCreate : CreatingProcessFlag::IsPrepareDestroy;
    if (wrapper->ProcessFlag == pending) return;
    if (wrapper->ProcessFlag != CreatingProcessFlag::None) {
        wrapper->ProcessFlag = CreatingProcessFlag::None;  // the opposite step cancels the queued one
        return;
    }
    wrapper->ProcessFlag = pending;
    if (!m_ProcessTaskQueue) m_ProcessTaskQueue = std::make_unique<std::deque<SceneObjectPtr>>();
    m_ProcessTaskQueue->push_back(wrapper);
    if (!m_IsTaskRunning) StartCoroutine(AsynTaskProcess());
}

engine::Coroutine SceneObjectLoadController::AsynTaskProcess() {
    if (!m_ProcessTaskQueue) {
        engine::NextFrame nextFrame;
        co_await nextFrame;
    }
    LoaderTaskRunningMark mark(m_IsTaskRunning);
    while (m_ProcessTaskQueue && !m_ProcessTaskQueue->empty()) {
        const SceneObjectPtr wrapper = std::move(m_ProcessTaskQueue->front());
        m_ProcessTaskQueue->pop_front();
        if (wrapper->ProcessFlag == CreatingProcessFlag::IsPrepareCreate) {
            // Cleared before the call, so that a hide asked during OnShow is queued rather than
            // taken as cancelling this show.
            wrapper->ProcessFlag = CreatingProcessFlag::None;
            // A cancelled entry, or a show that returns false or throws, takes no frame: the loop
            // goes straight on.
            if (ShowTarget(*wrapper)) co_await m_WaitForFrame;
        } else if (wrapper->ProcessFlag == CreatingProcessFlag::IsPrepareDestroy) {
            wrapper->ProcessFlag = CreatingProcessFlag::None;
            HideTarget(*wrapper);
            co_await m_WaitForFrame;
        }
    }
}

// The target gets this controller's transform as parent. Exceptions stop here, since one leaving
// the coroutine would end the task with entries still queued.
bool SceneObjectLoadController::ShowTarget(SceneObject& wrapper) {
    try {
        return wrapper.OnShow(GetTransform());
    } catch (...) {
        engine::Debug::LogException(std::current_exception());
        return false;
    }
}

void SceneObjectLoadController::HideTarget(SceneObject& wrapper) {
    try {
        wrapper.OnHide();
    } catch (...) {
        engine::Debug::LogException(std::current_exception());
    }
}

// The coroutine stops first because it works on the queue freed below. m_IsInitialized stays true,
// so Init cannot run again; with m_Tree null, adding, removing and refreshing return early.
void SceneObjectLoadController::OnDestroy() {
    StopAllCoroutines();
    if (m_Tree) m_Tree->Clear();
    m_Tree.reset();
    if (m_ProcessTaskQueue) m_ProcessTaskQueue->clear();
    if (m_LoadedObjectLinkedList) m_LoadedObjectLinkedList->clear();
    m_TriggerHandle = nullptr;
    m_ProcessTaskQueue.reset();
    m_LoadedObjectLinkedList.reset();
}

}  // namespace WorldMapFrameWork
