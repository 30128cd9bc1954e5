/*
 * Files items by their x and z extent into columns as high as the tree box, then reports them by
 * descending through the same quarters. Height plays no part in choosing a cell; it counts when
 * Add compares the item with the tree box, in the camera's corner codes, and in whatever the
 * detector checks for an item in a leaf. Insertion and both walks reach a leaf by the same
 * ChildCenter steps and take its key from that centre, so a change to the splitting must serve all
 * three.
 */
#pragma once
// The linear quadtree: cells divide x and z and span the whole height. Children of a node are
// numbered 0 (-x, -z), 1 (-x, +z), 2 (+x, -z), 3 (+x, +z).

#include <cstdint>

#include "worldmap/elements/scenetree/camera_corner_codes.h"
#include "worldmap/elements/scenetree/linear_scene_tree.h"
#include "worldmap/elements/scenetree/morton.h"

namespace WorldMapFrameWork {

template <class T>
class LinearSceneQuadTree final : public LinearSceneTree<T> {
public:
    // Depth 0 .. 16; others throw SceneTreeException naming the depth.
    LinearSceneQuadTree(engine::Vector3 center, engine::Vector3 size, int32_t maxDepth)
        : LinearSceneTree<T>(center, size, maxDepth, kLinearQuadTreeMaxDepth, "LinearSceneQuadTree") {
        // The base constructor has already checked the depth and set m_Cols. A size.x of 100 at
        // depth 2 gives four columns, each 25 wide.
        m_DeltaWidth = size.x / static_cast<float>(this->m_Cols);
        m_DeltaHeight = size.z / static_cast<float>(this->m_Cols);
    }

    // Ignores a null item and one whose box misses the tree box.
    void Add(T* item) override {
        if (!item) return;
        const engine::Bounds box = item->Bounds();
        if (!box.Intersects(this->m_Bounds)) return;
        if (this->m_MaxDepth == 0) {
            this->LeafAt(0).Insert(item, 0);
            return;
        }
        InsertToNode(item, box, 0, this->m_Bounds.center, this->m_Bounds.Size());
    }

    void Trigger(IDetector* detector, const TriggerHandle<T>& handle) override {
        if (!detector || !handle) return;
        // Camera culling is chosen before the depth is looked at, so even a tree of one cell has
        // its corners tested. On the region path such a tree has no split to ask about, and its
        // leaf is read directly.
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

    // The key of the cell holding (px, pz).
    uint32_t Morton2FromWorldPos(float px, float pz) const {
        const engine::Vector3 min = this->m_Bounds.Min();
        return Morton2(LinearTreeCellIndex(px - min.x, m_DeltaWidth, this->m_Cols),
                       LinearTreeCellIndex(pz - min.z, m_DeltaHeight, this->m_Cols));
    }

private:
    static engine::Vector3 ChildCenter(engine::Vector3 centre, engine::Vector3 size, int child) {
        // The y centre passes through unchanged. With centre.x 50 and size.x 100, children 0 and 1
        // get x 25, children 2 and 3 get 75.
        return engine::Vector3{centre.x + ((child & 2) ? size.x : -size.x) / 4.0f, centre.y,
                               centre.z + ((child & 1) ? size.z : -size.z) / 4.0f};
    }
    // Height stays whole because the camera walk takes the top and bottom corners from this size;
    // halving it would cull columns by a slab thinner than they are.
    static engine::Vector3 ChildSize(engine::Vector3 size) { return {size.x / 2.0f, size.y, size.z / 2.0f}; }

    // Only the split lines are tested (both sides inclusive): a box that sticks out of the tree
    // lands in the border cells its extent covers.
    bool InsertToNode(T* item, const engine::Bounds& box, int32_t depth, engine::Vector3 centre,
                      engine::Vector3 size) {
        if (depth == this->m_MaxDepth) {
            // A leaf's centre lies half a cell from its borders, so small rounding errors from the
            // repeated halving do not tip the key into a neighbouring cell.
            const uint32_t key = Morton2FromWorldPos(centre.x, centre.z);
            this->LeafAt(key).Insert(item, key);
            return true;
        }
        const engine::Vector3 lo = box.Min();
        const engine::Vector3 hi = box.Max();
        bool stored = false;
        for (int child = 0; child < 4; ++child) {
            // With both splits at 50, a box of x 60 to 70 and z 10 to 20 enters child 2 alone. If
            // its x began at 50, it would enter child 0 as well.
            const bool reachX = (child & 2) ? centre.x <= hi.x : lo.x <= centre.x;
            const bool reachZ = (child & 1) ? centre.z <= hi.z : lo.z <= centre.z;
            if (reachX && reachZ)
                stored |=
                    InsertToNode(item, box, depth + 1, ChildCenter(centre, size, child), ChildSize(size));
        }
        return stored;
    }

    void TriggerToNode(IDetector& detector, const TriggerHandle<T>& handle, int32_t depth,
                       engine::Vector3 centre, engine::Vector3 size) {
        if (depth == this->m_MaxDepth) {
            if (const auto* leaf = this->FindLeaf(Morton2FromWorldPos(centre.x, centre.z)))
                leaf->Trigger(detector, handle);
            return;
        }
        // The children differ only in x and z, hence the fixed y and the true for ignoreY. A code
        // of 5 has bits 0 and 2 set and enters the two quarters at -z.
        const int32_t code = detector.GetDetectedCode(centre.x, this->m_Bounds.center.y, centre.z, true);
        for (int child = 0; child < 4; ++child)
            if (code & (1 << child))
                TriggerToNode(detector, handle, depth + 1, ChildCenter(centre, size, child), ChildSize(size));
    }

    void TriggerToNodeByCamera(IDetector& detector, const TriggerHandle<T>& handle, int32_t depth,
                               const TreeCullingCode& codes, engine::Vector3 centre, engine::Vector3 size) {
        if (codes.IsCulled()) return;
        if (depth == this->m_MaxDepth) {
            if (const auto* leaf = this->FindLeaf(Morton2FromWorldPos(centre.x, centre.z)))
                leaf->Trigger(detector, handle);
            return;
        }
        // Passing false matches children of full height: ChildCodes then steps from the bottom
        // layer straight to the top one and does not read the unfilled middle. Eighteen points
        // serve the 32 corners of four children.
        const CameraCornerLattice lattice(detector, codes, engine::Bounds::FromCenterSize(centre, size),
                                          false);
        for (int child = 0; child < 4; ++child)
            TriggerToNodeByCamera(detector, handle, depth + 1, lattice.ChildCodes(child),
                                  ChildCenter(centre, size, child), ChildSize(size));
    }

    // The size of a cell along x and, despite the name, along z for m_DeltaHeight. Only the key
    // calculation uses them; the descent halves its own sizes and arrives at the same cells
    // because m_Cols is 2 to the depth.
    float m_DeltaWidth = 0.0f;
    float m_DeltaHeight = 0.0f;
};

}  // namespace WorldMapFrameWork
