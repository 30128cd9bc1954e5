// The formation overlay: the drop tip by status, the level tag of generals and other units, the
// tags that never show (no unit, outside the grid, the drag slot), the throttle, and its place as
// the slots' tip window.
#include <gtest/gtest.h>

#include "battle/flow/battle_array_window.h"
#include "battle/flow/slot_tips.h"
#include "battle/flow/tests/formation_fixture.h"
#include "battle/units/i_ui_controls_links.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/render/sprite.h"
#include "platform/render/texture.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"
#include "platform/ui/outline.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace formation_test {
namespace {

// The RectTransform is ensured before parenting, and the false keeps the node's local placement
// instead of its world placement.
engine::GameObject* Node(const std::string& name, engine::GameObject* parent) {
    engine::GameObject* go = engine::GameObject::Create(name);
    engine::RectTransform::GetOrAdd(go);
    if (parent) go->GetTransform()->SetParent(parent->GetTransform(), false);
    return go;
}

class OverlayTest : public FormationFixture {
protected:
    OverlayTest() {
        auto texture = std::make_shared<engine::Texture2D>(64, 64);
        // Ten separate sprites, so a check can tell by pointer which index the window picked.
        // spLvDi and imgNameBg share this list, so such a check proves the index but not which of
        // the two lists it came from.
        for (int i = 0; i < 10; ++i)
            sprites.push_back(engine::Sprite::Create(texture, engine::Rect{0.0f, 0.0f, 8.0f + i, 8.0f}, {}));
        engine::GameObject* go = Node("BattleArrayWindow", nullptr);
        // The object stays inactive until the cells and sprite lists are in place, so that the
        // window starts up with them present. The tests then read imgTip and imgLv, which the
        // window fills itself from arrayUI.
        go->SetActive(false);
        window = go->AddComponent<BattleArrayWindow>();
        engine::GameObject* array = Node("arrayUI", go);
        // More cells than the 25 of the 5 x 5 grid, so index 30 has a real tag whose hidden state
        // can be checked. The node names and nesting are the paths the window and the helpers
        // below look up.
        for (int i = 0; i < 49; ++i) {
            engine::GameObject* cell = Node("cell", array);
            engine::GameObject* tip = Node("tip", cell);
            tip->AddComponent<engine::Image>();
            Node("Text", tip)->AddComponent<engine::Text>();
            Node("Image", tip)->AddComponent<engine::Image>();
            Node("Name", tip)->AddComponent<engine::Text>();
            engine::GameObject* tag = Node("tag", cell);
            tag->AddComponent<engine::Image>();
            engine::GameObject* plate = Node("ImageName", tag);
            plate->AddComponent<engine::Image>();
            Node("ImageIcon", plate)->AddComponent<engine::Image>();
            engine::GameObject* name = Node("Text", plate);
            name->AddComponent<engine::Text>();
            name->AddComponent<engine::Outline>();
            Node("Text", tag)->AddComponent<engine::Text>();
        }
        window->arrayUI = array;
        window->spLvDi = sprites;
        window->spStaus = {sprites[8], sprites[9]};
        window->imgNameBg = sprites;
        go->SetActive(true);
    }

    engine::Transform* TipOf(int index) {
        return window->imgTip[static_cast<std::size_t>(index)].Get()->GetTransform();
    }
    engine::Transform* TagOf(int index) {
        return window->imgLv[static_cast<std::size_t>(index)].Get()->GetTransform();
    }
    static std::string TextAt(engine::Transform* root, std::string_view path) {
        return root->Find(path)->GetGameObject()->GetComponent<engine::Text>()->text();
    }
    // Reads the node's own flag, not whether its parents are active, so a child of a hidden tag
    // can still count as active. An empty path means the node itself.
    static bool Active(engine::Transform* t, std::string_view path = {}) {
        engine::Transform* at = path.empty() ? t : t->Find(path);
        return at->GetGameObject()->ActiveSelf();
    }

    std::vector<std::shared_ptr<engine::Sprite>> sprites;
    BattleArrayWindow* window = nullptr;
};

TEST_F(OverlayTest, TheTipTellsAMergeWithTheLevelItWouldReach) {
    // Status 2 is a merge: level 4 is announced as 5, and the image takes the second entry of
    // spStaus, which is sprites[9].
    window->showTopTip(4, 2, 121, 4);
    engine::Transform* tip = TipOf(4);
    EXPECT_TRUE(Active(tip));
    EXPECT_EQ(TextAt(tip, "Text"), "5");
    EXPECT_TRUE(Active(tip, "Image"));
    EXPECT_EQ(tip->Find("Image")->GetGameObject()->GetComponent<engine::Image>()->Sprite(), sprites[9]);
    EXPECT_EQ(TextAt(tip, "Name"), "枪兵") << "the last two characters";

    // With status 3 the level is told as given, 4, and the image from the merge before must be
    // switched off again, since the tip object is reused.
    window->showTopTip(4, 3, 121, 4);
    EXPECT_EQ(TextAt(tip, "Text"), "4");
    EXPECT_FALSE(Active(tip, "Image"));
    window->showTopTip(4, 1, 1001, 4);
    EXPECT_EQ(TextAt(tip, "Text"), "4");
    EXPECT_EQ(TextAt(tip, "Name"), "赵云将军") << "a general's full name";
    EXPECT_EQ(tip->GetGameObject()->GetComponent<engine::Image>()->Sprite(), sprites[0]);
    // Status 4 hides the tip, whatever the unit and level are.
    window->showTopTip(4, 4, 0, 0);
    EXPECT_FALSE(Active(tip));
    // The drag slot has no tip of its own, so the call has to return before it indexes imgTip.
    window->showTopTip(BattleArrayWindow::kDragSlotIndex, 1, 121, 4);  // ignored, no entry
}

TEST_F(OverlayTest, TheLevelTagOfAGeneralAndOfOtherUnits) {
    window->SetModelLv(2, 121, 3);
    engine::Transform* tag = TagOf(2);
    EXPECT_TRUE(Active(tag));
    // The plate's text is filled in even while the plate is hidden; the view flag decides
    // visibility, not whether the text is kept up to date.
    EXPECT_EQ(TextAt(tag, "ImageName/Text"), "   枪兵 3级");
    EXPECT_EQ(TextAt(tag, "Text"), "3");
    EXPECT_FALSE(Active(tag, "ImageName")) << "the name plate shows in the soldier-bag view only";
    EXPECT_EQ(tag->GetGameObject()->GetComponent<engine::Image>()->Sprite(), sprites[1]) << "by kind";

    window->SetModelLv(3, 1001, 7);
    EXPECT_EQ(TextAt(TagOf(3), "ImageName/Text"), "赵云将军");
    EXPECT_EQ(TextAt(TagOf(3), "Text"), "7");

    // The flag is read when the tag is set, so SetModelLv has to run again for the view to change.
    team->isSoldierBagView = true;
    window->SetModelLv(2, 121, 3);
    EXPECT_TRUE(Active(tag, "ImageName"));
    EXPECT_EQ(TextAt(tag, "Text"), "");
    // The image component is disabled while the tag object stays active. The name plate is a child
    // of the tag and would vanish with it if the object were deactivated.
    EXPECT_FALSE(tag->GetGameObject()->GetComponent<engine::Image>()->Enabled());
    EXPECT_TRUE(tag->Find("ImageName/Text")->GetGameObject()->GetComponent<engine::Outline>()->Enabled());
    EXPECT_EQ(tag->Find("ImageName/ImageIcon")->GetGameObject()->GetComponent<engine::Image>()->Sprite(),
              sprites[6]);
}

TEST_F(OverlayTest, TagsThatNeverShow) {
    // Unit id 0 marks an empty slot; the level of 3 left in it must not bring up a tag.
    team->teamData[5]._soldierId = 0;
    team->teamData[5]._soldierLv = 3;
    window->OnShowSingleView(5, team->teamData[5]);
    EXPECT_FALSE(Active(TagOf(5))) << "no unit";
    window->SetModelLv(30, 121, 3);
    EXPECT_FALSE(Active(TagOf(30))) << "beyond the 5 x 5 grid";
    window->ShowModelLv(30, true);
    EXPECT_FALSE(Active(TagOf(30)));
    // The counter-check: the same call with an index inside the grid does show its tag, so index
    // 30 stays hidden because of its position.
    window->ShowModelLv(2, true);
    EXPECT_TRUE(Active(TagOf(2)));
    window->HideTipAndLv();
    EXPECT_FALSE(Active(TagOf(2)));
}

TEST_F(OverlayTest, TheTagsFollowTheSlotsForTwoSecondsAfterShowingThenEveryTwo) {
    team->teamData[1]._soldierId = 121;
    team->teamData[1]._soldierLv = 2;
    window->ShowView();
    EXPECT_TRUE(window->IsShow());
    EXPECT_TRUE(Active(TagOf(1)));
    // No frame runs in this test, so the clock stands still and this value also serves as the
    // current time below.
    const float shown = window->opemTime;
    // Past the first 2 s, and placed less than 2 s ago: no placement.
    window->opemTime = shown - 5.0f;
    // One second since the last placement is less than the 2 s interval, so delayTime must stay
    // untouched.
    window->delayTime = shown - 1.0f;
    window->OnResetPos();
    EXPECT_FLOAT_EQ(window->delayTime, shown - 1.0f);
    // Now 2.5 s have passed, so the tags are placed and delayTime becomes the current time, which
    // equals shown.
    window->delayTime = shown - 2.5f;
    window->OnResetPos();
    EXPECT_FLOAT_EQ(window->delayTime, shown);
    window->IsShowArrayView(false);
    EXPECT_FALSE(window->IsShow());
}

TEST_F(OverlayTest, TheBattleCamerasCallsReachIt) {
    window->IsShowArrayView(false);
    BattleLinks::UIControls().BattleArrayWindowShowView();
    EXPECT_TRUE(window->IsShow());
    BattleLinks::UIControls().BattleArrayWindowIsShowArrayView(false);
    EXPECT_FALSE(window->IsShow());
    // The link also records its calls as text, with the bool argument written as 0.
    EXPECT_EQ(BattleLinks::UIControls().Calls().back(), "BattleArrayWindow.IsShowArrayView 0");
}

TEST_F(OverlayTest, TheTestButtonStartsTheFightWithAUnitAndNoMergeRunning) {
    auto* starts = Rw::Patch::Registry::Instance().Find("FightTeam", "StartFight");
    int started = 0;
    // The real StartFight is replaced by a counter, so a press is counted without running a fight.
    starts->Set<void(FightTeam*)>([&started](FightTeam*) { ++started; });
    engine::GameObject* go = Node("GameSimulation", nullptr);
    engine::Button* button = Node("button", go)->AddComponent<engine::Button>();
    GameSimulation* sim = go->AddComponent<GameSimulation>();
    sim->button = button;
    // The frame lets GameSimulation start with its button already assigned, before the first
    // press.
    player.RunFrame();
    button->Press();
    EXPECT_EQ(started, 0) << "no unit placed";
    team->teamData[0]._soldierId = 121;
    // The unit stays placed from here on, so the running merge is the single reason the second
    // press does nothing.
    team->bAutoCompoundAni = true;
    button->Press();
    EXPECT_EQ(started, 0) << "a merge runs";
    team->bAutoCompoundAni = false;
    button->Press();
    EXPECT_EQ(started, 1);
    // The patch registry is shared by the whole process; a hook left in it would reach later tests
    // and write to a local variable that is gone.
    starts->Clear();
}

TEST_F(OverlayTest, ItIsTheSlotsTipWindowWhileItLives) {
    EXPECT_EQ(BattleArrayWindow::Instance(), window);
    EXPECT_TRUE(SlotTips::Get().HasWindow());
    // Goes through SlotTips and not the window, to prove that the call is forwarded to the
    // registered window.
    SlotTips::Get().showTopTip(7, 1, 121, 2);
    EXPECT_TRUE(Active(TipOf(7)));
    // Destroys within the call, so the checks need no frame. Both the instance and the
    // registration have to be dropped, or slots would go on calling a dead window.
    engine::Object::DestroyImmediate(window->GetGameObject());
    EXPECT_EQ(BattleArrayWindow::Instance(), nullptr);
    EXPECT_FALSE(SlotTips::Get().HasWindow());
}

}  // namespace
}  // namespace formation_test
