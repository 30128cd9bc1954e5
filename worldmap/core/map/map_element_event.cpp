/*
 * Records a touch in targets and elements, one entry in each per accepted hit, so the transform
 * and its entity are added together or not at all.
 */
#include "worldmap/core/map/map_element_event.h"

#include "foundation/patch/patch_hook.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "worldmap/core/db/scene_entity_contracts.h"
#include "worldmap/elements/base/game_asset.h"

void MapElementEvent::OnTouchEvent(engine::Transform* transform) {
    RW_PATCH(MapElementEvent, OnTouchEvent, transform);
    if (!transform) return;
    engine::GameObject* go = transform->GetGameObject();
    const GameAsset* holder = go ? go->GetComponentInParent<GameAsset>(true) : nullptr;
    if (!holder) return;
    // A holder with no entity, or with one that is not an ITouch3DElement, ends here.
    auto* element = dynamic_cast<ITouch3DElement*>(holder->SceneElementEntity());
    if (!element) return;
    targets.push_back(transform);
    elements.push_back(element);
}
