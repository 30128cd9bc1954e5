#pragma once
// The base of the linear trees: a box divided into 2^depth cells an axis, of which only the
// occupied ones exist, as leaves keyed by the cells' Morton codes. An object is stored in every
// cell its box touches and reported once for each such cell a walk reaches.

#include <cstdint>
#include <string>
#include <unordered_map>

#include "platform/math/bounds.h"
#include "platform/math/vector3.h"
#include "worldmap/elements/scenetree/i_separate_tree.h"
#include "worldmap/elements/scenetree/i_so_linked_list_node.h"
#include "worldmap/elements/scenetree/linear_scene_tree_leaf.h"
#include "worldmap/elements/scenetree/scene_tree_exception.h"

namespace WorldMapFrameWork {

template <class T>
class LinearSceneTree : public ISeparateTree<T> {
public:
    engine::Bounds Bounds() const override { return m_Bounds; }
    int32_t MaxDepth() const override { return m_MaxDepth; }
    // Drops every leaf; the objects keep their (now dead) node records.
    void Clear() override { m_Nodes.clear(); }
    bool Contains(const T* item) const override {
        if (!item) return false;
        for (const auto& [key, leaf] : m_Nodes)
            if (leaf.Contains(item)) return true;
        return false;
    }
    // Through the object's own node records; emptied leaves stay.
    void Remove(T* item) override {
        if (!item) return;
        SONodeMap* nodes = item->GetNodes();
        if (!nodes) return;
        for (const auto& [key, weak] : *nodes) {
            const auto leaf = m_Nodes.find(key);
            if (leaf == m_Nodes.end()) continue;
            if (const auto node = weak.lock()) leaf->second.Datas().Remove(node.get());
        }
        nodes->clear();
    }

    // The occupied cells, by key.
    const std::unordered_map<uint32_t, LinearSceneTreeLeaf<T>>& Leaves() const { return m_Nodes; }

protected:
    // Depths beyond the key width would give distinct cells one key: refused.
    LinearSceneTree(engine::Vector3 center, engine::Vector3 size, int32_t maxDepth, int32_t depthLimit,
                    const char* kind)
        : m_MaxDepth(maxDepth), m_Bounds(engine::Bounds::FromCenterSize(center, size)) {
        if (maxDepth < 0 || maxDepth > depthLimit)
            throw SceneTreeException(std::string(kind) + ": depth " + std::to_string(maxDepth) +
                                     " is outside 0.." + std::to_string(depthLimit) +
                                     " (the cell keys hold " + std::to_string(depthLimit) + " bits an axis)");
        m_Cols = 1 << maxDepth;
    }

    LinearSceneTreeLeaf<T>& LeafAt(uint32_t key) { return m_Nodes.try_emplace(key).first->second; }
    const LinearSceneTreeLeaf<T>* FindLeaf(uint32_t key) const {
        const auto it = m_Nodes.find(key);
        return it == m_Nodes.end() ? nullptr : &it->second;
    }

    int32_t m_MaxDepth;
    engine::Bounds m_Bounds;
    std::unordered_map<uint32_t, LinearSceneTreeLeaf<T>> m_Nodes;
    int32_t m_Cols = 1;
};

}  // namespace WorldMapFrameWork
