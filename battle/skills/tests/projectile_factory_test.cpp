// Spawning: the row checks, the late-delivery drop, the start point, the trail clear and the class
// by row type.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "battle/skills/tests/projectile_fixture.h"
#include "battle/units/i_replay_links.h"
#include "platform/base/debug_log.h"
#include "platform/render/trail_renderer.h"
#include "platform/testing/expect_near.h"
#include "util/asset_utility.h"
#include "util/fast_utility.h"

namespace projectile_test {
namespace {

using skills_test::SkillFighter;

// Works on a spawn in its two halves: SpawnBullet checks the row and asks the pool for an object,
// and the rest runs when Deliver hands that object over. A test can therefore change things
// between the halves, by letting frames pass, destroying the sender or moving the object.
class ProjectileFactoryTest : public ProjectileFixture {
protected:
    // The factory is a singleton that outlives a test, so the fixture's constructor resets its
    // counters before a test reads them.
    ProjectileFactory& factory = ProjectileFactory::Instance();
};

// Checks the refusal that comes before the pool is asked. With end point Target, a row of type 1
// spawns on either a target or a non-zero point; with end point Self it spawns on neither.
TEST_F(ProjectileFactoryTest, TargetBoundTypesNeedATargetOrAPoint) {
    struct Case {
        std::int32_t type;
        EndPointType end;
        bool withTarget;
        engine::Vector3 point;
        bool spawns;
    };
    // The zero vector counts as no point at all, so a lob without a target is refused at (0, 0, 0)
    // and accepted at (3, 0, 4).
    const Case cases[] = {
        {1, EndPointType::Target, false, {}, false},  // a lob at nothing
        {4, EndPointType::Target, false, {}, false},  // a Bezier volley at nothing
        {1, EndPointType::Target, false, {3, 0, 4}, true},
        {1, EndPointType::Target, true, {}, true},
        {1, EndPointType::Self, false, {}, true},
        {kLineType, EndPointType::Target, false, {}, true},  // a straight shot needs neither
    };
    SkillFighter* sender = Unit("sender", kSoldier, 0);
    SkillFighter* target = Unit("target", kEnemy, 5);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        // Nothing is delivered in this loop, so a request left by the previous case would still be
        // queued and spoil the count of 0 or 1.
        pending.clear();
        ::projectile& row = ProjectileRow(1);
        // Editing the row after ProjectileRow has stored it works because the patched lookup
        // returns a pointer to this same row.
        row.type = c.type;
        row.endPoint->enept = c.end;
        engine::LogCapture log;
        factory.SpawnBullet(-1, 1, sender, c.withTarget ? target : nullptr, c.point, 0, false, false);
        EXPECT_EQ(pending.size(), c.spawns ? 1u : 0u);
        EXPECT_EQ(log.CountContaining(engine::LogLevel::Warning, "该类型目标点为空，无法生成子弹"),
                  c.spawns ? 0u : 1u);
    }
    EXPECT_TRUE(ProjectileFactory::NeedTargetProjectileType(1));
    EXPECT_TRUE(ProjectileFactory::NeedTargetProjectileType(4));
    EXPECT_FALSE(ProjectileFactory::NeedTargetProjectileType(2));
    // A missing row: nothing, silently.
    pending.clear();
    engine::LogCapture log;
    factory.SpawnBullet(-1, 999, sender, nullptr, {}, 0, false, false);
    EXPECT_TRUE(pending.empty());
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u);
}

TEST_F(ProjectileFactoryTest, ADeliveryLaterThanTwoSecondsIsDroppedAndAGoneSenderSilentlyReturnsIt) {
    struct Case {
        int frames;  // of 0.02 s before the pool delivers
        bool destroySender;
        bool spawned;
        bool warned;
    };
    // At 0.02 s a frame, 95 frames make 1.9 s, still within the limit, and 125 make 2.5 s, past
    // it. The third case waits a single frame, so its drop can only come from the missing sender.
    const Case cases[] = {{95, false, true, false}, {125, false, false, true}, {1, true, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frames);
        SkillFighter* sender = Unit("sender", kSoldier, 0);
        ProjectileRow(1);
        factory.SpawnBullet(-1, 1, sender, nullptr, {}, 0, false, false);
        Frames(c.frames);
        if (c.destroySender) FakeBehaviourManager::Destroy(sender);
        // Read again for each case, because the pool lives through the whole test and may still
        // hold objects returned earlier.
        const std::size_t pooled = pool->PooledCount(EffectKey());
        engine::LogCapture log;
        // Deliver returns the object whether or not the factory kept it, so the outcome is read
        // from the cache: a Projectile found there means it spawned.
        engine::GameObject* go = Deliver();
        EXPECT_EQ(FastCasterCacheExtend::FastGetCache<Projectile>(go) != nullptr, c.spawned);
        EXPECT_EQ(log.CountContaining(engine::LogLevel::Warning, "子弹获取延时太高，舍弃"),
                  c.warned ? 1u : 0u);
        // A dropped delivery has to raise the count by exactly one, so an object that is lost or
        // filed under another key shows up here.
        EXPECT_EQ(pool->PooledCount(EffectKey()), pooled + (c.spawned ? 0u : 1u)) << "returned under its key";
        // Ends the kept projectile before the next case replaces row 1, which destroys the row it
        // was spawned from.
        if (c.spawned) FastCasterCacheExtend::FastGetCache<Projectile>(go)->DestorySelf(nullptr);
    }
}

// The start is the unit's place, or its fire node if found, plus the unit's forward turned by the
// angle and scaled by the offset. In the first case the node is at (10, 1, 0), the forward (0, 0,
// 1) turned by 90 degrees becomes (1, 0, 0), and 2 along it gives (12, 1, 0).
TEST_F(ProjectileFactoryTest, TheStartPointFromTheFirePointTurnedAndMovedAlongTheBaseUnit) {
    SkillFighter* sender = Unit("sender", kSoldier, 0);
    sender->SetPosition({10, 0, 0});
    // The sender's model carries the fire node "Bip/Fire" 1 above it.
    engine::GameObject* model = engine::GameObject::Create("model");
    model->GetTransform()->SetParent(sender->GameObject()->GetTransform(), false);
    model->GetTransform()->SetAsFirstSibling();  // as in the unit's template
    engine::GameObject* bip = engine::GameObject::Create("Bip");
    bip->GetTransform()->SetParent(model->GetTransform(), false);
    engine::GameObject* fireNode = engine::GameObject::Create("Fire");
    fireNode->GetTransform()->SetParent(bip->GetTransform(), false);
    fireNode->GetTransform()->SetLocalPosition({0, 1, 0});
    SkillFighter* target = Unit("target", kEnemy, -5);
    // Facing -x, the target puts an offset of 3 from x = -5 at -8. The sender's forward would
    // leave x at -5, so mixing up the two units is noticed.
    target->SetForward({-1, 0, 0});

    struct Case {
        const char* what;
        EndPointType start;
        std::string firePoint;
        bool withTarget;
        float angle, offset;
        engine::Vector3 position, forward;
        const char* warning;
        // The expected fire point is the node itself, before angle and offset are applied, and
        // zero when the named node does not exist.
        engine::Vector3 fire;
    };
    const Case cases[] = {
        {"self, 90 degrees, 2 along",
         EndPointType::Self,
         "Bip/Fire",
         false,
         90,
         2,
         {12, 1, 0},
         {1, 0, 0},
         "",
         {10, 1, 0}},
        {"self without the node", EndPointType::Self, "Nope", false, 0, 1, {10, 0, 1}, {0, 0, 1}, "", {}},
        {"target", EndPointType::Target, "", true, 0, 3, {-8, 0, 0}, {-1, 0, 0}, "", {}},
        {"target without one",
         EndPointType::Target,
         "",
         false,
         0,
         3,
         {7, 7, 7},
         {0, 0, 1},
         "子弹出发点设置为目标偏移，但目标为空",
         {}},
        {"another start type",
         EndPointType::None,
         "",
         false,
         0,
         3,
         {7, 7, 7},
         {0, 0, 1},
         "目标起点类型不对",
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ::projectile& row = ProjectileRow(1);
        row.startPoint->enept = c.start;
        row.startPoint->angle = c.angle;
        row.startPoint->offset = c.offset;
        row.firePoint = c.firePoint;
        row.endPoint->enept = EndPointType::Self;
        factory.SpawnBullet(-1, 1, sender, c.withTarget ? target : nullptr, {}, 0, false, false);
        engine::GameObject* go = EffectObject();
        // None of the computed starts is (7, 7, 7), so finding the object still there shows that a
        // start which cannot be worked out leaves it in place. It spawns all the same.
        go->GetTransform()->SetPosition({7, 7, 7});
        // The capture begins after SpawnBullet, so the warnings counted below come from the
        // delivery.
        engine::LogCapture log;
        Deliver(go);
        Projectile* p = FastCasterCacheExtend::FastGetCache<Projectile>(go);
        ASSERT_NE(p, nullptr);
        engine::test::ExpectVectorNear(go->GetTransform()->Position(), c.position, 1e-4f, "position");
        engine::test::ExpectVectorNear(go->GetTransform()->Forward(), c.forward, 1e-4f, "forward");
        engine::test::ExpectVectorNear(p->firePointTrans, c.fire, 1e-4f, "fire point");
        EXPECT_EQ(log.CountContaining(engine::LogLevel::Warning, ""), *c.warning ? 1u : 0u);
        if (*c.warning) {
            EXPECT_EQ(log.CountContaining(engine::LogLevel::Warning, c.warning), 1u);
        }
        // EffectObject makes its object inactive, so an active one was switched on by the
        // delivery.
        EXPECT_TRUE(go->ActiveSelf());
        p->DestorySelf(nullptr);
    }
}

// The two "Fire" nodes differ in height, so the y of the answer tells which was taken: 1 for the
// model's, 2 for the unit's own.
TEST_F(ProjectileFactoryTest, FirePointLookupOrderBySide) {
    engine::GameObject* unit = engine::GameObject::Create("unit");
    engine::GameObject* model = engine::GameObject::Create("model");
    model->GetTransform()->SetParent(unit->GetTransform(), false);
    // "Fire" both on the model (at 1) and on the unit itself (at 2).
    for (auto [parent, y] : {std::pair{model, 1.0f}, std::pair{unit, 2.0f}}) {
        engine::GameObject* fire = engine::GameObject::Create("Fire");
        fire->GetTransform()->SetParent(parent->GetTransform(), false);
        fire->GetTransform()->SetLocalPosition({0, y, 0});
    }
    engine::Vector3 at{9, 9, 9};
    EXPECT_TRUE(ProjectileFactory::OnGetFirePointTrans(EndPointType::Self, unit->GetTransform(), "Fire", at));
    EXPECT_EQ(at.y, 1.0f) << "a sender's model first";
    EXPECT_TRUE(
        ProjectileFactory::OnGetFirePointTrans(EndPointType::Target, unit->GetTransform(), "Fire", at));
    EXPECT_EQ(at.y, 2.0f) << "a target's own node first";
    EXPECT_FALSE(
        ProjectileFactory::OnGetFirePointTrans(EndPointType::None, unit->GetTransform(), "Fire", at));
    EXPECT_FALSE(
        ProjectileFactory::OnGetFirePointTrans(EndPointType::Self, unit->GetTransform(), "Gone", at));
    // The last successful lookup left (0, 2, 0) here, so zero means that a failed lookup clears
    // the result instead of leaving the older point in it.
    EXPECT_EQ(at, (engine::Vector3{}));
    EXPECT_FALSE(ProjectileFactory::OnGetFirePointTrans(EndPointType::Self, nullptr, "Fire", at));
}

TEST_F(ProjectileFactoryTest, TheTrailOfAReusedObjectIsClearedAndItIsRecorded) {
    // Turns calls into text in one list, so a single comparison checks which calls were made, with
    // what and in which order.
    struct Recorder : IReplayLinks {
        bool IsRecording() const override { return true; }
        void UpdateParent(engine::GameObject* o) override { log.push_back("parent " + o->Name()); }
        std::uint16_t AllocLoadIndex(std::string_view path) override {
            log.push_back("load " + std::string(path));
            // The same number has to come back in "alloc arrow 30001", which shows that the index
            // handed out here is the one passed to AllocOver.
            return 30001;
        }
        void AllocOver(engine::GameObject* o, std::uint16_t index) override {
            log.push_back("alloc " + o->Name() + " " + std::to_string(index));
        }
        void UpdateObject(engine::GameObject* o, bool alloc) override {
            log.push_back("object " + o->Name() + (alloc ? " cached" : ""));
        }
        void SetRecord(engine::GameObject* o, bool on) override {
            log.push_back("record " + o->Name() + (on ? " on" : ""));
        }
        std::vector<std::string> log;
    };
    auto recorder = std::make_shared<Recorder>();
    BattleLinks::SetReplay(recorder);
    SkillFighter* sender = Unit("sender", kSoldier, 0);
    ProjectileRow(1);
    factory.SpawnBullet(-1, 1, sender, nullptr, {}, 0, false, false);
    // The lower-case name differs from the row's "Arrow", so the log shows whether a call worked
    // from the asset path or from the object's name.
    engine::GameObject* go = EffectObject("arrow");
    engine::GameObject* body = engine::GameObject::Create("body");
    body->GetTransform()->SetParent(go->GetTransform(), false);
    // The trail sits two levels below the projectile's object, so a clear that looked at direct
    // children alone would miss it.
    engine::GameObject* streak = engine::GameObject::Create("streak");
    streak->GetTransform()->SetParent(body->GetTransform(), false);
    auto* trail = streak->AddComponent<engine::TrailRenderer>();
    // Without a position left over from an earlier flight, the count of 0 after delivery would
    // prove nothing.
    trail->AddPosition({1, 2, 3});
    Deliver(go);
    EXPECT_EQ(trail->PositionCount(), 0u);
    // Recorded as loaded from its asset, never named by its place under the pool's roots.
    const std::string load = "load " + AssetUtility::GetEffectPrefabAsset("Arrow");
    // The lists must be equal, so what is absent counts too: no "parent" entry and no " cached" on
    // the object entry.
    EXPECT_EQ(recorder->log,
              (std::vector<std::string>{load, "alloc arrow 30001", "object arrow", "record arrow on"}));
    EXPECT_EQ(go->GetTransform()->Parent(),
              pool->temporaryRoot() ? pool->temporaryRoot()->GetTransform() : nullptr);
    // A projectile of an idle battle is not recorded.
    recorder->log.clear();
    // Idle mode takes away the last step alone: the load, alloc and object entries still come,
    // while "record idle on" does not.
    sender->SetIsHangUpMode(true);
    factory.SpawnBullet(-1, 1, sender, nullptr, {}, 0, false, false);
    Deliver(EffectObject("idle"));
    EXPECT_EQ(recorder->log, (std::vector<std::string>{load, "alloc idle 30001", "object idle"}));
}

// The class is looked up at delivery and not at the request: Deliver still finds a waiting request
// for type 55, and the object it brings is what goes back to the pool.
TEST_F(ProjectileFactoryTest, ARowTypeWithoutAClassGoesBackToThePoolWithAWarning) {
    SkillFighter* sender = Unit("sender", kSoldier, 0);
    ::projectile& row = ProjectileRow(1);
    row.type = 55;
    row.endPoint->enept = EndPointType::Self;
    factory.SpawnBullet(-1, 1, sender, nullptr, {}, 0, false, false);
    engine::LogCapture log;
    engine::GameObject* go = Deliver();
    EXPECT_EQ(FastCasterCacheExtend::FastGetCache<Projectile>(go), nullptr);
    EXPECT_EQ(pool->PooledCount(EffectKey()), 1u);
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Warning, "names no projectile class"), 1u);
    // The fixture reset this counter, so 0 means that the failed delivery was not counted as a
    // spawn.
    EXPECT_EQ(factory.Stats().spawned, 0);
}

TEST_F(ProjectileFactoryTest, TheClassOfATypeIsTheLightBehaviourRegisteredUnderItsName) {
    const FastUtility::BulletType line = FastUtility::GetBulletType(kLineType);
    ASSERT_NE(line.light, nullptr);
    EXPECT_EQ(line.light, FakeTypes::Find("77"));
    EXPECT_EQ(line.component, nullptr);
    // A second lookup has to give an equal result.
    EXPECT_EQ(FastUtility::GetBulletType(kLineType), line) << "kept";
    // The members' names are the class names.
    EXPECT_EQ(ProjectileClassRegistry::TypeName(ProjectileType::ThreeBezierCurveBullet),
              "ThreeBezierCurveBullet");
    EXPECT_EQ(ProjectileClassRegistry::TypeName(ProjectileType::JiGuanQiangBullet), "JiGuanQiangBullet");
    // The hit share of the skill row scales the attack; -1 or a missing row keeps it.
    SkillFighter* sender = Unit("sender", kSoldier, 0);
    // 100 times 1.5 is 150, which a float holds exactly, so the plain EXPECT_EQ below is enough.
    sender->DictAttrsData().Set(AttrEnum::attBase, 100.0f);
    Row(40, SkillTypeEnum::ActiveSkills).HitDamagePer = 1.5f;
    ProjectileRow(1);
    // Fire spawns and delivers in one call and gives null for a dropped shot, so these lines also
    // rely on the straight flier spawning without a target.
    EXPECT_EQ(Fire(1, sender, nullptr, 40)->GetAtk(), 150.0f);
    EXPECT_EQ(Fire(1, sender, nullptr, 41)->GetAtk(), 100.0f);
    EXPECT_EQ(Fire(1, sender, nullptr, -1)->GetAtk(), 100.0f);
}

}  // namespace
}  // namespace projectile_test
