// The buff icon list: five a row 50 apart, the layout after removals, a repeated add, the
// countdown fill, an icon whose sprite arrives after it is shown and the tap on an icon.
#include <gtest/gtest.h>

#include "assets/class_obj_pool.h"
#include "assets/ui_atlas_mgr.h"
#include "config/generated/records/Arpg_SkillBuff.h"
#include "modes/action/act_buffs_container.h"
#include "modes/action/tests/action_fixture.h"
#include "platform/render/texture.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "util/ui_widget.h"

namespace {

using action_test::Log;

// An icon template: the image with its circle and rectangle overlays and its tap button.
engine::Image* MakeIconTemplate(engine::Transform* parent) {
    engine::GameObject* root = engine::GameObject::Create("BuffIcon");
    root->GetTransform()->SetParent(parent, false);
    root->AddComponent<engine::RectTransform>();
    auto* image = root->AddComponent<engine::Image>();
    auto* widget = root->AddComponent<UIWidget>();
    for (const char* name : {"Circle", "Rect"}) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->GetTransform()->SetParent(root->GetTransform(), false);
        widget->Bind(go->AddComponent<engine::Image>());
    }
    engine::GameObject* tap = engine::GameObject::Create("Tap");
    tap->GetTransform()->SetParent(root->GetTransform(), false);
    widget->Bind(tap->AddComponent<engine::Button>());
    return image;
}

class ActBuffsContainerTest : public action_test::ActionFixture {
protected:
    ActBuffsContainerTest() {
        UIWidget::RegisterCopyRedirect();  // copies of templates point at their own slots
        engine::GameObject* go = engine::GameObject::Create("Buffs");
        // Inactive until the template is set, so that the container finds it when it wakes.
        go->SetActive(false);
        list = go->AddComponent<PlayerBuffsContainer>();
        list->buff_Template = MakeIconTemplate(go->GetTransform());
        go->SetActive(true);
        circle.ID = 11;
        // Selects the circle overlay for the countdown. The other row leaves it unset and gets the
        // rectangle.
        circle.BuffEffective = 1;
        circle.BuffIcon = "stun";
        circle.BuffDesc = "Stunned";
        rect.ID = 12;
        rect.BuffIcon = "slow";
    }
    ~ActBuffsContainerTest() override { ActScene::ActLuaMgr.reset(); }
    // The row is kept as a pointer, so it has to outlive the entry; the fixture's two rows do.
    BufferInfo Info(std::int32_t id, const ::Arpg_SkillBuff* cfg, float duration = 1000.0f,
                    std::int64_t end = 0) {
        BufferInfo i;
        i.bufferId = id;
        i.buffCfg = cfg;
        i.duration = duration;
        i.endTime = end;
        return i;
    }
    // Reads the positions in the order of Items(), so a comparison checks order and place
    // together.
    std::vector<engine::Vector2> Layout() const {
        std::vector<engine::Vector2> out;
        for (ActBuffItem* item : list->Items())
            out.push_back(
                item->image->GetGameObject()->GetComponent<engine::RectTransform>()->AnchoredPosition());
        return out;
    }

    PlayerBuffsContainer* list = nullptr;
    ::Arpg_SkillBuff circle;
    ::Arpg_SkillBuff rect;
};

// Icon n, counted from 0, sits at x = 50 * (n % 5) and y = -50 * (n / 5). The seventh has n = 6
// and lands at (50, -50).
TEST_F(ActBuffsContainerTest, FiveARowAndRemovalsCloseUp) {
    // The template itself is hidden; only its copies are shown.
    EXPECT_FALSE(list->buff_Template->GetGameObject()->ActiveSelf());
    for (int id = 1; id <= 7; ++id)
        list->AddBuff(Info(id, &rect));
    EXPECT_EQ(Layout(), (std::vector<engine::Vector2>{
                            {0, 0}, {50, 0}, {100, 0}, {150, 0}, {200, 0}, {0, -50}, {50, -50}}));
    list->Release();
    EXPECT_TRUE(list->Items().empty());
    EXPECT_EQ(list->images.size(), 7u) << "the images wait for reuse";
    for (int id = 1; id <= 3; ++id)
        list->AddBuff(Info(id, &rect));
    // Three of the seven waiting images were taken up again, none newly made.
    EXPECT_EQ(list->images.size(), 4u);
    // Icon 3 moves from x 100 to x 50, so no gap stays where 2 was.
    list->RemoveBuff(2);
    EXPECT_EQ(Layout(), (std::vector<engine::Vector2>{{0, 0}, {50, 0}}));
    // A new id takes the place of the entry removed last.
    list->AddBuff(Info(9, &rect));
    std::vector<std::int32_t> ids;
    for (ActBuffItem* item : list->Items())
        ids.push_back(item->info.bufferId);
    // Id 9 stands between 1 and 3 instead of at the end: the order follows the slots, not the time
    // of adding.
    EXPECT_EQ(ids, (std::vector<std::int32_t>{1, 9, 3}));
}

// A second add of the same id changes the entry in place. The duration becomes 3000 while the end
// time stays at 8000.
TEST_F(ActBuffsContainerTest, RepeatedAddKeepsTheIconAndItsEndTime) {
    list->AddBuff(Info(5, &circle, 1000.0f, 8000));
    ActBuffItem* first = list->Find(5);
    list->AddBuff(Info(5, &circle, 3000.0f, 99999));
    ASSERT_EQ(list->Items().size(), 1u);
    EXPECT_EQ(list->Find(5), first);
    EXPECT_EQ(first->info.endTime, 8000);
    EXPECT_FLOAT_EQ(first->info.duration, 3000.0f);
}

// The fill is the time left divided by the duration: at T + 5000 it is 5000 / 10000 = 0.5. After
// the end it stays at 0 and does not go negative.
TEST_F(ActBuffsContainerTest, CountdownFillsByTheTimeLeft) {
    const std::int64_t T = 100000;
    list->AddBuff(Info(5, &circle, 10000.0f, T + 10000));
    // Duration 0 and no time left would give 0 / 0, which the check on this icon guards against.
    list->AddBuff(Info(6, &rect, 0.0f, T));
    ActBuffItem* item = list->Find(5);
    ASSERT_EQ(item->cdImage.Get(),
              dynamic_cast<engine::Image*>(item->widget->Get(ActBuffItem::CdCircle_Image)));
    // The overlay that is not used for the countdown has to be off, or it would cover the icon.
    EXPECT_FALSE(item->widget->Get(ActBuffItem::CdRect_Image)->GetGameObject()->ActiveSelf());
    EXPECT_EQ(list->Find(6)->cdImage.Get(),
              dynamic_cast<engine::Image*>(list->Find(6)->widget->Get(ActBuffItem::CdRect_Image)));
    for (auto [t, fill] : std::vector<std::pair<std::int64_t, float>>{
             {T, 1.0f}, {T + 5000, 0.5f}, {T + 10000, 0.0f}, {T + 20000, 0.0f}}) {
        list->UpdateBuffCd(t);
        EXPECT_FLOAT_EQ(item->cdImage->FillAmount(), fill) << t;
        EXPECT_FLOAT_EQ(list->Find(6)->cdImage->FillAmount(), 0.0f) << "no duration: empty, not NaN";
    }
}

TEST_F(ActBuffsContainerTest, AnIconShownBeforeTheAtlasGetsItsSpriteWhenTheAtlasArrives) {
    UIAtlasMgr::Clear();
    UIAtlasMgr::AtlasComs().clear();
    // The atlas is on its way: the icons are laid out now and drawn once it is there.
    auto loading = std::make_shared<GameAtlasLoader>();
    // A loader marked as loading stands for a request under way, so the icons wait for the atlas.
    loading->isLoading = true;
    UIAtlasMgr::AtlasComs()[PlayerBuffsContainer::AtlasName] = loading;
    list->AddBuff(Info(5, &circle));
    list->AddBuff(Info(6, &rect));
    ActBuffItem* stun = list->Find(5);
    ActBuffItem* slow = list->Find(6);
    ASSERT_TRUE(stun && slow);
    // Without its sprite the icon is still active and takes its place in the row, so nothing
    // shifts when the picture comes.
    EXPECT_EQ(stun->image->Sprite(), nullptr);
    EXPECT_TRUE(stun->image->GetGameObject()->ActiveSelf());
    EXPECT_EQ(Layout(), (std::vector<engine::Vector2>{{0, 0}, {50, 0}}));

    auto texture = std::make_shared<engine::Texture2D>(4, 2);
    std::vector<std::shared_ptr<engine::Sprite>> sprites;
    // The 4 by 2 texture is cut into two squares, and each sprite is named after a row's BuffIcon,
    // by which the icons find theirs.
    for (auto [name, x] : std::vector<std::pair<const char*, float>>{{"stun", 0.0f}, {"slow", 2.0f}}) {
        sprites.push_back(engine::Sprite::Create(texture, engine::Rect{x, 0, 2, 2}, {0.5f, 0.5f}));
        sprites.back()->SetName(name);
    }
    auto atlas = std::make_shared<engine::SpriteAtlas>("ActFight", sprites);
    // The arrival alone has to fill both waiting icons; the list is not touched in between.
    UIAtlasMgr::SetAtlas(PlayerBuffsContainer::AtlasName, atlas.get());
    EXPECT_EQ(stun->image->Sprite().get(), sprites[0].get());
    EXPECT_EQ(slow->image->Sprite().get(), sprites[1].get());
    // Later icons take the sprite at once.
    list->AddBuff(Info(7, &circle));
    EXPECT_EQ(list->Find(7)->image->Sprite().get(), sprites[0].get());
    // The atlas manager is static, so it is emptied here while the local atlas is still alive.
    UIAtlasMgr::Clear();
    UIAtlasMgr::AtlasComs().clear();
}

// Two icons are tapped but one request is counted. The second has id 0 and a row without a
// description, and its tap asks for nothing.
TEST_F(ActBuffsContainerTest, TapAsksTheScriptsForTheDescription) {
    ActScene::ActLuaMgr = std::make_unique<action_test::RecordingMgr>();
    list->AddBuff(Info(5, &circle));
    list->AddBuff(Info(0, &rect));
    list->Find(5)->OnTextTipsClick();
    list->Find(0)->OnTextTipsClick();
    EXPECT_EQ(Log().Count("mgr ShowBuffTextTips"), 1u);
}

}  // namespace
