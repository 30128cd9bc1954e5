// The wall machines' projectiles: the bolt's five jumps, its spread, textures and strike, the
// stone's pitch, its strike on arrival or on the ground and its kill count, and the rows whose
// range is not two numbers.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "assets/pool_manager.h"
#include "battle/presentation/effect_mgr.h"
#include "battle/skills/projectile_registry.h"
#include "battle/skills/skill_releaser.h"
#include "battle/units/battle_links.h"
#include "battle/units/fast_caster_cache_extend.h"
#include "battle/units/hero.h"
#include "battle/units/i_audio_links.h"
#include "config/generated/records/effect.h"
#include "config/generated/records/hero.h"
#include "config/generated/records/projectile.h"
#include "config/generated/records/troop_bullet.h"
#include "config/generated/records/wall_power.h"
#include "config/tests/data_manager_fixture.h"
#include "foundation/patch/patch_hook.h"
#include "modes/troopflow/jiguan_qiang_bullet.h"
#include "modes/troopflow/parabola_troop_flow_bullet.h"
#include "modes/troopflow/tests/troop_fixture.h"
#include "modes/troopflow/troop_bullet_support.h"
#include "modes/troopflow/troopflow_startup.h"
#include "platform/base/layer_mask.h"
#include "platform/base/random.h"
#include "platform/core/object.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/render/material.h"
#include "platform/render/renderer.h"
#include "platform/render/shader.h"
#include "platform/render/texture.h"
#include "platform/ui/graphic.h"
#include "util/asset_utility.h"

namespace {

// Records sound names in call order and ignores the float argument, so tests can compare the whole
// sequence.
class BulletTestAudio : public IAudioLinks {
public:
    void PlaySound(const std::string& soundName, float) override { played.push_back(soundName); }
    std::vector<std::string> played;
};

// The bolt and the stone with their start and steps reachable.
class TestBolt : public JiGuanQiangBullet {
public:
    using JiGuanQiangBullet::Start;
    using JiGuanQiangBullet::Update;
};
// Start is the one member that has to be made public here. The tests drive the flight through
// Move, which the base class already exposes.
class TestStone : public ParabolaTroopFlowBullet {
public:
    using ParabolaTroopFlowBullet::Start;
};

// One recorded call of PlayBoomAnimWithPos. The frame is the fixture's own counter at the time of
// the call, not the engine's frame number.
struct BulletBoom {
    std::int32_t idx;
    engine::Vector3 pos;
    std::int32_t frame;
};

// Puts recorders in place of the explosion and effect calls through their patch slots, then fills
// the bullet and wall power tables. Tests step the projectiles by hand and check what was
// recorded, so no clip or effect has to load.
class TroopBulletTest : public troop_test::TroopFixture {
protected:
    TroopBulletTest()
        : boomSlot(Rw::Patch::Registry::Instance().Find("TroopEnemyManager", "PlayBoomAnimWithPos")),
          effectSlot(Rw::Patch::Registry::Instance().Find("EffectMgr", "ShowEffect")) {
        engine::LayerMask::SetLayerName(10, "Enemy");
        BattleLinks::SetAudio(audio);
        EXPECT_NE(boomSlot, nullptr);
        EXPECT_NE(effectSlot, nullptr);
        // The expectations above report a missing slot but do not stop the constructor, and a
        // fatal assertion cannot be used in one. Hence the null check before each slot is set.
        if (boomSlot)
            boomSlot->Set<void(TroopEnemyManager*, std::int32_t, engine::Vector3, std::int32_t)>(
                [this](TroopEnemyManager*, std::int32_t idx, engine::Vector3 pos, std::int32_t) {
                    booms.push_back({idx, pos, frame});
                });
        if (effectSlot)
            effectSlot->Set<void(EffectMgr*, std::int32_t, engine::Transform*, engine::Transform*,
                                 const EffectMgr::EffectCallback&)>(
                [this](EffectMgr*, std::int32_t id, engine::Transform*, engine::Transform*,
                       const EffectMgr::EffectCallback&) { effects.push_back(id); });
        // Both ends of each range are equal, so the radius drawn from it is fixed: 3 for the
        // bolt's row 1001 and 8 for the stone's row 2002. The two death effects differ so that
        // tests can tell which row was used.
        Use(DataManager::Instance().bulletData, dmtest::ListOf<::troop_bullet>(
                                                    [](::troop_bullet& r) {
                                                        r.Id = 1001;
                                                        r.skillInterval = 10;
                                                        r.range = "3|3";
                                                        r.dieEffect = 700004;
                                                    },
                                                    [](::troop_bullet& r) {
                                                        r.Id = 2002;
                                                        r.range = "8|8";
                                                        r.dieEffect = 700003;
                                                        r.delayFrame = 2;
                                                    }));
        // Damage is looked up by hero id and level. Hero 1401, the bow, strikes with 500, and hero
        // 1402, the stone thrower, with 100.
        Use(DataManager::Instance().cityBattleIndexsData, dmtest::ListOf<::wall_power>(
                                                              [](::wall_power& r) {
                                                                  r.Id = 1;
                                                                  r.wallType = 2;
                                                                  r.heroId = 1401;
                                                                  r.level = 1;
                                                                  r.power = 500;
                                                              },
                                                              [](::wall_power& r) {
                                                                  r.Id = 2;
                                                                  r.wallType = 2;
                                                                  r.heroId = 1402;
                                                                  r.level = 1;
                                                                  r.power = 100;
                                                              }));
        // All bullets made by Spawn share this row by pointer, so a test that changes it before
        // spawning changes what the bullet reads. The control point of 45 becomes the stone's
        // start angle.
        row.Id = 7101;
        row.speed = {40.0f};
        row.controlPoint = {{45.0f}};
    }
    // The registry is shared by the whole process and the recorders capture this fixture. If they
    // stayed in place, a later test would call into a destroyed object.
    ~TroopBulletTest() override {
        if (boomSlot) boomSlot->Clear();
        if (effectSlot) effectSlot->Clear();
        BattleLinks::SetAudio(nullptr);
    }

    // Builds a hero whose level of 1 matches the wall power rows. In these tests kind 6 is a bow
    // and kind 7 a stone thrower.
    Hero* Machine(std::int32_t heroId, std::int32_t kind) {
        auto tb = std::make_unique<::hero>();
        tb->Id = heroId;
        tb->kind = kind;
        engine::GameObject* go = engine::GameObject::Create("machine");
        Hero* hero = FastCasterCacheExtend::FastGetOrAddCaster<Hero>(go);
        hero->tbHero = tb.get();
        hero->level = 1;
        // The hero holds a plain pointer to its row, so the fixture keeps the ownership. Moving
        // the unique_ptr leaves the row at the same address, and the pointer set above stays
        // valid.
        heroRows.push_back(std::move(tb));
        return hero;
    }

    // A troop enemy standing at world (x, 0, z) with a collider on the "Enemy" layer.
    TroopEnemySprite* Target(std::int32_t lane, float x, float z) {
        // The position Enemy gives is replaced below by an exact world position. The layer and the
        // collider are what let a strike's sphere find the enemy.
        TroopEnemySprite* e = Enemy(lane, 0.0f, 60.0f);
        e->GameObject()->SetLayer(10);
        e->GameObject()->AddComponent<engine::SphereCollider>()->SetRadius(0.5f);
        e->tr->SetPosition(engine::Vector3{x, 0.0f, z});
        return e;
    }

    // Creates a projectile but does not start it; the caller runs Start after setting fields such
    // as targetPos. The sender may be null.
    template <class T>
    T* Spawn(engine::Vector3 at, ICharacter* sender) {
        engine::GameObject* go = engine::GameObject::Create("bullet");
        go->GetTransform()->SetPosition(at);
        auto* b = FakeBehaviourManager::AddComponent<T>(go);
        // The shared reference keeps the component's memory alive after the projectile ends. Tests
        // rely on it when they read fields or ask Alive on a finished bullet.
        bullets.push_back(b->shared_from_this());
        b->tbProjectileData = &row;
        b->senderCharacter = LiveRef<ICharacter>(sender);
        return b;
    }

    // A machine bow aiming along +z from an aiming part under its object.
    Hero* AimedBow() {
        Hero* bow = Machine(1401, 6);
        engine::GameObject* part = engine::GameObject::Create("bullet");
        // The aiming part is registered under the hero's object id, which ties it to this bow.
        ctrl->mBullets[bow->gameObjectId] = engine::Ref<engine::Transform>(part->GetTransform());
        return bow;
    }

    Rw::Patch::SlotBase* boomSlot;
    Rw::Patch::SlotBase* effectSlot;
    std::shared_ptr<BulletTestAudio> audio = std::make_shared<BulletTestAudio>();
    std::vector<BulletBoom> booms;
    std::vector<std::int32_t> effects;
    std::int32_t frame = 0;
    ::projectile row;
    std::vector<std::unique_ptr<::hero>> heroRows;
    std::vector<std::shared_ptr<FakeBehaviour>> bullets;
};

// Runs several seeds because the bolt's type and its sideways spread are random. The limits
// checked here have to hold whichever values are drawn.
TEST_F(TroopBulletTest, TheBoltJumpsFiveTimesInThreeFramesAlongItsSpreadingAim) {
    for (std::uint32_t seed : {1u, 2u, 3u, 17u, 99u}) {
        engine::Random::InitState(static_cast<int>(seed));
        booms.clear();
        frame = 0;
        const engine::Vector3 born{0.0f, 0.0f, 0.0f};
        auto* bolt = Spawn<TestBolt>(born, AimedBow());
        bolt->Start();
        EXPECT_FLOAT_EQ(bolt->heroDamage, 500.0f) << seed;
        EXPECT_FLOAT_EQ(bolt->range, 3.0f);
        EXPECT_TRUE(bolt->bulletType == 1 || bolt->bulletType == 2);
        // The spread has to be read before the first Update, since it grows as the bolt jumps. It
        // is the base for the angle limit below.
        const std::int32_t startSpread = bolt->lastAgent;
        // The loop variable is the fixture's frame member, so each recorded explosion carries the
        // step it happened in. Two jumps fall in each of the first two steps and the fifth in the
        // third.
        for (frame = 1; frame <= 3; ++frame)
            bolt->Update();
        // This has to be fatal, because the loop below indexes the five expected frames by the
        // number of recorded jumps.
        ASSERT_EQ(booms.size(), 5u) << seed;
        const std::vector<std::int32_t> frames{1, 1, 2, 2, 3};
        float last = 0.0f;
        std::int32_t spreadBound = startSpread;
        for (std::size_t i = 0; i < booms.size(); ++i) {
            EXPECT_EQ(booms[i].frame, frames[i]) << seed << " jump " << i;
            EXPECT_EQ(booms[i].idx, bolt->bulletType);
            const engine::Vector3 p = booms[i].pos;
            const float d = std::sqrt(p.x * p.x + p.z * p.z);
            if (i == 0) {
                EXPECT_NEAR(d, 2.0f, 1e-4f);
            }
            EXPECT_GT(d, last) << "each jump reaches farther";
            last = d;
            // The sideways angle stays within the spread, which grows by at most 9 per jump.
            spreadBound += 9;
            // Measures the angle away from +z in degrees, ignoring the side. With a start spread
            // of S, the first jump may reach S + 9 and the fifth S + 45.
            const float angle = std::atan2(std::fabs(p.x), p.z) * 180.0f / 3.14159265f;
            EXPECT_LE(angle, static_cast<float>(spreadBound) + 1e-3f) << seed << " jump " << i;
        }
        EXPECT_EQ(bolt->mMaxNum, -1);
        EXPECT_FALSE(FakeBehaviour::Alive(bolt)) << "the bolt ends with its strike";
    }
}

// The enemy stands where the strike lands: a bolt that stays at the origin hits around (0, 0, -3).
// Its unchanged health therefore comes from zero damage and not from a miss.
TEST_F(TroopBulletTest, ABoltFromANonHeroJumpsInPlaceAndDealsNothing) {
    TroopEnemySprite* near = Target(12, 0.0f, -3.0f);
    const float hp = near->Hp();
    auto* bolt = Spawn<TestBolt>({0.0f, 0.0f, 0.0f}, near);  // an enemy sprite is no Hero
    bolt->Start();
    for (frame = 1; frame <= 3; ++frame)
        bolt->Update();
    ASSERT_EQ(booms.size(), 5u);
    for (const BulletBoom& b : booms)
        EXPECT_FLOAT_EQ(engine::Vector3::Distance(b.pos, {}), 0.0f);
    EXPECT_FLOAT_EQ(near->Hp(), hp) << "struck with 0";
}

// The hit centre is (10, 0, 17) and the radius 3. The first enemy is 0.5 away and the dead one 1
// away, so both are inside. The far one is 5 away and stays out even with its 0.5 collider.
TEST_F(TroopBulletTest, TheBoltStrikesAroundItsLastJumpAndShowsDeathForEveryDeadOne) {
    TroopEnemySprite* hit = Target(12, 10.0f, 17.5f);
    TroopEnemySprite* dead = Target(13, 11.0f, 17.0f);
    dead->_hp = 0.0f;  // dead but not yet gone
    dead->bDead = true;
    TroopEnemySprite* far = Target(14, 10.0f, 12.0f);
    const float hitHp = hit->Hp();
    const float farHp = far->Hp();
    // The probe has no sender, so it deals no damage and serves just to read the hit centre. Its
    // small radius still touches the first enemy's collider, 0.5 away against 0.1 + 0.5.
    auto* probe = Spawn<TestBolt>({10.0f, 5.0f, 20.0f}, nullptr);
    probe->Start();
    probe->range = 0.1f;
    probe->OnDamage();
    EXPECT_EQ(probe->damagePos, (engine::Vector3{10.0f, 0.0f, 17.0f})) << "the hit centre: (x, 0, z - 3)";
    // Drops anything the probe's strike showed, so the list compared below belongs to the real
    // bolt alone.
    effects.clear();

    auto* bolt = Spawn<TestBolt>({10.0f, 5.0f, 20.0f}, AimedBow());
    bolt->Start();
    bolt->mMaxNum = 1;  // the next attempt is the last jump, in place
    bolt->mDistance = 0.0f;
    // Calling the jump directly skips the frame pacing. With one jump left and a distance of 0,
    // the bolt strikes from its spawn point, which gives the same hit centre the probe had.
    bolt->OnBuildButtle();
    EXPECT_FLOAT_EQ(hit->Hp(), hitHp - 500.0f);
    EXPECT_FLOAT_EQ(far->Hp(), farHp);
    // The already-dead enemy and the one just killed both show the bolt's death effect.
    EXPECT_EQ(effects, (std::vector<std::int32_t>{700004, 700004}));
    // A second attempt in the same frame finds the bolt finished: nothing changes.
    bolt->OnBuildButtle();
    EXPECT_EQ(effects.size(), 2u);
    EXPECT_FLOAT_EQ(hit->Hp(), hitHp - 500.0f);
}

TEST_F(TroopBulletTest, AnEmptySphereShowsAndPlaysNothing) {
    auto* bolt = Spawn<TestBolt>({0.0f, 0.0f, 0.0f}, AimedBow());
    bolt->Start();
    // Forgets any sound from Start, so the check below concerns the strike alone.
    audio->played.clear();
    bolt->OnDamage();
    EXPECT_TRUE(effects.empty());
    EXPECT_TRUE(audio->played.empty());
}

// The object is built by hand and not through Spawn, because the bolt needs its mesh child and the
// two material children in place when it starts. Four attempts have to give textures 0, 1, 0, 1,
// which shows the choice wrapping round.
TEST_F(TroopBulletTest, TheBoltTakesItsTwoMaterialsTexturesInTurn) {
    engine::GameObject* go = engine::GameObject::Create("bolt");
    engine::GameObject* mesh = engine::GameObject::Create("Bolt");
    mesh->GetTransform()->SetParent(go->GetTransform(), false);
    auto* renderer = mesh->AddComponent<engine::MeshRenderer>();
    renderer->SetSharedMaterial(std::make_shared<engine::Material>(engine::Shader::Find("UI/Default")));
    std::vector<std::shared_ptr<engine::Texture2D>> textures;
    for (int i = 0; i < 2; ++i) {
        engine::GameObject* child = engine::GameObject::Create("Mat");
        child->GetTransform()->SetParent(go->GetTransform(), false);
        auto material = std::make_shared<engine::Material>(engine::Shader::Find("UI/Default"));
        textures.push_back(std::make_shared<engine::Texture2D>(1, 1));
        material->SetMainTexture(textures.back());
        child->AddComponent<engine::Image>()->SetMaterial(material);
    }
    auto* bolt = FakeBehaviourManager::AddComponent<TestBolt>(go);
    bullets.push_back(bolt->shared_from_this());
    bolt->tbProjectileData = &row;
    bolt->Start();
    std::vector<std::shared_ptr<engine::Texture2D>> seen;
    for (int i = 0; i < 4; ++i) {
        bolt->OnBuildButtle();
        seen.push_back(renderer->GetMaterial()->MainTexture());
    }
    EXPECT_EQ(seen, (std::vector<std::shared_ptr<engine::Texture2D>>{textures[0], textures[1], textures[0],
                                                                     textures[1]}));
}

// The step A is drawn at random as 2 or 3, and a bow is updated when its number divides by A. The
// numbers count bows alone, so the kind 7 machine at index 1 takes none and the bow at index 2 is
// number 1.
TEST_F(TroopBulletTest, TheSkillTickUpdatesEveryAthMachineBow) {
    // Six machines: kinds 6, 7, 6, 6, 6, 6 -> the bows numbered 0..4.
    std::vector<Hero*> units;
    for (std::int32_t kind : {6, 7, 6, 6, 6, 6}) {
        units.push_back(Machine(kind == 6 ? 1401 : 1402, kind));
        ctrl->mHeroTroopFlows.emplace_back(units.back());
    }
    Rw::Patch::SlotBase* slot = Rw::Patch::Registry::Instance().Find("SkillReleaser", "Update");
    ASSERT_NE(slot, nullptr);
    std::vector<::SkillReleaser*> updated;
    // Replaces the real skill update with a recorder, so the empty releasers made below are
    // counted without running any skill.
    slot->Set<void(::SkillReleaser*)>([&](::SkillReleaser* r) { updated.push_back(r); });
    for (Hero* h : units)
        h->skillReleaser = std::make_shared<::SkillReleaser>();
    bool sawTwo = false;
    bool sawThree = false;
    // Tries seeds until both steps have been drawn and stops at 40, so the test ends even if one
    // of them never appears.
    for (int seed = 1; seed <= 40 && !(sawTwo && sawThree); ++seed) {
        engine::Random::InitState(seed);
        updated.clear();
        auto* bolt = Spawn<TestBolt>({0.0f, 0.0f, 0.0f}, nullptr);
        bolt->Start();
        bolt->Update();
        // Step 2 picks bows 0, 2 and 4, which sit at indices 0, 3 and 5 of the machine list.
        const std::vector<::SkillReleaser*> a2{units[0]->SkillReleaser(), units[3]->SkillReleaser(),
                                               units[5]->SkillReleaser()};
        // Step 3 picks bows 0 and 3, at indices 0 and 4.
        const std::vector<::SkillReleaser*> a3{units[0]->SkillReleaser(), units[4]->SkillReleaser()};
        EXPECT_TRUE(updated == a2 || updated == a3)
            << seed << " updated " << updated.size() << " rel " << (units[0]->SkillReleaser() != nullptr);
        sawTwo |= updated == a2;
        sawThree |= updated == a3;
        EXPECT_EQ(bolt->skillInterval, 9) << "the row's interval, one frame spent";
    }
    // The recorder captures local variables by reference, so it has to be removed before this test
    // returns.
    slot->Clear();
    EXPECT_TRUE(sawTwo && sawThree);
    ctrl->mHeroTroopFlows.clear();
}

// The pitch is the start angle scaled by the remaining share of the distance, negated and held at
// -42. Half the way left gives 50 / 100 * 45 = 22.5, so -22.5, while the full 45 is cut to 42. A
// total of 0 gives 0 and avoids the division.
TEST_F(TroopBulletTest, TheStonePitchFallsFromItsClampToZero) {
    struct Case {
        float d, total, angle, pitch;
    };
    for (const Case& c : {Case{100, 100, 45, -42}, Case{200, 100, 45, -42}, Case{50, 100, 45, -22.5f},
                          Case{0, 100, 45, 0}, Case{5, 0, 45, 0}}) {
        EXPECT_FLOAT_EQ(ParabolaTroopFlowBullet::Pitch(c.d, c.total, c.angle), c.pitch)
            << c.d << "/" << c.total;
        EXPECT_FALSE(std::isnan(ParabolaTroopFlowBullet::Pitch(c.d, c.total, c.angle)));
    }
}

TEST_F(TroopBulletTest, TheStoneFliesToItsPointAndCountsItsKills) {
    // This variable shares its name with the engine namespace. Name lookup before :: ignores
    // variables, so engine::Vector3 still works in this test.
    Hero* engine = Machine(1402, 7);
    TroopEnemySprite* a = Target(12, 0.0f, 40.0f);
    TroopEnemySprite* b = Target(13, 2.0f, 41.0f);
    TroopEnemySprite* c = Target(14, -2.0f, 39.0f);
    // Against a damage of 100, health of 50 and 80 means two kills, and 500 leaves the third enemy
    // alive with 400.
    a->_hp = 50.0f;
    b->_hp = 80.0f;
    c->_hp = 500.0f;
    auto* stone = Spawn<TestStone>({0.0f, 0.0f, 3.0f}, engine);
    stone->targetPos = {0.0f, 10.0f, 40.0f};
    stone->Start();
    EXPECT_FLOAT_EQ(stone->startAngle, 45.0f);
    // Start shifts the stone from its spawn point, 10 up and 3 back along z: (0, 0, 3) becomes (0,
    // 10, 0).
    EXPECT_EQ(stone->Transform()->Position(), (engine::Vector3{0.0f, 10.0f, 0.0f}));
    EXPECT_FLOAT_EQ(stone->heroDamage, 100.0f);
    int steps = 0;
    // The step limit turns a stone that never arrives into a failed check instead of an endless
    // loop.
    while (FakeBehaviour::Alive(stone) && steps < 1000) {
        stone->Move();
        ++steps;
    }
    EXPECT_FALSE(FakeBehaviour::Alive(stone));
    EXPECT_GT(steps, 1);
    EXPECT_EQ(EffectMgr::dieNum, 2);
    // The stone shows one effect for the whole strike although two enemies died, unlike the bolt,
    // which shows one for each dead enemy.
    EXPECT_EQ(effects, (std::vector<std::int32_t>{700003}));
    EXPECT_FLOAT_EQ(c->Hp(), 400.0f);
    EXPECT_EQ(audio->played, (std::vector<std::string>{"attack_toushiche", "die_enemy3", "hit_toushiche"}));
    // The struck enemies wait in their lanes' die lists.
    EXPECT_EQ(tm().getDieEnemyList(12).size(), 1u);
}

// Covers the two ways a flight ends in its first step. In the first, the spawn point equals the
// target, so the total distance is 0, the case in which Pitch has nothing to divide by.
TEST_F(TroopBulletTest, TheStoneStrikesAtOnceOnTheGroundOrWithNoDistance) {
    Hero* engine = Machine(1402, 7);
    // Its target is its own start: no NaN pitch, a strike in the first step.
    auto* still = Spawn<TestStone>({0.0f, -10.0f, 3.0f}, engine);
    still->targetPos = {0.0f, -10.0f, 3.0f};
    still->Start();
    EXPECT_FLOAT_EQ(still->distanceToTarget, 0.0f);
    still->Move();
    EXPECT_FALSE(FakeBehaviour::Alive(still));
    // Below the ground before its target: strikes where it is, finding nobody.
    audio->played.clear();
    auto* low = Spawn<TestStone>({5.0f, -20.0f, 3.0f}, engine);
    low->targetPos = {5.0f, 0.0f, 80.0f};
    low->Start();
    // Clears what Start played, so the list below holds just the strike's sounds. With nobody hit,
    // the hit sound and the effect are both absent.
    audio->played.clear();
    low->Move();
    EXPECT_FALSE(FakeBehaviour::Alive(low));
    // The strike is placed at ground height although the stone is below it. The z of 0 is the
    // spawn z of 3 less the shift of 3 made in Start.
    EXPECT_EQ(low->damagePos, (engine::Vector3{5.0f, 0.0f, 0.0f}));
    EXPECT_EQ(audio->played, (std::vector<std::string>{"die_enemy3"}));
    EXPECT_TRUE(effects.empty());
}

// A range needs exactly two numbers split by a bar, and fractions are allowed. One part, three
// parts, letters or an empty text give no value, and DrawRange answers these with 0 where a caller
// expects a radius.
TEST_F(TroopBulletTest, ARangeThatIsNotTwoNumbersGivesRadiusZero) {
    struct Case {
        const char* range;
        bool ok;
    };
    for (const Case& c : {Case{"3|6", true}, Case{"3", false}, Case{"a|b", false}, Case{"1|2|3", false},
                          Case{"", false}, Case{"2.5|4", true}}) {
        ::troop_bullet r;
        r.Id = 1001;
        r.range = c.range;
        EXPECT_EQ(TroopBullets::ParseRange(r).has_value(), c.ok) << c.range;
        if (!c.ok) {
            EXPECT_FLOAT_EQ(TroopBullets::DrawRange(&r), 0.0f) << c.range;
        }
    }
}

}  // namespace

namespace {

// Looks each class up twice, by the name registered for its projectile type and by its C++ type.
// Equal pointers mean both paths reach the same entry, so a row's type creates the intended class.
TEST_F(TroopBulletTest, TheFactoryFindsBothMachineProjectilesByTheirRowType) {
    ModesTroopFlow::Startup();
    const FakeTypes::Entry* stone =
        FakeTypes::Find(ProjectileClassRegistry::TypeName(ProjectileType::ParabolaTroopFlowBullet));
    const FakeTypes::Entry* bolt =
        FakeTypes::Find(ProjectileClassRegistry::TypeName(ProjectileType::JiGuanQiangBullet));
    ASSERT_NE(stone, nullptr);
    ASSERT_NE(bolt, nullptr);
    EXPECT_EQ(stone, FakeTypes::Find(typeid(ParabolaTroopFlowBullet)));
    EXPECT_EQ(bolt, FakeTypes::Find(typeid(JiGuanQiangBullet)));
    // Undoes the registration, which lives outside this fixture, so later tests do not start with
    // it.
    ModesTroopFlow::Reset();
}

// The unused show of the bolt: its row's end effect comes from the scene pool and stands at the
// place when it arrives, even after the bolt has gone; without the effect row nothing is asked.
TEST_F(TroopBulletTest, TheBoltsShowTakesTheEndEffectFromThePoolAndPlacesIt) {
    Use(DataManager::Instance().effectData, dmtest::ListOf<::effect>([](::effect& r) {
            r.Id = 700002;
            r.name = "Boom_Bolt";
        }));
    PoolManager::Instance = engine::GameObject::Create("PoolManager")->AddComponent<PoolManager>();
    Rw::Patch::SlotBase* popSlot = Rw::Patch::Registry::Instance().Find("PoolManager", "PopInternel");
    ASSERT_NE(popSlot, nullptr);
    std::vector<std::string> asked;
    PoolManager::PopCallback arrive;
    // Stores the callback instead of running it, so the test decides when the load arrives and can
    // let the bolt disappear first.
    popSlot->Set<void(PoolManager*, const std::string&, const std::string&, const PoolManager::PopCallback&,
                      ReLoadClassify, eResCachePolicy)>(
        [&](PoolManager*, const std::string& key, const std::string&,
            const PoolManager::PopCallback& callback, ReLoadClassify classify, eResCachePolicy policy) {
            asked.push_back(key);
            EXPECT_EQ(classify, ReLoadClassify::TemporaryCache);
            EXPECT_EQ(policy, eResCachePolicy::SceneCache);
            arrive = callback;
        });
    row.effectDestroy = 999;  // no such effect row
    auto* lost = Spawn<TestBolt>({}, AimedBow());
    lost->OnShowBullet({1.0f, 0.0f, 1.0f});
    EXPECT_TRUE(asked.empty());

    row.effectDestroy = 700002;
    auto* bolt = Spawn<TestBolt>({}, AimedBow());
    bolt->OnShowBullet({3.0f, 0.0f, 7.0f});
    ASSERT_EQ(asked, (std::vector<std::string>{AssetUtility::GetEffectPrefabAsset("Boom_Bolt")}));
    // Destroy takes effect at the end of a frame, so one frame is run to make the bolt really
    // gone. The callback must therefore carry its own copy of the position and not read the bolt.
    engine::Object::Destroy(bolt->GameObject());
    Frames(1);
    engine::GameObject* effect = engine::GameObject::Create("Boom_Bolt");
    // The effect arrives inactive, so the check below shows that the callback switches it on as
    // well as placing it.
    effect->SetActive(false);
    ASSERT_TRUE(arrive);
    arrive(effect);
    EXPECT_TRUE(effect->ActiveSelf());
    EXPECT_EQ(effect->GetTransform()->Position(), (engine::Vector3{3.0f, 0.0f, 7.0f}));
    arrive(nullptr);  // a failed load: nothing to place
    // The replacement refers to this test's local variables, and the pool instance is static. Both
    // are reset so that nothing later uses them.
    popSlot->Clear();
    PoolManager::Instance = nullptr;
}

}  // namespace
