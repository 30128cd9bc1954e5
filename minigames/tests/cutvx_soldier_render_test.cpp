// Soldier renders: leveled model variants, the free queues by render key, hiding, animation
// switching, late model arrival after a hide, and the material table of the skin copy.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "assets/class_obj_pool.h"
#include "assets/pool_manager.h"
#include "battle/flow/enemy_manager.h"
#include "battle/presentation/animation_instancing.h"
#include "foundation/patch/patch_hook.h"
#include "minigames/cutvx_game_scene.h"
#include "minigames/cutvx_smooth_position.h"
#include "minigames/cutvx_soldier_render.h"
#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "platform/core/transform.h"
#include "platform/render/material.h"
#include "platform/render/renderer.h"

namespace {

// Model requests held until answered; instancing calls recorded instead of run.
class CutVxRenderTest : public ::testing::Test {
protected:
    // The PoolManager is a real component, but its GetModelFromPoolSync slot is replaced here, so
    // a request adds one entry to requests and one to callbacks at the same index and nothing is
    // loaded. A test decides when, or whether, a model arrives by calling Answer with that index.
    CutVxRenderTest() {
        engine::GameObject::Create("pools")->AddComponent<PoolManager>();
        root = engine::GameObject::Create("ModelRoot")->GetTransform();
        auto& reg = Rw::Patch::Registry::Instance();
        pop = reg.Find("PoolManager", "GetModelFromPoolSync");
        pop->Set<void(PoolManager*, const std::string&, const std::string&, const PoolManager::PopCallback&,
                      ReLoadClassify, eResCachePolicy)>(
            [this](PoolManager*, const std::string& name, const std::string& variant,
                   const PoolManager::PopCallback& callback, ReLoadClassify, eResCachePolicy) {
                // Name and variant are joined with a slash, so a level 3 infantry request reads
                // "InfantryModel3_30/Hero" in the tests below.
                requests.push_back(name + "/" + variant);
                callbacks.push_back(callback);
            });
        play = reg.Find("AnimationInstancing.AnimationInstancing", "PlayAnimation");
        // Only the name is recorded, so the size of played counts the calls that reach the
        // instancing component. That is how a test tells a real restart from a PlayAnimation that
        // changed just the speed.
        play->Set<void(AnimationInstancing::AnimationInstancing*, std::string_view)>(
            [this](AnimationInstancing::AnimationInstancing*, std::string_view name) {
                played.emplace_back(name);
            });
        setInstance = reg.Find("AnimationInstancing.AnimationInstancing", "SetInstance");
        setInstance->Set<void(AnimationInstancing::AnimationInstancing*, std::string_view, bool, bool)>(
            [this](AnimationInstancing::AnimationInstancing*, std::string_view, bool isEnemy,
                   bool isNeutral) {
                // The pair is enemy first, neutral second: {true, false} stands for the enemy camp
                // and {false, false} for the player's own.
                sides.push_back({isEnemy, isNeutral});
            });
    }
    // The lambdas capture this and the registry outlives the fixture, so the slots must be cleared
    // before the members go. The render queues and the class pool are static as well; without the
    // last two calls a render queued by one test could be handed out in the next.
    ~CutVxRenderTest() override {
        pop->Clear();
        play->Clear();
        setInstance->Clear();
        CutVxSoldierRender::OnAllRelease();
        Pool::ClassObjPool<CutVxSoldierRender>::Clear();
    }

    // Answers request i with a model holding an instancing component and a shadow.
    engine::GameObject* Answer(std::size_t i) {
        // The callback runs inside this call, so when Answer returns the render has already dealt
        // with its model. The shadow child must be called "yingyin", because the reuse test looks
        // it up by that name and expects it switched off.
        auto* go = engine::GameObject::Create(requests[i]);
        go->AddComponent<AnimationInstancing::AnimationInstancing>();
        engine::GameObject::Create("yingyin")->GetTransform()->SetParent(go->GetTransform());
        callbacks[i](go);
        return go;
    }

    // Declared first, so it exists before the constructor body creates its objects, and it is
    // destroyed after all the other members.
    engine::Player player;
    engine::Transform* root = nullptr;
    Rw::Patch::SlotBase* pop = nullptr;
    Rw::Patch::SlotBase* play = nullptr;
    Rw::Patch::SlotBase* setInstance = nullptr;
    std::vector<std::string> requests;
    std::vector<PoolManager::PopCallback> callbacks;
    std::vector<std::string> played;
    std::vector<std::pair<bool, bool>> sides;
};

// The level shows up in the requested name for the soldier models: 3 gives "3_30", 2 gives "2_30",
// while level 1 gives a plain "_30" with no digit. A hero name passes through unchanged, even at
// level 3.
TEST_F(CutVxRenderTest, LevelPicksTheLoadedVariantOfTheFourSoldierModels) {
    const struct {
        const char* model;
        int level;
        const char* loaded;
    } cases[] = {
        {"InfantryModel", 3, "InfantryModel3_30/Hero"},
        {"ArcherModel", 2, "ArcherModel2_30/Hero"},
        {"CavalryModel", 1, "CavalryModel_30/Hero"},
        {"Hero1001", 3, "Hero1001/Hero"},
    };
    for (const auto& c : cases) {
        // Emptying requests puts this case's request at index 0. The callbacks vector is not
        // emptied, so from the second case on the two no longer line up and Answer must not be
        // used in this loop.
        requests.clear();
        CutVxSoldierRender* r = CutVxSoldierRender::GetSoldier(c.model, "MySelf");
        r->SetModel(root, c.model, CutVx::ColorCampType::MySelf, c.level, 0.5f);
        ASSERT_EQ(requests.size(), 1u) << c.model;
        EXPECT_EQ(requests[0], c.loaded);
        // No model was delivered, so the render is hidden while still waiting for one, and its
        // callback is never run in this test.
        r->Hide();
    }
}

// Follows one render through its whole cycle: set up before the model exists, model arrives, hide,
// then reuse. The key is built from the model name, "_30" and the camp name. GetSoldier is not
// given a level, so the level cannot be part of it.
TEST_F(CutVxRenderTest, HiddenRenderWaitsInItsKeysQueueAndIsReusedWithItsFirstModel) {
    CutVxSoldierRender* r = CutVxSoldierRender::GetSoldier("InfantryModel", "Enemy");
    EXPECT_EQ(r->model_key(), "InfantryModel_30Enemy");
    r->SetPosition({1.0f, 0.0f, 2.0f});  // before the model: applied on arrival
    r->SetAngle(90.0f);
    r->SetModel(root, "InfantryModel", CutVx::ColorCampType::Enemy, 3, 0.5f);
    // Everything checked up to the Hide happens during this call: the parent, the position and
    // angle stored earlier, the camp flags, the hidden shadow, the smoothing component and the
    // first "stay".
    engine::GameObject* model = Answer(0);
    EXPECT_TRUE(r->IsInstancing);
    EXPECT_EQ(sides, (std::vector<std::pair<bool, bool>>{{true, false}}));
    EXPECT_EQ(model->GetTransform()->Parent(), root);
    EXPECT_EQ(model->GetTransform()->LocalPosition(), (engine::Vector3{1.0f, 0.0f, 2.0f}));
    EXPECT_NEAR(model->GetTransform()->LocalEulerAngles().y, 90.0f, 1e-3f);
    EXPECT_FALSE(model->GetTransform()->Find("yingyin")->GetGameObject()->ActiveSelf());
    EXPECT_NE(model->GetComponent<CutVxSmoothPosition>(), nullptr);
    EXPECT_EQ(played, (std::vector<std::string>{"stay"}));

    // Hiding keeps the model with the render instead of giving it up. It is switched off, taken
    // from its parent and moved to kHiddenPosition, which lets the next user of the key skip
    // loading.
    r->Hide();
    EXPECT_FALSE(model->ActiveSelf());
    EXPECT_EQ(model->GetTransform()->Parent(), nullptr);
    EXPECT_EQ(model->GetTransform()->LocalPosition(), CutVxSoldierRender::kHiddenPosition);
    EXPECT_EQ(CutVxSoldierRender::QueuedCount("InfantryModel_30Enemy"), 1u);

    CutVxSoldierRender* again = CutVxSoldierRender::GetSoldier("InfantryModel", "Enemy");
    EXPECT_EQ(again, r);
    again->PlayAnimation("run", false, 1.0f);  // no model change: SetModel resets it to "stay"
    // Level 1 is asked for, yet the render keeps the level 3 model it first loaded. requests still
    // has its single entry, and modelName still says "InfantryModel3_30".
    again->SetModel(root, "InfantryModel", CutVx::ColorCampType::Enemy, 1, 0.5f);
    EXPECT_EQ(requests.size(), 1u) << "nothing loaded again";
    EXPECT_EQ(again->modelName(), "InfantryModel3_30") << "the key ignores the level";
    EXPECT_TRUE(model->ActiveSelf());
    EXPECT_EQ(model->GetTransform()->Parent(), root);
    // The "run" started two calls earlier would otherwise carry over into the new fighter's first
    // frames.
    EXPECT_EQ(played.back(), "stay");

    // The camp is part of the key, so this looks in a different queue, finds it empty and gets a
    // new render.
    CutVxSoldierRender* other = CutVxSoldierRender::GetSoldier("InfantryModel", "MySelf");
    EXPECT_NE(other, r) << "another camp has its own queue";
}

TEST_F(CutVxRenderTest, PlayingTheCurrentNameWithoutForceOnlyChangesTheSpeed) {
    CutVxSoldierRender* r = CutVxSoldierRender::GetSoldier("Hero1001", "MySelf");
    r->SetModel(root, "Hero1001", CutVx::ColorCampType::MySelf, 1, 0.6f);
    engine::GameObject* model = Answer(0);
    auto* inst = model->GetComponent<AnimationInstancing::AnimationInstancing>();
    // Drops the "stay" played on arrival, so that the counts below cover just the three calls of
    // this test.
    played.clear();
    r->PlayAnimation("run", false, 2.0f);
    // The name is already current and force is false, so nothing is added to played, but the speed
    // still goes from 2.0 to 1.5 on the instancing component.
    r->PlayAnimation("run", false, 1.5f);
    EXPECT_EQ(played, (std::vector<std::string>{"run"}));
    EXPECT_FLOAT_EQ(inst->speedParmaeterEx, 1.5f);
    // With force the same name is played again, which makes the second entry.
    r->PlayAnimation("run", true, 1.0f);
    EXPECT_EQ(played.size(), 2u);
    EXPECT_EQ(sides, (std::vector<std::pair<bool, bool>>{{false, false}}));
}

// Covers a hide that overtakes the loading. The arrival callback has to notice that the render is
// hidden, put the model away and only then make the render available for reuse.
TEST_F(CutVxRenderTest, ModelArrivingAfterTheHideStaysHiddenAndJoinsTheQueue) {
    CutVxSoldierRender* r = CutVxSoldierRender::GetSoldier("PikemanModel", "Neutral");
    r->SetModel(root, "PikemanModel", CutVx::ColorCampType::Neutral, 2, 0.5f);
    r->Hide();  // the fighter died before its model came
    // A render without a model is not queued yet. If it were, GetSoldier could hand it to another
    // fighter while the first request was still open.
    EXPECT_EQ(CutVxSoldierRender::QueuedCount(r->model_key()), 0u);
    engine::GameObject* model = Answer(0);
    EXPECT_FALSE(model->ActiveSelf()) << "no ghost on the field";
    EXPECT_EQ(model->GetTransform()->Parent(), nullptr);
    // Not even "stay" was started, so the arrival of a hidden render's model skips the normal
    // start-up.
    EXPECT_TRUE(played.empty());
    EXPECT_EQ(CutVxSoldierRender::QueuedCount(r->model_key()), 1u);
    EXPECT_EQ(CutVxSoldierRender::GetSoldier("PikemanModel", "Neutral"), r);
}

TEST_F(CutVxRenderTest, ModelArrivingAfterThePoolWasClearedIsDropped) {
    CutVxSoldierRender* r = CutVxSoldierRender::GetSoldier("Hero1001", "Enemy");
    r->SetModel(root, "Hero1001", CutVx::ColorCampType::Enemy, 1, 0.6f);
    // After these two calls r must not be used again, although the request it made is still open
    // in callbacks. The callback has to work out by itself that its render is gone.
    r->Release();
    Pool::ClassObjPool<CutVxSoldierRender>::Clear();
    auto* go = engine::GameObject::Create("late");
    const engine::Ref<engine::GameObject> late(go);  // the frame frees a destroyed object
    callbacks[0](go);
    // Destruction may be put off to the frame, so one frame is run before looking.
    player.RunFrame();
    // The test for an empty reference must come first, since the object may already be freed. If
    // it still exists, it has to be marked for destruction.
    EXPECT_TRUE(!late || late->IsMarkedForDestroy());
}

// A model whose first child holds the four part meshes of type 1.
engine::Transform* CutVxSkinnedModel(const std::string& model,
                                     std::vector<engine::SkinnedMeshRenderer*>& parts) {
    auto* top = engine::GameObject::Create("model");
    auto* holder = engine::GameObject::Create("mesh");
    holder->GetTransform()->SetParent(top->GetTransform());
    // The order is body, weapon, second weapon, head, the same as the four columns of the want
    // table, so parts[p] can be compared with want[p].
    for (const char* suffix : {"", "_w", "_w2", "_h"}) {
        auto* part = engine::GameObject::Create(model + suffix);
        part->GetTransform()->SetParent(holder->GetTransform());
        auto* r = part->AddComponent<engine::SkinnedMeshRenderer>();
        // Each part gets a fresh material without a "_Tag". The tests rely on that reading as 0,
        // which marks a part that received no copy.
        r->SetSharedMaterial(std::make_shared<engine::Material>(nullptr));
        parts.push_back(r);
    }
    return top->GetTransform();
}

TEST(CutVxSkinUtilTest, CopiesTheMaterialTableOntoTheParts) {
    engine::Player player;
    ModelChangedSkinUtil::MaterialSet set;
    auto fill = [](ModelChangedSkinUtil::Materials& m, const char* tag) {
        // Eight materials give the indexes 0 to 7. In the table the body index is the degree less
        // one: degree 3 copies index 2, while degree 9 would need index 8, just past the end.
        for (int i = 0; i < 8; ++i) {
            auto mat = std::make_shared<engine::Material>(nullptr);
            mat->SetFloat("_Tag", static_cast<float>(i + 1));  // 0: never copied
            mat->SetFloat(tag, 1.0f);
            m.push_back(mat);
        }
    };
    fill(set.infantry, "_Inf");
    fill(set.archer, "_Arc");
    fill(set.cavalry, "_Cav");
    fill(set.pikeman, "_Pik");
    // The table: body, weapon, second weapon, head: the index copied, or -1 for none.
    const struct {
        const char* model;
        int degree;
        int want[4];
    } cases[] = {
        {"InfantryModel", 3, {2, 4, -1, -1}},  {"InfantryModel", 2, {1, -1, -1, -1}},
        {"PikemanModel", 1, {0, -1, -1, -1}},  {"ArcherModel", 1, {0, -1, -1, -1}},
        {"ArcherModel", 3, {2, 5, 5, -1}},     {"CavalryModel", 2, {1, -1, -1, 4}},
        {"CavalryModel", 9, {-1, -1, -1, -1}},  // past the arrays: nothing, no crash
        {"GiantModel", 2, {-1, -1, -1, -1}},
    };
    for (const auto& c : cases) {
        std::vector<engine::SkinnedMeshRenderer*> parts;
        engine::Transform* t = CutVxSkinnedModel(c.model, parts);
        ModelChangedSkinUtil::CopyTextures(t, 1, c.model, c.degree, set);
        for (int p = 0; p < 4; ++p) {
            const float tag = parts[static_cast<std::size_t>(p)]->GetMaterial()->GetFloat("_Tag");
            // Index 2 was tagged 3, so want + 1 is the tag to expect. A want of -1 becomes 0, the
            // reading of an untouched part.
            EXPECT_EQ(tag, static_cast<float>(c.want[p] + 1)) << c.model << " " << c.degree << " part " << p;
        }
    }
    // Type 2 builds its names with a two-digit degree and a "_low" ending, unlike type 1, which
    // uses the model name plus suffix as in CutVxSkinnedModel. Type 3 yields no names.
    EXPECT_EQ(ModelChangedSkinUtil::PartNames(2, "ArcherModel", 3),
              (std::vector<std::string>{"ArcherModel_03_low", "ArcherModel_03_w_low", "ArcherModel_03_w2_low",
                                        "ArcherModel_03_h_low"}));
    EXPECT_TRUE(ModelChangedSkinUtil::PartNames(3, "ArcherModel", 3).empty());
}

// The live scene's arrays answer a plain model, the battle's enemy manager a skinned one; with
// the scene gone there is nothing to copy from.
TEST(CutVxSkinUtilTest, PlainModelsTakeTheScenesArraysAndSkinnedOnesTheEnemyManagers) {
    engine::Player player;
    // Five materials numbered upward from the given tag, so a reading shows both source and index:
    // 10 to 14 come from the scene, 20 to 24 from the enemy manager.
    auto tagged = [](float tag) {
        ModelChangedSkinUtil::Materials m;
        for (int i = 0; i < 5; ++i) {
            auto mat = std::make_shared<engine::Material>(nullptr);
            mat->SetFloat("_Tag", tag + static_cast<float>(i));
            m.push_back(mat);
        }
        return m;
    };
    auto* sceneObject = engine::GameObject::Create("CutVx");
    auto* scene = sceneObject->AddComponent<CutVxGameScene>();
    scene->materialsInfantry = tagged(10.0f);
    auto* enemies = engine::GameObject::Create("EnemyManager")->AddComponent<EnemyManager>();
    EnemyManager::instance = enemies;
    enemies->materialsInfantry = tagged(20.0f);
    const struct {
        bool isSkin;
        float body, weapon;
    } cases[] = {{false, 12.0f, 14.0f}, {true, 22.0f, 24.0f}};
    for (const auto& c : cases) {
        std::vector<engine::SkinnedMeshRenderer*> parts;
        engine::Transform* t = CutVxSkinnedModel("InfantryModel", parts);
        // Degree 3 infantry takes index 2 for the body and 4 for the weapon, hence 12 and 14 from
        // the scene or 22 and 24 from the manager.
        ModelChangedSkinUtil::OnChangeTexture(t, 1, "InfantryModel", 3, c.isSkin);
        EXPECT_EQ(parts[0]->GetMaterial()->GetFloat("_Tag"), c.body) << c.isSkin;
        EXPECT_EQ(parts[1]->GetMaterial()->GetFloat("_Tag"), c.weapon) << c.isSkin;
    }
    engine::Object::Destroy(sceneObject);
    // The destroyed scene is processed in the frame, so sceneMaterials can be checked only after
    // it.
    player.RunFrame();
    EXPECT_FALSE(ModelChangedSkinUtil::sceneMaterials) << "taken away with the scene";
    std::vector<engine::SkinnedMeshRenderer*> parts;
    engine::Transform* t = CutVxSkinnedModel("InfantryModel", parts);
    ModelChangedSkinUtil::OnChangeTexture(t, 1, "InfantryModel", 3, false);
    EXPECT_EQ(parts[0]->GetMaterial()->GetFloat("_Tag"), 0.0f);
    // The pointer is static and would outlast this test's objects, so it is reset before they go.
    EnemyManager::instance = nullptr;
}

}  // namespace
