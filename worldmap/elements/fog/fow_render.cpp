/*
 * Feeds fog tiles from their templates and drives their shader values. The readers check template
 * data once and return setups that are applied to each component. FogUV_ST turns a tile index into
 * a texture offset through a property block, FOWRender forwards its index there, and
 * GridYunRemoveAnim fades an object out and then destroys it.
 */
#include "worldmap/elements/fog/fow_render.h"

#include "foundation/patch/patch_hook.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/render/material.h"
#include "platform/render/material_property_block.h"
#include "platform/render/renderer.h"
#include "platform/resource/resources.h"
#include "platform/resource/template_fields.h"
#include "platform/tween/tween_manager.h"
#include "platform/types/component_types.h"

namespace {

using engine::resource_detail::ComponentSetup;
using engine::resource_detail::LoadFailure;

// Bad data throws while the template is read, not when a tile is made. Values are compared as
// 64-bit numbers, so one too large for int32 is rejected before the narrowing below.
ComponentSetup FogTilingReader(const nlohmann::json& value, const std::string& where) {
    if (!value.is_array() || value.size() != 2 || !value[0].is_number_integer() ||
        !value[1].is_number_integer() || value[0].get<std::int64_t>() < 1 ||
        value[1].get<std::int64_t>() < 1 || value[0].get<std::int64_t>() > INT32_MAX ||
        value[1].get<std::int64_t>() > INT32_MAX)
        throw LoadFailure(engine::LoadResourceStatus::AssetError, where + " is not two positive integers");
    const engine::Vector2Int tiling{value[0].get<std::int32_t>(), value[1].get<std::int32_t>()};
    // The checked pair is captured by value, so the setup no longer depends on the JSON; a
    // component of another type is left alone.
    return [tiling](engine::Component& c) {
        if (auto* st = dynamic_cast<FogUV_ST*>(&c)) st->Tiling = tiling;
    };
}

// A built-in material, loaded once when the template is read; copies share it.
ComponentSetup FogMaterialReader(const nlohmann::json& value, const std::string& where) {
    if (!value.is_string())
        throw LoadFailure(engine::LoadResourceStatus::AssetError, where + " is not a path");
    std::shared_ptr<engine::Material> material =
        engine::Resources::LoadShared<engine::Material>(value.get<std::string>());
    if (!material)
        throw LoadFailure(engine::LoadResourceStatus::AssetError,
                          where + ": no material at \"" + value.get<std::string>() + "\"");
    // The captured shared pointer keeps the material loaded for as long as the setup exists.
    return [material](engine::Component& c) {
        if (auto* render = dynamic_cast<FogOfWar::FOWRender*>(&c)) render->originalMat = material;
    };
}

}  // namespace

int FogUV_ST::_Map_ST() {
    // Looked up once, on the first call, and reused for the life of the process.
    static const int id = engine::Shader::PropertyToID("_Map_ST");
    return id;
}

// One block serves all tiles, so its contents mean nothing between calls: fill it and apply it in
// one go, as SetPropertyBlock does.
engine::MaterialPropertyBlock& FogUV_ST::propertyBlock() {
    static engine::MaterialPropertyBlock* const block =
        new engine::MaterialPropertyBlock();  // shared, never freed
    return *block;
}

void FogUV_ST::RegisterType() {
    engine::ComponentTypes::Register<FogUV_ST>("FogUV_ST");
    engine::resource_detail::TemplateFields<FogUV_ST>("FogUV_ST").Int("Index", &FogUV_ST::Index);
    // Tiling is a pair, so it goes through its own checked reader instead of a plain field.
    engine::resource_detail::RegisterComponentProperty("FogUV_ST", "Tiling", FogTilingReader);
}

void FogUV_ST::Awake() {
    RW_PATCH(FogUV_ST, Awake);
    // Applies the Index and Tiling that came with the template, before any SetBlackIndex call.
    SetPropertyBlock();
}

void FogUV_ST::SetBlackIndex(std::int32_t idx) {
    RW_PATCH(FogUV_ST, SetBlackIndex, idx);
    Index = idx;
    SetPropertyBlock();
}

// Index counts from 1, along a row first and then on to the next. With Tiling 4 by 2 and Index 6,
// a is 5, the column is 1 and the row is 1, so TilingOffset is (4, 2, 0.25, 0.5).
void FogUV_ST::SetPropertyBlock() {
    RW_PATCH(FogUV_ST, SetPropertyBlock);
    // A zero or negative tiling counts as 1, which keeps the divisions below valid.
    const std::int32_t X = Tiling.x > 0 ? Tiling.x : 1, Y = Tiling.y > 0 ? Tiling.y : 1;
    const std::int32_t a = Index - 1;
    TilingOffset = {static_cast<float>(X), static_cast<float>(Y),
                    static_cast<float>(a % X) / static_cast<float>(X),
                    static_cast<float>(a / X) / static_cast<float>(Y)};
    engine::GameObject* go = GetGameObject();
    engine::Renderer* renderer = go ? go->GetComponent<engine::Renderer>() : nullptr;
    if (!renderer) return;
    engine::MaterialPropertyBlock& block = propertyBlock();
    // Loads the renderer's current values first, so that setting the block back changes _Map_ST
    // and keeps its other properties.
    renderer->GetPropertyBlock(block);
    block.SetVector(_Map_ST(), TilingOffset);
    renderer->SetPropertyBlock(block);
}

namespace FogOfWar {

void FOWRender::SetIndex(std::int32_t index) {
    RW_PATCH(FOWRender, SetIndex, index);
    // Without a FogST the call does nothing.
    if (FogUV_ST* st = FogST.Get()) st->SetBlackIndex(index);
}

void FOWRender::RegisterType() {
    engine::ComponentTypes::Register<FOWRender>("FOWRender");
    engine::resource_detail::TemplateFields<FOWRender>("FOWRender")
        .Enum("layer", &FOWRender::layer, {{"Fog", eFOWLayer::Fog}, {"Vision", eFOWLayer::Vision}})
        .ComponentOf("render", &FOWRender::render)
        .ComponentOf("FogST", &FOWRender::FogST);
    engine::resource_detail::RegisterComponentProperty("FOWRender", "originalMat", FogMaterialReader);
}

// Without a FogST the render counts as a single 1 by 1 tile.
engine::Vector2Int FOWRender::Size() const {
    const FogUV_ST* st = FogST.Get();
    return st ? st->Size() : engine::Vector2Int{1, 1};
}

}  // namespace FogOfWar

void GridYunRemoveAnim::RegisterType() {
    engine::ComponentTypes::Register<GridYunRemoveAnim>("GridYunRemoveAnim");
    engine::resource_detail::TemplateFields<GridYunRemoveAnim>("GridYunRemoveAnim")
        .Float("myValue2", &GridYunRemoveAnim::myValue2);
}

void GridYunRemoveAnim::Awake() {
    RW_PATCH(GridYunRemoveAnim, Awake);
    engine::GameObject* go = GetGameObject();
    // Looks for the renderer on the child of this name. If the child or its renderer is missing,
    // _mat stays empty and StartAnim still runs and destroys the object, only without the shader
    // effect.
    engine::Transform* child = go ? go->GetTransform()->Find("miwu") : nullptr;
    engine::Renderer* renderer = child ? child->GetGameObject()->GetComponent<engine::Renderer>() : nullptr;
    if (renderer) _mat = renderer->GetMaterial();
}

void GridYunRemoveAnim::StartAnim() {
    RW_PATCH(GridYunRemoveAnim, StartAnim);
    if (_mat) _mat->SetFloat("_rongjiekaiguan", 1);
    // The tween can outlive the component, so its callbacks hold a Ref and test it instead of
    // using this.
    engine::Ref<GridYunRemoveAnim> self(this);
    // Runs from the current myValue2 to 1 over one second; a start of 0.2 rises by 0.8. Once the
    // component is gone the getter reports the end value.
    auto tween = engine::DOTween::To([self] { return self ? self->myValue2 : 1.0f; },
                                     [self](const float& v) {
                                         if (!self) return;
                                         self->myValue2 = v;
                                         if (self->_mat) self->_mat->SetFloat("_rongjieqiangdu", v);
                                     },
                                     1.0f, 1.0f);
    if (tween)
        tween->OnComplete(engine::Unowned([self] {
            // The object is destroyed at once, not at the end of the frame, so nothing may use it
            // after this callback.
            if (self && self->GetGameObject()) engine::Object::DestroyImmediate(self->GetGameObject());
        }));
}
