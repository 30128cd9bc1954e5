// The protection buffs: the absolute invulnerability's end (only pushed out) and its effect, the
// shield form, the spy state and its immunity, the ignore level (lasting with a time of 0) and the
// hidden model parts.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/buffs/buff_manager.h"
#include "battle/buffs/buff_protection.h"
#include "battle/buffs/tests/buff_state_fixture.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"

namespace {

using engine::Vector3;
using targeting_test::Unit;

// Calls the protection handlers on a unit's buff manager and checks the unit's flags, the
// manager's active-buff table and its recorded undos, before and after the end time. These three
// do not always agree: some handlers set a flag without an undo, another records an undo without a
// table entry, so each test names the ones it expects. Times given to At are points on the
// engine's clock, mostly placed shortly after an expected end. The last test goes through rows and
// spawned buffs instead, to show that the effect classes lead to the same handlers.
class BuffProtectionTest : public buffs_test::StateFixture {};

// An immunity with charges that lists some kinds.
class Charges : public ImmuneParameter {
public:
    std::int32_t ResidueCount() const override { return left; }
    // Spends a charge without looking at the unit or the kind. At a count of 0 the entry may stay
    // in the dictionary but no longer protects.
    void UseTrigger(ICharacter&, BuffTypeEnum) override { --left; }
    std::int32_t left = 1;
};

TEST_F(BuffProtectionTest, AnAbsoluteInvulnerabilityIsOnlyPushedOutAndItsEffectGoesAtItsEnd) {
    EffectRow(61, "guard1");
    EffectRow(62, "guard2");
    Unit* unit = Put({0, 0, 0}, false);
    BuffManager& m = *unit->MBuffManager();
    m.AbsolutelyInvincible(1, 5.0f, 61, 7);
    At(1.0f);
    // This would end at 1 + 2 = 3 s, earlier than the 5 s already set, so the end must not move
    // back.
    m.AbsolutelyInvincible(1, 2.0f, 61, 8);
    At(2.0f);
    m.AbsolutelyInvincible(1, 10.0f, 62, 9);  // the end moves to 12 s
    // Past the first end at 5 s: the flag can hold only because the third call moved the end.
    At(5.2f);
    EXPECT_TRUE(unit->GetInvincible());
    EXPECT_TRUE(m.effcetDic.contains(61)) << "still shown while invulnerable";
    m.RecoverAllBuff();  // nothing cleanses it
    EXPECT_TRUE(unit->GetInvincible());
    At(11.9f);
    EXPECT_TRUE(unit->GetInvincible());
    At(12.2f);
    EXPECT_FALSE(unit->GetInvincible());
    // The effect is not required to go on the very frame the flag falls, so two more frames are
    // allowed.
    Frames(2);
    EXPECT_FALSE(m.effcetDic.contains(62)) << "the effect goes with the invulnerability";
    EXPECT_TRUE(m.curBuffRecover.empty()) << "no undo is recorded";
}

TEST_F(BuffProtectionTest, TheShieldFormSetsTheFactorAndKindsAndAFactorOfOneIsAbsolute) {
    Unit* unit = Put({0, 0, 0}, false);
    BuffManager& m = *unit->MBuffManager();
    // One flag for each skill kind by index; only index 2 is set, so a shifted or inverted list
    // would be noticed.
    std::vector<bool> kinds(8, false);
    kinds[2] = true;
    m.Invincible(13, 2.0f, 0, 0.3f, 5, kinds);
    EXPECT_FLOAT_EQ(unit->MShieldReductionFactor(), 0.3f);
    EXPECT_EQ(unit->InvincibleSkillTypes(), kinds);
    EXPECT_FALSE(unit->GetInvincible());
    EXPECT_TRUE(m.GetBuffTypeExist(BuffTypeEnum::Invincible));
    At(2.2f);
    EXPECT_FLOAT_EQ(unit->MShieldReductionFactor(), 0.0f);
    EXPECT_TRUE(unit->InvincibleSkillTypes().empty());
    EXPECT_FALSE(m.GetBuffTypeExist(BuffTypeEnum::Invincible));

    // The same handler takes the other path at a factor of 1: it sets the invulnerable flag and
    // leaves the kinds empty, though the same list is passed.
    m.Invincible(13, 3.0f, 0, 1.0f, 5, kinds);
    EXPECT_TRUE(unit->GetInvincible());
    EXPECT_TRUE(unit->InvincibleSkillTypes().empty()) << "the absolute form sets no kinds";
    m.RecoverAllBuff();  // the undo runs; the invulnerability runs on to its end
    EXPECT_FALSE(m.GetBuffTypeExist(BuffTypeEnum::Invincible));
    EXPECT_TRUE(unit->GetInvincible());
}

TEST_F(BuffProtectionTest, ASpyWithAnImmunityChargeOnlySpendsTheCharge) {
    Unit* unit = Put({0, 0, 0}, false);
    BuffManager& m = *unit->MBuffManager();
    auto charges = std::make_shared<Charges>();
    charges->types = {BuffTypeEnum::Spy};
    // The key differs from the spy buff's id 41, so the match is made by the listed kind and not
    // by the id.
    m.mImmuneDictionary[900] = charges;
    m.Spy(41, 2.0f, 0);
    EXPECT_FALSE(unit->SpyState());
    // The one charge is used up, so the same call below meets no protection and takes effect.
    EXPECT_EQ(charges->left, 0);
    m.Spy(41, 2.0f, 0);
    EXPECT_TRUE(unit->SpyState());
    At(2.2f);
    EXPECT_FALSE(unit->SpyState());
    EXPECT_FALSE(m.GetBuffTypeExist(BuffTypeEnum::Spy));
}

TEST_F(BuffProtectionTest, IgnoreEndsWithItsTimeButATimeOfZeroSetsTheUnitAsideForGood) {
    Unit* unit = Put({0, 0, 0}, false);
    BuffManager& m = *unit->MBuffManager();
    m.Ignore(20, 1.0f, 0, 3);
    EXPECT_TRUE(unit->NeedIgnore());
    EXPECT_EQ(unit->IgnoreLevel(), 3);
    EXPECT_TRUE(m.GetBuffTypeExist(BuffTypeEnum::Ignore));
    At(1.2f);
    EXPECT_FALSE(unit->NeedIgnore());
    EXPECT_EQ(unit->IgnoreLevel(), 0);
    EXPECT_FALSE(m.GetBuffTypeExist(BuffTypeEnum::Ignore));

    // With a time of 0 neither the general recovery nor the passing of time takes the level away,
    // so both are tried before the checks.
    m.Ignore(20, 0.0f, 0, 2);
    m.RecoverAllBuff();
    At(5.0f);
    EXPECT_TRUE(unit->NeedIgnore()) << "kept: 0 means lasting";
    EXPECT_EQ(unit->IgnoreLevel(), 2);
}

TEST_F(BuffProtectionTest, InvisibleHidesTheNamedPartsWithoutAnEntryInTheActiveBuffTable) {
    Unit* unit = Put({0, 0, 0}, false);
    auto* model = engine::GameObject::Create("ZhaoYunModel");
    model->GetTransform()->SetParent(unit->Transform(), false);
    model->GetTransform()->SetAsFirstSibling();  // the unit's model
    std::vector<engine::GameObject*> parts;
    // The first part bears the given name and the second the name with _w added; both are to be
    // hidden. The third has another name and stays visible.
    for (const char* path : {"ZhaoYunModel", "ZhaoYunModel_w", "Bone004"}) {
        auto* part = engine::GameObject::Create(path);
        part->GetTransform()->SetParent(model->GetTransform(), false);
        parts.push_back(part);
    }
    auto* glow = engine::GameObject::Create("Eff_shenzhaoyun");
    // The glow hangs under the part that stays visible, so it can only vanish by being hidden
    // itself and not through its parent.
    glow->GetTransform()->SetParent(parts[2]->GetTransform(), false);
    BuffManager& m = *unit->MBuffManager();
    m.Invisible(34, 1.0f, "ZhaoYunModel");
    EXPECT_FALSE(parts[0]->ActiveSelf());
    EXPECT_FALSE(parts[1]->ActiveSelf());
    EXPECT_TRUE(parts[2]->ActiveSelf());
    EXPECT_FALSE(glow->ActiveSelf());
    EXPECT_FALSE(m.GetBuffTypeExist(BuffTypeEnum::Invisible));
    // The undo is kept under its own text key, and it is what brings the parts back after 1 s.
    EXPECT_TRUE(m.curBuffRecover.contains("InvisibleRecoverSpc"));
    At(1.2f);
    EXPECT_TRUE(parts[0]->ActiveSelf());
    EXPECT_TRUE(parts[1]->ActiveSelf());
    EXPECT_TRUE(glow->ActiveSelf());
    EXPECT_TRUE(m.curBuffRecover.empty());
}

TEST_F(BuffProtectionTest, TheEffectClassesReachTheirHandlers) {
    Unit* caster = Put({0, 0, -3}, true);
    Unit* target = Put({0, 0, 0}, false);
    // The ASSERT inside leaves only the lambda, so a failed spawn is reported and the test goes on
    // with its next check.
    auto apply = [&](std::int32_t id) {
        auto buff = Spawn<Buff>(id, caster);
        ASSERT_TRUE(buff);
        buff->SetSingleTarget(target);
        buff->ApplyBuff(1, true);
    };
    Row(1, "Ignore").Attr1 = "4";
    apply(1);
    EXPECT_TRUE(target->NeedIgnore());
    EXPECT_EQ(target->IgnoreLevel(), 4);
    Row(2, "Invincible").Attr2 = "";
    apply(2);
    EXPECT_TRUE(target->GetInvincible()) << "the class applies the absolute form";
    Row(3, "Spy");
    apply(3);
    EXPECT_TRUE(target->SpyState());
    Row(4, "Ignore").Attr1 = "x";  // a config error: the buff does nothing
    buffs_test::LogCapture log;
    // Row 1 has left the flag set; without clearing it here the last check could not tell whether
    // the faulty row did anything.
    target->SetNeedIgnore(false);
    apply(4);
    EXPECT_FALSE(target->NeedIgnore());
}

}  // namespace
