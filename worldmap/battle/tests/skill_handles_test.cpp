// The built-in skill handles against effect templates of a scratch asset root: what each shows,
// where and for how long, the particle counts on every way a routine ends, and the shell's arc.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "assets/game_object_pool.h"
#include "assets/resource_manager.h"
#include "config/generated/records/map_effect.h"
#include "platform/core/transform.h"
#include "platform/math/quaternion.h"
#include "platform/render/particle_system.h"
#include "platform/testing/test_paths.h"
#include "ui/controls/misc/follow_ui.h"
#include "ui/controls/text/text_controls_startup.h"
#include "ui/framework/windows/ui_framework_links.h"
#include "worldmap/battle/skill_effect_components.h"
#include "worldmap/battle/skill_handles.h"
#include "worldmap/battle/tests/skill_fixture.h"
#include "worldmap/core/map/map_effect_mgr.h"

namespace {

// Each path is both the file written into the scratch root and the key the tests pass to the pool
// and the particle counts. An instance is found by the "name" in its JSON with "(Clone)" added,
// not by this path.
constexpr const char* kSpark = "Assets/Art/Effect/Prefab/spark.prefab";
constexpr const char* kShell = "Assets/Art/Effect/Prefab/shell.prefab";
constexpr const char* kBare = "Assets/Art/Effect/Prefab/bare.prefab";
constexpr const char* kSpray = "Assets/Art/Effect/Prefab/spray.prefab";
constexpr const char* kBanner = "Assets/Art/Effect/Prefab/banner.prefab";
constexpr const char* kGround = "Assets/Art/Effect/Prefab/ground.prefab";

// Casting goes in two stages that the tests look at separately. Cast() queues a context and ticks
// the queue, which already raises the particle count; loading, showing, flight and clean-up then
// advance only while Frames() runs. A finished routine shows in a lowered Live() and a raised
// Idle().
class SkillHandlesTest : public skill_test::SkillFixture {
protected:
    SkillHandlesTest() {
        // The templates are written inactive, so an instance that reads as active was switched on
        // by the handle.
        dir.Write(kSpark, R"({"name": "spark", "active": false, "components": ["ParticleSystem"]})");
        // The curve component sits on the child "body", not on the root, so tests reach it with
        // GetComponentInChildren. No other template here has one, which makes spark and bare
        // usable as curve templates without a shell.
        dir.Write(kShell, R"({"name": "shell", "active": false, "components": ["ParticleSystem"],
                              "children": [{"name": "body", "components": ["SkillCurveEffect"]}]})");
        dir.Write(kBare, R"({"name": "bare", "active": false})");
        dir.Write(kSpray, R"({"name": "spray", "active": false, "components": ["ParticleSystem"]})");
        dir.Write(kBanner, R"({"name": "banner", "active": false})");
        dir.Write(kGround, R"({"name": "ground", "active": false})");
        // This runs after the base constructor has set the zoom to 0. That constructor sets it
        // again for the next fixture, so there is nothing to restore here.
        MBattleData::CurZoomType = MapConstant::InternalExtra;
    }

    void Frames(int n) { player.RunFrames(n); }

    // The instances the pool made for a path: idle ones after their routines.
    static std::size_t Idle(const char* path) { return SkillMgr::Pool().IdleCount(path); }
    // Looks the path up with find instead of operator[], so that asking for a count never inserts
    // an entry. A path that was never counted reads as 0.
    static int Live(const char* path) {
        auto it = MBattleData::SkillParticleCount.find(path);
        return it == MBattleData::SkillParticleCount.end() ? 0 : it->second;
    }
    // The tests read nullptr as "hidden" as well as "absent". To look at an instance after its
    // routine has ended, keep the pointer found while it was showing.
    static engine::GameObject* Find(const char* name) { return engine::GameObject::Find(name); }

    // The world-map window that banners are shown in.
    static engine::Transform* OpenWindow() {
        // Builds the chain UIRoot/UICanvas/Normal/MainWindow(Clone)/WorldMapWindow(Clone). Each
        // pass hangs a new child under the last one and steps down to it, so the returned
        // transform is the innermost window, the one a banner must have as its parent.
        engine::GameObject* root = engine::GameObject::Create("UIRoot");
        engine::Transform* parent = root->GetTransform();
        for (const char* name : {"UICanvas", "Normal", "MainWindow(Clone)", "WorldMapWindow(Clone)"}) {
            engine::GameObject* child = engine::GameObject::Create(name);
            child->GetTransform()->SetParent(parent, false);
            parent = child->GetTransform();
        }
        return parent;
    }

    // Queues the skill for army 1 aimed at army 2, the defaults of Context(). Its wait is 0, so
    // the zero-length tick is enough to run the handle at once. Positions left out are the origin.
    void Cast(BattleLogic* room, std::int32_t skill, engine::Vector3 user = {}, engine::Vector3 target = {}) {
        auto c = Context(skill);
        c->SetUserPos(user);
        c->SetTargetPos(target);
        room->skillEnv().Add(1, c);
        room->skillEnv().Tick(0.0f);
    }
};

TEST_F(SkillHandlesTest, DefaultShowsOnTheArmyForItsDurationAndCountsItsInstance) {
    MBattleData::SkillParticleMaxCount[kSpark] = 30;
    ::map_skill& row = Row(1, SkillHandleType::Default, kSpark, 500);
    // Row() fills in a size of 1, so the 2 set here lets the scale check tell the row's value from
    // an untouched scale. The reference stays good after further Row() calls because the list
    // holds pointers to the rows.
    row.EffectSize2 = 2.0f;
    BattleLogic* room = RoomWithCaster();
    Cast(room, 1);
    EXPECT_EQ(Live(kSpark), 1);  // counted before the load
    Frames(2);
    engine::GameObject* fx = Find("spark(Clone)");
    ASSERT_NE(fx, nullptr);
    EXPECT_TRUE(fx->ActiveSelf());
    EXPECT_EQ(fx->GetTransform()->Parent(), Caster(room)->Trans());
    EXPECT_EQ(fx->GetTransform()->LocalPosition(), (engine::Vector3{0.0f, 0.0f, 0.5f}));
    EXPECT_EQ(fx->GetTransform()->LocalScale(), (engine::Vector3{2.0f, 2.0f, 2.0f}));
    EXPECT_TRUE(fx->GetComponent<engine::ParticleSystem>()->IsPlaying());
    Frames(8);  // 0.5 s of game time
    EXPECT_FALSE(fx->ActiveSelf());
    EXPECT_EQ(Live(kSpark), 0);
    EXPECT_EQ(Idle(kSpark), 1u);
}

// Three casts end in three ways: a default effect whose template has no particle system, a row
// with duration 0, and a curve whose template has no shell. The counts are checked before any
// frame runs, so the later zeros prove that they were lowered and not merely never raised.
TEST_F(SkillHandlesTest, EveryEndLowersTheCountOnceAndHandsTheInstanceBack) {
    // A template without a particle system, and a row without a duration (both refused by the
    // original's routine half-way, which left the count raised for good).
    MBattleData::SkillParticleMaxCount[kBare] = 1;
    MBattleData::SkillParticleMaxCount[kSpark] = 1;
    Row(1, SkillHandleType::Default, kBare, 400);
    Row(2, SkillHandleType::Default, kSpark, 0);
    Row(3, SkillHandleType::Curve, kBare, 400);
    BattleLogic* room = RoomWithCaster();
    Cast(room, 1);
    Cast(room, 2);
    Cast(room, 3);
    // Skills 1 and 3 share the bare path and so one counter: two casts give 2, even with a maximum
    // entry of 1. The same two instances must come back as Idle 2 below.
    EXPECT_EQ(Live(kBare), 2);
    EXPECT_EQ(Live(kSpark), 1);
    Frames(3);
    EXPECT_EQ(Live(kBare), 0);
    EXPECT_EQ(Live(kSpark), 0);
    EXPECT_EQ(Idle(kBare), 2u);
    EXPECT_EQ(Idle(kSpark), 1u);
    EXPECT_EQ(Find("spark(Clone)"), nullptr);  // hidden
    EXPECT_TRUE(log.Contains("skill effect without a particle system"));
}

TEST_F(SkillHandlesTest, CurveShellsFlyFromEachPointLongerOverFiveUnits) {
    MBattleData::SkillParticleMaxCount[kShell] = 30;
    Row(1, SkillHandleType::Curve, kShell, 400).HitEffect = 77;
    // The hits are the map's own effects (start-up installs them).
    auto effects = std::make_shared<DataIndex::RowList<::map_effect>>();
    // HitEffect 77 needs a row with that id in the effect table, which the fixture does not
    // provide.
    effects->push_back(std::make_unique<::map_effect>());
    effects->back()->Id = 77;
    effects->back()->Url = "Assets/Art/Effect/hit.prefab";
    DataManager::Instance().map_Effects = effects;
    // Writes each showing effect as "id@layer x,z". std::to_string prints six decimals, which is
    // why the expected text reads 2.000000,0.000000. Height is left out of the comparison.
    const auto hits = [] {
        std::vector<std::string> shown;
        for (const auto& e : MapEffectMgr::Instance().ShowingEffects)
            shown.push_back(std::to_string(e->EffectID) + "@" + std::to_string(e->curLayer) + " " +
                            std::to_string(e->Position.x) + "," + std::to_string(e->Position.z));
        return shown;
    };
    BattleLogic* room = RoomWithCaster();
    engine::Transform* model = Caster(room)->Trans();
    for (const char* name : {"p1", "p2", "p3"}) {
        engine::GameObject* holder = engine::GameObject::Create(name);
        holder->GetTransform()->SetParent(model, false);
        // All three holders carry a point named "muzzle", so the row's location matches three
        // times and a single cast sends off three shells. Awake is called by hand once trans and
        // posNames are filled, so that it sees them.
        auto* point = holder->AddComponent<SkillCurvePoint>();
        point->trans = {holder->GetTransform()};
        point->posNames = {"muzzle"};
        point->Awake();
    }
    // The last row in the shared list is the curve row made above. The data manager holds the same
    // list, so the change reaches the handle.
    rows->back()->location = "muzzle";
    Cast(room, 1, {}, {2.0f, 0.0f, 0.0f});
    EXPECT_EQ(Live(kShell), 3);
    Frames(2);
    std::vector<SkillCurveEffect*> shells;
    // Find gives one object even though three clones share the name. One is enough for the flight
    // time; the number of shells is proved by the counts and the hits.
    for (engine::GameObject* go : {Find("shell(Clone)")})
        if (go) shells.push_back(go->GetComponentInChildren<SkillCurveEffect>());
    ASSERT_FALSE(shells.empty());
    EXPECT_FLOAT_EQ(shells[0]->finishTime, 0.4f);  // 2 units: the row's 400 ms
    Frames(7);                                     // 0.5 s after the cast: every shell has landed
    EXPECT_EQ(Live(kShell), 0);
    EXPECT_EQ(Idle(kShell), 3u);
    const std::string hit = "77@30 2.000000,0.000000";  // at the target
    EXPECT_EQ(hits(), (std::vector<std::string>{hit, hit, hit}));

    // 10 units from the caster's raised root: twice the time.
    for (engine::Transform* t : {model})
        for (SkillCurvePoint* p : t->GetGameObject()->GetComponentsInChildren<SkillCurvePoint>())
            p->GetGameObject()->SetActive(false);
    // With the point objects switched off the shell leaves from the caster's root. The target's
    // height of 0.6 keeps the distance purely along x, so it is exactly 10 units and 0.4 s becomes
    // 0.8 s.
    Cast(room, 1, {}, {10.0f, 0.6f, 0.0f});
    Frames(1);
    engine::GameObject* again = Find("shell(Clone)");
    ASSERT_NE(again, nullptr);
    EXPECT_FLOAT_EQ(again->GetComponentInChildren<SkillCurveEffect>()->finishTime, 0.8f);
    // The showing effects and the effect table are process-wide and the fixture's destructor
    // clears only the skill table, so both are put back here for later tests.
    MapEffectMgr::Instance().Reset();
    DataManager::Instance().map_Effects = nullptr;
}

// The model's launch points come from its template: names beside transforms, in their order.
TEST_F(SkillHandlesTest, ACurveShellLeavesFromThePointTheRowNames) {
    constexpr const char* kPoints = "Assets/Art/Prefab/points.prefab";
    // "muzzle" is deliberately the middle entry and the only child raised in y. A shell that took
    // the first or last point, or the model's root, would start somewhere else and fail the
    // comparison.
    dir.Write(kPoints, R"({"name": "points",
        "components": [{"type": "SkillCurvePoint", "trans": ["L", "M", "R"],
                        "posNames": ["left", "muzzle", "right"]}],
        "children": [{"name": "L", "position": [-1, 0, 0]}, {"name": "M", "position": [0, 2, 0]},
                     {"name": "R", "position": [1, 0, 0]}]})");
    MBattleData::SkillParticleMaxCount[kShell] = 30;
    Row(1, SkillHandleType::Curve, kShell, 400).location = "muzzle";
    BattleLogic* room = RoomWithCaster();
    engine::Transform* model = Caster(room)->Trans();
    engine::GameObject* points = nullptr;
    // The callback writes to a local through a reference and is expected to have run after one
    // frame. The local must therefore outlive that frame, and nothing may use it before the
    // ASSERT.
    ResourceManager::Load<engine::GameObject>(kPoints,
                                              engine::Unowned([&](engine::GameObject* go) { points = go; }),
                                              eResCachePolicy::PermanentCache);
    Frames(1);
    ASSERT_NE(points, nullptr);
    engine::GameObject* made = engine::Object::Instantiate(points, model, false);
    made->SetActive(true);
    auto* curve = made->GetComponent<SkillCurvePoint>();
    ASSERT_NE(curve, nullptr);
    EXPECT_EQ(curve->posNames, (std::vector<std::string>{"left", "muzzle", "right"}));
    engine::Transform* muzzle = nullptr;
    ASSERT_TRUE(curve->GetPoint("muzzle", muzzle));
    // Taken in world space before the cast and compared with the shell's stored StartPosition. By
    // the time of the check the shell has moved on, so its current position would not do.
    const engine::Vector3 from = muzzle->Position();
    Cast(room, 1, {}, {6.0f, 0.0f, 0.0f});
    Frames(2);
    engine::GameObject* shell = Find("shell(Clone)");
    ASSERT_NE(shell, nullptr);
    const engine::Vector3 start = shell->GetComponentInChildren<SkillCurveEffect>()->StartPosition;
    EXPECT_FLOAT_EQ(start.x, from.x);
    EXPECT_FLOAT_EQ(start.y, from.y);
    EXPECT_FLOAT_EQ(start.z, from.z);
    Frames(12);
}

TEST_F(SkillHandlesTest, ACurveTemplateWithoutItsShellIsHiddenWithoutAHit) {
    Row(1, SkillHandleType::Curve, kSpark, 400).HitEffect = 77;
    int hits = 0;
    // The hook is static and captures a local by reference. It has to be cleared before the test
    // returns, or a later call would write to a dead variable.
    BattleLogic::AddWorldEffect = [&hits](std::int32_t, engine::Vector3, std::int32_t) { ++hits; };
    BattleLogic* room = RoomWithCaster();
    Cast(room, 1, {}, {3.0f, 0.0f, 0.0f});
    Frames(12);
    EXPECT_EQ(Find("spark(Clone)"), nullptr);  // hidden
    EXPECT_EQ(hits, 0);
    BattleLogic::AddWorldEffect = nullptr;
}

TEST_F(SkillHandlesTest, ParticleEmitAimsAtTheTargetAndLivesItsFlight) {
    Row(1, SkillHandleType::ParticleEmit, kSpray, 400).EffectSize2 = 1.5f;
    BattleLogic* room = RoomWithCaster();
    const engine::Vector3 from = Caster(room)->Trans()->Position();
    // The target is built from the caster's own position, so only z differs and the distance is
    // exactly 8. Covering it in the expected lifetime of 2 s takes 4 units per second, the z
    // multiplier below. The row's 400 ms does not set this lifetime.
    Cast(room, 1, from, from + engine::Vector3{0.0f, 0.0f, 8.0f});
    Frames(1);
    engine::GameObject* fx = Find("spray(Clone)");
    ASSERT_NE(fx, nullptr);
    auto* ps = fx->GetComponent<engine::ParticleSystem>();
    EXPECT_FLOAT_EQ(ps->Main().startLifetime, 2.0f);
    EXPECT_FLOAT_EQ(ps->VelocityOverLifetime().zMultiplier, 4.0f);
    EXPECT_FLOAT_EQ(ps->VelocityOverLifetime().xMultiplier, 0.0f);
    EXPECT_FLOAT_EQ(ps->VelocityOverLifetime().yMultiplier, 1.0f);
    EXPECT_EQ(ps->EmittedParticlesTotal(), 30);
    EXPECT_EQ(fx->GetTransform()->LocalScale(), (engine::Vector3{1.5f, 1.5f, 1.5f}));
    Frames(30);  // 1.9375 s of real time after the emit
    // The two checks bracket the 2 s flight: the instance is still out shortly before its end and
    // back in the pool two frames later.
    EXPECT_EQ(Idle(kSpray), 0u);
    Frames(2);
    EXPECT_EQ(Idle(kSpray), 1u);
    EXPECT_TRUE(fx->ActiveSelf());  // not hidden: its particles have died

    engine::ParticleSystem bare;
    // Start and target coincide here. The flight time has to be exactly 0; a NaN from dividing by
    // the distance would fail this comparison.
    EXPECT_EQ(SkillHandle_ParticleEmit::Trajectory(&bare, from, from, 4.0f), 0.0f);
}

TEST_F(SkillHandlesTest, BannersScaleWithTheCastersZoomAndCountWhileShown) {
    engine::Transform* window = OpenWindow();
    MBattleData::IsShowSkillEffect = true;
    Row(1, SkillHandleType::UIEffect, kBanner, 500);
    BattleLogic* room = RoomWithCaster();
    Cast(room, 1);
    EXPECT_EQ(MBattleData::CurShowSkillUIEffectCount, 0);  // rises only once loaded
    Frames(2);
    engine::GameObject* banner = Find("banner(Clone)");
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(MBattleData::CurShowSkillUIEffectCount, 1);
    EXPECT_EQ(banner->GetTransform()->Parent(), window);
    // The test render answers a zoom size of 1, so 0.6 is the banner's scale at that zoom.
    EXPECT_FLOAT_EQ(banner->GetTransform()->LocalScale().x, 0.6f);
    // The banner template lists no components, so the follower can only have been added while the
    // banner was being shown.
    EXPECT_NE(banner->GetComponent<UIFollow3D>(), nullptr);
    Frames(8);
    EXPECT_EQ(MBattleData::CurShowSkillUIEffectCount, 0);
    EXPECT_FALSE(banner->ActiveSelf());
    MBattleData::IsShowSkillEffect = false;
}

// OpenWindow() is not called, so the banner has no parent to go under. Both handle types that show
// banners are cast, and each must log once, hence the count of 2.
TEST_F(SkillHandlesTest, WithoutTheWorldMapWindowABannerIsLoggedAndNothingCounted) {
    MBattleData::IsShowSkillEffect = true;
    Row(1, SkillHandleType::UIEffect, kBanner, 500);
    Row(2, SkillHandleType::WuShenSkill, kBanner, 500).Skill3DEffcet = "ground";
    BattleLogic* room = RoomWithCaster();
    Cast(room, 1);
    Cast(room, 2);
    Frames(3);
    EXPECT_EQ(MBattleData::CurShowSkillUIEffectCount, 0);
    EXPECT_EQ(Find("banner(Clone)"), nullptr);
    EXPECT_EQ(log.CountContaining("skill banner without the world-map window"), 2u);
    MBattleData::IsShowSkillEffect = false;
}

TEST_F(SkillHandlesTest, WuShenFacesTheTargetOutsideBossBattlesAndShowsOnlyTheBannerInThem) {
    OpenWindow();
    ::map_skill& row = Row(1, SkillHandleType::WuShenSkill, kBanner, 500);
    // The row holds only the bare name. The template is found under Assets/Art/Effect/Prefab/ with
    // .prefab added, which is the kGround path.
    row.Skill3DEffcet = "ground";
    row.AppearType = 9;
    row.EffectSize2 = 3.0f;
    BattleLogic* room = RoomWithCaster();
    // The target lies 5 units along +x from the user. Yaw is measured from +z, so facing it means
    // 90 degrees. The ground effect stays at the user's position, not the target's.
    Cast(room, 1, {1.0f, 0.0f, 1.0f}, {6.0f, 0.0f, 1.0f});
    Frames(3);
    engine::GameObject* ground = Find("ground(Clone)");
    ASSERT_NE(ground, nullptr);
    EXPECT_NEAR(ground->GetTransform()->LocalEulerAngles().y, 90.0f, 1e-3f);
    EXPECT_EQ(ground->GetTransform()->LocalPosition(), (engine::Vector3{1.0f, 0.0f, 1.0f}));
    EXPECT_EQ(ground->GetTransform()->LocalScale(), (engine::Vector3{3.0f, 3.0f, 3.0f}));
    EXPECT_NE(ground->GetComponent<WorldMapBorrowEffect>(), nullptr);
    EXPECT_EQ(MBattleData::CurShowSkillUIEffectCount, 1);
    Frames(9);
    EXPECT_FALSE(ground->ActiveSelf());
    EXPECT_EQ(MBattleData::CurShowSkillUIEffectCount, 0);

    BattleLogic* boss = RoomWithCaster(2, static_cast<std::int32_t>(eFightType::Boss));
    // The first half has already used the ground template, so the pool's idle count is noted
    // before the cast. An unchanged count afterwards shows that the boss battle took no instance.
    const std::size_t idle = Idle("Assets/Art/Effect/Prefab/ground.prefab");
    Cast(boss, 1);
    Frames(3);
    EXPECT_EQ(MBattleData::CurShowSkillUIEffectCount, 1);
    EXPECT_EQ(Idle("Assets/Art/Effect/Prefab/ground.prefab"), idle);  // not taken
}

// The flight against the same float32 sums in python3 (struct round-trips to float32):
// start (0, 0.6, 0), end (3, 0, 4), T 0.5, g -7.5, steps of 0.0625 s.
TEST_F(SkillHandlesTest, TheShellFliesTheParabolaOfItsThrow) {
    // Drives the curve component directly, without a handle, a room or the frame loop, so the step
    // length is exact. Eight steps of 0.0625 s add up to the finish time of 0.5 s.
    engine::GameObject* go = engine::GameObject::Create("shell");
    auto* curve = go->AddComponent<SkillCurveEffect>();
    curve->finishTime = 0.5f;
    curve->StartPosition = {0.0f, 0.6f, 0.0f};
    curve->EndPosition = {3.0f, 0.0f, 4.0f};
    curve->speed = {};
    curve->SetThrowData();  // launch and the first step with this frame's time (none yet)
    for (int i = 0; i < 8; ++i)
        curve->Step(0.0625f);
    const engine::Vector3 p = go->GetTransform()->Position();
    // Launch speed in y is the height difference over time less half of gravity times time: -0.6 /
    // 0.5 + 0.5 * 7.5 * 0.5 = -1.2 + 1.875 = 0.675. It keeps this value during the flight, so the
    // fall is added up separately.
    EXPECT_FLOAT_EQ(curve->speed.y, 0.675f);
    EXPECT_NEAR(p.x, 3.0f, 1e-5f);
    EXPECT_NEAR(p.z, 4.0f, 1e-5f);
    // Gravity grows by one step before each move, so the fall is 7.5 * 0.0625 * 0.0625 times 1 + 2
    // + ... + 8 = 36. That gives 0.6 + 0.3375 - 1.0547, about -0.117: stepping ends a little below
    // the target's height of 0, and the test pins that sum, not the ideal parabola.
    EXPECT_NEAR(p.y, 0.6f + 0.675f * 0.5f - 7.5f * 0.0625f * 0.0625f * 36.0f, 1e-5f);
}

}  // namespace

namespace {

// The demo's map_skill rows name a built-in handle each, and every effect and screen template
// they and the heads, texts and HUD use loads as a template of the demo content.
TEST_F(SkillHandlesTest, TheDemoRowsAndTemplatesLoad) {
    UIFramework::Startup();
    TextControls::Startup();
    const std::string demo = std::string(engine::test::SourceDir()) + "/demo";
    // Swaps the fixture's scratch root for the demo folder. The fixture's destructor drops
    // whichever resource is set, so it is not put back here.
    GameEntry::SetResource(
        std::make_shared<engine::ResourceComponent>(demo, engine::AssetFolder::ReadOn::Caller));
    std::ifstream in(demo + "/tables/map_skill.json");
    // This local hides the fixture's member of the same name; the rows here are raw JSON and never
    // enter the data manager. at() throws on a missing key, so a row without SkillModel or
    // SkillEffcet fails the test, while Skill3DEffcet may be absent.
    const nlohmann::json rows = nlohmann::json::parse(in);
    std::vector<std::string> paths;
    std::set<int> models;
    for (const auto& r : rows) {
        models.insert(r.at("SkillModel").get<int>());
        paths.push_back(r.at("SkillEffcet").get<std::string>());
        if (r.contains("Skill3DEffcet"))
            paths.push_back("Assets/Art/Effect/Prefab/" + r.at("Skill3DEffcet").get<std::string>() +
                            ".prefab");
    }
    // The set drops duplicates, so this asks that every value from 1 to 5 is used by at least one
    // row and that no other value appears.
    EXPECT_EQ(models, (std::set<int>{1, 2, 3, 4, 5}));
    for (const char* ui : {"WorldBattleHp", "WorldBattleCityHp", "WorldMapFloatingGrayText",
                           "WorldMapFloatingRedText", "WorldMapFloatingGreenText", "WorldMapBattleUI"})
        paths.push_back(std::string("Assets/Art/Prefab/UI/") + ui + ".prefab");
    int loaded = 0;
    for (const std::string& path : paths)
        ResourceManager::Load<engine::GameObject>(
            path, engine::Unowned([&loaded](engine::GameObject* go) { loaded += go ? 1 : 0; }),
            eResCachePolicy::PermanentCache);
    Frames(3);
    // Paths may repeat between rows. Each request counts for itself, so every single one must call
    // back with an object; a null result adds nothing and leaves the total short.
    EXPECT_EQ(loaded, static_cast<int>(paths.size()));
    EXPECT_EQ(log.CountContaining("资源加载失败"), 0u);
    UIFramework::Reset();
}

}  // namespace
