/*
 * Gives each scene object a numbered slot with a bounding sphere and lets an engine culling group
 * report which slots come into view. The same slot number indexes m_nodeList, m_spheres and the
 * group's events, so these must change together. Add and Remove fill and free slots, OnCullChange
 * passes visibility events to the show queue, and m_showIdxs remembers the slots reported visible.
 * InitCullingGroup has to run before Add has any effect, and Destroy ends the group along with its
 * objects.
 */
#include "worldmap/elements/culling/cull_group_controller_base.h"

#include <algorithm>
#include <limits>

#include "foundation/patch/patch_hook.h"
#include "platform/base/debug_log.h"
#include "worldmap/elements/culling/elements_show_queue.h"
#include "worldmap/elements/culling/i_element_render_queue.h"

namespace Game::SceneCull {

// When true, an object's slot is read from its own CullIndex; when false, m_nodeList is searched
// for it.
bool CullGroupControllerBase::IsOpenCullIndex = true;
// When true, the slots in m_showIdxs survive a disable, so that SetEnable can show their objects
// again.
bool CullGroupControllerBase::IsTestCull = true;

namespace {

// The bound's pos.y holds world z, so it goes into the sphere's third coordinate and the height is
// 0.
engine::BoundingSphere CullSphereOf(const CullBound& bounds) {
    return engine::BoundingSphere{engine::Vector3{bounds.pos.x, 0.0f, bounds.pos.y}, bounds.Radius};
}

// The next array length for a needed capacity (one growth step).
int CullGrowthStep(int maxCount, int capacity) {
    // The step depends on the needed capacity, not on the current length: a length of 32 with a
    // capacity of 40 gives 64. Below 16 the result is 16 whatever the current length is.
    if (capacity > 1023) return maxCount + 1024;
    if (capacity > 127) return maxCount + 128;
    if (capacity > 31) return maxCount + 32;
    if (capacity >= 16) return maxCount + 16;
    return 16;
}

}  // namespace

// The objects still held no longer point at this group.
CullGroupControllerBase::~CullGroupControllerBase() {
    // The objects are only detached here, not destroyed as in Destroy.
    for (const auto& [key, obj] : m_dict)
        obj->SetCullGroup(nullptr);
    Dispose();
}

IElementRenderQueue* CullGroupControllerBase::QueueOf(ISceneObject* sceneObject) {
    return dynamic_cast<IElementRenderQueue*>(sceneObject);
}

void CullGroupControllerBase::Dispose() {
    // Resetting the pointer afterwards makes a repeated call harmless, and InitCullingGroup relies
    // on that when no group exists yet.
    if (m_cullingGroup) m_cullingGroup->Dispose();
    m_cullingGroup.reset();
}

void CullGroupControllerBase::InitCullingGroup(const std::vector<ISceneObject*>& nodeList,
                                               engine::Transform* root, engine::Camera* cameraTarget,
                                               int count, engine::Transform* transTarget) {
    RW_PATCH(CullGroupControllerBase, InitCullingGroup, nodeList, root, cameraTarget, count, transTarget);
    Dispose();
    m_curCount = static_cast<int>(nodeList.size());
    m_transTarget = engine::Ref<engine::Transform>(transTarget);
    m_root = engine::Ref<engine::Transform>(root);
    m_cameraTarget = engine::Ref<engine::Camera>(cameraTarget);
    // A negative count asks for room to grow: 10 objects get 20 slots.
    m_cullGroupMaxCount = count < 0 ? 2 * m_curCount : count;
    // A count below the initial list still holds every object of it.
    m_cullGroupMaxCount = std::max(m_cullGroupMaxCount, m_curCount);
    m_nodeList.assign(static_cast<std::size_t>(m_cullGroupMaxCount), nullptr);
    m_spheres =
        std::make_shared<std::vector<engine::BoundingSphere>>(static_cast<std::size_t>(m_cullGroupMaxCount));
    m_dict.clear();
    m_showIdxs.clear();
    m_dels.clear();
    for (std::size_t i = 0; i < nodeList.size(); ++i) {
        ISceneObject* obj = nodeList[i];
        // A null or repeated entry leaves slot i empty, yet the slot still counts in m_curCount,
        // so that list positions and slot numbers stay equal.
        if (!obj) continue;
        if (m_dict.contains(obj)) {
            engine::Debug::LogError("存在相同对象");
            continue;
        }
        (*m_spheres)[i] = CullSphereOf(obj->Bounds());
        m_nodeList[i] = obj;
        obj->SetCullIndex(static_cast<int>(i));
        obj->SetCullGroup(this);
        m_dict.emplace(obj, obj);
    }
    m_cullingGroup = std::make_unique<engine::CullingGroup>();
    // Later slot changes write into this vector without another call here; only a replaced vector
    // is handed over again, in CheckSpheresCapacity.
    m_cullingGroup->SetBoundingSpheres(m_spheres);
    m_cullingGroup->SetBoundingSphereCount(m_curCount);
    m_cullingGroup->SetTargetCamera(cameraTarget);
    m_cullingGroup->onStateChanged = [this](const engine::CullingGroupEvent& state) { OnCullChange(state); };
    if (transTarget) m_cullingGroup->SetDistanceReferencePoint(transTarget);
    // The single distance band has no far end, so distance alone does not put an object out of
    // range.
    m_cullingGroup->SetBoundingDistances({std::numeric_limits<float>::infinity()});
}

void CullGroupControllerBase::OnCullChange(const engine::CullingGroupEvent& state) {
    RW_PATCH(CullGroupControllerBase, OnCullChange, state);
    // Events that change neither way are ignored.
    if (state.hasBecomeVisible())
        Show(state);
    else if (state.hasBecomeInvisible())
        Hide(state);
}

void CullGroupControllerBase::Show(const engine::CullingGroupEvent& state) {
    RW_PATCH(CullGroupControllerBase, Show, state);
    ISceneObject* obj = SlotObject(state.index);
    // The slot may have been emptied since the group last looked at it; such an event leaves no
    // mark in m_showIdxs.
    if (!obj) return;
    ElementsShowQueue::TryOnShow(QueueOf(obj), m_root.Get());
    m_showIdxs.emplace(state.index, true);
}

void CullGroupControllerBase::Hide(const engine::CullingGroupEvent& state) {
    RW_PATCH(CullGroupControllerBase, Hide, state);
    if (ISceneObject* obj = SlotObject(state.index)) ElementsShowQueue::OnHide(QueueOf(obj));
    // Erased even when the slot is empty, because PlaceInSlot will not reuse a slot that is still
    // marked as shown.
    m_showIdxs.erase(state.index);
}

void CullGroupControllerBase::CheckSpheresCapacity(int capacity) {
    RW_PATCH(CullGroupControllerBase, CheckSpheresCapacity, capacity);
    // An equal size also grows, since Add is about to write at index m_curCount. Growing from 40
    // slots for a capacity of 100 goes 40, 72, 104.
    if (!m_spheres || capacity < static_cast<int>(m_spheres->size())) return;
    // A list longer than one step grows step by step until it fits.
    int length = m_cullGroupMaxCount;
    do {
        length = CullGrowthStep(length, capacity);
    } while (length <= capacity);
    m_nodeList.resize(static_cast<std::size_t>(length), nullptr);
    // The larger array is a new vector, so the one given to the group before is not reallocated
    // while still shared.
    auto spheres = std::make_shared<std::vector<engine::BoundingSphere>>(*m_spheres);
    spheres->resize(static_cast<std::size_t>(length));
    m_spheres = std::move(spheres);
    m_cullGroupMaxCount = length;
    m_cullingGroup->SetBoundingSpheres(m_spheres);
    m_cullingGroup->SetBoundingSphereCount(m_curCount);
}

void CullGroupControllerBase::PlaceInSlot(ISceneObject* sceneObject) {
    if (!sceneObject || m_dict.contains(sceneObject)) return;
    int slot;
    // Only the oldest freed slot is tried. If it is still marked as shown, a new slot is taken
    // instead, because an object put into a visible slot would get no event for becoming visible.
    if (!m_dels.empty() && m_dels.front() < static_cast<int>(m_spheres->size()) &&
        !m_showIdxs.contains(m_dels.front())) {
        slot = m_dels.front();
        m_dels.erase(m_dels.begin());
    } else {
        // m_curCount is the end of the used slot range, not the number of objects: removals leave
        // it unchanged. The caller must have made room for this index.
        slot = m_curCount++;
    }
    sceneObject->SetCullIndex(slot);
    sceneObject->SetCullGroup(this);
    m_nodeList[static_cast<std::size_t>(slot)] = sceneObject;
    m_dict.emplace(sceneObject, sceneObject);
    (*m_spheres)[static_cast<std::size_t>(slot)] = CullSphereOf(sceneObject->Bounds());
}

void CullGroupControllerBase::Add(ISceneObject* sceneObject) {
    RW_PATCH_OVERLOAD(CullGroupControllerBase, Add, 0, sceneObject);
    if (!m_cullingGroup) return;
    CheckSpheresCapacity(m_curCount);
    PlaceInSlot(sceneObject);
    m_cullingGroup->SetBoundingSphereCount(m_curCount);
}

void CullGroupControllerBase::Add(const std::vector<ISceneObject*>& loadObjects) {
    RW_PATCH_OVERLOAD(CullGroupControllerBase, Add, 1, loadObjects);
    if (!m_cullingGroup) return;
    // Counts the whole list, including nulls, duplicates and objects that will reuse freed slots,
    // so the room is an upper bound and no growth is needed inside the loop.
    CheckSpheresCapacity(m_curCount + static_cast<int>(loadObjects.size()));
    for (ISceneObject* obj : loadObjects)
        PlaceInSlot(obj);
    m_cullingGroup->SetBoundingSphereCount(m_curCount);
}

int CullGroupControllerBase::SlotOf(ISceneObject* sceneObject) const {
    // Relies on CullIndex being written only in step with m_nodeList; the search below returns -1
    // for an object that is not held.
    if (IsOpenCullIndex) return sceneObject->CullIndex();
    auto it = std::find(m_nodeList.begin(), m_nodeList.end(), sceneObject);
    return it == m_nodeList.end() ? -1 : static_cast<int>(it - m_nodeList.begin());
}

void CullGroupControllerBase::Remove(ISceneObject* sceneObject) {
    RW_PATCH_OVERLOAD(CullGroupControllerBase, Remove, 0, sceneObject);
    if (!sceneObject || !m_dict.contains(sceneObject)) return;
    // The slot must be read before CullIndex is set to -1, or the lookup would fail.
    const int slot = SlotOf(sceneObject);
    if (slot < 0 || slot >= static_cast<int>(m_nodeList.size())) return;
    sceneObject->SetCullIndex(-1);
    sceneObject->SetCullGroup(nullptr);
    m_dict.erase(sceneObject);
    // The slot's mark in m_showIdxs is left alone here; Hide clears it when the group reports the
    // moved sphere as no longer visible.
    m_dels.push_back(slot);
    ElementsShowQueue::OnHide(QueueOf(sceneObject));
    m_nodeList[static_cast<std::size_t>(slot)] = nullptr;
    (*m_spheres)[static_cast<std::size_t>(slot)].position = DefaultPos;
}

// Drops an object from the tables without hiding it or changing its index and group pointer,
// unlike Remove.
void CullGroupControllerBase::Forget(ISceneObject* sceneObject) {
    if (!sceneObject || !m_dict.contains(sceneObject)) return;
    m_dict.erase(sceneObject);
    int slot = SlotOf(sceneObject);
    // The cached index is trusted only if that slot really holds this object; otherwise a full
    // search finds the right one, so another object's slot is not cleared.
    if (slot < 0 || slot >= static_cast<int>(m_nodeList.size()) || m_nodeList[slot] != sceneObject) {
        auto it = std::find(m_nodeList.begin(), m_nodeList.end(), sceneObject);
        slot = it == m_nodeList.end() ? -1 : static_cast<int>(it - m_nodeList.begin());
    }
    if (slot < 0) return;
    m_dels.push_back(slot);
    m_nodeList[static_cast<std::size_t>(slot)] = nullptr;
    if (m_spheres) (*m_spheres)[static_cast<std::size_t>(slot)].position = DefaultPos;
}

void CullGroupControllerBase::Remove(const std::vector<ISceneObject*>* sceneObjects) {
    RW_PATCH_OVERLOAD(CullGroupControllerBase, Remove, 1, sceneObjects);
    if (!sceneObjects) return;
    for (ISceneObject* obj : *sceneObjects)
        Remove(obj);
}

// Spheres are copies of the bounds, so an object that moves needs this call. The radius is left as
// it was; ResetSize updates that.
void CullGroupControllerBase::ResetPos(ISceneObject* sceneObject) {
    RW_PATCH(CullGroupControllerBase, ResetPos, sceneObject);
    if (!sceneObject || !m_dict.contains(sceneObject)) return;
    const int slot = SlotOf(sceneObject);
    if (slot < 0 || slot >= static_cast<int>(m_nodeList.size()) || !m_nodeList[slot]) return;
    const CullBound bounds = m_nodeList[slot]->Bounds();
    (*m_spheres)[static_cast<std::size_t>(slot)].position = engine::Vector3{bounds.pos.x, 0.0f, bounds.pos.y};
}

void CullGroupControllerBase::ResetSize(ISceneObject* sceneObject) {
    RW_PATCH(CullGroupControllerBase, ResetSize, sceneObject);
    if (!sceneObject || !m_dict.contains(sceneObject)) return;
    const int slot = SlotOf(sceneObject);
    if (slot < 0 || slot >= static_cast<int>(m_nodeList.size()) || !m_nodeList[slot]) return;
    (*m_spheres)[static_cast<std::size_t>(slot)].radius = m_nodeList[slot]->Bounds().Radius;
}

void CullGroupControllerBase::SetEnable(bool isEnable, int zoomVal) {
    RW_PATCH(CullGroupControllerBase, SetEnable, isEnable, zoomVal);
    if (!m_cullingGroup) return;
    if (isEnable) {
        // SetCullMask does nothing while the group is disabled, so enabling comes first for the
        // remembered objects to be shown again.
        if (IsTestCull) m_cullingGroup->SetEnabled(true);
        SetCullMask(zoomVal);
    } else {
        // The queue is told directly, as the objects should go now rather than wait for visibility
        // events.
        for (const auto& [slot, shown] : m_showIdxs)
            if (ISceneObject* obj = SlotObject(slot)) ElementsShowQueue::OnHide(QueueOf(obj));
        if (!IsTestCull) m_showIdxs.clear();
    }
    m_zoomVal = zoomVal;
    m_cullingGroup->SetEnabled(isEnable);
}

void CullGroupControllerBase::SetCullMask(int zoomVal) {
    RW_PATCH(CullGroupControllerBase, SetCullMask, zoomVal);
    // Stored even when the group is missing or disabled and the rest is skipped.
    m_zoomVal = zoomVal;
    if (!m_cullingGroup || !m_cullingGroup->Enabled()) return;
    for (const auto& [slot, shown] : m_showIdxs) {
        ISceneObject* obj = SlotObject(slot);
        IElementRenderQueue* queued = obj ? QueueOf(obj) : nullptr;
        if (!queued) continue;
        // With a zoom value of 3, an object on layer 2 is hidden and those on layers 3 and 4 are
        // shown. The slot stays in m_showIdxs either way, so a lower zoom value can bring the
        // object back.
        if (queued->CullLayer() < zoomVal)
            ElementsShowQueue::OnHide(queued);
        else
            ElementsShowQueue::OnShow(queued, m_root.Get());
    }
}

void CullGroupControllerBase::Destroy() {
    RW_PATCH(CullGroupControllerBase, Destroy);
    m_showIdxs.clear();
    // The group goes before the arrays, so its callback is gone while the objects are torn down.
    Dispose();
    m_nodeList.clear();
    m_spheres.reset();
    // The objects leave the show queue before they go.
    const auto held = std::move(m_dict);
    // A moved-from map has no guaranteed content, so it is cleared explicitly. If destroying an
    // object leads back to Remove or Forget, they find nothing here and return, and the loop over
    // `held` is not disturbed.
    m_dict.clear();
    m_dels.clear();
    for (const auto& [key, obj] : held) {
        obj->SetCullGroup(nullptr);
        ElementsShowQueue::Forget(QueueOf(obj));
        engine::Debug::Guarded([obj = obj] { obj->Destroy(); });
    }
}

ISceneObject* CullGroupControllerBase::SlotObject(int slot) const {
    // Returns null for an index outside the array as well as for an empty slot, so event handlers
    // need just one test.
    return slot >= 0 && static_cast<std::size_t>(slot) < m_nodeList.size() ? m_nodeList[slot] : nullptr;
}

engine::BoundingSphere CullGroupControllerBase::SlotSphere(int slot) const {
    // Without an array, or outside its range, a default sphere is returned.
    if (!m_spheres || slot < 0 || static_cast<std::size_t>(slot) >= m_spheres->size()) return {};
    return (*m_spheres)[static_cast<std::size_t>(slot)];
}

}  // namespace Game::SceneCull
