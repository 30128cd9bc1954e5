/*
 * Files items into the cells of a box by descending from its centre, halving the size at each
 * level, and reports them by the same descent. Inner nodes exist only as a centre and size passed
 * down the recursion; just the leaves are stored. Insertion and both walks turn a leaf's centre
 * into its key with Morton3FromWorldPos, so they must derive centres alike or the walks would miss
 * filed items. Which children a walk enters is decided by region codes or by corner out codes, as
 * the detector chooses.
 */
#pragma once
// The linear octree: cells divide x, y and z. Children of a node are numbered 0 (-, -, -) to
// 7 (+, +, +) in (x, y, z), z changing fastest, then y, then x.

#include <cstdint>

#include "worldmap/elements/scenetree/camera_corner_codes.h"
#include "worldmap/elements/scenetree/linear_scene_tree.h"
#include "worldmap/elements/scenetree/morton.h"

namespace WorldMapFrameWork {

// T must offer Bounds() and the node record calls of ISOLinkedListNode. The tree keeps plain
// pointers, so an item must be removed before it is destroyed.
template <class T>
class LinearSceneOcTree final : public LinearSceneTree<T> {
public:
    // Depth 0 .. 10; others throw SceneTreeException naming the depth.
    LinearSceneOcTree(engine::Vector3 center, engine::Vector3 size, int32_t maxDepth)
        : LinearSceneTree<T>(center, size, maxDepth, kLinearOcTreeMaxDepth, "LinearSceneOcTree") {
        const float cols = static_cast<float>(this->m_Cols);
        m_DeltaX = size.x / cols;
        m_DeltaY = size.y / cols;
        m_DeltaZ = size.z / cols;
    }

    // Ignores a null item and one whose box misses the tree box.
    void Add(T* item) override {
        if (!item) return;
        // The box is read once here. An item that moves stays in its old cells until it is removed
        // and added again.
        const engine::Bounds box = item->Bounds();
        if (!box.Intersects(this->m_Bounds)) return;
        if (this->m_MaxDepth == 0) {
            this->LeafAt(0).Insert(item, 0);
            return;
        }
        InsertToNode(item, box, 0, this->m_Bounds.center, this->m_Bounds.Size());
    }

    // The handle may remove the item it is given, but must not clear the tree, which would destroy
    // the leaf being read.
    void Trigger(IDetector* detector, const TriggerHandle<T>& handle) override {
        if (!detector || !handle) return;
        if (detector->UseCameraCulling()) {
            TriggerToNodeByCamera(*detector, handle, 0,
                                  CameraCornerLattice::CornerCodes(*detector, this->m_Bounds),
                                  this->m_Bounds.center, this->m_Bounds.Size());
        } else if (this->m_MaxDepth > 0) {
            TriggerToNode(*detector, handle, 0, this->m_Bounds.center, this->m_Bounds.Size());
        } else if (const auto* leaf = this->FindLeaf(0)) {
            leaf->Trigger(*detector, handle);
        }
    }

    // The key of the cell holding p.
    uint32_t Morton3FromWorldPos(engine::Vector3 p) const {
        const engine::Vector3 min = this->m_Bounds.Min();
        return Morton3(LinearTreeCellIndex(p.x - min.x, m_DeltaX, this->m_Cols),
                       LinearTreeCellIndex(p.y - min.y, m_DeltaY, this->m_Cols),
                       LinearTreeCellIndex(p.z - min.z, m_DeltaZ, this->m_Cols));
    }

private:
    // Takes the parent's size: a child is half as wide, so its centre lies a quarter from the
    // split. Centre 0 and size 64 give child 4 an x centre of 16, covering 0 to 32.
    static engine::Vector3 ChildCenter(engine::Vector3 centre, engine::Vector3 size, int child) {
        return engine::Vector3{centre.x + ((child & 4) ? size.x : -size.x) / 4.0f,
                               centre.y + ((child & 2) ? size.y : -size.y) / 4.0f,
                               centre.z + ((child & 1) ? size.z : -size.z) / 4.0f};
    }

    bool InsertToNode(T* item, const engine::Bounds& box, int32_t depth, engine::Vector3 centre,
                      engine::Vector3 size) {
        if (depth == this->m_MaxDepth) {
            const uint32_t key = Morton3FromWorldPos(centre);
            this->LeafAt(key).Insert(item, key);
            return true;
        }
        const engine::Vector3 lo = box.Min();
        const engine::Vector3 hi = box.Max();
        // The |= below still makes the call when stored is already true. A short-circuiting ||
        // would stop after the first child and leave the item out of the others.
        bool stored = false;
        for (int child = 0; child < 8; ++child) {
            // Both comparisons include the split plane: with the split at 10, a box from 10 to 12
            // enters both halves. Outer faces are not tested, so a box sticking out goes to border
            // cells.
            const bool reachX = (child & 4) ? centre.x <= hi.x : lo.x <= centre.x;
            const bool reachY = (child & 2) ? centre.y <= hi.y : lo.y <= centre.y;
            const bool reachZ = (child & 1) ? centre.z <= hi.z : lo.z <= centre.z;
            if (reachX && reachY && reachZ)
                stored |= InsertToNode(item, box, depth + 1, ChildCenter(centre, size, child), size / 2.0f);
        }
        return stored;
    }

    void TriggerToNode(IDetector& detector, const TriggerHandle<T>& handle, int32_t depth,
                       engine::Vector3 centre, engine::Vector3 size) {
        if (depth == this->m_MaxDepth) {
            if (const auto* leaf = this->FindLeaf(Morton3FromWorldPos(centre)))
                leaf->Trigger(detector, handle);
            return;
        }
        // Bit n of the code admits child n, so the detector must number its bits as the children
        // are numbered. A code of 34 has bits 1 and 5 set and enters the two children at -y, +z.
        const int32_t code = detector.GetDetectedCode(centre.x, centre.y, centre.z, false);
        for (int child = 0; child < 8; ++child)
            if (code & (1 << child))
                TriggerToNode(detector, handle, depth + 1, ChildCenter(centre, size, child), size / 2.0f);
    }

    void TriggerToNodeByCamera(IDetector& detector, const TriggerHandle<T>& handle, int32_t depth,
                               const TreeCullingCode& codes, engine::Vector3 centre, engine::Vector3 size) {
        if (codes.IsCulled()) return;
        if (depth == this->m_MaxDepth) {
            if (const auto* leaf = this->FindLeaf(Morton3FromWorldPos(centre)))
                leaf->Trigger(detector, handle);
            return;
        }
        // The 27 lattice points serve the 64 corners of eight children. The centre point, for one,
        // is corner 7 of child 0 and corner 0 of child 7.
        const CameraCornerLattice lattice(detector, codes, engine::Bounds::FromCenterSize(centre, size),
                                          true);
        for (int child = 0; child < 8; ++child)
            TriggerToNodeByCamera(detector, handle, depth + 1, lattice.ChildCodes(child),
                                  ChildCenter(centre, size, child), size / 2.0f);
    }

    float m_DeltaX = 0.0f;
    float m_DeltaY = 0.0f;
    float m_DeltaZ = 0.0f;
};

}  // namespace WorldMapFrameWork
