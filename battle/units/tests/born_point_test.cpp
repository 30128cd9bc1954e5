// Timed enemy born points: the configuration text with its malformed entries, the release of one
// entry per elapsed delay once the tower-climb fight has really started, and a layer's points
// loaded from the children of the born-point root by their names.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/units/enemy_born_point.h"
#include "battle/units/tests/hazards_fixture.h"
#include "config/generated/records/tower_fb.h"
#include "platform/base/debug_log.h"

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Drives enemy born points from their configuration text to the released enemies. The timed tests
// create a point, clear it, fill its queue with InitData and let the fixture's frames run, while
// flow->babelStarted and flow->team decide whether an entry may leave the queue. Releases are read
// back through Texts() and the journal, and ebmQueue and nextBronTime show the state in between.
// The last test builds a small hierarchy and a table row by hand and needs no frames.
class BornPointTest : public hazards_test::HazardsFixture {
protected:
    // The object's name matters: it returns in the release text ("at bornPoint1") and matches the
    // column named in the error message.
    EnemyBornPoint* Point(const std::string& name = "bornPoint1") {
        return engine::GameObject::Create(name)->AddComponent<EnemyBornPoint>();
    }
};

TEST_F(BornPointTest, TheTextGivesOneQueuedEnemyPerEntryOfFourNumbers) {
    engine::LogCapture log;
    EnemyBornPoint* point = Point();
    point->Clear();
    // Splitting at '&' gives six pieces. The empty one between "&&" is passed over silently, "x"
    // fails as a delay and "30004|1|1" has three fields, so 30001, 30002 and 30005 remain. The
    // trailing '|' of 30005 adds an empty field that does not count against it.
    point->InitData("30001|5|2.5|700&&30002|0|1|0&30003|1|x|0&30004|1|1&30005|-1|0.5|9|");
    ASSERT_EQ(point->ebmQueue.size(), 3u);
    const auto& first = point->ebmQueue[0];
    EXPECT_EQ(first.id, 30001);
    EXPECT_EQ(first.lv, 5);
    EXPECT_EQ(first.delayTime, 2.5f);
    EXPECT_EQ(first.effId, 700);
    EXPECT_EQ(first.cfgStr, "30001|5|2.5|700");
    EXPECT_EQ(point->ebmQueue[1].lv, 0) << "0 or less keeps the row's level";
    EXPECT_EQ(point->ebmQueue[2].id, 30005) << "empty fields drop out before they are counted";
    EXPECT_EQ(point->ebmQueue[2].lv, 0);
    // The wait is taken from the first accepted entry, here 2.5 s.
    EXPECT_EQ(point->nextBronTime, 2.5f);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2u)
        << "a field that is no number, and an entry of three fields";
    EXPECT_EQ(
        log.CountContaining("Config table \"tower_fb\" row Id 0, column \"bornPoint1\": \"30003|1|x|0\""), 1u)
        << "named by table, row, column and text";

    // Three entries are still queued here, so an empty queue afterwards shows that InitData
    // replaces the old content instead of adding to it.
    point->InitData("");
    EXPECT_TRUE(point->IsEnemyBornOver()) << "no text: an empty queue";
}

TEST_F(BornPointTest, EnemiesAreReleasedOneByOneEachAfterItsDelayOnceTheFightRuns) {
    EnemyBornPoint* point = Point();
    point->Clear();
    point->InitData("30001|0|1|700&30002|3|2|701");
    flow->babelStarted = false;
    // Three seconds are longer than the first delay of 1 s, so only the fight that has not started
    // holds the entry back.
    RunUntil(engine::Time::GetTime() + 3.0f);
    EXPECT_THAT(Texts(), IsEmpty()) << "nothing before the tower-climb fight really starts";

    flow->babelStarted = true;
    const float start = engine::Time::GetTime();
    Frames(1);
    ASSERT_THAT(Texts(), ElementsAre("born 30001 lv 0 eff 700 at bornPoint1 from '30001|0|1|700'"))
        << "a first delay already past releases at the next frame";
    EXPECT_FALSE(point->IsEnemyBornOver());
    // The second delay of 2 s runs from the first release, not from InitData. That release falls
    // one frame after start, so 1.9 s is still too early and 2.1 s is late enough.
    RunUntil(start + 1.9f);
    EXPECT_EQ(Texts().size(), 1u) << "the next one waits its full delay";
    RunUntil(start + 2.1f);
    EXPECT_THAT(Texts().back(), HasSubstr("born 30002 lv 3 eff 701"));
    EXPECT_TRUE(point->IsEnemyBornOver()) << "over right after the last release";
    // With the queue empty, -1 stands for no pending release.
    EXPECT_EQ(point->nextBronTime, -1.0f);
    const std::vector<float> times = {journal.entries[0].time, journal.entries[1].time};
    // Releases happen on frames, so the gap can miss 2 s by a fraction of a frame and is compared
    // with a tolerance.
    EXPECT_NEAR(times[1] - times[0], 2.0f, 0.03f);
}

TEST_F(BornPointTest, AMalformedFirstEntryLeavesThePointReleasingFromTheSecond) {
    engine::LogCapture log;
    EnemyBornPoint* point = Point();
    point->Clear();
    // "a" is no level, so the first entry is dropped and the wait must come from the second one,
    // 0.5 s, which fits into the 1 s run.
    point->InitData("30001|a|1|700&30002|0|0.5|0");
    flow->babelStarted = true;
    RunUntil(engine::Time::GetTime() + 1.0f);
    EXPECT_THAT(Texts(), ElementsAre("born 30002 lv 0 eff 0 at bornPoint1 from '30002|0|0.5|0'"));
    EXPECT_TRUE(point->IsEnemyBornOver());
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
}

TEST_F(BornPointTest, WithoutATeamNothingIsReleased) {
    EnemyBornPoint* point = Point();
    point->Clear();
    // A delay of 0 leaves the missing team as the only thing that can hold the entry back.
    point->InitData("30001|0|0|0");
    flow->team = false;
    flow->babelStarted = true;
    RunUntil(engine::Time::GetTime() + 1.0f);
    EXPECT_THAT(Texts(), IsEmpty());
    // The entry stays queued; it is not thrown away for lack of a team.
    EXPECT_FALSE(point->IsEnemyBornOver());
}

TEST_F(BornPointTest, ALayersPointsAreTheChildrenUpToTheFirstWithoutText) {
    auto* root = engine::GameObject::Create("EnemyBornPoint");
    for (const char* name : {"bornPoint1", "bornPoint2", "spare", "bornPoint3"})
        engine::GameObject::Create(name)->GetTransform()->SetParent(root->GetTransform());
    // The third child already carries a loaded point from an earlier layer.
    auto* stale = root->GetTransform()->GetChild(2)->GetGameObject()->AddComponent<EnemyBornPoint>();
    // The old entry makes the point unfinished, so the later check that it is over can only pass
    // if LoadLayer cleared it.
    stale->InitData("1|0|0|0");
    tower_fb row;
    row.Id = 12;
    row.bornPoint1 = "30001|0|1|0";
    row.bornPoint2 = "30002|0|1|0&30003|0|1|0";
    row.bornPoint3 = "30009|0|1|0";
    const auto points = EnemyBornPoint::LoadLayer(root->GetTransform(), &row);
    ASSERT_EQ(points.size(), 3u) << "the visit stops at the first child without a text";
    EXPECT_EQ(points[0]->ebmQueue.size(), 1u);
    EXPECT_EQ(points[1]->ebmQueue.size(), 2u);
    // The component already on "spare" is reused; no second one is added.
    EXPECT_EQ(points[2].Get(), stale);
    EXPECT_TRUE(stale->IsEnemyBornOver()) << "listed and cleared, not loaded";
    EXPECT_EQ(stale->nextBronTime, -1.0f);
    // bornPoint3 has a text in the row, yet it lies behind "spare", so the visit never reaches it
    // and gives it no component.
    EXPECT_EQ(root->GetTransform()->GetChild(3)->GetGameObject()->GetComponent<EnemyBornPoint>(), nullptr);
    EXPECT_FALSE(EnemyBornPoint::AllBornOver(points));
    // Clearing empties the queue without releasing anything, which is enough for a point to count
    // as over.
    points[0]->Clear();
    points[1]->Clear();
    EXPECT_TRUE(EnemyBornPoint::AllBornOver(points));
    // A null root yields an empty list.
    EXPECT_TRUE(EnemyBornPoint::LoadLayer(nullptr, &row).empty());
}

}  // namespace
