/*
 * Exercises three ways of keeping a single instance: a plain object made on first use, a component
 * found in the scene or put on an object of its own, and world-wide objects that enter a shared
 * registry and are reset by scope. The probe classes count or flag the hooks that reach them, so a
 * test can see which ran and how often. Instances and registry are static and outlive a test, so
 * the registry fixture renews them before each one, while the component tests each run inside
 * their own Player.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

#include "assets/pools/list_pool.h"
#include "foundation/mono/game_single_mgr.h"
#include "foundation/mono/game_world_single.h"
#include "foundation/mono/singleton.h"
#include "foundation/mono/singleton_cs.h"
#include "platform/base/debug_log.h"
#include "platform/core/game_object.h"
#include "platform/core/player.h"

namespace SingletonProbe {

class Manager : public SingletonCS<Manager> {
public:
    void Init() override { ++inits; }
    int inits = 0;
    int created = 0;

protected:
    void OnAfterCreateInstance() override { ++created; }
};

class Component : public Singleton<Component> {
public:
    // Static, because the component is already freed when the test reads the result.
    static inline bool sawDestroyed = false;

protected:
    void OnDestroy() override {
        // The base runs first, so that IsDestroy is read after its part of the destruction.
        Singleton::OnDestroy();
        sawDestroyed = IsDestroy();
    }
};

// Enters the registry on first use through OnInit; without a second template argument it belongs
// to the scene scope, which the reset tests rely on.
class SceneSingle : public GameWorldSingle<SceneSingle> {
public:
    void OnInit() override {
        GameWorldSingle::OnInit();
        Register();
    }
    void Reset() override { ++resets; }
    int resets = 0;
};

class AlwaysSingle : public GameWorldSingle<AlwaysSingle, IGameAlwaysSingle> {
public:
    void OnInit() override { Register(); }
    void Reset() override { ++resets; }
    int resets = 0;
};

// Forgot its own Reset.
class Careless : public GameWorldSingle<Careless> {
public:
    void OnInit() override { Register(); }
};

}  // namespace SingletonProbe

namespace {

using namespace SingletonProbe;

TEST(SingletonCSTest, MadeOnceOnFirstUseAndASecondObjectIsReported) {
    engine::LogCapture log;
    Manager& first = Manager::Instance();
    EXPECT_EQ(&Manager::Instance(), &first);
    EXPECT_EQ(first.created, 1);
    EXPECT_EQ(first.inits, 0);   // Instance never calls Init
    EXPECT_EQ(log.Count(), 0u);  // creation by Instance reports nothing

    Manager second;
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, "对象为空"), 1u);
    EXPECT_EQ(&Manager::Instance(), &first);
}

TEST(SingletonTest, FindsTheActiveComponentOrMakesItsOwnObject) {
    engine::Player player;
    Component* made = Component::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetGameObject()->Name(), "(singleton) SingletonProbe.Component");
    EXPECT_TRUE(made->GetGameObject()->KeptOnLoad());
    EXPECT_EQ(Component::Instance(), made);

    engine::Object::Destroy(made->GetGameObject());
    // Destroy takes effect at the end of a frame, so one must pass before Instance can no longer
    // find the old component.
    player.RunFrame();
    // Gone: an existing active one is found and no object is made.
    engine::GameObject* host = engine::GameObject::Create("host");
    Component* placed = host->AddComponent<Component>();
    const std::size_t objects = player.GetScene().ObjectCount();
    EXPECT_EQ(Component::Instance(), placed);
    EXPECT_EQ(player.GetScene().ObjectCount(), objects);
}

TEST(SingletonTest, DestroyedComponentReportsIt) {
    engine::Player player;
    engine::GameObject* host = engine::GameObject::Create("host");
    Component* c = host->AddComponent<Component>();
    EXPECT_FALSE(c->IsDestroy());
    Component::sawDestroyed = false;
    engine::Object::DestroyImmediate(c);
    EXPECT_TRUE(Component::sawDestroyed);
    // Freed now; a fresh read makes a new one.
    Component* next = Component::Instance();
    EXPECT_NE(next, nullptr);
    EXPECT_FALSE(next->IsDestroy());
}

class GameSingleMgrTest : public ::testing::Test {
protected:
    // Fresh instances for each test: forget the current ones, then drop every registration.
    void SetUp() override {
        // Instance makes and registers an object where there is none, so the registry can be
        // cleared only after these three calls.
        SceneSingle::Instance().Destroy();
        AlwaysSingle::Instance().Destroy();
        Careless::Instance().Destroy();
        GameSingleMgr::gameSingles().clear();
    }
    void TearDown() override { GameSingleMgr::gameSingles().clear(); }
};

TEST_F(GameSingleMgrTest, ResetReachesTheSingletonsOfItsScopeAndKeepsThemRegistered) {
    SceneSingle& scene = SceneSingle::Instance();
    AlwaysSingle& always = AlwaysSingle::Instance();
    ASSERT_EQ(GameSingleMgr::gameSingles().size(), 2u);

    GameSingleMgr::Reset(GameSingleType::Scene);
    EXPECT_EQ(scene.resets, 1);
    EXPECT_EQ(always.resets, 0);
    GameSingleMgr::Reset(GameSingleType::Always);
    EXPECT_EQ(always.resets, 1);
    GameSingleMgr::Reset(GameSingleType::All);
    EXPECT_EQ(scene.resets, 2);
    EXPECT_EQ(always.resets, 2);
    EXPECT_EQ(GameSingleMgr::gameSingles().size(), 2u);
    EXPECT_EQ(&SceneSingle::Instance(), &scene);  // the same object serves the next visit
}

TEST_F(GameSingleMgrTest, RegisteredTwiceIsResetTwiceAndUnregisteredAtOnce) {
    SceneSingle& scene = SceneSingle::Instance();
    // OnInit has already registered it, so the list now holds the same object twice and one Reset
    // reaches it twice; the single UnRigister below removes both entries.
    scene.Register();
    GameSingleMgr::Reset(GameSingleType::Scene);
    EXPECT_EQ(scene.resets, 2);
    scene.UnRigister();
    EXPECT_TRUE(GameSingleMgr::gameSingles().empty());
}

TEST_F(GameSingleMgrTest, DestroyGivesANewObjectWhileTheOldStaysRegistered) {
    SceneSingle& old = SceneSingle::Instance();
    // The shared pointer keeps the old object alive after Destroy, so its count can still be read
    // and the new object cannot get its address.
    const auto held = GameSingleMgr::gameSingles().back();
    old.Destroy();
    SceneSingle& fresh = SceneSingle::Instance();
    EXPECT_NE(&fresh, held.get());
    GameSingleMgr::Reset(GameSingleType::Scene);
    EXPECT_EQ(static_cast<SceneSingle&>(*held).resets, 1);
    EXPECT_EQ(fresh.resets, 1);
}

TEST_F(GameSingleMgrTest, MissingResetIsRaisedAfterTheOthersWereReset) {
    // Registered first, so its error arises before SceneSingle is reached; Reset holds it back
    // until the walk is done.
    Careless::Instance();
    AlwaysSingle& always = AlwaysSingle::Instance();
    SceneSingle& scene = SceneSingle::Instance();
    EXPECT_THROW(GameSingleMgr::Reset(GameSingleType::Scene), NotImplementedError);
    EXPECT_EQ(scene.resets, 1);  // after the failing one, still reached
    EXPECT_EQ(always.resets, 0);
}

TEST_F(GameSingleMgrTest, TheListIsTakenFromTheSharedListPoolAndKept) {
    const auto& pool = GameMap::Core::ListPool<std::shared_ptr<IGameSingle>>::s_ListPool();
    GameSingleMgr::gameSingles();
    GameSingleMgr::gameSingles();
    // One list made and one in use, however often the registry was asked for, in earlier tests as
    // well: it is taken once and not given back.
    EXPECT_EQ(pool.countAll(), 1);
    EXPECT_EQ(pool.countActive(), 1);
}

}  // namespace
