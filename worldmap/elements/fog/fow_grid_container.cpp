/*
 * Carries fog bytes from the worker's logic buffer to the texture a tile shows. CopyBuffer moves a
 * finished pass into the texture buffer, MergeBuffer enlarges that into the shared scratch block,
 * and UpdateTexture uploads it. IsUpdate gates the copy and IsRenderUpdate the upload. A layer has
 * no texture until GetMaterial is first called, and uploads before that do nothing.
 */
#include "worldmap/elements/fog/fow_grid_container.h"

#include <algorithm>

#include "foundation/patch/patch_hook.h"
#include "platform/base/debug_log.h"
#include "platform/render/material.h"
#include "platform/render/texture.h"
#include "worldmap/elements/fog/fow_buff.h"
#include "worldmap/elements/fog/fow_system.h"

namespace {

// A fog texture of side × side alpha bytes, or none (logged) when it would not fit the scratch block.
std::shared_ptr<engine::Texture2D> FOWMakeTexture(std::int32_t width, std::int32_t height) {
    // The product is taken in 64 bits so that large sides cannot wrap past the check; 256 by 256
    // fills the block exactly and still passes.
    if (width <= 0 || height <= 0 || static_cast<std::int64_t>(width) * height > FOWBuff::kBytes) {
        engine::Debug::LogError("fog texture " + std::to_string(width) + "x" + std::to_string(height) +
                                " is larger than the " + std::to_string(FOWBuff::kBytes) +
                                "-byte upload block");
        return nullptr;
    }
    auto texture = std::make_shared<engine::Texture2D>(width, height, engine::TextureFormat::Alpha8, false);
    texture->SetWrapMode(engine::TextureWrapMode::Clamp);
    return texture;
}

}  // namespace

void FOWGridLayer::Init(std::int32_t cellSize) {
    const auto cells = static_cast<std::size_t>(cellSize) * static_cast<std::size_t>(cellSize);
    // A pooled layer of the same size keeps its memory and its old bytes; only a new size zeroes
    // both buffers.
    if (m_cellSize != cellSize || logicBuffer.size() != cells) {
        logicBuffer.assign(cells, 0);
        texBuffer.assign(cells, 0);
    }
    m_cellSize = cellSize;
}

// Clears the worker's side only, so the texture buffer keeps the last pass until CopyBuffer runs.
void FOWGridLayer::ResetBuffer() {
    std::fill(logicBuffer.begin(), logicBuffer.end(), 0);
}

std::uint8_t FOWGridLayer::GetBuffer(std::int32_t x, std::int32_t z) const {
    if (texBuffer.empty()) return 0;
    return texBuffer[static_cast<std::size_t>(z) * m_cellSize + x];
}

// The fraction is cut off: halfway between 0 and 255 gives 127 in either direction.
std::uint8_t FOWGridLayer::Lerp(std::uint8_t from, std::uint8_t to, float t) {
    if (from < to)
        return static_cast<std::uint8_t>(static_cast<float>(from) + static_cast<float>(to - from) * t);
    return static_cast<std::uint8_t>(static_cast<float>(from) - static_cast<float>(from - to) * t);
}

// A neighbour with its own container answers per cell; one without is uniform, and gridVal stands
// for all its cells.
std::uint8_t FOWGridLayer::GetOtherByte(const FOWGridContainer* other, eFOWLayer kind, std::uint8_t gridVal,
                                        std::int32_t cellX, std::int32_t cellZ) {
    if (!other) return gridVal;
    return other->Layer(kind).GetBuffer(cellX, cellZ);
}

// Each cell becomes a d by d block that fades towards its next neighbour in z or, failing a
// difference there, in x. The last row and column read the neighbouring containers, so tiles join
// without a seam.
void FOWGridLayer::MergeBuffer() {
    const std::int32_t cs = m_cellSize, d = FOWSystem::LogicScale, S = cs * d;
    if (texBuffer.empty()) texBuffer.assign(static_cast<std::size_t>(cs) * cs, 0);
    std::uint8_t* out = FOWBuff::buff();
    std::uint8_t valX = 0, valZ = 0;
    const FOWGridContainer* nextX = nullptr;
    const FOWGridContainer* nextZ = nullptr;
    if (const FOWSystem* system = container->fowStystem) {
        nextX = system->GetGridContainer(container->gridX + 1, container->gridZ, valX);
        nextZ = system->GetGridContainer(container->gridX, container->gridZ + 1, valZ);
    }
    for (std::int32_t cz = 0; cz < cs; ++cz)
        for (std::int32_t cx = 0; cx < cs; ++cx) {
            const std::uint8_t v = texBuffer[static_cast<std::size_t>(cz) * cs + cx];
            const std::uint8_t nz = cz < cs - 1 ? texBuffer[static_cast<std::size_t>(cz + 1) * cs + cx]
                                                : GetOtherByte(nextZ, layer, valZ, cx, 0);
            // A difference in z wins and x is looked at only when z is equal. With d 2, v 0 and nz
            // 255, the steps j 0 and 1 give 0 and 127.
            bool alongZ = v != nz;
            std::uint8_t target = nz;
            if (!alongZ)
                target = cx < cs - 1 ? texBuffer[static_cast<std::size_t>(cz) * cs + cx + 1]
                                     : GetOtherByte(nextX, layer, valX, 0, cz);
            for (std::int32_t i = 0; i < d; ++i)
                for (std::int32_t j = 0; j < d; ++j) {
                    const float t = static_cast<float>(alongZ ? j : i) / static_cast<float>(d);
                    // Rows are flipped: cell row 0 with j 0 lands in the last image row, S - 1.
                    const std::int32_t row = S - 1 - (cz * d + j), column = cx * d + i;
                    out[static_cast<std::size_t>(row) * S + column] = Lerp(v, target, t);
                }
        }
}

void FOWGridLayer::UpdateTexture() {
    if (!mTexture) return;
    MergeBuffer();
    // All layers share the scratch block, so this upload has to come before the next MergeBuffer
    // overwrites it.
    mTexture->LoadRawTextureData({FOWBuff::buff(), static_cast<std::size_t>(buffSize)});
    mTexture->Apply();
}

std::shared_ptr<engine::Material> FOWGridLayer::GetMaterial(
    const std::shared_ptr<engine::Material>& originalMat) {
    if (!mTexture) {
        const std::int32_t side = m_cellSize * FOWSystem::LogicScale;
        mTexture = FOWMakeTexture(side, side);
        if (!mTexture) return originalMat;  // plain fog
        buffSize = side * side;
    }
    // The copy is cached: a different originalMat has no effect until OnRelease or Destroy drops
    // fogMat.
    if (fogMat && fogMat->GetShader()) return fogMat;
    if (!originalMat) return nullptr;
    fogMat = std::make_shared<engine::Material>(*originalMat);
    fogMat->SetRenderQueue(originalMat->RenderQueue());
    fogMat->SetMainTexture(mTexture);
    return fogMat;
}

void FOWGridLayer::Destroy() {
    mTexture.reset();
    fogMat.reset();
    logicBuffer.clear();
    texBuffer.clear();
    logicBuffer.shrink_to_fit();
    texBuffer.shrink_to_fit();
    // Size 0 together with the empty buffers makes the next Init allocate again.
    m_cellSize = 0;
}

// Keeps the texture and buffers for the next user of the pooled container and drops only the
// material.
void FOWGridLayer::OnRelease() {
    fogMat.reset();
    ResetBuffer();
}

// The layers point back at this object, so a container must stay at its address and not be copied.
FOWGridContainer::FOWGridContainer() {
    fogLayer.container = this;
    fogLayer.layer = eFOWLayer::Fog;
    visionLayer.container = this;
    visionLayer.layer = eFOWLayer::Vision;
}

void FOWGridContainer::Init(std::int32_t x, std::int32_t z, std::int32_t cellSize_) {
    Init(x, z, cellSize_, FOWSystem::instance());
}

void FOWGridContainer::Init(std::int32_t x, std::int32_t z, std::int32_t cellSize_, FOWSystem* system) {
    gridX = x;
    gridZ = z;
    cellSize = cellSize_;
    fowStystem = system;
    fogLayer.Init(cellSize_);
    visionLayer.Init(cellSize_);
}

void FOWGridContainer::ResetBuffer() {
    fogLayer.ResetBuffer();
    visionLayer.ResetBuffer();
    // Marks the cleared bytes as a change; otherwise CopyBuffer would skip them and the old fog
    // would stay in the texture buffer.
    IsUpdate = true;
}

void FOWGridContainer::CopyBuffer() {
    if (!IsUpdate) return;
    fogLayer.CopyBuffer();
    visionLayer.CopyBuffer();
    IsUpdate = false;
}

void FOWGridContainer::UpdateTexture() {
    RW_PATCH(FOWGridContainer, UpdateTexture);
    if (!IsRenderUpdate) return;
    fogLayer.UpdateTexture();
    visionLayer.UpdateTexture();
    IsRenderUpdate = false;
}

std::shared_ptr<engine::Material> FOWGridContainer::GetMaterial(
    eFOWLayer layer, const std::shared_ptr<engine::Material>& originalMat) {
    RW_PATCH(FOWGridContainer, GetMaterial, layer, originalMat);
    // Only the exact value Fog picks the fog layer; anything else, combined bits included, picks
    // vision.
    return (layer == eFOWLayer::Fog ? fogLayer : visionLayer).GetMaterial(originalMat);
}

void FOWGridContainer::Destroy() {
    RW_PATCH(FOWGridContainer, Destroy);
    fogLayer.Destroy();
    visionLayer.Destroy();
}

void FOWGridContainer::OnRelease() {
    fogLayer.OnRelease();
    visionLayer.OnRelease();
    ResetBuffer();
    _IsRender = false;
}
