#include <gtest/gtest.h>

#include "battle/units/unit_messages.h"
#include "platform/core/time.h"
#include "replay/record_manager.h"
#include "replay/record_object.h"
#include "replay/tests/player_fixture.h"

namespace replay_test {
namespace {

using ReplayRoundTrip = PlayerTest;

// What the battle does for one announced change: the message now, and its global event.
template <class... T>
void Announce(ReplayEventKind kind, std::string_view message, const T&... values) {
    UnitMessages::Fire(message, values...);
    UnitMessages::RecordGlobal(static_cast<std::int32_t>(kind), {RecordedValue(values)...});
}

// Recorded by the battle's own hooks, saved, read and played at the same step: the scripts hear
// the same messages with the same argument types, in order, and the time scale comes back.
TEST_F(ReplayRoundTrip, TheRecordedBattleMessagesComeBackInOrderWithTheirTypes) {
    RecordObject::ClearIndex();
    RecordManager::is_record = true;
    RecordManager::NewRecord(0, "rt", 1, "Map11");
    ClearFired();
    Frames(1);
    Announce(ReplayEventKind::UpdateHeroHp, "UpdateHeroHp", std::int32_t{1001}, 40.5f, 100.0f);
    Announce(ReplayEventKind::UpdateMorale, "UpdateMorale", std::int32_t{7}, std::int32_t{50});
    Frames(2);
    Announce(ReplayEventKind::HideFightCDMask, "HideFightCDMask", std::int32_t{7}, true);
    Announce(ReplayEventKind::RefreshGodSkillMorale, "RefreshGodSkillMorale", std::int32_t{7}, false,
             std::int32_t{60});
    UnitMessages::RecordGlobal(static_cast<std::int32_t>(ReplayEventKind::TimeScale), {RecordedValue(2.0f)});
    Frames(2);
    Announce(ReplayEventKind::UpdateHeroDead, "UpdateHeroDead", std::int32_t{1001}, true);
    Announce(ReplayEventKind::HudPasstive2UI, "SkillBroadcast", std::string("bdc_fire"));
    Frames(1);
    const std::string live = Typed();
    ASSERT_EQ(std::count(live.begin(), live.end(), '|'), 5) << live;

    std::vector<std::uint8_t> saved;
    ASSERT_TRUE(RecordManager::EndRecord([&saved](const std::string&, std::span<const std::uint8_t> bytes,
                                                  float) { saved.assign(bytes.begin(), bytes.end()); }));
    RecordManager::is_record = false;
    ASSERT_FALSE(saved.empty());

    ClearFired();
    ASSERT_TRUE(ReplayManager::StartReplay(saved));
    ClearFired();  // the scene's own message
    Frames(12);
    EXPECT_EQ(Typed(), live);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 2.0f);
    EXPECT_EQ(lines->Count("BadEvent"), 0u);
    engine::Time::SetTimeScale(1.0f);
}

}  // namespace
}  // namespace replay_test
