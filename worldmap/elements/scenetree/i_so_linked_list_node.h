#pragma once
// An object's own record of the list nodes that hold it, one per key (a leaf's cell code, or 0 in
// a node tree), so a tree removes it without searching. Nodes are held weakly: one whose list
// was cleared or freed reads as none.

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "worldmap/elements/scenetree/linked_list.h"

namespace WorldMapFrameWork {

using SONodeMap = std::unordered_map<uint32_t, std::weak_ptr<LinkedListNodeBase>>;

class ISOLinkedListNode {
public:
    virtual ~ISOLinkedListNode() = default;
    // None before the first store.
    virtual SONodeMap* GetNodes() = 0;
    // The live node under the key; none when the map is missing, has no such key, or the node
    // left its list.
    virtual std::shared_ptr<LinkedListNodeBase> GetLinkedListNode(uint32_t morton) = 0;
    // Makes the map on first use.
    virtual void SetLinkedListNode(uint32_t morton, const std::shared_ptr<LinkedListNodeBase>& node) = 0;
};

}  // namespace WorldMapFrameWork
