#pragma once
// A cull group: the bounding spheres of its objects in one engine culling group tested against the
// map camera. Visible spheres ask the show queue to show their objects when the object's cull layer
// is at least the zoom level; invisible ones ask it to hide them. Slots are reused, never compacted,
// so an object keeps its slot for its whole stay; freed spheres are parked far outside the map.

#include <memory>
#include <vector>

#include <tsl/ordered_map.h>

#include "platform/core/ref.h"
#include "platform/core/transform.h"
#include "platform/math/vector3.h"
#include "platform/render/camera.h"
#include "platform/render/culling_group.h"
#include "worldmap/elements/culling/i_cull_group_controller.h"
#include "worldmap/elements/culling/i_scene_object.h"

namespace Game::SceneCull {

class IElementRenderQueue;

class CullGroupControllerBase : public ICullGroupController {
public:
    // Slot lookup by the object's CullIndex (else by searching nodeList).
    static bool IsOpenCullIndex;
    // A disabled group keeps its visible slots and re-applies them on enabling.
    static bool IsTestCull;
    static constexpr engine::Vector3 DefaultPos{-99999.0f, 0.0f, -99999.0f};

    // A key of one held object; the controller's operations do not use it.
    struct sceneKey {
        int Id = 0;
        int Index = 0;
        ISceneObject* Obj = nullptr;
        friend bool operator==(const sceneKey& a, const sceneKey& b) {
            return a.Id == b.Id && a.Index == b.Index && a.Obj == b.Obj;
        }
        // Against an object: the same object (identity stands for its hash code).
        friend bool operator==(const sceneKey& a, const ISceneObject* obj) { return a.Obj == obj; }
    };

    CullGroupControllerBase() = default;
    ~CullGroupControllerBase() override;
    CullGroupControllerBase(const CullGroupControllerBase&) = delete;
    CullGroupControllerBase& operator=(const CullGroupControllerBase&) = delete;

    virtual void Dispose();
    void InitCullingGroup(const std::vector<ISceneObject*>& nodeList, engine::Transform* root,
                          engine::Camera* cameraTarget, int count, engine::Transform* transTarget) override;
    void Add(ISceneObject* sceneObject) override;
    void Add(const std::vector<ISceneObject*>& loadObjects) override;
    void Remove(ISceneObject* sceneObject) override;
    // Frees the slot of an object that is being destroyed: no hide is asked for, and only its
    // address and slot are read.
    void Forget(ISceneObject* sceneObject);
    void Remove(const std::vector<ISceneObject*>* sceneObjects) override;
    void ResetPos(ISceneObject* sceneObject) override;
    void ResetSize(ISceneObject* sceneObject) override;
    void SetEnable(bool isEnable, int zoomVal) override;
    void SetCullMask(int zoomVal) override;
    void Destroy() override;
    virtual void OnCullChange(const engine::CullingGroupEvent& state);
    virtual void Show(const engine::CullingGroupEvent& state);
    virtual void Hide(const engine::CullingGroupEvent& state);

    int curCount() const { return m_curCount; }
    void SetCurCount(int count) { m_curCount = count; }
    int cullGroupMaxCount() const { return m_cullGroupMaxCount; }
    int zoomVal() const { return m_zoomVal; }
    engine::CullingGroup* cullingGroup() const { return m_cullingGroup.get(); }
    engine::Transform* RootNode() const { return m_root.Get(); }
    bool IsShowIndex(int slot) const { return m_showIdxs.contains(slot); }
    ISceneObject* SlotObject(int slot) const;
    engine::BoundingSphere SlotSphere(int slot) const;
    const std::vector<int>& Dels() const { return m_dels; }

protected:
    // The show queue's view of an object (every object given to a controller offers both).
    static IElementRenderQueue* QueueOf(ISceneObject* sceneObject);

private:
    void CheckSpheresCapacity(int capacity);
    void PlaceInSlot(ISceneObject* sceneObject);
    int SlotOf(ISceneObject* sceneObject) const;

    std::unique_ptr<engine::CullingGroup> m_cullingGroup;
    engine::Ref<engine::Camera> m_cameraTarget;
    engine::Ref<engine::Transform> m_transTarget;
    engine::Ref<engine::Transform> m_root;
    std::vector<ISceneObject*> m_nodeList;
    engine::CullingGroup::SphereArray m_spheres;
    tsl::ordered_map<int, bool> m_showIdxs;
    std::vector<int> m_dels;
    // The objects held, by identity, in the order they came.
    tsl::ordered_map<ISceneObject*, ISceneObject*> m_dict;
    int m_zoomVal = 5;
    int m_cullGroupMaxCount = 0;
    int m_curCount = 0;
};

}  // namespace Game::SceneCull
