// The decorations on the fixed-delta player with a seeded generator: the rain and its envelopes,
// the wiggle, the thief, the tips taking turns, the delayed action, the showcase phases, the
// breathing logo, the spin and the creature's flights.
#include <gtest/gtest.h>

#include <vector>

#include "foundation/mono/timer_manager.h"
#include "platform/base/random.h"
#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "platform/core/transform.h"
#include "platform/math/quaternion.h"
#include "platform/render/renderer.h"
#include "platform/tween/tween_manager.h"
#include "platform/ui/graphic.h"
#include "ui/framework/animation/decorations.h"
#include "ui/framework/animation/item_anims.h"

namespace {

// Each frame advances 0.1 s, so RunFrames(n) stands for n tenths of a second. Deadlines are
// checked at least a frame early and then a frame or more late, which keeps rounding in the summed
// time from deciding a test.
class DecorationsTest : public ::testing::Test {
protected:
    DecorationsTest() : player(Settings()) {
        engine::Random::InitState(7);
        // The decorations draw from the UI's stream: seeded here, an earlier test's draws change nothing.
        engine::UiRandom::InitState(7);
        TimerManager::GetInstance()->Init();
    }
    ~DecorationsTest() override {
        // The timer manager is reached through GetInstance and is not part of the fixture, while
        // callbacks here capture test locals by reference. Timers from both lists are stopped so
        // that none fires into a test that has ended.
        for (const auto& t : TimerManager::TimerList())
            TimerManager::StopTimer(t.get());
        for (const auto& t : TimerManager::AddList())
            TimerManager::StopTimer(t.get());
    }
    // Static because it feeds the initialiser of player while the fixture is still under
    // construction.
    static engine::Player::Settings Settings() {
        engine::Player::Settings s;
        s.fixedDeltaTime = 0.1;
        return s;
    }
    engine::GameObject* Child(engine::GameObject* parent, const char* name) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->GetTransform()->SetParent(parent->GetTransform(), false);
        return go;
    }
    engine::Player player;
};

TEST_F(DecorationsTest, TheRainCallsBackOnceAfterItsTimeAndHidesItsAreaAtTheEnd) {
    engine::GameObject* root = engine::GameObject::Create("event");
    // The root stays inactive until the references are assigned, since adding a component to an
    // active object would run its Awake at once.
    root->SetActive(false);
    auto* rain = root->AddComponent<HongbaoRain>();
    engine::GameObject* area = Child(root, "area");
    engine::GameObject* mask = Child(root, "mask");
    engine::GameObject* envelope = Child(root, "envelope");
    rain->parent = area->GetTransform();
    rain->effectMask = mask->GetTransform();
    rain->image = envelope->AddComponent<engine::Image>();
    root->SetActive(true);
    EXPECT_FALSE(area->ActiveSelf());
    EXPECT_FALSE(envelope->ActiveSelf());
    int calls = 0;
    rain->StartRain(3.0f, 1.0f, [&] { ++calls; });
    EXPECT_TRUE(area->ActiveSelf() && mask->ActiveSelf());
    // Nine frames make 0.9 s, short of the callback time of 1 s; two more make 1.1 s and pass it.
    player.RunFrames(9);
    EXPECT_EQ(calls, 0);
    player.RunFrames(2);
    EXPECT_EQ(calls, 1);
    // That is 2.9 s in all, just inside the rain time of 3 s; the next three frames reach 3.2 s.
    player.RunFrames(18);
    EXPECT_TRUE(rain->isStart);
    player.RunFrames(3);
    EXPECT_FALSE(rain->isStart);
    EXPECT_FALSE(area->ActiveSelf());
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(area->GetTransform()->ChildCount(), 0) << "the interval creates nothing by itself";

    // The same counter is kept, so a callback from this second rain would show as 2.
    rain->StartRain(1.0f, 0.0f, [&] { ++calls; });
    for (int i = 0; i < 10; ++i)
        rain->CreateItem();
    ASSERT_EQ(area->GetTransform()->ChildCount(), 10);
    for (int i = 0; i < 10; ++i) {
        engine::Transform* drop = area->GetTransform()->GetChild(i);
        EXPECT_GE(drop->LocalPosition().x, -621.0f);
        EXPECT_LE(drop->LocalPosition().x, 620.0f);
        EXPECT_TRUE(drop->GetGameObject()->ActiveSelf());
    }
    // The rain ends after 1 s and hides its area, yet at 4.9 s the envelopes still exist: their
    // fall does not depend on the rain. At 5.2 s they are gone.
    player.RunFrames(49);
    EXPECT_EQ(area->GetTransform()->ChildCount(), 10) << "still falling inside the hidden area";
    player.RunFrames(3);
    EXPECT_EQ(area->GetTransform()->ChildCount(), 0) << "each destroyed after 5 s";
    EXPECT_EQ(calls, 1) << "no callback for a callBackTime of 0";
}

TEST_F(DecorationsTest, TheWiggleBurstsAndStopShakeStandsItUpright) {
    engine::GameObject* go = engine::GameObject::Create("envelope");
    auto* shake = go->AddComponent<ShakeHongbao>();
    // Start runs with the first frame, so the wiggle cannot be seen before it.
    player.RunFrame();
    EXPECT_NE(go->GetTransform()->LocalRotation(), engine::Quaternion::Identity())
        << "wiggling from the start";
    shake->StopShake();
    EXPECT_EQ(go->GetTransform()->LocalRotation(), engine::Quaternion::Identity());
    // If the sequence had only been turned upright and not killed, it would swing the envelope
    // again during this half second.
    player.RunFrames(5);
    EXPECT_EQ(go->GetTransform()->LocalRotation(), engine::Quaternion::Identity());
    shake->ReStartShake();
    // One second lies just past the burst of 0.96 s and far inside the pause of 10 s.
    player.RunFrames(10);
    EXPECT_LT(engine::Quaternion::Angle(go->GetTransform()->LocalRotation(), engine::Quaternion::Identity()),
              0.01f)
        << "the burst of 0.96 s is over; the pause holds it upright";
}

TEST_F(DecorationsTest, TheThiefTwiceInARowCompletesTheFirstRunAtOnce) {
    engine::GameObject* go = engine::GameObject::Create("thief");
    auto* thief = go->AddComponent<XiaoTou>();
    // Home is x = 10 and not 0, so a return to the origin would be told apart from a return home.
    go->GetTransform()->SetLocalPosition({10.0f, 0.0f, 0.0f});
    thief->MoveXiaoTou(2, 500);
    // After 0.5 s of 2 s the thief is at about x = 135, in the middle of its run.
    player.RunFrames(5);
    // The second call completes the first run, which hides the thief and puts it back at 10, and
    // only then starts from there. Starting from 135 would make the home position drift with each
    // call.
    thief->MoveXiaoTou(2, 500);
    EXPECT_FALSE(go->ActiveSelf()) << "the first run ended: hidden";
    // Half of the second run: 10 + 500 / 2 = 260. The tween moves the object although it is
    // inactive.
    player.RunFrames(10);
    EXPECT_NEAR(go->GetTransform()->LocalPosition().x, 260.0f, 1e-3f) << "the second runs from home, hidden";
    player.RunFrames(11);
    // Exact equality holds because the end of the run assigns the home position and does not tween
    // to it.
    EXPECT_EQ(go->GetTransform()->LocalPosition().x, 10.0f);
}

TEST_F(DecorationsTest, TheTipsTakeTurnsAndTheFirstEnablingStartsWithTheFirst) {
    engine::GameObject* root = engine::GameObject::Create("tips");
    root->SetActive(false);
    engine::GameObject* a = Child(root, "a");
    engine::GameObject* b = Child(root, "b");
    for (engine::GameObject* tip : {a, b}) {
        tip->AddComponent<engine::Image>();
        tip->AddComponent<FadeInOut>();
    }
    // child1 and child2 are left unset, so the tips have to come from the root's own children,
    // which are in place before it is enabled.
    auto* bug = root->AddComponent<BugSwitch>();
    root->SetActive(true);
    // The default of 7 has been replaced by a random draw, and the tip gets the same value so that
    // its fade ends with its turn.
    EXPECT_GE(bug->totalTime, 5.0f);
    EXPECT_LE(bug->totalTime, 6.99f);
    EXPECT_EQ(a->GetComponent<FadeInOut>()->TotalTime, bug->totalTime);
    EXPECT_TRUE(a->ActiveSelf());
    EXPECT_FALSE(b->ActiveSelf());
    // Adding 0.999 rounds up to whole frames: a totalTime of 5.43 gives 54.3 + 0.999, cut to 55
    // frames or 5.5 s.
    const int turn = static_cast<int>(bug->totalTime / 0.1f + 0.999f);
    player.RunFrames(turn);
    EXPECT_FALSE(a->ActiveSelf());
    EXPECT_TRUE(b->ActiveSelf());
    player.RunFrames(turn);
    EXPECT_TRUE(a->ActiveSelf());
    // The first tip is showing at this point, so the next enabling has to bring the second and not
    // start over.
    root->SetActive(false);
    root->SetActive(true);
    EXPECT_TRUE(b->ActiveSelf()) << "a later enabling goes on with the next tip";
}

TEST_F(DecorationsTest, TheDelayedActionWaitsItsStoredTimeAndNothingOnAnInactiveObject) {
    engine::GameObject* go = engine::GameObject::Create("effect");
    auto* effect = go->AddComponent<UIEffectComplete>();
    int a = 0, b = 0;
    // A time of 0 falls back on the stored callbackTime, 1 s by default.
    effect->SetCallBack(0.0f, [&] { ++a; });
    player.RunFrames(9);
    EXPECT_EQ(a, 0);
    player.RunFrames(2);
    EXPECT_EQ(a, 1) << "the stored second";
    // A time other than 0 is stored as well, which the check on callbackTime below confirms.
    effect->SetCallBack(2.0f, [&] { ++b; });
    player.RunFrames(19);
    EXPECT_EQ(b, 0);
    player.RunFrames(2);
    EXPECT_EQ(b, 1);
    EXPECT_EQ(effect->callbackTime, 2.0f);
    go->SetActive(false);
    // On an inactive object the call is dropped whole: 0.5 is not stored and no countdown waits
    // for the object to come back.
    effect->SetCallBack(0.5f, [&] { ++a; });
    go->SetActive(true);
    // Three seconds would be enough for the refused 0.5 s as well as for the stored 2 s.
    player.RunFrames(30);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(effect->callbackTime, 2.0f);
}

TEST_F(DecorationsTest, TheShowcaseShowsTheChosenCampsThenRunsItsTwoPhases) {
    engine::GameObject* root = engine::GameObject::Create("showcase");
    root->SetActive(false);
    auto* show = root->AddComponent<HeroTrunkContrl>();
    show->processAni = Child(root, "process")->GetTransform();
    show->turnAni = Child(root, "turn")->GetTransform();
    show->processTime = 1.0f;
    show->turnTime = 0.5f;
    for (int i = 0; i < 3; ++i) {
        show->trackList.emplace_back(Child(root, "track")->GetTransform());
        show->bodyList.emplace_back(Child(root, "body")->GetTransform());
    }
    root->SetActive(true);
    // One frame lets Start run before the process animation is expected to be hidden.
    player.RunFrame();
    EXPECT_FALSE(show->processAni->GetGameObject()->ActiveSelf());
    int first = 0, second = 0;
    // Camp ids count from 1, so {1, 3} picks indexes 0 and 2 of the track and body lists.
    show->playAni(
        {1, 3}, [&] { ++first; }, [&] { ++second; });
    const std::vector<bool> expected{true, false, true};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(show->trackList[i]->GetGameObject()->ActiveSelf(), expected[i]);
        EXPECT_EQ(show->bodyList[i]->GetGameObject()->ActiveSelf(), expected[i]);
    }
    EXPECT_TRUE(show->processAni->GetGameObject()->ActiveSelf());
    // At 1.1 s the process phase of 1 s is over and the turn phase has begun; it ends at about 1.5
    // s, and the six further frames reach 1.7 s.
    player.RunFrames(11);
    EXPECT_EQ(first, 1);
    EXPECT_TRUE(show->turnAni->GetGameObject()->ActiveSelf());
    EXPECT_EQ(second, 0);
    player.RunFrames(6);
    EXPECT_EQ(second, 1);
    EXPECT_FALSE(show->turnAni->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(show->processAni->GetGameObject()->ActiveSelf());
    // UIIconList is empty here, so the camp is turned down and the null parent does no harm.
    EXPECT_EQ(show->getPosVec3(4, nullptr), engine::Vector3::Zero()) << "a camp outside the list";
}

TEST_F(DecorationsTest, TheLogoRisesFirstAndBreathesAndTheSpinTurnsADegreeAFrame) {
    engine::GameObject* go = engine::GameObject::Create("logo");
    auto* image = go->AddComponent<engine::Image>();
    auto* logo = go->AddComponent<ImageColorA>();
    go->AddComponent<RotationGameObject>();
    player.RunFrame();
    EXPECT_GT(logo->ColorAlpha, 0.3f) << "rises first";
    // The minimum is gathered over 4 s, because the alpha at the last frame alone would not show
    // how far it fell in between.
    float lowest = 1.0f;
    for (int i = 0; i < 40; ++i) {
        player.RunFrame();
        lowest = std::min(lowest, logo->ColorAlpha);
    }
    EXPECT_LT(logo->ColorAlpha, 1.0f);
    EXPECT_GT(lowest, 0.2f) << "turns back near 0.3";
    EXPECT_EQ(image->GetColor().r, 255.0f);
    EXPECT_EQ(image->GetColor().a, logo->ColorAlpha);
    // One frame plus the loop's 40 make 41 turns of one degree, and clockwise about z is negative.
    EXPECT_LT(engine::Quaternion::Angle(go->GetTransform()->LocalRotation(),
                                        engine::Quaternion::Euler(0.0f, 0.0f, -41.0f)),
              0.01f);
}

TEST_F(DecorationsTest, TheCreatureFliesHomeReplacingTheOldOneAndCallsBackWhenItsScaleEnds) {
    engine::GameObject* scene = engine::GameObject::Create("scene");
    engine::GameObject* home = Child(scene, "KunPostion");
    home->GetTransform()->SetPosition({5.0f, 0.0f, 0.0f});
    engine::GameObject* old = Child(home, "old");
    engine::GameObject* spot = Child(scene, "HunBaoKunPostion");
    spot->GetTransform()->SetPosition({-5.0f, 2.0f, 0.0f});

    engine::GameObject* visitor = engine::GameObject::Create("visitor");
    visitor->GetTransform()->SetLocalScale({0.2f, 0.2f, 0.2f});
    auto* flyer = visitor->AddComponent<Kun>();
    // The scale time is duration - 5, here -2.
    flyer->SpwanAnimationForHongbaoKun(3);
    EXPECT_FALSE(old->ActiveSelf());
    // Even without a scale time the change comes with the next tween step and not inside the call.
    EXPECT_EQ(visitor->GetTransform()->LocalScale().x, 0.2f);
    player.RunFrame();
    EXPECT_EQ(visitor->GetTransform()->LocalScale().x, 1.0f) << "a negative scale time counts as none";
    // With the frame before, this makes 3.1 s, past the flight of 3 s.
    player.RunFrames(30);
    EXPECT_TRUE(old->ActiveSelf()) << "the resting creature back";
    EXPECT_EQ(engine::GameObject::Find("visitor"), nullptr) << "the visitor destroyed itself";

    engine::GameObject* newcomer = engine::GameObject::Create("newcomer");
    auto* renderer = newcomer->AddComponent<engine::SpriteRenderer>();
    auto* kun = newcomer->AddComponent<Kun>();
    int calls = 0;
    kun->SpwanAnimation(1, Kun::CallBack::FromCallable([&calls] { ++calls; }));
    // The creature is drawn at order 90 while it flies and drops to 89 once it has arrived.
    EXPECT_EQ(renderer->SortingOrder(), 90);
    player.RunFrames(11);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(renderer->SortingOrder(), 89);
    // The newcomer ends as a child of the home marker, the place where a later flight looks for
    // the resting creature.
    EXPECT_EQ(newcomer->GetTransform()->Parent(), home->GetTransform());
    EXPECT_EQ(engine::GameObject::Find("old"), nullptr) << "the old creature replaced";
    EXPECT_EQ(newcomer->GetTransform()->Position(), (engine::Vector3{5.0f, 0.0f, 0.0f}));
}

}  // namespace
