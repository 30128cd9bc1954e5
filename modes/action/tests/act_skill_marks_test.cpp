// The aim and warning marks and the body rings: the aim indicator's sizes and its end with the
// role, the sprint path's sizes, the stretched line, and the rings, marker and pulse of the body
// box module.
#include <gtest/gtest.h>

#include "modes/action/act_battle_ui.h"
#include "modes/action/act_box_size_module.h"
#include "modes/action/act_skill_indicators.h"
#include "modes/action/tests/skill_fixture.h"
#include "platform/core/transform.h"
#include "platform/render/renderer.h"
#include "platform/render/text_mesh.h"
#include "ui/framework/animation/flitter.h"

namespace {

// Compares by distance with a small tolerance, because values such as 3.1 or 0.1 come out of float
// arithmetic and need not match exactly.
bool MarkNear(engine::Vector3 a, engine::Vector3 b) {
    return (a - b).Magnitude() < 1e-4f;
}

class ActSkillMarksTest : public skill_test::SkillFixture {
protected:
    ActSkillMarksTest() {
        // Must come before any entity is created: the tests expect the box module on each entity
        // that CreateHero returns.
        ActModuleRegistry::Register<ActBoxSizeModule>();
        Effects({ActBoxSizeModule::kMyBodyRing, ActBoxSizeModule::kBodyRing,
                 ActGameConfig::IdleAttackCircleID, ActGameConfig::MyAttackFlagId,
                 ActGameConfig::BossAttackFlagId});
        // The model is static, so the destructor resets it; otherwise later tests would find a
        // MyRole pointer to an entity of this test.
        ActGameModel::Model = std::make_unique<ActGameModel>();
    }
    ~ActSkillMarksTest() override { ActGameModel::Model.reset(); }

    // The role counts as the player's own because its roleId equals UserId, which is why UserId is
    // set before CreateHero. The attack distance of 300 is 3 scene units. MyRole is entered into
    // the model by hand, since the aim indicator reads it from there.
    ActPlayerEntity* MyRole(float x = 0.0f) {
        auto r = Object(1, ArpgSpriteType::RoleSprite, 1, x, 0);
        r->roleId = 77;
        r->bodySize = 100;
        r->attackDistance = 300;
        ActGameModel::UserId = 77;
        auto* role = dynamic_cast<ActPlayerEntity*>(
            ActScene::EntityService->CreateHero(ArpgSpriteType::RoleSprite, r, 1));
        ActGameModel::Model->MyRole = role;
        return role;
    }
    // The attack ring's object arrives with a scale tween and a flicker on it.
    static void ArriveRing(ActBoxSizeModule& box) {
        // The tweens are added before the object is handed over, because the module takes its
        // references to them when the ring arrives.
        engine::GameObject* obj = engine::GameObject::Create("Ring");
        obj->AddComponent<engine::MeshRenderer>();
        obj->AddComponent<AOTweenScale>();
        obj->AddComponent<AOTweenFlicker>();
        box.attackDisEffect->OnObjLoaded(obj);
    }
    static engine::GameObject* Child(engine::GameObject* parent, const char* name) {
        engine::GameObject* c = engine::GameObject::Create(name);
        c->GetTransform()->SetParent(parent->GetTransform(), false);
        return c;
    }
};

// Hiding the indicator gives the attack ring back to the role, which needs a role in the model.
// That is why the test first lets the role vanish, then shows the indicator again without one,
// puts the role back and only then hides it.
TEST_F(ActSkillMarksTest, TheAimIndicatorSizesItsDiskAndMarkerAndEndsWithTheRole) {
    ActPlayerEntity* role = MyRole();
    auto* box = role->GetModule<ActBoxSizeModule>();
    engine::GameObject* root = engine::GameObject::Create("Instruct");
    auto* aim = root->AddComponent<SkillInstructMgr>();
    aim->SkillArea = Child(root, "SkillArea");
    aim->SkillPos = Child(root, "SkillPos");
    aim->SkillArea->GetTransform()->SetLocalPosition({5, 5, 5});
    // Called by hand once the parts are assigned. It moves the area from (5, 5, 5) to the centre
    // and hides the whole indicator until it is first shown.
    aim->Awake();
    EXPECT_EQ(aim->SkillArea->GetTransform()->LocalPosition(), engine::Vector3{});
    EXPECT_FALSE(root->ActiveSelf());

    aim->ShowSkillArea(4.0f, 1.5f, {1, 0, 0}, nullptr);
    EXPECT_TRUE(root->ActiveSelf());
    // The marker's scale is twice the radius of 1.5.
    EXPECT_TRUE(MarkNear(aim->SkillPos->GetTransform()->LocalScale(), {3.0f, 3.1f, 3.0f}));
    EXPECT_NEAR(aim->SkillArea->GetTransform()->LocalScale().x, 9.756f, 1e-3f);
    EXPECT_NEAR(aim->SkillArea->GetTransform()->LocalScale().z, 9.756f, 1e-3f);
    // The direction (1, 0, 0) is stretched by the range of 4, and the marker is lifted 0.1 off the
    // ground.
    EXPECT_TRUE(MarkNear(aim->SkillPos->GetTransform()->LocalPosition(), {4.0f, 0.1f, 0.0f}));
    EXPECT_FALSE(box->isActive) << "the attack ring hides while aiming";

    role->SetPosition({2, 0, 1}, false, true);
    aim->Update();
    EXPECT_EQ(root->GetTransform()->LocalPosition(), (engine::Vector3{2, 0, 1})) << "follows the role";
    // With no role left to follow, the next Update closes the indicator by itself.
    ActGameModel::Model->MyRole = nullptr;
    aim->Update();
    EXPECT_FALSE(aim->IsShowing);
    EXPECT_FALSE(root->ActiveSelf());
    aim->ShowSkillArea(4.0f, 1.5f, {1, 0, 0}, nullptr);
    ActGameModel::Model->MyRole = role;
    aim->HideSkillArea();
    EXPECT_TRUE(box->isActive) << "hiding gives the role its ring back";
}

// A path of 6 gives its last unit to the head, leaving a body of 5 centred at 2.5 and a head
// centred at 5.5. The body's length is its y scale although it extends along z, so the two axes
// must not be mixed up.
TEST_F(ActSkillMarksTest, ThePathAndTheLineTakeTheirLengths) {
    engine::GameObject* mark = engine::GameObject::Create("Path");
    auto* path = mark->AddComponent<InstructForwardSize>();
    path->body = Child(mark, "Body")->GetTransform();
    path->head = Child(mark, "Head")->GetTransform();
    path->SetSize(6.0f, 1.5f);
    EXPECT_EQ(path->body->LocalScale(), (engine::Vector3{1.5f, 5.0f, 1.0f}));
    EXPECT_EQ(path->body->LocalPosition(), (engine::Vector3{0.0f, 0.0f, 2.5f}));
    EXPECT_EQ(path->head->LocalPosition(), (engine::Vector3{0.0f, 0.0f, 5.5f}));
    EXPECT_EQ(path->head->LocalScale(), (engine::Vector3{1.5f, 1.0f, 1.5f}));

    engine::GameObject* pivot = engine::GameObject::Create("Pivot");
    engine::GameObject* lineObj = Child(pivot, "Line");
    lineObj->GetTransform()->SetLocalPosition({0.0f, 0.2f, 1.0f});
    lineObj->GetTransform()->SetLocalScale({0.5f, 1.0f, 1.0f});
    auto* line = lineObj->AddComponent<SkillLine>();
    line->Awake();
    engine::GameObject* from = engine::GameObject::Create("From");
    // The target lies 4.5 units along +x, so the pivot turns to a yaw of 90 and the line's z moves
    // from 1.0 to -3.5. Its sideways offset, height and width stay as they were set.
    line->SetFollow(from->GetTransform(), {4.5f, 0.0f, 0.0f});
    line->Update();
    EXPECT_EQ(lineObj->GetTransform()->LocalScale(), (engine::Vector3{0.5f, 1.0f, 2.0f}));
    EXPECT_EQ(lineObj->GetTransform()->LocalPosition(), (engine::Vector3{0.0f, 0.2f, 1.0f - 4.5f}));
    EXPECT_NEAR(pivot->GetTransform()->LocalEulerAngles().y, 90.0f, 1e-3f);
}

TEST_F(ActSkillMarksTest, MarkPartsLeftUnsetAreFoundByTheirNames) {
    engine::GameObject* mark = engine::GameObject::Create("Eff_Act_SprintPath");
    engine::GameObject* body = Child(mark, "Body");
    engine::GameObject* head = Child(mark, "Head");
    auto* text = Child(mark, "Txt_Warnning")->AddComponent<engine::TextMesh>();
    auto* path = mark->AddComponent<InstructForwardSize>();  // wakes before its parts are set
    auto* cd = mark->AddComponent<WarnCooldown>();
    // Clears whatever was found when the component woke, so that SetSize has to look the parts up
    // again by name. With a length of 4 the body is 3 long, and its centre at 1.5 is where the
    // text goes.
    path->body = nullptr;
    path->head = nullptr;
    path->SetSize(4.0f, 2.0f);
    EXPECT_EQ(body->GetTransform()->LocalScale(), (engine::Vector3{2.0f, 3.0f, 1.0f}));
    EXPECT_EQ(head->GetTransform()->LocalPosition(), (engine::Vector3{0.0f, 0.0f, 3.5f}));
    EXPECT_EQ(text->GetTransform()->LocalPosition(), (engine::Vector3{0.0f, 0.0f, 1.5f})) << "on the body";
    cd->SetText("2");
    EXPECT_EQ(text->Text(), "2");
}

// In the table 0 stands for no ring or no marker. Only the player's own role gets 20002; other
// roles and bosses share 20003. The marker ids are checked on the module, since no marker effect
// has to be showing yet.
TEST_F(ActSkillMarksTest, RingsByKind) {
    struct Case {
        ArpgSpriteType type;
        bool mine;
        std::int32_t bodyRing;
        std::int32_t marker;
    };
    std::int32_t index = 10;
    for (const Case& c :
         {Case{ArpgSpriteType::RoleSprite, true, 20002, 20020},
          Case{ArpgSpriteType::RoleSprite, false, 20003, 0},
          Case{ArpgSpriteType::BossSprite, false, 20003, 20021},
          Case{ArpgSpriteType::BaseSprite, false, 0, 0}, Case{ArpgSpriteType::CallSprite, false, 0, 0}}) {
        auto r = Object(++index, c.type, 1);
        // A roleId of 0 never equals the user id 77, so these entities count as someone else's.
        r->roleId = c.mine ? 77 : 0;
        ActGameModel::UserId = 77;
        ActEntity* e = ActScene::EntityService->CreateHero(c.type, r, 1);
        auto* box = e->GetModule<ActBoxSizeModule>();
        ASSERT_NE(box, nullptr) << index;
        EXPECT_EQ(box->boxSizeEffect ? box->boxSizeEffect->EffectID : 0, c.bodyRing) << index;
        ASSERT_NE(box->attackDisEffect, nullptr) << "every kind has the attack ring";
        EXPECT_EQ(box->attackDisEffect->EffectID, ActGameConfig::IdleAttackCircleID);
        EXPECT_EQ(box->ackFlagEffectId, c.marker) << index;
    }
}

// The reach comes from the attack distance of 3 units. At first only the entity at 2.5 is within
// it, as the other stands 5 away; moved to 1.5 it becomes the closest and takes the marker. With
// both at 20 the marker is dropped.
TEST_F(ActSkillMarksTest, TheOwnRolesMarkerFollowsTheClosestEnemyInReach) {
    ActPlayerEntity* role = MyRole();
    auto* box = role->GetModule<ActBoxSizeModule>();
    ActEntity* near = Make(2, ArpgSpriteType::BaseSprite, 2, 250, 0);
    ActEntity* nearer = Make(3, ArpgSpriteType::BaseSprite, 2, 0, 500);
    box->FixedUpdate(0.02f);
    ASSERT_NE(box->atkFlagEffect, nullptr);
    EXPECT_EQ(box->atkFlagEffect->parent.Get(), near->EffectContainer.Get());
    nearer->SetPosition({0, 0, -1.5f}, false, true);
    box->FixedUpdate(0.02f);
    EXPECT_EQ(box->atkFlagEffect->parent.Get(), nearer->EffectContainer.Get()) << "moved, not made again";
    // One showing effect proves that the marker was given a new parent and that no second one was
    // made.
    EXPECT_EQ(skill_test::SkillFixture::Showing(ActGameConfig::MyAttackFlagId).size(), 1u);
    for (ActEntity* e : {near, nearer})
        e->SetPosition({20, 0, 0}, false, true);
    box->FixedUpdate(0.02f);
    EXPECT_EQ(box->atkFlagEffect, nullptr);
    EXPECT_TRUE(skill_test::SkillFixture::Showing(ActGameConfig::MyAttackFlagId).empty());
    box->Hide();
    EXPECT_EQ(box->attackDisEffect, nullptr);
    EXPECT_EQ(box->boxSizeEffect, nullptr);
}

// SetAtkActive is remembered: a later SetActive(true) shows the body ring but leaves the attack
// ring hidden until SetAtkActive(true) has been called. The effects must have arrived first,
// because effectObj is read directly.
TEST_F(ActSkillMarksTest, AHiddenAttackRingStaysHiddenThroughSetActive) {
    ActPlayerEntity* role = MyRole();
    auto* box = role->GetModule<ActBoxSizeModule>();
    skill_test::SkillFixture::ArriveAll();
    box->SetAtkActive(false);
    box->SetActive(true);
    EXPECT_FALSE(box->attackDisEffect->effectObj->ActiveSelf());
    EXPECT_TRUE(box->boxSizeEffect->effectObj->ActiveSelf());
    box->SetAtkActive(true);
    box->SetActive(true);
    EXPECT_TRUE(box->attackDisEffect->effectObj->ActiveSelf());
}

// isIdle is true while an enemy is in reach and the ring stands still, and false while it pulses.
// During a blink FixedUpdate leaves isIdle alone, so an enemy arriving then is noticed only by the
// first FixedUpdate after the blink.
TEST_F(ActSkillMarksTest, ReachChangesWaitForTheBlinkThenTheTweenMatches) {
    ActPlayerEntity* role = MyRole();
    auto* box = role->GetModule<ActBoxSizeModule>();
    ArriveRing(*box);
    ASSERT_NE(box->atkTweenScale.Get(), nullptr);
    ASSERT_NE(box->atkTweenFlicker.Get(), nullptr);
    box->FixedUpdate(0.02f);
    EXPECT_FALSE(box->isIdle) << "no enemy in reach: the ring pulses";
    EXPECT_FALSE(box->atkTweenScale->IsStop);

    ActEntity* enemy = Make(2, ArpgSpriteType::BaseSprite, 2, 200, 0);
    // Starts the blink, which halts the scale tween. The enemy made just before is already in
    // reach at 2 units, so only the blink can keep isIdle false below.
    box->OnAttackTween(0.1f);
    EXPECT_TRUE(box->atkTweenFlicker->isFlicker);
    EXPECT_TRUE(box->atkTweenScale->IsStop);
    box->FixedUpdate(0.02f);
    EXPECT_FALSE(box->isIdle) << "the blink holds the state";
    // The blink advances with the player's frames, not with FixedUpdate, so frames are run until
    // it reports its end.
    while (box->atkTweenFlicker->isFlicker)
        player.RunFrame();
    EXPECT_FALSE(box->atkTweenScale->IsStop) << "the blink's end restores the state it held";
    box->FixedUpdate(0.02f);
    EXPECT_TRUE(box->isIdle) << "then the enemy in reach stops the pulse";
    EXPECT_TRUE(box->atkTweenScale->IsStop);
    (void)enemy;
}

}  // namespace
