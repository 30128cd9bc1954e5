// Render textures: the temporary pool, the active texture, a camera's clear in its target, and
// the raster's covering and blending rule.
#include <gtest/gtest.h>

#include "platform/core/game_object.h"
#include "platform/render/camera.h"
#include "platform/render/camera_picture.h"
#include "platform/render/picture_raster.h"
#include "platform/render/render_texture.h"
#include "platform/render/render_texture_state.h"
#include "platform/testing/lifecycle_tracer.h"

namespace engine::testing {
namespace {

// The temporary pool and the active texture are static state, so they are reset after each test;
// otherwise the exact counts below would depend on which tests ran before.
class RenderTextureTest : public ::testing::Test {
protected:
    void TearDown() override { RenderTextureState::Reset(); }
};

TEST_F(RenderTextureTest, TemporaryPoolHandsAReleasedTextureOfTheSizeOutAgain) {
    RenderTexture* a = RenderTextureState::GetTemporary(64, 32);
    RenderTexture* b = RenderTextureState::GetTemporary(64, 32);
    EXPECT_NE(a, b);
    RenderTextureState::ReleaseTemporary(a);
    EXPECT_EQ(RenderTextureState::FreeTemporaryCount(), 1);
    // Width and height must both match: the free 64 x 32 texture does not serve a request for 32 x
    // 64.
    EXPECT_EQ(RenderTextureState::GetTemporary(32, 64)->Width(), 32) << "another size is a new texture";
    EXPECT_EQ(RenderTextureState::GetTemporary(64, 32), a);
    // Three textures exist in all: a, b and the 32 x 64 one. Handing a out again adds none.
    EXPECT_EQ(RenderTextureState::TemporaryCount(), 3);
    EXPECT_THROW(RenderTextureState::GetTemporary(0, 10), std::invalid_argument);
}

// Neither a second release nor a texture the pool did not create may enter the free list, so the
// count stays at one after three calls.
TEST_F(RenderTextureTest, ReleasingTwiceOrAForeignTextureIsRefused) {
    RenderTexture* a = RenderTextureState::GetTemporary(8, 8);
    RenderTextureState::ReleaseTemporary(a);
    RenderTextureState::ReleaseTemporary(a);
    RenderTexture own(8, 8);
    RenderTextureState::ReleaseTemporary(&own);
    EXPECT_EQ(RenderTextureState::FreeTemporaryCount(), 1);
    EXPECT_EQ(RenderTextureState::GetTemporary(8, 8), a);
    // Had the second release listed a twice, two callers would now share one texture and draw over
    // each other.
    EXPECT_NE(RenderTextureState::GetTemporary(8, 8), a) << "handed out once only";
}

// The active texture is kept as a plain pointer, so both ways of losing it, release to the pool
// and destruction at the end of a scope, have to set it back to null.
TEST_F(RenderTextureTest, ActiveTextureStopsBeingActiveWhenReleasedOrDestroyed) {
    RenderTexture* a = RenderTextureState::GetTemporary(8, 8);
    RenderTextureState::SetActive(a);
    RenderTextureState::ReleaseTemporary(a);
    EXPECT_EQ(RenderTextureState::Active(), nullptr);
    {
        RenderTexture own(4, 4);
        RenderTextureState::SetActive(&own);
    }
    EXPECT_EQ(RenderTextureState::Active(), nullptr);
    Texture2D t(2, 2);
    RenderTextureState::ReadPixels(t, Rect{0, 0, 2, 2}, 0, 0);  // nothing to read: logged, pixels kept
    EXPECT_EQ(t.GetPixel(0, 0), (Color32{0, 0, 0, 0}));
}

class CameraPictureTest : public PlayerTest {};

TEST_F(CameraPictureTest, CameraFillsItsTargetWithItsClearColourUnlessDepthOnly) {
    EXPECT_EQ(CameraPicture::BackgroundColor(*GameObject::Create("Other")->AddComponent<Camera>()),
              CameraPicture::kDefaultBackground);
    Camera* camera = GameObject::Create("Camera")->AddComponent<Camera>();
    RenderTexture target(4, 4);
    camera->SetTargetTexture(&target);
    CameraPicture::SetBackgroundColor(*camera, Color{1, 0, 0, 1});
    camera->SetClearFlags(CameraClearFlags::SolidColor);
    ASSERT_TRUE(camera->Render());
    // Pixel (3, 3) is the last of the 4 x 4 target, so the clear has reached the far corner.
    EXPECT_EQ(RenderTextureState::Pixels(target).GetPixel(3, 3), (Color32{255, 0, 0, 255}));
    // The background turns green before the depth clear, so a pixel that is still red shows that
    // no colour was written.
    CameraPicture::SetBackgroundColor(*camera, Color{0, 1, 0, 1});
    camera->SetClearFlags(CameraClearFlags::Depth);
    camera->Render();
    EXPECT_EQ(RenderTextureState::Pixels(target).GetPixel(3, 3), (Color32{255, 0, 0, 255}))
        << "a depth clear keeps the colour";
}

// The area is given as x, y, width and height, the expected clip as first pixel and one past the
// last. An area from 0.5 to 1.5 takes pixel 0, whose centre is on the lower edge, but not pixel 1,
// whose centre is on the upper one. From 1.6 to 1.8 there is no centre at all, which gives the
// empty clip 2..2.
struct CoverCase {
    Rect area;
    raster::PixelClip expected;
};
// A pixel is covered when its centre lies inside.
const CoverCase kCovers[] = {
    {{0, 0, 2, 2}, {0, 0, 2, 2}},
    {{0.5f, 0.5f, 1, 1}, {0, 0, 1, 1}},
    {{0.6f, 0.6f, 1, 1}, {1, 1, 2, 2}},
    {{-3, -3, 5, 5}, {0, 0, 2, 2}},
    {{1.6f, 1.6f, 0.2f, 0.2f}, {2, 2, 2, 2}},
};

TEST(PictureRasterTest, CoverTakesPixelsWhoseCentresLieInside) {
    // Cover also cuts to this clip: the area from -3 to 2 starts at 0 in the result.
    const raster::PixelClip clip{0, 0, 8, 8};
    for (const CoverCase& c : kCovers) {
        const raster::PixelClip got = clip.Cover(c.area);
        EXPECT_EQ(got.x0, c.expected.x0);
        EXPECT_EQ(got.y0, c.expected.y0);
        EXPECT_EQ(got.x1, c.expected.x1);
        EXPECT_EQ(got.y1, c.expected.y1);
    }
}

TEST(PictureRasterTest, FillBlendsSourceOverWithStraightAlpha) {
    Texture2D t(2, 1);
    raster::Clear(t, Color{0, 0, 1, 1});
    raster::FillRect(t, raster::PixelClip::Of(t), Rect{0, 0, 1, 1}, Color{1, 0, 0, 0.25f});
    // A quarter of red over opaque blue: 0.25 * 255 rounds to 64, 0.75 * 255 to 191, and alpha is
    // 0.25 + 0.75 = 1.
    EXPECT_EQ(t.GetPixel(0, 0), (Color32{64, 0, 191, 255}));
    EXPECT_EQ(t.GetPixel(1, 0), (Color32{0, 0, 255, 255}));
    Texture2D clear(1, 1);
    raster::FillRect(clear, raster::PixelClip::Of(clear), Rect{0, 0, 1, 1}, Color{1, 1, 1, 0.5f});
    // Over a fully transparent pixel the colour is still weighted by its alpha, so white at 0.5 is
    // stored as 128 in all four channels.
    EXPECT_EQ(clear.GetPixel(0, 0), (Color32{128, 128, 128, 128}));
}

TEST(PictureRasterTest, GlyphsOfTheBuiltInFont) {
    // A character without a glyph gives null, as the tab and U+4E2D show below, so a caller has to
    // check before indexing the columns.
    ASSERT_NE(raster::Glyph5x7(U'A'), nullptr);
    EXPECT_EQ(raster::Glyph5x7(U'A')[0], 0x7E);
    EXPECT_EQ(raster::Glyph5x7(U'~')[0], 0x10);
    EXPECT_EQ(raster::Glyph5x7(U'\t'), nullptr);
    EXPECT_EQ(raster::Glyph5x7(U'\u4E2D'), nullptr);
}

}  // namespace
}  // namespace engine::testing
