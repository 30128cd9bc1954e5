// The projectile base: its set-up from row and sender, its contacts on the real trigger pass, its
// end, and the damage it hands its buffs.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "battle/flow/game_ctrl.h"
#include "battle/skills/tests/projectile_fixture.h"
#include "battle/units/i_audio_links.h"
#include "battle/units/i_presentation_links.h"
#include "config/generated/records/skill.h"
#include "platform/core/coroutine.h"

namespace projectile_test {
namespace {

using skills_test::SkillFighter;

class ProjectileTest : public ProjectileFixture {};

// A distance above 0 makes the row penetrating, and its lifetime is then the flight time over that
// distance. A speed list of one entry counts as no acceleration. 10 at speed 5 takes 2 s, the same
// as the construction value, so the row with acceleration 2 tells the two apart: (sqrt(65) - 5) /
// 2, about 1.53.
TEST_F(ProjectileTest, LifetimeOfAPenetratingRow) {
    struct Case {
        float distance;
        std::vector<float> speed;
        float lifetime;
    };
    const Case cases[] = {
        {0.0f, {5.0f}, 2.0f},  // not penetrating: the construction value
        {10.0f, {5.0f}, 2.0f},
        {10.0f, {5.0f, 0.0f}, 2.0f},
        {10.0f, {5.0f, 2.0f}, (std::sqrt(65.0f) - 5.0f) / 2.0f},
        {12.0f, {6.0f}, 2.0f},
    };
    SkillFighter* sender = Unit("sender", kSoldier, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        ProjectileRow(1, c.speed).distance = c.distance;
        Projectile* p = Fire(1, sender, nullptr);
        ASSERT_NE(p, nullptr);
        EXPECT_FLOAT_EQ(p->lifetime, c.lifetime);
        EXPECT_EQ(p->IsPenetrateBullet(), c.distance > 0.0f);
        EXPECT_EQ(p->penetrateCnt, 0);
    }
}

// Lists are walked from the back, so {7, 0} asks for 0, which makes nothing, and then for 7. A 0
// in front stops the whole list before anything is asked.
TEST_F(ProjectileTest, FlyAndEndBuffsAreMadeLastToFirstWithRuneAndTowerBuffsOfNormalAttacks) {
    struct Case {
        const char* what;
        std::vector<std::int32_t> fly, end;
        SkillTypeEnum skillType;
        // The ids asked of the buff manager in order, including those that made no buff; the two
        // lists below hold what the projectile kept.
        std::vector<std::int32_t> asked;
        std::vector<std::int32_t> flyIds, endIds;
    };
    // In the normal attack case the order is fly 5, end 6, runes 2 and 1 (from the back of {1,
    // 2}), then tower buff 3. Runes join the end list, while the tower buff is asked for once and
    // put on both lists.
    const Case cases[] = {
        {"leading 0 makes none", {0, 7}, {}, SkillTypeEnum::ActiveSkills, {}, {}, {}},
        {"0 asked first, then 7", {7, 0}, {}, SkillTypeEnum::ActiveSkills, {0, 7}, {7}, {}},
        {"a normal attack adds rune and tower buffs",
         {5},
         {6},
         SkillTypeEnum::NomalAttack,
         {5, 6, 2, 1, 3},
         {5, 3},
         {6, 2, 1, 3}},
        {"other skills do not", {5}, {6}, SkillTypeEnum::ActiveSkills, {5, 6}, {5}, {6}},
    };
    SkillFighter* sender = Unit("sender", kSoldier, 0);
    sender->runeBuffListStr = std::vector<std::int32_t>{1, 2};
    sender->babelBuffList = std::vector<std::int32_t>{3};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        buffs->asked.clear();
        // The made list grows over the cases, so this marks where the buffs of the current one
        // begin.
        const std::size_t before = buffs->made.size();
        Row(40, c.skillType);
        ::projectile& row = ProjectileRow(1);
        row.buff = c.fly;
        row.buffDestroy = c.end;
        Projectile* p = Fire(1, sender, nullptr, 40);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(buffs->asked, c.asked);
        std::vector<std::int32_t> fly, end;
        for (const auto& b : p->FlyCheckBuffList)
            fly.push_back(Buffs::Of(*b).id);
        for (const auto& b : p->DestroyBuffList)
            end.push_back(Buffs::Of(*b).id);
        EXPECT_EQ(fly, c.flyIds);
        EXPECT_EQ(end, c.endIds);
        // The clear gives each buff back once, the tower buff on both lists too.
        p->DestorySelf(nullptr);
        for (std::size_t i = before; i < buffs->made.size(); ++i)
            EXPECT_EQ(buffs->made[i]->recycled, 1) << buffs->made[i]->id;
    }
}

// The projectile fights with its own copy of the sender's attributes. The hit share scales the
// attack alone: 200 * 0.25 = 50, while hp stays 900.
TEST_F(ProjectileTest, InitCopiesTheSenderScaledByTheHitShareAndTakesItsLayer) {
    SkillFighter* sender = Unit("sender", kEnemy, 0);
    sender->DictAttrsData().Set(AttrEnum::attBase, 200.0f);
    sender->DictAttrsData().Set(AttrEnum::hp, 900.0f);
    Row(40, SkillTypeEnum::ActiveSkills).HitDamagePer = 0.25f;
    ProjectileRow(1);
    SkillFighter* target = Unit("target", kSoldier, 5);
    Projectile* p = Fire(1, sender, target, 40);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->GetAtk(), 50.0f);
    EXPECT_EQ(p->DictAttrsData().Get(AttrEnum::hp), 900.0f);
    // Scaling the sender's own table instead would weaken it further with every shot.
    EXPECT_EQ(sender->DictAttrsData().Get(AttrEnum::attBase), 200.0f) << "a copy";
    EXPECT_EQ(p->GameObject()->Layer(), kEnemy);
    EXPECT_EQ(p->Owner(), sender);
    EXPECT_EQ(p->SecondOwner(), sender);
    EXPECT_EQ(p->targetPos, (engine::Vector3{5, 0, 0}));
    EXPECT_EQ(p->MCasterType(), CasterType::Projectile);
    EXPECT_EQ(p->OwnerUnit(), 3);
    // Masked with the bit, because the life flag may carry others; the projectile needs at least
    // the fixed update.
    EXPECT_EQ(static_cast<int>(p->GetLifeFlag()) & FakeBehaviour::kFixedUpdateBit,
              FakeBehaviour::kFixedUpdateBit);
}

// The units stand in a row along x: friend at 2, enemies at 4 and 6, target at 8. The projectile
// flies through them on the real trigger pass, so the order of the log is the order of the
// contacts.
TEST_F(ProjectileTest, WithoutAFilterItPassesThroughAllButItsTargetCountingTheOtherSide) {
    SkillFighter* sender = Unit("sender", kSoldier, -3);
    ::projectile& row = ProjectileRow(1, {25.0f});
    row.buff = {5};
    row.buffDestroy = {6};
    SkillFighter* friendUnit = Unit("friend", kSoldier, 2);
    SkillFighter* enemyA = Unit("enemyA", kEnemy, 4);
    SkillFighter* enemyB = Unit("enemyB", kEnemy, 6);
    SkillFighter* target = Unit("target", kEnemy, 8);
    (void)friendUnit;
    (void)enemyA;
    (void)enemyB;
    Projectile* p = Fire(1, sender, target);
    ASSERT_NE(p, nullptr);
    // Starts at the origin, clear of the sender at -3, and heads along +x. At speed 25 and 0.02 s
    // a frame, 30 frames are enough for 15 units, well past the target.
    p->SetPosition({0, 0, 0});
    p->SetForward({1, 0, 0});
    // Holds the object after its end, so that its cleared state can still be read below.
    std::shared_ptr<FakeBehaviour> keep = p->shared_from_this();
    Frames(30);
    // The fly buff (enemy filter) took the two enemies passed; the friend was passed untouched.
    ASSERT_EQ(buffs->made.size(), 2u);
    const StandInBuff& fly = *buffs->made[0];
    EXPECT_EQ(fly.log,
              (std::vector<std::string>{"single enemyA", "apply -1 kept", "single enemyB", "apply -1 kept"}));
    // The friend and the target are left out of this count, which is what weakens the damage later
    // on.
    EXPECT_EQ(p->penetrateCnt, 2);
    // It ended on its target: end buff on it, attachments stuck into it, back to the pool.
    EXPECT_EQ(buffs->made[1]->log, (std::vector<std::string>{"range target", "apply -1 kept"}));
    EXPECT_EQ(attachments, (std::vector<std::string>{"1 on target"}));
    // IsNull reports the ended state, not the memory, which keep still holds.
    EXPECT_TRUE(p->IsNull());
    EXPECT_EQ(pool->PooledCount(EffectKey()), 1u);
    // Cleared: both buffs back once, the sender forgotten.
    EXPECT_EQ(fly.recycled, 1);
    EXPECT_EQ(buffs->made[1]->recycled, 1);
    EXPECT_EQ(p->senderCharacter.Get(), nullptr);
    EXPECT_EQ(ProjectileFactory::Instance().Stats().spawned, 1);
    // Four contacts: the friend, both enemies and the target. The friend counts as a hit here
    // although no buff touched it.
    EXPECT_EQ(ProjectileFactory::Instance().Stats().hits, 4);
    EXPECT_EQ(ProjectileFactory::Instance().Stats().ends, 1);
}

// Hands single colliders straight to the trigger handler, without a physics step. What happens
// depends on the layer, the object's name, whether a fighter is found on it, the row's filter and
// whether the sender still lives.
TEST_F(ProjectileTest, ContactsByKindOfCollider) {
    struct Case {
        const char* what;
        int layer;
        const char* name;
        // The last row sets this false on an enemy layer: without a fighter the contact neither
        // ends the projectile nor counts as an enemy passed.
        bool isUnit;       // a fighter is cached on the object
        bool filterEnemy;  // the row ends on any enemy
        bool senderGone;
        bool ends;
        const char* endTarget;  // the unit the end buff got
        bool attachment;
    };
    const Case cases[] = {
        {"world object: ends on nothing", kWorldObj, "rock", false, false, false, true, "range none", false},
        {"wall piece: ends on the wall", kEnemy, "chengqiang01", true, false, false, true,
         "range chengqiang01", true},
        {"other layers are ignored", 3, "tree", false, true, false, false, "", false},
        {"filter: ends on the first enemy", kEnemy, "grunt", true, true, false, true, "range grunt", true},
        {"filter: a friend is passed", kSoldier, "pal", true, true, false, false, "", false},
        {"a gone sender is ignored", kWorldObj, "rock", false, false, true, false, "", false},
        {"another side's projectile is no unit", kEnemy, "arrow", false, false, false, false, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        buffs->made.clear();
        attachments.clear();
        SkillFighter* sender = Unit("sender", kSoldier, -10);
        ::projectile& row = ProjectileRow(1);
        row.buffDestroy = {6};
        // With an enemy filter the projectile may end on any enemy; without one it would pass the
        // grunt and go on to its target.
        if (c.filterEnemy) SetFilter(row, SkillTargetCampType::Enemy);
        Projectile* p = Fire(1, sender, nullptr);
        ASSERT_NE(p, nullptr);
        std::shared_ptr<FakeBehaviour> keep = p->shared_from_this();
        // Fighter makes an object of its own, so name and layer are set afterwards for both kinds.
        // The wall piece is told from other enemies by its name.
        engine::GameObject* other =
            c.isUnit ? Fighter(c.layer)->GameObject() : engine::GameObject::Create(c.name);
        other->SetName(c.name);
        other->SetLayer(c.layer);
        auto* collider = other->AddComponent<engine::SphereCollider>();
        // Destroyed after Fire and before the contact, so the projectile was set up with a live
        // sender and has to notice the loss itself.
        if (c.senderGone) FakeBehaviourManager::Destroy(sender);
        p->ProjectileTriggerEnter(collider);
        EXPECT_EQ(p->IsNull(), c.ends);
        // The end buff is made at set-up, so it is there even when the projectile flies on; its
        // log is then empty.
        ASSERT_EQ(buffs->made.size(), 1u);
        const std::vector<std::string> expected =
            c.ends ? std::vector<std::string>{c.endTarget, "apply -1 kept"} : std::vector<std::string>{};
        EXPECT_EQ(buffs->made[0]->log, expected);
        EXPECT_EQ(attachments.size(), c.attachment ? 1u : 0u);
        // None of these contacts is an enemy passed: they end the projectile, belong to its own
        // side or are no unit.
        EXPECT_EQ(p->penetrateCnt, 0);
        // Ends the ones still flying, so that none is left over in the next case's scene.
        if (!c.ends) p->DestorySelf(nullptr);
    }
}

// The factor is 1 - damageRed * enemies passed, held at minRed. After two enemies it is 1 - 0.4 =
// 0.6; after three it would be 0.4 and stops at 0.5.
TEST_F(ProjectileTest, EachEnemyPassedWeakensTheDamageDownToTheFloor) {
    SkillFighter* sender = Unit("sender", kSoldier, -10);
    ::projectile& row = ProjectileRow(1);
    row.damageRed = 0.2f;
    row.minRed = 0.5f;
    Projectile* p = Fire(1, sender, nullptr);
    ASSERT_NE(p, nullptr);
    // Both start true so that a write by GetRealHarm can be seen: crit must come back false.
    bool crit = true, doubleCrit = true;
    const float expected[] = {1.0f, 0.8f, 0.6f, 0.5f, 0.5f};
    for (int passed = 0; passed < 5; ++passed) {
        SCOPED_TRACE(passed);
        // The first round makes no contact and measures the full harm; later rounds add one fresh
        // enemy each, so the count equals the round number.
        if (passed > 0) {
            SkillFighter* enemy = Fighter(kEnemy);
            p->ProjectileTriggerEnter(enemy->GameObject()->AddComponent<engine::SphereCollider>());
        }
        EXPECT_EQ(p->penetrateCnt, passed);
        // 20 is the harm before weakening. The factor is also checked where the targeting receives
        // it, so it must be passed on there.
        EXPECT_FLOAT_EQ(p->GetRealHarm(2.0f, sender, crit, doubleCrit), 20.0f * expected[passed]);
        EXPECT_FLOAT_EQ(targeting->weak.back(), expected[passed]);
        EXPECT_EQ(targeting->casters.back(), p) << "the projectile is the caster";
    }
    EXPECT_FALSE(crit);
}

// The names "0", "-1" and the empty one mean no sound, and a sender in hang-up mode silences a
// valid name too. The end effect is independent of both.
TEST_F(ProjectileTest, TheEndSoundPlaysUnlessMutedOrIdle) {
    struct Case {
        const char* music;
        bool hangUp;
        bool plays;
    };
    const Case cases[] = {{"arrow_hit", false, true},
                          {"0", false, false},
                          {"-1", false, false},
                          {"", false, false},
                          {"arrow_hit", true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.music) + (c.hangUp ? " hang-up" : ""));
        // Fresh links for every case, so the sounds and effects counted below come from this
        // projectile alone.
        auto audio = std::make_shared<IAudioLinks>();
        BattleLinks::SetAudio(audio);
        auto presentation = std::make_shared<IPresentationLinks>();
        BattleLinks::SetPresentation(presentation);
        SkillFighter* sender = Unit("sender", kSoldier, 0);
        sender->SetIsHangUpMode(c.hangUp);
        ::projectile& row = ProjectileRow(1);
        row.musicDestroy = c.music;
        row.effectDestroy = 31;
        Projectile* p = Fire(1, sender, nullptr);
        ASSERT_NE(p, nullptr);
        p->DestorySelf(nullptr);
        EXPECT_EQ(audio->PlayedSounds().size(), c.plays ? 1u : 0u);
        // Checked in the muted and hang-up cases as well: the effect of the row is shown once
        // whatever the sound does.
        ASSERT_EQ(presentation->ShownEffects().size(), 1u);
        EXPECT_EQ(presentation->ShownEffects()[0], 31);
    }
}

// The table stays with the sender and the projectile looks it up through it. The result is 1 plus
// the adds of the types asked: 1 + 0.25 + 0.5 = 1.75.
TEST_F(ProjectileTest, TheSenderDamageAddsAreReadThroughItWhileItLivesAndNeverCleared) {
    SkillFighter* sender = Unit("sender", kSoldier, 0);
    buffs->damageAdds[sender] = {{3, 0.25f}, {4, 0.5f}};
    ProjectileRow(1);
    Projectile* p = Fire(1, sender, nullptr);
    ASSERT_NE(p, nullptr);
    const BuffTypeEnum both[] = {static_cast<BuffTypeEnum>(3), static_cast<BuffTypeEnum>(4)};
    EXPECT_FLOAT_EQ(p->GetAllDamageAdd(both), 1.75f);
    p->DestorySelf(nullptr);
    // The projectile's clear must not empty this table, or the sender would lose its bonuses after
    // the first shot.
    EXPECT_EQ(buffs->damageAdds[sender].size(), 2u) << "the sender's table is the sender's";

    // A sender that went back to the pool hands over nothing (another unit may live in its place).
    Projectile* q = Fire(1, sender, nullptr);
    ASSERT_NE(q, nullptr);
    FakeBehaviourManager::Destroy(sender);
    // 1 is the neutral factor: with no table to read, the damage is left unchanged.
    EXPECT_FLOAT_EQ(q->GetAllDamageAdd(both), 1.0f);
    // Without a buff manager the table is none.
    SkillFighter* plain = Unit("plain", kSoldier, 0);
    Projectile* r = Fire(1, plain, nullptr);
    ASSERT_NE(r, nullptr);
    EXPECT_FLOAT_EQ(r->GetAllDamageAdd(both), 1.0f);
}

// The row gives 10 / 5 = 2 s, which is 100 frames of 0.02 s. The checks at 99 and 101 frames leave
// one frame of room on either side for rounding.
TEST_F(ProjectileTest, TheLifeTimerEndsItOnNothing) {
    SkillFighter* sender = Unit("sender", kSoldier, 0);
    ::projectile& row = ProjectileRow(1, {5.0f});
    row.distance = 10.0f;
    row.buffDestroy = {6};
    Projectile* p = Fire(1, sender, nullptr);
    ASSERT_NE(p, nullptr);
    std::shared_ptr<FakeBehaviour> keep = p->shared_from_this();
    // The timer is started by hand here and runs as a coroutine of the projectile.
    p->StartCoroutine(p->StartLifetimer(p->lifetime));
    Frames(99);
    EXPECT_FALSE(p->IsNull());
    Frames(2);
    EXPECT_TRUE(p->IsNull());
    // Running out of time still applies the end buff, but with no unit as its target.
    EXPECT_EQ(buffs->made[0]->log, (std::vector<std::string>{"range none", "apply -1 kept"}));
    // Ended once: a second end gives nothing back again.
    EXPECT_EQ(pool->PooledCount(EffectKey()), 1u);
    p->DestorySelf(nullptr);
    EXPECT_EQ(pool->PooledCount(EffectKey()), 1u);
    // A repeated end must also leave the count alone; giving the object back twice would let the
    // pool hand it out to two users.
    EXPECT_EQ(ProjectileFactory::Instance().Stats().ends, 1);
}

// A hit is logged when three things hold: a battle controller exists, its weather is the tornado
// and the fight is running. The table breaks the last two one at a time.
TEST_F(ProjectileTest, TheTornadoLogsItsHitsDuringAFight) {
    SkillFighter* sender = Unit("sender", kSoldier, 0);
    SkillFighter* target = Unit("target", kEnemy, 0);
    ProjectileRow(1);
    Projectile* p = Fire(1, sender, nullptr);
    ASSERT_NE(p, nullptr);
    p->UpMapBuffLog(target);  // no battle controller: nothing
    // Adding the component makes it the shared instance, which the next line confirms; until then
    // UpMapBuffLog had none to ask.
    GameCtrl* ctrl = engine::GameObject::Create("GameCtrl")->AddComponent<GameCtrl>();
    ASSERT_EQ(GameCtrl::Instance(), ctrl);
    struct Case {
        GameCtrl::EnvironmentalType weather;
        GameCtrl::GameStatus status;
        bool logged;
    };
    const Case cases[] = {
        {GameCtrl::EnvironmentalType::Tornado, GameCtrl::GameStatus::Fighting, true},
        {GameCtrl::EnvironmentalType::Tornado, GameCtrl::GameStatus::Menu, false},
        {GameCtrl::EnvironmentalType::None, GameCtrl::GameStatus::Fighting, false},
    };
    for (const Case& c : cases) {
        targeting->fired.clear();
        ctrl->environmentalType = c.weather;
        ctrl->curGameStatus = c.status;
        p->UpMapBuffLog(target);
        // A null target must add no entry and not crash, so even the logging case ends with a
        // single one.
        p->UpMapBuffLog(nullptr);
        EXPECT_EQ(targeting->fired,
                  c.logged ? std::vector<std::string>{"target 0"} : std::vector<std::string>{});
    }
}

}  // namespace
}  // namespace projectile_test
