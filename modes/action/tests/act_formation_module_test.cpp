// Formations and their models: HP shares (with no maximum from the server), the dying soldiers'
// delay, a role's death effect, bosses, the hidden units, sectors (with more than 360 targets),
// reuse from the idle queues, animations on both systems, stealth and enemy materials.
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "assets/class_obj_pool.h"
#include "assets/pool_manager.h"
#include "battle/flow/enemy_manager.h"
#include "battle/flow/game_ctrl.h"
#include "battle/presentation/animation_instancing.h"
#include "foundation/mono/map_cs_update_mgr.h"
#include "foundation/patch/patch_hook.h"
#include "modes/action/act_formation_module.h"
#include "modes/action/act_soldier_render.h"
#include "modes/action/tests/action_fixture.h"
#include "platform/anim/animator.h"
#include "platform/core/time.h"
#include "platform/render/material.h"
#include "platform/render/renderer.h"
#include "util/math_tool.h"

namespace {

// These ids are keys into modelNames, which the fixture fills; the entity's heroId and soldierId
// must match them for a model to be requested.
constexpr std::int32_t kFormHero = 101;
constexpr std::int32_t kFormSoldier = 201;

// Model requests answered at once (or held), each model a fresh object; the instancing layer's
// plays recorded.
class ActFormationTest : public action_test::ActionFixture {
protected:
    ActFormationTest() {
        // The per-frame registry is shared by the whole process, so callbacks left by another test
        // would run during this one.
        MapCsUpdateMgr::Instance().Reset();
        engine::GameObject::Create("pools")->AddComponent<PoolManager>();
        auto& reg = Rw::Patch::Registry::Instance();
        pop = reg.Find("PoolManager", "GetModelFromPoolSync");
        pop->Set<void(PoolManager*, const std::string&, const std::string&, const PoolManager::PopCallback&,
                      ReLoadClassify, eResCachePolicy)>(
            [this](PoolManager*, const std::string& name, const std::string& variant,
                   const PoolManager::PopCallback& callback, ReLoadClassify, eResCachePolicy) {
                requests.push_back(name + "/" + variant);
                // With hold set, the callback is kept and the test decides when, and with which
                // model, the request is answered. Otherwise the answer comes inside the call
                // itself, so the models are there as soon as Show returns.
                if (hold) {
                    held.push_back(callback);
                    return;
                }
                callback(MakeModel(name));
            });
        play = reg.Find("AnimationInstancing.AnimationInstancing", "PlayAnimation");
        play->Set<void(AnimationInstancing::AnimationInstancing*, std::string_view)>(
            [this](AnimationInstancing::AnimationInstancing*, std::string_view name) {
                played.emplace_back(name);
            });
        setInstance = reg.Find("AnimationInstancing.AnimationInstancing", "SetInstance");
        setInstance->Set<void(AnimationInstancing::AnimationInstancing*, std::string_view, bool, bool)>(
            [](AnimationInstancing::AnimationInstancing*, std::string_view, bool, bool) {});
        // The map is static and is emptied again in the destructor. Id 404 stands for a unit whose
        // models are kept hidden.
        ActFormationModule::modelNames = {
            {kFormHero, "HeroModelA"}, {kFormSoldier, "ArcherModel"}, {404, "WallModel"}};
        DataManager& dm = DataManager::Instance();
        Use(dm.map_Effects, dmtest::ListOf<::map_effect>([](::map_effect& r) { r.Id = 20016; }));

        root = engine::GameObject::Create("Entity");
        engine::GameObject::Create("Model")->GetTransform()->SetParent(root->GetTransform(), false);
        entity.transform = root->GetTransform();
        entity.ModelContainer = root->GetTransform()->Find("Model");
        // The entity is assembled by hand and does not come from EntityService, so it needs its
        // module table and the Model child before OnInit runs.
        entity.modules = std::make_unique<ActEntity::ModuleTable>();
        auto m = std::make_unique<ActFormationModule>();
        // The table owns the module; this pointer is for the tests and ends with the reset of the
        // table in the destructor.
        formation = m.get();
        (*entity.modules)[std::string(ActFormationModule::kModuleName)] = std::move(m);
        formation->OnInit(&entity);
        ActEntityModel& model = *entity.Model;
        model.spriteType = ArpgSpriteType::RoleSprite;
        model.heroId = kFormHero;
        model.soldierId = kFormSoldier;
        model.targetMaxNum = 2;
        model.initHp = 1000;
        model.maxHp = 1000;
    }
    ~ActFormationTest() override {
        // The order matters: the module goes first while its renders still exist, then the renders
        // are released, then their pool is emptied. The slots are cleared last, since their
        // handlers capture this and may be needed until then.
        entity.modules.reset();
        ActSoldierRender::OnAllRelease();
        Pool::ClassObjPool<ActSoldierRender>::Clear();
        ActFormationModule::modelNames.clear();
        pop->Clear();
        play->Clear();
        setInstance->Clear();
        MapCsUpdateMgr::Instance().Reset();
    }

    // A model with the parts the render looks for: a shadow, the effect points, a skinned mesh,
    // and an instancing component unless the test asks for the animator instead.
    engine::GameObject* MakeModel(const std::string& name) {
        auto* go = engine::GameObject::Create(name);
        for (const char* child : {"yingyin", "Bottom", "Middle", "Top"})
            engine::GameObject::Create(child)->GetTransform()->SetParent(go->GetTransform(), false);
        if (withAnimator) {
            go->AddComponent<engine::Animator>();
            go->AddComponent<engine::SkinnedMeshRenderer>();
        } else {
            go->AddComponent<AnimationInstancing::AnimationInstancing>();
        }
        return go;
    }

    void SetHp(std::int64_t hp) {
        // Changing the HP alone does not alter the formation; OnChangedFormation compares it with
        // maxHp and adds or removes soldiers.
        entity.Model->initHp = hp;
        formation->OnChangedFormation();
    }
    // Frames of the per-frame registry until `seconds` have passed.
    void Run(float seconds) {
        // RunFrame advances the engine's frame and Update runs the registered callbacks, so both
        // are needed for a delay to elapse. The small tolerance keeps rounding in the summed frame
        // times from adding an extra frame.
        for (float t = 0.0f; t + 1e-4f < seconds; t += engine::Time::DeltaTime()) {
            player.RunFrame();
            MapCsUpdateMgr::Update();
        }
    }
    // The hero is held apart in HeroRender and is not counted. Soldiers that are dying have
    // already left the list, so the number drops at once and not after their delay.
    std::size_t Shown() const { return formation->mSoldiers.size(); }

    Rw::Patch::SlotBase* pop = nullptr;
    Rw::Patch::SlotBase* play = nullptr;
    Rw::Patch::SlotBase* setInstance = nullptr;
    bool hold = false;
    bool withAnimator = false;
    std::vector<std::string> requests;
    std::vector<PoolManager::PopCallback> held;
    std::vector<std::string> played;
    engine::GameObject* root = nullptr;
    ActPlayerEntity entity;
    ActFormationModule* formation = nullptr;
};

TEST_F(ActFormationTest, SoldiersFollowTheHpSharesAndComeBackAtTheirOffsets) {
    formation->Show();
    ASSERT_EQ(Shown(), 14u);  // targetMaxNum 2 + the 12 outer offsets
    ASSERT_EQ(formation->grids.size(), 14u);
    // The hero's model is requested before those of the soldiers. The soldiers' name gets a 3
    // appended before the variant name is derived from it.
    EXPECT_EQ(requests.front(), "HeroModelA/Hero");
    EXPECT_EQ(requests.back(), GameCtrl::ModelVariantName("ArcherModel3") + "/Hero");
    const struct {
        std::int64_t hp;
        std::size_t shown;
    } steps[] = {{500, 8}, {1, 2}, {1000, 14}, {5000, 14}, {700, 11}};
    for (const auto& s : steps) {
        SetHp(s.hp);
        EXPECT_EQ(Shown(), s.shown) << "hp " << s.hp;
    }
    // The step before left 11 soldiers, so three have to return here. Each must take the offset of
    // its own place in grids, not the next free one.
    SetHp(1000);
    for (std::size_t i = 0; i < Shown(); ++i)
        EXPECT_EQ(formation->mSoldiers[i]->formationOffsetPos, formation->grids[i]) << i;
}

TEST_F(ActFormationTest, NoMaximumHpCountsALivingEntityAsFull) {
    // With a maximum of 0 the share cannot be computed by division, so a living entity is given
    // the full formation. The zero HP case follows the usual count and leaves one soldier.
    entity.Model->maxHp = 0;
    formation->Show();
    SetHp(300);
    EXPECT_EQ(Shown(), 14u);
    SetHp(0);  // no HP at all: what the shares of 0 leave
    EXPECT_EQ(Shown(), 1u);
}

TEST_F(ActFormationTest, RemovedSoldiersDieForThreeSecondsThenWaitInTheirQueue) {
    formation->Show();
    // The pointers are copied before the HP falls because the soldiers leave mSoldiers at once.
    // Half the HP keeps the first 8, so the six collected here are exactly those removed.
    std::vector<ActSoldierRender*> outer(formation->mSoldiers.begin() + 8, formation->mSoldiers.end());
    SetHp(500);
    const std::string key = outer.front()->model_key();
    for (ActSoldierRender* r : outer) {
        EXPECT_TRUE(r->IsDying());
        EXPECT_EQ(r->lastAnim, "die");
    }
    // The two runs stop at 2.9 and about 3.2 seconds, on either side of the three second delay, so
    // the length of a frame does not decide the result.
    Run(2.9f);
    EXPECT_EQ(ActSoldierRender::QueuedCount(key), 0u);
    Run(0.3f);
    EXPECT_EQ(ActSoldierRender::QueuedCount(key), outer.size());
    EXPECT_FALSE(outer.front()->gameObject->ActiveSelf());
}

TEST_F(ActFormationTest, AFallenRoleLeavesTheDeathEffectUntilItsHeroShowsAgain) {
    formation->Show();
    // Kept because the formation sets HeroRender to null as soon as the role falls, while the
    // render itself goes on playing its death.
    ActSoldierRender* hero = formation->HeroRender;
    ASSERT_NE(hero, nullptr);
    SetHp(0);
    EXPECT_EQ(formation->HeroRender, nullptr);
    EXPECT_EQ(hero->lastAnim, "die");
    Run(2.9f);
    // The effect replaces the hero after the death animation's delay, so it must not be there at
    // 2.9 seconds.
    EXPECT_EQ(formation->deathEffect, nullptr);
    Run(0.3f);
    EXPECT_NE(formation->deathEffect, nullptr);
    // HP above zero brings the hero back and must remove the effect, otherwise both would stand in
    // the same place.
    SetHp(400);
    EXPECT_NE(formation->HeroRender, nullptr);
    EXPECT_EQ(formation->deathEffect, nullptr);
}

TEST_F(ActFormationTest, ABossKeepsItsHeroAndHiddenUnitsNeverShow) {
    // Type and soldier id are changed before Show, which is when the models are requested.
    entity.Model->spriteType = ArpgSpriteType::BossSprite;
    entity.Model->soldierId = 404;
    formation->Show();
    ActSoldierRender* hero = formation->HeroRender;
    SetHp(0);
    // For a boss the same drop to 0 leaves the hero render in place, whereas a role loses it.
    EXPECT_EQ(formation->HeroRender, hero);
    ASSERT_FALSE(formation->mSoldiers.empty());
    for (ActSoldierRender* r : formation->mSoldiers) {
        // Checks that a model has arrived, so that the inactive state below means hidden and not
        // merely missing.
        ASSERT_TRUE(r->gameObject);
        EXPECT_FALSE(r->gameObject->ActiveSelf());
    }
    EXPECT_TRUE(hero->gameObject->ActiveSelf());
}

TEST_F(ActFormationTest, SectorsOfTargetsAndOfTheLayout) {
    formation->Show();
    entity._Angle = 0.0f;
    entity._Position = {};
    auto target = [](engine::Vector3 p) {
        auto t = std::make_shared<ArgpTarget>();
        // The sector is worked out from sortPos, so that is the one field a target needs here.
        t->sortPos = p;
        return t;
    };
    // ToAngle of (-1, 0, -0.364) is 250 degrees (from +z toward +x): the third of three sectors.
    const engine::Vector3 at250{-0.9397f, 0.0f, -0.3420f};
    std::vector<std::shared_ptr<ArgpTarget>> three{target(at250), target({}), target({})};
    // Three targets give sectors of 120 degrees, and 250 / 120 = 2.08 falls into index 2.
    EXPECT_EQ(formation->GetStartIndex(three), 2);
    std::vector<std::shared_ptr<ArgpTarget>> many(400, target(at250));
    // With 400 targets, 360 / 400 is 0 in whole degrees. The width is held at one degree, so the
    // index is the angle itself; 249 is accepted too, because rounding may put the angle just
    // below 250.
    const std::int32_t oneDegree = formation->GetStartIndex(many);  // no division by zero
    EXPECT_GE(oneDegree, 249);
    EXPECT_LE(oneDegree, 250);
    EXPECT_EQ(formation->GetStartIndex({}), 0);

    // The first index is the number of sectors less one, so soldiers[3] is the layout in four
    // sectors. Its lists hold indexes into mSoldiers. The request for sector 5 wraps around to 1
    // and answers with the position of that sector's first soldier.
    const auto& sector1 = formation->soldiers[3][1];
    ASSERT_FALSE(sector1.empty());
    EXPECT_EQ(formation->GetLatelyPosition(5),
              formation->mSoldiers[static_cast<std::size_t>(sector1.front())]->Position);
}

TEST_F(ActFormationTest, ASectorWhoseSoldiersAreGoneTurnsNobody) {
    formation->Show();
    // The sector lists keep the indexes of the full layout even after soldiers are gone, so code
    // that walks them must check each index against mSoldiers. Here just the indexes 0 and 1 are
    // still valid.
    SetHp(1);  // only the inner ring (layout 0 and 1) is left
    std::int32_t empty = -1;
    // Looks for a sector whose list names neither of the two remaining soldiers.
    for (std::int32_t s = 0; s < 4 && empty < 0; ++s) {
        bool any = false;
        for (std::int32_t i : formation->soldiers[3][static_cast<std::size_t>(s)])
            any = any || i < 2;
        if (!any) empty = s;
    }
    ASSERT_GE(empty, 0);
    std::vector<engine::Vector3> before;
    // The directions are recorded first, so the test can tell that nobody was turned, not even one
    // of the soldiers in another sector.
    for (ActSoldierRender* r : formation->mSoldiers)
        before.push_back(r->smoothDirection->toDirection);
    formation->SetSkillDirection(empty, {50.0f, 0.0f, 50.0f}, &entity, 5.0f);
    for (std::size_t i = 0; i < formation->mSoldiers.size(); ++i) {
        EXPECT_EQ(formation->mSoldiers[i]->smoothDirection->toDirection, before[i]);
        EXPECT_FALSE(formation->mSoldiers[i]->IsCharging());
    }
}

TEST_F(ActFormationTest, AReusedRenderShowsStayAtOnceWithoutLoading) {
    ActSoldierRender* r = ActSoldierRender::GetSoldier("HeroModelA", "Hero");
    r->SetModel("HeroModelA", kFormHero, true, false, 3, 1.0f, nullptr);
    r->PlayAnimation("run", -1.0f);
    // Hide(false) puts the render into its idle queue at once; Hide(true) would first let it die
    // for three seconds.
    r->Hide(false);
    // Load count and play list are taken after the first use, so what follows is due to the reuse
    // alone.
    const std::size_t loads = requests.size();
    played.clear();
    ActSoldierRender* again = ActSoldierRender::GetSoldier("HeroModelA", "Hero");
    EXPECT_EQ(again, r);
    int called = 0;
    // The model is already attached, so the callback runs inside SetModel. The render must also
    // start "stay" by itself, or it would still show the "run" from its former use.
    again->SetModel("HeroModelA", kFormHero, true, false, 3, 1.0f,
                    [&called](ActSoldierRender*) { ++called; });
    EXPECT_EQ(requests.size(), loads);
    EXPECT_EQ(played, std::vector<std::string>{"stay"});
    EXPECT_EQ(called, 1);
    EXPECT_TRUE(again->gameObject->ActiveSelf());
}

TEST_F(ActFormationTest, AModelArrivingAfterItsRenderWasHiddenStaysHidden) {
    hold = true;
    ActSoldierRender* r = ActSoldierRender::GetSoldier("HeroModelA", "Hero");
    r->SetModel("HeroModelA", kFormHero, true, false, 3, 1.0f, nullptr);
    // The render is hidden while its model is still on the way, so there is no object yet that
    // could be made inactive.
    r->Hide(false);
    ASSERT_EQ(held.size(), 1u);
    // The late answer still attaches the model to the render, which keeps it for later use, but
    // the model must be neither shown nor placed under a parent.
    held[0](MakeModel("HeroModelA"));
    ASSERT_TRUE(r->gameObject);
    EXPECT_FALSE(r->gameObject->ActiveSelf());
    EXPECT_EQ(r->gameObject->GetTransform()->Parent(), nullptr);
}

TEST_F(ActFormationTest, AnimatorPathAndStealthThroughTheSharedBlock) {
    withAnimator = true;
    entity.IsCanPlayAnim = true;
    formation->InStealth(0.3f);  // before any model: lost
    formation->Show();
    ActSoldierRender* hero = formation->HeroRender;
    auto* anim = hero->animator.Get();
    ASSERT_NE(anim, nullptr);
    auto* skin = hero->gameObject->GetComponent<engine::SkinnedMeshRenderer>();
    engine::MaterialPropertyBlock block;
    // The block is read back from the renderer because the alpha is set there and not on the
    // material, which other models may share.
    skin->GetPropertyBlock(block);
    EXPECT_FLOAT_EQ(block.GetFloat("_AlphaScale"), 1.0f);  // the model shows opaque

    formation->PlayAnimation("run", 1.0f, 1.0f, "");
    EXPECT_TRUE(anim->GetBool("isRun"));
    // The last argument is an animation for the hero alone: the soldiers play "born" and the hero
    // "die". Left empty, as in the call before, it makes the hero play the same one as the
    // soldiers. Starting another animation also clears isRun.
    formation->PlayAnimation("born", 1.0f, 1.0f, "die");
    EXPECT_FALSE(anim->GetBool("isRun"));
    EXPECT_TRUE(anim->GetTrigger("die"));
    EXPECT_EQ(formation->mSoldiers.front()->lastAnim, "born");
    // While the entity may not play animations the request is dropped, so the hero keeps "die" as
    // its last one.
    entity.IsCanPlayAnim = false;
    formation->PlayAnimation("stay", 1.0f, 1.0f, "");
    EXPECT_EQ(hero->lastAnim, "die");

    // Now that the models exist, the same call reaches their renderers and the alpha becomes 0.3.
    formation->InStealth(0.3f);
    skin->GetPropertyBlock(block);
    EXPECT_FLOAT_EQ(block.GetFloat("_AlphaScale"), 0.3f);
}

TEST_F(ActFormationTest, EnemyArchersTakeTheEnemyManagersMaterialsOfTheirLevel) {
    auto* mgr = engine::GameObject::Create("enemies")->AddComponent<EnemyManager>();
    for (int i = 0; i < 6; ++i) {
        auto m = std::make_shared<engine::Material>(nullptr);
        // Each material carries its own index in _Deg, so a test can read from a part which entry
        // of the array it was given.
        m->SetFloat("_Deg", static_cast<float>(i));
        mgr->materialsArcher.push_back(m);
    }
    for (const int level : {1, 3}) {
        auto* model = engine::GameObject::Create("ArcherModel" + std::to_string(level));
        auto* holder = engine::GameObject::Create("Body");
        holder->GetTransform()->SetParent(model->GetTransform(), false);
        const std::string base = "ArcherModel_0" + std::to_string(level);
        std::vector<engine::SkinnedMeshRenderer*> parts;
        // The parts are found by name, which contains the level, for example ArcherModel_03_w_low.
        for (const std::string& part : {base + "_low", base + "_w_low", base + "_w2_low"}) {
            auto* go = engine::GameObject::Create(part);
            go->GetTransform()->SetParent(holder->GetTransform(), false);
            parts.push_back(go->AddComponent<engine::SkinnedMeshRenderer>());
            parts.back()->SetMaterial(std::make_shared<engine::Material>(nullptr));
            // No array entry has -1, so a part that still shows it was left unchanged.
            parts.back()->GetMaterial()->SetFloat("_Deg", -1.0f);
        }
        // The request is held so that the model built above, with its named parts, can be handed
        // over in place of the one from MakeModel.
        hold = true;
        held.clear();
        ActSoldierRender* r = ActSoldierRender::GetSoldier("ArcherModel", "Enemy");
        r->SetModel("ArcherModel", kFormSoldier, false, true, level, 1.0f, nullptr);
        ASSERT_EQ(requests.back(),
                  GameCtrl::ModelVariantName("ArcherModel" + std::to_string(level)) + "/Enemy");
        held.back()(model);
        // The body takes entry level - 1: 0 for level 1 and 2 for level 3. The weapon parts change
        // from level 2 on and take entry level + 2, which is 5 for level 3; at level 1 they keep
        // their own material.
        EXPECT_FLOAT_EQ(parts[0]->GetMaterial()->GetFloat("_Deg"), static_cast<float>(level - 1)) << level;
        const float weapon = level >= 2 ? static_cast<float>(level + 2) : -1.0f;
        EXPECT_FLOAT_EQ(parts[1]->GetMaterial()->GetFloat("_Deg"), weapon) << level;
        EXPECT_FLOAT_EQ(parts[2]->GetMaterial()->GetFloat("_Deg"), weapon) << level;
    }
}

TEST_F(ActFormationTest, ADegreeOutsideTheMaterialsChangesNoPart) {
    auto* mgr = engine::GameObject::Create("enemies")->AddComponent<EnemyManager>();
    for (auto* list :
         {&mgr->materialsInfantry, &mgr->materialsPikeman, &mgr->materialsArcher, &mgr->materialsCavalry})
        for (int i = 0; i < 6; ++i) {
            auto m = std::make_shared<engine::Material>(nullptr);
            m->SetFloat("_Deg", static_cast<float>(i));
            list->push_back(m);
        }
    const int kMin = std::numeric_limits<std::int32_t>::min();
    const int kMax = std::numeric_limits<std::int32_t>::max();
    for (const std::string model : {"InfantryModel", "PikemanModel", "ArcherModel", "CavalryModel"}) {
        // This local root is the model under test and hides the fixture's member, which is the
        // entity's object.
        auto* root = engine::GameObject::Create(model);
        auto* holder = engine::GameObject::Create("Body");
        holder->GetTransform()->SetParent(root->GetTransform(), false);
        std::vector<engine::SkinnedMeshRenderer*> parts;
        for (const std::string& part : {model, model + "_w", model + "_w2", model + "_h"}) {
            auto* go = engine::GameObject::Create(part);
            go->GetTransform()->SetParent(holder->GetTransform(), false);
            parts.push_back(go->AddComponent<engine::SkinnedMeshRenderer>());
            parts.back()->SetMaterial(std::make_shared<engine::Material>(nullptr));
        }
        // Six entries allow body degrees 1 to 6, so 7 is the first one past the end. The extremes
        // are there because computing an index such as degree - 1 or degree + 2 from them in 32
        // bits would overflow before a range check could reject it.
        for (const int degree : {kMin, kMin + 1, -3, 7, kMax - 1, kMax}) {
            // The mark is set again for each degree, so a change made by one cannot hide in the
            // check of the next.
            for (auto* part : parts)
                part->GetMaterial()->SetFloat("_Deg", -1.0f);
            ActSoldierRender::OnChangeTexture(root->GetTransform(), 1, model, degree);
            for (auto* part : parts)
                EXPECT_FLOAT_EQ(part->GetMaterial()->GetFloat("_Deg"), -1.0f) << model << " " << degree;
        }
        // Inside the arrays the parts still take their degree's materials.
        ActSoldierRender::OnChangeTexture(root->GetTransform(), 1, model, 2);
        // Degree 2 gives the body entry 1, which shows that the calls above were refused for their
        // degree and not because the parts were not found.
        EXPECT_FLOAT_EQ(parts[0]->GetMaterial()->GetFloat("_Deg"), 1.0f) << model;
    }
}

TEST_F(ActFormationTest, ModelsStandAtTheirOffsetsTurnedWithTheEntity) {
    formation->Show();
    entity.SetAngle(90.0f);
    entity.SetPosition({2.0f, 0.0f, 3.0f}, true, true);
    // Read after the move, since the expected places are relative to where the container stands
    // now.
    const engine::Vector3 centre = entity.ModelContainer->Position();
    for (ActSoldierRender* r : formation->mSoldiers) {
        // Offsets are kept unrotated in formationOffsetPos, so the entity's angle has to be
        // applied before they are added to the centre.
        const engine::Vector3 want =
            centre + WorldMapSystem::MathTool::RotateInXZ(r->formationOffsetPos, 90.0f);
        EXPECT_NEAR(r->Position.x, want.x, 1e-4f);
        EXPECT_NEAR(r->Position.z, want.z, 1e-4f);
        EXPECT_NEAR(r->followPos().x, want.x, 1e-4f);
        EXPECT_NEAR(r->gameObject->GetTransform()->Position().x, want.x, 1e-4f);  // forced: no easing
    }
    // The hero has no offset and stands exactly on the centre, whatever the angle.
    EXPECT_EQ(formation->HeroRender->Position, centre);
}

TEST_F(ActFormationTest, ChargingSoldiersRunAtTheEnemyAndWalkBackWhenLetGo) {
    formation->Show();
    ActPlayerEntity enemy;
    enemy._Position = {0.0f, 0.0f, 10.0f};
    std::int32_t sector = 0;
    // Takes the first sector that has soldiers. The formation is complete here, so the search
    // ends.
    while (formation->soldiers[3][static_cast<std::size_t>(sector)].empty())
        ++sector;
    formation->SetSkillDirection(sector, enemy._Position, &enemy, 6.0f);
    const auto& charging = formation->soldiers[3][static_cast<std::size_t>(sector)];
    for (std::int32_t i : charging) {
        ActSoldierRender* r = formation->mSoldiers[static_cast<std::size_t>(i)];
        EXPECT_TRUE(r->IsCharging());
        EXPECT_EQ(r->lastAnim, "run");
        // The render follows the enemy entity itself, so its target is read from that entity's
        // position.
        EXPECT_EQ(r->followPosition->lockEnemy->Position(), enemy._Position);
    }
    // Copied before the entity moves; a reference would show the new value and the comparison
    // would prove nothing.
    const engine::Vector3 kept = formation->mSoldiers[static_cast<std::size_t>(charging.front())]->Position;
    entity.SetPosition({5.0f, 0.0f, 5.0f}, true, true);  // a charging model keeps its own way
    EXPECT_EQ(formation->mSoldiers[static_cast<std::size_t>(charging.front())]->Position, kept);
    formation->UnlockEmemy();
    for (ActSoldierRender* r : formation->mSoldiers) {
        EXPECT_FALSE(r->IsCharging());
        EXPECT_EQ(r->lastAnim, "stay");
        // After the release the soldiers' places are again those of the formation, computed from
        // the entity's new position at (5, 0, 5).
        EXPECT_EQ(r->Position, r->followPos());
    }
}

TEST_F(ActFormationTest, ARenderReleasedWithItsSceneDiesAgainInTheNext) {
    ActSoldierRender* r = ActSoldierRender::GetSoldier("HeroModelA", "Hero");
    r->SetModel("HeroModelA", kFormHero, true, false, 3, 1.0f, nullptr);
    r->Hide(true);
    // Half a second into the three second delay, so the render is still dying when the scene ends.
    Run(0.5f);
    // The scene ends mid-delay: the camera resets the registry, the scene releases the renders.
    MapCsUpdateMgr::Instance().Reset();
    ActSoldierRender::OnAllRelease();
    // The pool may hand back the same object. If it still counted as dying, the second Hide(true)
    // could not start a new delay and the render would never reach its queue.
    ActSoldierRender* next = ActSoldierRender::GetSoldier("HeroModelA", "Hero");
    next->SetModel("HeroModelA", kFormHero, true, false, 3, 1.0f, nullptr);
    const std::string key = next->model_key();
    next->Hide(true);
    Run(3.2f);
    EXPECT_FALSE(next->IsDying());
    EXPECT_EQ(ActSoldierRender::QueuedCount(key), 1u);
}

}  // namespace
