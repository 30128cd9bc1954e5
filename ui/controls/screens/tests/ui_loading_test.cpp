/*
 * Drives the loading indicator with an engine player stepped by hand at a tenth of a second a
 * frame, so that waits can be counted in frames. The fixture builds a small object tree, adds the
 * component and lets its start-up frame pass; the tests then mix Show, Hide and RunFrames and look
 * at which parts are active. The last test gets the component from prefab files instead, and needs
 * the types and fields that UIControls::Startup registers before its loads begin.
 */
#include "ui/controls/screens/ui_loading.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "platform/core/time.h"
#include "ui/controls/screens/ui_controls_startup.h"
#include "ui/framework/ui_links.h"

namespace {

// With both values at 0.1 s the frame counts below read as tenths: 4 frames make 0.4 s, under the
// half-second delay, and 6 make 0.6 s, over it.
engine::Player::Settings TenthSecondFrames() {
    engine::Player::Settings s;
    s.fixedDeltaTime = 0.1;
    s.maximumDeltaTime = 0.1;
    return s;
}

class UILoadingTest : public ::testing::Test {
protected:
    // The children are in place before the component is added, because Awake looks them up by the
    // names bg, anim and anim/circle.
    UILoadingTest() : player(TenthSecondFrames()) {
        engine::GameObject* root = engine::GameObject::Create("UILoading");
        engine::GameObject* bgObject = engine::GameObject::Create("bg");
        bgObject->GetTransform()->SetParent(root->GetTransform(), false);
        engine::GameObject* animObject = engine::GameObject::Create("anim");
        animObject->GetTransform()->SetParent(root->GetTransform(), false);
        engine::GameObject* circleObject = engine::GameObject::Create("circle");
        circleObject->GetTransform()->SetParent(animObject->GetTransform(), false);
        loading = root->AddComponent<UILoading>();
        // Start also sets isShow to false, so this frame has to pass before a test calls Show, or
        // the call would be undone.
        player.RunFrame();  // its start hides both parts
    }
    // Runs while the player member is still alive, since members are destroyed after the
    // destructor's body.
    ~UILoadingTest() override { UIControls::Reset(); }

    bool BgShown() const { return loading->bg->ActiveSelf(); }
    bool AnimShown() const { return loading->anim->ActiveSelf(); }

    engine::Player player;
    UILoading* loading = nullptr;
};

TEST_F(UILoadingTest, AShortWaitShowsOnlyTheBackdropALongerOneTheTurningCircle) {
    EXPECT_EQ(UILoading::Instance(), loading);
    EXPECT_FALSE(BgShown());
    EXPECT_FALSE(AnimShown());
    loading->Show();
    player.RunFrames(4);  // 0.4 s
    EXPECT_TRUE(BgShown());
    EXPECT_FALSE(AnimShown());
    loading->Hide();
    EXPECT_FALSE(BgShown());
    EXPECT_FALSE(loading->IsShowing());

    loading->Show();
    player.RunFrames(6);  // over 0.5 s
    EXPECT_FALSE(BgShown());
    EXPECT_TRUE(AnimShown());
    // The sixth frame took the wait past 0.5 s, and in that frame Update only swaps the parts
    // without turning the circle. The turn is therefore measured over one further frame.
    const float before = loading->circle->LocalEulerAngles().z;
    player.RunFrames(1);
    // One frame turns the circle by -180 * 0.1 = -18 degrees. Adding 360 before the fmod keeps the
    // difference positive: a reading going from 0 to 342 gives 702, which wraps to 342.
    const float turned = std::fmod(loading->circle->LocalEulerAngles().z - before + 360.0f, 360.0f);
    EXPECT_NEAR(turned, 360.0f - 18.0f, 0.01f) << "clockwise, half a turn a second";
    // Show while animating brings the backdrop back beside the animation.
    loading->Show();
    EXPECT_TRUE(BgShown() && AnimShown());
    // Show leaves isAnim alone, so the circle goes on turning and no new delay runs.
    EXPECT_TRUE(loading->isAnim);
}

TEST_F(UILoadingTest, ShowAgainRestartsTheDelayAndHideThenShowStartsAFreshOne) {
    loading->Show();
    player.RunFrames(4);
    // Eight frames pass after the first Show, but only 0.4 s count from this one, since Show sets
    // showTime back to zero.
    loading->Show();
    player.RunFrames(4);
    EXPECT_FALSE(AnimShown()) << "the count restarted";
    loading->Hide();
    loading->Show();
    player.RunFrames(5);
    EXPECT_FALSE(AnimShown()) << "0.5 s is not more than 0.5 s";
    player.RunFrames(1);
    EXPECT_TRUE(AnimShown());
}

TEST_F(UILoadingTest, TheFrameworksBusyIndicatorIsTheInstance) {
    UIControls::Startup();
    IBusyIndicator& indicator = UILinks::BusyIndicator();
    indicator.Show();
    EXPECT_TRUE(indicator.IsShowing());
    EXPECT_TRUE(loading->IsShowing());
    indicator.Hide();
    EXPECT_FALSE(loading->IsShowing());
    // The indicator asks for the instance on each call, so the reference taken above can still be
    // used and finds nothing to drive.
    UILoading::SetInstance(nullptr);
    indicator.Show();
    EXPECT_FALSE(indicator.IsShowing()) << "nothing without an instance";
}

}  // namespace

#include "assets/res_cache_manager.h"
#include "assets/res_cache_policy_mgr.h"
#include "platform/resource/resource_component.h"
#include "platform/testing/scratch_dir.h"
#include "util/game_entry.h"

namespace {

// A template's indicator names its parts by path; each copy refers to its own parts.
TEST(UILoadingTemplate, ItsPartsAreReferencesThatMoveIntoEachCopyAndAMissingPathRefusesIt) {
    engine::Player player;
    UIControls::Startup();
    engine::test::ScratchDir dir;
    // Awake's own lookup of bg, anim and anim/circle finds nothing under the names back, spin and
    // ring, so references filled in the copies can only come from the template's paths.
    dir.Write(
        "Assets/Art/Prefab/UI/Busy.prefab",
        R"({"name": "Busy", "components": [{"type": "UILoading", "bg": "back", "anim": "spin", "circle": "spin/ring"}],
                  "children": [{"name": "back"}, {"name": "spin", "children": [{"name": "ring"}]}]})");
    dir.Write("Assets/Art/Prefab/UI/BadBusy.prefab",
              R"({"name": "BadBusy", "components": [{"type": "UILoading", "circle": "spin/none"}]})");
    GameEntry::SetResource(
        std::make_shared<engine::ResourceComponent>(dir.Path(), engine::AssetFolder::ReadOn::Caller));
    GameEntry::EnsureUpdateRunner();
    ResCachePolicyMgr::Instance();
    auto load = [](const char* path) {
        return ResCacheManager::LoadPrefab(
            path, [](IResCache*) {}, nullptr, eResCachePolicy::ReferenceCache, 60.0f);
    };
    PrefabResCache* first = load("Assets/Art/Prefab/UI/Busy.prefab");
    PrefabResCache* second = load("Assets/Art/Prefab/UI/Busy.prefab");
    PrefabResCache* bad = load("Assets/Art/Prefab/UI/BadBusy.prefab");
    // The capture starts after the load calls, so the message checked below has to be logged
    // during the two frames.
    engine::LogCapture log;
    player.RunFrames(2);
    ASSERT_TRUE(first->IsUsable() && second->IsUsable());
    for (PrefabResCache* handle : {first, second}) {
        engine::GameObject* go = handle->Instanc();
        auto* busy = go->GetComponent<UILoading>();
        ASSERT_NE(busy, nullptr);
        EXPECT_EQ(busy->bg.Get(), go->GetTransform()->Find("back")->GetGameObject())
            << "its own part, not the template's";
        EXPECT_EQ(busy->anim.Get(), go->GetTransform()->Find("spin")->GetGameObject());
        EXPECT_EQ(busy->circle.Get(), go->GetTransform()->Find("spin/ring"));
    }
    // Two handles for the same path must still lead to separate objects.
    EXPECT_NE(first->Instanc()->GetComponent<UILoading>()->bg.Get(),
              second->Instanc()->GetComponent<UILoading>()->bg.Get());
    // This template leaves out bg and anim, and its circle names a path with nothing behind it;
    // that single reference is enough to make the prefab unusable.
    EXPECT_FALSE(bad->IsUsable());
    EXPECT_TRUE(log.Contains("nothing at \"spin/none\""));
    // The handles go back while the resource component is still set. There is no fixture here, so
    // the test clears the seams itself.
    for (PrefabResCache* h : {first, second, bad})
        ResCacheManager::Recycle(h, true);
    UIControls::Reset();
    GameEntry::SetResource(nullptr);
}

}  // namespace
