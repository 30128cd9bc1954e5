#include "foundation/scene/relation_hook.h"

#include <utility>

namespace Rw::Relation {

void RelationHook::AddHook(std::shared_ptr<RelationBase> hookView) {
    view = std::move(hookView);
    if (!view) return;
    if (GetGameObject()->ActiveInHierarchy()) {
        view->OnEnable();
    } else {
        view->OnDisable();
    }
}

// Each reaction holds the view through its own call: the view may replace itself.
void RelationHook::OnEnable() {
    if (const auto v = view; v && StartCalled()) v->OnEnable();
}

void RelationHook::OnDisable() {
    if (const auto v = view; v && StartCalled()) v->OnDisable();
}

void RelationHook::OnDestroy() {
    if (const auto v = view; v && StartCalled()) v->OnDestroy();
}

void RelationHook::Update() {
    if (const auto v = view; v) v->OnUpdate();
}

}  // namespace Rw::Relation
