// The fighter's effects and presentation: rune, breakthrough, god-equipment and skin-level
// effects, bullets and the catapult's delayed throw, the time-scale switch, animation speed, the
// two caches, layers and the end-of-life clearing.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "assets/pool_manager.h"
#include "assets/projectile_attachment.h"
#include "assets/tests/pool_fixture.h"
#include "battle/units/battle_modes.h"
#include "battle/units/battle_units_startup.h"
#include "battle/units/i_audio_links.h"
#include "battle/units/i_battle_flow_links.h"
#include "battle/units/i_buffs_links.h"
#include "battle/units/i_presentation_links.h"
#include "battle/units/i_replay_links.h"
#include "battle/units/i_skills_links.h"
#include "battle/units/i_troop_flow_links.h"
#include "battle/units/tests/fighter_seams.h"
#include "battle/units/tests/units_fixture.h"
#include "config/data_manager.h"
#include "config/data_manager_links.h"
#include "config/generated/records/breachDetail.h"
#include "config/generated/records/effect.h"
#include "config/generated/records/heroshow.h"
#include "config/generated/records/heroshow_level.h"
#include "config/generated/table_enums.h"
#include "config/tests/data_manager_fixture.h"
#include "foundation/patch/patch_hook.h"
#include "platform/anim/animator.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/render/particle_system.h"
#include "util/asset_utility.h"
#include "util/log_value.h"

namespace {

using units_test::Dummy;
using units_test::RecordingAudio;
using units_test::RecordingFighter;
using units_test::RecordingReplay;
using units_test::ScriptedBuffs;
using units_test::ScriptedFlow;
using units_test::ScriptedPresentation;

// Every P.LogError while it lives.
class LoggedErrors {
public:
    // The handler captures this object, so it must stay in place while the slot holds it. A
    // constructor cannot use a fatal gtest assertion, so a missing slot is reported by EXPECT and
    // then skipped by the null check.
    LoggedErrors() : m_slot(Rw::Patch::Registry::Instance().Find("P", "LogError")) {
        EXPECT_NE(m_slot, nullptr);
        if (m_slot)
            m_slot->Set<void(P*, const LogValue&)>(
                [this](P*, const LogValue& m) { lines.push_back(m.Text()); });
    }
    ~LoggedErrors() {
        // The handler appends to lines, so it has to leave the slot before that vector is
        // destroyed; a later log call would otherwise write into a dead object.
        if (m_slot) m_slot->Clear();
    }
    // A copy's destructor would clear the slot while the first object still expects errors, and
    // the handler would go on filling the first object's lines in any case.
    LoggedErrors(const LoggedErrors&) = delete;
    LoggedErrors& operator=(const LoggedErrors&) = delete;
    std::vector<std::string> lines;

private:
    Rw::Patch::SlotBase* m_slot;
};

// What the fighter asks of the skills library.
class EffectSkills : public ISkillsLinks {
public:
    // One recorded call. The unnamed int32 argument between the position and the crit flag is
    // dropped, so no test can check it here.
    struct Bullet {
        std::int32_t skillId, bulletId;
        ICaster* sender;
        ICharacter* target;
        engine::Vector3 position;
        bool crit, spy;
    };
    void SpawnBullet(std::int32_t skillId, std::int32_t bulletId, ICaster* sender, ICharacter* target,
                     engine::Vector3 position, std::int32_t, bool isCrit, bool spy) override {
        bullets.push_back({skillId, bulletId, sender, target, position, isCrit, spy});
    }
    // A single id counts as held. With the default of 0, a real skill id is not held until a test
    // sets it.
    bool HasSkill(ICharacter&, std::int32_t skillId) override { return skillId == held; }
    void ToggleIgnoreTimeScale(ICharacter&, bool flag) override { toggles.push_back(flag); }
    // "die" is the one clip with a length. Other names give an empty optional, which the
    // clip-length test expects the fighter to turn into 0.
    std::optional<float> AnimClipLength(ICharacter&, const std::string& name) override {
        if (name == "die") return 1.25f;
        return std::nullopt;
    }
    // A destroyed lingering projectile takes itself out of its caster's cache.
    void DestroyProjectile(Projectile& p) override {
        destroyed.push_back(&p);
        // This calls back into the fighter's cache while the fighter may be in the middle of
        // clearing it. Clearing with destruction therefore has to cope with the cache shrinking
        // under its loop.
        if (caster) caster->OnRemoveChacheProJectile(&p);
    }

    std::int32_t held = 0;
    // Not owned. The fixture points it at the unit under test; while it is null, destroyed
    // projectiles are recorded but leave no cache.
    FakeCharacter* caster = nullptr;
    std::vector<Bullet> bullets;
    std::vector<bool> toggles;
    std::vector<Projectile*> destroyed;
};

class RecordingTroopFlow : public ITroopFlowLinks {
public:
    void RotationCatapult() override { ++rotations; }
    std::optional<engine::Vector3> GetBulletTargetPos(std::int32_t) override { return aim; }
    int rotations = 0;
    // Empty until a test sets it, and an empty aim is a valid answer that the fighter must accept,
    // as in the test that destroys the catapult.
    std::optional<engine::Vector3> aim;
};

// Common ground for the effect tests: one fighter on a bare object, with its outside calls
// answered by scripted or recording links. Tests set the answers on the link members, call the
// fighter and read back what was recorded. The fixture keeps shared pointers to the same link
// objects it registers, so both sides see one state.
class FighterEffects : public units_test::UnitsFixture {
protected:
    FighterEffects() {
        BattleLinks::SetFlow(flow);
        BattleLinks::SetBuffs(buffs);
        BattleLinks::SetPresentation(presentation);
        BattleLinks::SetSkills(skills);
        BattleLinks::SetAudio(audio);
        BattleLinks::SetTroopFlow(troop);
        // Gives a loaded instance the name from its effect row. The breach tests rely on this,
        // since they look for the loaded effect by name among the container's children; an id
        // without a row is named "?".
        presentation->instanceName = [](std::int32_t id) {
            const ::effect* row = DataManager::Instance().GetEffectById(id);
            return row ? row->name : std::string("?");
        };
        body = engine::GameObject::Create("unit");
        unit = Attach<RecordingFighter>(body);
        // Only a handle that marks the manager as present. The fighter needs a non-null one before
        // it creates effects; the test that sets it to null sees no call recorded.
        unit->mBuffManager = Dummy<BuffManager>();
        skills->caster = unit;
    }
    // DataManager is a singleton and outlives the fixture, so tables put in by one test would
    // still be found by the next if they were not dropped here.
    ~FighterEffects() override {
        DataManager& dm = DataManager::Instance();
        dm.breachDetailData = nullptr;
        dm.effectData = nullptr;
        dm.heroshows = nullptr;
        dm.heroshowLevs = nullptr;
    }

    engine::Transform* Child(engine::Transform* parent, const std::string& name) {
        auto* go = engine::GameObject::Create(name);
        // Passing false keeps the child's local transform as it is instead of preserving its world
        // placement.
        go->GetTransform()->SetParent(parent, false);
        return go->GetTransform();
    }
    // The children not waiting for their destruction.
    static std::vector<std::string> Living(engine::Transform* t) {
        std::vector<std::string> names;
        for (int i = 0; i < t->ChildCount(); ++i)
            if (!t->GetChild(i)->GetGameObject()->IsMarkedForDestroy())
                names.push_back(t->GetChild(i)->GetGameObject()->Name());
        return names;
    }

    // The links are built by member initialisers, which run before the constructor body, so they
    // are already non-null when the body registers them.
    std::shared_ptr<ScriptedFlow> flow = std::make_shared<ScriptedFlow>();
    std::shared_ptr<ScriptedBuffs> buffs = std::make_shared<ScriptedBuffs>();
    std::shared_ptr<ScriptedPresentation> presentation = std::make_shared<ScriptedPresentation>();
    std::shared_ptr<EffectSkills> skills = std::make_shared<EffectSkills>();
    std::shared_ptr<RecordingAudio> audio = std::make_shared<RecordingAudio>();
    std::shared_ptr<RecordingTroopFlow> troop = std::make_shared<RecordingTroopFlow>();
    engine::GameObject* body = nullptr;
    RecordingFighter* unit = nullptr;
};

// The expected ids fit 10001 + (quality - 3): quality 3 gives 10001 and quality 6 gives 10004.
// Qualities 2 and 7 lie outside the range and load nothing. The sound depends on being a general,
// not on the quality, so it plays even when no effect is shown.
TEST_F(FighterEffects, RuneEffectByBestQualityAndTheSoundForEveryGeneral) {
    struct Case {
        bool general;
        std::int32_t quality;
        std::vector<std::int32_t> effects;
        bool sound;
    };
    unit->runeInlayEffCon = Child(body->GetTransform(), "RuneinlayContainer");
    for (const Case& c : std::vector<Case>{{true, 2, {}, true},
                                           {true, 3, {10001}, true},
                                           {true, 6, {10004}, true},
                                           {true, 7, {}, true},
                                           {false, 6, {}, false}}) {
        // Both recorders append, so without clearing them a case would also see the loads and
        // sounds of the cases before it.
        presentation->loads.clear();
        audio->ids.clear();
        unit->general = c.general;
        flow->runeQuality = c.quality;
        unit->showRuneInlayEff(1001);
        std::vector<std::int32_t> shown;
        for (const auto& [id, parent] : presentation->loads) {
            EXPECT_EQ(parent, unit->runeInlayEffCon.Get());
            shown.push_back(id);
        }
        EXPECT_EQ(shown, c.effects) << "quality " << c.quality;
        if (c.sound) {
            // Fatal on purpose: with an empty list, the reads of element 0 below would be out of
            // bounds.
            ASSERT_EQ(audio->ids.size(), 1u);
            EXPECT_EQ(audio->ids[0].first, 1300033);
            EXPECT_FLOAT_EQ(audio->ids[0].second, 0.65f);
        } else {
            EXPECT_TRUE(audio->ids.empty());
        }
    }
}

// Adds the tables that the breakthrough lookup walks through: quality and level pick a
// breachDetail row, which names an effect id, and a worn skin can supply another id from its
// heroshow row. It also installs a replay recorder, so destroyed effects can be counted.
class BreachEffects : public FighterEffects {
protected:
    BreachEffects() {
        DataManager& dm = DataManager::Instance();
        // The single row covers quality 5 at level 2. Asking for level 3 finds nothing, which is
        // how the missing-row case is produced.
        dm.breachDetailData = dmtest::ListOf<breachDetail>([](breachDetail& r) {
            r.Id = 1;
            r.quality = 5;
            r.level = 2;
            r.effect1 = 700;
        });
        dm.effectData = dmtest::ListOf<effect>(
            [](effect& r) {
                r.Id = 700;
                r.name = "eff_breach_2";
            },
            [](effect& r) {
                r.Id = 810;
                r.name = "eff_skin_breach_2";
            });
        dm.heroshows = dmtest::ListOf<heroshow>([](heroshow& r) {
            r.Id = 1;
            r.Heroid = 1001;
            r.showid = 16;
            // Indexed by level minus one: level 2 takes the second entry, 810. The 800 in front
            // would belong to level 1, so an off-by-one error would show up as a wrong id.
            r.eff12battle = {800, 810};
        });
        con = Child(body->GetTransform(), "breachContainer");
        unit->breachEffCon = con;
        BattleLinks::SetReplay(replay);
    }

    engine::Transform* con = nullptr;
    std::shared_ptr<RecordingReplay> replay = std::make_shared<RecordingReplay>();
};

TEST_F(BreachEffects, TheSameLevelTwiceLoadsOnceAndLeavesOneEffect) {
    Child(con, "eff_breach_1");  // an earlier level's effect goes, and its going is recorded
    unit->showBreachLevEff(5, 2, 1001);
    // By now eff_breach_2 is in the container, so this call must neither load it again nor destroy
    // it. The old eff_breach_1 may still be attached here, because no frame has run since its
    // destruction was requested.
    unit->showBreachLevEff(5, 2, 1001);
    Frames(1);
    ASSERT_EQ(presentation->loads.size(), 1u);
    EXPECT_EQ(presentation->loads[0].first, 700);
    EXPECT_EQ(presentation->loads[0].second, con);
    EXPECT_EQ(Living(con), (std::vector<std::string>{"eff_breach_2"}));
    // The one recorded destruction is that of eff_breach_1. A second one would mean that the
    // repeated call had thrown away the effect it should keep.
    EXPECT_EQ(replay->Count("destroy"), 1u);
}

TEST_F(BreachEffects, AWornSkinOfShowTypeThreeShowsTheSkinsEffectForTheLevel) {
    struct Case {
        std::int32_t worn;
        std::int32_t showType;
        std::int32_t expected;
    };
    // Both conditions are needed. Skin 16 with show type 1 falls back to the row's own effect 700,
    // and so does show type 3 with no skin worn.
    for (const Case& c : std::vector<Case>{{16, 3, 810}, {16, 1, 700}, {0, 3, 700}}) {
        presentation->loads.clear();
        // The container has to be empty before the next call. The second and third cases both
        // expect 700, and a leftover eff_breach_2 would make the third count as already shown and
        // load nothing.
        Frames(1);
        // Counting down keeps the remaining indices valid, since an immediate destruction removes
        // the child from the list at once.
        for (int i = con->ChildCount() - 1; i >= 0; --i)
            engine::DestroyImmediate(con->GetChild(i)->GetGameObject());
        unit->heroskins =
            std::make_shared<HeroSkinCollection>(HeroSkinCollection::Parse(1001, c.worn, "16|1"));
        unit->showType = c.showType;
        unit->showBreachLevEff(5, 2, 1001);
        ASSERT_EQ(presentation->loads.size(), 1u) << c.worn << " " << c.showType;
        EXPECT_EQ(presentation->loads[0].first, c.expected) << c.worn << " " << c.showType;
    }
}

TEST_F(BreachEffects, NothingForBorrowedBodiesLowLevelsOrMissingRows) {
    LoggedErrors errors;
    // Level 0 stops before the table lookup, so it logs nothing; the single error expected at the
    // end belongs to level 3.
    unit->showBreachLevEff(5, 0, 1001);
    unit->showBreachLevEff(5, 3, 1001);  // no row: the one error
    // Raises one flag at a time and lowers it again, so each is shown to be enough by itself. The
    // arguments 5 and 2 do have a row and would load effect 700 if the flag were ignored.
    for (bool FakeCharacter::*flag : {&FakeCharacter::m_IsTeamSkill, &FakeCharacter::m_IsDeformers,
                                      &FakeCharacter::bSummon, &FakeCharacter::bCloned}) {
        unit->*flag = true;
        unit->showBreachLevEff(5, 2, 1001);
        unit->*flag = false;
    }
    EXPECT_TRUE(presentation->loads.empty());
    EXPECT_EQ(errors.lines, (std::vector<std::string>{"突破Detail配置找不到:品质=5,突破等级=3"}));
}

// Creating always starts by destroying the remembered mLastEffectId. That is 0 on a fresh unit,
// hence "destroy 0" before "create 31"; the second call destroys 31, creates 32 and remembers 32.
TEST_F(FighterEffects, GodEquipmentEffectReplacesTheLastOneAndSkipsBorrowedBodies) {
    unit->modelId = 1001;
    unit->hero = true;
    flow->godEffect = 31;
    unit->CreateGodEquipEffect();
    flow->godEffect = 32;
    unit->CreateGodEquipEffect();
    EXPECT_EQ(buffs->log, (std::vector<std::string>{"destroy 0", "create 31", "destroy 31", "create 32"}));
    EXPECT_EQ(flow->godAsked[0], std::make_pair(1001, true));
    EXPECT_EQ(unit->mLastEffectId, 32);

    // From here on, a refused call must leave even the old effect alone. The unit still remembers
    // 32, so an early destroy would appear in the log as "destroy 32".
    buffs->log.clear();
    flow->fightTeam = false;
    unit->CreateGodEquipEffect();
    flow->fightTeam = true;
    unit->SetIsHangUpMode(true);
    unit->CreateGodEquipEffect();
    unit->SetIsHangUpMode(false);
    for (bool FakeCharacter::*flag : {&FakeCharacter::bCloned, &FakeCharacter::bSummon,
                                      &FakeCharacter::m_IsDeformers, &FakeCharacter::isWall}) {
        unit->*flag = true;
        unit->CreateGodEquipEffect();
        unit->*flag = false;
    }
    EXPECT_TRUE(buffs->log.empty());
}

TEST_F(FighterEffects, EffectsGoThroughTheBuffManagerAndClearAllEmptiesTheFourAnchors) {
    // Takes no id and asks for effect 12.
    unit->PlayEffectFast();
    unit->PlayEffect(77);
    EXPECT_EQ(buffs->log, (std::vector<std::string>{"create 12", "create 77"}));

    unit->firePoint = Child(body->GetTransform(), "eff_firepoint");
    unit->topPoint = Child(body->GetTransform(), "Top");
    unit->buttomPoint = Child(body->GetTransform(), "Bottom");  // no Middle: skipped
    // Two children for each anchor, so that a loop which skips siblings while removing them would
    // leave one behind and be noticed.
    for (engine::Transform* anchor : {unit->firePoint.Get(), unit->topPoint.Get(), unit->buttomPoint.Get()}) {
        Child(anchor, "a");
        Child(anchor, "b");
    }
    unit->ClearAllEffect();
    Frames(1);
    EXPECT_EQ(unit->firePoint->ChildCount() + unit->topPoint->ChildCount() + unit->buttomPoint->ChildCount(),
              0);

    // Without a buff manager the request is dropped silently; nothing is kept to be played later.
    unit->mBuffManager = nullptr;
    buffs->log.clear();
    unit->PlayEffect(77);
    EXPECT_TRUE(buffs->log.empty());
}

TEST_F(FighterEffects, BulletsAimAtALiveTargetAndCarrySpyAndCrit) {
    auto* current = Attach<RecordingFighter>(engine::GameObject::Create("current"));
    auto* other = Attach<RecordingFighter>(engine::GameObject::Create("other"));
    // The fallback target. It is used when the target handed to SpawnBullet is null or already
    // destroyed.
    unit->curTargetCharacter = LiveRef<ICharacter>(current);
    unit->curTargetPostion = engine::Vector3{1.0f, 0.0f, 2.0f};
    unit->SetSpyState(true);
    // The forced crit is not used up by a shot: all three bullets below are expected to carry it.
    unit->SetIsForceOneCrit(true);
    unit->skillReleaser = Dummy<SkillReleaser>();
    // A bullet is marked spy when the unit is in spy state and the releaser holds the bullet's
    // skill. With 500 held, the shots of skill 500 carry the mark and the shot of 501 does not.
    skills->held = 500;

    unit->SpawnBullet(500, 9, other);
    unit->SpawnBullet(501, 9, nullptr);
    // Keeps the C++ object allocated after Destroy, so the pointer passed next is still valid to
    // read and the fighter can see that the unit is destroyed.
    auto keep = other->shared_from_this();
    FakeBehaviourManager::Destroy(other);
    unit->SpawnBullet(500, 9, other);  // a destroyed unit is no target
    ASSERT_EQ(skills->bullets.size(), 3u);
    EXPECT_EQ(skills->bullets[0].target, other);
    EXPECT_TRUE(skills->bullets[0].spy) << "the releaser holds skill 500";
    EXPECT_EQ(skills->bullets[1].target, current);
    EXPECT_FALSE(skills->bullets[1].spy);
    EXPECT_EQ(skills->bullets[2].target, current);
    for (const auto& b : skills->bullets) {
        EXPECT_EQ(b.sender, static_cast<ICaster*>(unit));
        EXPECT_TRUE(b.crit);
        EXPECT_EQ(b.position, (engine::Vector3{1.0f, 0.0f, 2.0f}));
    }
}

// Skill 190008 is put off when the mode is TroopFlow and the status is fighting; if either is
// missing, the bullet leaves at once. The delayed path plays the attack animation, turns the
// catapult, takes over the troop's aim and spawns the bullet later.
TEST_F(FighterEffects, TheCatapultThrowsAfterItsAnimationOnlyInTroopFlowWhileFighting) {
    struct Case {
        std::int32_t type, status;
        bool delayed;
    };
    unit->curTargetPostion = engine::Vector3{1.0f, 0.0f, 1.0f};
    troop->aim = engine::Vector3{5.0f, 0.0f, 9.0f};
    for (const Case& c : std::vector<Case>{{0, kGameStatusFighting, false},
                                           {BattleModes::TroopFlow, 0, false},
                                           {BattleModes::TroopFlow, kGameStatusFighting, true}}) {
        skills->bullets.clear();
        unit->calls.clear();
        flow->type = c.type;
        flow->status = c.status;
        unit->SpawnBullet(190008, 4, nullptr);
        if (!c.delayed) {
            ASSERT_EQ(skills->bullets.size(), 1u) << c.type << " " << c.status;
            EXPECT_TRUE(unit->calls.empty());
            continue;
        }
        EXPECT_EQ(unit->calls, (std::vector<std::string>{"PlayAni attack +music"}));
        // The counter is not reset between the cases, so a total of 1 also shows that the two
        // immediate throws did not turn the catapult.
        EXPECT_EQ(troop->rotations, 1);
        // The troop's aim has replaced the (1, 0, 1) set before the loop, and this happens at the
        // call, not at the throw.
        EXPECT_EQ(unit->curTargetPostion, (engine::Vector3{5.0f, 0.0f, 9.0f}));
        // Frames are 0.02 s long here. The bullet is absent after 50 frames (1.0 s) and present
        // after 60 (1.2 s), so the delay falls between the two.
        Frames(50);  // 1.0 s
        EXPECT_TRUE(skills->bullets.empty());
        unit->curTargetPostion = engine::Vector3{6.0f, 0.0f, 9.0f};  // the aim at the throw counts
        Frames(10);
        ASSERT_EQ(skills->bullets.size(), 1u);
        EXPECT_EQ(skills->bullets[0].skillId, 190008);
        EXPECT_EQ(skills->bullets[0].bulletId, 4);
        EXPECT_EQ(skills->bullets[0].position, (engine::Vector3{6.0f, 0.0f, 9.0f}));
    }
}

TEST_F(FighterEffects, ACatapultDestroyedBeforeItsThrowThrowsNothing) {
    flow->type = BattleModes::TroopFlow;
    flow->status = kGameStatusFighting;
    unit->SpawnBullet(190008, 4, nullptr);
    // The pending throw must notice that the unit is destroyed. Holding the object alive here
    // means it cannot rely on the memory being gone.
    auto keep = unit->shared_from_this();
    FakeBehaviourManager::Destroy(unit);
    // 60 frames are 1.2 s, long enough for the throw to have happened in the test above, so an
    // empty list means it was cancelled and not merely late.
    Frames(60);
    EXPECT_TRUE(skills->bullets.empty());
}

TEST_F(FighterEffects, IgnoringTheTimeScalePutsTheAnimatorOnUnscaledTimeAndBack) {
    auto* animator = body->AddComponent<engine::Animator>();
    unit->animator = animator;
    unit->skillReleaser = Dummy<SkillReleaser>();
    unit->ToggleIgnoreTimeScale(true);  // not recording: no event is made
    EXPECT_EQ(animator->UpdateMode(), engine::AnimatorUpdateMode::UnscaledTime);

    auto replay = std::make_shared<RecordingReplay>();
    BattleLinks::SetReplay(replay);
    unit->ToggleIgnoreTimeScale(false);
    EXPECT_EQ(animator->UpdateMode(), engine::AnimatorUpdateMode::Normal);
    unit->ToggleIgnoreTimeScale(true);
    // The releaser is told about all three switches, including the first, which was made before a
    // recorder was installed and therefore has no event.
    EXPECT_EQ(skills->toggles, (std::vector<bool>{true, false, true}));
    ASSERT_EQ(replay->events.size(), 2u);
    for (const RecordedByteEvent& e : replay->events) {
        EXPECT_EQ(e.object, body);
        EXPECT_EQ(e.evt, RecordedEventKind::AnimatorUpdateMode);
    }
    // The event value is the number of the animator's update mode: 0 for Normal, 2 for
    // UnscaledTime.
    EXPECT_EQ(replay->events[0].value, 0);
    EXPECT_EQ(replay->events[1].value, 2);

    // With neither releaser nor animator the call must still work. The unit was left ignoring the
    // time scale, so the final false shows that its own flag changed, while the toggle count stays
    // at 3.
    unit->skillReleaser = nullptr;
    unit->animator = nullptr;
    unit->ToggleIgnoreTimeScale(false);  // nothing to switch but the unit's own clock
    EXPECT_EQ(skills->toggles.size(), 3u);
    EXPECT_FALSE(unit->IsIgnoreTimeScale());
}

TEST_F(FighterEffects, AnimationSpeedFromAttackSpeedAndBuffs) {
    struct Case {
        const char* what;
        bool reforming;
        std::int32_t stoppingBuff;  // -1: none
        float buffAfter;
        float speed;
    };
    auto* animator = body->AddComponent<engine::Animator>();
    unit->animator = animator;
    buffs->animationSums = {0.5f, 1.0f};  // (0.5 + 1) x (1 + 1) - 1 = 2
    // The speeds fit (base + buff) / base: (2 + 2) / 2 = 2 with the buffs summed, and (2 + 0.5) /
    // 2 = 1.25 when a stopping buff leaves the old value of 0.5 in place. Re-formation also leaves
    // the buff alone but fixes the speed at 1.
    for (const Case& c : std::vector<Case>{
             {"buffs summed", false, -1, 2.0f, 2.0f},
             {"vertigo keeps the old buff", false, static_cast<std::int32_t>(BuffTypeEnum::Vertigo), 0.5f,
              1.25f},
             {"afterimage", false, static_cast<std::int32_t>(BuffTypeEnum::Afterimage), 0.5f, 1.25f},
             {"landification", false, static_cast<std::int32_t>(BuffTypeEnum::Landification), 0.5f, 1.25f},
             {"re-formation", true, -1, 0.5f, 1.0f}}) {
        // Set again for each case because ResetAnimationSpeed writes atkSpeedBuff. The first case
        // leaves 2.0 there, which would spoil the cases that expect the old 0.5.
        unit->dictAttrsData.Set(AttrEnum::attSpeedBase, 2.0f);
        unit->dictAttrsData.Set(AttrEnum::atkSpeedAdd, 0.0f);
        unit->dictAttrsData.Set(AttrEnum::atkSpeedBuff, 0.5f);
        flow->reforming = c.reforming;
        buffs->active.clear();
        if (c.stoppingBuff >= 0) buffs->active.insert(c.stoppingBuff);
        unit->ResetAnimationSpeed();
        EXPECT_FLOAT_EQ(unit->dictAttrsData[AttrEnum::atkSpeedBuff], c.buffAfter) << c.what;
        EXPECT_FLOAT_EQ(animator->Speed(), c.speed) << c.what;
    }
}

// A missing releaser and an unknown clip both come out as 0, so a caller cannot tell them apart
// from a clip without length.
TEST_F(FighterEffects, ClipLengthsComeFromTheReleaser) {
    EXPECT_EQ(unit->GetAnimatorClipLength("die"), 0.0f) << "no releaser";
    unit->skillReleaser = Dummy<SkillReleaser>();
    EXPECT_EQ(unit->GetAnimatorClipLength("die"), 1.25f);
    EXPECT_EQ(unit->GetAnimationTime("die"), 1.25f);
    EXPECT_EQ(unit->GetAnimationTime("walk"), 0.0f);
}

TEST_F(FighterEffects, TheProjectileCacheAndTheAttachmentAnchors) {
    // Distinct addresses used as opaque handles. No Projectile lives there, so they may be stored
    // and compared but never dereferenced.
    char handles[3] = {};
    auto* a = reinterpret_cast<Projectile*>(&handles[0]);
    auto* b = reinterpret_cast<Projectile*>(&handles[1]);
    auto* c = reinterpret_cast<Projectile*>(&handles[2]);
    auto* shield = Child(body->GetTransform(), "shield");
    // This component marks a transform whose children are stuck projectiles; clearing the cache
    // empties those transforms as well.
    shield->GetGameObject()->AddComponent<ProjectileAttachmentAnchor>();
    auto fill = [&] {
        unit->OnAddChacheProJectile(a);
        unit->OnAddChacheProJectile(b);
        // Adding the same projectile twice keeps one entry, in its first position, which is why
        // the cache reads {a, b}.
        unit->OnAddChacheProJectile(a);
        // The arrow is inactive, so the clearing must also reach children that a search of active
        // objects would miss.
        Child(shield, "arrow")->GetGameObject()->SetActive(false);
    };

    fill();
    EXPECT_EQ(unit->OnGetChacheProJectiles(), (std::vector<Projectile*>{a, b}));
    // Removing a projectile that was never cached changes nothing.
    unit->OnRemoveChacheProJectile(c);
    unit->OnRemoveChacheProJectile(a);
    EXPECT_EQ(unit->OnGetChacheProJectiles(), (std::vector<Projectile*>{b}));

    // The bool overload empties the whole cache. False merely forgets the projectiles, true also
    // destroys them; the attached arrows are removed in both cases.
    unit->OnRemoveChacheProJectile(false);
    Frames(1);
    EXPECT_TRUE(unit->OnGetChacheProJectiles().empty());
    EXPECT_TRUE(skills->destroyed.empty()) << "emptied, not destroyed";
    EXPECT_EQ(shield->ChildCount(), 0);

    fill();
    unit->OnRemoveChacheProJectile(true);
    Frames(1);
    // Each destruction removes its projectile from the cache while the clearing is under way.
    // Seeing both a and b, in order, shows that none was skipped by the shrinking list.
    EXPECT_EQ(skills->destroyed, (std::vector<Projectile*>{a, b}));
    EXPECT_TRUE(unit->OnGetChacheProJectiles().empty());
    EXPECT_EQ(shield->ChildCount(), 0);
}

TEST_F(FighterEffects, UnitsGatheredPerBuff) {
    auto* x = Attach<RecordingFighter>(engine::GameObject::Create("x"));
    unit->OnAddChacheByPigsys(7, x);
    // Unlike the projectile cache, this one keeps duplicates, so the same unit is listed twice
    // under buff 7.
    unit->OnAddChacheByPigsys(7, x);
    unit->OnAddChacheByPigsys(8, unit);
    ASSERT_NE(unit->OnGetChacheByPigsys(7), nullptr);
    EXPECT_EQ(*unit->OnGetChacheByPigsys(7), (FakeCharacter::Units{x, x}));
    // A buff with nothing gathered gives a null pointer, not an empty list, so callers have to
    // check before dereferencing.
    EXPECT_EQ(unit->OnGetChacheByPigsys(9), nullptr);
    unit->OnRemoveChacheByPigsys(7);
    EXPECT_EQ(unit->OnGetChacheByPigsys(7), nullptr);
    EXPECT_NE(unit->OnGetChacheByPigsys(8), nullptr);
    // Without an argument it drops the lists of all buffs, where the call above dropped just the
    // one for buff 7.
    unit->OnRemoveChacheByPigsys();
    EXPECT_EQ(unit->OnGetChacheByPigsys(8), nullptr);
}

TEST_F(FighterEffects, LayersReachEveryDescendantInactiveOnesToo) {
    auto* root = engine::GameObject::Create("fx");
    root->SetLayer(9);
    auto* hidden = Child(root->GetTransform(), "hidden");
    hidden->GetGameObject()->SetActive(false);
    auto* deep = Child(hidden, "deep");
    // Moved off layer 0 so that the check below can pass only if the change went through the
    // inactive parent down to this object.
    deep->GetGameObject()->SetLayer(9);
    FakeCharacter::toChangePlayerLayer(root, 0);
    EXPECT_EQ(root->Layer(), 0);
    EXPECT_EQ(hidden->GetGameObject()->Layer(), 0);
    EXPECT_EQ(deep->GetGameObject()->Layer(), 0);
    // A null root is accepted and ignored; the test passes by getting through the call.
    FakeCharacter::toChangePlayerLayer(nullptr, 0);
}

// Cells with a single name are dropped, and names after the second are ignored, so three cells
// give two pairs. A null row gives an empty list.
TEST_F(FighterEffects, SkinLevelPairsAreTheCellsWithTwoNames) {
    heroshow_level row;
    row.boneHang = {{"Bip001 Head", "eff_crown"}, {"alone"}, {"Bip001 R Hand", "eff_blade", "extra"}};
    using Pairs = std::vector<std::pair<std::string, std::string>>;
    EXPECT_EQ(FakeCharacter::GetSkinLevEffList(&row),
              (Pairs{{"Bip001 Head", "eff_crown"}, {"Bip001 R Hand", "eff_blade"}}));
    EXPECT_TRUE(FakeCharacter::GetSkinLevEffList(nullptr).empty());
}

TEST_F(FighterEffects, ClearingReadiesThePooledUnitAndKeepsWhatOutlivesIt) {
    auto replay = std::make_shared<RecordingReplay>();
    BattleLinks::SetReplay(replay);
    auto* other = Attach<RecordingFighter>(engine::GameObject::Create("target"));
    unit->curTargetCharacter = LiveRef<ICharacter>(other);
    unit->curTargetPostion = engine::Vector3{1.0f, 2.0f, 3.0f};
    unit->curSkillActionTargets = {other};
    unit->SetDeformersOwner(other);
    unit->skillReleaser = Dummy<SkillReleaser>();
    unit->firePoint = Child(body->GetTransform(), "eff_firepoint");
    unit->initPos = unit->mInitPostion = unit->lastMovtoPos = engine::Vector3{1.0f, 1.0f, 1.0f};
    unit->bazierPosList = {engine::Vector3{}};
    unit->dictWeatherAttrsData[AttrEnum::hpBase] = 1.0f;
    unit->characterSpecValueDict.Set(AttrEnum::attBase, 3.0f);
    unit->dictCharaterKindHarmReduce[2] = 0.5f;
    unit->mDialogIds = std::vector<std::int32_t>{1};
    unit->babelBuffList = std::vector<std::int32_t>{2};
    unit->runeBuffListStr = std::vector<std::int32_t>{3};
    unit->skillBuffDic[4] = 1;
    // The address of a member serves as an opaque handle; the cache holds it, but it must never be
    // read as a Projectile.
    unit->OnAddChacheProJectile(reinterpret_cast<Projectile*>(&unit->level));
    unit->SetNotifyValueChange([](std::int32_t, float, float, std::int32_t) {});
    unit->breachEffCon = Child(body->GetTransform(), "breachContainer");
    // Fetched now because the unit drops its reference during the clearing, and the container's
    // children still have to be counted afterwards.
    auto* breach = unit->breachEffCon.Get();
    Child(breach, "eff_breach_1");
    unit->runeInlayEffCon = Child(body->GetTransform(), "RuneinlayContainer");
    unit->_hp = 40.0f;
    unit->_morale = 300;
    unit->_critNum = 2;
    // A clone shares the initial attributes of the unit it was made from.
    other->dictAttrsInitData->emplace(AttrEnum::attBase, 100.0f);
    // Both units now point at one map. The clearing must therefore give this unit a new empty map;
    // emptying the shared one in place would wipe the other unit's attributes too.
    unit->dictAttrsInitData = other->dictAttrsInitData;

    // Destroy runs the end-of-life clearing, and this reference keeps the fields readable for the
    // checks after it. The frame that follows lets the destruction of the children take effect.
    auto keep = unit->shared_from_this();
    FakeBehaviourManager::Destroy(unit);
    Frames(1);

    EXPECT_EQ(unit->CurTargetCharacter(), nullptr);
    EXPECT_EQ(unit->curTargetPostion, engine::Vector3{});
    EXPECT_TRUE(unit->curSkillActionTargets.empty());
    EXPECT_EQ(unit->DeformersOwner(), nullptr);
    EXPECT_EQ(unit->skillReleaser, nullptr);
    EXPECT_EQ(unit->firePoint.Get(), nullptr);
    EXPECT_EQ(unit->initPos, engine::Vector3{});
    EXPECT_EQ(unit->mInitPostion, engine::Vector3{});
    EXPECT_EQ(unit->lastMovtoPos, engine::Vector3{});
    EXPECT_TRUE(unit->bazierPosList.empty());
    EXPECT_TRUE(unit->dictWeatherAttrsData.empty());
    EXPECT_EQ(unit->characterSpecValueDict.Count(), 0u);
    EXPECT_TRUE(unit->dictAttrsInitData->empty());
    EXPECT_EQ(other->dictAttrsInitData->at(AttrEnum::attBase), 100.0f) << "the other unit keeps its own";
    EXPECT_TRUE(unit->dictCharaterKindHarmReduce.empty());
    // These two lists still hold a value, an empty one, while runeBuffListStr holds none at all.
    // Code that tests for presence sees the difference.
    EXPECT_TRUE(unit->mDialogIds->empty());
    EXPECT_TRUE(unit->babelBuffList->empty());
    EXPECT_FALSE(unit->runeBuffListStr.has_value());
    EXPECT_TRUE(unit->skillBuffDic.empty());
    EXPECT_TRUE(unit->mChacheProJectile.empty());
    EXPECT_FALSE(unit->NotifyValueChange());
    EXPECT_EQ(unit->breachEffCon.Get(), nullptr);
    EXPECT_EQ(breach->ChildCount(), 0);
    EXPECT_EQ(replay->Count("destroy"), 1u);
    // The breakthrough container is emptied and its reference dropped, but the rune container's
    // reference survives the clearing.
    EXPECT_NE(unit->runeInlayEffCon.Get(), nullptr);
    // Hit points, morale and crit count are deliberately expected unchanged, so the clearing
    // cannot be counted on to reset them for the unit's next use.
    EXPECT_EQ(unit->_hp, 40.0f);
    EXPECT_EQ(unit->_morale, 300);
    EXPECT_EQ(unit->_critNum, 2);
}

// Skin effects out of the model pool, into the unit's bones.
class SkinEffects : public asset_test::PoolFixture {
protected:
    // Reaches the arrival step of a skin effect's load.
    class Unit : public RecordingFighter {
    public:
        using FakeCharacter::SkinEffectArrival;
    };

    // The prefab is written before Reopen so that the reopened assets include it, and BattleUnits
    // is started before the fighter is added. The head bone sits two levels below the body, so
    // finding it takes a search deeper than the direct children.
    SkinEffects() {
        dir.Write("Assets/Art/Effect/Prefab/eff_crown.prefab", R"({"name": "eff_crown"})");
        Reopen();
        BattleUnits::Startup();
        BattleLinks::SetReplay(replay);
        BattleLinks::SetBuffs(buffs);
        BattleLinks::SetFlow(flow);
        body = engine::GameObject::Create("unit");
        unit = FakeBehaviourManager::AddComponent<Unit>(body);
        unit->mBuffManager = Dummy<BuffManager>();
        auto* bip = engine::GameObject::Create("Bip001");
        bip->GetTransform()->SetParent(body->GetTransform(), false);
        head = engine::GameObject::Create("Bip001 Head")->GetTransform();
        head->SetParent(bip->GetTransform(), false);
    }
    ~SkinEffects() override {
        DataManager::Instance().heroshowLevs = nullptr;
        // Undoes the Startup of the constructor, as this fixture derives from the pool's and not
        // from the units' one.
        BattleUnits::Reset();
    }

    std::shared_ptr<RecordingReplay> replay = std::make_shared<RecordingReplay>();
    std::shared_ptr<ScriptedBuffs> buffs = std::make_shared<ScriptedBuffs>();
    std::shared_ptr<ScriptedFlow> flow = std::make_shared<ScriptedFlow>();
    engine::GameObject* body = nullptr;
    Unit* unit = nullptr;
    engine::Transform* head = nullptr;
};

TEST_F(SkinEffects, AnArrivingEffectIsPlacedShownAndRecycledAfterItsLongestSystem) {
    auto* fx = engine::GameObject::Create("loaded");
    fx->SetActive(false);
    auto* spark = engine::GameObject::Create("spark");
    spark->GetTransform()->SetParent(fx->GetTransform(), false);
    spark->SetLayer(7);
    auto* ps1 = fx->AddComponent<engine::ParticleSystem>();
    // Turned off on both systems so that IsPlaying below proves an explicit play call and not a
    // start caused by activating the object.
    ps1->Main().playOnAwake = false;
    ps1->Main().duration = 1.5f;
    auto* ps2 = spark->AddComponent<engine::ParticleSystem>();
    ps2->Main().playOnAwake = false;
    ps2->Main().startDelay = 0.5f;
    ps2->Main().duration = 2.0f;
    engine::GameObject* told = nullptr;

    const engine::Vector3 at{0.0f, 1.0f, 0.0f}, scale{2.0f, 2.0f, 2.0f};
    // SkinEffectArrival returns the callback that a finished load would run. Calling it directly
    // with fx tests the arrival without going through a real load.
    unit->SkinEffectArrival("eff_crown", head, at, scale, true,
                            [&told](engine::GameObject* go) { told = go; })(fx);

    EXPECT_EQ(told, fx);
    EXPECT_EQ(fx->Name(), "eff_crown");
    EXPECT_EQ(fx->GetTransform()->Parent(), head);
    EXPECT_EQ(fx->GetTransform()->LocalPosition(), at);
    EXPECT_EQ(fx->GetTransform()->LocalScale(), scale);
    EXPECT_TRUE(fx->ActiveSelf());
    EXPECT_EQ(spark->Layer(), 0);
    EXPECT_TRUE(ps1->IsPlaying());
    EXPECT_TRUE(ps2->IsPlaying());
    EXPECT_EQ(replay->Count("object+"), 1u);
    EXPECT_EQ(replay->Count("active"), 1u);
    ASSERT_EQ(replay->events.size(), 1u);
    EXPECT_EQ(replay->events[0].evt, RecordedEventKind::ParticlePlayAll);
    EXPECT_EQ(replay->events[0].object, fx);
    ASSERT_EQ(pool->delays.size(), 1u);
    EXPECT_EQ(pool->delays[0].go.Get(), fx);
    // Each system counts as start delay plus duration: 0 + 1.5 = 1.5 for the root and 0.5 + 2.0 =
    // 2.5 for the spark. The longest decides when the object returns to the pool, so no system is
    // cut short.
    EXPECT_FLOAT_EQ(pool->delays[0].countdown, 2.5f);
}

TEST_F(SkinEffects, AnEffectWhoseBoneWentGoesBackToThePool) {
    auto* fx = engine::GameObject::Create("loaded");
    auto* bone = engine::GameObject::Create("Bip001 Spine")->GetTransform();
    // The callback is made while the bone exists and run after it is gone, as happens when a unit
    // loses its model during a load. It must check the bone on arrival and not trust the pointer
    // it was given.
    auto arrival = unit->SkinEffectArrival("eff_crown", bone, {}, {1.0f, 1.0f, 1.0f}, false, {});
    engine::DestroyImmediate(bone->GetGameObject());
    arrival(fx);
    // The object is filed under the hash of the effect's prefab asset, where a later load of the
    // same effect can find it; it is neither played nor recorded as an event.
    EXPECT_EQ(pool->PooledCount(PoolManager::KeyHash(AssetUtility::GetEffectPrefabAsset("eff_crown"))), 1u);
    EXPECT_TRUE(replay->events.empty());
}

TEST_F(SkinEffects, SkinLevelEffectsReplaceTheirOldCopiesInTheBonesNamedByTheRow) {
    DataManager::Instance().heroshowLevs = dmtest::ListOf<heroshow_level>([](heroshow_level& r) {
        r.Id = 1;
        r.showid = 16;
        r.Heroid = 1001;
        r.level = 2;
        // "Head" reaches the bone named "Bip001 Head". "Tail" matches no bone and eff_none has no
        // prefab, and that pair must not keep the first one from being shown.
        r.boneHang = {{"Head", "eff_crown"}, {"Tail", "eff_none"}};
    });
    // The old copy's name is not exactly the effect's, yet it has to be recognised and removed,
    // while the unrelated "hat" on the same bone stays.
    auto* old = engine::GameObject::Create("eff_crown(old)");
    old->GetTransform()->SetParent(head, false);
    auto* keep = engine::GameObject::Create("hat");
    keep->GetTransform()->SetParent(head, false);
    unit->showType = 3;
    flow->godEffect = 40;

    unit->showSkinLevEff(1001, 16, 2);
    // Gives the load time to arrive and the old copy's destruction time to take effect.
    for (int i = 0; i < 3; ++i)
        player.RunFrame();

    EXPECT_EQ(head->ChildCount(), 2);
    // With the old copy gone, the hat moves up to index 0 and the new effect is appended after it.
    EXPECT_EQ(head->GetChild(0)->GetGameObject(), keep);
    EXPECT_EQ(head->GetChild(1)->GetGameObject()->Name(), "eff_crown");
    EXPECT_TRUE(head->GetChild(1)->GetGameObject()->ActiveSelf());
    EXPECT_EQ(buffs->log, (std::vector<std::string>{"destroy 0", "create 40"})) << "then the god equipment";

    // Show type, clones and absent levels load nothing but still show the god equipment; a
    // team-skill avatar not even that.
    buffs->log.clear();
    unit->showType = 1;
    unit->showSkinLevEff(1001, 16, 2);
    unit->showType = 3;
    unit->showSkinLevEff(1001, 16, 0);
    unit->m_IsTeamSkill = true;
    unit->showSkinLevEff(1001, 16, 2);
    for (int i = 0; i < 3; ++i)
        player.RunFrame();
    EXPECT_EQ(head->ChildCount(), 2);
    // The show type 1 call and the level 0 call each log "destroy 40" and "create 40", which makes
    // four lines; the team-skill call adds none.
    EXPECT_EQ(buffs->log.size(), 4u);
}

}  // namespace
