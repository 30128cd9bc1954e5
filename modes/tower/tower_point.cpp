#include "modes/tower/tower_point.h"

#include "modes/tower/td_map_config.h"
#include "platform/core/transform.h"
#include "util/ui_widget.h"

TowerEndPoint::TowerEndPoint(std::int32_t index, UIWidget* widget, const TDefenseEndNodeConfig* node)
    : index(index), gameObject(widget ? widget->GetGameObject() : nullptr), nodeId(node ? node->nodeId : 0) {}

void TowerEndPoint::Clear() {
    if (engine::GameObject* go = gameObject.Get()) engine::Destroy(go);
    gameObject = nullptr;
}

TowerPoint::TowerPoint(UIWidget* widget, const TDefenseBaseNodeConfig* node)
    : nodeId(node ? node->nodeId : 0), gameObject(widget ? widget->GetGameObject() : nullptr) {}

engine::Vector3 TowerPoint::ColliderPosition() const {
    const engine::GameObject* go = gameObject.Get();
    return go ? go->GetTransform()->Position() : engine::Vector3{};
}
