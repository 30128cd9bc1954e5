// The property radar chart's mesh: corners, side count, clamped values, grid rings and the order
// of its parts, and sides without a value.
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/game_object.h"
#include "platform/testing/lifecycle_tracer.h"
#include "platform/ui/rect_transform.h"
#include "ui/framework/views/render_property.h"

namespace {

using engine::Vector3;

// Sets a chart's public fields, has its mesh rebuilt and checks the flat vertex stream by position
// in it. Stream is the path for this: it marks the chart dirty and then reads the mesh. The
// expected indexes rest on fixed counts per side, 3 vertices for the background, 6 for a grid ring
// and 9 for the values, so a change to how the parts are built moves them.
class RenderPropertyTest : public engine::testing::PlayerTest {
protected:
    // A radius of 100 keeps the numbers easy to follow: a value v on the scale of ten lands 10 * v
    // from the centre.
    RenderProperty* MakeChart() {
        engine::GameObject* go = engine::GameObject::Create("Radar");
        engine::RectTransform::GetOrAdd(go)->SetSizeDelta({200, 200});
        RenderProperty* chart = go->AddComponent<RenderProperty>();
        chart->m_Sizes = {100, 100};
        return chart;
    }
    static std::vector<engine::UIVertex> Stream(RenderProperty* chart) {
        // The tests write the fields directly, so the chart is marked dirty here for the mesh to
        // reflect them.
        chart->SetVerticesDirty();
        std::vector<engine::UIVertex> stream;
        chart->Mesh().GetUIVertexStream(stream);
        return stream;
    }
};

// Compares x and y only, with room for the rounded sines and cosines in the expected values.
void ExpectNear(Vector3 got, Vector3 want, const char* what) {
    EXPECT_NEAR(got.x, want.x, 1e-2f) << what;
    EXPECT_NEAR(got.y, want.y, 1e-2f) << what;
}

TEST_F(RenderPropertyTest, CornersStartUpAndGoClockwise) {
    const auto corners = RenderProperty::GetDrawUIVertex(5, {100, 100});
    ASSERT_EQ(corners.size(), 5u);
    ExpectNear(corners[0], {0, 100, 0}, "0");
    // Corner i lies 72 * i degrees clockwise from straight up, so corner 1 is (100 sin 72, 100 cos
    // 72) = (95.11, 30.90).
    ExpectNear(corners[1], {95.11f, 30.90f, 0}, "1");
    ExpectNear(corners[2], {58.78f, -80.90f, 0}, "2");
}

TEST_F(RenderPropertyTest, TwoSidesBecomeThreeAndValuesAreClamped) {
    RenderProperty* chart = MakeChart();
    chart->m_Sum = 2;
    chart->m_IsBG = true;
    EXPECT_EQ(Stream(chart).size(), 9u);  // three background triangles
    // The raised side count is written back to the field, which is why it is read after the mesh
    // was built.
    EXPECT_EQ(chart->m_Sum, 3u);
    // Values are held between 1 and 10: 0 becomes 1 and 12 becomes 10.
    chart->UpdateValue(0, 5, 10, 12, 7);
    EXPECT_EQ(chart->m_CurrValue, (std::vector<float>{1, 5, 10, 10, 7}));
}

TEST_F(RenderPropertyTest, RingsGrowOutwardAndTheGridComesBeforeTheValues) {
    RenderProperty* chart = MakeChart();
    chart->m_Sizes = {90, 90};
    chart->m_IsDrawLine = true;
    chart->m_LineSum = 3;
    chart->m_LineSize = 5;
    const auto rings = Stream(chart);
    // Three rings of five sides, each side a quad of two triangles: 90 vertices, 30 to a ring.
    // Rings step by 90 / 3 = 30, giving outer radii 30, 60 and 90.
    ASSERT_EQ(rings.size(), 3u * 5u * 6u);
    for (int j = 0; j < 3; ++j) {
        const float size = 30.0f * static_cast<float>(j + 1);
        ExpectNear(rings[static_cast<std::size_t>(j) * 30].position, {0, size, 0}, "outer corner 0");
        ExpectNear(rings[static_cast<std::size_t>(j) * 30 + 1].position, {0, size - 5, 0}, "inner corner 0");
    }

    chart->m_IsProperty = true;
    chart->UpdateValue(10, 10, 10, 10, 10);
    const auto both = Stream(chart);
    ASSERT_EQ(both.size(), 90u + 5u * 9u);
    EXPECT_EQ(both.front().color, (engine::Color32{0, 0, 0, 255}));  // grid first
    EXPECT_EQ(both[90].color, (engine::Color32{0, 0, 255, 255}));
    ExpectNear(both[90].position, {0, 90, 0}, "value corner 0 at full radius");
    // Vertex 7 of the first side belongs to the outline, which reaches three units past the value:
    // 90 * 13 / 10 = 117.
    ExpectNear(both[97].position, {0, 90 * 13.0f / 10.0f, 0}, "outline edge: (v + 3) / 10");
    EXPECT_EQ(both[90].normal, (Vector3{0, 0, 0}));

    // Puts the grid at the end of the stream, and later triangles are drawn over earlier ones.
    chart->TypeProperty = PropertyAndLine::LineOnTop;
    const auto valuesFirst = Stream(chart);
    EXPECT_EQ(valuesFirst.front().color, (engine::Color32{0, 0, 255, 255}));
    EXPECT_EQ(valuesFirst.back().color, (engine::Color32{0, 0, 0, 255}));
}

TEST_F(RenderPropertyTest, SidesWithoutAValueCountAsTheMinimum) {
    RenderProperty* chart = MakeChart();
    chart->m_IsProperty = true;
    chart->m_Sum = 6;
    chart->UpdateValue(10, 10, 10, 10, 10);  // five values for six sides
    const auto stream = Stream(chart);
    ASSERT_EQ(stream.size(), 6u * 9u);
    // Side 5 starts at vertex 45 and points 300 degrees clockwise from up, (-86.60, 50), scaled by
    // the minimum 1 / 10.
    ExpectNear(stream[5 * 9].position, {-86.60f * 0.1f, 50.0f * 0.1f, 0}, "side 5 at the minimum");
    chart->m_CurrValue.clear();
    ExpectNear(Stream(chart)[0].position, {0, 10, 0}, "no values: all at the minimum");
}

}  // namespace
