/*
 * Shows one cell of a texture atlas on a renderer without giving the object its own material.
 * Awake and SetBlackIndex both end in SetPropertyBlock, which turns Index and Tiling into a scale
 * and offset and writes them through one property block shared by all instances. Code that changes
 * Tiling or DisableColorChange directly must call SetPropertyBlock for the change to show.
 */
#include "worldmap/core/map/model_uv_st.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "foundation/patch/patch_hook.h"
#include "platform/core/game_object.h"
#include "platform/render/material_property_block.h"
#include "platform/render/renderer.h"
#include "platform/render/shader.h"
#include "platform/resource/template_fields.h"
#include "platform/types/component_types.h"

engine::MaterialPropertyBlock& ModelUV_ST::propertyBlock() {
    static engine::MaterialPropertyBlock block;
    return block;
}

int ModelUV_ST::_MainTex_ST() {
    static const int id = engine::Shader::PropertyToID("_MainTex_ST");
    return id;
}

int ModelUV_ST::_DisableColorChange() {
    static const int id = engine::Shader::PropertyToID("_DisableColorChange");
    return id;
}

void ModelUV_ST::Awake() {
    SetPropertyBlock();
}

void ModelUV_ST::SetBlackIndex(std::int32_t idx) {
    RW_PATCH(ModelUV_ST, SetBlackIndex, idx);
    Index = idx;
    SetPropertyBlock();
}

void ModelUV_ST::SetPropertyBlock() {
    RW_PATCH(ModelUV_ST, SetPropertyBlock);
    // Raising the counts to at least 1 keeps the divisions and the remainder below from dividing
    // by zero.
    const std::int32_t columns = std::max(Tiling.x, 1);
    const std::int32_t rows = std::max(Tiling.y, 1);
    // Index counts from 1 along the rows. With a 2 by 2 tiling, index 3 gives cell 2, column 0,
    // row 1 and so the offset (0, 0.5).
    const std::int32_t cell = Index - 1;
    const std::int32_t column = cell % columns;
    const std::int32_t row = cell / columns;
    TilingOffset = {static_cast<float>(columns), static_cast<float>(rows),
                    static_cast<float>(column) / static_cast<float>(columns),
                    static_cast<float>(row) / static_cast<float>(rows)};
    engine::Renderer* renderer = GetComponent<engine::Renderer>();
    if (!renderer) return;
    engine::MaterialPropertyBlock& block = propertyBlock();
    // Loads this renderer's current values into the shared block first, so values left by another
    // renderer are not written here.
    renderer->GetPropertyBlock(block);
    block.SetVector(_MainTex_ST(), TilingOffset);
    block.SetFloat(_DisableColorChange(), DisableColorChange ? 1.0f : 0.0f);
    renderer->SetPropertyBlock(block);
}

void ModelUV_ST::RegisterType() {
    engine::ComponentTypes::Register<ModelUV_ST>("ModelUV_ST");
    engine::resource_detail::TemplateFields<ModelUV_ST>("ModelUV_ST")
        .Int("Index", &ModelUV_ST::Index)
        .Bool("DisableColorChange", &ModelUV_ST::DisableColorChange);
    engine::resource_detail::RegisterComponentProperty(
        "ModelUV_ST", "Tiling",
        [](const nlohmann::json& value, const std::string& where) -> engine::resource_detail::ComponentSetup {
            // Floats are refused too: [2, 2] passes, [2.0, 2] fails the load.
            if (!value.is_array() || value.size() != 2 || !value[0].is_number_integer() ||
                !value[1].is_number_integer())
                throw engine::resource_detail::LoadFailure(engine::LoadResourceStatus::AssetError,
                                                           where + " is not two integers");
            const engine::Vector2Int tiling{value[0].get<int>(), value[1].get<int>()};
            return [tiling](engine::Component& c) {
                if (auto* uv = dynamic_cast<ModelUV_ST*>(&c)) uv->Tiling = tiling;
            };
        });
}
