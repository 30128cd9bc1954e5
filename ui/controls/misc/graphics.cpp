/*
 * Builds meshes and sets sprites, scales and shader values for small UI pictures. The two mesh
 * classes read their rectangle and sprite UVs through the same helpers and rebuild their vertices
 * from nothing in OnPopulateMesh. LineImage splits its work: SetPos stores length, thickness and
 * angle in the transform, and the mesh then draws along the local x axis. The remaining components
 * fetch what they need in Awake, and their setters do nothing while no image is held.
 */
#include "ui/controls/misc/graphics.h"

#include <cmath>
#include <string>

#include "foundation/patch/patch_hook.h"
#include "platform/base/screen.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/math/quaternion.h"
#include "platform/render/shader.h"
#include "platform/ui/rect_transform.h"
#include "util/p.h"

namespace {

// Gives the corners as (left, bottom, right, top). Without a sprite all four are zero, so each
// vertex built from them gets UV (0, 0).
engine::Vector4 GraphicsOuterUv(const engine::Image& image) {
    return image.Sprite() ? engine::DataUtility::GetOuterUV(*image.Sprite()) : engine::Vector4{};
}

engine::Vector2 GraphicsSize(const engine::Image& image) {
    const engine::Rect r = image.GetPixelAdjustedRect();
    return {r.width, r.height};
}

}  // namespace

// Puts the pivot on start and turns the rectangle about it. Both anchors share one point, so the
// size delta is the size itself.
void LineImage::SetPos(engine::Vector2 start, engine::Vector2 end) {
    RW_PATCH(LineImage, SetPos, start, end);
    engine::RectTransform* rect = engine::RectTransform::GetOrAdd(GetGameObject());
    rect->SetPivot({0.0f, 0.5f});
    rect->SetAnchorMin({0.0f, 0.5f});
    rect->SetAnchorMax({0.0f, 0.5f});
    rect->SetAnchoredPosition(start);
    const float scaleX = GetTransform()->LocalScale().x;
    // The thickness is divided by the local scale to cancel it: 15 at a scale of 0.5 is stored as
    // 30.
    rect->SetSizeDelta({engine::Vector2::Distance(start, end), m_whidth / scaleX});
    // The angle points from end to start because the mesh runs towards negative x. For start (0,
    // 0) and end (10, 0) it is 180 degrees, which turns the quad from 0..-10 round to 0..10.
    // Changing the sign here needs the same change in OnPopulateMesh.
    const float angle = std::atan2(start.y - end.y, start.x - end.x) * 57.29578f;
    GetTransform()->SetRotation(engine::Quaternion::Euler({0.0f, 0.0f, angle}));
}

void LineImage::SetColor(engine::Color value) {
    RW_PATCH(LineImage, SetColor, value);
    SetMaterial(value.Equals(engine::Color::Black()) ? black : yellow);
    SetVerticesDirty();
}

void LineImage::OnPopulateMesh(engine::VertexHelper& vh) {
    vh.Clear();
    const engine::Vector2 size = GraphicsSize(*this);
    const float w = size.x;
    const float h = size.y;
    const engine::Vector4 uv = GraphicsOuterUv(*this);
    const engine::Color32 color = engine::Color32::FromColor(GetColor());
    // The quad starts at the pivot, x = 0, and reaches back to -w, with the sprite's left edge at
    // the pivot.
    vh.AddVert({0.0f, -h / 2.0f, 0.0f}, color, {uv.x, uv.y, 0.0f, 0.0f});
    vh.AddVert({-w, -h / 2.0f, 0.0f}, color, {uv.z, uv.y, 0.0f, 0.0f});
    vh.AddVert({-w, h / 2.0f, 0.0f}, color, {uv.z, uv.w, 0.0f, 0.0f});
    vh.AddVert({0.0f, h / 2.0f, 0.0f}, color, {uv.x, uv.w, 0.0f, 0.0f});
    vh.AddTriangle(0, 1, 2);
    vh.AddTriangle(2, 3, 0);
}

void ImageCircle::OnPopulateMesh(engine::VertexHelper& vh) {
    engine::Image::OnPopulateMesh(vh);
    vh.Clear();
    // Set again on each rebuild, so another value stored in the field does not last.
    segements = 100;
    const engine::Vector2 size = GraphicsSize(*this);
    const float w = size.x;
    const float h = size.y;
    const engine::Vector4 uv = GraphicsOuterUv(*this);
    const engine::Color32 color = engine::Color32::FromColor(GetColor());
    // A rectangle of no size has no texture scale.
    const float su = w != 0.0f ? (uv.z - uv.x) / w : 0.0f;
    const float sv = h != 0.0f ? (uv.w - uv.y) / h : 0.0f;
    const float cu = (uv.z - uv.x) / 2.0f;
    const float cv = (uv.w - uv.y) / 2.0f;
    vh.AddVert({0.0f, 0.0f, 0.0f}, color, {cu, cv, 0.0f, 0.0f});
    const float step = 2.0f * 3.14159265f / static_cast<float>(segements);
    const float r = w / 2.0f;
    float a = 0.0f;
    // Runs to segements inclusive: 101 rim vertices at steps of 3.6 degrees, with indices 1 to 101
    // behind the centre at 0. The last repeats the first one's place to close the disc.
    for (int k = 0; k <= segements; ++k) {
        const float x = r * std::cos(a);
        const float y = r * std::sin(a);
        vh.AddVert({x, y, 0.0f}, color, {cu + su * x, cv + sv * y, 0.0f, 0.0f});
        a += step;
    }
    // The last triangle is (100, 0, 101), which needs that extra rim vertex.
    for (int i = 1; i <= segements; ++i)
        vh.AddTriangle(i, 0, i + 1);
}

void ImageScale9::Awake() {
    RW_PATCH(ImageScale9, Awake);
    image = GetGameObject()->GetComponent<engine::Image>();
}

// Needs Awake to have found an image; without one it returns before the index is checked, so
// nothing is logged either.
void ImageScale9::SetSpriteIndex(int index) {
    RW_PATCH(ImageScale9, SetSpriteIndex, index);
    engine::Image* target = image.Get();
    if (!target) return;
    if (index < 0 || static_cast<std::size_t>(index) >= sprites.size()) {
        P::LogError("ImageScale9: sprite index " + std::to_string(index) + " outside " +
                    std::to_string(sprites.size()) + " sprites");
        return;
    }
    target->SetSprite(sprites[static_cast<std::size_t>(index)]);
}

void ImageAutoScreen::Awake() {
    RW_PATCH(ImageAutoScreen, Awake);
    engine::RectTransform* rect = GetGameObject()->GetComponent<engine::RectTransform>();
    if (!rect) return;
    const engine::Rect r = rect->GetRect();
    if (r.width <= 0.0f || r.height <= 0.0f) return;  // nothing to fill from
    // The smaller of the two ratios plus a margin of 0.2. A 1000 x 1000 rectangle on a 1920 x 1080
    // screen gives min(1.08, 1.92) + 0.2 = 1.28. It is worked out once, so a later change of
    // screen size is not followed.
    const float k = std::min(static_cast<float>(engine::Screen::Height()) / r.height,
                             static_cast<float>(engine::Screen::Width()) / r.width) +
                    0.2f;
    GetTransform()->SetLocalScale({k, k, k});
}

// The id is looked up on the first call and kept. The text must match the shader's property name,
// spelling included.
int Liquid2DController::_Hight() {
    static const int id = engine::Shader::PropertyToID("_Hight");
    return id;
}

void Liquid2DController::Awake() {
    RW_PATCH(Liquid2DController, Awake);
    // An image set earlier, or carried over by the copy constructor, takes precedence over the one
    // on this object.
    if (!EffectImg) EffectImg = GetGameObject()->GetComponent<engine::Image>();
}

void Liquid2DController::SetEffectImage(engine::Image* img) {
    RW_PATCH(Liquid2DController, SetEffectImage, img);
    // Null is ignored, so the image cannot be cleared through here.
    if (img && img != EffectImg.Get()) EffectImg = img;
}

void Liquid2DController::SetLiquidHeight(float height) {
    RW_PATCH(Liquid2DController, SetLiquidHeight, height);
    const float clamped = height < 0.0f ? 0.0f : (height > 1.0f ? 1.0f : height);
    if (engine::Image* img = EffectImg.Get()) img->GetMaterial()->SetFloat(_Hight(), clamped);
}
