#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "battle/units/i_replay_links.h"
#include "battle/units/unit_messages.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "replay/record_manager.h"
#include "replay/record_object.h"
#include "replay/replay_trace.h"
#include "replay/replay_trace_capture.h"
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

// A small battle at the fixture's step: units at rest and moving straight at 0.5, 10 and 25 units a
// second, one put under a unit at rest and taken out again, one recycled, HUD numbers, a time-scale
// change and hero HP messages every frame. Played back at the same step, the scripts hear the same
// messages in order, every kept key comes back as the object's pose when the clock reaches it, and
// between kept keys straight motion stays within 2 packed units of the recorded path.
TEST_F(ReplayRoundTrip, ASmallBattleComesBackWithItsMessagesAndPoses) {
    RecordObject::ClearIndex();
    RecordManager::is_record = true;
    RecordManager::NewRecord(0, "rt", 2, "Map11");
    ClearFired();
    struct Unit {
        engine::GameObject* go;
        float speed;  // along x, units a second
    };
    std::vector<Unit> units;
    for (const float speed : {0.0f, 0.5f, 10.0f, 25.0f}) {
        engine::GameObject* go = engine::GameObject::Create("stay");
        go->GetTransform()->SetPosition({-60.0f, 0, 5.0f * static_cast<float>(units.size())});
        RecordManager::NewGameObject(go);
        RecordManager::SetRecord(go, true);
        units.push_back({go, speed});
    }
    engine::GameObject* child = engine::GameObject::Create("stay");
    child->GetTransform()->SetPosition({-3, 0, 0});
    RecordManager::NewGameObject(child);
    RecordManager::SetRecord(child, true);
    engine::GameObject* pooled = engine::GameObject::Create("stay");
    RecordManager::NewGameObject(pooled);
    const std::uint16_t hud = RecordObject::GetIndex(units[2].go);

    // Live: the packed pose of each moving unit at each recorder time.
    std::map<float, std::vector<std::vector<std::int32_t>>> livePath;
    for (int frame = 0; frame < 30; ++frame) {
        for (const Unit& u : units) {
            engine::Vector3 p = u.go->GetTransform()->Position();
            p.x += u.speed * static_cast<float>(kDt);
            u.go->GetTransform()->SetPosition(p);
        }
        Announce(ReplayEventKind::UpdateHeroHp, "UpdateHeroHp", std::int32_t{1001}, 100.0f - frame, 100.0f);
        if (frame == 4) {
            child->GetTransform()->SetParent(units[0].go->GetTransform(), true);
            RecordManager::UpdateParent(child);
        }
        if (frame == 12) {
            child->GetTransform()->SetParent(nullptr, true);
            RecordManager::UpdateParent(child);
        }
        if (frame == 8) RecordManager::Recyle(pooled);
        if (frame == 6 || frame == 16)
            RecordManager::RecordObjectEvent([hud, frame]() -> std::shared_ptr<ReplayObjectEventBase> {
                return ReplayObjectEvent::Create(
                    hud, ObjectKind::HudDamage,
                    {Value::From(std::int32_t{100 + frame}), Value::From(frame == 16)});
            });
        if (frame == 10) {
            UnitMessages::RecordGlobal(static_cast<std::int32_t>(ReplayEventKind::TimeScale),
                                       {RecordedValue(2.0f)});
            engine::Time::SetTimeScale(2.0f);
        }
        Frames(1);
        std::vector<std::vector<std::int32_t>> poses;
        for (const Unit& u : units) {
            const engine::Vector3 p = u.go->GetTransform()->Position();
            poses.push_back(ReplayTraceCapture::PackPostion(p.x, p.y, p.z));
        }
        livePath[RecordManager::data().time] = poses;
    }
    const std::string live = Typed();
    std::vector<std::uint16_t> indices;
    for (const Unit& u : units)
        indices.push_back(RecordObject::GetIndex(u.go));
    ReplayTrace liveTrace;
    const ReplayTraceCapture::Shown shown = ReplayTraceCapture::ShownRecorded();
    liveTrace.AddEnd(RecordManager::GetFrameIndex(), shown.own, shown.enemy);
    std::vector<std::uint8_t> saved;
    ASSERT_TRUE(RecordManager::EndRecord([&saved](const std::string&, std::span<const std::uint8_t> bytes,
                                                  float) { saved.assign(bytes.begin(), bytes.end()); }));
    RecordManager::is_record = false;
    ReplayTraceCapture::AddKeptKeys(liveTrace, RecordManager::data());
    ASSERT_GT(liveTrace.Poses(), 8u);
    for (const Unit& u : units)
        engine::Object::Destroy(u.go);
    engine::Object::Destroy(child);
    engine::Object::Destroy(pooled);
    engine::Time::SetTimeScale(1.0f);
    Frames(1);

    ClearFired();
    ASSERT_TRUE(ReplayManager::StartReplay(saved));
    ClearFired();
    ReplayTrace played;
    ReplayTraceCapture::PoseProbe probe(*ReplayManager::data());
    int between = 0;
    for (int frame = 0; frame < 40; ++frame) {
        Frames(1);
        probe.Sample(played);
        const auto at = livePath.find(ReplayManager::time());
        if (at == livePath.end()) continue;
        for (std::size_t u = 1; u < units.size(); ++u) {
            auto* object = dynamic_cast<ReplayObject*>(ReplayManager::GetReplayObject(indices[u]));
            ASSERT_NE(object, nullptr) << u;
            const engine::Vector3 p = object->transform()->Position();
            const auto pose = ReplayTraceCapture::PackPostion(p.x, p.y, p.z);
            for (std::size_t c = 0; c < 3; ++c)
                EXPECT_LE(std::abs(pose[c] - at->second[u][c]), 2) << "unit " << u << " at " << at->first;
            ++between;
        }
    }
    EXPECT_GT(between, 60);
    EXPECT_EQ(Typed(), live + "|GameOver");
    const auto diff = ReplayTrace::FirstDifference(liveTrace, played);
    EXPECT_FALSE(diff) << ReplayTrace::DifferenceLine(*diff);
    EXPECT_EQ(played.Summary(), liveTrace.Summary());
    EXPECT_EQ(lines->Count("BadEvent"), 0u);
    engine::Time::SetTimeScale(1.0f);
}

}  // namespace
}  // namespace replay_test
