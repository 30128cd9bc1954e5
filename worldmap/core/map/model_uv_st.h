#pragma once
// Picks one cell of a texture atlas for the renderer of its object: Tiling columns and rows,
// 1-based Index, written as "_MainTex_ST" (with "_DisableColorChange") through one property
// block shared by every such component. Main thread only.

#include <cstdint>

#include "platform/core/mono_behaviour.h"
#include "platform/math/vector2_int.h"
#include "platform/math/vector4.h"

namespace engine {
class MaterialPropertyBlock;
}

class ModelUV_ST : public engine::MonoBehaviour {
public:
    engine::Vector2Int Tiling{1, 1};
    std::int32_t Index = 1;
    bool DisableColorChange = false;
    engine::Vector4 TilingOffset{1.0f, 1.0f, 0.0f, 0.0f};

    static engine::MaterialPropertyBlock& propertyBlock();
    static int _MainTex_ST();
    static int _DisableColorChange();

    void Awake() override;
    void SetBlackIndex(std::int32_t idx);
    // Cell Index - 1 of the atlas into TilingOffset, then onto the renderer (when there is one).
    // A tiling below one column or row counts as one: the atlas has at least one cell.
    void SetPropertyBlock();

    // The component type and its template fields ("Tiling" as two integers, "Index",
    // "DisableColorChange").
    static void RegisterType();
};
