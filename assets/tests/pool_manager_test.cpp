/*
 * Exercises the pool from pop to push, clear and unload by stepping a test player frame by frame
 * and then reading the pool's own tables. An instance keeps the key it was first popped under, and
 * a push either pools it under that key, parks it for a delay, or destroys it when its template is
 * gone. Loads, delays and destruction finish during frames, so checks on them come after RunFrame.
 * The last tests cover the merge links and the key-to-path map parsed from a text file.
 */
#include "assets/pool_manager.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <unordered_map>

#include "assets/delay_recycle.h"
#include "assets/go_res_cache_destroy.h"
#include "assets/pool_manager_links.h"
#include "assets/res_cache_policy_mgr.h"
#include "assets/tests/pool_fixture.h"
#include "platform/core/transform.h"
#include "platform/render/renderer.h"
#include "platform/types/component_types.h"

namespace {

using asset_test::PoolFixture;

class PoolManagerTest : public PoolFixture {};

// The cache key is the model key with the variant appended, so "X" and "Hero" give "XHero".
// Templates are recorded under "X" alone, which is why two variants lead to one record but two
// pools.
TEST_F(PoolManagerTest, VariantsShareOneTemplateAndKeepTwoPools) {
    engine::GameObject* hero = PopNow("X", "Hero");
    engine::GameObject* enemy = PopNow("X", "Enemy");
    ASSERT_NE(hero, nullptr);
    ASSERT_NE(enemy, nullptr);
    EXPECT_NE(hero, enemy);
    EXPECT_EQ(pool->Dic_MergerObj.size(), 1u);
    ASSERT_TRUE(pool->Dic_MergerObj.contains("X"));
    // The template record lists one destroy component for each live instance, here the hero and
    // the enemy.
    EXPECT_EQ(pool->Dic_MergerObj["X"]->destroys.size(), 2u);

    pool->Push("XHero", hero);
    pool->Push("XEnemy", enemy);
    EXPECT_EQ(pool->PooledCount(PoolManager::KeyHash("XHero")), 1u);
    EXPECT_EQ(pool->PooledCount(PoolManager::KeyHash("XEnemy")), 1u);
    // Popped in the opposite order to the pushes: a single shared pool could hand back the wrong
    // variant, while separate pools cannot.
    EXPECT_EQ(PopNow("X", "Enemy"), enemy);
    EXPECT_EQ(PopNow("X", "Hero"), hero);
    // Distinct texts never share an id.
    EXPECT_NE(PoolManager::KeyHash("XHero"), PoolManager::KeyHash("XEnemy"));
    EXPECT_EQ(PoolManager::KeyHash("XHero"),
              PoolManager::KeyHash(PoolManager::GetModelCacheKey("X", "Hero")));
}

TEST_F(PoolManagerTest, AnInstanceGoesBackToItsFirstKeyUntilAFullClear) {
    engine::GameObject* a = PopNow("X", "Hero");
    // The key passed to Push loses to the one recorded at the first pop, so the object lands under
    // "XHero" and "Elsewhere" stays empty.
    pool->Push("Elsewhere", a);
    EXPECT_EQ(pool->PooledCount(PoolManager::KeyHash("XHero")), 1u);
    EXPECT_EQ(pool->PooledCount(PoolManager::KeyHash("Elsewhere")), 0u);

    engine::GameObject* b = PopNow("X", "Hero");
    ASSERT_EQ(b, a);
    b->GetTransform()->SetParent(nullptr);  // placed by its user, out of the pool's roots
    pool->ClearPool();                      // b is in use: it survives, its key record goes
    player.RunFrame();
    // With the key record gone, the pool takes the key given here as the new first key.
    pool->Push("Elsewhere", b);
    EXPECT_EQ(pool->PooledCount(PoolManager::KeyHash("Elsewhere")), 1u);
}

TEST_F(PoolManagerTest, PooledOnesArriveInactiveNewOnesActiveWithoutParent) {
    engine::GameObject* made = PopNow("X");
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(made->ActiveSelf());
    EXPECT_EQ(made->GetTransform()->Parent(), nullptr);
    EXPECT_EQ(made->GetTransform()->Position(), (engine::Vector3{1, 2, 3}));
    ASSERT_NE(made->GetComponent<GoResCacheDestroy>(), nullptr);

    pool->Push("X", made);
    engine::GameObject* again = PopNow("X");
    EXPECT_EQ(again, made);
    // Pop does not activate a reused instance, and leaves it under the temporary root. Callers
    // must activate and place it themselves, whereas a new instance is already active and has no
    // parent.
    EXPECT_FALSE(again->ActiveSelf());
    EXPECT_EQ(again->GetTransform()->Parent(), pool->temporaryRoot()->GetTransform());
    EXPECT_EQ(pool->temporaryRoot()->GetTransform()->Position(), (engine::Vector3{0, 5100, 0}));
}

TEST_F(PoolManagerTest, AForbidUsePushIsPoppableFromTheNextStep) {
    engine::GameObject* go = PopNow("X");
    // Even a delay of zero waits for a frame: the object is deactivated at once but joins the pool
    // only when the next step runs.
    pool->PushModelAndForbidUse("X", go, 0.0f);
    EXPECT_FALSE(go->ActiveSelf());
    engine::GameObject* other = PopNow("X");
    EXPECT_NE(other, go) << "parked, not poolable yet";
    player.RunFrame();
    EXPECT_EQ(PopNow("X"), go);
}

TEST_F(PoolManagerTest, ADoublePushIsReportedAndPoolsTheObjectOnce) {
    engine::GameObject* go = PopNow("X");
    pool->Push("X", go);
    pool->Push("X", go);
    // The second push logs an error and adds nothing. A second entry would let two callers receive
    // the same object.
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, "while already pooled"), 1u);
    EXPECT_EQ(pool->PooledCount(PoolManager::KeyHash("X")), 1u);
    EXPECT_EQ(PopNow("X"), go);
    EXPECT_NE(PopNow("X"), go) << "never handed out twice";
}

// Frames last one second and the push needs the remaining time to drop below zero: 2, 1, 0, then
// -1 on the third frame after Init.
TEST_F(PoolManagerTest, DelayRecyclePushesOnceTwoSecondsAfterInit) {
    engine::GameObject* go = PopNow("X");
    auto* recycle = go->AddComponent<DelayRecycle>();
    // This frame passes before Init and takes nothing off the delay, which starts in full when
    // Init is called.
    player.RunFrame();
    recycle->Init("X");
    player.RunFrame();  // 1 s left
    player.RunFrame();  // 0 s left: not yet below 0
    EXPECT_EQ(pool->PooledCount(PoolManager::KeyHash("X")), 0u);
    player.RunFrame();
    EXPECT_EQ(pool->PooledCount(PoolManager::KeyHash("X")), 1u);
    // Further frames would expose a repeated push, because the pool logs an error for an object it
    // already holds.
    for (int i = 0; i < 3; ++i)
        player.RunFrame();
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, "while already pooled"), 0u);
}

TEST_F(PoolManagerTest, EveryWaitEndsAFailedTemplateCallsBackWithNull) {
    bool popped = false;
    // A non-null marker that is never dereferenced. If it started as null, the later null check
    // would pass even when the callback had not written anything.
    engine::GameObject* got = reinterpret_cast<engine::GameObject*>(1);
    pool->Pop("Missing", engine::Unowned([&](engine::GameObject* go) {
                  popped = true;
                  got = go;
              }));
    bool registered = false;
    // A registration callback carries no result, so a failed load still has to fire it, or a
    // caller counting finished loads would wait forever. Failure shows only in the absent "None"
    // record.
    pool->ReLoadNoCombinObject("Assets/none.prefab", "None", engine::Unowned([&] { registered = true; }),
                               ReLoadClassify::PermanentCache);
    player.RunFrame();
    player.RunFrame();
    EXPECT_TRUE(popped);
    EXPECT_EQ(got, nullptr);
    EXPECT_TRUE(registered);
    EXPECT_FALSE(pool->Dic_MergerObj.contains("None"));
}

TEST_F(PoolManagerTest, ARegistrationKeepsAnExistingRecordAndStillCallsBack) {
    int calls = 0;
    pool->ReLoadNoCombinObject("Assets/Art/Model/X.prefab", "Reg", engine::Unowned([&] { ++calls; }),
                               ReLoadClassify::PermanentCache);
    player.RunFrame();
    ASSERT_TRUE(pool->Dic_MergerObj.contains("Reg"));
    auto first = pool->Dic_MergerObj["Reg"];
    // The same key is registered again through the animation path. The first record wins: it keeps
    // its identity and Type 0, and no animation materials are stored, yet the second callback
    // still fires.
    pool->ReLoadAnimationCombinObject("Assets/Art/Model/X.prefab", "Reg", engine::Unowned([&] { ++calls; }),
                                      ReLoadClassify::PermanentCache);
    player.RunFrame();
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(pool->Dic_MergerObj["Reg"], first);
    EXPECT_EQ(first->Type, 0);
    EXPECT_EQ(pool->FindAnimationCombinMaterials("Reg"), nullptr);
}

// Takes three instances through the three states an unload can meet: pooled, waiting on a delayed
// push, and held by a caller.
TEST_F(PoolManagerTest, UnloadDestroysPooledAndWaitingAndAnInUseOneWhenItComesBack) {
    engine::GameObject* pooled = PopNow("X");
    engine::GameObject* waiting = PopNow("X");
    engine::GameObject* inUse = PopNow("X");
    pool->Push("X", pooled);
    // Thirty seconds is far longer than the single frame run below, so this object is still
    // waiting when the unload comes.
    pool->PushDelay("X", waiting, 30.0f);
    // A Ref tests false once its object is destroyed, which a raw pointer cannot show.
    const engine::Ref<engine::GameObject> pooledRef(pooled), waitingRef(waiting), inUseRef(inUse);

    pool->OnResCachePolicyChanged("Assets/Art/Model/X.prefab", "X");
    player.RunFrame();
    EXPECT_FALSE(pooledRef);
    EXPECT_FALSE(waitingRef);
    ASSERT_TRUE(inUseRef) << "a caller still holds it";
    EXPECT_FALSE(pool->Dic_MergerObj.contains("X"));
    // No template record is left for this key, so the returning instance is destroyed instead of
    // pooled.
    pool->Push("X", inUse);
    player.RunFrame();
    EXPECT_FALSE(inUseRef);
    EXPECT_EQ(pool->PooledCount(PoolManager::KeyHash("X")), 0u);
}

TEST_F(PoolManagerTest, DestroyingAnInstanceLeavesItsTemplateRecord) {
    engine::GameObject* go = PopNow("X");
    auto record = pool->Dic_MergerObj["X"];
    ASSERT_EQ(record->destroys.size(), 1u);
    pool->Push("X", go);
    // Destroying the object behind the pool's back removes it from the record's list but must not
    // drop the record, which later pops still need.
    engine::Object::Destroy(go);
    player.RunFrame();
    EXPECT_TRUE(record->destroys.empty());
    EXPECT_NE(PopNow("X"), nullptr) << "a destroyed pooled entry is skipped";
}

// The merge and the wake's text-asset load as the pool hands them to the battle presentation.
struct RecordingBattleLinks : IPoolBattleLinks {
    // Plain values are stored rather than the references passed in, so the checks do not depend on
    // how long the copy or the renderer list lives.
    struct Merge {
        int objectId = 0;
        int rendererCount = 0;
        bool flag = false;
    };
    std::vector<Merge> merges;
    int loads = 0;
    bool TryCombineObject(engine::GameObject& copy, const std::vector<engine::SkinnedMeshRenderer*>& parts,
                          bool needCombine) override {
        merges.push_back({copy.InstanceId(), static_cast<int>(parts.size()), needCombine});
        // The base's answer is passed on unchanged, since the pool derives the record's Type from
        // it.
        return IPoolBattleLinks::TryCombineObject(copy, parts, needCombine);
    }
    void LoadTextAsset() override { ++loads; }
};

TEST_F(PoolManagerTest, MergingRecordsTheCombineAndTheArmatureTest) {
    // The type name must be known before the prefab is loaded, because the JSON names its
    // component by this string.
    engine::ComponentTypes::Register<engine::SkinnedMeshRenderer>("SkinnedMeshRenderer");
    auto links = std::make_shared<RecordingBattleLinks>();
    PoolManagerLinks::SetBattle(links);
    pool->IsNeedMerger = true;
    dir.Write(
        "Assets/Art/Model/S.prefab",
        R"({"name": "S", "children": [{"name": "Body", "components": [{"type": "SkinnedMeshRenderer"}]}]})");
    Reopen();
    // The fixture's pool existed before the links were set, so another one is woken here to make
    // the load request countable.
    engine::GameObject::Create("WokenPool")->AddComponent<PoolManager>();
    EXPECT_EQ(links->loads, 1) << "a woken pool asks for the text assets";
    engine::GameObject* go = PopNow("Assets/Art/Model/S.prefab");  // unmapped: the key is the path
    ASSERT_NE(go, nullptr);
    ASSERT_EQ(links->merges.size(), 1u);
    EXPECT_EQ(links->merges[0].rendererCount, 1);
    EXPECT_TRUE(links->merges[0].flag);
    EXPECT_EQ(pool->Dic_MergerObj["Assets/Art/Model/S.prefab"]->Type, 1) << "the base answers merged";
    // The popped object has no parent, so the one child here is the merged copy that further
    // instances are made from.
    ASSERT_EQ(pool->temporaryRoot()->GetTransform()->ChildCount(), 1) << "the merged copy is parked";
    EXPECT_EQ(pool->temporaryRoot()->GetTransform()->GetChild(0)->Position(), engine::Vector3{});
    // The links are global and would otherwise carry this recorder into later tests.
    PoolManagerLinks::SetBattle(nullptr);
}

class PoolManagerEntityPath : public PoolFixture {};

TEST_F(PoolManagerEntityPath, LinesMapKeysLaterLinesReplaceAndCarriageReturnsGo) {
    // A CRLF file made by the shell's printf.
    const std::string file = (dir.Path() / "Assets/Configs/EntityPath.txt").string();
    // The shell's printf turns the escapes into real CR LF bytes. The first line gives a=b, the
    // blank one is skipped, and the last replaces it with a=d.
    ASSERT_EQ(std::system(("printf 'a=b=c\\r\\n\\r\\nk=v\\r\\na=d\\r\\n' > '" + file + "'").c_str()), 0);
    Reopen();
    pool->m_DicEntityPath.reset();
    // Without a map the answer is an empty string. Once a map is loaded, an unknown key is
    // returned as its own path, as "zz" shows below.
    EXPECT_EQ(pool->GetEntityPath("a"), "") << "before any load";
    bool done = false;
    pool->PreLoadEntityConfig(engine::Unowned([&] { done = true; }));
    player.RunFrame();
    ASSERT_TRUE(done);
    EXPECT_EQ(pool->GetEntityPath("a"), "d");
    EXPECT_EQ(pool->GetEntityPath("k"), "v");
    EXPECT_EQ(pool->GetEntityPath("zz"), "zz");

    // The text is let go once read: the next load reads the file as it is now.
    const int loaded = GameEntry::Resource()->LoadedAssetCount();
    dir.Write("Assets/Configs/EntityPath.txt", "k=w\n");
    done = false;
    pool->PreLoadEntityConfig(engine::Unowned([&] { done = true; }));
    player.RunFrame();
    ASSERT_TRUE(done);
    EXPECT_EQ(pool->GetEntityPath("k"), "w");
    EXPECT_EQ(pool->GetEntityPath("a"), "a") << "the new text replaces the old map";
    // An equal count after the second load shows that reading the file again leaves no additional
    // asset loaded.
    EXPECT_EQ(GameEntry::Resource()->LoadedAssetCount(), loaded);

    std::unordered_map<std::string, std::string> map;
    // Only the text between the first and second equals sign is the value, so "a=b=c" gives b.
    // Lines with no equals sign are skipped, while "q=" is kept with an empty value, which makes
    // two entries.
    PoolManager::ParseEntityPath("a=b=c\nnoequals\n\r\nq=\n", map);
    EXPECT_EQ(map.size(), 2u);
    EXPECT_EQ(map["a"], "b");
    EXPECT_EQ(map["q"], "");
}

}  // namespace
