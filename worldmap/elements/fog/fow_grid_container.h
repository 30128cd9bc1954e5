#pragma once
// The per-cell fog of one grid area that a revealer edge crosses: a layer each for fog and vision,
// each with the worker's logic buffer, the texture buffer copied from it at the end of a pass, and
// the alpha texture and material a fog tile shows. Buffers are bytes, 0 full fog, 255 revealed,
// indexed [x, z]; they are kept across pool reuse. The worker writes and copies the buffers; the
// main thread builds and uploads the textures while no pass runs.

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "assets/pooled_class_object.h"
#include "worldmap/elements/fog/fow_types.h"

namespace engine {
class Material;
class Texture2D;
}  // namespace engine
class FOWGridContainer;
class FOWSystem;

class FOWGridLayer {
public:
    void Init(std::int32_t cellSize);
    void ResetBuffer();
    void SetBuffer(std::int32_t x, std::int32_t z, std::uint8_t value, bool isdisable) {
        std::uint8_t& cell = logicBuffer[static_cast<std::size_t>(z) * m_cellSize + x];
        cell = isdisable ? (value < cell ? value : cell) : (value > cell ? value : cell);
    }
    // Cells [x, x + count) of row z fully revealed (255 is the largest value, so a plain fill).
    void RevealRun(std::int32_t x, std::int32_t z, std::int32_t count) {
        std::fill_n(logicBuffer.begin() + static_cast<std::ptrdiff_t>(z) * m_cellSize + x, count,
                    std::uint8_t{255});
    }
    // Cells [x, x + count) of row z raised to at least value.
    void MaxRun(std::int32_t x, std::int32_t z, std::int32_t count, std::uint8_t value) {
        std::uint8_t* row = logicBuffer.data() + static_cast<std::ptrdiff_t>(z) * m_cellSize + x;
        for (std::int32_t i = 0; i < count; ++i)
            row[i] = row[i] < value ? value : row[i];
    }
    // The texture-buffer cell; 0 when there is none.
    std::uint8_t GetBuffer(std::int32_t x, std::int32_t z) const;
    std::uint8_t GetLogic(std::int32_t x, std::int32_t z) const {
        return logicBuffer[static_cast<std::size_t>(z) * m_cellSize + x];
    }
    void CopyBuffer() { texBuffer = logicBuffer; }
    // Builds the texture image in the scratch block and uploads it when the texture exists.
    void UpdateTexture();
    // Writes the texture image (side cellSize · LogicScale, rows in reverse z) to the scratch block.
    void MergeBuffer();
    // The layer's material: a copy of originalMat showing the alpha texture, made once.
    std::shared_ptr<engine::Material> GetMaterial(const std::shared_ptr<engine::Material>& originalMat);
    static std::uint8_t GetOtherByte(const FOWGridContainer* container, eFOWLayer layer, std::uint8_t gridVal,
                                     std::int32_t cellX, std::int32_t cellZ);
    static std::uint8_t Lerp(std::uint8_t from, std::uint8_t to, float t);
    void Destroy();
    void OnRelease();

    std::shared_ptr<engine::Texture2D> mTexture;
    std::vector<std::uint8_t> logicBuffer;  // [z * cellSize + x]
    std::vector<std::uint8_t> texBuffer;
    std::shared_ptr<engine::Material> fogMat;
    FOWGridContainer* container = nullptr;
    eFOWLayer layer = eFOWLayer::Fog;
    std::int32_t buffSize = 0;

private:
    std::int32_t m_cellSize = 0;
};

class FOWGridContainer : public Pool::PooledClassObject {
public:
    FOWGridContainer();

    void OnRelease() override;
    void OnInit() override {}

    // Takes FOWSystem::instance(); the worker passes its system.
    void Init(std::int32_t x, std::int32_t z, std::int32_t cellSize);
    void Init(std::int32_t x, std::int32_t z, std::int32_t cellSize, FOWSystem* system);
    void ResetBuffer();
    void SetBuffer(eFOWLayer layer, std::int32_t x, std::int32_t z, std::uint8_t value, bool isdisable) {
        (layer == eFOWLayer::Fog ? fogLayer : visionLayer).SetBuffer(x, z, value, isdisable);
        IsUpdate = true;
    }
    void RevealRun(eFOWLayer layer, std::int32_t x, std::int32_t z, std::int32_t count) {
        (layer == eFOWLayer::Fog ? fogLayer : visionLayer).RevealRun(x, z, count);
        IsUpdate = true;
    }
    void MaxRun(eFOWLayer layer, std::int32_t x, std::int32_t z, std::int32_t count, std::uint8_t value) {
        (layer == eFOWLayer::Fog ? fogLayer : visionLayer).MaxRun(x, z, count, value);
        IsUpdate = true;
    }
    void CopyBuffer();
    void UpdateTexture();
    std::shared_ptr<engine::Material> GetMaterial(eFOWLayer layer,
                                                  const std::shared_ptr<engine::Material>& originalMat);
    void SetRender(bool render) { _IsRender = render; }
    bool IsRender() const { return _IsRender; }
    void Destroy();
    const FOWGridLayer& Layer(eFOWLayer layer) const {
        return layer == eFOWLayer::Fog ? fogLayer : visionLayer;
    }

    bool IsUpdate = true;
    bool IsRenderUpdate = true;
    std::int32_t cellSize = 0;
    std::int32_t gridX = 0, gridZ = 0;
    FOWSystem* fowStystem = nullptr;
    FOWGridLayer fogLayer;
    FOWGridLayer visionLayer;

private:
    bool _IsRender = false;
};
