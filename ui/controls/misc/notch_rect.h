#pragma once
// Template components over a rectangle: NotchRect shrinks it on a notched screen when it first
// starts (and never undoes that); LightLayout reads and writes it by its size and corners.

#include "platform/core/mono_behaviour.h"
#include "platform/core/ref.h"
#include "platform/math/vector2.h"
#include "platform/ui/rect_transform.h"
#include "util/abs_com_mono.h"

class NotchRect : public engine::MonoBehaviour {
public:
    void Start() override;

    // UI units removed at the top and at the bottom.
    float top = 0.0f;
    float bottom = 0.0f;
};

class LightLayout : public AbsComMono {
public:
    void Awake() override;

    engine::RectTransform* CachedRect();
    float Width();
    void SetWidth(float w);
    float Height();
    void SetHeight(float h);
    // Corners in the anchored-position space.
    engine::Vector2 TopLeft();
    void SetTopLeft(engine::Vector2 p);
    engine::Vector2 TopRight();
    void SetTopRight(engine::Vector2 p);
    engine::Vector2 BottomLeft();
    void SetBottomLeft(engine::Vector2 p);
    engine::Vector2 BottomRight();
    void SetBottomRight(engine::Vector2 p);

private:
    // The corner at (fx, fy) of the rectangle (0 left/bottom, 1 right/top), and moving the
    // element so that this corner lies at p.
    engine::Vector2 Corner(float fx, float fy);
    void SetCorner(float fx, float fy, engine::Vector2 p);

    engine::Ref<engine::RectTransform> m_cacheRect;
    engine::Vector2 m_pivot{0.5f, 0.5f};
};
