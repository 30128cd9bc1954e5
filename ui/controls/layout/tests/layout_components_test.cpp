// The effect follower on the timers, the speaking bar over its 1 second wait, and the canvas
// positions through an overlay root canvas.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "foundation/mono/timer_manager.h"
#include "platform/base/screen.h"
#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "ui/controls/layout/game_utility_expand.h"
#include "ui/controls/layout/jiangyudan_postion.h"
#include "ui/controls/layout/voice_chat_say.h"
#include "ui/framework/windows/window_manager.h"
#include "util/game_utility_ui_links.h"

namespace {

// Fixes a frame at 0.1 s, so the tests can count time in frames: ten frames are one second.
engine::Player::Settings ComponentFrames() {
    engine::Player::Settings settings;
    settings.fixedDeltaTime = 0.1;
    settings.maximumDeltaTime = 0.1;
    return settings;
}

// The smallest game entry that can hand a canvas to the code under test.
struct OverlayEntry : IGameEntryUI {
    engine::Canvas* Canvas() const override { return canvas.Get(); }
    engine::Ref<engine::Canvas> canvas;
};

class LayoutComponentsTest : public ::testing::Test {
protected:
    LayoutComponentsTest() : player(ComponentFrames()) {
        // Set before the canvas is created and refreshed, so the canvas is 800 by 600 and its
        // centre lies at (400, 300), which the position test relies on.
        engine::Screen::SetResolution(800, 600);
        // The overlay canvas: one unit a pixel, its lower-left corner at the world origin.
        engine::GameObject* canvasObject = engine::GameObject::Create("UICanvas");
        engine::RectTransform::GetOrAdd(canvasObject);
        canvas = canvasObject->AddComponent<engine::Canvas>();
        canvas->Refresh();
        TimerManager::GetInstance()->Init();
    }
    // Timers, the game entry and the screen size are static state that outlives the fixture, so
    // they are put back here for the next test. Both timer lists are stopped, as a timer may still
    // be waiting in the add list.
    ~LayoutComponentsTest() override {
        for (const auto& t : TimerManager::TimerList())
            TimerManager::StopTimer(t.get());
        for (const auto& t : TimerManager::AddList())
            TimerManager::StopTimer(t.get());
        GameUtilityUILinks::SetGameEntry(nullptr);
        engine::Screen::Reset();
    }
    engine::Transform* Node(const char* name, engine::Transform* parent) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->GetTransform()->SetParent(parent, false);
        return go->GetTransform();
    }

    engine::Player player;
    engine::Canvas* canvas = nullptr;
};

TEST_F(LayoutComponentsTest, TheEffectFollowsItsObjectEveryTwoSeconds) {
    engine::Transform* normal = Node("Normal", canvas->GetTransform());
    // Two nested nodes share one name, and the follower must pick the inner one.
    engine::Transform* effect = Node("eff_jiangyudan", Node("eff_jiangyudan", normal));
    engine::GameObject::Create("WindowManager")->AddComponent<WindowManager>();
    ASSERT_EQ(WindowManager::Instance()->Canvas(), canvas);
    engine::GameObject* ship = engine::GameObject::Create("Ship");
    ship->GetTransform()->SetPosition(engine::Vector3{120.0f, 80.0f, 5.0f});
    auto* follower = ship->AddComponent<JiangyudanPostion>();
    player.RunFrame();
    ASSERT_EQ(follower->tran.Get(), effect);
    const float unmoved = effect->Position().x;
    ASSERT_NE(unmoved, 120.0f);
    // One frame has already run, so this makes 18 frames, short of the 2 s tick. Five more reach
    // 2.3 s, just past it.
    player.RunFrames(17);  // 1.8 s
    EXPECT_EQ(effect->Position().x, unmoved);
    player.RunFrames(5);
    EXPECT_EQ(effect->Position().x, 120.0f);
    EXPECT_EQ(effect->Position().y, 80.0f);
    EXPECT_EQ(effect->Position().z, canvas->GetTransform()->Position().z) << "on the canvas plane";
    ship->GetTransform()->SetPosition(engine::Vector3{300.0f, 10.0f, 0.0f});
    // Now at 3.3 s, between the ticks at 2 s and 4 s, so the effect keeps its old place although
    // the ship has moved. Ten more frames pass the second tick.
    player.RunFrames(10);
    EXPECT_EQ(effect->Position().x, 120.0f) << "until the next tick";
    player.RunFrames(10);
    EXPECT_EQ(effect->Position().x, 300.0f);
    // The timer ends with the component.
    engine::Object::Destroy(follower);
    player.RunFrame();
    ship->GetTransform()->SetPosition(engine::Vector3{5.0f, 5.0f, 0.0f});
    // Runs beyond 6 s, where a third tick would have moved the effect to 5 if the timer had
    // outlived its component.
    player.RunFrames(25);
    EXPECT_EQ(effect->Position().x, 300.0f);
}

TEST_F(LayoutComponentsTest, TheBarMovesUntilOneSecondAfterTheLastReport) {
    engine::GameObject* go = engine::GameObject::Create("Say");
    auto* bar = engine::RectTransform::GetOrAdd(engine::GameObject::Create("Bar"));
    bar->SetSizeDelta(engine::Vector2{6.0f, 3.0f});
    auto* name = engine::GameObject::Create("Name")->AddComponent<engine::Text>();
    name->SetText("Ann");
    // Kept inactive while the references are set, and to show that DoSay does nothing on an
    // inactive object.
    go->SetActive(false);
    auto* say = go->AddComponent<VoiceChatSay>();
    say->image = bar;
    say->Txt_VoiceSayName = name;
    say->speed = 0.25f;

    say->DoSay();
    EXPECT_FALSE(say->isSay) << "inactive: nothing";
    go->SetActive(true);
    player.RunFrame();  // Start stops: bar and labels cleared
    EXPECT_EQ(bar->SizeDelta().y, 0.0f);
    EXPECT_EQ(bar->SizeDelta().x, 6.0f);
    EXPECT_EQ(name->text(), "");
    // Start has emptied the label, so it is filled again; otherwise the empty text expected at the
    // end would prove nothing about the stop.
    name->SetText("Ann");

    say->DoSay();
    std::vector<float> heights;
    for (int i = 0; i < 8; ++i) {
        player.RunFrame();
        heights.push_back(bar->SizeDelta().y);
    }
    // Falling below 0 turns it up; rising to 1.05 or more turns it down; the bar holds at 24.
    EXPECT_EQ(heights, (std::vector<float>{0.0f, 0.0f, 6.0f, 12.0f, 18.0f, 24.0f, 24.0f, 24.0f}));
    say->DoSay();  // at 0.8 s: the wait starts again
    // Reaches 1.6 s, more than a second after the first report but 0.8 s after the second, so the
    // bar still runs. Four more frames make it 1.2 s after the second report, and it has stopped.
    player.RunFrames(8);
    EXPECT_TRUE(say->isSay);
    player.RunFrames(4);
    EXPECT_FALSE(say->isSay);
    EXPECT_EQ(say->curval, 0.0f);
    EXPECT_EQ(bar->SizeDelta().y, 0.0f);
    EXPECT_EQ(name->text(), "");
    player.RunFrames(3);
    EXPECT_EQ(bar->SizeDelta().y, 0.0f);
}

TEST_F(LayoutComponentsTest, CanvasPositionsGoThroughTheRootCanvas) {
    engine::GameObject* ship = engine::GameObject::Create("Ship");
    ship->GetTransform()->SetPosition(engine::Vector3{100.0f, 50.0f, 9.0f});
    // No game entry is set yet, so there is no canvas to convert through and the result is 0.
    EXPECT_EQ(GameUtility_Expand::TransformToCanvasLocalPosition(ship->GetTransform()).x, 0.0f)
        << "no canvas";
    auto entry = std::make_shared<OverlayEntry>();
    entry->canvas = canvas;
    GameUtilityUILinks::SetGameEntry(entry);
    // The canvas's centre is at (400, 300).
    const engine::Vector2 local = GameUtility_Expand::TransformToCanvasLocalPosition(ship->GetTransform());
    EXPECT_FLOAT_EQ(local.x, -300.0f);
    EXPECT_FLOAT_EQ(local.y, -250.0f);
    const engine::Vector3 world = GameUtility_Expand::TransformToCanvasWorldPosition(ship->GetTransform());
    EXPECT_FLOAT_EQ(world.x, 100.0f);
    EXPECT_FLOAT_EQ(world.y, 50.0f);
    EXPECT_FLOAT_EQ(world.z, 0.0f);
    EXPECT_EQ(GameUtility_Expand::TransformToCanvasWorldPosition(nullptr).x, 0.0f);
}

}  // namespace
