/*
 * Two effects rewrite a graphic's triangles while its mesh is being built, and a label class keeps
 * its colour in step with a grey flag. Both ModifyMesh methods take the vertices out of the helper
 * as a flat list, three per triangle, change them in place, then empty the helper and put the list
 * back. TextEx hands its grey flag on to an OutlineEx on the same object, and each of the two
 * saves its own colour on entering grey and restores it on leaving.
 */
#include "ui/controls/text/text_effects.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "foundation/patch/patch_hook.h"
#include "platform/core/game_object.h"
#include "platform/render/material.h"
#include "platform/render/shader.h"
#include "platform/ui/canvas.h"
#include "ui/controls/misc/ui_utils.h"
#include "util/p.h"

namespace {

// Takes all six vertices of a quad's two triangles, so their order does not matter. The caller
// must make sure that first + 6 does not pass the end of the list.
float TextEffectsMinX(const std::vector<engine::UIVertex>& list, std::size_t first) {
    float x = list[first].position.x;
    for (std::size_t k = first + 1; k < first + 6; ++k)
        x = std::min(x, list[k].position.x);
    return x;
}

engine::Vector2 TextEffectsUv(const engine::UIVertex& v) {
    return engine::Vector2{v.uv0.x, v.uv0.y};
}

}  // namespace

// The first glyph stays where it is, and each later one moves by its column and row, both counted
// from 1. With spacing_x 2.5 the second glyph of a line moves 2.5 and the third 5.
void TextSpacing::ModifyMesh(engine::VertexHelper& vh) {
    RW_PATCH(TextSpacing, ModifyMesh, vh);
    if ((spacing_x == 0.0f && spacing_y == 0.0f) || !IsActive() || vh.CurrentVertCount() == 0) return;
    vh.GetUIVertexStream(m_vertexList);
    // Returns before the helper is cleared, so a mesh with less than one full quad stays as it
    // was.
    if (m_vertexList.size() < 6) return;
    float left = TextEffectsMinX(m_vertexList, 0);
    int column = 2;
    int row = 1;
    for (std::size_t glyph = 6; glyph + 6 <= m_vertexList.size(); glyph += 6) {
        const float start = TextEffectsMinX(m_vertexList, glyph);
        // A quad opens a new row unless it starts more than 10 units right of the current row's
        // first glyph. With a row starting at 0, a quad at 12 gives -12 and stays; one at 0 gives
        // 0 and opens a row. Both values are read before the quad is moved, so the spacing does
        // not affect the test.
        if (left - start >= -10.0f) {
            left = start;
            ++row;
            column = 1;
        }
        // The y term is negated, so positive spacing pushes later rows down. With spacing_y -1 the
        // third row moves up by 2.
        const engine::Vector3 move{spacing_x * static_cast<float>(column - 1),
                                   -spacing_y * static_cast<float>(row - 1), 0.0f};
        for (std::size_t k = glyph; k < glyph + 6; ++k)
            m_vertexList[k].position = m_vertexList[k].position + move;
        ++column;
    }
    // The list holds the whole text, so the old vertices must go first or every glyph would be
    // there twice.
    vh.Clear();
    vh.AddUIVertexTriangleStream(m_vertexList);
}

// Shared by every OutlineEx: the contents last only until the next ModifyMesh, so no reference
// into the list may be kept.
std::vector<engine::UIVertex>& OutlineEx::m_VetexList() {
    static std::vector<engine::UIVertex> list;  // mesh rebuilds run one at a time on the main thread
    return list;
}

void OutlineEx::Start() {
    RW_PATCH(OutlineEx, Start);
    engine::Graphic* graphic = GetGraphic();
    if (!graphic) return;
    // A material of the graphic's own that already uses the outline shader is kept. Otherwise a
    // new one is made for this graphic alone, leaving a shared default material untouched.
    const engine::Material* material = graphic->HasOwnMaterial() ? graphic->GetMaterial() : nullptr;
    if (!material || !material->GetShader() || material->GetShader()->Name() != kShaderName) {
        const engine::Shader* shader = engine::Shader::Find(kShaderName);
        if (!shader) {
            P::LogError("未找到描边Shader未添加到Setting->Graphics中 --->>> Custom/UI/OutlineEx");
            return;
        }
        graphic->SetMaterial(std::make_shared<engine::Material>(shader));
    }
    graphic->SetVerticesDirty();
}

void OutlineEx::ModifyMesh(engine::VertexHelper& vh) {
    RW_PATCH(OutlineEx, ModifyMesh, vh);
    using engine::AdditionalCanvasShaderChannels;
    using engine::Vector2;
    engine::Graphic* graphic = GetGraphic();
    if (engine::Canvas* canvas = graphic ? graphic->GetCanvas() : nullptr) {
        // The flags are added to those already set, so channels that other graphics on the canvas
        // rely on stay on. Without them the values packed below would not reach the shader.
        canvas->SetAdditionalShaderChannels(
            canvas->AdditionalShaderChannels() | AdditionalCanvasShaderChannels::TexCoord1 |
            AdditionalCanvasShaderChannels::TexCoord2 | AdditionalCanvasShaderChannels::TexCoord3 |
            AdditionalCanvasShaderChannels::Tangent | AdditionalCanvasShaderChannels::Normal);
    }
    std::vector<engine::UIVertex>& list = m_VetexList();
    vh.GetUIVertexStream(list);
    const float w = static_cast<float>(OutlineWidth);
    for (std::size_t i = 0; i + 3 <= list.size(); i += 3) {
        engine::UIVertex* v[3] = {&list[i], &list[i + 1], &list[i + 2]};
        const Vector2 p1{v[0]->position.x, v[0]->position.y};
        const Vector2 p2{v[1]->position.x, v[1]->position.y};
        const Vector2 p3{v[2]->position.x, v[2]->position.y};
        // Works triangle by triangle. Both halves of a rectangular quad contain its diagonal, so
        // they have the same bounds and centre, and their shared corners move alike.
        const float minX = std::min({p1.x, p2.x, p3.x});
        const float maxX = std::max({p1.x, p2.x, p3.x});
        const float minY = std::min({p1.y, p2.y, p3.y});
        const float maxY = std::max({p1.y, p2.y, p3.y});
        const Vector2 centre{(minX + maxX) * 0.5f, (minY + maxY) * 0.5f};
        const Vector2 t1 = TextEffectsUv(*v[0]);
        const Vector2 t2 = TextEffectsUv(*v[1]);
        const Vector2 t3 = TextEffectsUv(*v[2]);
        const Vector2 a = p2 - p1;
        const Vector2 b = p3 - p2;
        // The edge closer to horizontal is taken as the x axis and the other as y, each paired
        // with its texture edge. This also handles glyphs whose texture is stored rotated.
        const bool aAcross = std::fabs(Vector2::Dot(a.Normalized(), Vector2{1.0f, 0.0f})) >
                             std::fabs(Vector2::Dot(b.Normalized(), Vector2{1.0f, 0.0f}));
        const Vector2 x = aAcross ? a : b;
        const Vector2 y = aAcross ? b : a;
        const Vector2 ux = aAcross ? t2 - t1 : t3 - t2;
        const Vector2 uy = aAcross ? t3 - t2 : t2 - t1;
        // Taken before the loop widens the coordinates, so the shader receives the glyph's own
        // rectangle.
        const Vector2 tMin{std::min({t1.x, t2.x, t3.x}), std::min({t1.y, t2.y, t3.y})};
        const Vector2 tMax{std::max({t1.x, t2.x, t3.x}), std::max({t1.y, t2.y, t3.y})};
        const float sx = Vector2::Dot(x, Vector2{1.0f, 0.0f}) > 0.0f ? 1.0f : -1.0f;
        const float sy = Vector2::Dot(y, Vector2{0.0f, 1.0f}) > 0.0f ? 1.0f : -1.0f;
        // A quad of no size (a markup unit) has no texture direction to extend along.
        const float lx = x.Magnitude();
        const float ly = y.Magnitude();
        for (engine::UIVertex* vertex : v) {
            const float dx = vertex->position.x > centre.x ? w : -w;
            const float dy = vertex->position.y > centre.y ? w : -w;
            vertex->position.x += dx;
            vertex->position.y += dy;
            Vector2 uv = TextEffectsUv(*vertex);
            // ux / lx is the texture distance per unit of length. For an edge 10 long spanning 0.2
            // with width 3, the right side gains 0.06 and the left loses 0.06. For an edge running
            // leftwards, sx turns the sign back.
            if (lx > 0.0f) uv = uv + ux / lx * dx * sx;
            if (ly > 0.0f) uv = uv + uy / ly * dy * sy;
            vertex->uv0 = engine::Vector4{uv.x, uv.y, 0.0f, 0.0f};
            vertex->uv1 = engine::Vector4{tMin.x, tMin.y, 0.0f, 0.0f};
            vertex->uv2 = engine::Vector4{tMax.x, tMax.y, 0.0f, 0.0f};
            // The colour is split, red and green here and blue and alpha in the tangent, with the
            // width in the normal's z. The shader has to read the same layout.
            vertex->uv3 = engine::Vector4{OutlineColor.r, OutlineColor.g, 0.0f, 0.0f};
            vertex->normal = engine::Vector3{0.0f, 0.0f, w};
            vertex->tangent = engine::Vector4{0.0f, 0.0f, OutlineColor.b, OutlineColor.a};
        }
    }
    vh.Clear();
    vh.AddUIVertexTriangleStream(list);
}

void OutlineEx::SetIsGrey(bool grey) {
    RW_PATCH(OutlineEx, SetIsGrey, grey);
    // Without this return, a second switch to grey would save the grey itself as the original
    // colour.
    if (m_isGrey == grey) return;
    m_isGrey = grey;
    if (grey) {
        m_originColor = OutlineColor;
        OutlineColor = TextEx::Grey(OutlineColor);
    } else {
        OutlineColor = m_originColor;
    }
}

// Only the two ends are replaced: a brightness of 0.95 stays 0.95, while 1 drops to the upper
// ratio. Alpha is kept.
engine::Color TextEx::Grey(engine::Color c) {
    float d = UIExUtil::ColorDot(c, UIExUtil::GREY_COLOR);
    if (d >= 1.0f) d = UIExUtil::RATIO_UPPER;
    if (d <= 0.0f) d = UIExUtil::RATIO_LOWER;
    return engine::Color{d, d, d, c.a};
}

void TextEx::SetColor(engine::Color value) {
    RW_PATCH(TextEx, SetColor, value);
    // Set by SetIsGrey when the value is already the final one: it is stored as it stands, and the
    // flag is used up by this one call.
    if (m_isChanging) {
        m_isChanging = false;
        StoreColor(value);
    } else if (m_isGrey) {
        m_originColor = value;
        StoreColor(Grey(value));
    } else {
        StoreColor(value);
    }
}

void TextEx::SetIsGrey(bool grey) {
    RW_PATCH(TextEx, SetIsGrey, grey);
    if (m_isGrey == grey) return;
    m_isGrey = grey;
    // Has to be set before SetColor. Without it, switching to grey would reach the m_isGrey
    // branch, which would overwrite the saved colour with its grey.
    m_isChanging = true;
    if (grey) {
        m_originColor = GetColor();
        SetColor(Grey(m_originColor));
    } else {
        SetColor(m_originColor);
    }
    // The search is made on the first switch only, and finding no outline is remembered too.
    if (!m_outlineLooked) {
        m_outlineLooked = true;
        m_outlineEx = GetGameObject()->GetComponent<OutlineEx>();
    }
    if (OutlineEx* outline = m_outlineEx.Get()) outline->SetIsGrey(grey);
}
