// UIExtendEngine's canvas limits, positions across elements and drawing rectangles.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "platform/core/transform.h"
#include "platform/render/sprite.h"
#include "platform/render/texture.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/rect_transform.h"
#include "script/lua/lua_env.h"
#include "script/lua/script_binder.h"
#include "ui/controls/misc/misc_scripts.h"
#include "ui/controls/misc/ui_extend_engine.h"

namespace {

// Turns a point into floats that gtest can compare and print whole.
std::vector<float> RectsXY(engine::Vector2 v) {
    return {v.x, v.y};
}

// A world-space canvas without a camera: screen points are world x and y, as on an overlay, and
// its rectangle keeps the size given.
class UIExtendRectsTest : public ::testing::Test {
protected:
    // The canvas ends up 400 x 300 around the world origin, so its edges are at x -200 and 200, y
    // -150 and 150. The expected numbers in the tests follow from these edges.
    UIExtendRectsTest() {
        engine::GameObject* go = engine::GameObject::Create("Canvas");
        canvasRect = engine::RectTransform::GetOrAdd(go);
        canvas = go->AddComponent<engine::Canvas>();
        canvas->SetRenderMode(engine::RenderMode::WorldSpace);
        // Undo what the overlay it started as laid out.
        canvasRect->SetSizeDelta(engine::Vector2{400.0f, 300.0f});
        go->GetTransform()->SetLocalPosition(engine::Vector3{});
    }
    // Adds an image under the given parent, or under the canvas when none is given. The position
    // is set after parenting, so it is relative to that parent.
    engine::Image* Element(const char* name, engine::Vector2 size, engine::Vector2 at,
                           engine::Transform* parent = nullptr) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->GetTransform()->SetParent(parent ? parent : canvasRect->GetTransform(), false);
        engine::RectTransform* rect = engine::RectTransform::GetOrAdd(go);
        rect->SetSizeDelta(size);
        rect->SetAnchoredPosition(at);
        return go->AddComponent<engine::Image>();
    }
    static engine::RectTransform* RectOf(engine::Graphic* g) {
        return g->GetGameObject()->GetComponent<engine::RectTransform>();
    }

    // As a member it exists before the constructor body creates the first object.
    engine::Player player;
    engine::RectTransform* canvasRect = nullptr;
    engine::Canvas* canvas = nullptr;
};

// Each case places a source, has it pushed back inside and compares its new position. A source 100
// wide at x 180 ends at 230, 30 past the edge at 200, so it goes to 150.
TEST_F(UIExtendRectsTest, FixedPositionInCanvasMovesOnlyWhatHangsOver) {
    struct Case {
        const char* what;
        engine::Vector2 size, at;
        float childOut;  // a child reaching this far past the right edge of the source
        // The four numbers act as left, bottom, right and top, with x counted from the canvas's
        // left edge: 50 is x -150 and 350 is x 150. A source 100 wide at -140 thus moves to -100,
        // and one at 120 moves to 100.
        bool limits;     // the limits (50, 0, 350, 300) instead of the canvas
        // For the 500 wide source both sides hang over. Its left edge goes from -250 to -200,
        // hence 50, and the right side stays outside.
        std::vector<float> expected;
    } cases[] = {
        {"inside", {100, 50}, {0, 0}, 0, false, {0, 0}},
        {"30 over the right edge", {100, 50}, {180, 0}, 0, false, {150, 0}},
        {"20 over the left edge", {100, 50}, {-170, 0}, 0, false, {-150, 0}},
        {"10 over the top", {100, 50}, {0, 135}, 0, false, {0, 125}},
        {"a child 30 over", {100, 50}, {150, 0}, 30, false, {120, 0}},
        {"wider than the canvas keeps the lower limit", {500, 50}, {0, 0}, 0, false, {50, 0}},
        {"inside the canvas, left of the limits", {100, 50}, {-140, 0}, 0, true, {-100, 0}},
        {"right of the limits", {100, 50}, {120, 0}, 0, true, {100, 0}},
    };
    for (const Case& c : cases) {
        engine::RectTransform* source = RectOf(Element("Tip", c.size, c.at));
        // The child is centred on the source's right edge, so half its width sticks out. With the
        // source at 150 it reaches 230, and the source has to move 30 although it fits by itself.
        if (c.childOut > 0)
            Element("Arrow", engine::Vector2{c.childOut * 2, 10}, engine::Vector2{c.size.x / 2, 0},
                    source->GetTransform());
        if (c.limits)
            UIExtendEngine::FixedPositionInCanvas(source, canvas, engine::Rect{50, 0, 350, 300});
        else
            UIExtendEngine::FixedPositionInCanvas(source, canvas);
        EXPECT_EQ(RectsXY(source->AnchoredPosition()), c.expected) << c.what;
        // The frame lets the destruction take effect before the next case creates its own source.
        engine::Destroy(source->GetGameObject());
        player.RunFrame();
    }
    // A null source or canvas must be accepted without a crash. The cast gives the null a pointer
    // type for choosing the overload.
    UIExtendEngine::FixedPositionInCanvas(nullptr, canvas);
    UIExtendEngine::FixedPositionInCanvas(canvasRect, static_cast<engine::Canvas*>(nullptr));
}

TEST_F(UIExtendRectsTest, DrawingDimensionsLeaveOutThePaddingAndKeepTheSpritesAspect) {
    auto texture = std::make_shared<engine::Texture2D>(256, 256);
    auto square = engine::Sprite::Create(texture, engine::Rect{0, 0, 100, 100}, engine::Vector2{0.5f, 0.5f});
    // The order is left, bottom, right, top. On a 100 x 100 sprite the drawn part runs from 0.1 to
    // 1 - 0.3 = 0.7 across and from 0.2 to 1 - 0.4 = 0.6 up.
    square->SetPadding(engine::Vector4{10, 20, 30, 40});
    auto wide = engine::Sprite::Create(texture, engine::Rect{0, 0, 200, 50}, engine::Vector2{0.5f, 0.5f});
    engine::Image* image = Element("Icon", engine::Vector2{200, 100}, engine::Vector2{0, 0});
    struct Case {
        const engine::Sprite* sprite;
        bool preserve;
        engine::Vector2 pivot;
        std::vector<float> expected;
    } cases[] = {
        // v = (0.1, 0.2, 0.7, 0.6) of the rectangle (-100, -50, 200, 100).
        {square.get(), false, {0.5f, 0.5f}, {-80, -30, 40, 10}},
        // Square in a 2:1 rectangle: 100 wide, centred.
        {square.get(), true, {0.5f, 0.5f}, {-40, -30, 20, 10}},
        // Pivot at the left: the rectangle starts at x 0 and the square stays there.
        {square.get(), true, {0.0f, 0.5f}, {10, -30, 70, 10}},
        // 4:1 in a 2:1 rectangle: 50 high, centred.
        {wide.get(), true, {0.5f, 0.5f}, {-100, -25, 100, 25}},
    };
    for (const Case& c : cases) {
        // Set before the call, because the pivot decides where the rectangle starts and on which
        // side a narrowed one keeps its place. At x 0 the square spans 0 to 100, so the padding
        // leaves 10 to 70.
        RectOf(image)->SetPivot(c.pivot);
        const engine::Vector4 d =
            UIExtendEngine::GraphicDrawingDimensionsForVertexHelper(image, c.sprite, c.preserve);
        const float got[] = {d.x, d.y, d.z, d.w};
        // Fractions such as 0.1 are not exact in floats, hence the tolerance.
        for (std::size_t i = 0; i < 4; ++i)
            EXPECT_NEAR(got[i], c.expected[i], 1e-4f) << "bound " << i;
    }
}

// Self lies under the panel and from under the canvas, so each position has to be converted
// between parents: (60, -30) less the panel's (-50, 20) is (110, -50).
TEST_F(UIExtendRectsTest, AlignmentPutsOneAnchorPointOntoTheOther) {
    engine::Image* panel = Element("Panel", engine::Vector2{200, 200}, engine::Vector2{-50, 20});
    engine::Image* self =
        Element("Self", engine::Vector2{20, 10}, engine::Vector2{5, 5}, RectOf(panel)->GetTransform());
    engine::Image* from = Element("From", engine::Vector2{40, 20}, engine::Vector2{60, -30});
    from->GetTransform()->SetLocalScale(engine::Vector3{1.0f, 1.0f, 1.0f});

    EXPECT_EQ(RectsXY(UIExtendEngine::LocalPointToRefer(self, from)), (std::vector<float>{110, -50}))
        << "from's position in the panel's space";
    UIExtendEngine::AlignRectTransformFrom(self, from);
    EXPECT_EQ(RectsXY(RectOf(self)->AnchoredPosition()), (std::vector<float>{110, -50}));

    // Both offsets add up. The lower right of from is at (80, -40), so the upper left of self
    // lands at (81, -38).
    UIExtendEngine::AlignRectTransformFrom(self, TextAnchor::UpperLeft, engine::Vector2{1, 0}, from,
                                           TextAnchor::LowerRight, engine::Vector2{0, 2});
    // Corners run from the lower left through upper left and upper right to the lower right, so 1
    // is the upper left and 3 the lower right.
    const auto selfCorners = RectOf(self)->GetWorldCorners();
    const auto fromCorners = RectOf(from)->GetWorldCorners();
    EXPECT_EQ(selfCorners[1].x, fromCorners[3].x + 1) << "self's upper left on from's lower right";
    EXPECT_EQ(selfCorners[1].y, fromCorners[3].y + 2);

    RectOf(from)->GetTransform()->SetLocalScale(engine::Vector3{2.0f, 3.0f, 1.0f});
    UIExtendEngine::CopyRectTransformFrom(self, from);
    // The size is copied without the scale, which is carried over separately, so it stays 40 x 20.
    EXPECT_EQ(RectsXY(RectOf(self)->SizeDelta()), (std::vector<float>{40, 20}));
    EXPECT_EQ(self->GetTransform()->LocalScale().y, 3.0f);
    EXPECT_EQ(RectsXY(RectOf(self)->AnchoredPosition()), (std::vector<float>{110, -50}));
}

TEST_F(UIExtendRectsTest, CornersRectanglesNormalizedPointsAndCentres) {
    engine::Image* icon = Element("Icon", engine::Vector2{40, 20}, engine::Vector2{100, 50});
    // The scale counts in the rectangle: 40 wide at scale 2 gives 80, so around x 100 it starts at
    // 60.
    icon->GetTransform()->SetLocalScale(engine::Vector3{2.0f, 1.0f, 1.0f});
    std::array<engine::Vector3, 4> corners{};
    const engine::Rect r = UIExtendEngine::GraphicLocalRectForVertexHelper(icon, corners);
    EXPECT_EQ((std::vector<float>{r.x, r.y, r.width, r.height}), (std::vector<float>{60, 40, 80, 20}));
    EXPECT_EQ((std::vector<float>{corners[1].x, corners[1].y, corners[1].z}),
              (std::vector<float>{60, 60, 0}));

    // The point is a fraction of the parent's rectangle from its lower-left corner: (100 + 200) /
    // 400 = 0.75 and (50 + 150) / 300 = 200 / 300.
    const engine::Vector2 n = UIExtendEngine::PointToNormalized(icon);
    EXPECT_EQ(RectsXY(n), (std::vector<float>{0.75f, 200.0f / 300.0f}));
    // The reverse way: 0.25 * 400 - 200 = -100 and 0 * 300 - 150 = -150.
    EXPECT_EQ(RectsXY(UIExtendEngine::NormalizedToPoint(icon, engine::Vector2{0.25f, 0.0f})),
              (std::vector<float>{-100, -150}));

    // The rectangle gives its corner and the bounds their centre, 10 + 30 / 2 = 25 and 20 + 40 / 2
    // = 40, with no depth.
    const engine::Bounds b = UIExtendEngine::TransRectToBounds(engine::Rect{10, 20, 30, 40});
    EXPECT_EQ((std::vector<float>{b.center.x, b.center.y, b.Size().x, b.Size().y, b.Size().z}),
              (std::vector<float>{25, 40, 30, 40, 0}));

    engine::Image* area = Element("Area", engine::Vector2{100, 100}, engine::Vector2{120, 40});
    engine::Image* far = Element("Far", engine::Vector2{10, 10}, engine::Vector2{-150, -100});
    engine::Vector2 point{};
    // Only the centre counts, not overlap. The area reaches 50 to each side of its own centre, so
    // (-20, 10) is inside, while the far element's centre is 270 to the left.
    EXPECT_TRUE(UIExtendEngine::IsCenterPointInRectanle(icon, area, point));
    EXPECT_EQ(RectsXY(point), (std::vector<float>{-20, 10})) << "the icon's centre in the area's space";
    EXPECT_FALSE(UIExtendEngine::IsCenterPointInRectanle(far, area, point));
}

TEST_F(UIExtendRectsTest, AMarkedLayoutIsRebuiltAtTheNextPass) {
    auto* row = canvasRect->GetGameObject()->AddComponent<engine::HorizontalLayoutGroup>();
    // The group is left to place its children without resizing them, so the cell stays 20 wide.
    row->childControlWidth = row->childControlHeight = false;
    row->childForceExpandWidth = row->childForceExpandHeight = false;
    engine::RectTransform* cell = RectOf(Element("Cell", engine::Vector2{20, 20}, engine::Vector2{0, 0}));
    UIExtendEngine::MarkLayoutForRebuild(cell);
    // Marking moves nothing by itself; the layout runs within the next frame.
    EXPECT_EQ(cell->GetTransform()->LocalPosition().x, 0.0f);
    player.RunFrame();
    // The row starts at the canvas's left edge, and the cell's centre is half its width further
    // in: -200 + 10.
    EXPECT_EQ(cell->GetTransform()->LocalPosition().x, -190.0f);
}

TEST_F(UIExtendRectsTest, ScriptsReachTheRectangleHelpersUnderCS) {
    lua::LuaEnv env;
    BindMiscControlScripts(env.Binder());
    engine::Image* tip = Element("Tip", engine::Vector2{100, 50}, engine::Vector2{180, 0});
    engine::Image* area = Element("Area", engine::Vector2{40, 40}, engine::Vector2{-60, 10});
    // Handed over as Graphic, the base type, rather than as Image.
    env.SetGlobal("tip", static_cast<engine::Graphic*>(tip));
    env.SetGlobal("tipRect", RectOf(tip));
    env.SetGlobal("area", static_cast<engine::Graphic*>(area));
    env.SetGlobal("canvas", canvas);
    env.SetGlobal("zero", engine::Vector2{});
    // The tip first moves from x 180 to 150, which puts its lower-left corner at 100. Its centre
    // is then outside the area around (-60, 10), until aligning the two by anchor 4, the centre,
    // brings it in.
    const auto r = env.DoString(
        "local E = CS.UIExtendEngine E.FixedPositionInCanvas(tipRect, canvas)"
        " local corners = E.GraphicLocalCornersForVertexHelper(tip)"
        " local before = E.IsCenterPointInRectanle(tip, area)"
        " E.AlignRectTransformFrom(tip, 4, zero, area, 4, zero)"
        " return corners.Count, corners[0], before, E.IsCenterPointInRectanle(tip, area)",
        "rects");
    // A call at the end of a Lua return list passes on all its results, so exactly four values
    // also means that the centre check returns just one.
    ASSERT_EQ(r.size(), 4u);
    EXPECT_EQ(r[0].As<int>(), 4);
    EXPECT_EQ(r[1].As<engine::Vector3>().x, 100.0f) << "moved 30 in, its lower-left corner first";
    EXPECT_FALSE(r[2].As<bool>());
    EXPECT_TRUE(r[3].As<bool>()) << "centred over the area";
}

}  // namespace
