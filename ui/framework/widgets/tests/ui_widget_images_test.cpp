// The widget's image setters on a real resource component: one load a path, the last request of
// a key wins, the format left out of the cache key, a failed path loaded again later, atlas
// sprites and the fill amount.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "assets/tests/asset_fixture.h"
#include "assets/ui_atlas_mgr.h"
#include "config/data_manager.h"
#include "config/generated/records/item.h"
#include "platform/core/game_object.h"
#include "platform/render/sprite_atlas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "script/lua/lua_env.h"
#include "util/ui_widget.h"

namespace {

// The sprite table and the atlas manager are static and outlive a test, so both are cleared before
// and after each one; otherwise a path loaded in one test would be served at once in the next.
class UIWidgetImagesTest : public asset_test::AssetFixture {
protected:
    UIWidgetImagesTest() {
        UIWidget::SpriteComs().clear();
        UIAtlasMgr::Clear();
        // The two images differ in size, 8 by 4 and 2 by 2, so a test can tell from the sprite's
        // width which one is shown.
        dir.Write("Assets/Art/Atlas/Icon/a.png", asset_test::PngBytes(8, 4));
        dir.Write("Assets/Art/Atlas/Icon/b.png", asset_test::PngBytes(2, 2));
        // Follows the writes, here and in the tests that add a file later, so that the reopened
        // resources include the new images.
        Reopen();
    }
    ~UIWidgetImagesTest() override {
        player.RunFrame();
        UIWidget::SpriteComs().clear();
        UIAtlasMgr::Clear();
    }

    // A widget whose key 0 is an image.
    UIWidget* MakeWidget() {
        // The image is the first component bound, which gives it key 0, the key the tests pass to
        // the setters.
        engine::GameObject* go = engine::GameObject::Create("Cell");
        UIWidget* widget = go->AddComponent<UIWidget>();
        engine::GameObject* icon = engine::GameObject::Create("Icon");
        icon->GetTransform()->SetParent(go->GetTransform(), false);
        engine::RectTransform::GetOrAdd(icon);
        widget->Bind(icon->AddComponent<engine::Image>());
        return widget;
    }
    static engine::Image* ImageOf(UIWidget* w) { return w->TryFindComponent<engine::Image>(0, "Image"); }
    // The loads in these tests do not finish inside the call; three frames are enough for them to
    // complete and for the callbacks to run.
    void Frames() {
        for (int i = 0; i < 3; ++i)
            player.RunFrame();
    }
    // A running total, so a test takes its value beforehand and compares the difference.
    int Requests() { return Resource().GetCounts().requests; }
};

// Two widgets ask for one path before it is loaded. The second joins the wait of the first, so one
// request serves both and their callbacks come in the order of asking. The two calls also use both
// argument orders of SetSprite.
TEST_F(UIWidgetImagesTest, OneLoadServesEveryWaitingWidgetInRequestOrder) {
    UIWidget* first = MakeWidget();
    UIWidget* second = MakeWidget();
    std::vector<int> calls;
    const int before = Requests();
    first->SetSprite(
        0, "Icon/a", [&calls] { calls.push_back(1); }, true, ImageFormatType::png);
    second->SetSprite(
        0, "Icon/a", ImageFormatType::png, [&calls] { calls.push_back(2); }, false);
    // Nothing is delivered before a frame has run.
    EXPECT_TRUE(calls.empty());
    Frames();
    EXPECT_EQ(Requests() - before, 1);
    EXPECT_EQ(calls, (std::vector<int>{1, 2}));
    ASSERT_NE(ImageOf(first)->Sprite(), nullptr);
    // Both images share one sprite object, not two copies of the same picture.
    EXPECT_EQ(ImageOf(first)->Sprite(), ImageOf(second)->Sprite());
    // The first request passed true, so its rectangle took the picture's size, 8 by 4.
    EXPECT_EQ(engine::RectTransform::GetOrAdd(ImageOf(first)->GetGameObject())->SizeDelta(),
              (engine::Vector2{8, 4}));

    // Loaded: served inside the call, whatever the format asked.
    bool served = false;
    // The request asks for jpeg while the loaded file is a png. The path alone finds the sprite,
    // so it is delivered without a frame and the request count stays at 1.
    MakeWidget()->SetSprite(
        0, "Icon/a", [&served] { served = true; }, false, ImageFormatType::jpeg);
    EXPECT_TRUE(served);
    EXPECT_EQ(Requests() - before, 1);
}

// Both requests are for key 0, and the second comes while the first still waits. The callback of
// "a" is dropped with its request, and the width of 2 shows that b.png is on the image, not the
// 8-wide a.png.
TEST_F(UIWidgetImagesTest, ALaterRequestOfTheSameKeyWins) {
    UIWidget* cell = MakeWidget();
    std::vector<std::string> calls;
    cell->SetSprite(
        0, "Icon/a", [&calls] { calls.push_back("a"); }, false, ImageFormatType::png);
    cell->SetSprite(
        0, "Icon/b", [&calls] { calls.push_back("b"); }, false, ImageFormatType::png);
    Frames();
    EXPECT_EQ(calls, (std::vector<std::string>{"b"}));
    ASSERT_NE(ImageOf(cell)->Sprite(), nullptr);
    EXPECT_EQ(ImageOf(cell)->Sprite()->GetRect().width, 2.0f);
}

// The file is missing at first and written later, so the same path fails once and then succeeds.
TEST_F(UIWidgetImagesTest, AFailedPathIsLoadedAgainByTheNextRequest) {
    UIWidget* cell = MakeWidget();
    int calls = 0;
    cell->SetSprite(
        0, "Icon/late", [&calls] { ++calls; }, false, ImageFormatType::png);
    cell->SetSprite(
        0, "Icon/late", [&calls] { ++calls; }, false, ImageFormatType::png);
    Frames();
    EXPECT_EQ(calls, 0);  // the waiting requests are dropped uncalled
    EXPECT_EQ(ImageOf(cell)->Sprite(), nullptr);
    // The path keeps its table entry after the failure, but no longer counts as loading and has no
    // one waiting. The next request must start a load from this state instead of joining one that
    // is over.
    ASSERT_EQ(UIWidget::SpriteComs().count("Icon/late"), 1u);
    EXPECT_FALSE(UIWidget::SpriteComs().at("Icon/late")->isLoading);
    EXPECT_TRUE(UIWidget::SpriteComs().at("Icon/late")->loadCallbacks.empty());

    dir.Write("Assets/Art/Atlas/Icon/late.png", asset_test::PngBytes(4, 4));
    Reopen();
    cell->SetSprite(
        0, "Icon/late", [&calls] { ++calls; }, false, ImageFormatType::png);
    Frames();
    // Only the third request is answered: the two dropped ones do not come back when the path
    // finally loads.
    EXPECT_EQ(calls, 1);
    EXPECT_NE(ImageOf(cell)->Sprite(), nullptr);
}

// No frame is run in this test: atlas sprites, fill amounts and errors take effect inside the
// call.
TEST_F(UIWidgetImagesTest, AtlasSpritesFillAmountAndMissingElements) {
    auto texture = std::make_shared<engine::Texture2D>(8, 8);
    auto star = engine::Sprite::Create(texture, engine::Rect{0, 0, 4, 4}, {0.5f, 0.5f});
    star->SetName("star");
    auto atlas =
        std::make_shared<engine::SpriteAtlas>("ui", std::vector<std::shared_ptr<engine::Sprite>>{star});
    // The manager is handed a raw pointer, so the local shared_ptr has to keep the atlas alive
    // while sprites are looked up.
    UIAtlasMgr::SetAtlas("Assets/Art/SpriteAtlas/UI.spriteatlas", atlas.get());
    UIWidget* cell = MakeWidget();
    int calls = 0;
    cell->SetAtlasSprite(
        0, "Assets/Art/SpriteAtlas/UI.spriteatlas", "star", [&calls] { ++calls; }, false);
    EXPECT_EQ(ImageOf(cell)->Sprite().get(), star.get());
    cell->SetAtlasSprite(
        0, "Assets/Art/SpriteAtlas/UI.spriteatlas", "moon", [&calls] { ++calls; }, false);
    EXPECT_EQ(ImageOf(cell)->Sprite(), nullptr);  // the atlas lacks it: cleared, still called
    EXPECT_EQ(calls, 2);

    // The fill amount is clamped to 0..1, so 1.5 becomes 1 and -0.2 becomes 0.
    cell->SetImageFillAmount(0, 1.5f);
    EXPECT_EQ(ImageOf(cell)->FillAmount(), 1.0f);
    cell->SetImageFillAmount(0, -0.2f);
    EXPECT_EQ(ImageOf(cell)->FillAmount(), 0.0f);
    cell->SetImageRaycastTarget(0, false);
    EXPECT_FALSE(ImageOf(cell)->RaycastTarget());

    // Key 3 is bound to nothing. The element is checked before the path is entered in the table,
    // so the failed call leaves no entry that would look like a load under way.
    EXPECT_THROW(cell->SetSprite(3, "Icon/a", nullptr, false, ImageFormatType::png), UIWidgetException);
    EXPECT_EQ(UIWidget::SpriteComs().count("Icon/a"), 0u);  // nothing recorded before the error
    cell->SetIcon(
        0, 424242, [&calls] { ++calls; }, false);  // no such item: nothing
    // Still 2 from the atlas calls: for an unknown item the callback is not run either.
    EXPECT_EQ(calls, 2);
}

// As a script sets images: by path in both argument orders (the format from the bound enum), by item
// id, the callback once; a later request of the same key wins.
TEST_F(UIWidgetImagesTest, ScriptsSetSpritesByPathAndByItem) {
    // The item rows go into the DataManager singleton, and both the rows and the mapping are reset
    // at the end, so later tests do not see item 77.
    auto& dm = DataManager::Instance();
    auto items = std::make_shared<DataIndex::RowList<::item>>();
    auto row = std::make_unique<::item>();
    row->Id = 77;
    row->icon = "gem";
    items->push_back(std::move(row));
    dm.itemData = items;
    dm.mitemMaping = {};
    // The item's icon is just "gem"; the picture lies under Item, which is where the icon look-up
    // has to find it.
    dir.Write("Assets/Art/Atlas/Item/gem.png", asset_test::PngBytes(6, 6));
    Reopen();
    UIWidget* byPath = MakeWidget();
    UIWidget* byItem = MakeWidget();
    lua::LuaEnv env;
    UIWidget::BindScript(env.Binder());
    env.SetGlobal("byPath", byPath);
    env.SetGlobal("byItem", byItem);
    env.DoString(R"(
        calls = {}
        local function note(what) return function() calls[#calls + 1] = what end end
        byPath:SetSprite(0, "Icon/a", note("a"), false, CS.ImageFormatType.png)
        byPath:SetSprite(0, "Icon/b", CS.ImageFormatType.png, note("b"), true)
        byItem:SetIcon(0, 77, note("gem"), true)
        byItem:SetIcon(0, 4242, note("none"), false)
        byPath:SetImageFillAmount(0, 0.25)
    )",
                 "images");
    Frames();
    // Four callbacks were handed over and two ran: "a" lost to the later request for key 0, and
    // "none" belongs to item 4242, which has no row.
    EXPECT_EQ(env.DoString("return table.concat(calls, ',')", "calls")[0].As<std::string>(), "b,gem");
    ASSERT_NE(ImageOf(byPath)->Sprite(), nullptr);
    EXPECT_EQ(ImageOf(byPath)->Sprite()->GetRect().width, 2.0f) << "the later request won";
    // The fill amount was set while the sprite was still loading and must survive its arrival.
    EXPECT_EQ(ImageOf(byPath)->FillAmount(), 0.25f);
    ASSERT_NE(ImageOf(byItem)->Sprite(), nullptr);
    // SetIcon was given true for item 77, so the rectangle takes the picture's 6 by 6.
    EXPECT_EQ(engine::RectTransform::GetOrAdd(ImageOf(byItem)->GetGameObject())->SizeDelta(),
              (engine::Vector2{6, 6}));
    // Loaded now: served inside the call, its callback once.
    env.DoString("byPath:SetSprite(0, 'Icon/b', nil, false, CS.ImageFormatType.jpeg)", "again");
    // The repeated request brings no callback, and the one from the earlier request for the same
    // path is not run again, so the count stays at 2.
    EXPECT_EQ(env.DoString("return #calls", "count")[0].As<int>(), 2);
    dm.itemData = nullptr;
    dm.mitemMaping = {};
}

}  // namespace
