/*
 * Feeds single global events to the player's table of frame handlers and checks what comes out: a
 * script message, a sound, a camera call, a battle status, a time scale or a closed loading
 * screen. The fixture puts recording audio and camera links in place and turns on the player's
 * traces, which the tests for misfit events count. Most tests call Play directly and need no
 * running playback; the time scale test starts one, because it compares the replay clock with
 * engine frames.
 */
#include <gtest/gtest.h>

#include "battle/flow/game_ctrl.h"
#include "battle/units/i_audio_links.h"
#include "battle/units/i_presentation_links.h"
#include "platform/core/time.h"
#include "platform/math/vector3.h"
#include "replay/replay_global_events.h"
#include "replay/tests/player_fixture.h"

namespace replay_test {
namespace {

// The audio seam with the volume and place of each sound id.
class AudioRecord : public IAudioLinks {
public:
    void Play(std::int32_t soundId, float volume, engine::Transform* transform) override {
        // The base is called first and the record is added on top, so the override takes nothing
        // away from what the base does with a sound.
        IAudioLinks::Play(soundId, volume, transform);
        plays.push_back({soundId, volume, transform});
    }
    struct Call {
        std::int32_t id;
        float volume;
        // Not owned; null when the sound was played without a place, as the fight start sound is.
        engine::Transform* at;
    };
    std::vector<Call> plays;
};

struct ReplayManagerGlobalKinds : PlayerTest {
    std::shared_ptr<AudioRecord> audio = std::make_shared<AudioRecord>();
    std::shared_ptr<IPresentationLinks> camera = std::make_shared<IPresentationLinks>();

    void SetUp() override {
        // The base fixture goes up first and comes down last, so the links are swapped only while
        // its environment stands.
        PlayerTest::SetUp();
        BattleLinks::SetAudio(audio);
        BattleLinks::SetPresentation(camera);
        Rw::Tool::Debug::SetTag(0, true);  // the player's traces
    }
    void TearDown() override {
        // The links and the time scale are global and would outlive the test. Left in place, the
        // recorders would go on hearing the next test's sounds, and a scale of 2 set by a
        // TimeScale event would speed up its engine frames.
        BattleLinks::SetAudio(nullptr);
        BattleLinks::SetPresentation(nullptr);
        engine::Time::SetTimeScale(1.0f);
        PlayerTest::TearDown();
    }
    // Runs the handler at once, without a frame or a clock. An event with parameters passes the
    // cast as well, since it is also a ReplayEventSingle; the cast gives null for an object event.
    static void Play(const std::shared_ptr<ReplayDataBase>& evt) {
        ReplayManager::PlayEvent(std::dynamic_pointer_cast<ReplayEventSingle>(evt),
                                 ReplayManager::strategy());
    }
};

TEST_F(ReplayManagerGlobalKinds, EachMessageKindFiresItsMessageWithItsArgumentsAndTheirTypes) {
    struct Case {
        std::shared_ptr<ReplayDataBase> evt;
        const char* fired;  // empty: nothing
    };
    // The parameter type of each lambda fixes the type that the Value carries: f(100) stores a
    // float although the literal is an int. The handlers check these types, so a bare
    // Value::From(100) would be another case.
    const auto i = [](std::int32_t v) { return Value::From(v); };
    const auto f = [](float v) { return Value::From(v); };
    const auto b = [](bool v) { return Value::From(v); };
    const auto s = [](const char* v) { return Value::From(std::string(v)); };
    // The expected text is the message name and then its arguments with their script types. Some
    // messages have another name than their kind, such as SkillBroadcast for HudPasstive2UI. Left
    // out optional parameters are filled in: RefreshGodHeroActive with three gets 1.0, 1.0 and 0.
    // UpdateHeroHpByGodEnemy takes its two floats only as a pair, so with 2.5 alone both still go
    // out as 1.0.
    const std::vector<Case> cases = {
        {Event(Kind::Scene, {s("Map11")}), ""},
        {Single(Kind::AllocObjectOver), ""},
        {Event(Kind::BattleFlyFont, {i(-1)}), "BattleFlyFont,integer:-1"},
        {Event(Kind::BattleSkillKill, {Value::From(engine::Vector3{1, 2, 3})}),
         "BattleSkillKill,integer:1,userdata"},
        {Single(Kind::StartFightDJS), "StartFightDJS"},
        {Single(Kind::ResetStopDJS), "ResetStopDJS"},
        {Single(Kind::UpdateSliderFullValue), "UpdateSliderFullValue"},
        {Single(Kind::UpdateAliveSoldiers), "UpdateAliveSoldiers"},
        {Event(Kind::UpdateHeroDead, {i(1001)}), "UpdateHeroDead,integer:1001"},
        {Event(Kind::UpdateHeroDead, {i(1001), b(true)}), "UpdateHeroDead,integer:1001,boolean:true"},
        {Event(Kind::UpdateMorale, {i(7), i(50)}), "UpdateMorale,integer:7,integer:50"},
        {Event(Kind::UpdateMorale, {i(100400), i(330), i(1005)}),
         "UpdateMorale,integer:100400,integer:330,integer:1005"},
        {Event(Kind::UpdateNormalMorale, {i(7), i(20)}), "UpdateNormalMorale,integer:7,integer:20"},
        {Event(Kind::UpdateHeroHp, {i(3), f(40.5f), f(100)}),
         "UpdateHeroHp,integer:3,float:40.5,float:100.0"},
        {Event(Kind::HideFightCDMask, {i(7), b(false)}), "HideFightCDMask,integer:7,boolean:false"},
        {Single(Kind::UpdateHeroSkillIcon), "UpdateHeroSkillIcon"},
        {Single(Kind::BattleApplyIntervalSkill), "BattleApplyIntervalSkill"},
        {Event(Kind::UpdateTeamSkillRelaseCount, {i(4), b(true)}),
         "UpdateTeamSkillRelaseCount,integer:4,boolean:true"},
        {Event(Kind::FightBattleBroadcast, {i(1), i(2), i(3)}),
         "FightBattleBroadcast,integer:1,integer:2,integer:3,boolean:false,boolean:true"},
        {Event(Kind::FightGodUpdateActiveEnergy, {b(true), i(30)}),
         "FightSummonGodEnergy,boolean:true,integer:30"},
        {Event(Kind::RefreshGodSkillMorale, {i(5), b(false), i(60)}),
         "RefreshGodSkillMorale,integer:5,boolean:false,integer:60"},
        {Event(Kind::UpdateHeroHpByGodEnemy, {i(8)}), "UpdateHeroHpByGodEnemy,integer:8,float:1.0,float:1.0"},
        {Event(Kind::UpdateHeroHpByGodEnemy, {i(8), f(2.5f)}),
         "UpdateHeroHpByGodEnemy,integer:8,float:1.0,float:1.0"},
        {Event(Kind::UpdateHeroHpByGodEnemy, {i(8), f(2.5f), f(10)}),
         "UpdateHeroHpByGodEnemy,integer:8,float:2.5,float:10.0"},
        {Event(Kind::RefreshGodHeroActive, {i(6), b(true), b(true)}),
         "RefreshGodHeroActive,integer:6,boolean:true,boolean:true,float:1.0,float:1.0,integer:0"},
        {Event(Kind::RefreshGodHeroActive, {i(6), b(false), b(false), f(0.5f), f(4), i(9)}),
         "RefreshGodHeroActive,integer:6,boolean:false,boolean:false,float:0.5,float:4.0,integer:9"},
        {Event(Kind::UpdateGodHeroCdTime, {i(12), b(true)}), "UpdateGodHeroCdTime,integer:12,boolean:true"},
        {Event(Kind::HudPasstive2UI, {s("bdc_fire")}), "SkillBroadcast,string:bdc_fire"},
    };
    for (const Case& c : cases) {
        const auto* e = dynamic_cast<const ReplayEventSingle*>(c.evt.get());
        // The cases have no name of their own, so the kind's name labels a failure.
        const std::string kind = ReplayEventKindName(e->evt);
        // Typed reads what has been fired so far; without the clearing, a case would also see the
        // messages of those before it.
        ClearFired();
        Play(c.evt);
        EXPECT_EQ(Typed(), c.fired) << kind;
    }
    // Checked once after the loop, because the records add up over the cases: no row was taken for
    // a misfit, and none made a sound or moved the camera.
    EXPECT_EQ(lines->Count("BadEvent"), 0u);
    EXPECT_TRUE(audio->plays.empty());
    EXPECT_TRUE(camera->CameraCalls().empty());
}

TEST_F(ReplayManagerGlobalKinds, EveryKindButAllocObjectOverHasAFrameHandler) {
    // Walks the enumeration by number from 0, so a kind added without a handler fails here under
    // its name. AllocObjectOver is the one exception, which is why playing it above fires nothing.
    for (int k = 0; k < kReplayEventKindCount; ++k) {
        const auto kind = static_cast<Kind>(k);
        EXPECT_EQ(ReplayManager::strategy().contains(kind), kind != Kind::AllocObjectOver)
            << ReplayEventKindName(kind);
    }
    // The count is one past the last kind. A number like this can come from a file, and the lookup
    // has to miss without any effect.
    Play(Single(static_cast<Kind>(kReplayEventKindCount)));  // outside the enumeration: ignored
    EXPECT_EQ(Typed(), "");
}

TEST_F(ReplayManagerGlobalKinds, SoundsAndTheFightStartReachTheAudioTheBattleAndTheCamera) {
    // The battle status is set on the GameCtrl instance, so one must exist before FightStart is
    // played.
    GameCtrl* ctrl = engine::GameObject::Create("GameCtrl")->AddComponent<GameCtrl>();
    ASSERT_EQ(GameCtrl::Instance(), ctrl);
    Play(Single(Kind::FightStart));
    ASSERT_EQ(audio->plays.size(), 1u);
    EXPECT_EQ(audio->plays[0].id, 100002);
    EXPECT_FLOAT_EQ(audio->plays[0].volume, 0.65f);
    EXPECT_EQ(audio->plays[0].at, nullptr);
    EXPECT_EQ(ctrl->curGameStatus, GameCtrl::GameStatus::Fighting);
    // One event has three effects: sound 100002 without a place, the status Fighting, and a single
    // camera call.
    EXPECT_EQ(camera->CameraCalls(), std::deque<std::string>{"SetGuesture 1"});

    // Takes the sound id from its parameter but plays at the same volume of 0.65 as the fight
    // start.
    Play(Event(Kind::AudioCenterPlay, {Value::From(std::int32_t{200})}));
    ASSERT_EQ(audio->plays.size(), 2u);
    EXPECT_EQ(audio->plays[1].id, 200);
    EXPECT_FLOAT_EQ(audio->plays[1].volume, 0.65f);
    Play(Event(Kind::PlaySound, {Value::From(std::string("hit_01"))}));
    // Sounds given by name take another way than those given by id: PlayedSounds lists only
    // hit_01, although two ids were played before it.
    EXPECT_EQ(audio->PlayedSounds(), std::deque<std::string>{"hit_01"});
    EXPECT_EQ(Typed(), "") << "no script message";
}

TEST_F(ReplayManagerGlobalKinds, InitOverClosesTheLoadingScreenAndTellsTheScripts) {
    EXPECT_FALSE(ReplayManager::is_inited());
    // The form without parameters is enough to mark the replay as inited when it is played. Only
    // the planning of pre-loads tells the two forms apart.
    Play(Single(Kind::InitOver));
    EXPECT_TRUE(ReplayManager::is_inited());
    EXPECT_TRUE(HasUi("SceneLoadWindow.CloseView"));
    EXPECT_EQ(Typed(), "PeakPvpSceneLoaded");
}

TEST_F(ReplayManagerGlobalKinds, ATimeScaleEventScalesTheGameWhileTheReplayClockRunsInRealTime) {
    // The event at 0.1 is played in the first engine frame, and the empty frame at 30 keeps the
    // playback running while the clock is measured.
    ASSERT_TRUE(Start({{0.1f, {Event(Kind::TimeScale, {Value::From(2.0f)})}}, {30.0f, {}}}));
    Frames(2);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 2.0f);
    const float before = ReplayManager::time();
    Frames(5);
    // Five engine frames move the replay clock by five steps of kDt, not ten, although the game
    // runs at scale 2. Were the clock scaled, a TimeScale event would also change when the
    // following frames are due.
    EXPECT_NEAR(ReplayManager::time() - before, 5 * kDt, 1e-4);
    ReplayManager::Resume();
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
}

// Mended: a downloaded file can hold anything; an event that does not fit its kind's row is
// dropped with a trace of the frame, the kind and what was wrong.
TEST_F(ReplayManagerGlobalKinds, AnEventThatDoesNotFitItsKindIsDroppedWithATrace) {
    struct Case {
        std::shared_ptr<ReplayDataBase> evt;
        const char* trace;
    };
    // The checks go from coarse to fine: parameters at all, then their number, then the type of
    // each, counted from 0. Types must match exactly, so the double 2.0 is refused where a float32
    // is due. Optional parameters are checked too once they are present, as with the second of
    // UpdateHeroDead and the sixth of RefreshGodHeroActive.
    const std::vector<Case> cases = {
        {Single(Kind::UpdateMorale), "ReplayManager BadEvent=0,UpdateMorale,no parameters"},
        {Event(Kind::UpdateMorale, {Value::From(std::int32_t{1})}),
         "ReplayManager BadEvent=0,UpdateMorale,1 parameters of 2"},
        {Event(Kind::UpdateMorale, {Value::From(std::int32_t{1}), Value::From(2.0f)}),
         "ReplayManager BadEvent=0,UpdateMorale,parameter 1 is not int32"},
        {Event(Kind::UpdateHeroDead, {Value::From(std::int32_t{1}), Value::From(std::int32_t{1})}),
         "ReplayManager BadEvent=0,UpdateHeroDead,parameter 1 is not bool"},
        {Event(Kind::RefreshGodHeroActive,
               {Value::From(std::int32_t{6}), Value::From(true), Value::From(false), Value::From(1.0f),
                Value::From(1.0f), Value::From(1.0f)}),
         "ReplayManager BadEvent=0,RefreshGodHeroActive,parameter 5 is not int32"},
        {Event(Kind::TimeScale, {Value::From(2.0)}),
         "ReplayManager BadEvent=0,TimeScale,parameter 0 is not float32"},
        {Event(Kind::HudPasstive2UI, {Value::From(std::uint16_t{3})}),
         "ReplayManager BadEvent=0,HudPasstive2UI,parameter 0 is not string"},
        {Single(Kind::AudioCenterPlay), "ReplayManager BadEvent=0,AudioCenterPlay,no parameters"},
    };
    for (const Case& c : cases) {
        ClearFired();
        // The traces are not cleared between cases, so the count is compared with the one before.
        const std::size_t before = lines->Count(c.trace);
        Play(c.evt);
        EXPECT_EQ(lines->Count(c.trace), before + 1) << c.trace;
        EXPECT_EQ(Typed(), "") << c.trace;
    }
    // A dropped event must have no partial effect: the TimeScale case left the scale at 1, and
    // AudioCenterPlay made no sound.
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_TRUE(audio->plays.empty());
    // The misfits are found by the checks themselves and not by an exception that is caught and
    // logged later.
    EXPECT_EQ(lines->Count("Exception"), 0u);
}

}  // namespace
}  // namespace replay_test
