#pragma once
// One occupied cell of a linear tree: its objects, newest first.

#include <cstdint>

#include "platform/math/bounds.h"
#include "worldmap/elements/scenetree/i_detector.h"
#include "worldmap/elements/scenetree/i_separate_tree.h"
#include "worldmap/elements/scenetree/linked_list.h"

namespace WorldMapFrameWork {

template <class T>
class LinearSceneTreeLeaf {
public:
    LinearSceneTreeLeaf() = default;
    LinearSceneTreeLeaf(const LinearSceneTreeLeaf&) = delete;
    LinearSceneTreeLeaf& operator=(const LinearSceneTreeLeaf&) = delete;

    const LinkedList<T>& Datas() const { return m_DataList; }
    LinkedList<T>& Datas() { return m_DataList; }

    // At the front; the object records its node under the cell's key. An object already held
    // here keeps its one entry (a second would stay behind, out of reach, after a removal).
    void Insert(T* obj, uint32_t morton) {
        if (auto held = obj->GetLinkedListNode(morton); held && held->List() == &m_DataList) return;
        obj->SetLinkedListNode(morton, m_DataList.AddFirst(obj));
    }

    void Trigger(IDetector& detector, const TriggerHandle<T>& handle) const {
        if (!handle) return;
        m_DataList.ForEach([&](T* obj) {
            if (detector.IsDetected(obj->Bounds())) handle(obj);
        });
    }

    bool Contains(const T* obj) const { return m_DataList.Contains(obj); }

private:
    LinkedList<T> m_DataList;
};

}  // namespace WorldMapFrameWork
