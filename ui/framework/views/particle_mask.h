#pragma once
// Particle effects inside a scrolling list are cut at the list's edges by their shader, which
// reads the clip rectangle from the renderer's property block: "_ClipRect" (left, bottom, right,
// top in world units) and "_UseClipRect" (1 clip, 0 not). ParticleMaskRect writes a UI
// rectangle into a list of materials as "_Rect" (left, right, bottom, top).

#include <memory>
#include <optional>
#include <vector>

#include "platform/core/coroutine.h"
#include "platform/core/mono_behaviour.h"
#include "platform/core/ref.h"
#include "platform/render/material.h"
#include "platform/render/material_property_block.h"
#include "platform/render/renderer.h"
#include "platform/ui/mask.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_behaviour.h"

class ScriptBinder;

class ParticleMask : public engine::MonoBehaviour {
public:
    ParticleMask() = default;
    ParticleMask(const ParticleMask& other);

    static constexpr const char* kMissingMaterial = "节点特效材质丢失，快去找美术！！！";
    static int UseClipRect();  // "_UseClipRect"
    static int ClipRect();     // "_ClipRect"

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    // Finds the enclosing scroll view and its rectangle mask (a stencil mask is replaced by one),
    // follows the view's scrolling and writes the clip.
    void Refresh();
    // "_ClipRect" from the mask's world corners 0 and 2, and "_UseClipRect" 1.
    void UpdateClip();

    engine::Ref<engine::RectMask2D> mask2d;
    std::shared_ptr<engine::Material> mat;
    bool isFirst = true;
    bool isDelayRefresh = false;
    std::optional<engine::MaterialPropertyBlock> propertyBlock;
    engine::Ref<engine::Renderer> m_Renderer;

private:
    engine::Coroutine DelayRefresh();
};

class ParticleMaskRect : public engine::UIBehaviour {
public:
    ParticleMaskRect();
    ParticleMaskRect(const ParticleMaskRect& other);
    ~ParticleMaskRect() override;
    static void BindScript(ScriptBinder& b);

    // The rectangle's world corners as "_Rect" (left, right, bottom, top) in every material.
    void SetMaterialsRect(engine::RectTransform* rect);

    std::vector<std::shared_ptr<engine::Material>> myMaterials;
    // The last one made (null once it is gone).
    static engine::Ref<ParticleMaskRect>& instance();
};
