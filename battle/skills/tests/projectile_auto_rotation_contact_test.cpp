// The orbiting missile's contacts: its fly buffs on the units it touches while circling, its attack
// buffs (each within its own range) on the units it passes while attacking, the end on its target
// with the destroy effect towards it, and every buff given back when it is cleared.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "battle/skills/projectile_auto_rotation.h"
#include "battle/skills/projectile_factory.h"
#include "battle/skills/tests/projectile_paths_fixture.h"
#include "battle/targeting/target_filters.h"
#include "battle/units/i_buffs_links.h"
#include "battle/units/i_presentation_links.h"
#include "platform/physics/primitive_colliders.h"

namespace {

using paths_test::PathsFixture;
using paths_test::Sender;
using State = AutoRotationProjectile::AutoRotationType;

// A buff as the buff library would keep it: its id and the unit it was last aimed at.
struct TokenBuff {
    std::int32_t id = 0;
    ICharacter* target = nullptr;
};

// Buff library of this test: it hands out tokens and writes down what the missile does with them,
// so that a test can compare one list of strings, which also fixes the order of applies and
// recycles.
class TokenBuffs : public IBuffsLinks {
public:
    // The ::Buff passed around is really a TokenBuff at the same address, so the cast only undoes
    // the one in SpawnBuffWithForm. A buff made anywhere else would be misread here.
    static TokenBuff& Of(const ::Buff& buff) {
        return *reinterpret_cast<TokenBuff*>(const_cast<::Buff*>(&buff));
    }
    std::shared_ptr<::Buff> SpawnBuffWithForm(std::int32_t buffId, ICaster&, const TDSkillForm*,
                                              const TDSkillCenter*, bool) override {
        // The target stays null until SetSingleTarget is called, and applying before that would be
        // logged as "none".
        auto buff = std::make_shared<TokenBuff>(TokenBuff{buffId});
        made.push_back(buff);
        // The aliasing constructor shares ownership with the token while pointing at a ::Buff, so
        // it is a TokenBuff that gets deleted and no ::Buff destructor runs. The copy in made
        // keeps the token alive after the missile lets go of it.
        return std::shared_ptr<::Buff>(buff, reinterpret_cast<::Buff*>(buff.get()));
    }
    // The range depends on the id alone: 8 gets the one limited to OnlyMyself, any other id the
    // default one.
    const FindTargetRangeType* BuffFindTargetRange(const ::Buff& buff) override {
        return Of(buff).id == kNobody ? &nobody : &anybody;
    }
    void SetSingleTarget(::Buff& buff, ICharacter* target) override { Of(buff).target = target; }
    // Logs the unit from the last SetSingleTarget, so the missile has to aim a buff before
    // applying it. The dynamic_cast crosses from ICharacter to ICaster and gives null for a null
    // target.
    void ApplySpawnedBuff(::Buff& buff, std::int32_t, bool) override {
        auto* caster = dynamic_cast<ICaster*>(Of(buff).target);
        log.push_back("apply " + std::to_string(Of(buff).id) + " on " + (caster ? caster->Name() : "none"));
    }
    void RecycleBuff(::Buff& buff) override { log.push_back("recycle " + std::to_string(Of(buff).id)); }

    static constexpr std::int32_t kNobody = 8;
    FindTargetRangeType anybody;
    FindTargetRangeType nobody{0, SkillTargetCampType::OnlyMyself, {}, SkillTargetAttackType::Both, {}};
    std::vector<std::shared_ptr<TokenBuff>> made;
    std::vector<std::string> log;
};

class Effects : public IPresentationLinks {
public:
    void ShowEffect(std::int32_t effectId, ICaster* caster, ICaster* target) override {
        shown.push_back(std::to_string(effectId) + " " + (caster ? caster->Name() : "none") + " -> " +
                        (target ? target->Name() : "none"));
    }
    std::vector<std::string> shown;
};

class OrbitContactTest : public PathsFixture {
protected:
    // The members below have initialisers, so both link objects exist by the time this body
    // registers them, before a test spawns its missile.
    OrbitContactTest() {
        BattleLinks::SetBuffs(buffs);
        BattleLinks::SetPresentation(effects);
    }
    // Adds a further collider at each call. That is why the second contact with the passer below
    // fetches the existing collider with GetComponent.
    engine::Collider* Body(Sender* unit) {
        auto* collider = unit->GameObject()->AddComponent<engine::SphereCollider>();
        collider->SetRadius(0.5f);
        return collider;
    }

    std::shared_ptr<TokenBuffs> buffs = std::make_shared<TokenBuffs>();
    std::shared_ptr<Effects> effects = std::make_shared<Effects>();
};

TEST_F(OrbitContactTest, FlyBuffsWhileCirclingAttackBuffsInRangeWhileAttackingAndTheEndOnTheTarget) {
    Sender* general = MakeSender("general", {0, 0, 0});
    Sender* passer = MakeSender("passer", {30, 0, 30}, {0, 0, -1}, false);
    Sender* aimed = MakeSender("aimed", {40, 0, 40}, {0, 0, -1}, false);
    projectile& row = Row(6, 180);
    // A life of 20 outlasts the test, so the end seen below comes from the contact and not from
    // time.
    row.distanceTime = 20;
    row.buff = {5};
    row.effectDestroy = 3001;
    auto blade = Spawn<AutoRotationProjectile>(row, general, nullptr, {0, 0, 10}, {0, 1, 0}, {0, 1, 0});
    RunUntil([&] { return blade->isStarted; }, 1.0f);

    ProjectileFactory::Instance().ResetStats();
    // The contact is called directly instead of being left to the physics, so it falls exactly in
    // the circling state.
    blade->ProjectileTriggerEnter(Body(passer));
    EXPECT_EQ(ProjectileFactory::Instance().Stats().hits, 1);
    EXPECT_EQ(buffs->log, (std::vector<std::string>{"apply 5 on passer"})) << "circling: the fly buffs";
    EXPECT_EQ(blade->penetrateCnt, 1) << "a unit of the other side passed";

    blade->TryAddBuffId(7);
    blade->TryAddBuffId(7);
    // This id is accepted into the list, because the range is tested at a contact and not when the
    // buff is added. With 7 stored once, the list holds 7 and 8.
    blade->TryAddBuffId(TokenBuffs::kNobody);
    EXPECT_EQ(blade->FireCheckBuffList.size(), 2u) << "one buff of an id";
    blade->ResetTarget(aimed, State::AttackToTarget);
    buffs->log.clear();
    blade->ProjectileTriggerEnter(passer->GameObject()->GetComponent<engine::Collider>());
    // Buff 5 is missing because fly buffs belong to circling, and buff 8 because its range does
    // not take the passer.
    EXPECT_EQ(buffs->log, (std::vector<std::string>{"apply 7 on passer"}))
        << "attacking: the attack buffs whose range takes it, the missile flies on";
    EXPECT_FALSE(blade->IsNull());

    buffs->log.clear();
    blade->ProjectileTriggerEnter(Body(aimed));
    EXPECT_TRUE(blade->IsNull()) << "ended on its target";
    EXPECT_EQ(effects->shown, (std::vector<std::string>{"3001 bullet -> aimed"}));
    // Buffs come back with the fly buff first and then the attack buffs in the order they were
    // added. Buff 8 is given back too, although it was never applied.
    EXPECT_EQ(buffs->log,
              (std::vector<std::string>{"apply 7 on aimed", "recycle 5", "recycle 7", "recycle 8"}))
        << "the attack buffs, then every buff given back at the clear";
    EXPECT_TRUE(blade->FireCheckBuffList.empty());
    EXPECT_EQ(blade->_target.Get(), nullptr);
}

TEST_F(OrbitContactTest, WallsAndOtherLayersDoNotStopIt) {
    Sender* general = MakeSender("general", {0, 0, 0});
    projectile& row = Row(6, 180);
    row.distanceTime = 20;
    auto blade = Spawn<AutoRotationProjectile>(row, general, nullptr, {0, 0, 10}, {0, 1, 0}, {0, 1, 0});
    auto* wall = engine::GameObject::Create("chengqiang01");
    wall->SetLayer(9);
    // None of the three objects in this test carries a Sender, so their contacts concern names and
    // layers, not units. The wall and the arrow share layer 9 and differ by name.
    blade->ProjectileTriggerEnter(wall->AddComponent<engine::SphereCollider>());
    auto* arrow = engine::GameObject::Create("arrow");
    arrow->SetLayer(9);
    // Reset after the wall contact, so the hit count checked below covers the arrow alone, while
    // penetrateCnt covers both contacts.
    ProjectileFactory::Instance().ResetStats();
    blade->ProjectileTriggerEnter(arrow->AddComponent<engine::SphereCollider>());
    EXPECT_EQ(blade->penetrateCnt, 0) << "another side's projectile is no unit passed";
    EXPECT_EQ(ProjectileFactory::Instance().Stats().hits, 0);
    auto* rock = engine::GameObject::Create("rock");
    blade->ProjectileTriggerEnter(rock->AddComponent<engine::SphereCollider>());
    // The wall callback is also called with no collider at all, and the missile has to survive
    // that as well.
    blade->ProjectileTriggerWall(nullptr);
    EXPECT_FALSE(blade->IsNull());
}

}  // namespace
