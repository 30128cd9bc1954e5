// The light caster base: crit sounds, animator and instanced-animation speed with its replay
// event, hang-up classes and quad-tree upkeep, agent switches, the five-element copy and the
// exclusive-equipment factor.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "battle/units/fast_caster_cache_extend.h"
#include "battle/units/i_audio_links.h"
#include "battle/units/i_replay_links.h"
#include "battle/units/i_skills_links.h"
#include "battle/units/i_targeting_links.h"
#include "battle/units/tests/units_fixture.h"
#include "config/data_manager.h"
#include "config/generated/records/TDIF.h"
#include "config/generated/records/attribute.h"
#include "config/generated/records/skill.h"
#include "config/generated/records/soldier_culture.h"
#include "config/tests/data_manager_fixture.h"
#include "platform/anim/animator.h"
#include "platform/base/random.h"
#include "util/abs_com_mono.h"

namespace {

using units_test::TestFighter;

// An instanced-animation component that keeps what it was told.
class RecordingAvatar : public AbsComMono, public engine::IAnimationInstancing {
public:
    // Copies the view into a string, so the record outlives whatever buffer the caller passed.
    void PlayAnimation(std::string_view name) override { played.emplace_back(name); }
    void Pause() override { paused = true; }
    void Resume() override { paused = false; }
    bool IsPaused() const override { return paused; }

    std::vector<std::string> played;
    bool paused = false;
};

// A recorder that records: what the replay library will install while a battle is recorded.
class ObjectEventReplay : public IReplayLinks {
public:
    bool IsRecording() const override { return true; }
    // Calls the factory at once and keeps its event only when it returns one; an empty optional
    // leaves the list as it was.
    void RecordObjectEvent(const ByteEventFactory& factory) override {
        if (auto e = factory()) events.push_back(*e);
    }
    std::vector<RecordedByteEvent> events;
};

// A quad tree that fails as often as asked.
class FlakyTree : public IFastQuadTreeIndex {
public:
    void Insert(IFastQuadTree& node) override {
        // The counter drops on each call, also on one that succeeds, so it goes below zero after
        // the first insert. A test therefore sets it afresh just before the calls it wants to
        // fail.
        if (failures-- > 0) throw std::runtime_error("tree rebuilt");
        inserted.push_back(&node);
    }
    // Leaves the inserted list alone, so a removal shows up only in destroyed and the two lists
    // can be checked apart.
    void Destroy(IFastQuadTree& node) override { destroyed.push_back(&node); }
    int failures = 0;
    std::vector<IFastQuadTree*> inserted, destroyed;
};
class TreeLinks : public ITargetingLinks {
public:
    // Hands out the address of a member, so the pointer is good only as long as this object lives;
    // the battle links and the test both hold it by shared pointer.
    IFastQuadTreeIndex* GetFastQuadTree(enFastQuadTreeClassify classify) override {
        return classify == enFastQuadTreeClassify::HangUp ? &hangUp : &battle;
    }
    FlakyTree battle, hangUp;
};

class Rectify : public ISkillsLinks {
public:
    // Ignores the character on purpose: any rule about who gets the factor has to come from the
    // caster, not from this link.
    std::optional<float> ExclusiveEquipDamageRectify(ICharacter&, std::int32_t skillId) override {
        if (skillId == 5001) return 1.25f;
        return std::nullopt;
    }
};

class FakeCasterTest : public units_test::UnitsFixture {
protected:
    // DataManager is one shared instance, so a table left in place would leak into the next test.
    // This body runs before the base fixture's destructor, which means both tables are already
    // null while the units are torn down.
    ~FakeCasterTest() override {
        DataManager::Instance().skillData = nullptr;
        DataManager::Instance().attrcfgs = nullptr;
    }
};

TEST_F(FakeCasterTest, CritMusicSkipsItsFirstNameAndOneNameIsSilent) {
    // The text is split at the bars and the first piece is dropped: "a|b|c" leaves b and c, while
    // "a" leaves nothing to choose from.
    EXPECT_EQ(FakeCaster::CritMusicNames("a|b|c"), (std::vector<std::string>{"b", "c"}));
    EXPECT_TRUE(FakeCaster::CritMusicNames("a").empty());
    EXPECT_TRUE(FakeCaster::CritMusicNames("").empty());

    DataManager::Instance().skillData = dmtest::ListOf<skill>(
        [](skill& s) {
            s.Id = 10;
            s.CritMusic = "a|b|c";
        },
        [](skill& s) {
            s.Id = 11;
            s.CritMusic = "solo";
        });
    auto* go = engine::GameObject::Create("unit");
    auto* caster = Attach<TestFighter>(go);
    // A fixed seed makes the picks the same on every run, so the later check that both names were
    // heard cannot fail now and then by chance.
    engine::Random::InitState(7);
    for (int i = 0; i < 40; ++i)
        caster->PlayCritSound(10);
    caster->PlayCritSound(11);
    // No skill has the id 99, so this covers a failed lookup, whereas skill 11 is found but has
    // too few names.
    caster->PlayCritSound(99);
    const auto& played = BattleLinks::Audio().PlayedSounds();
    // The 40 sounds are those of skill 10 alone; the two calls after the loop must add none.
    ASSERT_EQ(played.size(), 40u) << "a skill of one name, or none, plays nothing";
    bool sawB = false, sawC = false;
    for (const auto& name : played) {
        EXPECT_NE(name, "a");
        sawB |= name == "b";
        sawC |= name == "c";
    }
    EXPECT_TRUE(sawB && sawC);
}

TEST_F(FakeCasterTest, AnimatorSpeedPausesTheInstancedAnimationAndRecordsOnlyWhileRecording) {
    auto* go = engine::GameObject::Create("unit");
    auto* avatar = go->AddComponent<RecordingAvatar>();
    auto* animator = go->AddComponent<engine::Animator>();
    auto* fighter = Attach<TestFighter>(go);
    fighter->animator = animator;
    // The pause checks below read this avatar, so they mean something only if the caster found
    // this very component.
    ASSERT_EQ(fighter->AnAvator(), avatar);

    // Zero does more than set the speed: it also pauses the instanced animation, and a speed above
    // zero resumes it.
    fighter->SetAnimatorSpeed(0.0f);
    EXPECT_TRUE(avatar->paused);
    EXPECT_EQ(animator->Speed(), 0.0f);
    fighter->SetAnimatorSpeed(1.0f);
    EXPECT_FALSE(avatar->paused);
    EXPECT_EQ(animator->Speed(), 1.0f);

    auto replay = std::make_shared<ObjectEventReplay>();
    // The recorder goes in only now, so the two speed changes above are not in its list and the
    // count of one belongs to the next call alone.
    BattleLinks::SetReplay(replay);
    fighter->SetAnimatorSpeed(1.0f);
    ASSERT_EQ(replay->events.size(), 1u);
    EXPECT_EQ(replay->events[0].evt, 11);
    // Speed is stored in steps of 1/25, so 1.0 becomes 25.
    EXPECT_EQ(replay->events[0].value, 25);
    EXPECT_EQ(replay->events[0].object, go);

    // The stopped flag blocks both effects of the call: the animator stays at 1.0 and the event
    // count stays at one.
    fighter->stopped = true;
    fighter->SetAnimatorSpeed(2.0f);
    EXPECT_EQ(animator->Speed(), 1.0f) << "a stopped unit is not restarted";
    EXPECT_EQ(replay->events.size(), 1u);

    auto* plain = Attach<FakeCaster>(engine::GameObject::Create("bullet"));
    plain->SetAnimatorSpeed(0.0f);  // not a fighter: nothing
    EXPECT_EQ(replay->events.size(), 1u);
}

TEST(RecordByteTest, SpeedBytesSaturateInsteadOfWrapping) {
    EXPECT_EQ(IReplayLinks::SpeedToByte(1.0f), 25);
    // 0.5 times 25 is 12.5, and the fraction is cut off, not rounded up.
    EXPECT_EQ(IReplayLinks::SpeedToByte(0.5f), 12);
    EXPECT_EQ(IReplayLinks::SpeedToByte(20.0f), 255) << "500 would wrap to 244";
    // A negative speed would give -25, which is held at the lower end of the byte range.
    EXPECT_EQ(IReplayLinks::SpeedToByte(-1.0f), 0);
}

TEST_F(FakeCasterTest, TheDefaultRecorderNeverBuildsAnEvent) {
    auto* go = engine::GameObject::Create("unit");
    auto* fighter = Attach<TestFighter>(go);
    fighter->animator = go->AddComponent<engine::Animator>();
    bool built = false;
    // Events are passed as a factory so that building one costs nothing while no battle is
    // recorded; the flag would reveal a default recorder that calls it anyway.
    BattleLinks::Replay().RecordObjectEvent([&built]() -> std::optional<RecordedByteEvent> {
        built = true;
        return std::nullopt;
    });
    fighter->SetAnimatorSpeed(1.0f);
    EXPECT_FALSE(built);
    EXPECT_EQ(BattleLinks::Replay().AllocLoadIndex("Assets/x.prefab"), 0);
    EXPECT_EQ(BattleLinks::Replay().GetFrameIndex(), 0);
}

TEST_F(FakeCasterTest, HangUpModeMovesTheCasterToTheOtherTreeWithOneRetry) {
    auto trees = std::make_shared<TreeLinks>();
    BattleLinks::SetTargeting(trees);
    auto* fighter = Attach<TestFighter>(engine::GameObject::Create("unit"));
    EXPECT_EQ(fighter->TreeClassify(), enFastQuadTreeClassify::Battle);
    fighter->SetIsHangUpMode(true);
    // Compares the number rather than the enumerator, so renumbering the enum would fail here.
    EXPECT_EQ(static_cast<int>(fighter->TreeClassify()), 1);

    // The first insert throws and leaves the counter at 0; the retry then succeeds, giving exactly
    // one entry.
    trees->hangUp.failures = 1;
    fighter->OnInsertFastQuadTree();
    EXPECT_EQ(trees->hangUp.inserted.size(), 1u) << "one failure is retried";
    // Both attempts throw this time, so the exception of the retry reaches the caller.
    trees->hangUp.failures = 2;
    EXPECT_THROW(fighter->OnInsertFastQuadTree(), std::runtime_error) << "a second failure is not caught";

    // The same call now removes instead of inserting, so callers need no separate path for a dead
    // unit.
    fighter->bDead = true;
    fighter->OnInsertFastQuadTree();
    EXPECT_EQ(trees->hangUp.destroyed.size(), 1u) << "a dead caster is taken out";
}

TEST_F(FakeCasterTest, TheAgentSwitchesEnableAndDisableTheAgent) {
    auto* go = engine::GameObject::Create("unit");
    auto* agent = go->AddComponent<engine::NavMeshAgent>();
    auto* fighter = Attach<TestFighter>(go);
    ASSERT_EQ(fighter->Agent(), agent);
    fighter->SetAgentEnabled(false);
    EXPECT_FALSE(agent->Enabled());
    // Stop and enabled are not independent: resuming undoes the earlier SetAgentEnabled(false).
    // Code that wants the agent to stay off must not resume it afterwards.
    fighter->SetAgentStop(false);
    EXPECT_TRUE(agent->Enabled()) << "resuming enables the agent";
    Attach<FakeCaster>(engine::GameObject::Create("none"))->SetAgentEnabled(true);  // no agent: nothing
}

TEST_F(FakeCasterTest, TheFiveElementCopyWritesOnlyTheKeysTheCultureHolds) {
    DataManager::Instance().attrcfgs = dmtest::ListOf<attribute>(
        [](attribute& a) {
            a.Id = 1;
            a.cskey = AttrEnum::iceAtk;
        },
        [](attribute& a) {
            a.Id = 2;
            a.cskey = AttrEnum::attBase;
        });
    soldier_culture culture;
    // Id 1 stands for iceAtk and appears twice, so its values add up: 5 + 7 = 12. Id 2 stands for
    // attBase, which the copy skips.
    for (auto [id, value] : {std::pair{1, 5.0f}, std::pair{1, 7.0f}, std::pair{2, 3.0f}}) {
        auto pair = std::make_unique<TDIF>();
        pair->Length = 2;
        pair->arg0 = id;
        pair->arg1 = value;
        culture.highProperty.push_back(std::move(pair));
    }
    auto* fighter = Attach<TestFighter>(engine::GameObject::Create("unit"));
    // Set beforehand to show that the copy does not clear the five-element keys first.
    fighter->dictAttrsData.Set(AttrEnum::fireAtk, 9.0f);
    fighter->initSolderFiveElemnetAttr(&culture);
    EXPECT_EQ(fighter->dictAttrsData.Get(AttrEnum::iceAtk), 12.0f);
    EXPECT_EQ(fighter->dictAttrsData.Get(AttrEnum::fireAtk), 9.0f)
        << "a key the culture lacks keeps its value";
    // Asks for the key itself, since a value read back could not tell a missing key from one
    // written as zero.
    EXPECT_FALSE(fighter->dictAttrsData.ContainsKey(AttrEnum::attBase)) << "not a five-element key";
}

TEST_F(FakeCasterTest, ExclusiveEquipDamageIsTheSkillsFactorForAGeneralOnly) {
    BattleLinks::SetSkills(std::make_shared<Rectify>());
    auto* caster = Attach<FakeCaster>(engine::GameObject::Create("bullet"));
    auto* enemy = Attach<TestFighter>(engine::GameObject::Create("enemy"));
    auto* general = Attach<TestFighter>(engine::GameObject::Create("general"));
    general->general = true;
    // The link would answer 1.25 for this enemy too, so the 1.0 shows that the caster itself
    // checks for a general.
    EXPECT_EQ(caster->ExclusiveEquipDamage(enemy, 5001), 1.0f) << "not a general";
    EXPECT_EQ(caster->ExclusiveEquipDamage(general, 5001), 1.25f);
    // The link returns no value here, and the caster turns that into 1.0, which leaves the damage
    // unchanged when multiplied.
    EXPECT_EQ(caster->ExclusiveEquipDamage(general, 42), 1.0f) << "a skill the hero does not have";
    EXPECT_EQ(caster->ExclusiveEquipDamage(nullptr, 5001), 1.0f);
}

TEST_F(FakeCasterTest, DestroyDropsTheOwnersAndTheCacheEntry) {
    auto* go = engine::GameObject::Create("unit");
    auto* owner = Attach<TestFighter>(engine::GameObject::Create("owner"));
    auto* bullet = Attach<FakeCaster>(go);
    bullet->SetOwner(owner);
    bullet->SetSecondOwner(owner);
    EXPECT_EQ(bullet->Owner(), owner);
    // Holds a reference across Destroy, so the checks below read a living object even if the
    // manager lets go of its own.
    std::shared_ptr<FakeBehaviour> keep = bullet->shared_from_this();
    FakeBehaviourManager::Destroy(bullet);
    EXPECT_EQ(bullet->Owner(), nullptr);
    EXPECT_EQ(bullet->SecondOwner(), nullptr);
    EXPECT_FALSE(bullet->mIsAwake);
    EXPECT_TRUE(bullet->BDead());
    // The game object itself is still there, so a stale entry under it would hand out a destroyed
    // caster.
    EXPECT_EQ(FastCasterCacheExtend::FastGetCache<FakeCaster>(go), nullptr);
}

}  // namespace
