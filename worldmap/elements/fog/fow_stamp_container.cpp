/*
 * Turns the fog values under one stamp into an alpha texture. Init fixes the rectangle of cells,
 * CopyBuffer reads their values from the grid containers, and UpdateTexture enlarges them through
 * MergeBuffer and uploads the result. The texture exists only after GetMaterial has made it and
 * checked its size, so until then UpdateTexture uploads nothing. IsRenderUpdate links the steps: a
 * copy raises it and an upload clears it.
 */
#include "worldmap/elements/fog/fow_stamp_container.h"

#include <algorithm>

#include "foundation/patch/patch_hook.h"
#include "platform/base/debug_log.h"
#include "platform/render/material.h"
#include "platform/render/texture.h"
#include "worldmap/elements/fog/fow_buff.h"
#include "worldmap/elements/fog/fow_grid_container.h"
#include "worldmap/elements/fog/fow_system.h"

void FOWStampContainer::Init(std::int32_t x, std::int32_t z, std::int32_t width_, std::int32_t height_) {
    RW_PATCH(FOWStampContainer, Init, x, z, width_, height_);
    width = std::max(width_, 0);
    height = std::max(height_, 0);
    // The rectangle is centred with integer halves: a width of 5 at x = 10 covers cells 8 to 12, a
    // width of 4 covers 8 to 11.
    startX = x - width / 2;
    startZ = z - height / 2;
    fowStystem = FOWSystem::instance();
    cellSize = fowStystem ? fowStystem->cellSize : 128;
}

std::uint8_t FOWStampContainer::FogAt(std::int32_t wx, std::int32_t wz, bool logic) const {
    if (!fowStystem || wx < 0 || wz < 0) return 0;  // below cell 0: fog
    std::uint8_t gridVal = 0;
    // Splits a world cell into area and local cell: with a cellSize of 128, wx = 130 is local cell
    // 2 of area 1.
    const FOWGridContainer* c = fowStystem->GetGridContainer(wx / cellSize, wz / cellSize, gridVal);
    if (!c) return gridVal;
    return logic ? c->fogLayer.GetLogic(wx % cellSize, wz % cellSize)
                 : c->fogLayer.GetBuffer(wx % cellSize, wz % cellSize);
}

void FOWStampContainer::CopyBuffer() {
    IsRenderUpdate = true;
    texBuffer.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (std::int32_t r = 0; r < height; ++r)
        for (std::int32_t c = 0; c < width; ++c)
            texBuffer[static_cast<std::size_t>(r) * width + c] = FogAt(startX + c, startZ + r, true);
    IsUpdate = false;
}

void FOWStampContainer::MergeBuffer() {
    const std::int32_t d = FOWSystem::LogicScale, SW = width * d, SH = height * d;
    // Destroy empties the buffer, and Cell does no bounds check, so a buffer of the wrong size is
    // filled again before it is read.
    if (texBuffer.size() != static_cast<std::size_t>(width) * height) CopyBuffer();
    std::uint8_t* out = FOWBuff::buff();
    for (std::int32_t r = 0; r < height; ++r)
        for (std::int32_t c = 0; c < width; ++c) {
            const std::int32_t wx = startX + c, wz = startZ + r;
            const std::uint8_t v = Cell(c, r);
            // The next row wins when its value differs; otherwise the block blends towards the
            // next column. On the last row or column that neighbour lies outside the stamp and
            // comes from the container's texture buffer.
            const std::uint8_t nz = r < height - 1 ? Cell(c, r + 1) : FogAt(wx, wz + 1, false);
            const bool alongZ = v != nz;
            const std::uint8_t target =
                alongZ ? nz : (c < width - 1 ? Cell(c + 1, r) : FogAt(wx + 1, wz, false));
            for (std::int32_t i = 0; i < d; ++i)
                for (std::int32_t j = 0; j < d; ++j) {
                    // With d = 4, t takes 0, 0.25, 0.5 and 0.75; it stops short of 1 because the
                    // neighbour's own block starts there.
                    const float t = static_cast<float>(alongZ ? j : i) / static_cast<float>(d);
                    // Rows are written bottom up: with height 2 and d = 4, the first line of cell
                    // row 0 goes to row 7 and the last line of cell row 1 to row 0.
                    const std::int32_t row = SH - 1 - (r * d + j), column = c * d + i;
                    out[static_cast<std::size_t>(row) * SW + column] = FOWGridLayer::Lerp(v, target, t);
                }
        }
}

void FOWStampContainer::UpdateTexture() {
    RW_PATCH(FOWStampContainer, UpdateTexture);
    if (!IsRenderUpdate) return;
    if (mTexture) {
        MergeBuffer();
        mTexture->LoadRawTextureData({FOWBuff::buff(), static_cast<std::size_t>(buffSize)});
        mTexture->Apply();
        if (fogMat) fogMat->SetMainTexture(mTexture);
    }
    IsRenderUpdate = false;
}

std::shared_ptr<engine::Material> FOWStampContainer::GetMaterial(
    const std::shared_ptr<engine::Material>& originalMat) {
    RW_PATCH(FOWStampContainer, GetMaterial, originalMat);
    if (!mTexture) {
        const std::int32_t d = FOWSystem::LogicScale;
        // Computed in 64 bits so a huge stamp cannot wrap past the limit. Alpha8 takes one byte
        // per texel, so this is also the exact upload size, and MergeBuffer relies on this check
        // to stay inside the scratch block.
        const std::int64_t bytes = static_cast<std::int64_t>(width) * d * height * d;
        if (width <= 0 || height <= 0 || bytes > FOWBuff::kBytes) {
            engine::Debug::LogError("fog stamp texture " + std::to_string(width * d) + "x" +
                                    std::to_string(height * d) + " is larger than the " +
                                    std::to_string(FOWBuff::kBytes) + "-byte upload block");
            return originalMat;  // plain fog
        }
        mTexture =
            std::make_shared<engine::Texture2D>(width * d, height * d, engine::TextureFormat::Alpha8, false);
        mTexture->SetWrapMode(engine::TextureWrapMode::Clamp);
        buffSize = static_cast<std::int32_t>(bytes);
    }
    // The copy is reused while it still has a shader; otherwise a new one is made from
    // originalMat.
    if (fogMat && fogMat->GetShader()) return fogMat;
    if (!originalMat) return nullptr;
    fogMat = std::make_shared<engine::Material>(*originalMat);
    // One step later in the render queue than the original, so the stamp draws after planes that
    // use the plain material.
    fogMat->SetRenderQueue(originalMat->RenderQueue() + 1);
    fogMat->SetMainTexture(mTexture);
    return fogMat;
}

void FOWStampContainer::ResetBuffer() {
    // Zero is the value for fog; the buffer keeps its size.
    std::fill(texBuffer.begin(), texBuffer.end(), 0);
}

void FOWStampContainer::Destroy() {
    RW_PATCH(FOWStampContainer, Destroy);
    mTexture.reset();
    fogMat.reset();
    texBuffer.clear();
}

void FOWStampContainer::OnRelease() {
    fogMat.reset();
    ResetBuffer();
}
