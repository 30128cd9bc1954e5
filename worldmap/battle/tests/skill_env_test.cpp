// The skill queue of a room and the handle registry: waits on the room's scaled clock, chains,
// callers without a render, the tick's sounds, the particle caps, the zoom and boss rules, the
// registration rules and contexts that name no row.

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>

#include "foundation/base/argument_exception.h"
#include "platform/base/random.h"
#include "worldmap/battle/head_render_module.h"
#include "worldmap/battle/render_seams.h"
#include "worldmap/battle/skill_handles.h"
#include "worldmap/battle/tests/skill_fixture.h"

namespace {

using skill_test::SkillFixture;

class SkillEnvTest : public SkillFixture {};

TEST_F(SkillEnvTest, WaitsRunOnTheScaledClockAndChainsTakeTheirPlace) {
    Row(11, SkillHandleType::Default);
    Row(12, SkillHandleType::Default);
    auto counting = Counting(1);
    BattleLogic* room = RoomWithCaster();
    SkillEnv& env = room->skillEnv();
    EXPECT_EQ(env.BattleIndex(), 1);

    // No wait: the next tick runs it (even a tick of 0 s).
    env.Add(1, Context(11));
    env.Tick(0.0f);
    EXPECT_EQ(counting->casts, (std::vector<std::int32_t>{11}));
    EXPECT_TRUE(env.list().empty());

    // Half a second, ticked by a room at double speed through its render step.
    room->frameTimes = 2.0f;
    // The room's render step multiplies its time by frameTimes before it ticks the queue, so 0.25
    // s of real time covers the wait of 0.5 s. The direct ticks further down are counted as given,
    // without that factor.
    env.Add(1, Context(12, 1, 0.5f));
    room->RenderUpdate(0.125f);   // 0.25 s
    room->RenderUpdate(0.0625f);  // 0.375 s
    EXPECT_EQ(counting->casts.size(), 1u);
    // The wait is met at exactly 0.5 s; it does not have to be exceeded.
    room->RenderUpdate(0.0625f);  // 0.5 s
    EXPECT_EQ(counting->casts, (std::vector<std::int32_t>{11, 12}));
    room->frameTimes = 1.0f;

    // A -> B without a wait: one tick; A -> C with 1 s: C waits in A's place.
    auto a = Context(11);
    a->SetNext(Context(12));
    env.Add(1, a);
    env.Tick(0.02f);
    // Two casts from before plus A and B in one tick: a next without a wait runs in the same tick
    // as the one ahead of it.
    EXPECT_EQ(counting->casts.size(), 4u);
    auto a2 = Context(11);
    auto c = Context(12, 1, 1.0f);
    a2->SetNext(c);
    env.Add(1, Context(11, 1, 5.0f));  // a neighbour in front keeps its place
    env.Add(1, a2);
    // Runs A, the fifth cast, and puts C in its place at index 1, behind the neighbour that waits
    // 5 s.
    env.Tick(0.02f);
    EXPECT_EQ(counting->casts.size(), 5u);
    ASSERT_EQ(env.list().size(), 2u);
    EXPECT_EQ(env.list()[1], c);
    env.Tick(0.5f);
    env.Tick(0.25f);
    EXPECT_EQ(counting->casts.size(), 5u);
    // 0.5 + 0.25 + 0.25 reach the full second, and C runs. The neighbour has had 1.02 of its 5 s
    // and is the one left in the list.
    env.Tick(0.25f);
    EXPECT_EQ(counting->casts.size(), 6u);
    EXPECT_EQ(env.list().size(), 1u);
}

TEST_F(SkillEnvTest, ACasterWithoutARenderIsDroppedAndItsNextTakesItsPlace) {
    Row(11, SkillHandleType::Default);
    auto counting = Counting(1);
    BattleLogic* room = RoomWithCaster();
    auto gone = Context(11, /*user=*/99);  // no unit 99, so no render
    auto next = Context(11, 1, 0.3f);
    gone->SetNext(next);
    room->skillEnv().Add(99, gone);
    room->skillEnv().Tick(0.1f);
    EXPECT_TRUE(gone->Invalid());
    EXPECT_TRUE(counting->casts.empty());
    ASSERT_EQ(room->skillEnv().list().size(), 1u);
    EXPECT_EQ(room->skillEnv().list()[0], next);
    // The drop is counted but not logged. The chain goes on regardless: the next cast waits its
    // 0.3 s in the freed place and then runs.
    EXPECT_EQ(SkillMgr::DroppedCount, 1);
    EXPECT_FALSE(log.Contains("Skill"));
    room->skillEnv().Tick(0.3f);
    EXPECT_EQ(counting->casts.size(), 1u);
}

TEST_F(SkillEnvTest, ATickPlaysEachSoundOnceAndAtMostTenDrawnAtRandom) {
    for (int i = 1; i <= 15; ++i)
        Row(100 + i, SkillHandleType::Default).Sound = i;
    // Sound 7 is also that of row 107, but each sound is counted within one tick, so the earlier
    // ticks do not silence it here.
    Row(200, SkillHandleType::Default).Sound = 7;
    Counting(1);
    BattleLogic* room = RoomWithCaster();
    const auto tickOf = [&](int seed) {
        // The draw comes from the audio random generator. Seeding it before each round is what
        // makes the two draws comparable.
        engine::AudioRandom::InitState(seed);
        for (int i = 1; i <= 15; ++i)
            room->skillEnv().Add(1, Context(100 + i));
        // The list of played sounds grows through the whole test, so a round's own sounds are
        // those after this mark.
        const std::size_t before = audio->PlayedSounds().size();
        room->skillEnv().Tick(0.0f);
        return std::vector<std::string>(audio->PlayedSounds().begin() + static_cast<std::ptrdiff_t>(before),
                                        audio->PlayedSounds().end());
    };
    const auto first = tickOf(5);
    EXPECT_EQ(first.size(), 10u);
    // A set of ten from a list of ten shows that no sound was drawn twice.
    EXPECT_EQ(std::set<std::string>(first.begin(), first.end()).size(), 10u);
    EXPECT_EQ(tickOf(5), first);  // the seed repeats the draw

    const std::size_t before = audio->PlayedSounds().size();
    for (int i = 0; i < 15; ++i)
        room->skillEnv().Add(1, Context(200));
    room->skillEnv().Tick(0.0f);
    // Fifteen casts of the same row add a single sound, so equal sounds are merged instead of
    // using up the ten places.
    ASSERT_EQ(audio->PlayedSounds().size(), before + 1);
    EXPECT_EQ(audio->PlayedSounds().back(), "snd7");
}

// With a cap of 30, an effect may still start when 30 are live and is refused at 31. The limit
// flag says only that the path has a cap, not that it was reached. An empty path is refused
// without one, and a path without a cap plays even at 500.
TEST_F(SkillEnvTest, AParticleCapStillStartsAtItsCountAndRefusesAboveIt) {
    const std::string capped = "Assets/Art/Effect/Prefab/capped.prefab";
    MBattleData::SkillParticleMaxCount[capped] = 30;
    SkillHandle_Default handle;
    struct Case {
        std::string path;
        int live;  // -1: no entry
        bool refused;
        bool limit;
    };
    for (const Case& c :
         {Case{"", -1, true, false}, Case{"Assets/free.prefab", 500, false, false},
          Case{capped, -1, false, true}, Case{capped, 30, false, true}, Case{capped, 31, true, true},
          // The default caps, keyed as the skill rows name the assets.
          Case{"Assets/Art/Effect/Prefab/eff_jianyu.prefab", 101, true, true},
          Case{"Assets/Art/Effect/Prefab/eff_jinzhan.prefab", 50, false, true},
          Case{"Assets/Art/Effect/Prefab/Eff_catapult_fly.prefab", 31, true, true}}) {
        // The counts are shared by all handles, so each case starts from an empty table. A count
        // of -1 leaves the path without an entry, which must act like zero.
        MBattleData::SkillParticleCount.clear();
        if (c.live >= 0) MBattleData::SkillParticleCount[c.path] = c.live;
        // Starts at the opposite of the expected value, so the check passes only if the call
        // really writes the flag.
        bool isLimit = !c.limit;
        EXPECT_EQ(handle.IsNotPlayEffect(c.path, isLimit), c.refused) << c.path << " " << c.live;
        EXPECT_EQ(isLimit, c.limit) << c.path;
    }
    MBattleData::SkillParticleCount[capped] = 1;
    handle.DelParticleCount(capped);
    // The second removal finds the count at 0 and must leave it there; a negative count would let
    // more effects start than the cap allows.
    handle.DelParticleCount(capped);
    EXPECT_EQ(MBattleData::SkillParticleCount[capped], 0);
    handle.AddParticleCount("");
    EXPECT_FALSE(MBattleData::SkillParticleCount.contains(""));
}

TEST_F(SkillEnvTest, ZoomBossesAndTheUiSwitchDecideWhatShows) {
    BattleLogic* room = RoomWithCaster();
    UnitRender* caster = Caster(room);
    ASSERT_NE(caster, nullptr);
    const auto type = [](SkillHandleType t) { return static_cast<std::int32_t>(t); };
    // At this zoom three of the four types are held back, while a curve still shows, so the zoom
    // rule depends on the handle type.
    MBattleData::CurZoomType = MapConstant::Territory;
    EXPECT_FALSE(SkillMgr::IsCanPlayEffect(caster, type(SkillHandleType::Default)));
    EXPECT_FALSE(SkillMgr::IsCanPlayEffect(caster, type(SkillHandleType::ParticleEmit)));
    EXPECT_FALSE(SkillMgr::IsCanPlayEffect(caster, type(SkillHandleType::WuShenSkill)));
    EXPECT_TRUE(SkillMgr::IsCanPlayEffect(caster, type(SkillHandleType::Curve)));
    MBattleData::CurZoomType = MapConstant::Internal;
    EXPECT_TRUE(SkillMgr::IsCanPlayEffect(caster, type(SkillHandleType::Default)));
    EXPECT_FALSE(SkillMgr::IsCanPlayEffect(caster, type(SkillHandleType::UIEffect)));
    MBattleData::IsShowSkillEffect = true;
    EXPECT_TRUE(SkillMgr::IsCanPlayEffect(caster, type(SkillHandleType::UIEffect)));
    // Here reaching the maximum already refuses, unlike the particle caps, which refuse only above
    // theirs.
    MBattleData::CurShowSkillUIEffectCount = MBattleData::ShowSkillUIEffectMaxCount;
    EXPECT_FALSE(SkillMgr::IsCanPlayEffect(caster, type(SkillHandleType::UIEffect)));
    // Bosses always show.
    MBattleData::IsShowSkillEffect = false;
    MBattleData::CurZoomType = MapConstant::EarthExtra;
    // The switch is off, the UI count still stands at its maximum and the zoom is far out, so each
    // rule that would refuse an ordinary caster is in force when the boss passes.
    caster->Control()->Model()->spriteType = SpriteType::BossSprite;
    EXPECT_TRUE(SkillMgr::IsCanPlayEffect(caster, type(SkillHandleType::UIEffect)));
    EXPECT_TRUE(SkillMgr::IsCanPlayEffect(caster, type(SkillHandleType::Default)));
    // The counter is static, so it is set back by hand.
    MBattleData::CurShowSkillUIEffectCount = 0;
}

TEST_F(SkillEnvTest, ARefusedZoomPlaysNeitherAnimationNorSoundNorEffect) {
    Row(11, SkillHandleType::Default).ModelActionID = "attack";
    // The row added just above is the last in the list.
    rows->back()->Sound = 3;
    auto counting = Counting(1);
    BattleLogic* room = RoomWithCaster();
    MBattleData::CurZoomType = MapConstant::Territory;
    room->skillEnv().Add(1, Context(11));
    // The refused cast leaves the queue here and counts as dropped. It is not kept for a closer
    // zoom, which is why the test adds a new one below.
    room->skillEnv().Tick(0.0f);
    EXPECT_TRUE(counting->casts.empty());
    EXPECT_TRUE(Caster(room)->anims.empty());
    EXPECT_TRUE(audio->PlayedSounds().empty());
    MBattleData::CurZoomType = MapConstant::Internal;
    room->skillEnv().Add(1, Context(11));
    room->skillEnv().Tick(0.0f);
    EXPECT_EQ(counting->casts.size(), 1u);
    EXPECT_EQ(Caster(room)->anims, (std::vector<std::string>{"attack"}));
    EXPECT_EQ(audio->PlayedSounds().back(), "snd3");
    // One of each: the cast at the closer zoom ran, the one before it was dropped.
    EXPECT_EQ(SkillMgr::ExecutedCount, 1);
    EXPECT_EQ(SkillMgr::DroppedCount, 1);
}

TEST_F(SkillEnvTest, RegistrationRulesAndContextsWithoutHandleOrRow) {
    // No handle is registered for type 7, so the row exists but cannot be played: the context is
    // marked invalid and the type is logged.
    Row(17, static_cast<SkillHandleType>(7));
    BattleLogic* room = RoomWithCaster();
    auto unknown = Context(17);
    SkillMgr::Execute(Caster(room), unknown);
    EXPECT_TRUE(unknown->Invalid());
    EXPECT_TRUE(log.Contains("No Find Skill Handle : handle  type 7 !"));

    // hotfix replaces (and says so), without it the first stays.
    auto first = std::make_shared<skill_test::CountingHandle>();
    // Id 1 already has a handle. Without the hotfix flag the new one is turned away without a
    // message, so the caller learns of it only by asking for the handle.
    SkillMgr::RegisterHandle(1, first, false);
    EXPECT_NE(SkillMgr::GetHandle(1), first.get());
    EXPECT_FALSE(log.Contains("ReplaceHandle"));
    SkillMgr::RegisterHandle(1, first, true);
    EXPECT_EQ(SkillMgr::GetHandle(1), first.get());
    EXPECT_TRUE(log.Contains("ReplaceHandle : 1"));
    SkillMgr::UnRegisterHandle(1);
    EXPECT_EQ(SkillMgr::GetHandle(1), nullptr);
    // Removing an id that is already gone must do no harm, and the built-in handles 2 to 5 must
    // stay.
    SkillMgr::UnRegisterHandle(1);
    for (int id = 2; id <= 5; ++id)
        EXPECT_NE(SkillMgr::GetHandle(id), nullptr) << id;
    EXPECT_THROW(SkillMgr::RegisterHandle(9, nullptr, true), Rw::ArgumentNullException);

    // A context naming no row is dropped, not dereferenced.
    auto noRow = Context(999);
    room->skillEnv().Add(1, noRow);
    room->skillEnv().Tick(0.0f);
    EXPECT_TRUE(noRow->Invalid());
    EXPECT_TRUE(room->skillEnv().list().empty());

    // A tick of 0 s is valid and runs what is due, but time may not run backwards. A null context
    // is refused when it is added, before it can reach a tick.
    EXPECT_THROW(room->skillEnv().Tick(-0.01f), Rw::ArgumentOutOfRangeException);
    EXPECT_THROW(room->skillEnv().Add(1, nullptr), Rw::ArgumentNullException);
}

}  // namespace

namespace {

TEST_F(SkillEnvTest, TheRenderReactionQueuesACastAtItsTarget) {
    Row(11, SkillHandleType::Default).ModelActionID = "cast";
    auto counting = Counting(1);
    BattleLogic* room = RoomWithCaster();
    skill_test::SkillTestRender* caster = Caster(room);
    // Without a row nothing happens at all. Without a target nothing is queued, but the reaction's
    // animation has already been played, which is why the count at the end includes it.
    UnitRenderSeams::PlaySkillReaction(*caster, 999, 2);  // no row
    UnitRenderSeams::PlaySkillReaction(*caster, 11, 77);  // no target
    EXPECT_TRUE(room->skillEnv().list().empty());
    UnitRenderSeams::PlaySkillReaction(*caster, 11, 2);
    ASSERT_EQ(room->skillEnv().list().size(), 1u);
    const auto& c = room->skillEnv().list()[0];
    EXPECT_EQ(c->UserId(), 1);
    EXPECT_EQ(c->TargetID(), 2);
    // The target's place is taken from its control when the cast is queued.
    EXPECT_EQ(c->TargetPos(), room->ControlMgr().GetControlById(2)->Position());
    room->skillEnv().Tick(0.0f);
    // The cast runs once, for the one reaction that had both a row and a target.
    EXPECT_EQ(counting->casts, (std::vector<std::int32_t>{11}));
    EXPECT_EQ(caster->anims.size(),
              3u);  // the reaction's twice (the target-less one too), the registry's once
}

}  // namespace

namespace {

// The army render of the map (installed at start-up) reaches this library through its seams: a
// played skill lands in the room's queue, and its head is the head module.
class SkillSeamTest : public room_test::RoomFixture {
protected:
    // The skill registry is static. It is reset before the test, so handles from an earlier one do
    // not count, and again afterwards together with the skill rows, which the base fixture does
    // not clear.
    SkillSeamTest() { SkillMgr::Reset(); }
    ~SkillSeamTest() override {
        SkillMgr::Reset();
        DataManager::Instance().map_Skills = nullptr;
    }
};

TEST_F(SkillSeamTest, TheArmyRenderQueuesItsSkillAndHasTheHeadModule) {
    auto rows = std::make_shared<DataIndex::RowList<::map_skill>>();
    auto row = std::make_unique<::map_skill>();
    row->Id = 31;
    row->SkillModel = 1;
    rows->push_back(std::move(row));
    DataManager::Instance().map_Skills = rows;
    BattleLogic* room = Join(7);
    room->RenderMgr()->AddRender(*room->ControlMgr().GetControlById(1));
    room->RenderMgr()->FrameUpdate(0.05f);
    UnitRender* render = room->RenderMgr()->Item(1);
    ASSERT_NE(render, nullptr);
    // Goes through the render's own entry point instead of calling the seam directly, so a missing
    // hook-up at start-up would leave the queue empty.
    render->OnPlaySkill(31, 2);
    ASSERT_EQ(room->skillEnv().list().size(), 1u);
    EXPECT_EQ(room->skillEnv().list()[0]->SkillId(), 31);
    EXPECT_NE(dynamic_cast<HeadRenderModule*>(UnitRenderSeams::Head(*render)), nullptr);
}

}  // namespace
