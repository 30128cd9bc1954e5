// Sprites and the UI image that shows them: what Create accepts, and the native size of an image
// in its canvas's units.
#include "platform/render/sprite.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <stdexcept>

#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "platform/core/transform.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"

namespace engine {
namespace {

std::shared_ptr<Texture2D> MakeTexture(int w, int h) {
    return std::make_shared<Texture2D>(w, h);
}

TEST(SpriteTest, KeepsWhatItWasMadeWithAndSharesItself) {
    auto texture = MakeTexture(64, 32);
    auto sprite = Sprite::Create(texture, Rect{8.0f, 4.0f, 16.0f, 20.0f}, Vector2{0.25f, 1.0f}, 50.0f);
    // Comparing shared pointers checks that the sprite holds this very texture and not a copy of
    // it.
    EXPECT_EQ(sprite->Texture(), texture);
    EXPECT_EQ(sprite->GetRect().x, 8.0f);
    EXPECT_EQ(sprite->GetRect().height, 20.0f);
    EXPECT_EQ(sprite->Pivot().x, 0.25f);
    EXPECT_EQ(sprite->PixelsPerUnit(), 50.0f);
    // A sprite handed around as a plain object can be shared again.
    Object* asObject = sprite.get();
    // shared_from_this works only on an object already owned by a shared pointer, so this also
    // shows that Create returns such an object, with the ownership record reachable from the base
    // pointer.
    EXPECT_EQ(dynamic_cast<Sprite*>(asObject)->shared_from_this(), sprite);
    // The omitted last argument gives 100. The rect covers the whole texture, so touching its
    // edges is allowed.
    EXPECT_EQ(Sprite::Create(texture, Rect{0, 0, 64, 32}, Vector2{})->PixelsPerUnit(), 100.0f);
}

TEST(SpriteTest, CreateRefusesWhatCannotBeShown) {
    // Every ordering comparison with NaN is false, so a check that only looks for values that are
    // too small or too large would let it pass.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* what;
        Rect rect;
        Vector2 pivot;
        float pixelsPerUnit;
    };
    // Each row spoils one thing and keeps the rest valid, so a throw points at that one check. The
    // first reaches 1 + 64 = 65 in a texture 64 wide; the one of negative size lies inside the
    // texture and fails by its sign alone.
    const Case cases[] = {
        {"rect past the right edge", Rect{1, 0, 64, 32}, Vector2{}, 100.0f},
        {"rect past the top edge", Rect{0, 0, 64, 33}, Vector2{}, 100.0f},
        {"negative origin", Rect{-1, 0, 10, 10}, Vector2{}, 100.0f},
        {"negative size", Rect{10, 10, -5, 5}, Vector2{}, 100.0f},
        {"NaN rect", Rect{nan, 0, 10, 10}, Vector2{}, 100.0f},
        {"NaN pivot", Rect{0, 0, 10, 10}, Vector2{nan, 0.5f}, 100.0f},
        {"zero pixels per unit", Rect{0, 0, 10, 10}, Vector2{}, 0.0f},
        {"negative pixels per unit", Rect{0, 0, 10, 10}, Vector2{}, -1.0f},
        {"infinite pixels per unit", Rect{0, 0, 10, 10}, Vector2{}, std::numeric_limits<float>::infinity()},
    };
    const auto texture = MakeTexture(64, 32);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_THROW(Sprite::Create(texture, c.rect, c.pivot, c.pixelsPerUnit), std::invalid_argument);
    }
    EXPECT_THROW(Sprite::Create(nullptr, Rect{}, Vector2{}), std::invalid_argument);
}

class ImageNativeSizeTest : public ::testing::Test {
protected:
    Player player;
};

TEST_F(ImageNativeSizeTest, SizesTheRectangleToTheSpriteInCanvasUnits) {
    GameObject* root = GameObject::Create("Canvas");
    RectTransform::GetOrAdd(root);
    Canvas* canvas = root->AddComponent<Canvas>();
    GameObject* go = GameObject::Create("icon");
    go->GetTransform()->SetParent(root->GetTransform(), false);
    Image* image = go->AddComponent<Image>();
    RectTransform* rt = RectTransform::GetOrAdd(go);
    // The anchors start apart so that their collapse can be seen further down.
    rt->SetAnchorMin(Vector2{0.2f, 0.3f});
    rt->SetAnchorMax(Vector2{0.8f, 0.9f});

    // No sprite: nothing changes.
    const Vector2 before = rt->SizeDelta();
    image->SetNativeSize();
    EXPECT_EQ(rt->SizeDelta().x, before.x);
    EXPECT_EQ(rt->AnchorMax().x, 0.8f);

    // 40 x 30 pixels at 50 pixels per unit under a canvas of 100: 80 x 60 canvas units.
    image->SetSprite(Sprite::Create(MakeTexture(64, 64), Rect{0, 0, 40, 30}, Vector2{0.5f, 0.5f}, 50.0f));
    image->SetNativeSize();
    EXPECT_FLOAT_EQ(rt->SizeDelta().x, 80.0f);
    EXPECT_FLOAT_EQ(rt->SizeDelta().y, 60.0f);
    // The upper anchor has moved onto the lower one. With no span left between them, the size
    // delta is the full size whatever the parent measures.
    EXPECT_EQ(rt->AnchorMax().x, 0.2f);
    EXPECT_EQ(rt->AnchorMax().y, 0.3f);
    EXPECT_FLOAT_EQ(rt->GetRect().width, 80.0f);

    // The size is pixels times the canvas's reference over the sprite's pixels per unit: 40 x 25 /
    // 50 = 20 and 30 x 25 / 50 = 15.
    canvas->SetReferencePixelsPerUnit(25.0f);
    image->SetNativeSize();
    EXPECT_FLOAT_EQ(rt->SizeDelta().x, 20.0f);
    EXPECT_FLOAT_EQ(rt->SizeDelta().y, 15.0f);
}

TEST_F(ImageNativeSizeTest, OutsideACanvasTheReferenceIsAHundredPixels) {
    Image* image = GameObject::Create("icon")->AddComponent<Image>();
    image->SetSprite(Sprite::Create(MakeTexture(16, 8), Rect{0, 0, 16, 8}, Vector2{}, 100.0f));
    image->SetNativeSize();
    // The test adds no rectangle itself, so one must have come with the image or its sizing. With
    // no canvas, 16 x 100 / 100 leaves 16.
    const RectTransform* rt = image->GetGameObject()->GetComponent<RectTransform>();
    ASSERT_NE(rt, nullptr);
    EXPECT_FLOAT_EQ(rt->SizeDelta().x, 16.0f);
    EXPECT_FLOAT_EQ(rt->SizeDelta().y, 8.0f);
}

}  // namespace
}  // namespace engine
