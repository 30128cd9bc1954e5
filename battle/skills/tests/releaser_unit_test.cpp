// Where the releaser meets its unit and the formation: the own heroes' skills in the formation's
// lists and their immediate releases, what a failed or interrupted chanting skill takes away,
// the clip lengths of the unit's animator and the teardown when the unit's object is destroyed.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "battle/flow/fight_team.h"
#include "battle/skills/tests/skills_fixture.h"
#include "battle/skills/tests/test_helpers.h"
#include "battle/units/fake_behaviour_manager.h"
#include "battle/units/global_data.h"
#include "battle/units/hero.h"
#include "battle/units/i_buffs_links.h"
#include "config/generated/records/TDBuffTime.h"
#include "config/generated/records/TDSkillFrameData.h"
#include "config/generated/records/effect.h"
#include "config/generated/records/hero.h"
#include "foundation/scene/observers.h"
#include "platform/anim/animation_clip.h"
#include "platform/anim/animator.h"
#include "platform/core/transform.h"

namespace {

using skills_test::SkillsFixture;
using skills_test::TestSkill;

// The attack type under which ImmediateSkill is registered. Rows given this value get that class,
// which is how a test chooses to have the immediate flag recorded.
constexpr std::int32_t kLoggingAttackType = 21;

// Every use of these skills with its immediate flag, as "<id> <immediate>".
std::vector<std::string>& Uses() {
    // Lives as long as the program and is shared by the tests, so the fixture's constructor
    // empties it.
    static std::vector<std::string> uses;
    return uses;
}

class ImmediateSkill : public TestSkill {
public:
    // The use is noted before it is passed on, so it is listed even if the skill ends within the
    // call.
    void UseSkill(bool bImmediateRelease) override {
        Uses().push_back(std::to_string(skillId) + (bImmediateRelease ? " immediate" : " approach"));
        TestSkill::UseSkill(bImmediateRelease);
    }
};

class ReleaserUnitTest : public SkillsFixture {
protected:
    ReleaserUnitTest() {
        SkillClassRegistry::Register(kLoggingAttackType, [] { return std::make_unique<ImmediateSkill>(); });
        Uses().clear();
        engine::GameObject* go = engine::GameObject::Create("FightTeam");
        // The object is inactive when the component is added, and the instance is set by hand
        // below instead of being left to the component.
        go->SetActive(false);
        team = go->AddComponent<FightTeam>();
        FightTeam::instance = team;
    }
    // The instance is global, so it is reset for tests that expect no formation.
    ~ReleaserUnitTest() override { FightTeam::instance = nullptr; }

    // An own hero of the row id, in the fight.
    Hero* MakeHero(std::int32_t id, bool cloned = false, bool avatar = false) {
        auto row = std::make_unique<::hero>();
        row->Id = id;
        row->type = 1;
        Hero* h = FakeBehaviourManager::AddComponent<Hero>(engine::GameObject::Create("hero"));
        // The hero keeps a plain pointer to the row. Moving the owning pointer into heroRows below
        // does not move the row, so the address stays good for the fixture's lifetime.
        h->tbHero = row.get();
        h->bCloned = cloned;
        h->m_IsTeamSkill = avatar;
        h->intoFighter = true;
        h->SetHp(100);
        heroRows.push_back(std::move(row));
        return h;
    }

    // Takes any unit, so the tests can build a releaser for a real hero as well as for a plain
    // fighter.
    std::unique_ptr<SkillReleaser> ReleaserOf(ICharacter* unit, std::vector<std::int32_t> ids) {
        auto r = std::make_unique<SkillReleaser>();
        r->SkillReleaserInit(ids, unit);
        r->SkillReleaseEnable(false);
        return r;
    }

    FightTeam* team = nullptr;
    std::vector<std::unique_ptr<::hero>> heroRows;
};

TEST_F(ReleaserUnitTest, OwnHeroesRegisterTheirActiveAndTeamSkillsWithTheFormation) {
    Row(20, SkillTypeEnum::ActiveSkills, "", 0, kLoggingAttackType);
    Row(30, SkillTypeEnum::TeamSKill, "", 0, kLoggingAttackType);
    Hero* hero = MakeHero(101);
    auto r = ReleaserOf(hero, {20, 30});
    // No skill has been released yet: setting up the releaser is enough to fill the lists.
    ASSERT_EQ(team->activeSkillList.size(), 1u);
    EXPECT_EQ(team->activeSkillList[0].skillId, 20);
    EXPECT_EQ(team->activeSkillList[0].heroJs.Get(), hero);
    ASSERT_EQ(team->teamSkillList.size(), 1u);
    EXPECT_EQ(team->teamSkillList[0].skillId, 30);

    // A clone registers its team skill but not its active one; an enemy-side fighter neither.
    team->activeSkillList.clear();
    team->teamSkillList.clear();
    auto clone = ReleaserOf(MakeHero(102, true), {20, 30});
    EXPECT_TRUE(team->activeSkillList.empty());
    EXPECT_EQ(team->teamSkillList.size(), 1u);
    team->teamSkillList.clear();
    auto enemy = ReleaserOf(Fighter(), {20, 30});
    EXPECT_TRUE(team->activeSkillList.empty());
    EXPECT_TRUE(team->teamSkillList.empty());
}

TEST_F(ReleaserUnitTest, TheFormationEntryMakesOneReleaseImmediate) {
    Row(20, SkillTypeEnum::ActiveSkills, "", 0, kLoggingAttackType);
    Row(30, SkillTypeEnum::TeamSKill, "", 0, kLoggingAttackType);

    // An active skill whose entry asks for it: immediate once, then approaching again.
    Hero* hero = MakeHero(101);
    auto r = ReleaserOf(hero, {20});
    // Set on the formation's entry and not on the skill; the releaser has to look it up when it
    // releases.
    team->GetActiveSkillData(20)->bImmediateRelease = true;
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(r->ReleaseActiveSkill(false));
        As(r->FindSkillBySkillID(20))->Finish(true);
        // Without this the second release could be refused because of the cooldown, and the loop
        // would not show the flag being used up.
        r->ResetAllSkillCastCD();
    }
    EXPECT_EQ(Uses(), (std::vector<std::string>{"20 immediate", "20 approach"}));
    // The first release took the flag back, so the second went by the normal approach.
    EXPECT_FALSE(team->GetActiveSkillData(20)->bImmediateRelease);

    // A team-skill avatar's entry starts immediate.
    Uses().clear();
    Hero* avatar = MakeHero(103, false, true);
    auto a = ReleaserOf(avatar, {20, 30});
    ASSERT_NE(team->GetTeamSkillData(30), nullptr);
    // Nothing in the test sets this flag; the entry is created with it for an avatar.
    EXPECT_TRUE(team->GetTeamSkillData(30)->bImmediateRelease);
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(a->ReleaseTeamSkill(false));
        As(a->FindSkillBySkillID(30))->Finish(true);
        a->ResetAllSkillCastCD();
    }
    EXPECT_EQ(Uses(), (std::vector<std::string>{"30 immediate", "30 approach"}));

    // A fighter that is no hero neither reads nor consumes an entry of its skill's id.
    Uses().clear();
    // The entry is left over from the heroes' releasers. The enemy uses the same skill id, so only
    // its not being a hero keeps the two apart.
    team->GetActiveSkillData(20)->bImmediateRelease = true;
    auto* enemy = Fighter();
    enemy->into = true;
    auto e = ReleaserOf(enemy, {20});
    ASSERT_TRUE(e->ReleaseActiveSkill(false));
    EXPECT_EQ(Uses(), std::vector<std::string>{"20 approach"});
    // Still set: the enemy's release must not use up what was asked for a hero.
    EXPECT_TRUE(team->GetActiveSkillData(20)->bImmediateRelease);
}

using skills_test::RecordingBuffs;

class CleanUpTest : public ReleaserUnitTest {
protected:
    CleanUpTest() {
        for (auto [id, name] : {std::pair{501, "Eff_fail"}, {502, "Eff_after"}, {503, "Eff_chant"}}) {
            auto row = std::make_unique<::effect>();
            // Rows 501 to 503 tie the ids used in the skill tables to the object names that Shown
            // creates.
            row->Id = id;
            row->name = name;
            effects[id] = std::move(row);
        }
        Rw::Patch::Registry::Instance()
            .Find("DataManager", "GetEffectById")
            ->Set<const ::effect*(DataManager*, std::int32_t)>(
                [this](DataManager*, std::int32_t id) -> const ::effect* {
                    const auto it = effects.find(id);
                    // An id without a row answers null.
                    return it == effects.end() ? nullptr : it->second.get();
                });
        BattleLinks::SetBuffs(buffs);
    }
    // The replaced lookup points into this fixture's map, so it has to be removed before the map
    // is gone.
    ~CleanUpTest() override { Rw::Patch::Registry::Instance().Find("DataManager", "GetEffectById")->Clear(); }

    // A fighter at full morale with the shown effects under its model.
    skills_test::SkillFighter* Shown() {
        auto* f = Fighter();
        f->morale = GlobalData::energyMax;
        engine::GameObject* model = engine::GameObject::Create("model");
        // The effects hang two levels below the unit, under the model, so the clean-up has to
        // search deeper than the direct children.
        model->GetTransform()->SetParent(f->GameObject()->GetTransform(), false);
        for (const char* name : {"Eff_fail", "Eff_after", "Eff_chant"}) {
            engine::GameObject* e = engine::GameObject::Create(name);
            e->GetTransform()->SetParent(model->GetTransform(), false);
            // Each call overwrites the entries, so Active speaks of the fighter made last.
            shown[name] = e;
        }
        return f;
    }
    bool Active(const char* name) { return shown[name]->ActiveSelf(); }

    std::map<std::int32_t, std::unique_ptr<::effect>> effects;
    std::map<std::string, engine::GameObject*> shown;
    std::shared_ptr<RecordingBuffs> buffs = std::make_shared<RecordingBuffs>();
};

TEST_F(CleanUpTest, AFailedActiveSkillHidesItsFailEffectsUpToTheFirstEndMark) {
    ::skill& row = Row(20, SkillTypeEnum::ActiveSkills);
    // -1 ends the list: 501 before it is hidden after a failure, while 502 behind it stays
    // visible.
    row.failCleanEffect = {501, -1, 502};
    row.failCleanBuff = {301};
    for (bool complete : {true, false}) {
        SCOPED_TRACE(complete ? "complete" : "failed");
        buffs->cleared.clear();
        auto* f = Shown();
        auto r = ReleaserOf(f, {20});
        ASSERT_TRUE(r->ReleaseActiveSkill(false));
        As(r->FindSkillBySkillID(20))->Finish(complete);
        // Visible after a completed skill, hidden after a failed one.
        EXPECT_EQ(Active("Eff_fail"), complete);
        EXPECT_TRUE(Active("Eff_after"));
        EXPECT_EQ(buffs->cleared, complete ? std::vector<std::int32_t>{} : std::vector<std::int32_t>{301});
    }
}

TEST_F(CleanUpTest, AnInterruptedChantingSkillTakesItsEffectAndBuffTimelinesAway) {
    // Active and team skills are both tried, since an interruption has to clean up after either
    // kind.
    for (SkillTypeEnum kind : {SkillTypeEnum::ActiveSkills, SkillTypeEnum::TeamSKill}) {
        ::skill& row = Row(20, kind);
        row.IsChanting = 1;
        // The same id appears twice, and "x" is no id at all. Neither may keep the effect of 503
        // from being hidden.
        for (const char* args : {"503", "503", "", "x"}) {
            auto frame = std::make_unique<::TDSkillFrameData>();
            frame->args = args;
            row.effTime.push_back(std::move(frame));
        }
        auto buff = std::make_unique<::TDBuffTime>();
        buff->id = 601;
        row.buffTime.push_back(std::move(buff));
        for (bool interruptedByBuff : {false, true}) {
            SCOPED_TRACE(std::string(kind == SkillTypeEnum::TeamSKill ? "team" : "active") +
                         (interruptedByBuff ? " stunned" : " not stunned"));
            buffs->cleared.clear();
            auto* f = Shown();
            // The team skill is tried on an avatar, the active skill on an ordinary fighter.
            f->avatar = kind == SkillTypeEnum::TeamSKill;
            f->into = true;
            auto r = ReleaserOf(f, {20});
            Skill* s = r->FindSkillBySkillID(20);
            ASSERT_NE(s, nullptr);
            // The running state is set by hand, so that InterruptSkill finds skill 20 in use
            // without going through the release rules.
            r->curRealseSkillId = 20;
            r->isRealseSkilling = true;
            s->UseSkill(false);
            // This flag alone decides whether the effect and the buff are taken away; the
            // interruption is the same in both rounds.
            r->isInterruptEffectAndBuff = interruptedByBuff;
            r->InterruptSkill();
            EXPECT_EQ(Active("Eff_chant"), !interruptedByBuff);
            EXPECT_EQ(buffs->cleared,
                      interruptedByBuff ? std::vector<std::int32_t>{601} : std::vector<std::int32_t>{});
            // The interruption resets the flag, so it cannot carry over to the next interrupted
            // skill.
            EXPECT_FALSE(r->isInterruptEffectAndBuff);
        }
        // Row 20 is made again with the other kind in the next round, so what was parsed for this
        // one is dropped first.
        TableSkillPasstiveParseMgr::Clear();
    }
}

TEST_F(ReleaserUnitTest, ClipLengthsComeFromTheUnitsAnimatorFirstClipOfANameKept) {
    Row(10, SkillTypeEnum::NomalAttack);
    auto* f = Fighter();
    auto controller = std::make_shared<engine::RuntimeAnimatorController>("unit");
    auto clip = [](const char* name, float seconds) {
        auto c = std::make_shared<engine::AnimationClip>(name);
        c->SetLength(seconds);
        return c;
    };
    controller->AddState("attack", clip("attack", 1.2f));
    // The state has its own name but its clip is called "attack" too. The table goes by the clip's
    // name, so 1.2 from the first is kept and 3.0 ignored.
    controller->AddState("attack_b", clip("attack", 3.0f));
    controller->AddState("idle", clip("idle", 0.5f));
    auto* animator = f->GameObject()->AddComponent<engine::Animator>();
    animator->SetController(controller);
    // Set before the releaser is built, since the lengths are read while it is set up.
    f->animator = animator;
    auto r = ReleaserOf(f, {10});
    EXPECT_EQ(r->animClips, (std::unordered_map<std::string, float>{{"attack", 1.2f}, {"idle", 0.5f}}));

    // Without an animator the table is empty; a destroyed releaser forgets it.
    r->Destroy();
    EXPECT_TRUE(r->animClips.empty());
    auto bare = ReleaserOf(Fighter(), {10});
    EXPECT_TRUE(bare->animClips.empty());
}

TEST_F(ReleaserUnitTest, DestroyingTheUnitsObjectTearsItsReleaserDown) {
    Row(10, SkillTypeEnum::NomalAttack);
    Row(40, SkillTypeEnum::PassiveSkill, "9|0@0&1&0&0&2&0");
    auto* f = Fighter();
    auto r = ReleaserOf(f, {10, 40});
    // Initialised twice on the same object: still one teardown.
    r->SkillReleaserInit(std::vector<std::int32_t>{10, 40}, f);
    // The second set-up did not register the releaser again.
    ASSERT_EQ(TriggerSkillNotifyManager::Instance().Registered().size(), 1u);
    // Destroys at once, so the teardown has already run when the next line checks it. The releaser
    // outlives its unit here and must not keep pointers to it.
    engine::DestroyImmediate(f->GameObject());
    EXPECT_EQ(r->character, nullptr);
    EXPECT_EQ(r->skillCaster, nullptr);
    EXPECT_TRUE(r->skillIdAndObjDictionary.empty());
    EXPECT_EQ(TriggerSkillNotifyManager::Instance().Registered().size(), 0u);

    // A releaser gone before its unit's object is not called back.
    auto* g = Fighter();
    auto gone = ReleaserOf(g, {10});
    // The releaser has to withdraw its callback when it is destroyed, or destroying the object
    // below would call into freed memory.
    gone.reset();
    engine::DestroyImmediate(g->GameObject());

    // A pooled unit's object outlives its releasers: each destroyed one takes its callback away.
    auto* pooled = Fighter();
    // Each releaser is torn down and freed before the next is made, as when a pooled unit is used
    // again.
    for (int i = 0; i < 3; ++i)
        ReleaserOf(pooled, {10})->Destroy();
    auto last = ReleaserOf(pooled, {10});
    const auto observers = pooled->GameObject()->GetComponents<Rw::Mono::ObserverDestroy>();
    ASSERT_EQ(observers.size(), 1u);
    // Only the last releaser's callback is left. If the three earlier ones had stayed, there would
    // be four, and three of them would point to releasers that no longer exist.
    EXPECT_EQ(observers[0]->actions.size(), 1u);
}

}  // namespace
