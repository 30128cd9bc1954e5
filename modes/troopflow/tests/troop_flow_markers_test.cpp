// The troop-flow scenes' markers: the entrance effect switch (also from a real Lua VM), the slot
// cells' two-state look and the cell map made on start; the test enemy view's atlases.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "assets/tests/asset_fixture.h"
#include "modes/troopflow/troop_enemy_atlas.h"
#include "modes/troopflow/troop_flow_markers.h"
#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "platform/core/transform.h"
#include "platform/io/text_asset.h"
#include "platform/render/material.h"
#include "platform/render/renderer.h"
#include "platform/render/sprite.h"
#include "platform/resource/resources.h"
#include "platform/testing/scratch_dir.h"
#include "script/lua/lua_env.h"
#include "script/lua/script_binder.h"

namespace {

// Gives the switch three effect objects that are all active at the start, so the first ShowAnim
// also has to turn two of them off. Shown() turns their state into a text such as "010", which one
// comparison can check.
class TroopMarkersTest : public ::testing::Test {
protected:
    TroopMarkersTest() {
        anim = engine::GameObject::Create("EnterAnim")->AddComponent<TroopFlowEnterAnim>();
        for (const char* name : {"Enter1", "Enter2", "Enter3"}) {
            engine::GameObject* go = engine::GameObject::Create(name);
            go->SetActive(true);
            effects.push_back(go);
        }
        anim->effect1 = effects[0];
        anim->effect2 = effects[1];
        anim->effect3 = effects[2];
    }
    // "1" or "0" per effect object, in order.
    std::string Shown() const {
        std::string s;
        for (const engine::GameObject* go : effects)
            s += go->ActiveSelf() ? '1' : '0';
        return s;
    }

    // As a member it is built before the constructor body runs, so the player exists when the
    // first object is created.
    engine::Player player;
    TroopFlowEnterAnim* anim = nullptr;
    std::vector<engine::GameObject*> effects;
};

TEST_F(TroopMarkersTest, ShowAnimSwitchesOneStageOnAndOnlySetOnesOff) {
    anim->ShowAnim(1);
    EXPECT_EQ(Shown(), "100");
    anim->ShowAnim(2);
    EXPECT_EQ(Shown(), "010");
    // 0 and 4 lie just outside the stages 1 to 3 on either side.
    anim->ShowAnim(0);
    EXPECT_EQ(Shown(), "010") << "no such stage: unchanged";
    anim->ShowAnim(4);
    EXPECT_EQ(Shown(), "010");
    anim->ShowAnim(1);
    anim->effect2 = nullptr;
    // Switched on by hand, which makes the state "110". ShowAnim(3) turns the first off and the
    // third on but cannot reach the second, so "011" is expected.
    effects[1]->SetActive(true);
    anim->ShowAnim(3);
    EXPECT_EQ(Shown(), "011") << "effect2 unset: left as it was";
}

TEST_F(TroopMarkersTest, TheScriptsSwitchTheStagesAndReadAndWriteTheEffects) {
    lua::LuaEnv env;
    // Has to come before the script uses `anim`, since it makes the fields and ShowAnim known to
    // Lua.
    TroopFlowEnterAnim::BindScript(env.Binder());
    env.SetGlobal("anim", anim);
    env.SetGlobal("second", effects[1]);
    env.DoString("anim.effect3 = nil anim:ShowAnim(2)", "enter");
    EXPECT_EQ(anim->effect3.Get(), nullptr);
    // All three were on. Stage 2 turns off the first, while the third is no longer held by any
    // field and stays as it was.
    EXPECT_EQ(Shown(), "011");
    // The same object reaches Lua by two ways, as a global and through the field, and both have to
    // compare equal there.
    EXPECT_TRUE(env.DoString("return anim.effect2 == second and anim.effect3 == nil", "read")[0].As<bool>());
    env.DoString("anim.effect3 = anim.effect1 anim:ShowAnim(3)", "swap");
    EXPECT_EQ(anim->effect3.Get(), effects[0]);
    // The shared object must end up on, so it has to be switched on after it is switched off as
    // effect1. The third object still belongs to no field and keeps its 1.
    EXPECT_EQ(Shown(), "101") << "effect1 and effect3 are one object: stage 3 shows it";
}

TEST_F(TroopMarkersTest, ACellShowsPlusOrEmptyWhereItHasSuchAMaterial) {
    engine::GameObject* go = engine::GameObject::Create("Cell");
    // Added before the cell, because the cell looks for its renderer when it wakes.
    auto* renderer = go->AddComponent<engine::MeshRenderer>();
    auto look = std::make_shared<engine::Material>(nullptr);
    renderer->SetSharedMaterial(look);
    auto* cell = go->AddComponent<TroopFlowSlotMap>();
    ASSERT_EQ(cell->mMeshRenderer.Get(), renderer) << "fetched on wake";
    // True selects material 2 and false selects material 0. With two materials index 2 does not
    // exist, so the state changes but the look does not.
    cell->mSlotStyles = {std::make_shared<engine::Material>(nullptr),
                         std::make_shared<engine::Material>(nullptr)};
    cell->SetStatus(true);
    EXPECT_TRUE(cell->getStatus());
    EXPECT_EQ(renderer->SharedMaterial(), look) << "style 2 is beyond two materials: the look stays";
    cell->SetStatus(false);
    EXPECT_FALSE(cell->getStatus());
    EXPECT_EQ(renderer->SharedMaterial(), cell->mSlotStyles[0]);
    // The third material makes index 2 valid, and the same call now changes the look.
    cell->mSlotStyles.push_back(std::make_shared<engine::Material>(nullptr));
    cell->SetStatus(true);
    EXPECT_EQ(renderer->SharedMaterial(), cell->mSlotStyles[2]);
}

TEST_F(TroopMarkersTest, AStartedMapHoldsFifteenRowsOfTenDefaultCells) {
    auto* map = engine::GameObject::Create("TroopFlowMap")->AddComponent<TroopFlowMap>();
    EXPECT_TRUE(map->mSlotMap.empty()) << "filled when it starts";
    // The map is filled on its start, which comes with the first frame and not with AddComponent.
    player.RunFrame();
    ASSERT_EQ(map->mSlotMap.size(), 15u);
    for (const auto& row : map->mSlotMap) {
        ASSERT_EQ(row.size(), 10u);
        // These cells are bare objects without a game object or renderer, unlike the one in the
        // test above, so code that walks the map must expect null from both.
        for (const auto& cell : row) {
            ASSERT_NE(cell, nullptr);
            EXPECT_EQ(cell->size, (engine::Vector2{10.0f, 10.0f}));
            EXPECT_FALSE(cell->getStatus());
            EXPECT_EQ(cell->mMeshRenderer.Get(), nullptr);
            EXPECT_EQ(cell->GetGameObject(), nullptr);
        }
    }
    map->mSlotMap[3][4]->SetStatus(true);  // no renderer: only the state
    EXPECT_TRUE(map->mSlotMap[3][4]->getStatus());
}

// Writes one picture and three small atlases into a scratch directory and makes that the content
// root, so the view loads known frames.
class TroopEnemyAtlasTest : public ::testing::Test {
protected:
    TroopEnemyAtlasTest() {
        engine::ContentRoot::SetPath(dir.Path());
        // Resources loaded by an earlier test would otherwise be answered from the cache instead
        // of from the scratch files.
        engine::Resources::UnloadBuiltIn();
        // The picture is 8 wide and 2 high, just enough for the largest atlas: four frames of
        // width 2, the last from x = 6 to 8.
        dir.Write("Resources/ceshi/frames.png", asset_test::PngBytes(8, 2));
        Atlas("sprites_gui1_atlas", 3);
        Atlas("sprites_gui2_atlas", 2);
        Atlas("sprites_attack_atlas", 4);
    }
    // Unloads what came from the scratch files before the content root goes back to its usual
    // place.
    ~TroopEnemyAtlasTest() override {
        engine::Resources::UnloadBuiltIn();
        engine::ContentRoot::Reset();
    }
    // Writes `count` frames of 2 by 2 side by side. A count of 2 gives name0 at [0, 0, 2, 2] and
    // name1 at [2, 0, 2, 2], with a comma before every frame but the first.
    void Atlas(const std::string& name, int count) {
        std::string sprites;
        for (int i = 0; i < count; ++i)
            sprites += (i ? ", " : "") + std::string(R"({"name": ")") + name + std::to_string(i) +
                       R"(", "rect": [)" + std::to_string(i * 2) + ", 0, 2, 2]}";
        dir.Write("Resources/ceshi/" + name + ".spriteatlas",
                  R"({"texture": "ceshi/frames.png", "sprites": [)" + sprites + "]}");
    }

    engine::test::ScratchDir dir;
    engine::Player player;
};

TEST_F(TroopEnemyAtlasTest, OnAwakeTakesThePicturesAndTheFramesOfTheTestAtlases) {
    engine::GameObject* go = engine::GameObject::Create("Enemy");
    engine::GameObject* picture = engine::GameObject::Create("TroopEnemy");
    // The view finds its pictures as named children, so both have to be attached before OnAwake is
    // called.
    picture->GetTransform()->SetParent(go->GetTransform(), false);
    auto* renderer = picture->AddComponent<engine::SpriteRenderer>();
    engine::GameObject::Create("TroopEnemy2")->GetTransform()->SetParent(go->GetTransform(), false);
    auto* view = go->AddComponent<TroopEnemyAtlas>();
    player.RunFrame();
    EXPECT_TRUE(view->sprites.empty()) << "the engine's wake does not run OnAwake";
    // Called by hand, since a frame of the player leaves the lists empty.
    view->OnAwake();
    EXPECT_EQ(view->enemySprite.Get(), picture->GetTransform());
    ASSERT_NE(view->enemySprite2.Get(), nullptr);
    EXPECT_EQ(view->spriteR.Get(), renderer);
    EXPECT_EQ(view->spriteR2.Get(), nullptr) << "the second picture has no renderer";
    ASSERT_EQ(view->sprites.size(), 3u);
    EXPECT_EQ(view->sprites[0]->Name(), "sprites_gui1_atlas0");
    ASSERT_EQ(view->sprites2.size(), 2u);
    EXPECT_EQ(view->sprites2[1]->Name(), "sprites_gui2_atlas1");
    // The four frames of the attack atlas set the length of this list. Its entries compare equal
    // to empty ones, so a reader must not expect pictures in it.
    EXPECT_EQ(view->sprites_attack, TroopEnemyAtlas::Sprites(4));
    EXPECT_EQ(view->sprites_die, TroopEnemyAtlas::Sprites(4)) << "as many empty places as attack frames";
    EXPECT_EQ(view->animFrames, 13);
    EXPECT_EQ(view->moduleId, 100);
    EXPECT_FLOAT_EQ(view->moveAScales[4], 3.2f);
    EXPECT_FLOAT_EQ(view->movePosZs[0], 110.0f);
}

}  // namespace
