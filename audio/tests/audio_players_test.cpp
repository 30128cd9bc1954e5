/*
 * Plays sounds through the player components, the scene, rain and button components, and the
 * battle and UI links, then checks which audio source sounds and how loudly. The fixture's loader
 * answers at once, so most results can be checked right after a call. Time passes only through
 * Frames, at 1/32 s a frame, and the waits are chosen to fall just before or after a clip's or a
 * delay's end.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "audio/bgm_audio.h"
#include "audio/sound_components.h"
#include "audio/tests/audio_fixture.h"
#include "audio/tests/audio_tools.h"
#include "battle/units/battle_links.h"
#include "battle/units/i_audio_links.h"
#include "foundation/patch/patch_hook.h"
#include "platform/base/application.h"
#include "platform/io/player_prefs.h"
#include "platform/testing/scratch_dir.h"
#include "ui/framework/ui_links.h"
#include "ui/framework/windows/window_manager.h"

namespace {

using audiotest::AudioTest;
using audiotest::Row;

class PlayersTest : public AudioTest {
protected:
    PlayersTest() { engine::Application::SetPersistentDataPath(prefs.Path().string()); }
    ~PlayersTest() override {
        // Preferences are emptied and closed while the folder is still there and the path to it is
        // still set, so values such as "music" do not reach the next test.
        engine::PlayerPrefs::DeleteAll();
        engine::PlayerPrefs::Close();
        // The registry outlives the test, and the replacement holds a pointer to a string local to
        // that test, so it must be cleared. The pointer stays null in tests that replaced nothing.
        if (windowOpen) windowOpen->Clear();
        engine::Application::Reset();
    }

    // A player of kind T on its own object with an audio source.
    template <class T>
    T& Player(const std::string& name) {
        engine::GameObject* obj = engine::GameObject::Create(name);
        // The source is added first so that it is already on the object when T is added.
        obj->AddComponent<engine::AudioSource>();
        return *obj->AddComponent<T>();
    }
    // WindowManager.IsWindowOpen answers from `open` (the window manager is not built here).
    void WindowsOpen(const std::string* open) {
        windowOpen = Rw::Patch::Registry::Instance().Find("WindowManager", "IsWindowOpen");
        ASSERT_NE(windowOpen, nullptr);
        // Captures the pointer and not the text, so a test changes the answer by editing its
        // string, which must outlive the calls.
        windowOpen->Set<bool(WindowManager*, const std::string&)>(
            [open](WindowManager*, const std::string& name) { return *open == name; });
    }
    // Finds the sound by its object's name, the clip name plus "_sound". A missing object, a
    // missing source and a stopped source all give false.
    static bool Sounding(const std::string& clip) {
        engine::GameObject* obj = engine::GameObject::Find(clip + "_sound");
        auto* source = obj ? obj->GetComponent<engine::AudioSource>() : nullptr;
        return source && source->IsPlaying();
    }

    engine::test::ScratchDir prefs;
    Rw::Patch::SlotBase* windowOpen = nullptr;
};

TEST_F(PlayersTest, VoicesFollowTheStoredMusicSwitch) {
    loader->Add("voice_hero1", 2.0f);
    auto& bgm = Player<BgmAudio>("BgmAudio");
    auto& hero = Player<BgmAudioHero>("BgmAudioHero");
    // Set low so that the full volume checked below shows this setting does not touch voices.
    bgm.SetSoundVolume(30);
    engine::PlayerPrefs::SetString("music", "0");
    bgm.PlaySound("voice_hero1", 1.0f);
    EXPECT_FALSE(hero.mAudio->Enabled());
    EXPECT_FALSE(hero.mAudio->IsPlaying());
    // A missing key counts as music switched on.
    engine::PlayerPrefs::DeleteKey("music");
    bgm.PlaySound("voice_hero1", 1.0f);
    EXPECT_TRUE(hero.mAudio->IsPlaying());
    EXPECT_FLOAT_EQ(hero.mAudio->Volume(), 1.0f) << "voices ignore the sound volume";
    EXPECT_EQ(hero.mAudio->Priority(), 0);
}

TEST_F(PlayersTest, AVoiceDuringAnotherIsDropped) {
    loader->Add("voice_a", 2.0f);
    loader->Add("voice_b", 1.0f);
    auto& hero = Player<BgmAudioHero>("BgmAudioHero");
    hero.PlayBgMusic("voice_a");
    // 16 frames are 0.5 s, well inside the first voice's 2 s.
    Frames(16);
    hero.PlayBgMusic("voice_b");
    EXPECT_EQ(hero.mAudio->Clip()->Name(), "voice_a");
    Frames(50);  // past the first voice's 2 s
    // The dropped voice was not queued, so it has to be asked for again.
    hero.PlayBgMusic("voice_b");
    EXPECT_EQ(hero.mAudio->Clip()->Name(), "voice_b");
}

TEST_F(PlayersTest, TeamBornWaitsWhileTheSoldierBagIsOpen) {
    loader->Add("team_born", 1.0f);
    auto& bgm = Player<BgmAudio>("BgmAudio");
    std::string open = "SoldierBagWindow";
    WindowsOpen(&open);
    bgm.PlaySound("team_born", 1.0f);
    EXPECT_FALSE(Sounding("team_born"));
    // An empty string matches no window name, so the same call now goes through.
    open.clear();
    bgm.PlaySound("team_born", 1.0f);
    EXPECT_TRUE(Sounding("team_born"));
}

TEST_F(PlayersTest, QuietMusicPlayersPlayNothing) {
    loader->Add("battle_go", 3.0f);
    auto& third = Player<BgmAudio3>("BgmAudio3");
    // 5 is the highest volume checked that stays silent and 6 already plays. The volume is tested
    // before the load, so the loader sees no request at 5.
    third.SetMusicVolume(5);
    third.PlayBgMusic("battle_go");
    EXPECT_FALSE(third.IsPlaying());
    EXPECT_TRUE(loader->loads.empty()) << "nothing is loaded either";
    third.SetMusicVolume(6);
    third.PlayBgMusic("battle_go");
    EXPECT_TRUE(third.IsPlaying());
    EXPECT_EQ(third.GetAudioClipName(), "battle_go");
}

TEST_F(PlayersTest, SceneSoundSwitchesIdsAndWaitsForItsObject) {
    loader->Add("amb12", 5.0f);
    loader->Add("amb15", 5.0f);
    Rows(Row(12, 1, "amb12", [](musicControl& r) { r.IsLoop = 1; }), Row(15, 1, "amb15", [](musicControl& r) {
             r.IsLoop = 1;
             r.Switch = 1;
         }));
    // Both rows have type 1 and so share this source, which makes its clip show which id is
    // playing.
    AudioSourceClipBase* other = Centre().GetAudioSource(1);
    engine::GameObject* obj = engine::GameObject::Create("scene");
    auto* scene = obj->AddComponent<AudioScenePlay>();
    scene->SetAudioID(12);
    ASSERT_EQ(other->MainAudioSource()->Clip()->Name(), "amb12");
    scene->SetAudioID(15);
    EXPECT_EQ(other->MainAudioSource()->Clip()->Name(), "amb15");
    EXPECT_TRUE(other->isPlaying());
    obj->SetActive(false);
    // On an inactive object the old id stops at once, while the new one is kept and starts when
    // the object becomes active.
    scene->SetAudioID(12);
    EXPECT_FALSE(other->isPlaying()) << "15 stopped, 12 waits for the object";
    obj->SetActive(true);
    EXPECT_EQ(other->MainAudioSource()->Clip()->Name(), "amb12");
    EXPECT_TRUE(other->isPlaying());
}

TEST_F(PlayersTest, RainStartsTwoSecondsAfterItIsEnabled) {
    for (const char* stored : {"0", "1"}) {
        // The key must keep this spelling, as the stored value decides whether the source is
        // switched on below.
        engine::PlayerPrefs::SetString("voluem", stored);
        engine::GameObject* obj = engine::GameObject::Create("rain");
        auto* source = obj->AddComponent<engine::AudioSource>();
        obj->AddComponent<RainSound>();
        EXPECT_FALSE(source->Enabled());
        // 63 frames are 1.97 s, just short of the delay, and the two that follow bring it to 2.03
        // s.
        Frames(63);
        EXPECT_FALSE(source->Enabled()) << stored;
        Frames(2);
        EXPECT_EQ(source->Enabled(), std::string(stored) == "1") << stored;
    }
}

TEST_F(PlayersTest, BattleCallsReachTheAudio) {
    loader->Add("walldie", 1.0f);
    loader->Add("battle_go", 3.0f);
    loader->Add("skill_fire", 1.0f);
    Rows(Row(1300033, 1, "skill_fire"));
    // Called only to create the centre, which the play by id below needs.
    Centre();
    Player<BgmAudio>("BgmAudio");
    // PlayBgMusic and StopMusic act on BgmAudio3, while the calls ending in 2 act on BgmAudio2, so
    // both must exist before the links are used.
    auto& third = Player<BgmAudio3>("BgmAudio3");
    auto& second = Player<BgmAudio2>("BgmAudio2");
    IAudioLinks& audio = BattleLinks::Audio();
    audio.Play(1300033, 0.65f, nullptr);
    EXPECT_TRUE(Centre().GetAudioSource(1)->isPlaying());
    audio.PlaySound("walldie", 1.0f);
    EXPECT_TRUE(Sounding("walldie"));
    audio.PlayBgMusic("battle_go");
    EXPECT_TRUE(third.IsPlaying());
    audio.StopMusic();
    EXPECT_FALSE(third.IsPlaying());
    audio.PlayBgMusic2("battle_go");
    EXPECT_TRUE(second.IsPlaying());
    audio.StopMusic2();
    EXPECT_FALSE(second.IsPlaying());
    EXPECT_EQ(audio.GetMusicByid(1300033), "skill_fire");
    // An id without a row gives an empty string.
    EXPECT_EQ(audio.GetMusicByid(1), "");
}

TEST_F(PlayersTest, AClickOnAButtonPlaysItsSoundAtTheButtonVolume) {
    loader->Add("click", 0.3f);
    Rows(Row(500001, 2, "click"));
    Centre();
    engine::GameObject* button = engine::GameObject::Create("button");
    button->AddComponent<AudioPlay>()->AudioID = 500001;
    UILinks::AudioPlayClick().PlayClick(*button);
    // Both start at values the click cannot give, so the checks pass only if GetCurrentBGMId fills
    // them in.
    std::int32_t id = 0;
    float value = 0.0f;
    Centre().GetCurrentBGMId(id, value);
    EXPECT_EQ(id, 500001);
    EXPECT_FLOAT_EQ(value, 0.65f);
    EXPECT_TRUE(Centre().GetAudioSource(2)->isPlaying());
}

TEST_F(PlayersTest, KeptSoundsReplaceTheirNamesakeAndAMissingClipIsLogged) {
    loader->Add("drum", 2.0f);
    auto& bgm = Player<BgmAudio>("BgmAudio");
    audiotest::LogLines log;
    // The loader has no clip of this name and answers null, which must end in a log line and not
    // in a sound.
    bgm.PlaySound1("nothing", 1.0f);
    EXPECT_TRUE(log.Has("音频文件未找到:nothing"));
    bgm.PlaySound1("drum", 1.0f);
    EXPECT_TRUE(Sounding("drum"));
    bgm.StopSound1("drum");
    Frames(1);
    EXPECT_FALSE(Sounding("drum"));
}

TEST_F(PlayersTest, GetMusicByidAnswersEmptyBeforeTheTable) {
    auto& bgm = Player<BgmAudio>("BgmAudio");
    // No rows are bound yet, so the lookup has to cope with a null table.
    EXPECT_EQ(bgm.GetMusicByid(7), "");
    Rows(Row(7, 1, "first"), Row(7, 1, "second"));
    EXPECT_EQ(bgm.GetMusicByid(7), "first") << "the first row of an id wins";
}

}  // namespace
