#pragma once
// The colour setter on the protection-shield effect: the shield and its flowing-light layer get
// their "_Color" through one shared property block.

#include "platform/core/mono_behaviour.h"
#include "platform/core/ref.h"
#include "platform/math/color.h"
#include "platform/render/material_property_block.h"
#include "platform/render/renderer.h"

class ProtectedColor : public engine::MonoBehaviour {
public:
    static engine::MaterialPropertyBlock& PropertyBlock();
    static int _color();

    // Nothing without the renderer.
    void SetZhaoziColor(engine::Color color);
    void SetLiuguangColor(engine::Color color);

    engine::Ref<engine::Renderer> zhaozi_render;
    engine::Ref<engine::Renderer> zhaozi_liuguang_render;
};
