#pragma once
// Passes an extrusion amount ("_ExtrusionAmount") to the shader of the mesh on its object through
// one property block shared by every instance, so the models keep sharing their material.

#include <optional>

#include "foundation/patch/patch_hook.h"
#include "platform/core/mono_behaviour.h"
#include "platform/render/material_property_block.h"

class ModelVertexZoom : public engine::MonoBehaviour {
public:
    // Over the renderer's current block values; nothing without a renderer on this object.
    void SetExtrusionAmount(float amount);

    static int _ExtrusionAmount();
    // Null before the first write.
    static engine::MaterialPropertyBlock* propertyBlock();

private:
    static std::optional<engine::MaterialPropertyBlock>& SharedBlock();
};
