// UI meshes: the vertex helper's quads and streams, what graphics and images put into it, mesh
// effects in component order, the rebuild after the frame's layouts, materials and pixel snapping.
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <stdexcept>
#include <vector>

#include "platform/base/screen.h"
#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "platform/core/transform.h"
#include "platform/render/sprite.h"
#include "platform/render/texture.h"
#include "platform/testing/lifecycle_tracer.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/layout_utility.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/vertex_helper.h"

namespace engine::testing {
namespace {

// Checks how UI meshes are built and when they are rebuilt. Graphics fill a vertex helper, enabled
// mesh effects then rewrite it, and the result is read back through Mesh(), which rebuilds first
// if something has changed. A frame also rebuilds dirty graphics, after its layouts have run, and
// TagEffect records how often and at what width that happened. The screen resolution is shared by
// the whole process, so tests that set it also reset it.
UIVertex MeshVert(float x, float y) {
    UIVertex v;
    v.position = Vector3{x, y, 0.0f};
    return v;
}

TEST(VertexHelperTest, QuadsAndStreamsShareOneVertexAndTriangleList) {
    VertexHelper vh;
    const UIVertex quad[4] = {MeshVert(0, 0), MeshVert(0, 1), MeshVert(1, 1), MeshVert(1, 0)};
    // Four vertices become the triangles 0, 1, 2 and 2, 3, 0.
    vh.AddUIVertexQuad(quad);
    const std::vector<UIVertex> tri = {MeshVert(5, 5), MeshVert(6, 5), MeshVert(6, 6)};
    // Indices of a stream count from its own first vertex. Four vertices are already present, so
    // 2, 1, 0 is stored as 6, 5, 4.
    vh.AddUIVertexStream(tri, std::vector<int>{2, 1, 0});
    // Without indices, each three vertices in turn form a triangle, here 7, 8, 9.
    vh.AddUIVertexTriangleStream(tri);
    EXPECT_EQ(vh.CurrentVertCount(), 10);
    EXPECT_EQ(vh.Indices(), (std::vector<int>{0, 1, 2, 2, 3, 0, 6, 5, 4, 7, 8, 9}));

    std::vector<UIVertex> stream;
    // The stream holds one vertex per index, not per stored vertex: 6 + 3 + 3 = 12 entries from 10
    // vertices, with shared corners repeated.
    vh.GetUIVertexStream(stream);
    ASSERT_EQ(stream.size(), 12u);
    EXPECT_EQ(stream[5].position, (Vector3{0, 0, 0}));  // the second triangle closes at corner 0
    EXPECT_EQ(stream[6].position, (Vector3{6, 6, 0}));

    UIVertex v;
    // Populate copies a vertex out, so a change to the copy reaches the mesh only through
    // SetUIVertex.
    vh.PopulateUIVertex(v, 2);
    v.uv3 = Vector4{1, 2, 3, 4};
    vh.SetUIVertex(v, 2);
    EXPECT_EQ(vh.Vertices()[2].uv3, (Vector4{1, 2, 3, 4}));

    // Ten vertices make 9 the last valid index. The stream below fails in the same way, as its
    // index 3 is one past its three vertices.
    EXPECT_THROW(vh.AddTriangle(0, 1, 10), std::out_of_range);
    EXPECT_THROW(vh.PopulateUIVertex(v, -1), std::out_of_range);
    EXPECT_THROW(vh.AddUIVertexStream(tri, std::vector<int>{0, 1, 3}), std::out_of_range);
    // Four vertices do not divide into whole triangles.
    EXPECT_THROW(vh.AddUIVertexTriangleStream(std::vector<UIVertex>(4)), std::invalid_argument);
    EXPECT_EQ(vh.CurrentIndexCount(), 12);  // a refused stream adds nothing
    vh.Clear();
    EXPECT_EQ(vh.CurrentVertCount(), 0);
    EXPECT_EQ(vh.CurrentIndexCount(), 0);
}

// Appends its tag to every vertex's uv3 (x, then y, then z), so the order of effects shows.
class TagEffect : public BaseMeshEffect {
public:
    explicit TagEffect(float tag) : m_tag(tag) {}
    void ModifyMesh(VertexHelper& vh) override {
        for (int i = 0; i < vh.CurrentVertCount(); ++i) {
            UIVertex v;
            vh.PopulateUIVertex(v, i);
            // The new tag enters at w and the earlier ones move one place towards x. From all
            // zeros, tags 1 and then 2 give {0, 0, 1, 2}; a fifth effect would push the first tag
            // out.
            v.uv3 = Vector4{v.uv3.y, v.uv3.z, v.uv3.w, m_tag};
            vh.SetUIVertex(v, i);
        }
        // Read during the rebuild, so it tells whether a layout had already resized the graphic at
        // that moment.
        seenWidth = GetGraphic()->GetPixelAdjustedRect().width;
        ++calls;
    }
    float seenWidth = 0.0f;
    // Counts rebuilds in which this effect took part; a disabled effect keeps its old count.
    int calls = 0;

private:
    float m_tag;
};

class GraphicMeshTest : public PlayerTest {
protected:
    void SetUp() override { Screen::SetResolution(1080, 1920); }
    void TearDown() override { Screen::Reset(); }

    // Makes a root object; a test that needs a parent sets it afterwards.
    GameObject* MakeUi(const char* name, Vector2 size) {
        GameObject* go = GameObject::Create(name);
        RectTransform* rect = RectTransform::GetOrAdd(go);
        rect->SetSizeDelta(size);
        return go;
    }
};

TEST_F(GraphicMeshTest, ImageQuadUsesTheSpritesOuterUvAndKeepsItsPaddingClear) {
    GameObject* go = MakeUi("Image", {100, 50});
    Image* image = go->AddComponent<Image>();
    image->SetColor(Color{1.0f, 0.0f, 0.0f, 1.0f});
    auto texture = std::make_shared<Texture2D>(256, 128);
    // The sprite takes part of the texture: 64 / 256 to 128 / 256 across and 32 / 128 to 64 / 128
    // up, so both axes run from 0.25 to 0.5.
    auto sprite = Sprite::Create(texture, Rect{64, 32, 64, 32}, {0.5f, 0.5f});
    // In the order left, bottom, right, top, in sprite pixels. Padding moves the quad's corners
    // inwards but leaves the UVs at the outer values.
    sprite->SetPadding(Vector4{8, 0, 8, 4});
    EXPECT_EQ(DataUtility::GetOuterUV(*sprite), (Vector4{0.25f, 0.25f, 0.5f, 0.5f}));
    image->SetSprite(sprite);

    const VertexHelper& mesh = image->Mesh();
    ASSERT_EQ(mesh.CurrentVertCount(), 4);
    // 8 of 64 pixels each side across, 4 of 32 at the top: 12.5 and 6.25 units of the 100 x 50.
    const Vector3 corners[4] = {{-37.5f, -25, 0}, {-37.5f, 18.75f, 0}, {37.5f, 18.75f, 0}, {37.5f, -25, 0}};
    const Vector4 uvs[4] = {
        {0.25f, 0.25f, 0, 0}, {0.25f, 0.5f, 0, 0}, {0.5f, 0.5f, 0, 0}, {0.5f, 0.25f, 0, 0}};
    // Corners run bottom left, top left, top right, bottom right, the order on which the two
    // triangles rely.
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(mesh.Vertices()[i].position, corners[i]) << i;
        EXPECT_EQ(mesh.Vertices()[i].uv0, uvs[i]) << i;
        EXPECT_EQ(mesh.Vertices()[i].color, (Color32{255, 0, 0, 255})) << i;
    }
    EXPECT_EQ(mesh.Indices(), (std::vector<int>{0, 1, 2, 2, 3, 0}));
    EXPECT_EQ(image->MainTexture(), texture);

    image->SetSprite(nullptr);  // without a sprite: the whole rectangle, UVs 0 to 1
    // Vertex 2 is the top right corner, half of 100 x 50 from the centre. The mesh is fetched
    // again because the sprite has changed.
    EXPECT_EQ(image->Mesh().Vertices()[2].position, (Vector3{50, 25, 0}));
    EXPECT_EQ(image->Mesh().Vertices()[2].uv0, (Vector4{1, 1, 0, 0}));
}

TEST_F(GraphicMeshTest, EnabledMeshEffectsRewriteTheMeshInComponentOrder) {
    GameObject* go = MakeUi("Image", {10, 10});
    Image* image = go->AddComponent<Image>();
    // The order in which the effects are added is the order in which they run, so tag 1 must end
    // up to the left of tag 2.
    TagEffect* first = go->AddComponent<TagEffect>(1.0f);
    TagEffect* second = go->AddComponent<TagEffect>(2.0f);
    EXPECT_EQ(image->Mesh().Vertices()[0].uv3, (Vector4{0, 0, 1, 2}));

    first->SetEnabled(false);  // marks the mesh dirty; a disabled effect is passed over
    EXPECT_TRUE(image->VerticesDirty());
    EXPECT_EQ(image->Mesh().Vertices()[0].uv3, (Vector4{0, 0, 0, 2}));
    // Both effects ran for the first read, but only the second ran for the read after the change.
    EXPECT_EQ(first->calls, 1);
    EXPECT_EQ(second->calls, 2);

    const int before = second->calls;
    (void)image->Mesh();  // clean: nothing rebuilt
    EXPECT_EQ(second->calls, before);
    go->GetComponent<RectTransform>()->SetSizeDelta({20, 10});  // a new size rebuilds on reading
    EXPECT_EQ(image->Mesh().Vertices()[2].position, (Vector3{10, 5, 0}));
    EXPECT_EQ(second->calls, before + 1);
}

TEST_F(GraphicMeshTest, DirtyGraphicsRebuildAfterTheFramesLayoutsOnce) {
    GameObject* row = MakeUi("Row", {300, 40});
    // Left at its defaults, the group stretches its single cell from 10 to the full 300 of the
    // row.
    row->AddComponent<HorizontalLayoutGroup>();
    GameObject* cell = MakeUi("Cell", {10, 10});
    cell->GetTransform()->SetParent(row->GetTransform(), false);
    Image* image = cell->AddComponent<Image>();
    TagEffect* effect = cell->AddComponent<TagEffect>(1.0f);
    // Settles the new objects first, so that the count taken below covers only the changes that
    // follow.
    player.RunFrame();
    ASSERT_FALSE(image->VerticesDirty());
    const int calls = effect->calls;

    image->SetColor(Color{0.0f, 1.0f, 0.0f, 1.0f});
    image->SetColor(Color{0.0f, 0.0f, 1.0f, 1.0f});
    LayoutRebuilder::MarkLayoutForRebuild(row->GetComponent<RectTransform>());
    EXPECT_TRUE(image->VerticesDirty());
    player.RunFrame();
    EXPECT_FALSE(image->VerticesDirty());
    EXPECT_EQ(effect->calls, calls + 1);         // one rebuild for two changes
    EXPECT_FLOAT_EQ(effect->seenWidth, 300.0f);  // the group had sized the cell before
    // The last colour set before the frame is the one in the mesh.
    EXPECT_EQ(image->Mesh().Vertices()[0].color, (Color32{0, 0, 255, 255}));

    image->SetColor(Color{1.0f, 1.0f, 1.0f, 1.0f});
    // Rebuilds at once, without waiting for a frame.
    Canvas::ForceUpdateCanvases();
    EXPECT_FALSE(image->VerticesDirty());
    // The image is still used on the next line, so the object has to stay alive until the frame
    // runs. Nothing is asserted after that; the frame only has to finish.
    Object::Destroy(cell);  // a graphic destroyed while dirty is passed over
    image->SetVerticesDirty();
    player.RunFrame();
}

// Each player's graphics queue runs that player's layouts first (the queue it keeps is its own
// player's): a second player in the same process lays out and rebuilds the same way.
TEST(GraphicLayoutQueueTest, EachPlayersGraphicsRebuildAfterItsOwnLayouts) {
    Screen::SetResolution(1080, 1920);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        // Each round has its own player, destroyed at the end of the loop body, so the second
        // round would show a queue still tied to the first player.
        Player player{FixedSettings()};
        GameObject* row = GameObject::Create("Row");
        RectTransform* rowRect = RectTransform::GetOrAdd(row);
        rowRect->SetSizeDelta({300, 40});
        row->AddComponent<HorizontalLayoutGroup>();
        GameObject* cell = GameObject::Create("Cell");
        RectTransform::GetOrAdd(cell)->SetSizeDelta({10, 10});
        cell->GetTransform()->SetParent(row->GetTransform(), false);
        Image* image = cell->AddComponent<Image>();
        TagEffect* effect = cell->AddComponent<TagEffect>(1.0f);
        player.RunFrame();
        // The row changes width just before each frame. A mesh rebuilt ahead of the layouts would
        // still see the previous width, 300 in the first pass and 200 in the second.
        for (const float width : {200.0f, 120.0f}) {
            rowRect->SetSizeDelta({width, 40});
            LayoutRebuilder::MarkLayoutForRebuild(rowRect);
            // The colour depends on the width, so it differs in each pass and marks the graphic
            // dirty.
            image->SetColor(Color{width / 255.0f, 0.0f, 0.0f, 1.0f});
            player.RunFrame();
            EXPECT_FLOAT_EQ(effect->seenWidth, width);
            EXPECT_FALSE(image->VerticesDirty());
        }
    }
    Screen::Reset();
}

TEST_F(GraphicMeshTest, GraphicsShareTheDefaultMaterialUntilGivenTheirOwn) {
    Image* a = MakeUi("A", {1, 1})->AddComponent<Image>();
    Image* b = MakeUi("B", {1, 1})->AddComponent<Image>();
    ASSERT_NE(a->GetMaterial(), nullptr);
    EXPECT_EQ(a->GetMaterial(), b->GetMaterial());
    EXPECT_EQ(a->GetMaterial()->GetShader()->Name(), "UI/Default");
    EXPECT_FALSE(a->HasOwnMaterial());

    auto own = std::make_shared<Material>(Shader::Find("Custom/UI/OutlineEx"));
    const int version = a->MaterialVersion();
    a->SetMaterial(own);
    EXPECT_EQ(a->GetMaterial(), own.get());
    // Only growth is required, not a step of exactly one.
    EXPECT_GT(a->MaterialVersion(), version);
    // Null means a return to the shared default, not a graphic without a material.
    a->SetMaterial(nullptr);
    EXPECT_EQ(a->GetMaterial(), Graphic::DefaultGraphicMaterial().get());
}

TEST_F(GraphicMeshTest, PixelPerfectOverlayCanvasSnapsToWholeScreenPixels) {
    GameObject* root = MakeUi("Canvas", {0, 0});
    Canvas* canvas = root->AddComponent<Canvas>();
    // No frame runs in this test, so the canvas is refreshed by hand before positions are read.
    canvas->Refresh();
    GameObject* go = MakeUi("Image", {10.4f, 10});
    go->GetTransform()->SetParent(root->GetTransform(), false);
    // Puts the image's centre at 540.3, 960.2 on the screen, off the pixel grid on both axes.
    go->GetComponent<RectTransform>()->SetAnchoredPosition({0.3f, 0.2f});
    Image* image = go->AddComponent<Image>();
    EXPECT_EQ(image->PixelAdjustPoint({0, 0}), (Vector2{0, 0}));
    EXPECT_FLOAT_EQ(image->GetPixelAdjustedRect().width, 10.4f);

    canvas->SetPixelPerfect(true);
    // The centre snaps to 540, 960, and the answer comes back in local units, hence -0.3 and -0.2.
    // Floats near 540 are spaced about 0.00006 apart, so the checks allow a small error.
    const Vector2 snapped = image->PixelAdjustPoint({0, 0});
    EXPECT_NEAR(snapped.x, -0.3f, 1e-3f);
    EXPECT_NEAR(snapped.y, -0.2f, 1e-3f);
    // Both edges snap separately: 535.1 goes to 535 and 545.5 to 546. The width therefore grows
    // from 10.4 to 11, and the left edge is 535 - 540.3 = -5.3.
    const Rect r = image->GetPixelAdjustedRect();  // -4.9 .. 5.5 world-offset by 540.3: 535 .. 546
    EXPECT_NEAR(r.width, 11.0f, 1e-3f);
    EXPECT_NEAR(r.x, -5.3f, 1e-3f);

    canvas->SetAdditionalShaderChannels(AdditionalCanvasShaderChannels::TexCoord1 |
                                        AdditionalCanvasShaderChannels::Normal);
    // Compares the number itself, so renumbering the channel flags would fail here.
    EXPECT_EQ(static_cast<int>(canvas->AdditionalShaderChannels()), 9);
}

TEST_F(GraphicMeshTest, ImagePixelsPerUnitIsTheSpritesAgainstTheCanvasReference) {
    GameObject* root = MakeUi("Canvas", {0, 0});
    Canvas* canvas = root->AddComponent<Canvas>();
    canvas->SetReferencePixelsPerUnit(50.0f);
    GameObject* go = MakeUi("Image", {1, 1});
    go->GetTransform()->SetParent(root->GetTransform(), false);
    Image* image = go->AddComponent<Image>();
    // An image without a sprite counts as 100 pixels per unit: 100 / 50 = 2.
    EXPECT_FLOAT_EQ(image->PixelsPerUnit(), 2.0f);
    image->SetSprite(
        Sprite::Create(std::make_shared<Texture2D>(64, 64), Rect{0, 0, 64, 32}, {0.5f, 0.5f}, 200.0f));
    // The sprite's own 200 replaces the 100: 200 / 50 = 4.
    EXPECT_FLOAT_EQ(image->PixelsPerUnit(), 4.0f);
    // The native size is the sprite's pixels over that ratio, 64 / 4 by 32 / 4.
    image->SetNativeSize();
    EXPECT_EQ(go->GetComponent<RectTransform>()->SizeDelta(), (Vector2{16, 8}));
}

// The fill stays within [0, 1]; what is no number at all shows nothing.
TEST_F(GraphicMeshTest, AFillAmountIsKeptWithinZeroAndOne) {
    constexpr float kInf = std::numeric_limits<float>::infinity();
    struct Case {
        // The value passed in and the value expected back.
        float given, kept;
    };
    Image* image = MakeUi("Bar", {10, 10})->AddComponent<Image>();
    for (const Case c :
         {Case{0.25f, 0.25f}, Case{-0.5f, 0.0f}, Case{2.0f, 1.0f},
          Case{std::numeric_limits<float>::quiet_NaN(), 0.0f}, Case{kInf, 0.0f}, Case{-kInf, 0.0f}}) {
        // Starts each case from 0.5, which no case expects, so a setter that ignored a bad value
        // would be noticed.
        image->SetFillAmount(0.5f);
        // Infinity is not treated as a large number: 2 is cut to 1, but positive infinity gives 0,
        // as NaN does.
        image->SetFillAmount(c.given);
        EXPECT_EQ(image->FillAmount(), c.kept) << c.given;
    }
}

}  // namespace
}  // namespace engine::testing
