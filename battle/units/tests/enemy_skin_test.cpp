// Enemy looks: soldier materials by degree (body, weapons, head), the low-detail part names,
// textures by list, merged materials made once per model, instanced enemies by type, the scripts'
// "EnemySkinMgr" for unknown models, and a look that does not fit its arrays.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "assets/pool_manager.h"
#include "battle/units/enemy.h"
#include "battle/units/i_battle_flow_links.h"
#include "battle/units/i_presentation_links.h"
#include "battle/units/tests/units_fixture.h"
#include "platform/anim/animation_instancing_mgr.h"
#include "platform/base/debug_log.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/render/material.h"
#include "platform/render/renderer.h"
#include "script/lua/lua_env.h"
#include "script/zlua_mgr.h"
#include "util/abs_com_mono.h"

namespace {

using Materials = std::vector<std::shared_ptr<engine::Material>>;

// The tests recognise a material by its name alone, so each one made here needs a name that tells
// where it came from.
std::shared_ptr<engine::Material> NewMaterial(const std::string& name) {
    auto m = std::make_shared<engine::Material>(nullptr);
    m->SetName(name);
    return m;
}

// Arrays of named materials ("Archer0" .. "Archer7"), texture lists, and the look calls kept.
class LookFlow : public IBattleFlowLinks {
public:
    LookFlow() {
        // Each array gets eight entries, so the valid indices are 0 to 7. The tests for looks that
        // do not fit depend on this size.
        for (const char* array : {"Infantry", "Pikeman", "Archer", "Cavalry", "Bird"}) {
            Materials& list = arrays[std::string("materials") + array];
            for (int i = 0; i < 8; ++i)
                list.push_back(NewMaterial(std::string(array) + std::to_string(i)));
        }
        keys["key_texturesNvWa"] = {"nvwa_tex"};
        // Holds one key on purpose: the body has a texture but the head, which needs a second key,
        // has none.
        keys["key_texturesChengJiSiHan"] = {"cjsh_body"};
    }
    // An unknown name gives null rather than an empty list. The pointer aims into the map and
    // stays valid as long as that entry exists.
    const Materials* EnemyMaterials(std::string_view name) override {
        auto it = arrays.find(std::string(name));
        return it == arrays.end() ? nullptr : &it->second;
    }
    const std::vector<std::string>* EnemyTextureKeys(std::string_view name) override {
        auto it = keys.find(std::string(name));
        return it == keys.end() ? nullptr : &it->second;
    }
    // Nothing is applied to the renderer; the call is kept as text, such as "texture NvWaModel
    // nvwa_tex", so a test can compare the whole sequence. A null renderer is written as "none".
    void SetMainTextureR(engine::Renderer* r, const std::string& key) override {
        looks.push_back("texture " + (r ? r->GetGameObject()->Name() : std::string("none")) + " " + key);
    }
    void SetMaterial(engine::SkinnedMeshRenderer* r, const std::string& key, bool) override {
        looks.push_back("material " + (r ? r->GetGameObject()->Name() : std::string("none")) + " " + key);
    }
    // A miss returns null, which is the sign for the enemy to merge its materials and hand the
    // result to SaveMaterial. The next enemy of the same key then gets a hit.
    std::shared_ptr<engine::Material> TryGetMaterial(const std::string& key) override {
        ++asked;
        auto it = merged.find(key);
        return it == merged.end() ? nullptr : it->second;
    }
    void SaveMaterial(const std::string& key, std::shared_ptr<engine::Material> m) override {
        merged[key] = m;
    }

    std::map<std::string, Materials> arrays;
    std::map<std::string, std::vector<std::string>> keys;
    std::map<std::string, std::shared_ptr<engine::Material>> merged;
    std::vector<std::string> looks;
    int asked = 0;
};

// Stands in for the merging of materials. It keeps the number of inputs of each call and numbers
// its results, so "merged1" can only come from the first merge.
class Combiner : public IPresentationLinks {
public:
    std::shared_ptr<engine::Material> CombineMaterial(const Materials& materials) override {
        inputs.push_back(materials.size());
        return NewMaterial("merged" + std::to_string(inputs.size()));
    }
    std::vector<std::size_t> inputs;
};

// Its presence on the model makes an enemy count as instanced. The animation calls do nothing;
// only the binding is kept.
class Avatar : public AbsComMono, public engine::IAnimationInstancing {
public:
    void PlayAnimation(std::string_view) override {}
    void Pause() override {}
    void Resume() override {}
    bool IsPaused() const override { return false; }
    void SetInstance(std::string_view modelName, bool isEnemy, bool second) override {
        // The two digits are the enemy flag and the second flag, so "NvWaModel_pool 10" means an
        // enemy bound without the second flag.
        bound = std::string(modelName) + (isEnemy ? " 1" : " 0") + (second ? "1" : "0");
    }
    std::string bound;
};

class EnemySkinTest : public units_test::UnitsFixture {
protected:
    EnemySkinTest() {
        // The members have initialisers in the class, so both objects already exist when the
        // constructor body registers them.
        BattleLinks::SetFlow(flow);
        BattleLinks::SetPresentation(combiner);
    }
    ~EnemySkinTest() override {
        // Only tests that called Merging have this object. It is removed at once, so that its
        // merging flag does not reach the next test.
        if (poolObject) engine::Object::DestroyImmediate(poolObject);
    }

    // A host named host whose model holds a skinned part of each name, each in its own material.
    Enemy* Dressed(const std::string& host, const std::vector<std::string>& parts, bool avatar = false) {
        auto* go = engine::GameObject::Create(host);
        auto* model = engine::GameObject::Create("model");
        // The model has to be the host's first child, because MaterialOf and the avatar lookup
        // both go through GetChild(0).
        model->GetTransform()->SetParent(go->GetTransform(), false);
        for (const std::string& name : parts) {
            auto* part = engine::GameObject::Create(name);
            part->GetTransform()->SetParent(model->GetTransform(), false);
            // The "own " prefix marks a part that no look has touched: a test that still reads it
            // knows the material was left alone.
            part->AddComponent<engine::SkinnedMeshRenderer>()->SetSharedMaterial(NewMaterial("own " + name));
        }
        if (avatar) model->AddComponent<Avatar>();
        // The enemy is attached last, so the model, its parts and the avatar are already in place
        // when it wakes.
        return Attach<Enemy>(go);
    }
    // Gives distinct answers for a missing part ("no part"), a renderer without a material
    // ("none") and a named material, so that a failed check shows which of them happened. A part
    // that is found must carry a skinned renderer.
    static std::string MaterialOf(Enemy* e, const std::string& part) {
        engine::Transform* t = e->Transform()->GetChild(0)->Find(part);
        if (!t) return "no part";
        auto m = t->GetGameObject()->GetComponent<engine::SkinnedMeshRenderer>()->SharedMaterial();
        return m ? m->Name() : "none";
    }
    // Returns body, weapon, second weapon and head in that order, and the tests index the list by
    // it. The suffix comes last: degree 2 with "_low" gives "InfantryModel_02_low" and then
    // "InfantryModel_02_w_low".
    static std::vector<std::string> Soldier(const std::string& model, int degree,
                                            const std::string& suffix = "") {
        const std::string base = model + "_0" + std::to_string(degree);
        return {base + suffix, base + "_w" + suffix, base + "_w2" + suffix, base + "_h" + suffix};
    }
    // Has to run before InitSkin, which takes the merging path only when the pool manager asks for
    // it.
    void Merging() {
        poolObject = engine::GameObject::Create("PoolManager");
        poolObject->AddComponent<PoolManager>()->IsNeedMerger = true;
    }

    std::shared_ptr<LookFlow> flow = std::make_shared<LookFlow>();
    std::shared_ptr<Combiner> combiner = std::make_shared<Combiner>();
    engine::GameObject* poolObject = nullptr;
};

TEST_F(EnemySkinTest, SoldierMaterialsFollowTheDegree) {
    struct Case {
        const char* model;
        int degree;
        const char* body;
        const char* weapon;
        const char* weapon2;
        const char* head;
    };
    // The body takes entry degree - 1, so degree 3 gives "Archer2". The other parts differ by
    // model: at degree 3 the archer changes both weapons and the infantry only the first, while
    // the cavalry at degree 2 changes its head. An "own" name means the part must stay as it was.
    const Case cases[] = {
        {"ArcherModel", 1, "Archer0", "own ArcherModel_01_w", "own ArcherModel_01_w2",
         "own ArcherModel_01_h"},
        {"ArcherModel", 3, "Archer2", "Archer5", "Archer5", "own ArcherModel_03_h"},
        {"InfantryModel", 2, "Infantry1", "own InfantryModel_02_w", "own InfantryModel_02_w2",
         "own InfantryModel_02_h"},
        {"InfantryModel", 3, "Infantry2", "Infantry4", "own InfantryModel_03_w2", "own InfantryModel_03_h"},
        {"PikemanModel", 2, "Pikeman1", "own PikemanModel_02_w", "own PikemanModel_02_w2",
         "own PikemanModel_02_h"},
        {"CavalryModel", 2, "Cavalry1", "own CavalryModel_02_w", "own CavalryModel_02_w2", "Cavalry4"},
    };
    for (const Case& c : cases) {
        const auto parts = Soldier(c.model, c.degree);
        Enemy* e = Dressed("enemy", parts);
        e->InitSkin(2, c.model, c.degree, c.model);
        EXPECT_EQ(MaterialOf(e, parts[0]), c.body) << c.model << " " << c.degree;
        EXPECT_EQ(MaterialOf(e, parts[1]), c.weapon) << c.model << " " << c.degree;
        EXPECT_EQ(MaterialOf(e, parts[2]), c.weapon2) << c.model << " " << c.degree;
        EXPECT_EQ(MaterialOf(e, parts[3]), c.head) << c.model << " " << c.degree;
    }
}

TEST_F(EnemySkinTest, ALowDetailHostLooksUpTheLowParts) {
    const auto low = Soldier("InfantryModel", 2, "_low");
    // The host's name decides which part names are searched; "_low" in it adds that suffix to each
    // of them.
    Enemy* e = Dressed("InfantryModel_low(Clone)", low);
    e->OnChangeSkin(2, "InfantryModel", 2);
    EXPECT_EQ(MaterialOf(e, low[0]), "Infantry1");

    // The parts are the same low ones, but this host's name lacks "_low". The search for
    // "InfantryModel_02" finds nothing and the material stays.
    Enemy* plain = Dressed("InfantryModel(Clone)", low);
    plain->OnChangeSkin(2, "InfantryModel", 2);
    EXPECT_EQ(MaterialOf(plain, low[0]), "own InfantryModel_02_low") << "no body part by the plain names";
}

TEST_F(EnemySkinTest, HeroModelsTakeTheirTextureListAndModManUsesNvWas) {
    for (const char* model : {"NvWaModel", "ModManModel"}) {
        flow->looks.clear();
        Enemy* e = Dressed("enemy", {model, std::string(model) + "_w"});
        e->OnChangeSkin(1, model, 1);
        // The whole list is compared, so this also shows that the "_w" part, though present, gets
        // no texture call.
        EXPECT_EQ(flow->looks, (std::vector<std::string>{"texture " + std::string(model) + " nvwa_tex"}));
    }
}

TEST_F(EnemySkinTest, TheSecondEnemyOfAModelTakesTheSavedMergedMaterial) {
    Merging();
    const auto parts = Soldier("ArcherModel", 2);
    Enemy* first = Dressed("enemy", parts);
    first->GameObject()->AddComponent<engine::SkinnedMeshRenderer>();
    // The first enemy is given its combined renderer by hand. The second is not, so InitSkin has
    // to find the one on its own host.
    first->combinSkinned = first->GameObject()->GetComponent<engine::SkinnedMeshRenderer>();
    first->InitSkin(2, "ArcherModel", 2, "ArcherModel");
    EXPECT_EQ(MaterialOf(first, parts[0]), "Archer1");
    // Merging comes after dressing and takes the body, both weapons and the head together as four
    // inputs.
    ASSERT_EQ(combiner->inputs, (std::vector<std::size_t>{4u})) << "every part's material";
    EXPECT_EQ(first->combinSkinned->SharedMaterial()->Name(), "merged1");

    Enemy* second = Dressed("enemy", parts);
    second->GameObject()->AddComponent<engine::SkinnedMeshRenderer>();
    second->InitSkin(2, "ArcherModel", 2, "ArcherModel");
    // With a saved merged material the separate parts no longer matter, so dressing is skipped and
    // the body keeps the material it was made with.
    EXPECT_EQ(MaterialOf(second, parts[0]), "own ArcherModel_02") << "not dressed again";
    EXPECT_EQ(combiner->inputs.size(), 1u) << "made once per model";
    ASSERT_TRUE(second->combinSkinned);
    EXPECT_EQ(second->combinSkinned->SharedMaterial()->Name(), "merged1");
}

TEST_F(EnemySkinTest, InstancedEnemiesAreDressedByTypeAndBoundToTheirModel) {
    // A god hero drawn by instancing keeps its look; a hero of type 1 is dressed.
    Enemy* god = Dressed("enemy", {"NvWaModel"}, true);
    god->InitSkin(20, "NvWaModel", 1, "NvWaModel_pool");
    EXPECT_TRUE(flow->looks.empty());
    auto* avatar = god->Transform()->GetChild(0)->GetGameObject()->GetComponent<Avatar>();
    // The binding uses the fourth argument, the pooled model's name, and not the model name that
    // chooses the look.
    EXPECT_EQ(avatar->bound, "NvWaModel_pool 10");

    Enemy* hero = Dressed("enemy", {"NvWaModel"}, true);
    // The list needs no clearing before this call, because the god above added nothing to it.
    hero->InitSkin(1, "NvWaModel", 1, "NvWaModel_pool");
    EXPECT_EQ(flow->looks, (std::vector<std::string>{"texture NvWaModel nvwa_tex"}));

    // The same god drawn by skinned meshes is dressed like a type-1 hero.
    flow->looks.clear();
    Enemy* skinned = Dressed("enemy", {"NvWaModel"});
    // Same type and model as the god above, but without an Avatar; the way the model is drawn
    // decides whether type 20 is dressed.
    skinned->InitSkin(20, "NvWaModel", 1, "NvWaModel_pool");
    EXPECT_EQ(flow->looks, (std::vector<std::string>{"texture NvWaModel nvwa_tex"}));
}

TEST_F(EnemySkinTest, AnInstancedEnemyWithoutABodyIsLogged) {
    engine::LogCapture log;
    // The only part has a name that matches no body, so the search for the body fails.
    Enemy* e = Dressed("enemy", {"Other"});
    e->OnChangeTexture(1, "NvWaModel", 1);
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, "model bodyName null"), 1u);
    EXPECT_TRUE(flow->looks.empty()) << "a look that needs the body does nothing";

    e->OnChangeSkin(1, "NvWaModel", 1);
    // The capture counts from the start of the test, so a count still at 1 means OnChangeSkin
    // added no line.
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, "model bodyName null"), 1u)
        << "the skin stops silently";
}

TEST_F(EnemySkinTest, ALookThatDoesNotFitItsArraysIsReportedOnceAndNotApplied) {
    engine::LogCapture log;
    for (int i = 0; i < 2; ++i) {
        // Degree 9 asks for body entry 8, one past the last of the eight entries. The loop does
        // this twice with fresh enemies to show that the report is kept per look and not per unit.
        const auto parts = Soldier("InfantryModel", 9);
        Enemy* e = Dressed("enemy", parts);
        e->OnChangeSkin(2, "InfantryModel", 9);
        EXPECT_EQ(MaterialOf(e, parts[0]), "own InfantryModel_09") << "the look is left as it was";
    }
    // A list with too few keys: the head texture of ChengJiSiHan needs a second key.
    Enemy* e = Dressed("enemy", {"ChengJiSiHanModel", "ChengJiSiHanModel_h"});
    e->OnChangeSkin(1, "ChengJiSiHanModel", 1);
    // Not even the body texture is set, although its key exists: a look is applied whole or not at
    // all.
    EXPECT_TRUE(flow->looks.empty());
    const auto lines = log.Lines();
    std::vector<std::string> errors;
    for (const auto& l : lines)
        if (l.level == engine::LogLevel::Error) errors.push_back(l.text);
    // Three looks were refused but only two lines are expected, as the second infantry repeats the
    // first. The assert guards the indexing below.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("InfantryModel"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("degree 9"), std::string::npos) << errors[0];
    EXPECT_NE(errors[1].find("ChengJiSiHanModel"), std::string::npos) << errors[1];
}

TEST_F(EnemySkinTest, UnknownModelsGoToTheScriptsWithTheirParts) {
    ZluaMgr::Instance().Init();
    // The script table records each call as one line. Objects are reduced to whether they are nil,
    // so the expected text shows which parts were found without comparing the objects themselves.
    ZluaMgr::Instance().LoadString(R"(
EnemySkinMgr = { calls = {} }
local function keep(name)
  return function(wear, model, id, host, body, weapon, weapon2, head)
    EnemySkinMgr.calls[#EnemySkinMgr.calls + 1] = table.concat({ name, tostring(wear), model, tostring(id),
      tostring(host ~= nil), tostring(body ~= nil), tostring(weapon ~= nil), tostring(weapon2 ~= nil),
      tostring(head ~= nil) }, ",")
  end
end
EnemySkinMgr.OnChangeSkin = keep("skin")
EnemySkinMgr.SetMaterial = keep("texture")
function Calls() return table.concat(EnemySkinMgr.calls, "|") end
)");
    Enemy* e = Dressed("enemy", {"DiaoChanModel", "DiaoChanModel_h"});
    e->OnChangeSkin(1, "DiaoChanModel", 1);
    // No part of the host carries this name, so the body and the other parts reach the script as
    // nil, while the host itself is still passed.
    e->OnChangeTexture(1, "GuanYuModel_01", 1);
    const std::string calls =
        ZluaMgr::Instance().LuaEnv()->DoString("return Calls()", "calls")[0].As<std::string>();
    EXPECT_EQ(calls,
              "skin,0,DiaoChanModel,0,true,true,false,false,true|texture,0,GuanYuModel_01,0,true,false,false,"
              "false,false");
}

// A degree comes from a monster row or the scripts' PVP data and may be any int32: the indices it
// gives are refused by the arrays' bounds as they are, never wrapped into them.
TEST_F(EnemySkinTest, ExtremeDegreesAreRefusedByTheArraysBounds) {
    using Limits = std::numeric_limits<std::int32_t>;
    struct Case {
        std::int32_t degree;
        const char* index;  // the first index refused, as reported
    };
    // The body index is degree - 1. For the smallest int32 that is -2147483649, which does not fit
    // in 32 bits, so the subtraction must be done in a wider type to be reported like this.
    for (const Case c : {Case{Limits::min(), "[-2147483649]"}, Case{Limits::max(), "[2147483646]"}}) {
        SCOPED_TRACE(c.degree);
        engine::LogCapture log;
        // Earlier reports would silence repeated ones, so the memory is emptied to make the count
        // below exact for each degree.
        Enemy::reportedLooks.clear();
        for (const char* model :
             {"InfantryModel", "PikemanModel", "ArcherModel", "CavalryModel", "BirdModel"}) {
            const auto parts = Soldier(model, c.degree);
            Enemy* e = Dressed("enemy", parts);
            e->OnChangeSkin(2, model, c.degree);
            for (const std::string& part : parts)
                EXPECT_EQ(MaterialOf(e, part), "own " + part) << model;
        }
        // BirdModel was already reported at this degree in the loop above. Without a second
        // clearing the texture change could not add its own line.
        Enemy::reportedLooks.clear();
        const auto low = Soldier("BirdModel", c.degree, "_low");
        Dressed("enemy", low)->OnChangeTexture(2, "BirdModel", c.degree);
        // Five lines come from the skin changes, one per model, and the sixth from the texture
        // change.
        EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, c.index), 6u);
    }
}

}  // namespace
