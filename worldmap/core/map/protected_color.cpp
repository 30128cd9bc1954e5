/*
 * Tints two renderers of one effect through a single material property block. Both setters go
 * through ApplyProtectedColor, which writes the colour and hands the block over at once. The block
 * is shared and keeps its last colour, so the colour must be written before each hand-over.
 */
#include "worldmap/core/map/protected_color.h"

#include "foundation/patch/patch_hook.h"
#include "platform/base/no_destructor.h"
#include "platform/render/shader.h"

namespace {

void ApplyProtectedColor(engine::Renderer* renderer, engine::Color color) {
    if (!renderer) return;
    engine::MaterialPropertyBlock& block = ProtectedColor::PropertyBlock();
    block.SetColor(ProtectedColor::_color(), color);
    renderer->SetPropertyBlock(block);
}

}  // namespace

engine::MaterialPropertyBlock& ProtectedColor::PropertyBlock() {
    RW_PATCH_STATIC(ProtectedColor, PropertyBlock);
    static NoDestructor<engine::MaterialPropertyBlock> block;
    return block.get();
}

int ProtectedColor::_color() {
    RW_PATCH_STATIC(ProtectedColor, _color);
    // Resolved on the first call only; later colour changes reuse the id.
    static const int id = engine::Shader::PropertyToID("_Color");
    return id;
}

void ProtectedColor::SetZhaoziColor(engine::Color color) {
    RW_PATCH(ProtectedColor, SetZhaoziColor, color);
    ApplyProtectedColor(zhaozi_render.Get(), color);
}

void ProtectedColor::SetLiuguangColor(engine::Color color) {
    RW_PATCH(ProtectedColor, SetLiuguangColor, color);
    ApplyProtectedColor(zhaozi_liuguang_render.Get(), color);
}
