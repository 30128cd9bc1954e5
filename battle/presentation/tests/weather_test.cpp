// The battle weather: effects under the main camera from the weather rows, the weather sounds,
// the timed switch and its return, and the fight weather on the camera's arrival.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/presentation/camera_stats.h"
#include "battle/presentation/presentation_links.h"
#include "battle/presentation/tests/camera_fixture.h"
#include "battle/units/i_presentation_links.h"
#include "config/generated/records/weather.h"
#include "foundation/patch/patch_hook.h"
#include "platform/resource/resource_component.h"
#include "util/game_entry.h"
#include "util/p.h"

namespace camera_test {
namespace {

using GameType = GameCtrl::GameType;

// The weather warnings P writes (P::LogWarning itself writes nothing).
class Warnings {
public:
    Warnings() : m_slot(Rw::Patch::Registry::Instance().Find("P", "LogWarning")) {
        m_slot->Set<void(P*, const LogValue&)>([this](P*, const LogValue& m) { lines.push_back(m.Text()); });
    }
    ~Warnings() { m_slot->Clear(); }
    std::vector<std::string> lines;

private:
    Rw::Patch::SlotBase* m_slot;
};

class WeatherTest : public CameraFixture {
protected:
    WeatherTest() {
        // Rows by id: calm effect, fight effect.
        const std::vector<std::pair<std::string, std::string>> rows = {
            {"Eff_sun_calm", "Eff_sun"},   {"0", "Eff_wind"}, {"0", "Eff_wind2"},
            {"Eff_rain_calm", "Eff_rain"}, {"0", "Eff_snow"}, {"0", "0"},
        };
        auto list = std::make_shared<DataIndex::RowList<::weather>>();
        for (std::size_t i = 0; i < rows.size(); ++i) {
            auto row = std::make_unique<::weather>();
            row->Id = static_cast<std::int32_t>(i + 1);
            row->effectName1 = rows[i].first;
            row->effectName2 = rows[i].second;
            for (const std::string& name : {rows[i].first, rows[i].second})
                if (name != "0")
                    dir.Write("Assets/Art/Effect/Prefab/" + name + ".prefab",
                              R"({"name": ")" + name + R"("})");
            list->push_back(std::move(row));
        }
        Use(DataManager::Instance().weatherData, DataIndex::BoundList<::weather>(list));
        GameEntry::EnsureUpdateRunner();
        GameEntry::SetResource(
            std::make_shared<engine::ResourceComponent>(dir.Path(), engine::AssetFolder::ReadOn::Caller));
    }
    ~WeatherTest() override { GameEntry::SetResource(nullptr); }

    BattleWeather& Weather() {
        return static_cast<PresentationLinks&>(BattleLinks::Presentation()).Weather();
    }
    // The names of the camera's children, "!" before an inactive one.
    std::string Children() {
        std::string out;
        engine::Transform* t = CameraTransform();
        for (int i = 0; i < t->ChildCount(); ++i) {
            engine::GameObject* go = t->GetChild(i)->GetGameObject();
            if (go->IsMarkedForDestroy()) continue;
            out += (out.empty() ? "" : " ") + std::string(go->ActiveSelf() ? "" : "!") + go->Name();
        }
        return out;
    }
    std::string LastMusic() { return audio->MusicCalls().empty() ? "" : audio->MusicCalls().back(); }
    void Show(std::int32_t id, bool fight, bool sound) {
        team->curWeather = id;
        BattleLinks::Presentation().AddWeatherEffect(fight, sound);
        Frames(3);
    }
};

TEST_F(WeatherTest, EffectsAndSoundsByWeather) {
    struct Case {
        std::int32_t id;
        std::string effect;
        std::string music;
    };
    const Case cases[] = {
        {2, "Eff_wind", "BgmAudio2.PlayBgMusic weather_wind"},
        {3, "Eff_wind2", "BgmAudio2.PlayBgMusic weather_wind"},
        {4, "Eff_rain", "BgmAudio2.PlayBgMusic weather_rain"},
        {5, "Eff_snow", "BgmAudio2.PlayBgMusic weather_snow"},
        {1, "Eff_sun", "BgmAudio2.StopMusic"},
    };
    for (const Case& c : cases) {
        Show(c.id, true, true);
        EXPECT_EQ(c.effect, Children()) << c.id << ": one effect, the last destroyed";
        EXPECT_EQ(c.music, LastMusic()) << c.id;
        EXPECT_EQ(c.id, Weather().GetStats().weather);
        EXPECT_EQ(c.effect, ctrl->weatherEffect->Name());
    }
    EXPECT_EQ(4, Weather().GetStats().sounds) << "the sun plays nothing";
}

TEST_F(WeatherTest, CalmWithoutSoundAndZeroShowsNothing) {
    Show(4, false, false);
    EXPECT_EQ("Eff_rain_calm", Children());
    EXPECT_EQ("BgmAudio2.StopMusic", LastMusic());
    EXPECT_EQ(0, Weather().GetStats().sounds);
    Show(2, false, true);
    EXPECT_EQ("", Children()) << "effect name \"0\"";
    EXPECT_EQ(0, Weather().GetStats().sounds);
}

TEST_F(WeatherTest, TimedSwitchReturns) {
    Warnings warnings;
    Show(1, true, false);
    BattleLinks::Presentation().ChangeWeather(4, 1.0f);
    Frames(3);
    EXPECT_EQ("!Eff_sun Eff_rain", Children());
    EXPECT_EQ(4, team->curWeather);
    EXPECT_EQ("BgmAudio2.PlayBgMusic weather_rain", LastMusic());
    Frames(52);
    EXPECT_EQ(1, team->curWeather);
    EXPECT_EQ("Eff_sun !Eff_rain", Children());
    // Back to a weather whose fight effect is "0": the warning, every effect left inactive.
    team->curWeather = 6;
    BattleLinks::Presentation().ChangeWeather(5, 0.5f);
    Frames(30);
    EXPECT_EQ(6, team->curWeather);
    EXPECT_EQ(std::vector<std::string>{"天气特效ID错误： 6"}, warnings.lines);
    EXPECT_EQ("!Eff_sun !Eff_rain !Eff_snow", Children());
}

// Mended: a second switch before the first returned ends on the weather from before both.
TEST_F(WeatherTest, OverlappingSwitchesEndOnTheWeatherFromBeforeBoth) {
    Show(1, true, false);
    BattleLinks::Presentation().ChangeWeather(4, 1.0f);
    Frames(10);
    BattleLinks::Presentation().ChangeWeather(5, 1.0f);
    Frames(3);
    EXPECT_EQ(1, ctrl->lastWeather);
    Frames(40);
    EXPECT_EQ(5, team->curWeather) << "the first return was cancelled";
    Frames(20);
    EXPECT_EQ(1, team->curWeather);
    EXPECT_EQ("Eff_sun !Eff_rain !Eff_snow", Children());
}

// Mended: a request whose effect still loads when the next one comes hangs nothing; the later
// weather is the only one shown.
TEST_F(WeatherTest, ALaterRequestSupersedesALoadingOne) {
    team->curWeather = 4;
    BattleLinks::Presentation().AddWeatherEffect(false, false);
    BattleLinks::Presentation().AddWeatherEffect(true, true);
    Frames(3);
    EXPECT_EQ("Eff_rain", Children());
    EXPECT_EQ(1, Weather().GetStats().sounds);
}

// Mended: an id outside the table is reported once by id and shows nothing.
TEST_F(WeatherTest, IdOutsideTheTableIsReportedOnce) {
    flow_test::LogCapture log;
    Show(1, true, false);
    team->curWeather = 99;
    BattleLinks::Presentation().AddWeatherEffect(true, true);
    BattleLinks::Presentation().ChangeWeather(99, 1.0f);
    BattleLinks::Presentation().ChangeWeather(0, 1.0f);
    Frames(3);
    EXPECT_EQ("", Children());
    EXPECT_EQ(1u, log.Count("weather id 99 is not in the weather table"));
    EXPECT_EQ(1u, log.Count("weather id 0 is not in the weather table"));
}

// The camera's view switches take the weather down; the arrival shows the fight weather with its
// sound, the way back to the initial view the calm one.
TEST_F(WeatherTest, CameraViewsShowTheWeather) {
    ctrl->mGameType = GameType::PVE;
    Show(4, false, false);
    Target target({0, 0, 10});
    camera->AddTarget(&target);
    EXPECT_GT(0.0f, BattlePresentation::GetCameraStats().arrival) << "none arrived yet";
    camera->SwitchView(true);
    EXPECT_EQ("", Children());
    Frames(25);
    EXPECT_EQ("Eff_rain", Children());
    EXPECT_EQ("BgmAudio2.PlayBgMusic weather_rain", LastMusic());
    // The result line's fields: the move's game seconds, the weather shown, the sounds played.
    const BattlePresentation::CameraStats stats = BattlePresentation::GetCameraStats();
    EXPECT_NEAR(camera->ArrivalSeconds(), stats.arrival, 0.0f);
    EXPECT_GE(stats.arrival, 0.3f);
    EXPECT_LE(stats.arrival, 0.36f);
    EXPECT_EQ(4, stats.weather);
    EXPECT_EQ(1, stats.sounds);
    camera->SwitchSoldierBagView(2, true);
    Frames(3);
    EXPECT_EQ("Eff_rain_calm", Children());
}

}  // namespace
}  // namespace camera_test
