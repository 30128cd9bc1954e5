// The staggered entrances on the fixed-delta player: the stagger by place, style 2's timed call,
// style 1's remembered place, style 3's slide alone, and the rows of UITweenerProperty.
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "platform/core/transform.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"
#include "ui/framework/animation/ui_tweener_style.h"

namespace {

// Checks when each entrance starts and where it ends, by stepping the player and reading the
// anchored position, alpha and scale. The step is a parameter because the stagger of 0.05 s per
// place has to fall on whole frames: two frames at 0.025 s, one at 0.05 s. Styles begin as their
// object wakes or when a test calls them, so whatever they read on waking is set while the object
// is still inactive. Start offsets are applied at once, even when the slide itself has to wait.
engine::Player::Settings StyleStep(double dt) {
    engine::Player::Settings s;
    s.fixedDeltaTime = dt;
    return s;
}

// An element with a rectangle and a canvas group, its style added while inactive.
template <class T>
T* Element(const char* name, bool active = true) {
    engine::GameObject* go = engine::GameObject::Create(name);
    // Off while the parts are added, so that the rectangle and the canvas group are there when the
    // style wakes. With active false the caller sets its fields first and then switches the object
    // on.
    go->SetActive(false);
    engine::RectTransform::GetOrAdd(go);
    go->AddComponent<engine::CanvasGroup>();
    T* style = go->AddComponent<T>();
    if (active) go->SetActive(true);
    return style;
}

float AnchoredX(UITweenerStyleBase* s) {
    // Needs m_rt, so the element must have woken or have had it set by hand.
    return s->m_rt->AnchoredPosition().x;
}

TEST(UITweenerStyleTest, ListItemsStartTheirTweensOneIntervalApartByPlace) {
    engine::Player player(StyleStep(0.025));
    std::vector<UITweenerStyle1*> items;
    for (int order = 0; order < 3; ++order) {
        auto* item = Element<UITweenerStyle1>("item", false);
        // Set before the item wakes, because its entrance starts then and is delayed by its place.
        item->order = order;
        item->GetGameObject()->SetActive(true);
        items.push_back(item);
    }
    // 0 stands for not moved yet, so the frames are counted from 1. An item counts as started once
    // it has left -100 and its alpha is above 0.
    std::vector<int> firstMove(3, 0);
    for (int frame = 1; frame <= 40; ++frame) {
        player.RunFrame();
        for (int i = 0; i < 3; ++i)
            if (!firstMove[static_cast<std::size_t>(i)] &&
                AnchoredX(items[static_cast<std::size_t>(i)]) > -100.0f &&
                items[static_cast<std::size_t>(i)]->m_cg->Alpha() > 0.0f)
                firstMove[static_cast<std::size_t>(i)] = frame;
    }
    // Without this check three items that never moved would all hold 0, and the differences below
    // would say nothing about the stagger.
    ASSERT_GT(firstMove[0], 0);
    // One place is 0.05 s / 0.025 s = 2 frames, so the third item starts 4 frames after the first.
    EXPECT_EQ(firstMove[1] - firstMove[0], 2) << "0.05 s later";
    EXPECT_EQ(firstMove[2] - firstMove[0], 4) << "0.1 s later";
    player.RunFrames(20);
    for (auto* item : items) {
        EXPECT_EQ(AnchoredX(item), 0.0f);
        EXPECT_EQ(item->m_cg->Alpha(), 1.0f);
        EXPECT_EQ(item->GetTransform()->LocalScale().x, 1.0f);
    }
}

TEST(UITweenerStyleTest, StyleTwoShowsFaintlyThenSnapsToZeroAndFadesInAfterATenth) {
    engine::Player player(StyleStep(0.05));
    auto* item = Element<UITweenerStyle2>("faint");
    EXPECT_FLOAT_EQ(item->m_cg->Alpha(), 0.01f);
    player.RunFrame();
    EXPECT_FLOAT_EQ(item->m_cg->Alpha(), 0.01f);
    int frame = 1;
    // The scale leaving 1 marks the timed call. The bound of 10 frames ends the loop if the call
    // never comes.
    while (item->GetTransform()->LocalScale().x == 1.0f && frame < 10) {
        player.RunFrame();
        ++frame;
    }
    // The tolerance is one frame of 0.05 s with a little for rounding, so frames 1 to 3 are
    // accepted.
    EXPECT_NEAR(frame * 0.05, 0.1, 0.051) << "the timed call ran about 0.1 s after creation";
    EXPECT_EQ(item->m_cg->Alpha(), 0.0f) << "snapped to 0";
    EXPECT_EQ(item->GetTransform()->LocalScale().x, 0.5f);
    player.RunFrames(6);
    EXPECT_EQ(item->m_cg->Alpha(), 1.0f);
    EXPECT_EQ(item->GetTransform()->LocalScale().x, 1.0f);
}

TEST(UITweenerStyleTest, StyleOneSlidesFromItsRememberedPlaceOrFromWhereItStands) {
    engine::Player player(StyleStep(0.05));
    auto* kept = Element<UITweenerStyle1>("kept", false);
    kept->m_rt = engine::RectTransform::GetOrAdd(kept->GetGameObject());
    // The place is set before the object wakes, and x = 40 is what the later calls return to.
    kept->GetGameObject()->GetComponent<engine::RectTransform>()->SetAnchoredPosition({40.0f, 0.0f});
    kept->GetGameObject()->SetActive(true);
    player.RunFrames(12);
    EXPECT_EQ(AnchoredX(kept), 40.0f);
    // The second call comes two frames into the first slide. It still starts at 40 - 100 = -60 and
    // not from where the slide had got to, so repeated calls do not drift.
    for (int call = 0; call < 2; ++call) {
        kept->ShowTweenAnim();
        EXPECT_EQ(AnchoredX(kept), -60.0f) << "xOffset left of the remembered place";
        player.RunFrames(2);
    }
    player.RunFrames(10);
    EXPECT_EQ(AnchoredX(kept), 40.0f);

    auto* loose = Element<UITweenerStyle1>("loose", false);
    // Off, so that no entrance has moved the element before the test's first call.
    loose->autoRunAnimate = false;
    loose->GetGameObject()->SetActive(true);
    loose->ShowTweenAnim();
    EXPECT_EQ(AnchoredX(loose), -100.0f);
    player.RunFrames(2);
    const float reached = AnchoredX(loose);
    // With no remembered place the present one becomes the goal. If the first slide had reached
    // -30, the second would start at -130 and end at -30, not at 0.
    loose->ShowTweenAnim();
    EXPECT_EQ(AnchoredX(loose), reached - 100.0f);
    player.RunFrames(10);
    EXPECT_EQ(AnchoredX(loose), reached) << "ends where the first call had brought it";
}

TEST(UITweenerStyleTest, StyleThreeSlidesUpAndLeavesAlphaAndScaleAlone) {
    engine::Player player(StyleStep(0.05));
    auto* item = Element<UITWeenerStyle3>("row");
    // Neither 0 nor 1, so that a fade in this style would show in the final check.
    item->m_cg->SetAlpha(0.4f);
    // The element is already awake; the order counts because ShowTweenAnim uses it when called.
    // Place 2 waits 2 * 0.05 = 0.1 s, or 2 frames, with the row already at its offset.
    item->order = 2;
    item->ShowTweenAnim();
    EXPECT_EQ(item->m_rt->AnchoredPosition().y, -100.0f);
    player.RunFrames(2);
    EXPECT_EQ(item->m_rt->AnchoredPosition().y, -100.0f) << "waits 0.1 s";
    player.RunFrames(4);
    EXPECT_EQ(item->m_rt->AnchoredPosition().y, 0.0f);
    EXPECT_EQ(item->m_cg->Alpha(), 0.4f);
    EXPECT_EQ(item->GetTransform()->LocalScale(), engine::Vector3::One());
}

TEST(UITweenerStyleTest, StyleFiveSlidesItsContentAndNeedsItsParts) {
    engine::Player player(StyleStep(0.05));
    auto* item = Element<UITweenerStyle5>("rank");
    item->showUpAnimate();  // no content: nothing
    engine::Transform* content = engine::GameObject::Create("content")->GetTransform();
    item->content = content;
    // Moves the content object and not the element itself: to -100 at once, then back to 0 within
    // 6 frames.
    item->showLeftAnimate();
    EXPECT_EQ(content->LocalPosition().x, -100.0f);
    player.RunFrames(6);
    EXPECT_EQ(content->LocalPosition().x, 0.0f);
    // Raised to 1 first, so that the drop to 0 at the start of the rank entrance can be seen.
    item->m_cg->SetAlpha(1.0f);
    item->ShowHeroesRankTweenAnim();
    EXPECT_EQ(item->m_cg->Alpha(), 0.0f);
}

TEST(UITweenerPropertyTest, ShowEffectTwoOfFiveSlidesTwoRowsInOneAfterTheOther) {
    engine::Player player(StyleStep(0.05));
    engine::GameObject* list = engine::GameObject::Create("list");
    list->SetActive(false);
    std::vector<engine::Transform*> rows;
    for (int i = 0; i < 5; ++i) {
        engine::Transform* row = engine::GameObject::Create("row")->GetTransform();
        row->SetParent(list->GetTransform(), false);
        // The rows get their places before the list wakes, since these are where they must arrive
        // later.
        row->SetPosition({10.0f, static_cast<float>(-50 * i), 0.0f});
        engine::GameObject::Create("bg")->GetTransform()->SetParent(row, false);
        rows.push_back(row);
    }
    auto* property = list->AddComponent<UITweenerProperty>();
    property->gapTime = 0.2f;
    property->hasBgEff = true;
    list->SetActive(true);
    // Waking the list switches its rows off and moves them out to x = -1024, before ShowEffect is
    // called.
    for (engine::Transform* row : rows) {
        EXPECT_FALSE(row->GetGameObject()->ActiveSelf());
        EXPECT_NEAR(row->Position().x, -1024.0f, 1e-3f);
    }
    // Both rows are switched on at once, but their slides run in turn, so an active row can still
    // be standing outside.
    property->ShowEffect(2);
    EXPECT_TRUE(rows[0]->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(rows[1]->GetGameObject()->ActiveSelf());
    player.RunFrames(4);
    EXPECT_NEAR(rows[0]->Position().x, -1024.0f, 1e-3f) << "the opening pause";
    // After 16 frames, or 0.8 s, the first row is in place with its background on, while the
    // second has moved less than 24 units from -1024.
    player.RunFrames(12);
    EXPECT_NEAR(rows[0]->Position().x, 10.0f, 1e-3f);
    EXPECT_TRUE(rows[0]->GetChild(0)->GetGameObject()->ActiveSelf()) << "its background after it arrived";
    EXPECT_LT(rows[1]->Position().x, -1000.0f) << "the second row waits its turn";
    player.RunFrames(12);
    EXPECT_NEAR(rows[1]->Position().x, 10.0f, 1e-3f);
    // Rows beyond the number asked for stay switched off after the effect has run.
    for (int i = 2; i < 5; ++i)
        EXPECT_FALSE(rows[static_cast<std::size_t>(i)]->GetGameObject()->ActiveSelf());
}

}  // namespace
