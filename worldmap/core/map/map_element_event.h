#pragma once
// The world map's touch dispatcher: a hit counts when a model holder (GameAsset) on the hit
// object or above it has an entity; the hit's transform goes to targets and the entity to
// elements.

#include "worldmap/core/map/scene_3d_touch_event.h"

class MapElementEvent : public Scene3DTouchEvent {
public:
    void OnTouchEvent(engine::Transform* transform) override;
};
