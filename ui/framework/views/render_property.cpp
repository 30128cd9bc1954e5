#include "ui/framework/views/render_property.h"

#include <algorithm>
#include <cmath>

#include "foundation/patch/patch_hook.h"
#include "script/lua/script_binder.h"

std::vector<engine::Vector3> RenderProperty::GetDrawUIVertex(std::uint32_t count, engine::Vector2 r) {
    RW_PATCH_STATIC(RenderProperty, GetDrawUIVertex, count, r);
    std::vector<engine::Vector3> corners;
    corners.reserve(count);
    for (std::uint32_t k = 0; k < count; ++k) {
        const float theta = static_cast<float>(k) * 360.0f / static_cast<float>(count) * 0.017453292f;
        corners.push_back(engine::Vector3{r.x * std::sin(theta), r.y * std::cos(theta), 0.0f});
    }
    return corners;
}

void RenderProperty::UpdateValue(float v1, float v2, float v3, float v4, float v5) {
    RW_PATCH(RenderProperty, UpdateValue, v1, v2, v3, v4, v5);
    m_CurrValue.clear();
    for (float v : {v1, v2, v3, v4, v5})
        m_CurrValue.push_back(std::clamp(v, m_MinValues, m_MaxValues));
}

void RenderProperty::Triangle(engine::Vector3 a, engine::Vector3 b, engine::Vector3 c,
                              engine::Color32 color) {
    for (const engine::Vector3& p : {a, b, c}) {
        engine::UIVertex v;
        v.position = p;
        v.color = color;
        v.normal = engine::Vector3{};
        v.tangent = engine::Vector4{};
        m_triangles.push_back(v);
    }
}

void RenderProperty::Background() {
    const std::vector<engine::Vector3> p = GetDrawUIVertex(m_Sum, m_Sizes);
    const engine::Color32 color = engine::Color32::FromColor(GetColor());
    for (std::uint32_t k = 0; k < m_Sum; ++k)
        Triangle(p[k], engine::Vector3{}, p[(k + 1) % m_Sum], color);
}

void RenderProperty::DrawLine(engine::Vector2 size) {
    const std::vector<engine::Vector3> outer = GetDrawUIVertex(m_Sum, size);
    const std::vector<engine::Vector3> inner =
        GetDrawUIVertex(m_Sum, engine::Vector2{size.x - m_LineSize, size.y - m_LineSize});
    for (std::uint32_t k = 0; k < m_Sum; ++k) {
        const std::uint32_t n = (k + 1) % m_Sum;
        Triangle(outer[k], inner[k], outer[n], m_LineColor);
        Triangle(inner[k], outer[n], inner[n], m_LineColor);
    }
}

void RenderProperty::LineInfo() {
    if (m_LineSum < 2) {
        DrawLine(m_Sizes);
        return;
    }
    for (std::uint32_t j = 1; j <= m_LineSum; ++j) {
        const float share = static_cast<float>(j) / static_cast<float>(m_LineSum);
        DrawLine(engine::Vector2{m_Sizes.x * share, m_Sizes.y * share});
    }
}

void RenderProperty::PropertyInfo() {
    const std::vector<engine::Vector3> p = GetDrawUIVertex(m_Sum, m_Sizes);
    // A side without a value counts as the minimum (the list may be shorter than the sides).
    auto value = [this](std::uint32_t k) { return k < m_CurrValue.size() ? m_CurrValue[k] : m_MinValues; };
    const float m = m_MaxValues;
    const float w = m_PropertylineSize;
    for (std::uint32_t k = 0; k < m_Sum; ++k) {
        const std::uint32_t n = (k + 1) % m_Sum;
        const engine::Vector3 ak = p[k] * (value(k) / m);
        const engine::Vector3 an = p[n] * (value(n) / m);
        const engine::Vector3 bk = p[k] * ((value(k) + w) / m);
        const engine::Vector3 bn = p[n] * ((value(n) + w) / m);
        Triangle(ak, engine::Vector3{}, an, m_PropertyColor);
        Triangle(ak, an, bn, m_PropertyLineColor);
        Triangle(bn, bk, ak, m_PropertyLineColor);
    }
}

void RenderProperty::OnPopulateMesh(engine::VertexHelper& vh) {
    if (!IsActive()) return;
    vh.Clear();
    if (m_Sum <= 2) m_Sum = 3;
    m_triangles.clear();
    if (m_IsBG) Background();
    if (TypeProperty == PropertyAndLine::LineOnTop) {
        if (m_IsProperty) PropertyInfo();
        if (m_IsDrawLine) LineInfo();
    } else if (TypeProperty == PropertyAndLine::PropertyOnTop) {
        if (m_IsDrawLine) LineInfo();
        if (m_IsProperty) PropertyInfo();
    }
    vh.AddUIVertexTriangleStream(m_triangles);
}

void RenderProperty::BindScript(ScriptBinder& b) {
    b.Class<RenderProperty>()
        .Base<engine::Component>()
        .Method("UpdateValue", &RenderProperty::UpdateValue)
        .Field("m_Sum", &RenderProperty::m_Sum)
        .Field("m_IsBG", &RenderProperty::m_IsBG)
        .Field("m_IsProperty", &RenderProperty::m_IsProperty)
        .Field("m_IsDrawLine", &RenderProperty::m_IsDrawLine)
        .Field("m_LineSum", &RenderProperty::m_LineSum);
}
