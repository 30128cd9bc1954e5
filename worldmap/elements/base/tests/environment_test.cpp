/*
 * Drives the season, day-night and weather managers with a player stepped by hand, and checks the
 * colour settings for rendered elements. A manager test registers recording receivers or a fake
 * loader, changes a state, runs frames of 0.02 seconds and compares what was recorded, the ratio
 * and the number of weather callbacks. The managers, the callback slot and the resource rows are
 * shared by the process, so the fixtures reset them before and after each test. The settings tests
 * need no player: they cover colour lookup, the JSON form and the cached asset.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "assets/worldmap/module_center.h"
#include "assets/worldmap/prefab_loader.h"
#include "config/data_manager.h"
#include "config/generated/records/worldMapRes.h"
#include "foundation/mono/game_single_mgr.h"
#include "platform/base/debug_log.h"
#include "platform/core/game_object.h"
#include "platform/io/text_asset.h"
#include "platform/testing/lifecycle_tracer.h"
#include "platform/testing/scratch_dir.h"
#include "worldmap/elements/base/element_renderer_setting.h"
#include "worldmap/elements/base/environment_links.h"
#include "worldmap/elements/base/season_mgr.h"
#include "worldmap/elements/base/weather_mgr.h"

namespace {

// One call as a receiver saw it; who tells the receivers apart in a log they share.
struct SeasonStep {
    std::string who;
    SeasonEnum pre, cur;
    float ratio;
};

class SeasonRecorder : public ISeason {
public:
    SeasonRecorder(std::string name, std::vector<SeasonStep>* log) : name(std::move(name)), log(log) {}
    void SeasonChange(SeasonEnum preSeason, SeasonEnum season, float ratio) override {
        log->push_back({name, preSeason, season, ratio});
        // Thrown after the entry is logged, so a failing receiver's calls can be seen in the log
        // as well.
        if (throws) throw std::runtime_error("broken receiver");
    }
    std::string name;
    // Not owned. Several recorders write to one log, which makes the order of calls between
    // receivers visible.
    std::vector<SeasonStep>* log;
    bool throws = false;
};

// Entries with the same index in the two vectors come from the same call.
class DayNightRecorder : public IDayNight {
public:
    void DayNightChange(DayNightEnum dayNight, float dayNightRatio) override {
        states.push_back(dayNight);
        ratios.push_back(dayNightRatio);
    }
    std::vector<DayNightEnum> states;
    std::vector<float> ratios;
};

// Managers fresh for each test, the camera's callback counted.
class EnvironmentTest : public engine::testing::PlayerTest {
protected:
    EnvironmentTest() {
        SeasonMgr::Instance().Release();
        FreshDayNight();
        // Set after both managers are fresh, so the count starts with the test's own changes.
        EnvironmentLinks::SetUpdateWeatherCallback([this] { ++weatherUpdates; });
    }
    ~EnvironmentTest() override {
        SeasonMgr::Instance().Release();
        FreshDayNight();
        // The callback captures this fixture, so it must leave the shared slot before the fixture
        // is gone.
        EnvironmentLinks::SetUpdateWeatherCallback(nullptr);
    }
    // Release keeps the day-night state: a fresh manager for every test.
    static void FreshDayNight() {
        DayNightMgr& old = DayNightMgr::Instance();
        old.Release();
        old.UnRigister();
        // Last, because old may refer to a dead object afterwards.
        old.Destroy();
    }
    // The added 0.5 rounds to the nearest frame, since a quotient just under 145 would otherwise
    // be cut to 144. One second is 50 frames.
    void Seconds(float s) { player.RunFrames(static_cast<int>(s / 0.02f + 0.5f)); }

    int weatherUpdates = 0;
};

TEST_F(EnvironmentTest, ASeasonBlendsOverThreeSecondsLastReceiverFirst) {
    SeasonMgr& mgr = SeasonMgr::Instance();
    EXPECT_EQ(mgr.CurrentSeason(), SeasonEnum::Spring);
    std::vector<SeasonStep> log;
    SeasonRecorder a("a", &log), b("b", &log);
    mgr.AddElement(&a);
    mgr.AddElement(&b);
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].ratio, 0.0f) << "told the current state at once";
    // Drops the two entries logged by AddElement, so what follows comes from blend steps alone.
    log.clear();

    mgr.SeasonChange(SeasonEnum::Spring);
    EXPECT_EQ(weatherUpdates, 0) << "the current season: nothing";
    EXPECT_FALSE(mgr.IsBlending());

    mgr.SeasonChange(SeasonEnum::Winter);
    EXPECT_EQ(weatherUpdates, 1);
    EXPECT_EQ(mgr.PrevousSeason(), SeasonEnum::Spring);
    player.RunFrame();
    // One frame is one step, and one step is one call for each of the two receivers.
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].who, "b");
    EXPECT_EQ(log[1].who, "a");
    EXPECT_EQ(log[0].pre, SeasonEnum::Spring);
    EXPECT_EQ(log[0].cur, SeasonEnum::Winter);
    Seconds(1.0f);
    const float mid = mgr.CurrentRatio();
    // About one of three seconds has passed. Bounds instead of a number leave the shape of the
    // easing open.
    EXPECT_GT(mid, 0.0f);
    EXPECT_LT(mid, 1.0f);

    // Winter to Spring, then Summer one second in: the blend starts again from Spring.
    mgr.SeasonChange(SeasonEnum::Spring);
    Seconds(1.0f);
    log.clear();
    mgr.SeasonChange(SeasonEnum::Summer);
    EXPECT_EQ(mgr.CurrentRatio(), 0.0f);
    // Winter, Spring and Summer ran it once each; asking for Spring while it was already current
    // did not.
    EXPECT_EQ(weatherUpdates, 3);
    Seconds(3.0f);
    ASSERT_FALSE(log.empty());
    float last = -1.0f;
    for (const SeasonStep& s : log) {
        // A step left over from a killed blend would show up here as another pair of seasons or as
        // a falling ratio.
        EXPECT_EQ(s.pre, SeasonEnum::Spring);
        EXPECT_EQ(s.cur, SeasonEnum::Summer);
        EXPECT_GE(s.ratio, last);
        last = s.ratio;
    }
    // Exactly 1, since the blend has to finish on its end value and not just near it.
    EXPECT_EQ(last, 1.0f);
    EXPECT_EQ(mgr.CurrentRatio(), 1.0f);
}

TEST_F(EnvironmentTest, LateReceiversThrowingReceiversResetAndRelease) {
    SeasonMgr& mgr = SeasonMgr::Instance();
    std::vector<SeasonStep> log;
    SeasonRecorder broken("broken", &log), steady("steady", &log), late("late", &log);
    mgr.AddElement(&steady);
    // Registered last and so called first: steady gets its step only if the failure before it is
    // contained.
    mgr.AddElement(&broken);
    // Switched on after AddElement, because the call made there is not caught and would end the
    // test.
    broken.throws = true;
    log.clear();
    mgr.SeasonChange(SeasonEnum::Autumn);
    engine::LogCapture capture;
    Seconds(1.0f);
    EXPECT_TRUE(capture.Contains("broken receiver"));
    std::size_t steadySteps = 0;
    for (const SeasonStep& s : log)
        steadySteps += s.who == "steady";
    // One second is 50 frames, with one step in each.
    EXPECT_EQ(steadySteps, 50u) << "the others still get every step";

    log.clear();
    // Read before the join, as the value the newcomer must be given.
    const float now = mgr.CurrentRatio();
    mgr.AddElement(&late);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].ratio, now) << "a receiver joining mid-blend gets the current ratio";
    player.RunFrame();
    // The log now holds the call made on joining, then late, broken and steady from the frame, so
    // index 1 is late and the last entry is steady.
    EXPECT_EQ(log.back().who, "steady");
    EXPECT_EQ(log[1].who, "late") << "then every later step, first as the last registered";

    mgr.Reset();  // a scene change: receivers go, the blend goes on
    EXPECT_EQ(mgr.ReceiverCount(), 0u);
    log.clear();
    // About one second of the blend has already run, so three more are enough to finish it without
    // a receiver.
    Seconds(3.0f);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(mgr.CurrentRatio(), 1.0f);
    EXPECT_EQ(mgr.CurrentSeason(), SeasonEnum::Autumn);

    mgr.SeasonChange(SeasonEnum::Winter);
    mgr.Release();
    // Fetched again because mgr may refer to a dead object after Release. The new manager must
    // show neither Winter nor the blend that was just started.
    SeasonMgr& fresh = SeasonMgr::Instance();
    EXPECT_EQ(fresh.CurrentSeason(), SeasonEnum::Spring);
    EXPECT_EQ(fresh.CurrentRatio(), 0.0f);
    EXPECT_FALSE(fresh.IsBlending());
}

TEST_F(EnvironmentTest, DayAndNightTurnBackFromWhereTheyStand) {
    DayNightMgr& mgr = DayNightMgr::Instance();
    DayNightRecorder r;
    mgr.AddElement(&r);
    // Null is what a receiver is told until the first change.
    ASSERT_EQ(r.states, std::vector<DayNightEnum>{DayNightEnum::Null});

    mgr.DayNightChange(DayNightEnum::Null);
    EXPECT_EQ(mgr.CurrentDayNight(), DayNightEnum::Day) << "null is day";
    // Going from Null to Day counts as a change although the ratio stays at 0.
    EXPECT_EQ(weatherUpdates, 1);
    mgr.DayNightChange(DayNightEnum::Day);
    EXPECT_EQ(weatherUpdates, 1) << "already day";

    mgr.DayNightChange(DayNightEnum::Night);
    Seconds(3.0f);
    EXPECT_EQ(mgr.DayNightOldRatio(), 1.0f);
    mgr.DayNightChange(DayNightEnum::Day);
    // Half of the way back in time, so the ratio is strictly between night and day.
    Seconds(1.5f);
    const float stood = mgr.DayNightOldRatio();
    EXPECT_GT(stood, 0.0f);
    EXPECT_LT(stood, 1.0f);
    r.ratios.clear();
    mgr.DayNightChange(DayNightEnum::Night);
    player.RunFrame();
    ASSERT_FALSE(r.ratios.empty());
    // A frame is 1/150 of the blend, so the first step lies just above the old ratio. A restart
    // from 0 would fall below this range and a jump to 1 above the next one.
    EXPECT_GE(r.ratios.front(), stood) << "up again from where it stood";
    EXPECT_LT(r.ratios.front(), stood + 0.05f);
    Seconds(2.9f);
    // 1 + 145 frames have run out of 150. The ten frames below pass the end, which shows that a
    // partial way back up still takes the full three seconds.
    EXPECT_LT(mgr.DayNightOldRatio(), 1.0f);
    Seconds(0.2f);
    EXPECT_EQ(mgr.DayNightOldRatio(), 1.0f) << "three more seconds";
    EXPECT_EQ(r.states.back(), DayNightEnum::Night);

    mgr.DayNightChange(DayNightEnum::Day);
    mgr.Reset();  // Release: the blend is killed where it stands, the state stays
    // Read after the reset and compared a second later: a tween still alive would have moved it
    // towards day.
    const float kept = mgr.DayNightOldRatio();
    Seconds(1.0f);
    EXPECT_EQ(mgr.DayNightOldRatio(), kept);
    EXPECT_EQ(mgr.CurrentDayNight(), DayNightEnum::Day);
    EXPECT_EQ(mgr.ReceiverCount(), 0u);
}

// Hands out a new effect object a frame later, and records what comes back.
class FakePrefabLoader : public WorldMapSystem::AssetLoad::PrefabLoader {
public:
    using PrefabLoader::LoadPrefab;
    // Only queues the request, so a test can change the weather, destroy the camera or reset the
    // manager before the effect arrives.
    void LoadPrefab(const std::string& path, const ObjectCallback& callBack, eResCachePolicy) override {
        pending.push_back({path, callBack});
    }
    void Recive(const std::string& path, engine::Object*, bool isDestroy,
                const WorldMapSystem::AssetLoad::RestoreFun&) override {
        // The suffix separates effects that were destroyed from those handed back for reuse; the
        // lists expected below have none.
        returned.push_back(path + (isDestroy ? " destroyed" : ""));
    }
    // Delivers every pending load.
    void Deliver() {
        // Taken out first, so that a callback which asks for another load adds to a new queue and
        // not to the one being walked.
        auto now = std::move(pending);
        pending.clear();
        // Effect/Missing arrives as null and plays the part of a failed load.
        for (auto& [path, callback] : now)
            callback(path == "Effect/Missing" ? nullptr : engine::GameObject::Create(path));
    }
    std::vector<std::pair<std::string, ObjectCallback>> pending;
    std::vector<std::string> returned;
};

class WeatherTest : public EnvironmentTest {
protected:
    WeatherTest() {
        // The rows cover three cases: two effects that load, one that has a row but fails to load,
        // and one kind with no row.
        auto rows = std::make_shared<DataIndex::RowList<::worldMapRes>>();
        const std::pair<int, const char*> res[] = {
            {3500, "Effect/Rain"}, {3501, "Effect/Thunder"}, {3503, "Effect/Missing"}};  // no snow row
        for (const auto& [id, path] : res) {
            auto row = std::make_unique<::worldMapRes>();
            row->Id = id;
            row->buildModel = path;
            rows->push_back(std::move(row));
        }
        DataManager::Instance().worldMapResData = rows;
        auto made = std::make_unique<FakePrefabLoader>();
        // ModuleCenter takes ownership below. This pointer is good until the destructor replaces
        // the loader.
        loader = made.get();
        ModuleCenter::SetprefabLoader(std::move(made));
        // Runs with the new loader in place, so effects left by an earlier test come back through
        // it; the next line forgets those returns.
        WeatherMgr::Instance().Reset();
        loader->returned.clear();
    }
    ~WeatherTest() override {
        // Before the loader is removed, because Reset hands the effects back through it.
        WeatherMgr::Instance().Reset();
        ModuleCenter::SetprefabLoader(nullptr);
        DataManager::Instance().worldMapResData = nullptr;
    }
    // One flag per loaded effect, in the order of Effects(): rain first, then thunder.
    static std::vector<bool> Shown() {
        std::vector<bool> out;
        for (WeatherParams* p : WeatherMgr::Instance().Effects())
            out.push_back(p->GetGameObject()->ActiveSelf());
        return out;
    }

    FakePrefabLoader* loader = nullptr;
};

TEST_F(WeatherTest, EffectsLoadUnderTheCameraAndShowByKind) {
    WeatherMgr& mgr = WeatherMgr::Instance();
    engine::GameObject* camera = engine::GameObject::Create("MapCamera");
    mgr.Init(camera);
    mgr.Init(camera);  // once until Reset
    ASSERT_EQ(loader->pending.size(), 3u) << "rows without a resource row are skipped";
    loader->Deliver();
    const auto effects = mgr.Effects();
    ASSERT_EQ(effects.size(), 2u) << "a failed load is left out";
    EXPECT_EQ(effects[0]->Weather(), WeatherEnum::Rain);
    EXPECT_EQ(effects[1]->Weather(), WeatherEnum::Thunderstorm);
    EXPECT_EQ(effects[0]->GetTransform()->Parent(), camera->GetTransform());
    // Arrival alone shows nothing; an effect waits for a WeatherChange.
    EXPECT_EQ(Shown(), (std::vector<bool>{false, false}));

    mgr.WeatherChange(WeatherEnum::Thunderstorm);
    EXPECT_EQ(Shown(), (std::vector<bool>{false, true}));
    EXPECT_EQ(weatherUpdates, 1);
    // Hidden without the manager knowing, so only applying the visibility again can bring it back.
    effects[1]->GetGameObject()->SetActive(false);
    mgr.WeatherChange(WeatherEnum::Thunderstorm);
    EXPECT_EQ(Shown(), (std::vector<bool>{false, true})) << "visibility applied again";
    EXPECT_EQ(weatherUpdates, 1) << "the same weather: no callback";
    mgr.WeatherChange(WeatherEnum::Sunny);
    // Neither loaded effect belongs to Sunny, so both are hidden.
    EXPECT_EQ(Shown(), (std::vector<bool>{false, false}));
    EXPECT_EQ(weatherUpdates, 2);

    mgr.Reset();
    EXPECT_EQ(loader->returned, (std::vector<std::string>{"Effect/Rain", "Effect/Thunder"}));
    EXPECT_TRUE(mgr.Effects().empty());
    EXPECT_EQ(mgr.CurrentWeather(), WeatherEnum::Sunny) << "the weather stays";
    mgr.Init(camera);
    // Deliver had emptied the queue, so these three are new requests.
    EXPECT_EQ(loader->pending.size(), 3u) << "loaded again after Reset";
}

TEST_F(WeatherTest, LateEffectsWithoutCameraAndLoadsFromBeforeAReset) {
    WeatherMgr& mgr = WeatherMgr::Instance();
    engine::GameObject* camera = engine::GameObject::Create("MapCamera");
    // Turns false once the object is destroyed, which the raw pointer cannot show.
    const engine::Ref<engine::GameObject> cameraRef(camera);
    mgr.Init(camera);
    mgr.WeatherChange(WeatherEnum::Rain);  // before the effects arrive
    engine::Destroy(camera);
    // The destruction takes effect with the frame, and the check below makes sure of it before the
    // effects arrive.
    player.RunFrame();
    ASSERT_FALSE(cameraRef);
    engine::LogCapture log;
    loader->Deliver();
    EXPECT_TRUE(log.Contains("-------------cameraObj-----"));
    ASSERT_EQ(mgr.Effects().size(), 2u);
    // With the camera gone the effects are still taken in, only without a parent.
    EXPECT_EQ(mgr.Effects()[0]->GetTransform()->Parent(), nullptr);
    EXPECT_EQ(Shown(), (std::vector<bool>{false, false})) << "hidden until the next WeatherChange";
    mgr.WeatherChange(WeatherEnum::Rain);
    EXPECT_EQ(Shown(), (std::vector<bool>{true, false}));

    mgr.Reset();
    // The Reset above returned the two effects in use; they must not be mixed up with the late
    // ones.
    loader->returned.clear();
    mgr.Init(nullptr);
    mgr.Reset();  // the loads of that Init are still out
    loader->Deliver();
    EXPECT_TRUE(mgr.Effects().empty()) << "late effects of an old Init are not taken in";
    // Two and not three: the failed load gave no object to return.
    EXPECT_EQ(loader->returned, (std::vector<std::string>{"Effect/Rain", "Effect/Thunder"}));
}

engine::Color Rgba(float r, float g, float b, float a) {
    return {r, g, b, a};
}

// Makes a setting whose 16 day colours all differ, so an entry read back into the wrong season or
// part changes the text. The step of 0.03125 is 1/32 and the other values are short binary
// fractions too, which lets the tests compare floats exactly.
ElementRendererSetting SampleSetting() {
    ElementRendererSetting s;
    ElementRendererCfg* cfgs[] = {&s.InternalCity, &s.MapGrid, &s.FogColor, &s.WaterColor};
    float base = 0.0f;
    for (ElementRendererCfg* c : cfgs) {
        DayNightColorGroup* groups[] = {&c->Spring, &c->Summer, &c->Autumn, &c->Winter};
        for (DayNightColorGroup* g : groups) {
            g->Day = Rgba(base, 0.5f, 1.0f, 1.0f);
            g->Night = Rgba(base + 0.25f, 0.25f, 0.0f, 0.5f);
            base += 0.03125f;
        }
        c->Snow = 0.75f;
        c->Lamplight = Rgba(1.0f, 0.875f, 0.5f, 1.0f);
    }
    s.CampColor.CampColorCfg = {Rgba(1, 1, 1, 1), Rgba(0, 1, 0, 1), Rgba(1, 0, 0, 1), Rgba(0, 0, 1, 1)};
    return s;
}

TEST(ElementRendererSettingTest, ColoursBySeasonDayNightAndCamp) {
    ElementRendererCfg cfg;
    cfg.Winter = {Rgba(1.0f, 0.0f, 0.5f, 1.0f), Rgba(0.0f, 1.0f, 0.5f, 0.0f)};
    const engine::Color c = cfg.GetColor(SeasonEnum::Winter, 0.25f);
    // A quarter of the way from day to night: red 1 to 0 gives 0.75, green 0 to 1 gives 0.25, blue
    // is equal on both sides, and alpha 1 to 0 gives 0.75.
    EXPECT_EQ(c, Rgba(0.75f, 0.25f, 0.5f, 0.75f));
    EXPECT_EQ(cfg.Winter.Item(-1.0f), cfg.Winter.Day) << "clamped";
    EXPECT_EQ(cfg.Winter.Item(2.0f), cfg.Winter.Night);
    // Caught by hand because the message is checked too; ADD_FAILURE covers the case where nothing
    // is thrown.
    try {
        cfg.Item(SeasonEnum::None);
        ADD_FAILURE();
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "key");
    }
    const ElementRendererSetting s = SampleSetting();
    EXPECT_EQ(s.CampColor.Item(CampEnum::Enemy), Rgba(1, 0, 0, 1));
    try {
        // There are four camp colours, so 7 has none.
        s.CampColor.Item(static_cast<CampEnum>(7));
        ADD_FAILURE();
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "camp");
    }
}

TEST(ElementRendererSettingTest, TheAssetFormReadsBackAndNamesWhatIsWrong) {
    const ElementRendererSetting s = SampleSetting();
    const ElementRendererSetting back = ElementRendererSetting::FromJson(s.ToJson());
    EXPECT_EQ(back.ToJson(), s.ToJson());
    EXPECT_EQ(back.WaterColor.Winter.Night, s.WaterColor.Winter.Night);
    EXPECT_EQ(back.MapGrid.Snow, 0.75f);

    const std::string good = s.ToJson();
    struct Bad {
        std::string text;
        const char* named;
    };
    // Changes the first occurrence only, which is why the errors below name InternalCity and
    // Spring. The searched text must occur in the good form, or replace throws.
    auto without = [&](const std::string& from, const std::string& cut) {
        std::string t = good;
        const auto at = t.find(from);
        t.replace(at, from.size(), cut);
        return t;
    };
    // Each text breaks one thing, and the message has to say where. 1e300 is a valid JSON number
    // but far beyond the largest float, and the last case turns four colour parts into five.
    const Bad cases[] = {
        {"{", "not JSON"},
        {"[]", "(root): expected an object"},
        {without("\"FogColor\"", "\"Fog\""), "unknown entry \"Fog\""},
        {without("\"Lamplight\"", "\"Lamp\""), "InternalCity: unknown entry \"Lamp\""},
        {without("\"Snow\": 0.75", "\"Snow\": \"a lot\""), "InternalCity.Snow: expected a number"},
        {without("\"Snow\": 0.75", "\"Snow\": 1e300"), "InternalCity.Snow: not a finite float"},
        {without("\"Day\": [", "\"Day\": [1, "), "InternalCity.Spring.Day: expected [r, g, b, a]"},
    };
    for (const Bad& b : cases) {
        try {
            ElementRendererSetting::FromJson(b.text);
            ADD_FAILURE() << b.named;
        } catch (const ElementRendererSettingError& e) {
            EXPECT_NE(std::string(e.what()).find(b.named), std::string::npos) << e.what();
        }
    }
}

// A missing asset is read and logged once, not on every blend step of every shown element; the
// failure holds until the cache is dropped or the content root changes.
TEST(ElementRendererSettingTest, CurrentCfgLoadsTheBuiltInAssetOnce) {
    engine::test::ScratchDir dir;
    engine::ContentRoot::SetPath(dir.Path());
    // Drops whatever an earlier test left cached, be it a setting or a failure.
    ElementRendererSetting::ResetCurrent();
    std::filesystem::create_directories(dir / "Resources/Setting");
    {
        engine::LogCapture log;
        for (int i = 0; i < 100; ++i)
            EXPECT_EQ(ElementRendererSetting::CurrentCfg(), nullptr);
        EXPECT_EQ(log.CountContaining("Resources/Setting/Element Renderer Setting.json"), 1u);
        // The temporary stream closes at the end of this statement, so the file is complete before
        // the next call.
        std::ofstream(dir / "Resources/Setting/Element Renderer Setting.json") << SampleSetting().ToJson();
        EXPECT_EQ(ElementRendererSetting::CurrentCfg(), nullptr) << "the failure is remembered";
        engine::test::ScratchDir other;
        engine::ContentRoot::SetPath(other.Path());
        EXPECT_EQ(ElementRendererSetting::CurrentCfg(), nullptr);
        EXPECT_EQ(log.CountContaining("Resources/Setting/Element Renderer Setting.json"), 2u)
            << "another content root is tried";
        // Set back before the block ends, while the other directory still exists.
        engine::ContentRoot::SetPath(dir.Path());
    }
    // Coming back to the first root is a change of root as well, so the remembered failure is
    // dropped and the file written above is found.
    const ElementRendererSetting* cfg = ElementRendererSetting::CurrentCfg();
    ASSERT_NE(cfg, nullptr) << "tried again under another root";
    EXPECT_EQ(cfg->CampColor.Item(CampEnum::My), Rgba(0, 0, 1, 1));
    // With the file gone, the same pointer can only come from the cache.
    std::filesystem::remove(dir / "Resources/Setting/Element Renderer Setting.json");
    EXPECT_EQ(ElementRendererSetting::CurrentCfg(), cfg) << "cached";
    // Later tests must see neither this setting nor the scratch root. cfg is not used after this.
    ElementRendererSetting::ResetCurrent();
    engine::ContentRoot::Reset();
}

}  // namespace
