#pragma once
// The unit quad trees: per map and tree class, one root per owner unit (heroes, enemies,
// projectiles, the rest) over the map's walkable box, split into four children until a node's
// floor is at most mBoundsSmallest. A unit lives in the leaf that contains its position and in
// its root's unit map; it moves only when it leaves its leaf. Each root also keeps its side's
// furthest unit. Units are kept by identity and held weakly, so a unit that went away without
// leaving is passed over. Main thread only.

#include <array>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <vector>

#include "battle/targeting/flat_index.h"
#include "battle/targeting/slot_map.h"
#include "battle/units/caster_ref.h"
#include "battle/units/i_caster.h"
#include "battle/units/i_targeting_links.h"
#include "foundation/patch/patch_hook.h"
#include "platform/math/bounds.h"
#include "platform/math/vector3.h"

enum class enFastQuadTreeOwnerUnit : std::int32_t {
    UnDefine = 0,
    Hero = 1,
    Enemy = 2,
    Projectile = 3,
};

template <class T>
class FastQuadTree;

template <class T>
class FastQuadTreeNode {
public:
    // Identity of a unit: its address, checked against the weak reference kept beside it.
    using UnitId = const void*;
    using Units = SlotMap<UnitId, LiveRef<T>>;

    static constexpr std::int32_t mFlyKind = 5;
    static constexpr std::int32_t mBit = 32;

    FastQuadTreeNode(engine::Bounds bounds, float boundsSmallest, std::int32_t depth_, std::int32_t order_,
                     FastQuadTreeNode* parent, FastQuadTreeNode* root, enFastQuadTreeClassify classify,
                     enFastQuadTreeOwnerUnit owner)
        : mBounds(bounds),
          mParentTree(parent),
          mRootTree(root ? root : this),
          mBoundsSmallest(boundsSmallest),
          depth(depth_),
          order(order_),
          uniqueId(++s_nextId),
          treeClassify(classify),
          ownerUnit(owner) {
        RW_PATCH_CTOR(FastQuadTreeNode<T>, bounds, boundsSmallest, depth_, order_, parent, root, classify,
                      owner);
        mBounds.center.y = 0.0f;
        mBounds.extents.y = 0.0f;
    }

    // The leaf that took the unit, or null when the point is outside this node.
    FastQuadTreeNode* Insert(UnitId id, engine::Vector3 point, T& unit) {
        RW_PATCH(FastQuadTreeNode<T>, Insert, id, point, unit);
        if (!Contains(point)) return nullptr;
        if (!subdivided) Subdivide();
        FastQuadTreeNode* taken = nullptr;
        if (mChildTrees) {
            for (FastQuadTreeNode& child : *mChildTrees) {
                if (child.Contains(point)) {
                    taken = child.Insert(id, point, unit);
                    break;
                }
            }
        }
        if (!isLast) return taken;
        Add(referUnits, id, unit);
        Add(mRootTree->referUnits, id, unit);
        mRootTree->referTreeNode.TryAdd(uniqueId, this);
        mRootTree->OnStatisticsSoldierKind(unit);
        return this;
    }

    // Out of this leaf and its root (and no longer the root's furthest unit).
    void Remove(T& unit) {
        RW_PATCH(FastQuadTreeNode<T>, Remove, unit);
        RemoveId(&unit);
    }
    void RemoveId(UnitId id) {
        RW_PATCH(FastQuadTreeNode<T>, RemoveId, id);
        mRootTree->referUnits.Remove(id);
        referUnits.Remove(id);
        if (mRootTree->m_furthestUnit.Address() == id) mRootTree->m_furthestUnit = LiveRef<T>();
    }

    // The node's rectangle holds (x, z); borders count as inside.
    bool Contains(engine::Vector3 point) const {
        RW_PATCH(FastQuadTreeNode<T>, Contains, point);
        const engine::Vector3 lo = mBounds.Min();
        const engine::Vector3 hi = mBounds.Max();
        return point.x >= lo.x && point.x <= hi.x && point.z >= lo.z && point.z <= hi.z;
    }

    void RefreshRefer(UnitId id, T& unit) {
        RW_PATCH(FastQuadTreeNode<T>, RefreshRefer, id, unit);
        if (const LiveRef<T>* kept = referUnits.Find(id); kept && kept->Get()) return;
        Add(referUnits, id, unit);
        OnStatisticsSoldierKind(unit);
    }

    bool HasAnyUnit() const {
        RW_PATCH(FastQuadTreeNode<T>, HasAnyUnit);
        return !referUnits.empty();
    }

    // The mean centre of the leaves registered in this node (the origin for none).
    engine::Vector3 GetReferTreeAvgPos() const {
        RW_PATCH(FastQuadTreeNode<T>, GetReferTreeAvgPos);
        engine::Vector3 sum{};
        std::size_t n = 0;
        referTreeNode.ForEach([&](std::uint64_t, FastQuadTreeNode* leaf) {
            sum = sum + leaf->mBounds.center;
            ++n;
        });
        if (n == 0) return {};
        return sum / static_cast<float>(n);
    }

    // The root's furthest unit (null when none or gone).
    T* furthestUnit() const { return mRootTree->m_furthestUnit.Get(); }
    void SetFurthestUnit(T* unit) { mRootTree->m_furthestUnit = LiveRef<T>(unit); }

    bool IsLeaf() const { return isLast; }
    // The four children in their order (null for a leaf or a node not split yet).
    const std::array<FastQuadTreeNode, 4>* Children() const { return mChildTrees.get(); }

    engine::Bounds mBounds;
    FastQuadTreeNode* mParentTree = nullptr;
    FastQuadTreeNode* mRootTree = nullptr;
    // A split node's four children, made together in one block.
    std::unique_ptr<std::array<FastQuadTreeNode, 4>> mChildTrees;
    float mBoundsSmallest = 0.0f;
    std::int32_t depth = 0;
    std::int32_t order = 0;
    std::uint64_t uniqueId = 0;
    enFastQuadTreeClassify treeClassify = enFastQuadTreeClassify::Battle;
    enFastQuadTreeOwnerUnit ownerUnit = enFastQuadTreeOwnerUnit::UnDefine;
    // In a leaf its units, in a root every unit below it.
    Units referUnits;
    // Roots only: every leaf that ever took a unit.
    SlotMap<std::uint64_t, FastQuadTreeNode*> referTreeNode;
    bool isLast = false;
    // Split once, at the first insert: a leaf then, or a node with four children.
    bool subdivided = false;

private:
    // Adds when absent; an entry left by a unit that is gone is taken over.
    static void Add(Units& units, UnitId id, T& unit) {
        if (LiveRef<T>* kept = units.Find(id)) {
            if (!kept->Get()) *kept = LiveRef<T>(&unit);
            return;
        }
        units.TryAdd(id, LiveRef<T>(&unit));
    }

    void Subdivide() {
        subdivided = true;
        const engine::Vector3 size = mBounds.Size();
        if (size.x * size.z <= mBoundsSmallest) {
            isLast = true;
            return;
        }
        const float cx = mBounds.center.x, cz = mBounds.center.z;
        const float ex = mBounds.extents.x, ez = mBounds.extents.z;
        const engine::Vector3 half{ex, 0.0f, ez};
        const std::array<engine::Vector3, 4> centres{
            engine::Vector3{cx + ex / 2, 0.0f, cz + ez / 2}, engine::Vector3{cx - ex / 2, 0.0f, cz + ez / 2},
            engine::Vector3{cx - ex / 2, 0.0f, cz - ez / 2}, engine::Vector3{cx + ex / 2, 0.0f, cz - ez / 2}};
        // The children are made in their order (so their ids are too), each in place.
        const auto child = [&](std::size_t i) {
            return FastQuadTreeNode(engine::Bounds::FromCenterSize(centres[i], half), mBoundsSmallest,
                                    depth + 1, static_cast<std::int32_t>(i) + 1, this, mRootTree,
                                    treeClassify, ownerUnit);
        };
        mChildTrees.reset(new std::array<FastQuadTreeNode, 4>{child(0), child(1), child(2), child(3)});
    }

    // The furthest-unit update of a root when a unit enters one of its leaves.
    void OnStatisticsSoldierKind(T& unit) {
        RW_PATCH(FastQuadTreeNode<T>, OnStatisticsSoldierKind, unit);
        ICaster* u = unit.OwnerCaster();
        if (!u) return;
        FastQuadTreeNode* root = mRootTree;
        T* current = root->m_furthestUnit.Get();
        ICaster* f = current ? current->OwnerCaster() : nullptr;
        if (f && !f->BDead()) {
            if (u->GetCharacterKind() == mFlyKind) return;
            const float uz = u->Position().z;
            const float fz = f->Position().z;
            const bool further = (root->ownerUnit == enFastQuadTreeOwnerUnit::Enemy && uz > fz) ||
                                 (root->ownerUnit == enFastQuadTreeOwnerUnit::Hero && uz < fz);
            if (further) root->m_furthestUnit = LiveRef<T>(&unit);
            return;
        }
        root->m_furthestUnit = LiveRef<T>(&unit);
    }

    LiveRef<T> m_furthestUnit;
    static inline std::uint64_t s_nextId = 0;
};

// One tree of one map and tree class. T is the unit contract the tree stores.
template <class T>
class FastQuadTree : public IFastQuadTreeIndex {
    static_assert(std::is_same_v<T, IFastQuadTree>, "the trees store IFastQuadTree units");

public:
    using Node = FastQuadTreeNode<T>;
    static constexpr std::array<enFastQuadTreeOwnerUnit, 4> mFastQuadTreeOwnerUnits{
        enFastQuadTreeOwnerUnit::UnDefine, enFastQuadTreeOwnerUnit::Hero, enFastQuadTreeOwnerUnit::Enemy,
        enFastQuadTreeOwnerUnit::Projectile};

    FastQuadTree(engine::Bounds bounds, float boundsSmallest, enFastQuadTreeClassify classify_)
        : classify(classify_), mBounds(bounds), mBoundsSmallest(boundsSmallest) {
        RW_PATCH_CTOR(FastQuadTree<T>, bounds, boundsSmallest, classify_);
        for (std::size_t i = 0; i < mFastQuadTreeOwnerUnits.size(); ++i)
            mFastQuadTreeOwnerUnitRootMaping[i] = std::make_unique<Node>(
                mBounds, mBoundsSmallest, 0, 0, nullptr, nullptr, classify, mFastQuadTreeOwnerUnits[i]);
    }

    // Stores the unit, or moves it when it left its leaf.
    void Insert(T& unit) override {
        RW_PATCH(FastQuadTree<T>, Insert, unit);
        Node* root = GetRootTree(static_cast<enFastQuadTreeOwnerUnit>(unit.OwnerUnit()));
        if (!root) return;
        const typename Node::UnitId id = &unit;
        const engine::Vector3 point = unit.GameObjectPosition();
        if (Last* kept = mGoLastTreeNodeMaping.Find(id)) {
            Last& last = *kept;
            if (!last.unit.Get()) {
                // Another unit now lives where a gone one did: forget the gone one first.
                if (last.leaf) last.leaf->RemoveId(id);
                last.leaf = nullptr;
                last.unit = LiveRef<T>(&unit);
            } else if (last.leaf) {
                if (last.leaf->Contains(point)) {
                    last.leaf->RefreshRefer(id, unit);
                    return;
                }
                last.leaf->Remove(unit);
            }
        }
        Node* leaf = root->Insert(id, point, unit);
        mGoLastTreeNodeMaping[id] = Last{LiveRef<T>(&unit), leaf};
    }

    void Destroy(T& unit) override {
        RW_PATCH(FastQuadTree<T>, Destroy, unit);
        const typename Node::UnitId id = &unit;
        Last* last = mGoLastTreeNodeMaping.Find(id);
        if (!last) return;
        if (last->leaf) last->leaf->RemoveId(id);
        mGoLastTreeNodeMaping.Erase(id);
    }

    Node* GetRootTree(enFastQuadTreeOwnerUnit owner) {
        RW_PATCH(FastQuadTree<T>, GetRootTree, owner);
        const auto i = static_cast<std::int64_t>(owner);
        if (i < 0 || i >= static_cast<std::int64_t>(mFastQuadTreeOwnerUnitRootMaping.size())) return nullptr;
        return mFastQuadTreeOwnerUnitRootMaping[static_cast<std::size_t>(i)].get();
    }

    // The leaf that last took the unit (null when none or unknown).
    Node* LastLeaf(const T& unit) const {
        RW_PATCH(FastQuadTree<T>, LastLeaf, unit);
        const Last* last = mGoLastTreeNodeMaping.Find(&unit);
        return last ? last->leaf : nullptr;
    }

    enFastQuadTreeClassify classify = enFastQuadTreeClassify::Battle;
    engine::Bounds mBounds;
    float mBoundsSmallest = 0.0f;
    std::array<std::unique_ptr<Node>, 4> mFastQuadTreeOwnerUnitRootMaping;

private:
    struct Last {
        LiveRef<T> unit;
        Node* leaf = nullptr;
    };
    FlatIndex<typename Node::UnitId, Last> mGoLastTreeNodeMaping;
};
