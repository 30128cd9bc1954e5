#pragma once
// The fog under one city fog stamp: the fog layer's values of the stamp's cells, copied at the end
// of every pass (and when the stamp registers), and the alpha texture the stamp shows. A stamp
// taller than wide gets a width × height texture; a texture beyond the scratch block is refused
// and the stamp shows plain fog.

#include <cstdint>
#include <memory>
#include <vector>

#include "assets/pooled_class_object.h"

namespace engine {
class Material;
class Texture2D;
}  // namespace engine
class FOWSystem;

class FOWStampContainer : public Pool::PooledClassObject {
public:
    void OnRelease() override;
    void OnInit() override {}

    void Init(std::int32_t x, std::int32_t z, std::int32_t width, std::int32_t height);
    void CopyBuffer();
    void UpdateTexture();
    void MergeBuffer();
    std::shared_ptr<engine::Material> GetMaterial(const std::shared_ptr<engine::Material>& originalMat);
    void ResetBuffer();
    void SetRender(bool render) { _IsRender = render; }
    bool IsRender() const { return _IsRender; }
    void Destroy();
    std::uint8_t Cell(std::int32_t c, std::int32_t r) const {
        return texBuffer[static_cast<std::size_t>(r) * static_cast<std::size_t>(width) + c];
    }

    bool IsUpdate = true;
    bool IsRenderUpdate = true;
    std::int32_t cellSize = 0;
    std::int32_t startX = 0, startZ = 0;
    std::int32_t width = 0, height = 0;
    FOWSystem* fowStystem = nullptr;
    std::vector<std::uint8_t> texBuffer;  // [r * width + c]
    std::shared_ptr<engine::Texture2D> mTexture;
    std::shared_ptr<engine::Material> fogMat;
    std::int32_t buffSize = 0;

private:
    // The fog value of world cell (wx, wz): its container's logic (or texture) buffer, else the
    // area's neighbour value.
    std::uint8_t FogAt(std::int32_t wx, std::int32_t wz, bool logic) const;
    bool _IsRender = false;
};
