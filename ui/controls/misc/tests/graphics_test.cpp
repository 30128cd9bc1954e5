// Image components with their own meshes (line, disc) and the small image helpers.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "platform/base/screen.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/render/shader.h"
#include "platform/testing/lifecycle_tracer.h"
#include "platform/ui/rect_transform.h"
#include "ui/controls/misc/graphics.h"
#include "util/ui_widget.h"

namespace {

using engine::GameObject;
using engine::Vector3;

// The screen size is global state, so it is set before each test and reset afterwards. The value
// 1080 by 1920 is what the screen-fill test calculates with.
class GraphicsTest : public engine::testing::PlayerTest {
protected:
    void SetUp() override { engine::Screen::SetResolution(1080, 1920); }
    void TearDown() override { engine::Screen::Reset(); }

    // The image gets a parent of zero size, so the size passed in is the image's own and gains
    // nothing from its surroundings.
    template <class T>
    T* MakeImage(engine::Vector2 size) {
        GameObject* parent = GameObject::Create("Parent");
        engine::RectTransform::GetOrAdd(parent)->SetSizeDelta({0, 0});
        GameObject* go = GameObject::Create("Image");
        go->GetTransform()->SetParent(parent->GetTransform(), false);
        engine::RectTransform::GetOrAdd(go)->SetSizeDelta(size);
        return go->AddComponent<T>();
    }
};

// Compares x and y only, within 0.001, since rotated or trigonometric results are rarely exact; z
// is not looked at.
void ExpectPointNear(Vector3 got, Vector3 want, const char* what) {
    EXPECT_NEAR(got.x, want.x, 1e-3f) << what;
    EXPECT_NEAR(got.y, want.y, 1e-3f) << what;
}

TEST_F(GraphicsTest, LineRunsFromStartToEndWithItsThickness) {
    LineImage* line = MakeImage<LineImage>({1, 1});
    line->SetPos({0, 0}, {100, 0});
    const engine::RectTransform* rect = line->GetGameObject()->GetComponent<engine::RectTransform>();
    EXPECT_EQ(rect->SizeDelta(), (engine::Vector2{100, 15}));
    // The mesh extends from the start towards negative local x, so a line pointing right has to be
    // turned by 180 degrees. The end corner (-100, -7.5) then lands at (100, 7.5).
    EXPECT_NEAR(line->GetTransform()->EulerAngles().z, 180.0f, 1e-3f);

    const engine::VertexHelper& mesh = line->Mesh();
    ASSERT_EQ(mesh.CurrentVertCount(), 4);
    // The line's length is the distance between the points, 100, and its thickness of 15 is split
    // evenly into 7.5 on either side of the axis.
    const Vector3 local[4] = {{0, -7.5f, 0}, {-100, -7.5f, 0}, {-100, 7.5f, 0}, {0, 7.5f, 0}};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(mesh.Vertices()[static_cast<std::size_t>(i)].position, local[i]) << i;
    // Two triangles sharing the diagonal from corner 0 to corner 2 make up the rectangle.
    EXPECT_EQ(mesh.Indices(), (std::vector<int>{0, 1, 2, 2, 3, 0}));
    const engine::Transform* t = line->GetTransform();
    ExpectPointNear(t->TransformPoint(local[0]), {0, 7.5f, 0}, "start");
    ExpectPointNear(t->TransformPoint(local[1]), {100, 7.5f, 0}, "end");

    line->black = std::make_shared<engine::Material>(engine::Shader::Find("Test/LineBlack"));
    line->yellow = std::make_shared<engine::Material>(engine::Shader::Find("Test/LineYellow"));
    // Red has no material of its own: the choice is between black and yellow, and a colour other
    // than black falls to yellow. The colour itself is not stored, so the vertices stay white.
    line->SetColor(engine::Color{1, 0, 0, 1});
    EXPECT_EQ(line->GetMaterial(), line->yellow.get());
    line->SetColor(engine::Color::Black());
    EXPECT_EQ(line->GetMaterial(), line->black.get());
    EXPECT_EQ(line->Mesh().Vertices()[0].color, (engine::Color32{255, 255, 255, 255}));  // stored colour
}

// A widget or a tween holding the line as a plain graphic picks its material the same way.
TEST_F(GraphicsTest, LineColouredThroughAWidgetPicksItsMaterialAndKeepsTheStoredColour) {
    LineImage* line = MakeImage<LineImage>({10, 10});
    line->black = std::make_shared<engine::Material>(engine::Shader::Find("Test/LineBlack"));
    line->yellow = std::make_shared<engine::Material>(engine::Shader::Find("Test/LineYellow"));
    UIWidget* widget = line->GetGameObject()->AddComponent<UIWidget>();
    const int key = widget->Bind(line);
    // The widget receives the line's key and sets the colour from there. The stored colour must
    // remain white after both calls, or the vertices would tint the chosen material.
    widget->SetColor(key, 0, 0, 0, 1);
    EXPECT_EQ(line->GetMaterial(), line->black.get());
    EXPECT_TRUE(line->GetColor().Equals(engine::Color::White()));
    widget->SetColor(key, 1, 1, 0, 1);
    EXPECT_EQ(line->GetMaterial(), line->yellow.get());
    EXPECT_TRUE(line->GetColor().Equals(engine::Color::White()));
}

TEST_F(GraphicsTest, CircleIsADiscOfHalfTheWidthIn100Segments) {
    ImageCircle* circle = MakeImage<ImageCircle>({200, 100});
    auto texture = std::make_shared<engine::Texture2D>(64, 64);
    circle->SetSprite(engine::Sprite::Create(texture, engine::Rect{0, 0, 64, 64}, {0.5f, 0.5f}));
    const engine::VertexHelper& mesh = circle->Mesh();
    // One centre vertex and rim points 0 to 100 give 102 vertices; 100 segments of three indices
    // give 300. The last rim point repeats the position of the first as a separate vertex.
    ASSERT_EQ(mesh.CurrentVertCount(), 102);
    ASSERT_EQ(mesh.CurrentIndexCount(), 300);
    const auto& v = mesh.Vertices();
    EXPECT_EQ(v[0].position, (Vector3{0, 0, 0}));
    EXPECT_EQ(v[0].uv0, (engine::Vector4{0.5f, 0.5f, 0, 0}));
    ExpectPointNear(v[1].position, {100, 0, 0}, "rim 0");
    // Rim point 25 of 100 is a quarter turn and sits at index 26, behind the centre. Its height is
    // 100 because the radius is half the width of 200; the image height of 100 does not limit it.
    ExpectPointNear(v[26].position, {0, 100, 0}, "rim 25: radius 100 up too");
    ExpectPointNear(v[101].position, {100, 0, 0}, "rim 100 closes the disc");
    // The radius of 100 is divided by the height of 100 and added to the middle, giving 1.5, so v
    // may run beyond 1 when the image is wider than high.
    EXPECT_NEAR(v[26].uv0.y, 0.5f + 100.0f / 100.0f, 1e-3f);  // v scale by the height
    // Segment i is the triangle (i, 0, i + 1), from (1, 0, 2) for the first to (100, 0, 101) for
    // the last. Changing this order would flip the winding.
    EXPECT_EQ(std::vector<int>(mesh.Indices().begin(), mesh.Indices().begin() + 3),
              (std::vector<int>{1, 0, 2}));
    EXPECT_EQ(std::vector<int>(mesh.Indices().end() - 3, mesh.Indices().end()),
              (std::vector<int>{100, 0, 101}));
    EXPECT_EQ(circle->segements, 100);
}

TEST_F(GraphicsTest, ScaledSpritesScreenFillAndLiquidLevel) {
    engine::Image* image = MakeImage<engine::Image>({540, 960});
    ImageScale9* nine = image->GetGameObject()->AddComponent<ImageScale9>();
    auto texture = std::make_shared<engine::Texture2D>(8, 8);
    nine->sprites = {engine::Sprite::Create(texture, engine::Rect{0, 0, 4, 4}, {0.5f, 0.5f}),
                     engine::Sprite::Create(texture, engine::Rect{4, 4, 4, 4}, {0.5f, 0.5f})};
    nine->SetSpriteIndex(1);
    EXPECT_EQ(image->Sprite(), nine->sprites[1]);
    // Two sprites make 0 and 1 the valid indices, so 2 is the first one past the end.
    nine->SetSpriteIndex(2);  // outside: kept
    EXPECT_EQ(image->Sprite(), nine->sprites[1]);

    image->GetGameObject()->AddComponent<ImageAutoScreen>();
    // The 1080 by 1920 screen is exactly twice the 540 by 960 image in both directions; the
    // expected scale lies a tenth above that, 2 times 1.1.
    EXPECT_NEAR(image->GetTransform()->LocalScale().x, 2.2f, 1e-5f);

    image->SetMaterial(std::make_shared<engine::Material>(engine::Shader::Find("Test/Liquid")));
    Liquid2DController* liquid = image->GetGameObject()->AddComponent<Liquid2DController>();
    // The level is limited to the range 0 to 1 before it reaches the material: 1.7 becomes 1, -0.2
    // becomes 0 and 0.25 passes unchanged. The property name must match the spelling "_Hight"
    // exactly.
    liquid->SetLiquidHeight(1.7f);
    EXPECT_EQ(image->GetMaterial()->GetFloat("_Hight"), 1.0f);
    liquid->SetLiquidHeight(-0.2f);
    EXPECT_EQ(image->GetMaterial()->GetFloat("_Hight"), 0.0f);
    liquid->SetLiquidHeight(0.25f);
    EXPECT_EQ(image->GetMaterial()->GetFloat("_Hight"), 0.25f);
}

}  // namespace
