// The blend event: the wheel's order and icons, and the time stop that must not outlive an effect
// that never arrives or carries nothing to watch.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/flow/fight_team.h"
#include "battle/flow/game_ctrl.h"
#include "battle/skills/auto_round_control.h"
#include "battle/skills/skill_blend.h"
#include "battle/skills/tests/skill_base_fixture.h"
#include "config/generated/records/TDSkillBlendFunData.h"
#include "config/generated/records/hero.h"

namespace skills_test {
namespace {

// Owns its hero row, so HasTbHero and TbHero agree at any moment: both go by the same pointer,
// which is null until Head fills it.
class HeadFighter : public BaseFighter {
public:
    const ::hero* TbHero() override { return row.get(); }
    bool HasTbHero() override { return row != nullptr; }
    std::unique_ptr<::hero> row;
};

class SkillBlendTest : public SkillBaseFixture {
protected:
    // A null icon leaves the unit without a row, which is how a test gets a hero with no picture.
    // With "_a" the wheel is expected to show "head_a": the row holds only the suffix.
    HeadFighter* Head(const char* icon) {
        engine::GameObject* go = engine::GameObject::Create("unit");
        auto* u = Attach<HeadFighter>(go);
        u->hero = true;
        if (icon) {
            u->row = std::make_unique<::hero>();
            u->row->icon = icon;
        }
        return u;
    }
    // Asks for the time stop but names no effect for either side, so Begin has to undo the stop
    // without an effect ever being shown.
    static TDSkillBlendFunData Stop() {
        TDSkillBlendFunData e;
        e.timeStop = true;
        e.effectHeroId = 0;
        e.effectEnemeyId = 0;
        return e;
    }
};

TEST_F(SkillBlendTest, TheChosenUnitLeadsTheWheelAndTheOthersKeepTheirOrder) {
    HeadFighter* a = Head("_a");
    HeadFighter* b = Head("_b");
    HeadFighter* none = Head(nullptr);  // a hero without a row shows no icon
    HeadFighter* c = Head("_c");
    struct Case {
        std::int32_t index;
        std::vector<ICharacter*> order;
        std::vector<std::string> paths;
    };
    // Index 2 picks the hero without a row: it still moves to the front of the targets, but four
    // targets give three paths. A position in paths is therefore not a position in targets.
    const std::vector<Case> cases = {
        {0, {a, b, none, c}, {"head_a", "head_b", "head_c"}},
        {1, {b, a, none, c}, {"head_b", "head_a", "head_c"}},
        {2, {none, a, b, c}, {"head_a", "head_b", "head_c"}},
        {3, {c, a, b, none}, {"head_c", "head_a", "head_b"}},
    };
    for (const Case& k : cases) {
        SkillBlend::Wheel wheel;
        wheel.targets = {a, b, none, c};
        wheel.chooseIndex = k.index;
        SkillBlend::ArrangeWheel(wheel);
        EXPECT_EQ(wheel.targets, k.order) << "index " << k.index;
        EXPECT_EQ(wheel.paths, k.paths) << "index " << k.index;
    }
    // With no targets the chosen index points at nothing, so the arranging must not read the list
    // by it.
    SkillBlend::Wheel empty;
    SkillBlend::ArrangeWheel(empty);
    EXPECT_TRUE(empty.paths.empty());
}

TEST_F(SkillBlendTest, ATimeStopWhoseEffectNeverArrivesGivesTheSpeedBackAtOnce) {
    GameCtrl* ctrl = Ctrl(0);
    Team(false);
    HeadFighter* unit = Head("_a");
    // Speed 2 differs from both the stopped 0 and the fallback 1, so only a real restore passes
    // the check.
    ctrl->SetGameSpeed(2, false);
    SkillBlend::Begin(*unit, 100100, Stop());  // effect 0: the presentation calls back with none
    EXPECT_FLOAT_EQ(ctrl->GetGameSpeed(), 2);

    // A saved speed of 0 with no stop in progress comes back as 1.
    ctrl->SetGameSpeed(0, false);
    SkillBlend::Begin(*unit, 100100, Stop());
    EXPECT_FLOAT_EQ(ctrl->GetGameSpeed(), 1);
}

TEST_F(SkillBlendTest, ATimeStopWhoseEffectHasNoWheelOrNoSkillGivesTheSpeedBackAtOnce) {
    GameCtrl* ctrl = Ctrl(0);
    Team(false);
    HeadFighter* unit = Head("_a");
    engine::GameObject* plain = engine::GameObject::Create("effect");
    engine::GameObject* withWheel = engine::GameObject::Create("effect");
    engine::GameObject* wheelNode = engine::GameObject::Create("wheel");
    wheelNode->GetTransform()->SetParent(withWheel->GetTransform(), false);
    auto* wheel = wheelNode->AddComponent<AutoRoundControl>();
    // The first object has no wheel below it. The second has one, but the caster lacks the skill,
    // so the two early exits are reached one after the other.
    for (engine::GameObject* obj : {plain, withWheel}) {
        auto ctx = std::make_shared<SkillBlend::Context>();
        ctx->timeStop = true;
        ctx->savedSpeed = 1.5f;
        ctx->skillId = 424242;  // the caster has no such skill
        ctx->character = LiveRef<ICharacter>(unit);
        // Begin is not called here, so the test stops the clock itself and puts the speed to
        // return, 1.5, into the context by hand.
        ctrl->SetGameSpeed(0, false);
        SkillBlend::OnEffectShown(ctx, obj);
        EXPECT_FLOAT_EQ(ctrl->GetGameSpeed(), 1.5f) << obj->Name();
    }
    EXPECT_TRUE(wheel->ImagePaths().empty()) << "no skill, no wheel roll";

    // Without a time stop the speed is left as it is.
    auto ctx = std::make_shared<SkillBlend::Context>();
    // timeStop is left unset on this context. If the saved speed were applied regardless, the game
    // would run at 3 instead of keeping 0.5.
    ctx->savedSpeed = 3;
    ctrl->SetGameSpeed(0.5f, false);
    SkillBlend::OnEffectShown(ctx, nullptr);
    EXPECT_FLOAT_EQ(ctrl->GetGameSpeed(), 0.5f);
}

TEST_F(SkillBlendTest, WithNoCandidatesTheWheelShowsTheCurrentTargetAndKeepsIt) {
    HeadFighter* unit = Head("_self");
    HeadFighter* target = Head("_target");
    unit->target = target;
    BaseRow(100100);
    auto releaser = Releaser(unit, {100100});
    // The unit holds a plain pointer, so the local releaser has to stay alive until OnEffectShown
    // has looked up the skill through it.
    unit->releaser = releaser.get();
    engine::GameObject* effect = engine::GameObject::Create("effect");
    engine::GameObject* wheelNode = engine::GameObject::Create("wheel");
    wheelNode->GetTransform()->SetParent(effect->GetTransform(), false);
    auto* wheel = wheelNode->AddComponent<AutoRoundControl>();
    auto ctx = std::make_shared<SkillBlend::Context>();
    ctx->skillId = 100100;
    ctx->character = LiveRef<ICharacter>(unit);
    SkillBlend::OnEffectShown(ctx, effect);
    // The single picture is the target's and not the caster's "head_self", and the roll leaves the
    // unit's target as it was.
    EXPECT_EQ(wheel->ImagePaths(), std::vector<std::string>{"head_target"});
    EXPECT_EQ(unit->target, target);
}

}  // namespace
}  // namespace skills_test
