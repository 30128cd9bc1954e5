#pragma once
// The loader's wrapper of a registered object: its streaming state, its pending queued step, how
// often it was reported again while shown (its weight), and its records of the tree nodes that
// hold it. The host owns the wrapped object.

#include <cstdint>
#include <memory>

#include "worldmap/elements/scenetree/i_scene_object.h"
#include "worldmap/elements/scenetree/i_so_linked_list_node.h"

namespace WorldMapFrameWork {

enum class CreateFlag : int32_t {
    None = 0,         // hidden
    New = 1,          // reported by the current walk
    Old = 2,          // shown, not yet reported by the current walk
    OutofBounds = 3,  // left the range, waiting in the pre-destroy queue
};

enum class CreatingProcessFlag : int32_t { None = 0, IsPrepareCreate = 1, IsPrepareDestroy = 2 };

class SceneObject final : public ISceneObject,
                          public ISOLinkedListNode,
                          public std::enable_shared_from_this<SceneObject> {
public:
    explicit SceneObject(ISceneObject* obj) : m_TargetObj(obj) {}

    CreateFlag Flag = CreateFlag::None;
    CreatingProcessFlag ProcessFlag = CreatingProcessFlag::None;

    ISceneObject* TargetObj() const { return m_TargetObj; }
    float Weight() const { return m_Weight; }
    void SetWeight(float weight) { m_Weight = weight; }

    // The target's box (a zero box without one).
    engine::Bounds Bounds() const override;
    bool OnShow(engine::Transform* parent) override;
    // Resets the weight, then hides the target.
    void OnHide() override;

    SONodeMap* GetNodes() override { return m_Nodes.get(); }
    std::shared_ptr<LinkedListNodeBase> GetLinkedListNode(uint32_t morton) override;
    void SetLinkedListNode(uint32_t morton, const std::shared_ptr<LinkedListNodeBase>& node) override;

private:
    ISceneObject* m_TargetObj;
    float m_Weight = 0.0f;
    std::unique_ptr<SONodeMap> m_Nodes;
};

}  // namespace WorldMapFrameWork
