// The scratch-off mask: the brush's pixels (golden pictures), presses and drags, the repeating
// measurement and the end of a turn.
#include <gtest/gtest.h>

#include <limits>

#include <memory>
#include <string>
#include <vector>

#include "minigames/erase_mask.h"
#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "platform/testing/lifecycle_tracer.h"
#include "platform/ui/execute_events.h"
#include "platform/ui/pointer_event_data.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/rect_transform.h"

namespace {

// A picture of '#' (opaque) and '.' (clear), top row first, as the texture's rows run bottom up.
std::string AlphaPicture(const engine::Texture2D& tex) {
    std::string out;
    for (int y = tex.Height() - 1; y >= 0; --y) {
        for (int x = 0; x < tex.Width(); ++x)
            out += tex.GetPixel(x, y).a == 0 ? '.' : '#';
        out += '\n';
    }
    return out;
}

// The colour parts are not zero, so a test can see whether clearing a pixel touched more than its
// alpha.
std::shared_ptr<engine::Texture2D> Opaque(int w, int h) {
    auto tex = std::make_shared<engine::Texture2D>(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            tex->SetPixel(x, y, engine::Color32{10, 20, 30, 255});
    return tex;
}

// The point is measured from the picture's centre: (0, 0) on an 8 by 8 picture is pixel (4, 4). In
// the first picture the brush of 2 reaches two pixels left and down but one right and up, so the
// rows clear 3 + 4 + 3 + 1 = 11.
TEST(EraseMaskBrush, ClearsTheCircleAroundThePointAndCountsOnlyPixelsNotYetClear) {
    const struct {
        int w, h;
        engine::Vector2 l;
        int brush;
        int cleared;
        const char* picture;
    } cases[] = {
        {8,
         8,
         {0.0f, 0.0f},
         2,
         11,
         "########\n########\n###...##\n##....##\n###...##\n####.###\n########\n########\n"},
        {8,
         6,
         {-3.5f, 2.25f},
         2,
         6,  // cut off by the picture's corner; trunc(-3.5) is -3
         "...#####\n...#####\n########\n########\n########\n########\n"},
    };
    for (const auto& c : cases) {
        auto tex = Opaque(c.w, c.h);
        EXPECT_EQ(EraseMask::ClearBrush(*tex, c.l, c.brush), c.cleared);
        EXPECT_EQ(AlphaPicture(*tex), c.picture);
        // A second pass over the same spot returns 0. The mask adds these results up as its
        // progress, so counting a pixel twice would end a turn too early.
        EXPECT_EQ(EraseMask::ClearBrush(*tex, c.l, c.brush), 0) << "already clear";
    }
    auto tex = Opaque(8, 8);
    EraseMask::ClearBrush(*tex, engine::Vector2{0.0f, 0.0f}, 2);
    const engine::Color32 kept = tex->GetPixel(4, 4);
    // Clearing sets alpha to 0 and leaves red and blue as they were.
    EXPECT_EQ(kept.a, 0);
    EXPECT_EQ(kept.r, 10);
    EXPECT_EQ(kept.b, 30);
}

// Builds the mask on an object with a rect and an image, and drives it by calling the pointer
// handlers directly. Press and Drag positions act as offsets from the picture's centre.
class EraseMaskTest : public ::testing::Test {
protected:
    EraseMaskTest() {
        auto* go = engine::GameObject::Create("mask");
        go->AddComponent<engine::RectTransform>();
        image = go->AddComponent<engine::RawImage>();
        mask = go->AddComponent<EraseMask>();
        // The flag is static and so shared by all masks. It is reset before and after a test, or
        // one test's started turn would show up in the next.
        EraseMask::isStartEraser = false;
    }
    ~EraseMaskTest() override { EraseMask::isStartEraser = false; }

    void Press(float x, float y) {
        engine::PointerEventData e;
        e.position = engine::Vector2{x, y};
        mask->OnPointerDown(e);
    }
    void Drag(float x, float y) {
        engine::PointerEventData e;
        e.position = engine::Vector2{x, y};
        mask->OnDrag(e);
    }
    void Release() {
        engine::PointerEventData e;
        mask->OnPointerUp(e);
    }

    // Time moves 0.05 s a frame, which lets a test reach the next repeated measurement with a
    // known number of frames.
    engine::Player player{engine::testing::FixedSettings(0.05, 0.05)};
    engine::RawImage* image = nullptr;
    EraseMask* mask = nullptr;
    int ends = 0;
    int starts = 0;
};

TEST_F(EraseMaskTest, APressOutsideDoesNothingAndTheFirstInsideStartsTheMeasurement) {
    image->SetTexture(Opaque(400, 200));
    mask->eraserStartEvent = [this] { ++starts; };
    mask->StartErase([this] { ++ends; });
    EXPECT_EQ(mask->brushSize, 50);
    EXPECT_EQ(mask->rate, 90);
    EXPECT_EQ(mask->MyTex->Name(), "EraseMask");
    // From StartErase on, the image shows the texture that the mask clears, so changes to MyTex
    // are what the player sees.
    EXPECT_EQ(image->Texture(), mask->MyTex);
    EXPECT_EQ(mask->maxColorA, 400.0f * 200.0f);

    // A 400 wide picture ends at x = 200. A press exactly on that border counts as outside and
    // must not start anything.
    Press(200.0f, 0.0f);  // the right edge: not strictly inside
    EXPECT_EQ(mask->colorA, 0.0f);
    EXPECT_FALSE(EraseMask::isStartEraser);
    EXPECT_FALSE(mask->IsInvoking("getTransparentPercent"));

    // Clear a spot through another mask's texture, then press on it: the measurement starts anyway.
    EraseMask::ClearBrush(*mask->MyTex, engine::Vector2{0.0f, 0.0f}, 60);
    Press(0.0f, 0.0f);
    EXPECT_EQ(mask->colorA, 0.0f);
    EXPECT_TRUE(EraseMask::isStartEraser);
    EXPECT_TRUE(mask->IsInvoking("getTransparentPercent"));
    EXPECT_EQ(starts, 1);
    // The start event fires once a turn: a second press clears pixels but doesn't raise it again.
    Press(100.0f, 0.0f);
    EXPECT_EQ(starts, 1);
    EXPECT_GT(mask->colorA, 0.0f);
}

TEST_F(EraseMaskTest, AFastDragIsCoveredByTenCurveSegmentsAtMost) {
    image->SetTexture(Opaque(1000, 400));
    mask->StartErase(nullptr);
    Press(-300.0f, 0.0f);
    Drag(-290.0f, 0.0f);  // the stroke's first drag point
    // Counted from here, so the press and the first drag point stay out of the sum.
    const int applies = mask->applyCount;
    Drag(-90.0f, 0.0f);  // 200 units
    // The curve is cut into ten segments at most, however long the drag, and ten segments have 11
    // points. With the drag point itself that makes 12 brush applications.
    EXPECT_EQ(mask->applyCount - applies, 1 + 11) << "the point itself and 11 curve points";
    EXPECT_EQ(EraseMask::Beizier({0, 0}, {1, 1}, {2, 0}, 10).size(), 11u);
    // At t = 0.5 a quadratic curve weighs its points 0.25, 0.5 and 0.25: x is 0.5 * 1 + 0.25 * 2 =
    // 1 and y is 0.5 * 2 = 1.
    const auto mid = EraseMask::Beizier({0, 0}, {1, 2}, {2, 0}, 2);
    ASSERT_EQ(mid.size(), 3u);
    EXPECT_EQ(mid[1].x, 1.0f);
    EXPECT_EQ(mid[1].y, 1.0f);
    const int small = mask->applyCount;
    Drag(-89.5f, 0.0f);  // within `distance`: only remembered
    EXPECT_EQ(mask->applyCount, small);
    // Letting go ends the stroke, so the next one doesn't join up with this one's last points.
    Release();
    EXPECT_FALSE(mask->twoPoints);
}

// The brush and the stroke's spacing are the scripts' to set: a brush of INT_MAX clears the
// picture once, a point far off it clears nothing, and a radius of 0 still covers a drag.
TEST(EraseMaskBrush, ABrushOrPointTheScriptsSetStaysWithinThePicture) {
    auto tex = Opaque(4, 4);
    // Adding a coordinate to a brush of this size would overflow an int, so the reach has to be
    // limited to the picture first. All 4 * 4 = 16 pixels are cleared.
    EXPECT_EQ(EraseMask::ClearBrush(*tex, {0.0f, 0.0f}, std::numeric_limits<int>::max()), 16);
    auto far = Opaque(4, 4);
    // 3e9 is above the largest int, 2147483647, and converting such a float or a NaN to int is
    // undefined in C++. The picture is still fully opaque in these three calls, so a result of 0
    // means nothing was hit and not that it was clear already.
    EXPECT_EQ(EraseMask::ClearBrush(*far, {3e9f, -3e9f}, 2), 0);
    EXPECT_EQ(EraseMask::ClearBrush(*far, {std::numeric_limits<float>::quiet_NaN(), 0.0f}, 2), 0);
    EXPECT_EQ(EraseMask::ClearBrush(*far, {0.0f, 0.0f}, -7), 0);
}

TEST_F(EraseMaskTest, ADragWithARadiusOfZeroTakesTheMostSegments) {
    image->SetTexture(Opaque(1000, 400));
    mask->radius = 0.0f;
    mask->StartErase(nullptr);
    Press(-300.0f, 0.0f);
    Drag(-290.0f, 0.0f);
    const int applies = mask->applyCount;
    // Just 10 units, yet it takes the full ten segments, because with a radius of 0 no distance is
    // short enough for fewer.
    Drag(-280.0f, 0.0f);
    EXPECT_EQ(mask->applyCount - applies, 1 + 11) << "ten curve segments, as for any long drag";
    Release();
}

TEST_F(EraseMaskTest, TheTurnEndsAtTheRateOnTheNextMeasurementAndIgnoresPointersAfter) {
    image->SetTexture(Opaque(200, 100));
    mask->StartErase([this] { ++ends; });
    Press(-50.0f, 0.0f);  // a quarter or so: measured at once, below the rate
    EXPECT_EQ(ends, 0);
    // fate is a percentage. A brush of 50 clears about 7850 of the 20000 pixels, near 39, well
    // below the rate of 90.
    EXPECT_GT(mask->fate, 0.0);
    EXPECT_LT(mask->fate, 90.0);
    // Seven overlapping presses 30 apart clear more than 90 % of the picture, but a press doesn't
    // measure once the repeating measurement is running.
    for (float x = -90.0f; x <= 90.0f; x += 30.0f)
        Press(x, 0.0f);
    EXPECT_EQ(ends, 0) << "not before the next measurement";
    // Five frames of 0.05 s are enough for the next measurement, which calls the end callback once
    // and switches the object off.
    player.RunFrames(5);  // 0.25 s
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(mask->isEndEraser);
    EXPECT_FALSE(mask->GetGameObject()->ActiveSelf());
    // After the end both handlers return early: neither the cleared count nor the number of brush
    // applications moves.
    const float cleared = mask->colorA;
    const int applies = mask->applyCount;
    Press(0.0f, 0.0f);
    Drag(10.0f, 0.0f);
    EXPECT_EQ(mask->colorA, cleared);
    EXPECT_EQ(mask->applyCount, applies);

    // A new turn refills the picture.
    mask->StartErase([this] { ++ends; });
    EXPECT_FALSE(mask->isEndEraser);
    // Back to all 20000 pixels, so the new turn doesn't start from the old holes.
    EXPECT_EQ(EraseMask::CountOpaque(*mask->MyTex), 200 * 100);
}

TEST_F(EraseMaskTest, APictureWithTransparentPartsStillEnds) {
    auto tex = Opaque(100, 100);
    for (int x = 0; x < 100; ++x)
        for (int y = 0; y < 5; ++y)
            tex->SetPixel(x, y, engine::Color32{0, 0, 0, 0});  // 5 % clear
    image->SetTexture(tex);
    mask->StartErase([this] { ++ends; });
    // Progress is measured against the pixels that were opaque at the start: 10000 less 5 rows of
    // 100 is 9500. Measured against the full picture, clearing everything would read 95 and not
    // 100.
    EXPECT_EQ(mask->maxColorA, 9500.0f);
    // A grid of 5 by 5 presses 20 apart, with a brush of 50, reaches into the corners and leaves
    // no pixel opaque.
    for (float x = -40.0f; x <= 40.0f; x += 20.0f)
        for (float y = -40.0f; y <= 40.0f; y += 20.0f)
            Press(x, y);
    player.RunFrames(5);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(mask->fate, 100.0);
}

TEST_F(EraseMaskTest, TheUiPointerEventsReachTheMaskFromAChildUnderThePointer) {
    image->SetTexture(Opaque(200, 200));
    mask->StartErase(nullptr);
    auto* child = engine::GameObject::Create("label");
    child->GetTransform()->SetParent(mask->GetGameObject()->GetTransform(), false);
    engine::PointerEventData e;
    e.position = engine::Vector2{-50.0f, 0.0f};
    using engine::ExecuteEvents;
    // The label has no handler of its own, so the event climbs to its parent, and the call returns
    // the object that took it.
    EXPECT_EQ(ExecuteEvents::ExecuteHierarchy(child, e, ExecuteEvents::pointerDownHandler),
              mask->GetGameObject());
    EXPECT_TRUE(mask->startDraw);
    const float afterPress = mask->colorA;
    EXPECT_GT(afterPress, 0.0f);
    // The first drag is at the press position and gives the stroke a point to go on from. The
    // second, 100 units further, then clears new pixels.
    ExecuteEvents::ExecuteHierarchy(child, e, ExecuteEvents::dragHandler);
    e.position = engine::Vector2{50.0f, 0.0f};
    ExecuteEvents::ExecuteHierarchy(child, e, ExecuteEvents::dragHandler);
    EXPECT_GT(mask->colorA, afterPress);
    ExecuteEvents::ExecuteHierarchy(child, e, ExecuteEvents::pointerUpHandler);
    EXPECT_FALSE(mask->startDraw);
}

}  // namespace
