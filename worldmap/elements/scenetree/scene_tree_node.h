#pragma once
// One node of a node-linked tree: its box, the objects stored at it (newest first) and the child
// slots, each made when an object first fits wholly into that child. Slots are numbered as the
// region codes number children: a quadtree node's four by (x, z) side, 0 (-x, -z) to 3 (+x, +z);
// an octree node's eight by (x, y, z) side, z changing fastest, then y, then x.

#include <array>
#include <cstdint>
#include <memory>

#include "platform/math/bounds.h"
#include "worldmap/elements/scenetree/bounds_ex.h"
#include "worldmap/elements/scenetree/camera_corner_codes.h"
#include "worldmap/elements/scenetree/i_detector.h"
#include "worldmap/elements/scenetree/i_separate_tree.h"
#include "worldmap/elements/scenetree/i_so_linked_list_node.h"
#include "worldmap/elements/scenetree/linked_list.h"

namespace WorldMapFrameWork {

template <class T>
class SceneTreeNode {
public:
    SceneTreeNode(const engine::Bounds& bounds, int32_t depth, int32_t childCount)
        : m_CurrentDepth(depth),
          m_HalfSize(childCount == 8
                         ? bounds.Size() / 2.0f
                         : engine::Vector3{bounds.Size().x / 2.0f, bounds.Size().y, bounds.Size().z / 2.0f}),
          m_ChildCount(childCount == 8 ? 8 : 4),
          m_Bounds(bounds) {}
    SceneTreeNode(const SceneTreeNode&) = delete;
    SceneTreeNode& operator=(const SceneTreeNode&) = delete;

    const engine::Bounds& Bounds() const { return m_Bounds; }
    const LinkedList<T>& ObjectList() const { return m_ObjectList; }
    int32_t CurrentDepth() const { return m_CurrentDepth; }
    int32_t ChildCount() const { return m_ChildCount; }
    const SceneTreeNode* Child(int slot) const { return m_ChildNodes[static_cast<std::size_t>(slot)].get(); }

    // The node that holds the object: the deepest one, down to maxDepth, whose box holds it whole.
    SceneTreeNode* Insert(T* obj, int32_t depth, int32_t maxDepth) {
        if (m_ObjectList.Contains(obj)) return this;
        if (depth < maxDepth)
            if (SceneTreeNode* child = GetContainerNode(obj, depth))
                return child->Insert(obj, depth + 1, maxDepth);
        obj->SetLinkedListNode(0, m_ObjectList.AddFirst(obj));
        return this;
    }

    // Found through the object's own record; the walk goes on through every remaining node.
    void Remove(T* obj) {
        if (const auto node = obj->GetLinkedListNode(0); node && m_ObjectList.Remove(node.get())) {
            if (SONodeMap* nodes = obj->GetNodes()) nodes->clear();
            return;
        }
        for (int i = 0; i < m_ChildCount; ++i)
            if (auto& child = m_ChildNodes[static_cast<std::size_t>(i)]) child->Remove(obj);
    }

    // Empties every list; the nodes stay.
    void Clear() {
        for (int i = 0; i < m_ChildCount; ++i)
            if (auto& child = m_ChildNodes[static_cast<std::size_t>(i)]) child->Clear();
        m_ObjectList.Clear();
    }

    bool Contains(const T* obj) const {
        for (int i = 0; i < m_ChildCount; ++i)
            if (const auto& child = m_ChildNodes[static_cast<std::size_t>(i)]; child && child->Contains(obj))
                return true;
        return m_ObjectList.Contains(obj);
    }

    // The region walk reports the children before the node's own objects.
    void Trigger(IDetector& detector, const TriggerHandle<T>& handle) {
        if (!handle) return;
        if (detector.UseCameraCulling()) {
            TriggerByCamera(detector, handle, CameraCornerLattice::CornerCodes(detector, m_Bounds));
            return;
        }
        const engine::Vector3 c = m_Bounds.center;
        const int32_t code = detector.GetDetectedCode(c.x, c.y, c.z, m_ChildCount == 4);
        for (int i = 0; i < m_ChildCount; ++i)
            if (auto& child = m_ChildNodes[static_cast<std::size_t>(i)]; child && (code & (1 << i)))
                child->Trigger(detector, handle);
        ReportObjects(detector, handle);
    }

    // The camera walk reports the node's own objects first.
    void TriggerByCamera(IDetector& detector, const TriggerHandle<T>& handle, const TreeCullingCode& codes) {
        if (codes.IsCulled()) return;
        ReportObjects(detector, handle);
        bool anyChild = false;
        for (const auto& child : m_ChildNodes)
            anyChild = anyChild || child;
        if (!anyChild) return;
        const CameraCornerLattice lattice(detector, codes, m_Bounds, m_ChildCount == 8);
        for (int i = 0; i < m_ChildCount; ++i)
            if (auto& child = m_ChildNodes[static_cast<std::size_t>(i)])
                child->TriggerByCamera(detector, handle, lattice.ChildCodes(i));
    }

    // The first child, in slot order, that holds the object whole (made when missing); none when
    // no child can.
    SceneTreeNode* GetContainerNode(T* obj, int32_t depth) {
        const engine::Vector3 c = m_Bounds.center;
        for (int slot = 0; slot < m_ChildCount; ++slot) {
            const int sx = m_ChildCount == 8 ? (slot >> 2) & 1 : (slot >> 1) & 1;
            const int sy = m_ChildCount == 8 ? (slot >> 1) & 1 : -1;
            const int sz = slot & 1;
            const engine::Vector3 centre{c.x + m_HalfSize.x * (sx ? 0.5f : -0.5f),
                                         sy < 0 ? c.y : c.y + m_HalfSize.y * (sy ? 0.5f : -0.5f),
                                         c.z + m_HalfSize.z * (sz ? 0.5f : -0.5f)};
            if (SceneTreeNode* child = CreateNode(slot, depth, centre, m_HalfSize, obj)) return child;
        }
        return nullptr;
    }

    // The child in the slot when its box holds the object; an empty slot gets a child of the
    // candidate box when that holds it.
    SceneTreeNode* CreateNode(int slot, int32_t depth, engine::Vector3 centre, engine::Vector3 size, T* obj) {
        auto& child = m_ChildNodes[static_cast<std::size_t>(slot)];
        const engine::Bounds box = obj->Bounds();
        if (child)
            return BoundsEx::IsBoundsContainsAnotherBounds(child->Bounds(), box) ? child.get() : nullptr;
        const engine::Bounds candidate = engine::Bounds::FromCenterSize(centre, size);
        if (!BoundsEx::IsBoundsContainsAnotherBounds(candidate, box)) return nullptr;
        child = std::make_unique<SceneTreeNode>(candidate, depth + 1, m_ChildCount);
        return child.get();
    }

private:
    void ReportObjects(IDetector& detector, const TriggerHandle<T>& handle) const {
        m_ObjectList.ForEach([&](T* obj) {
            if (detector.IsDetected(obj->Bounds())) handle(obj);
        });
    }

    int32_t m_CurrentDepth;
    engine::Vector3 m_HalfSize;
    LinkedList<T> m_ObjectList;
    std::array<std::unique_ptr<SceneTreeNode>, 8> m_ChildNodes;  // the first m_ChildCount are used
    int32_t m_ChildCount;
    engine::Bounds m_Bounds;
};

}  // namespace WorldMapFrameWork
