#pragma once
// An object's place on the game's root UI canvas: its world position through the canvas's camera
// onto the screen, then into the canvas rectangle as a local point or as a world point. The
// answer is whatever the conversion gives, zero when it finds no point or there is no canvas.

#include "platform/core/ref.h"
#include "platform/core/transform.h"
#include "platform/math/vector2.h"
#include "platform/math/vector3.h"

class GameUtility_Expand {
public:
    GameUtility_Expand() = delete;

    static engine::Vector2 TransformToCanvasLocalPosition(engine::Ref<engine::Transform> current);
    static engine::Vector3 TransformToCanvasWorldPosition(engine::Ref<engine::Transform> current);
};
