#pragma once
// The components on a fog plane: FogUV_ST picks one picture of a texture sheet ("_Map_ST" in one
// property block shared by every plane), FOWRender names the plane's layer and own material, and
// GridYunRemoveAnim dissolves a cloud plane ("miwu") over one second.

#include <memory>

#include "platform/core/ref.h"
#include "platform/math/vector2_int.h"
#include "platform/math/vector4.h"
#include "util/abs_com_mono.h"
#include "worldmap/elements/fog/fow_types.h"

namespace engine {
class Material;
class MaterialPropertyBlock;
class Renderer;
}  // namespace engine

class FogUV_ST : public AbsComMono {
public:
    // Picture idx (from 1), then the property block.
    void SetBlackIndex(std::int32_t idx);
    engine::Vector2Int Size() const { return Tiling; }
    // "_Map_ST" = (X, Y, column offset, row offset) of picture Index on the plane's renderer.
    void SetPropertyBlock();
    static int _Map_ST();
    static engine::MaterialPropertyBlock& propertyBlock();
    // The template component "FogUV_ST": "Tiling" (two integers), "Index".
    static void RegisterType();

    engine::Vector2Int Tiling{1, 1};
    std::int32_t Index = 1;
    engine::Vector4 TilingOffset{1, 1, 0, 0};

protected:
    void Awake() override;
};

namespace FogOfWar {

class FOWRender : public AbsComMono {
public:
    void SetIndex(std::int32_t index);
    engine::Vector2Int Size() const;
    // The template component "FOWRender": "layer" ("Fog" or "Vision"), "originalMat" (the path of
    // a built-in material), "render" and "FogST" (paths of the plane's renderer and FogUV_ST).
    static void RegisterType();

    eFOWLayer layer = eFOWLayer::Fog;
    std::shared_ptr<engine::Material> originalMat;
    engine::Ref<engine::Renderer> render;
    engine::Ref<FogUV_ST> FogST;
};

}  // namespace FogOfWar

class ScriptBinder;

class GridYunRemoveAnim : public AbsComMono {
public:
    // CS.GridYunRemoveAnim: StartAnim.
    static void BindScript(ScriptBinder& b);
    void StartAnim();
    // The template component "GridYunRemoveAnim": "myValue2".
    static void RegisterType();

    std::shared_ptr<engine::Material> _mat;
    float myValue2 = -0.5f;

protected:
    void Awake() override;
};
