/*
 * Checks a service component that estimates the server's clock, formats countdowns and dates,
 * checks a heartbeat per connection kind and passes frame, pause and quit events on. Fakes for its
 * helpers are handed in through static setters before the service is made and record the calls
 * they get. Those settings outlive a player, so the fixture withdraws them after each test, while
 * Start can replace player and service within one. Apart from the half-hour zone test, which reads
 * the system clock, time moves by running frames, so expected times are exact.
 */
#include "foundation/mono/timer_service.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/base/debug_log.h"
#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "platform/core/time.h"

namespace {

struct HeartRecord {
    int listens = 0, checks = 0, resets = 0, answers = 0, drops = 0;
};

class FakeHeartbeat : public ISocketHeartbeat {
public:
    void AddListenerServerTimer(const ServerTimerAction& action) override {
        ++record.listens;
        // Calls back at once, so a test sees that the listener it gave the service arrived here.
        action(true);
    }
    void CheckTickTimer() override { ++record.checks; }
    void ResetTickTimer() override { ++record.resets; }
    void UpdateTick() override { ++record.answers; }
    void Disconnection() override { ++record.drops; }
    HeartRecord record;
};

class FakeHeartbeats : public ISocketHeartbeatFactory {
public:
    std::shared_ptr<ISocketHeartbeat> Create(eSocketType type) override {
        auto heart = std::make_shared<FakeHeartbeat>();
        // Kept beside the service's own reference and in order of creation, so Heart(0) is the map
        // server's record and Heart(1) the cross server's.
        made.emplace_back(type, heart);
        return heart;
    }
    std::vector<std::pair<eSocketType, std::shared_ptr<FakeHeartbeat>>> made;
};

// What the scripts' tables were asked; shared by the bindings the binder hands out.
struct ScriptRecord {
    // Counted for the LuaUpdate table alone; the two other bindings do not raise it.
    int lookups = 0;
    std::vector<float> updates, lateUpdates, fixedUpdates;
    std::vector<bool> pauses;
    // While false each lookup returns null, as if the scripts had not made their tables yet.
    bool tablesExist = false;
    bool updateThrows = false;
};

class FakeBinder : public ILuaUpdateBinder {
public:
    // Holds a reference to the fixture's record, which must outlive the binder; TearDown withdraws
    // the binder before the fixture's members go.
    explicit FakeBinder(ScriptRecord& r) : record(r) {}
    std::unique_ptr<ILuaUpdate> BindLuaUpdate(std::string_view global) override {
        ++record.lookups;
        EXPECT_EQ(global, "LuaUpdate");
        if (!record.tablesExist) return nullptr;
        struct Binding : ILuaUpdate {
            ScriptRecord& r;
            explicit Binding(ScriptRecord& rec) : r(rec) {}
            void Update(float dt) override {
                r.updates.push_back(dt);
                if (r.updateThrows) throw std::runtime_error("LuaUpdate failed");
            }
            void OnPause(bool isPause) override { r.pauses.push_back(isPause); }
        };
        return std::make_unique<Binding>(record);
    }
    std::unique_ptr<ILuaLateUpdate> BindLuaLateUpdate(std::string_view global) override {
        EXPECT_EQ(global, "LuaLateUpdate");
        if (!record.tablesExist) return nullptr;
        struct Binding : ILuaLateUpdate {
            ScriptRecord& r;
            explicit Binding(ScriptRecord& rec) : r(rec) {}
            void Update(float dt) override { r.lateUpdates.push_back(dt); }
        };
        return std::make_unique<Binding>(record);
    }
    std::unique_ptr<ILuaFixedUpdate> BindLuaFixedUpdate(std::string_view global) override {
        EXPECT_EQ(global, "LuaFixedUpdate");
        if (!record.tablesExist) return nullptr;
        struct Binding : ILuaFixedUpdate {
            ScriptRecord& r;
            explicit Binding(ScriptRecord& rec) : r(rec) {}
            void Update(float dt) override { r.fixedUpdates.push_back(dt); }
        };
        return std::make_unique<Binding>(record);
    }
    ScriptRecord& record;
};

struct Effects : IMapEffectUpdater {
    int updates = 0;
    void Update() override { ++updates; }
};

struct Voice : IVoiceChatRoom {
    int quits = 0;
    void OnVoiceQuit() override {
        // Counted before the throw, so a test can tell a swallowed error from a call that never
        // came.
        ++quits;
        throw std::runtime_error("voice service gone");
    }
};

// Runs with a fixed zone (POSIX form, no zone files needed), then puts the old one back.
class ZoneScope {
public:
    explicit ZoneScope(const char* tz) {
        // Copied before setenv, which may overwrite the text getenv points to. An unset TZ leaves
        // m_old empty, and the destructor then removes the variable instead of setting it.
        if (const char* old = std::getenv("TZ")) m_old = old;
        setenv("TZ", tz, 1);
        tzset();
    }
    ~ZoneScope() {
        if (m_old) {
            setenv("TZ", m_old->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }

private:
    std::optional<std::string> m_old;
};

class TimerServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The helpers go in before Start, because the service asks the factory for its heartbeats
        // when it is made.
        TimerService::SetHeartbeatFactory(hearts);
        TimerService::SetLuaUpdateBinder(std::make_shared<FakeBinder>(script));
        TimerService::SetMapEffectUpdater(effects);
        Start(0.5);
    }
    void TearDown() override {
        // The player, and the service with it, goes first, so no service is left running while its
        // helpers are withdrawn.
        player.reset();
        TimerService::SetHeartbeatFactory(nullptr);
        TimerService::SetLuaUpdateBinder(nullptr);
        TimerService::SetMapEffectUpdater(nullptr);
        TimerService::SetVoiceChatRoom(nullptr);
        TimerService::IsCheckDiff = true;
    }
    void Start(double dt) {
        player.reset();
        engine::Player::Settings s;
        s.fixedDeltaTime = dt;
        s.maximumDeltaTime = 1.0;  // frames of 0.5 s count in full as game time
        player.emplace(s);
        // Emptied after the old player is gone and before Inst makes the new service, so the
        // indexes in Heart count from the new heartbeats.
        hearts->made.clear();
        service = TimerService::Inst();
    }
    HeartRecord& Heart(std::size_t i) { return hearts->made.at(i).second->record; }

    std::shared_ptr<FakeHeartbeats> hearts = std::make_shared<FakeHeartbeats>();
    std::shared_ptr<Effects> effects = std::make_shared<Effects>();
    ScriptRecord script;
    std::optional<engine::Player> player;
    TimerService* service = nullptr;
};

TEST_F(TimerServiceTest, BeforeAnyServerTimeTheEstimateIsTheRealTimeSinceStartUp) {
    player->RunFrames(4);
    EXPECT_EQ(service->serverTime(), 2000);
}

TEST_F(TimerServiceTest, ServerTimesInsideTheWindowAreIgnored) {
    const std::int64_t T = 1'700'000'000'000;
    struct Case {
        std::int64_t offset;
        bool taken;
    };
    for (Case c : {Case{-999, false}, Case{2999, false}, Case{0, false}, Case{3000, true}, Case{-1000, true},
                   Case{-50000, true}}) {
        Start(0.5);
        service->SetServerTime(T);  // the first one is always taken, even at start-up
        EXPECT_EQ(service->serverTime(), T);
        // No frame has run since the first time, so the estimate is still T and the offset is the
        // exact difference. From -999 to 2999 ms the old estimate stays; -1000 and 3000 are the
        // first values that replace it.
        service->SetServerTime(T + c.offset);
        EXPECT_EQ(service->serverTime(), c.taken ? T + c.offset : T) << c.offset;
    }
}

TEST_F(TimerServiceTest, AnOlderServerTimeIsReported) {
    engine::LogCapture log;
    service->SetServerTime(10'000'000);
    service->SetServerTime(9'999'500);  // older, and inside the window: reported, not taken
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, "时间过短"), 1u);
    EXPECT_EQ(service->serverTime(), 10'000'000);
    // 1 ms newer: not reported, and too near to be taken.
    service->SetServerTime(10'000'001);
    EXPECT_EQ(log.CountContaining("时间过短"), 1u);
}

TEST_F(TimerServiceTest, WithoutTheBehindCheckOnlyThreeHoursLetAnOlderTimeIn) {
    Start(3600.0);
    TimerService::IsCheckDiff = false;
    service->SetServerTime(50'000'000);
    // 40,000 s behind, which the switched-off check would have let in at once.
    service->SetServerTime(10'000'000);
    EXPECT_EQ(service->serverTime(), 50'000'000);
    player->RunFrames(3);  // exactly 10800000 ms: more than 10799999
    service->SetServerTime(10'000'000);
    EXPECT_EQ(service->serverTime(), 10'000'000);
}

TEST_F(TimerServiceTest, TheClockKeepsItsMillisecondsAfterHours) {
    Start(3600.125);  // exact in binary; a float clock would round 36001.25 s to 4 ms steps
    service->SetServerTime(1'000);
    player->RunFrames(10);
    EXPECT_EQ(service->serverTime(), 1'000 + 36'001'250);
}

TEST_F(TimerServiceTest, CountDownTexts) {
    // 25 h and 61 s make 90,061 s: 1 day, 1 hour, 1 minute, 1 second.
    const std::int64_t d1h1m1s1 = ((24 + 1) * 3600 + 61) * 1000LL;
    EXPECT_EQ(TimerService::toTimeString(d1h1m1s1, "{dd}天{hh}:{mm}:{ss}"), "1天01:01:01");
    // A negative time reads as zero; days are written without a leading zero, the other units with
    // two digits.
    EXPECT_EQ(TimerService::toTimeString(-5000, "{dd}|{hh}|{mm}|{ss}"), "0|00|00|00");
    EXPECT_EQ(TimerService::toTimeString(-999, "{ss}"), "00");
    EXPECT_EQ(TimerService::toTimeString(d1h1m1s1, "{hh}h"), "01h");  // hours within the day
    // The 999 ms are cut off, not rounded up to a minute, and a placeholder used twice is filled
    // twice.
    EXPECT_EQ(TimerService::toTimeString(59'999, "{mm}:{ss} {ss}"), "00:59 59");

    const std::string full = "{dd}天{hh}时{mm}分{ss}秒";
    struct Case {
        std::int64_t time;
        std::string format;
        // How many units at most to show, counted from the largest that is not zero: 3,725,000 ms
        // is 1 h 2 min 5 s, so 2 gives hours and minutes and leaves out the seconds.
        int show;
        // Text after a placeholder stays with its unit, so one unit of 61,000 ms is 01 with its
        // colon. Zero shows the seconds as a single 0, and a format without a unit for the time
        // gives nothing.
        std::string expected;
    };
    for (const Case& c : {
             Case{3725000, full, 2, "01时02分"},
             Case{5000, full, 3, "05秒"},
             Case{0, full, 4, "0秒"},
             Case{d1h1m1s1, full, 2, "1天01时"},
             Case{d1h1m1s1, full, 9, "1天01时01分01秒"},
             Case{61000, "{hh}:{mm}:{ss}", 1, "01:"},
             Case{5000, "{dd}天", 2, ""},
             Case{7200000, "{hh}时", 1, "02时"},
         }) {
        EXPECT_EQ(TimerService::toTimeSimplifyString(c.time, c.format, c.show), c.expected)
            << c.time << " " << c.format << " " << c.show;
    }
}

TEST_F(TimerServiceTest, DateTimesInTheDeviceZone) {
    // In the POSIX form the sign counts westward, so -8 means eight hours ahead of UTC.
    ZoneScope zone("CST-8");
    EXPECT_EQ(TimerService::ConvertTimeToDateTimeString(0, ""), "1970-01-01 08:00:00");
    EXPECT_EQ(
        TimerService::ConvertTimeToDateTimeString(1'704'225'600'123, "yyyy/M/d tt h:mm:ss.fff zzz ddd MMM"),
        "2024/1/3 AM 4:00:00.123 +08:00 Wed Jan");

    // 2024-01-02 20:00 UTC is 04:00 on the 3rd here; 05:00 that day is 21:00 UTC.
    service->SetServerTime(1'704'225'600'000);
    // The day comes from the estimated server time in the device zone; one hour after 04:00 is
    // 3,600,000 ms more.
    EXPECT_EQ(service->GetHourTimeStamp(5, 0, 0), 1'704'229'200'000);
    EXPECT_EQ(service->GetYearTimeStamp(1970, 1, 1, 8, 0, 0), 0);
    // 2023 has no 29 February; the date is refused instead of rolling over to 1 March, and hour 24
    // below likewise is not turned into the next midnight.
    EXPECT_THROW(service->GetYearTimeStamp(2023, 2, 29, 0, 0, 0), std::out_of_range);
    EXPECT_THROW(service->GetHourTimeStamp(24, 0, 0), std::out_of_range);
}

TEST_F(TimerServiceTest, HalfHourZonesDropTheirMinutesFromTheOrigin) {
    ZoneScope zone("IST-5:30");
    Start(0.5);  // realHour is read once per service
    const std::int64_t now = static_cast<std::int64_t>(std::time(nullptr)) * 1000;
    // std::time gives whole seconds and the two clocks are read one after the other, hence the
    // tolerance of a minute around the 1,800,000 ms.
    const std::int64_t local = service->localTime();
    // The origin moves by 5 hours, the local clock by 5:30: half an hour ahead of UTC.
    EXPECT_NEAR(static_cast<double>(local - now), 1'800'000.0, 60'000.0);
}

TEST_F(TimerServiceTest, HeartbeatsPerConnectionKind) {
    ASSERT_EQ(hearts->made.size(), 2u);
    EXPECT_EQ(hearts->made[0].first, eSocketType::MapServer);
    EXPECT_EQ(hearts->made[1].first, eSocketType::CrossServer);
    EXPECT_EQ(service->hearts.begin()->first, eSocketType::MapServer);

    std::vector<bool> asked;
    struct Sink {
        std::vector<bool>* asked;
        void Ask(bool send) { asked->push_back(send); }
    } sink{&asked};
    service->AddListenerServerTimer(eSocketType::MapServer, ServerTimerAction(&sink, &Sink::Ask));
    EXPECT_EQ(asked, (std::vector<bool>{true}));
    service->UpdateTick(eSocketType::MapServer);
    service->Disconnection(eSocketType::CrossServer);
    service->UpdateTick(static_cast<eSocketType>(7));  // a kind not held: nothing
    EXPECT_EQ(Heart(0).answers, 1);
    EXPECT_EQ(Heart(1).answers, 1);  // the scripts' disconnection counts as an answer
    EXPECT_EQ(Heart(1).drops, 0);    // the heartbeat's own drop is for its other callers

    player->RunFrames(3);
    EXPECT_EQ(Heart(0).checks, 3);
    EXPECT_EQ(Heart(1).checks, 3);
    EXPECT_EQ(effects->updates, 3);
}

TEST_F(TimerServiceTest, FocusChangesStopAndResumeTheHeartbeats) {
    script.tablesExist = true;
    player->RunFrame();  // binds the tables
    int enabled = 0, disabled = 0;
    struct Flags {
        int *on, *off;
        void On() { ++*on; }
        void Off() { ++*off; }
    } flags{&enabled, &disabled};
    // The first action runs when focus comes back, the second when it is lost.
    service->RegisterPause(TimerService::Action(&flags, &Flags::On),
                           TimerService::Action(&flags, &Flags::Off));

    engine::LogCapture log;
    player->SetApplicationFocus(false);
    player->RunFrames(2);
    EXPECT_EQ(Heart(0).checks, 1);  // only the frame before
    EXPECT_EQ(disabled, 1);
    EXPECT_EQ(log.CountContaining("游戏切换到前台"), 0u);

    player->SetApplicationFocus(true);
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Warning, "游戏切换到前台"), 1u);
    EXPECT_EQ(Heart(0).resets, 1);
    EXPECT_EQ(Heart(1).resets, 1);
    EXPECT_EQ(enabled, 1);
    EXPECT_EQ(script.pauses, (std::vector<bool>{true, false}));
    player->RunFrame();
    EXPECT_EQ(Heart(0).checks, 2);

    // New Action objects serve here: they match the registered ones by target and method.
    service->UnregisterPause(TimerService::Action(&flags, &Flags::On),
                             TimerService::Action(&flags, &Flags::Off));
    player->SetApplicationFocus(false);
    EXPECT_EQ(disabled, 1);
}

// Without a factory the service holds do-nothing heartbeats; whatever heartbeat is put into the map
// later, beside them or in their place, is checked from the next frame on, each frame.
TEST_F(TimerServiceTest, HeartbeatsPutBesideTheStandInsAreChecked) {
    TimerService::SetHeartbeatFactory(nullptr);
    struct Case {
        const char* what;
        std::vector<eSocketType> replaced;
        bool clearOthers;
    };
    const Case cases[] = {
        {"the first", {eSocketType::MapServer}, false},
        {"the second", {eSocketType::CrossServer}, false},
        {"both", {eSocketType::MapServer, eSocketType::CrossServer}, false},
        {"a third kind", {static_cast<eSocketType>(2)}, false},
        {"one, the other emptied", {eSocketType::CrossServer}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Start(0.5);
        ASSERT_EQ(service->hearts.size(), 2u);
        // Frames run first, so a service that had settled on having nothing to check would miss
        // the heartbeats put in next.
        player->RunFrames(2);  // stand-ins only
        std::vector<std::shared_ptr<FakeHeartbeat>> fakes;
        for (eSocketType type : c.replaced) {
            fakes.push_back(std::make_shared<FakeHeartbeat>());
            service->hearts[type] = fakes.back();
        }
        // The key stays with a null heartbeat under it, which the walk has to pass over while it
        // still reaches the other one.
        if (c.clearOthers)
            for (auto it = service->hearts.begin(); it != service->hearts.end(); ++it)
                if (it->first != c.replaced.front()) it.value() = nullptr;
        player->RunFrames(3);
        for (const auto& fake : fakes)
            EXPECT_EQ(fake->record.checks, 3);
        // With the map empty the fakes are no longer checked, so their counts stay at 3.
        service->hearts.clear();
        player->RunFrames(1);
        for (const auto& fake : fakes)
            EXPECT_EQ(fake->record.checks, 3);
    }
}

TEST_F(TimerServiceTest, ScriptTablesAreLookedUpUntilTheyExist) {
    player->RunFrames(2);
    EXPECT_TRUE(script.updates.empty());
    EXPECT_GE(script.lookups, 2);
    script.tablesExist = true;
    player->RunFrame();  // the frame's first physics step binds all three
    const int lookups = script.lookups;
    player->RunFrames(2);
    EXPECT_EQ(script.lookups, lookups);
    EXPECT_EQ(script.updates, (std::vector<float>{0.5f, 0.5f, 0.5f}));
    EXPECT_GE(script.lateUpdates.size(), 2u);
    EXPECT_FALSE(script.fixedUpdates.empty());
    EXPECT_EQ(script.fixedUpdates.front(), engine::Time::FixedDeltaTime());
}

TEST_F(TimerServiceTest, AFailingScriptUpdateDoesNotStopTheHeartbeats) {
    script.tablesExist = true;
    script.updateThrows = true;
    // This update throws too, but before the log capture starts, so two exceptions are logged
    // against three checks.
    player->RunFrame();
    engine::LogCapture log;
    player->RunFrames(2);
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Exception, "LuaUpdate failed"), 2u);
    EXPECT_EQ(Heart(0).checks, 3);
}

TEST_F(TimerServiceTest, InstReplacesStrayServicesWithItsOwnObject) {
    // SetUp has already made a service, so a new player without one is needed for the stray to be
    // the first.
    player.reset();
    player.emplace();
    engine::GameObject* stray = engine::GameObject::Create("stray");
    stray->AddComponent<TimerService>();
    TimerService* made = TimerService::Inst();
    EXPECT_EQ(made->GetGameObject()->Name(), "TimerService");
    EXPECT_TRUE(made->GetGameObject()->KeptOnLoad());
    // The stray's object is destroyed at the end of a frame, so it can be looked for only after
    // one.
    player->RunFrame();
    EXPECT_EQ(engine::GameObject::Find("stray"), nullptr);
    EXPECT_EQ(TimerService::Inst(), made);
}

TEST_F(TimerServiceTest, QuitLeavesVoiceChatAndSwallowsItsError) {
    auto voice = std::make_shared<Voice>();
    TimerService::SetVoiceChatRoom(voice);
    EXPECT_NO_THROW(service->OnApplicationQuit());
    EXPECT_EQ(voice->quits, 1);
}

TEST_F(TimerServiceTest, LoginFlagsStartFalse) {
    EXPECT_FALSE(service->ChatLoginSuccess());
    EXPECT_FALSE(service->CrossServerLoginSuccess());
    EXPECT_FALSE(service->WorldMapLoginSuccess());
    EXPECT_FALSE(service->IsOpenWorldMap_TestAI());
    service->SetWorldMapLoginSuccess(true);
    EXPECT_TRUE(service->WorldMapLoginSuccess());
}

}  // namespace
