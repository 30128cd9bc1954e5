#pragma once
// A visible UI element: its colour, whether it catches pointer input, the canvas it belongs to,
// its material and the mesh it draws (nothing is drawn here; the mesh is kept for code and tests
// that read it).
//
// The mesh is rebuilt when it is marked dirty (SetVerticesDirty): OnPopulateMesh fills a vertex
// helper, then every enabled mesh effect of the object rewrites it, in component order. With a
// running player the dirty graphics are rebuilt after the frame's LateUpdate pass, once the
// pending layouts are done (or by Canvas::ForceUpdateCanvases); reading Mesh() rebuilds a dirty
// or resized graphic at once.

#include <cmath>
#include <memory>
#include <utility>

#include "platform/math/color.h"
#include "platform/math/rect.h"
#include "platform/math/vector2.h"
#include "platform/render/material.h"
#include "platform/render/sprite.h"
#include "platform/ui/ui_behaviour.h"
#include "platform/ui/vertex_helper.h"

namespace engine {

class Canvas;
class RectTransform;

// A component that rewrites the mesh of the graphic on its object after the graphic filled it.
class IMeshModifier {
public:
    virtual ~IMeshModifier() = default;
    virtual void ModifyMesh(VertexHelper& vh) = 0;
};

// Not a scene component: the base of the drawn UI elements.
class Graphic : public UIBehaviour {
public:
    Color GetColor() const { return m_color; }
    // Through ApplyColor, so callers holding any graphic keep its colour rules (grey text, line
    // materials). A different stored colour marks the mesh dirty.
    void SetColor(Color color) { ApplyColor(color); }
    bool RaycastTarget() const { return m_raycastTarget; }
    void SetRaycastTarget(bool target) { m_raycastTarget = target; }

    // The nearest canvas on its object or above it; null outside any canvas.
    Canvas* GetCanvas() const;
    // The rectangle it draws in, in its own local space: its UI rectangle, snapped to whole
    // screen pixels on a pixel-perfect overlay canvas; zero without one.
    Rect GetPixelAdjustedRect() const;
    // A local point snapped the same way (unchanged on any other canvas).
    Vector2 PixelAdjustPoint(Vector2 point) const;

    // The material set, or else the default UI material (shader "UI/Default") shared by all.
    Material* GetMaterial() const;
    void SetMaterial(std::shared_ptr<Material> material);
    bool HasOwnMaterial() const { return m_material != nullptr; }
    static const std::shared_ptr<Material>& DefaultGraphicMaterial();
    // The texture its mesh samples (none by default).
    virtual std::shared_ptr<Texture2D> MainTexture() const { return nullptr; }

    void SetVerticesDirty();
    void SetMaterialDirty() { ++m_materialVersion; }
    bool VerticesDirty() const { return m_verticesDirty; }
    // How often the material was marked dirty (for code that caches material state).
    int MaterialVersion() const { return m_materialVersion; }
    // Fills the mesh now: OnPopulateMesh, then the mesh effects.
    void Rebuild();
    // The last mesh, rebuilt first when dirty or when its rectangle changed size.
    const VertexHelper& Mesh();
    // The dirty graphics of the running player, now (after the pending layouts).
    static void RebuildPending();

    void OnEnable() override { SetVerticesDirty(); }
    void OnDisable() override { SetVerticesDirty(); }

protected:
    Graphic() = default;
    // What setting the colour does; stores it unless a subclass has its own rule.
    virtual void ApplyColor(Color color) { StoreColor(color); }
    // Stores the colour; a different one marks the mesh dirty.
    void StoreColor(Color color);
    Graphic(const Graphic& other)
        : UIBehaviour(other),
          m_color(other.m_color),
          m_raycastTarget(other.m_raycastTarget),
          m_material(other.m_material) {}

    // A quad over the adjusted rectangle in the graphic's colour, UVs (0, 0) to (1, 1), corners
    // from the lower left clockwise.
    virtual void OnPopulateMesh(VertexHelper& vh);
    // Adds the quad of `rect` with the UV corners of `uv` (x, y the lower left; z, w the upper
    // right).
    static void AddQuad(VertexHelper& vh, Rect rect, Vector4 uv, Color32 color);

private:
    Color m_color{1.0f, 1.0f, 1.0f, 1.0f};
    bool m_raycastTarget = true;
    std::shared_ptr<Material> m_material;
    VertexHelper m_mesh;
    Vector2 m_builtSize{};
    bool m_verticesDirty = true;
    int m_materialVersion = 0;
};

// A UI image: shows a sprite (none by default) stretched over its rectangle; the sprite's
// padding (transparent margin) is kept clear.
class Image : public Graphic {
public:
    Image() = default;

    const std::shared_ptr<engine::Sprite>& Sprite() const { return m_sprite; }
    // Another sprite marks the mesh dirty.
    void SetSprite(std::shared_ptr<engine::Sprite> sprite);

    // Sizes the object's UI rectangle to the sprite's rect in canvas units (the sprite's pixels
    // per unit against the canvas's reference pixels per unit), its anchors brought together at
    // the lower-left one. Nothing without a sprite.
    void SetNativeSize();
    // The sprite's pixels per unit (100 without one) over the canvas's reference pixels per unit
    // (100 outside a canvas).
    float PixelsPerUnit() const;

    // How much of a filled image shows, 1 full to 0 empty; kept within [0, 1]. A value that is not
    // a finite number (a 0/0 share) shows nothing, so readers never see NaN.
    float FillAmount() const { return m_fillAmount; }
    void SetFillAmount(float amount) {
        m_fillAmount =
            !std::isfinite(amount) ? 0.0f : (amount < 0.0f ? 0.0f : (amount > 1.0f ? 1.0f : amount));
    }

    std::shared_ptr<Texture2D> MainTexture() const override;

protected:
    void OnPopulateMesh(VertexHelper& vh) override;

private:
    std::shared_ptr<engine::Sprite> m_sprite;
    float m_fillAmount = 1.0f;
};

// A mesh effect: rewrites the mesh of the graphic on its object; enabling or disabling it marks
// that mesh dirty.
// Not a scene component: the base of the mesh effects.
class BaseMeshEffect : public UIBehaviour, public IMeshModifier {
public:
    Graphic* GetGraphic() const;
    void OnEnable() override { MarkGraphicDirty(); }
    void OnDisable() override { MarkGraphicDirty(); }

protected:
    BaseMeshEffect() = default;
    BaseMeshEffect(const BaseMeshEffect&) = default;
    void MarkGraphicDirty() const;
};

}  // namespace engine
