// The renders of monsters, city bosses and world bosses (elements found by slot or boss id), the
// legion render that brings its march's army in and out of the marches' registry, and the skill
// reaction (model action, the focused room's log, the context handed to the skill environment).

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "config/data_manager.h"
#include "config/generated/records/map_skill.h"
#include "foundation/patch/patch_hook.h"
#include "platform/anim/animator.h"
#include "platform/core/game_object.h"
#include "worldmap/battle/army_unit_render.h"
#include "worldmap/battle/legion_unit_control.h"
#include "worldmap/battle/legion_unit_render.h"
#include "worldmap/battle/monster_unit_render.h"
#include "worldmap/battle/render_seams.h"
#include "worldmap/battle/render_smoothing.h"
#include "worldmap/battle/tests/unit_fixture.h"
#include "worldmap/battle/unit_render_mgr.h"
#include "worldmap/core/map/scene_element_registry.h"
#include "worldmap/core/things/world_map_boss_bridge.h"
#include "worldmap/elements/base/game_asset.h"
#include "worldmap/elements/monster.h"

namespace render_kinds_test {

// Keeps just the two facts the tests ask about, how often the health bar was updated and whether
// it is shown. The other calls do nothing.
struct KindsTestHead : IRenderHead {
    void SetMorale(std::int32_t) override {}
    void SetPower(std::int32_t) override {}
    void UpdateHeadHp(std::int64_t, std::int64_t, std::int64_t, AttackType) override { ++hpUpdates; }
    void ClearBuff() override {}
    void OnChangedBuff(const ArmyBuffInfo&) override {}
    void ShowHeadHP(bool shown, bool) override { hpShown = shown; }
    void SetHeadSize(float) override {}
    void ClearHurtText() override {}
    void SetMoraleImageFillAmount(std::int32_t) override {}
    void LateUpdate(float) override {}
    void Release() override {}
    int hpUpdates = 0;
    bool hpShown = false;
};

// A monster element whose loaded model the test hands in.
class KindsTestMonster : public GameMap::Things::Monster {
public:
    using Monster::Monster;
    using WorldMapSystem::SceneEntityBase::SetEntity;
};

class RenderKindsTest : public room_test::RoomFixture {
protected:
    RenderKindsTest() {
        // Every render gets this one head, so a test should read it while a single render is of
        // interest. The lambda holds the fixture's address and has to be taken out again before
        // the fixture goes.
        UnitRenderSeams::HeadModuleOf = [this](UnitRender&) -> IRenderHead* { return &head; };
        room = Join(1, 3, 0, {});
    }
    ~RenderKindsTest() override {
        // The renders go first, while the head and the elements they may refer to still exist.
        // Members are destroyed only after this body has run.
        room->RenderMgr()->OnRelease();
        UnitRenderSeams::HeadModuleOf = nullptr;
        // The skill test installs a lambda that refers to its own local vector, so it must not
        // stay for the next test.
        UnitRenderSeams::AddSkillContext = nullptr;
        // The registry holds bare pointers to the elements, so it is emptied before the vector
        // frees them.
        SceneElementRegistry::Clear();
    }

    // The slot leads a city boss's render to its element, and the shown hero id leads a world
    // boss's. Both default to 0, which binds nothing in the monster test.
    UnitControl* Unit(std::int32_t index, SpriteType type, std::int32_t slot = 0, std::int32_t showHero = 0) {
        BattleArmyInfo info = unit_test::UnitArmyInfo(index, 9, 0, 1000, type);
        info.slotId = slot;
        info.showHeroId = showHero;
        return room->ControlMgr().AddControl(room, info);
    }
    template <class T>
    T* RenderOf(UnitControl& c) {
        // Creates the render at once, with no frame update needed. The typed look-up then leaves r
        // null if the render is of another class.
        room->RenderMgr()->ForeachAddRender(c);
        T* r = nullptr;
        room->RenderMgr()->TryGetValue(c.index(), r);
        return r;
    }
    // An element with a loaded model that carries an animator, registered under the id.
    KindsTestMonster& Element(std::int32_t id) {
        auto e = std::make_unique<KindsTestMonster>(nullptr);
        engine::GameObject* go = engine::GameObject::Create("model" + std::to_string(id));
        go->AddComponent<engine::Animator>();
        e->SetEntity(go->AddComponent<GameAsset>());
        // Taken before the move below, which leaves e empty. The element itself stays at the same
        // address, so the reference and the registered pointer remain good while the vector grows.
        KindsTestMonster& ref = *e;
        SceneElementRegistry::Register(id, e.get());
        elements.push_back(std::move(e));
        return ref;
    }

    KindsTestHead head;
    BattleLogic* room = nullptr;
    // Owns the elements, while the registry and the tests only point at them.
    std::vector<std::unique_ptr<WorldMapSystem::SceneEntityBase>> elements;
};

TEST_F(RenderKindsTest, AMonsterWithoutSlotNeverBinds) {
    UnitControl* c = Unit(5, SpriteType::LittleSprite);
    auto* r = RenderOf<MonsterUnitRender>(*c);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->monster(), nullptr);
    EXPECT_EQ(r->Trans(), nullptr);
    // Without an element there is nothing to animate or move. These two calls have no expectation
    // of their own and must simply return.
    r->PlayAnimation("attack", false);
    r->ChangedPosition({3, 0, 3}, false);
    // Its HP bar shows only at the two closest zoom levels.
    r->CameraZoomChange(2);
    EXPECT_FALSE(head.hpShown);
    r->CameraZoomChange(1);
    EXPECT_TRUE(head.hpShown);
}

TEST_F(RenderKindsTest, ACityBossFallsAsleepAndKeepsNoHead) {
    auto& monster = Element(77);
    UnitControl* c = Unit(6, SpriteType::CityBossSprite, 77);
    auto* r = RenderOf<MonsterUnitRender>(*c);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->monster(), static_cast<GameMap::Things::Monster*>(&monster));
    // Binding the render also marks the element as in battle.
    EXPECT_TRUE(monster.IsInBattle());
    // The element's model follows the render.
    r->PosModule()->SetPosition({4, 0, 5}, false, 1.0f);
    EXPECT_FLOAT_EQ(monster.Entity()->Trans()->LocalPosition().x, 4.0f);
    // This health change would reach the head of a unit that has one. The count of 0 further down
    // shows that a city boss passes nothing on.
    r->OnChangedHealth(100, AttackType::DEFAULT_AttackType);
    StateParam death;
    death.tickTime = 2.0f;
    // Death is entered through the control, so the check also covers the way from the state change
    // to the render and on to the element's animation.
    ASSERT_TRUE(c->EnterState(eUnitState::Death, death));
    EXPECT_EQ(monster.lastAnim, "sleep2");
    EXPECT_EQ(head.hpUpdates, 0);
    // The closest zoom level, where an ordinary monster's bar would show, still shows none for a
    // city boss.
    r->CameraZoomChange(0);
    EXPECT_FALSE(head.hpShown);
}

TEST_F(RenderKindsTest, AWorldBossResetsItsLastTriggerBeforeTheNext) {
    // The element's id is the boss start id plus the shown hero id. Here that is an offset of 3,
    // matching the last argument of the unit below.
    auto& boss = Element(WorldMapBossBridge::_bossStartId + 3);
    UnitControl* c = Unit(7, SpriteType::BossSprite, 0, 3);
    auto* r = RenderOf<WorldBossRender>(*c);
    ASSERT_NE(r, nullptr);
    engine::Animator* animator = boss.Entity()->Obj()->GetComponent<engine::Animator>();
    ASSERT_EQ(r->animator(), animator);
    r->PlayAnimation("attack", false);
    EXPECT_TRUE(animator->GetTrigger("attack"));
    // No frame runs between the two calls, so "attack" is still set at this point and only the
    // render's own reset can clear it. Otherwise both triggers would be pending together.
    r->PlayAnimation("skill", false);
    EXPECT_FALSE(animator->GetTrigger("attack"));
    EXPECT_TRUE(animator->GetTrigger("skill"));
    EXPECT_EQ(r->lastAnim, "skill");
    EXPECT_EQ(r->Trans(), boss.Entity()->Trans());
}

TEST_F(RenderKindsTest, ABossWhoseElementOrModelWentIsNoLongerReached) {
    // A city boss's element freed while its render lives.
    Element(78);
    UnitControl* city = Unit(8, SpriteType::CityBossSprite, 78);
    auto* monster = RenderOf<MonsterUnitRender>(*city);
    ASSERT_NE(monster->monster(), nullptr);
    // Unregistered first, then freed, so the registry never holds a pointer to a dead element.
    SceneElementRegistry::Clear();
    elements.clear();
    // The render was bound a moment ago and has had no update since. It must notice on the look-up
    // itself that the element is gone.
    EXPECT_EQ(monster->monster(), nullptr);
    monster->PlayAnimation("attack", false);
    EXPECT_EQ(monster->Trans(), nullptr);
    // A world boss's model destroyed under its render.
    auto& boss = Element(WorldMapBossBridge::_bossStartId + 4);
    UnitControl* world = Unit(9, SpriteType::BossSprite, 0, 4);
    auto* r = RenderOf<WorldBossRender>(*world);
    ASSERT_NE(r->animator(), nullptr);
    // Only the model and its animator are destroyed here; the element stays alive and registered.
    // The render therefore has to check the model too, not just the element.
    engine::Object::DestroyImmediate(boss.Entity()->Obj());
    EXPECT_EQ(r->animator(), nullptr);
    EXPECT_EQ(r->Trans(), nullptr);
    r->PlayAnimation("skill", false);
}

TEST_F(RenderKindsTest, TheSkillReactionPlaysLogsAndHandsTheContextOver) {
    // Shared with the controller, so the test can still read the recorded calls after handing it
    // over.
    auto log = std::make_shared<unit_test::UnitLogMgr>();
    MapBattleController::SetBattleMgr(log);
    ::map_skill skill;
    skill.Id = 900;
    skill.ModelActionID = "attack2";
    skill.SkillType = 2;
    skill.SkillNameId = "s900";
    // Replaces the config look-up for this test, so that skill 900 exists without loaded tables
    // and any other id yields null.
    Rw::Patch::SlotBase* slot = Rw::Patch::Registry::Instance().Find("DataManager", "GetMapSkill");
    slot->Set<const ::map_skill*(DataManager*, std::int32_t)>(
        [&skill](DataManager*, std::int32_t id) -> const ::map_skill* {
            return id == skill.Id ? &skill : nullptr;
        });
    std::vector<RenderSkillContext> contexts;
    UnitRenderSeams::AddSkillContext = [&contexts](BattleLogic&, std::int32_t, const RenderSkillContext& c) {
        contexts.push_back(c);
    };
    auto& boss = Element(WorldMapBossBridge::_bossStartId + 4);
    UnitControl* user = Unit(8, SpriteType::BossSprite, 0, 4);
    UnitControl* target = Unit(9, SpriteType::FightHeroSprite);
    auto* r = RenderOf<WorldBossRender>(*user);
    // The log is written for the room in focus, so this room is made the focused one before the
    // skill is played.
    MBattleData::focusFightRoomId = room->fightRoomId();
    r->OnPlaySkill(900, 9);
    EXPECT_EQ(r->lastAnim, "attack2");
    EXPECT_TRUE(boss.Entity()->Obj()->GetComponent<engine::Animator>()->GetTrigger("attack2"));
    ASSERT_EQ(contexts.size(), 1u);
    EXPECT_EQ(contexts[0].UserId, 8);
    EXPECT_EQ(contexts[0].TargetID, 9);
    // The position comes from the target's control in the room, which is why a target missing from
    // the room ends the reaction.
    EXPECT_EQ(contexts[0].TargetPos, target->Position());
    EXPECT_EQ(log->calls, (std::vector<std::string>{"log 3 8 9"}));
    // A target no longer in the room, or a skill without config, stops the reaction.
    r->OnPlaySkill(900, 99);
    r->OnPlaySkill(901, 9);
    // Still the one context from the first call: neither unit 99 nor skill 901 added another.
    EXPECT_EQ(contexts.size(), 1u);
    // The installed look-up refers to the local skill, so it is removed before that goes out of
    // scope.
    slot->Clear();
}

}  // namespace render_kinds_test
