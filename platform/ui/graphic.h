#pragma once
// A visible UI element (nothing is drawn here): its colour, whether it catches pointer input, and
// the canvas it belongs to.

#include <memory>
#include <utility>

#include "platform/math/color.h"
#include "platform/math/rect.h"
#include "platform/render/sprite.h"
#include "platform/ui/ui_behaviour.h"

namespace engine {

class Canvas;

class Graphic : public UIBehaviour {
public:
    Color GetColor() const { return m_color; }
    void SetColor(Color color) { m_color = color; }
    bool RaycastTarget() const { return m_raycastTarget; }
    void SetRaycastTarget(bool target) { m_raycastTarget = target; }

    // The nearest canvas on its object or above it; null outside any canvas.
    Canvas* GetCanvas() const;
    // The rectangle it draws in, in its own local space: its UI rectangle (nothing snaps to
    // pixels here); zero without one.
    Rect GetPixelAdjustedRect() const;

protected:
    Graphic() = default;
    Graphic(const Graphic&) = default;

private:
    Color m_color{1.0f, 1.0f, 1.0f, 1.0f};
    bool m_raycastTarget = true;
};

// A UI image: shows a sprite (none by default).
class Image : public Graphic {
public:
    Image() = default;

    const std::shared_ptr<engine::Sprite>& Sprite() const { return m_sprite; }
    void SetSprite(std::shared_ptr<engine::Sprite> sprite) { m_sprite = std::move(sprite); }

    // Sizes the object's UI rectangle to the sprite's rect in canvas units (the sprite's pixels
    // per unit against the canvas's reference pixels per unit), its anchors brought together at
    // the lower-left one. Nothing without a sprite.
    void SetNativeSize();

    // How much of a filled image shows, 1 full to 0 empty; kept within [0, 1].
    float FillAmount() const { return m_fillAmount; }
    void SetFillAmount(float amount) {
        m_fillAmount = amount < 0.0f ? 0.0f : (amount > 1.0f ? 1.0f : amount);
    }

private:
    std::shared_ptr<engine::Sprite> m_sprite;
    float m_fillAmount = 1.0f;
};

}  // namespace engine
