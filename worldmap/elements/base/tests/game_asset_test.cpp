/*
 * Exercises GameAsset on a small Model/Body tree that the fixture rebuilds for each test, covering
 * its lookups and caches, attached children, named objects, hosted components and placement. Hook
 * calls are observed through one static log, which Take() empties, so each expected list holds
 * just the events since the previous check. SceneRecycle is the turning point in several tests:
 * what is cached, attached or registered before it must be gone after it. engine::Destroy takes
 * effect during player.RunFrame(), so those tests run a frame before looking at the result.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "assets/pools/list_pool.h"
#include "platform/base/debug_log.h"
#include "platform/core/game_object.h"
#include "platform/render/renderer.h"
#include "platform/testing/lifecycle_tracer.h"
#include "worldmap/core/element_config.h"
#include "worldmap/elements/base/game_asset.h"

namespace {

// Every hook, written to a shared log.
class HookedComponent : public IGameAssetComponentAwake,
                        public IGameAssetComponentUpdata,
                        public IGameAssetComponentEnable,
                        public IGameAssetComponentDisable,
                        public IGameAssetComponentDestroy,
                        public IGameAssetComponentRecycle {
public:
    void Awake() override { log.push_back("awake"); }
    void OnUpdata() override { log.push_back("update"); }
    void OnEnable() override { log.push_back("enable"); }
    void OnDisable() override { log.push_back("disable"); }
    void OnDestroy() override { log.push_back("destroy"); }
    void Recycle() override { log.push_back("recycle"); }

    // Static, so that components made inside the asset and those a test puts on the stack write to
    // one sequence. A single "update" in it therefore proves that just one of two live components
    // was called.
    static std::vector<std::string> log;
};
std::vector<std::string> HookedComponent::log;

// Adds the init hook to the full set, which lets the log tell a component the asset created itself
// from one handed to it by pointer.
class InitAndRecycle : public HookedComponent, public IGameAssetComponentOnInit {
public:
    void OnInit() override { log.push_back("init"); }
};

class GameAssetTest : public engine::testing::PlayerTest {
protected:
    // Head is created before Arm, so Body's children start as Head, Arm. Tests that read children
    // by index rely on this order.
    GameAssetTest() {
        HookedComponent::log.clear();
        ElementConfig::Clear();
        model = engine::GameObject::Create("Model");
        body = Child(model, "Body");
        head = Child(body, "Head");
        Child(body, "Arm");
        asset = model->AddComponent<GameAsset>();
    }
    // The config table is process-wide, so one set by a test would still be there for later tests
    // in the same binary.
    ~GameAssetTest() override {
        ElementConfig::Clear();
        HookedComponent::log.clear();
    }
    static engine::GameObject* Child(engine::GameObject* parent, const char* name) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->GetTransform()->SetParent(parent->GetTransform(), false);
        return go;
    }
    // The swap reads and clears the log in one step. Comparing whole lists afterwards catches a
    // surplus or misplaced hook as well as a missing one.
    static std::vector<std::string> Take() {
        std::vector<std::string> out;
        out.swap(HookedComponent::log);
        return out;
    }

    engine::GameObject* model = nullptr;
    engine::GameObject* body = nullptr;
    engine::GameObject* head = nullptr;
    GameAsset* asset = nullptr;
};

// Each query also stores its arguments, so the rows depend on their order: a row's answer is
// relative to the row before it. Moving or removing a row changes the expected results of its
// neighbours.
TEST_F(GameAssetTest, TintMemorySkipsOnlyTheValuesLastApplied) {
    struct Case {
        SeasonEnum pre, cur;
        float ratio;
        bool changed;
    };
    // The middle rows change one value at a time: ratio, then previous season, then current
    // season. As a float, 0.5000001f lies two steps of 2^-24 above 0.5, so a difference of about
    // 1.2e-7 already counts as a change; the comparison has no such tolerance.
    const Case cases[] = {
        {SeasonEnum::None, SeasonEnum::None, -1.0f, false},  // the cleared state
        {SeasonEnum::Winter, SeasonEnum::Spring, 0.5f, true},
        {SeasonEnum::Winter, SeasonEnum::Spring, 0.5f, false},
        {SeasonEnum::Winter, SeasonEnum::Spring, 0.5000001f, true},
        {SeasonEnum::Autumn, SeasonEnum::Spring, 0.5000001f, true},
        {SeasonEnum::Autumn, SeasonEnum::Winter, 0.5000001f, true},
        {SeasonEnum::Autumn, SeasonEnum::Winter, 0.5000001f, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(asset->IsSeasonChanged(c.pre, c.cur, c.ratio), c.changed)
            << static_cast<int>(c.pre) << " " << static_cast<int>(c.cur) << " " << c.ratio;
    EXPECT_EQ(asset->PreSeason, SeasonEnum::Autumn);
    EXPECT_EQ(asset->CurSeason, SeasonEnum::Winter);
    EXPECT_FALSE(asset->IsDayNightChanged(DayNightEnum::Null, -1.0f));
    EXPECT_TRUE(asset->IsDayNightChanged(DayNightEnum::Night, 0.25f));
    EXPECT_FALSE(asset->IsDayNightChanged(DayNightEnum::Night, 0.25f));
    EXPECT_TRUE(asset->IsDayNightChanged(DayNightEnum::Day, 0.25f));

    asset->InitRenderers(false);  // no list yet: built, and the memory cleared
    // The same triple was answered with false by the last row of the table, so true here can come
    // only from the cleared memory.
    EXPECT_TRUE(asset->IsSeasonChanged(SeasonEnum::Autumn, SeasonEnum::Winter, 0.5000001f));
    EXPECT_TRUE(asset->IsDayNightChanged(DayNightEnum::Day, 0.25f));
    asset->InitRenderers(false);  // a list is cached: nothing
    // The query two lines up stored Day and 0.25 again. Had the second InitRenderers cleared the
    // memory, this would be true.
    EXPECT_FALSE(asset->IsDayNightChanged(DayNightEnum::Day, 0.25f));
}

TEST_F(GameAssetTest, RenderersAreCachedAndRebuiltOnRequestAndOnceMore) {
    head->AddComponent<engine::MeshRenderer>();
    engine::GameObject* hidden = Child(body, "Hidden");
    hidden->AddComponent<engine::MeshRenderer>();
    hidden->SetActive(false);
    ASSERT_NE(asset->renderers(), nullptr);
    EXPECT_EQ(asset->renderers()->size(), 2u) << "inactive renderers included";

    model->AddComponent<engine::MeshRenderer>();
    EXPECT_EQ(asset->renderers()->size(), 2u) << "cached";
    // Three renderers exist at this point, on Head, Hidden and Model. The call also raises
    // IsChanged, which makes the next renderers() read collect again and so pick up "Late" as the
    // fourth; "Later" comes after that read and is missed.
    asset->InitRenderers(true);
    EXPECT_EQ(asset->IsChanged, true);
    Child(model, "Late")->AddComponent<engine::MeshRenderer>();
    EXPECT_EQ(asset->renderers()->size(), 4u) << "the read after InitRenderers(true) rebuilds once more";
    Child(model, "Later")->AddComponent<engine::MeshRenderer>();
    EXPECT_EQ(asset->renderers()->size(), 4u);
}

TEST_F(GameAssetTest, NodesByPathAreCachedAndADestroyedOneIsForgotten) {
    EXPECT_EQ(asset->GetChild("Body/Head"), head->GetTransform());
    EXPECT_EQ((*asset)["Body/Head"], head->GetTransform());
    EXPECT_EQ(asset->GetChild("Body/Leg"), nullptr);
    engine::GameObject* leg = Child(body, "Leg");
    EXPECT_EQ(asset->GetChild("Body/Leg"), leg->GetTransform()) << "a miss is not cached";

    // A renamed node is still found through the cache.
    head->SetName("Renamed");
    // No node is named Head any more, so a fresh walk along the path would fail here.
    EXPECT_EQ(asset->GetChild("Body/Head"), head->GetTransform());
    engine::Destroy(head);
    player.RunFrame();
    // The cached entry must be checked for a destroyed target before it is returned, otherwise
    // this would hand out a dangling node.
    EXPECT_EQ(asset->GetChild("Body/Head"), nullptr);

    std::vector<engine::Transform*>* children = asset->GetChilds("Body");
    ASSERT_NE(children, nullptr);
    ASSERT_EQ(children->size(), 2u);
    EXPECT_EQ((*children)[0]->Name(), "Arm");
    EXPECT_EQ((*children)[1]->Name(), "Leg");
    // The list comes from a pool and the caller has to give it back, so its contents are read
    // before the release. A path that leads nowhere yields null, with nothing to release.
    GameMap::Core::ListPool<engine::Transform*>::Release(children);
    children = asset->GetChilds("");
    ASSERT_NE(children, nullptr);
    EXPECT_EQ(children->size(), 1u) << "the model's own children";
    GameMap::Core::ListPool<engine::Transform*>::Release(children);
    EXPECT_EQ(asset->GetChilds("Nowhere"), nullptr);
}

// Lookups by id differ from GetChild: a path that is not found is searched again next time,
// whereas an id that is not found keeps its null answer until SceneRecycle.
TEST_F(GameAssetTest, ANodeIdMissIsRememberedUntilRecycling) {
    ElementConfig::SetConfig({{7, "Body/Arm"}, {8, "Body/Flag"}});
    EXPECT_EQ(asset->GetNodeChild(7)->Name(), "Arm");
    EXPECT_EQ(asset->GetNodeChild(8), nullptr);
    engine::GameObject* flag = Child(body, "Flag");
    EXPECT_EQ(asset->GetNodeChild(8), nullptr) << "not searched again";
    engine::LogCapture log;
    EXPECT_EQ(asset->GetNodeChild(99), nullptr);
    EXPECT_TRUE(log.Contains("无法找到key:99对应的节点 请检查lua MapNodeConfig.CfgKey"));
    // Ids 7, 8 and 99 each hold an entry: the hit, the path without a node and the id without a
    // config line.
    EXPECT_EQ(asset->NodeIdCacheCount(), 3u);
    asset->SceneRecycle();
    EXPECT_EQ(asset->NodeIdCacheCount(), 0u);
    EXPECT_EQ(asset->GetNodeChild(8), flag->GetTransform());
}

TEST_F(GameAssetTest, ChildrenAttachedAtTheRootDieWithRecyclingOthersStay) {
    engine::GameObject* plain = engine::GameObject::Create("Plain");
    engine::GameObject* rooted = engine::GameObject::Create("Rooted");
    engine::GameObject* under = engine::GameObject::Create("Under");
    engine::GameObject* lost = engine::GameObject::Create("Lost");
    asset->AddChild(plain->GetTransform(), false);
    asset->AddChildAtRoot(rooted->GetTransform(), false);
    asset->AddChildAtRoot(nullptr, false);  // recorded all the same
    asset->AddChild(under->GetTransform(), "Body/Arm", false);
    engine::LogCapture log;
    // Parented to the model first, so that the null parent checked below proves AddChild moved it
    // rather than left it untouched.
    lost->GetTransform()->SetParent(model->GetTransform(), false);
    asset->AddChild(lost->GetTransform(), "Body/Tail", true);
    EXPECT_TRUE(log.Contains("子节点路径错误：Body/Tail"));
    EXPECT_EQ(lost->GetTransform()->Parent(), nullptr) << "a wrong path sends the child to the root";
    EXPECT_EQ(plain->GetTransform()->Parent(), model->GetTransform());
    EXPECT_EQ(rooted->GetTransform()->Parent(), model->GetTransform());
    EXPECT_EQ(under->GetTransform()->Parent()->Name(), "Arm");
    // Rooted, the null, under and lost are recorded; plain, added without a path, is not, and that
    // is why it survives recycling.
    EXPECT_EQ(asset->ChildListCount(), 4u);

    // The raw pointers dangle once the objects die, while a Ref turns false. No frame runs before
    // the checks, so recycling must destroy the children at once.
    const engine::Ref<engine::GameObject> plainRef(plain), rootedRef(rooted), underRef(under), lostRef(lost);
    asset->SceneRecycle();
    EXPECT_EQ(asset->ChildListCount(), 0u);
    EXPECT_TRUE(plainRef);
    EXPECT_FALSE(rootedRef);
    EXPECT_FALSE(underRef);
    EXPECT_FALSE(lostRef);
}

TEST_F(GameAssetTest, NamedObjectsKeepTheFirstAndAnswerByType) {
    engine::GameObject* first = engine::GameObject::Create("First");
    engine::GameObject* second = engine::GameObject::Create("Second");
    asset->SetObject("icon", first);
    engine::LogCapture log;
    asset->SetObject("icon", second);
    EXPECT_TRUE(log.Contains("存在相同的key：icon"));
    EXPECT_EQ(asset->GetObject<engine::GameObject>("icon"), first);
    // A known name asked for as the wrong type gives null, while an unknown name throws, so
    // callers have two failure cases to handle.
    EXPECT_EQ(asset->GetObject<engine::Transform>("icon"), nullptr) << "another type";
    EXPECT_THROW(asset->GetObject<engine::GameObject>("never"), std::out_of_range);
    asset->SceneRecycle();
    EXPECT_THROW(asset->GetObject<engine::GameObject>("icon"), std::out_of_range);
}

TEST_F(GameAssetTest, HostedComponentsInitialisedOrRegistered) {
    InitAndRecycle* made = asset->AddComponent<InitAndRecycle>();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(Take(), std::vector<std::string>{"init"});
    // A local object registered by address: it must outlive its registration, which SceneRecycle
    // ends below.
    InitAndRecycle registered;
    asset->AddComponent(&registered);
    EXPECT_EQ(Take(), std::vector<std::string>{}) << "registered only";

    player.RunFrame();
    model->SetActive(false);
    model->SetActive(true);
    // Both components have these hooks, yet each event appears once: creating one through the
    // template does not sign it up for frame and activation hooks.
    EXPECT_EQ(Take(), (std::vector<std::string>{"update", "disable", "enable"})) << "the registered one only";
    asset->SceneRecycle();
    EXPECT_EQ(Take(), std::vector<std::string>{"recycle"}) << "recycled once";
    player.RunFrame();
    EXPECT_EQ(Take(), std::vector<std::string>{}) << "the register went back to its pool";

    HookedComponent later;
    asset->AddComponent(&later);
    asset->RemoveComponent(&later);
    player.RunFrame();
    EXPECT_EQ(Take(), std::vector<std::string>{});
    // Registered again so that the destroy path has something to call. The model is destroyed
    // before this local goes out of scope, so the asset never calls a dead component.
    asset->AddComponent(&later);
    engine::Ref<engine::GameObject> ref(model);
    engine::Destroy(model);
    player.RunFrame();
    EXPECT_FALSE(ref);
    // Marked for destroy in that frame: no update, then the destroy hooks and one recycle.
    EXPECT_EQ(Take(), (std::vector<std::string>{"disable", "destroy", "recycle"}));
}

TEST_F(GameAssetTest, AHolderAwareComponentNeedsALiveModel) {
    SceneNodeCtrl* ctrl = asset->AddComponent<SceneNodeCtrl>();
    ASSERT_NE(ctrl, nullptr);
    EXPECT_EQ(ctrl->Entity(), asset);
    SceneNodeCtrl outside;
    asset->AddComponent(&outside);
    EXPECT_EQ(outside.Entity(), asset);

    // Set by hand while the model is in fact alive, which lets the last check see that
    // SetActive(false) left it untouched.
    asset->IsDestroy = true;  // as after the destroy callback
    EXPECT_EQ(asset->Obj(), nullptr);
    engine::LogCapture log;
    EXPECT_EQ(asset->AddComponent<SceneNodeCtrl>(), nullptr);
    EXPECT_TRUE(log.Contains("GameAsset  对象已销毁"));
    EXPECT_NE(asset->AddComponent<HookedComponent>(), nullptr) << "no holder hook: still made";
    asset->SetActive(false);
    EXPECT_TRUE(model->ActiveSelf()) << "placement needs the model";
}

TEST_F(GameAssetTest, PlacementAndComponentSearches) {
    engine::GameObject* parent = engine::GameObject::Create("Parent");
    parent->GetTransform()->SetPosition({10.0f, 0.0f, 0.0f});
    asset->SetParent(parent->GetTransform(), false);
    asset->SetPosition({1.0f, 2.0f, 3.0f});
    asset->SetScale({2.0f, 2.0f, 2.0f});
    // The position is taken relative to the parent: 10 from the parent plus 1 gives x = 11, with y
    // and z unchanged.
    EXPECT_EQ(model->GetTransform()->Position(), (engine::Vector3{11.0f, 2.0f, 3.0f}));
    EXPECT_EQ(model->GetTransform()->LocalScale(), (engine::Vector3{2.0f, 2.0f, 2.0f}));
    asset->Setbounds(engine::Bounds::FromCenterSize({1.0f, 0.0f, -1.0f}, {2.0f, 0.0f, 2.0f}));
    // Extents are half the size, so (2, 0, 2) becomes (1, 0, 1).
    EXPECT_EQ(asset->bounds().extents, (engine::Vector3{1.0f, 0.0f, 1.0f}));

    auto* headRenderer = head->AddComponent<engine::MeshRenderer>();
    head->SetActive(false);
    // The searches treat inactive objects differently: the template form without a path skips
    // them, while the typeid form, the path forms and GetComponents find the renderer on the
    // inactive Head.
    EXPECT_EQ(asset->GetComponent<engine::MeshRenderer>(), nullptr) << "active objects only";
    EXPECT_EQ(asset->GetComponent(typeid(engine::MeshRenderer)), headRenderer) << "inactive ones included";
    EXPECT_EQ(asset->Item(typeid(engine::MeshRenderer)), headRenderer);
    EXPECT_EQ(asset->Item("Body/Head", typeid(engine::MeshRenderer)), headRenderer);
    EXPECT_EQ(asset->GetComponent<engine::MeshRenderer>("Body/Head"), headRenderer);
    EXPECT_EQ(asset->GetComponent("Body/Nose", typeid(engine::MeshRenderer)), nullptr);
    EXPECT_EQ(asset->GetComponents<engine::MeshRenderer>().size(), 1u);

    asset->SetActive(false);
    EXPECT_FALSE(model->ActiveSelf());
    engine::Ref<engine::GameObject> ref(model);
    asset->Destroy();
    // No frame has run since the call, unlike with engine::Destroy.
    EXPECT_FALSE(ref) << "destroyed at once";
}

}  // namespace
