/*
 * Forwards box, show and hide to the wrapped object and keeps a map from cell key to tree node,
 * created with the first record.
 */
#include "worldmap/elements/scenetree/scene_object.h"

namespace WorldMapFrameWork {

engine::Bounds SceneObject::Bounds() const {
    return m_TargetObj ? m_TargetObj->Bounds() : engine::Bounds{};
}

bool SceneObject::OnShow(engine::Transform* parent) {
    return m_TargetObj && m_TargetObj->OnShow(parent);
}

void SceneObject::OnHide() {
    m_Weight = 0.0f;
    if (m_TargetObj) m_TargetObj->OnHide();
}

std::shared_ptr<LinkedListNodeBase> SceneObject::GetLinkedListNode(uint32_t morton) {
    if (!m_Nodes) return nullptr;
    const auto it = m_Nodes->find(morton);
    // The map does not keep nodes alive: one already freed gives null, just like an unknown key.
    return it == m_Nodes->end() ? nullptr : it->second.lock();
}

void SceneObject::SetLinkedListNode(uint32_t morton, const std::shared_ptr<LinkedListNodeBase>& node) {
    if (!m_Nodes) m_Nodes = std::make_unique<SONodeMap>();
    (*m_Nodes)[morton] = node;
}

}  // namespace WorldMapFrameWork
