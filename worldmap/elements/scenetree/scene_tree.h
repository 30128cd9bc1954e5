#pragma once
// The node-linked tree, a quadtree (x and z split, every node the full height of its parent) or
// an octree: each object is stored once, in the deepest node whose box holds it whole; objects
// that straddle a split stay higher up, and an object that fits no child stays at the root
// wherever it lies.

#include <cstdint>
#include <memory>

#include "worldmap/elements/scenetree/i_separate_tree.h"
#include "worldmap/elements/scenetree/scene_tree_node.h"

namespace WorldMapFrameWork {

template <class T>
class SceneTree final : public ISeparateTree<T> {
public:
    SceneTree(engine::Vector3 center, engine::Vector3 size, int32_t maxDepth, bool ocTree)
        : m_MaxDepth(maxDepth),
          m_Root(std::make_unique<SceneTreeNode<T>>(engine::Bounds::FromCenterSize(center, size), 0,
                                                    ocTree ? 8 : 4)) {}

    engine::Bounds Bounds() const override { return m_Root ? m_Root->Bounds() : engine::Bounds{}; }
    int32_t MaxDepth() const override { return m_MaxDepth; }
    void Add(T* item) override {
        if (item) m_Root->Insert(item, 0, m_MaxDepth);
    }
    void Clear() override { m_Root->Clear(); }
    bool Contains(const T* item) const override { return item && m_Root->Contains(item); }
    void Remove(T* item) override {
        if (item) m_Root->Remove(item);
    }
    // A box walk starts only when the detector reaches the tree box.
    void Trigger(IDetector* detector, const TriggerHandle<T>& handle) override {
        if (!detector || !handle) return;
        if (detector->UseCameraCulling() || detector->IsDetected(m_Root->Bounds()))
            m_Root->Trigger(*detector, handle);
    }

    const SceneTreeNode<T>& Root() const { return *m_Root; }

private:
    int32_t m_MaxDepth;
    std::unique_ptr<SceneTreeNode<T>> m_Root;
};

}  // namespace WorldMapFrameWork
