#pragma once
// A radar (spider) chart of attribute values drawn as the graphic's own mesh: an optional filled
// background polygon, concentric rings as a grid, and the value polygon with an outline band
// outside it. Lengths are local units from the pivot; corner 0 points up, the rest clockwise.

#include <cstdint>
#include <vector>

#include "platform/math/color.h"
#include "platform/math/vector2.h"
#include "platform/math/vector3.h"
#include "platform/ui/graphic.h"

class ScriptBinder;

enum class PropertyAndLine : std::int32_t { LineOnTop = 0, PropertyOnTop = 1 };

class RenderProperty : public engine::Graphic {
public:
    RenderProperty() = default;
    RenderProperty(const RenderProperty& other) = default;

    static void BindScript(ScriptBinder& b);

    // The five values, each clamped to [m_MinValues, m_MaxValues]; shown at the next rebuild.
    void UpdateValue(float v1, float v2, float v3, float v4, float v5);
    // The `count` corners of a polygon of radius r.
    static std::vector<engine::Vector3> GetDrawUIVertex(std::uint32_t count, engine::Vector2 r);

    std::uint32_t m_Sum = 5;
    bool m_IsBG = false;
    engine::Vector2 m_Sizes{};
    PropertyAndLine TypeProperty = PropertyAndLine::PropertyOnTop;
    bool m_IsProperty = false;
    engine::Color32 m_PropertyColor{0, 0, 255, 255};
    float m_PropertylineSize = 3.0f;
    engine::Color32 m_PropertyLineColor{0, 0, 255, 255};
    float m_MinValues = 1.0f;
    float m_MaxValues = 10.0f;
    std::vector<float> m_CurrValue;
    bool m_IsDrawLine = false;
    engine::Color32 m_LineColor{0, 0, 0, 255};
    float m_LineSize = 0.0f;
    std::uint32_t m_LineSum = 0;

protected:
    void OnPopulateMesh(engine::VertexHelper& vh) override;

private:
    void Triangle(engine::Vector3 a, engine::Vector3 b, engine::Vector3 c, engine::Color32 color);
    void Background();
    void LineInfo();
    void DrawLine(engine::Vector2 size);
    void PropertyInfo();

    std::vector<engine::UIVertex> m_triangles;
};
