// The unit helpers around targeting: the usable test, re-targeting of attackers, moves held on
// the navigation mesh (also as the units reach them through the targeting seam), the cached
// battle camera controller and the end-of-battle clear the model pool asks for.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "assets/pool_manager_links.h"
#include "battle/targeting/character_utility.h"
#include "battle/targeting/fast_fight_team.h"
#include "battle/targeting/find_target_mgr.h"
#include "battle/targeting/index_table.h"
#include "battle/targeting/tests/targeting_fixture.h"
#include "battle/targeting/tests/test_helpers.h"
#include "battle/units/i_battle_flow_links.h"
#include "battle/units/i_targeting_links.h"
#include "platform/core/mono_behaviour.h"
#include "platform/core/transform.h"
#include "platform/math/quaternion.h"
#include "platform/physics/nav_mesh.h"
#include "platform/render/camera.h"

namespace {

using engine::Vector3;
using targeting_test::Controller;
using targeting_test::Unit;

// The tests build real scene objects and units and check what the helpers change on them. This
// flow hands out the two spawn roots, and ResetAllCharTarget reaches the attackers as children of
// those roots, so a unit placed elsewhere is not moved. The navigation tests lay down a small
// floor first, because points are judged and pulled against the global mesh. The last tests cover
// static state: a camera controller kept between calls, and the search lists that the
// end-of-battle clear empties.
class SpawnFlow : public targeting_test::FlowState {
public:
    engine::Transform* playerSpawn() override { return players.Get(); }
    engine::Transform* enemySpawn() override { return enemies.Get(); }
    // Both roots stay null until a test sets them.
    engine::Ref<engine::Transform> players;
    engine::Ref<engine::Transform> enemies;
};

class CharacterUtilityTest : public targeting_test::TargetingFixture {
protected:
    // The spawns member is built before this body runs. It is shared with BattleLinks, so a test
    // can still change the roots afterwards.
    CharacterUtilityTest() { BattleLinks::SetFlow(spawns); }
    // The mesh data is global and would leave a floor for the next test. This body runs before the
    // base destructor, so roots added to the object list here are still cleaned up with it.
    ~CharacterUtilityTest() override {
        engine::NavMesh::RemoveAllNavMeshData();
        // Roots go after the units under them.
        objects.insert(objects.end(), roots.begin(), roots.end());
    }

    // A walkable floor from -20 to 20 in x and z.
    static void Floor() {
        const std::vector<Vector3> v{{-20, 0, -20}, {-20, 0, 20}, {20, 0, 20}, {20, 0, -20}};
        // The two triangles share the diagonal from corner 0 to corner 2 and together cover the
        // square.
        const std::vector<int> t{0, 1, 2, 0, 2, 3};
        engine::NavMesh::AddNavMeshData(engine::NavMeshData::Build(v, t));
    }
    engine::Transform* Root(const char* name) {
        auto* go = engine::GameObject::Create(name);
        roots.push_back(go);
        return go->GetTransform();
    }
    // The hero flag gives the side and the parent gives the place under a spawn root. They are set
    // separately, so a test can have an enemy under no root.
    Unit* Under(engine::Transform* root, bool hero) {
        Unit* unit = Make({0, 0, 0}, {.hero = hero});
        unit->Transform()->SetParent(root);
        return unit;
    }

    std::shared_ptr<SpawnFlow> spawns = std::make_shared<SpawnFlow>();
    std::vector<engine::GameObject*> roots;
};

TEST_F(CharacterUtilityTest, CharacterIsNullIsTrueForAUsableUnit) {
    Unit* live = Make({0, 0, 0});
    Unit* released = Make({1, 0, 0});
    // The shared pointer keeps the object's memory alive after Destroy, so that passing the raw
    // pointer below is valid.
    std::shared_ptr<FakeBehaviour> keep = released->shared_from_this();
    FakeBehaviourManager::Destroy(released);
    EXPECT_FALSE(CharacterUtility::CharacterIsNull(nullptr));
    EXPECT_FALSE(CharacterUtility::CharacterIsNull(released));
    EXPECT_TRUE(CharacterUtility::CharacterIsNull(live));
}

TEST_F(CharacterUtilityTest, FixNavPostionPullsTowardTheOriginUntilTheMeshIsNear) {
    Floor();
    ITargetingLinks& seam = BattleLinks::Targeting();
    // The expected value is multiplied step by step, as floats round at each step and the cases
    // compare for equality. Four pulls turn 400 into about 325.8.
    float far = 400.0f;
    for (int i = 0; i < 4; ++i)
        far *= 0.95f;
    struct Case {
        Vector3 in;
        Vector3 out;
        const char* what;
    };
    // The point at x 24 goes to 22.8, 21.66 and about 20.58. The floor ends at 20, so 1.66 outside
    // is still too far and 0.58 is near enough. After four pulls the far point is still at about
    // 325.8, so the result is not sure to lie on the mesh.
    const std::vector<Case> cases{
        {{3, 2, -4}, {3, 2, -4}, "on the mesh: unchanged"},
        {{5, 80, 5}, {5, 80, 5}, "on the mesh seen from above: unchanged"},
        {{400, 7, -400}, {far, 7, -far}, "far off: four pulls (about 0.8145), height kept"},
        {{24, 0, 0}, {24 * 0.95f * 0.95f * 0.95f, 0, 0}, "stops at the first pull that reaches the mesh"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CharacterUtility::FixNavPostion(c.in), c.out) << c.what;
        EXPECT_EQ(seam.FixNavPostion(c.in), c.out) << "through the seam: " << c.what;
    }
    EXPECT_NEAR(far / 400.0f, 0.8145f, 1e-4f);
    // Height does not count: points 50 above and 30 below the floor pass, while 2 or 3 units
    // beyond its edge fail.
    EXPECT_TRUE(CharacterUtility::IsNavPostion({19, 50, -19}));
    EXPECT_FALSE(CharacterUtility::IsNavPostion({22, 0, 0}));
    EXPECT_TRUE(seam.IsNavPostion({0, -30, 0}));
    EXPECT_FALSE(seam.IsNavPostion({0, 0, 23}));
}

TEST_F(CharacterUtilityTest, TranslateMovesInTheWorldOrTheUnitsFrameAndStaysOnTheMesh) {
    Floor();
    Unit* unit = Make({2, 0, 2});
    // A quarter turn about y makes the two spaces differ; without it both moves would go the same
    // way.
    unit->SetRotation(engine::Quaternion::Euler({0, 90, 0}));
    CharacterUtility::Translate(unit, {0, 0, 3}, engine::Space::World);
    EXPECT_EQ(unit->Position(), (Vector3{2, 0, 5}));
    CharacterUtility::Translate(unit, {0, 0, 3}, engine::Space::Self);
    EXPECT_NEAR(unit->Position().x, 5.0f, 1e-5f) << "forward in its frame is +x";
    EXPECT_NEAR(unit->Position().z, 5.0f, 1e-5f);
    // The move leads to z 205, far off the floor, and the unit ends at the point after four pulls,
    // about 166.97.
    CharacterUtility::Translate(unit, {0, 0, 200}, engine::Space::World);
    float z = 205.0f;
    for (int i = 0; i < 4; ++i)
        z *= 0.95f;
    EXPECT_FLOAT_EQ(unit->Position().z, z) << "off the mesh: the pulled point";
    // A null unit is accepted, and the call just has to return.
    CharacterUtility::Translate(nullptr, {1, 0, 0}, engine::Space::World);
}

TEST_F(CharacterUtilityTest, ResetAllCharTargetMovesTheLivingAttackersOfTheOtherSide) {
    engine::Transform* heroes = Root("players");
    engine::Transform* enemies = Root("enemies");
    spawns->players = heroes;
    spawns->enemies = enemies;
    Unit* old = Make({0, 0, 0}, {.hero = true});
    Unit* body = Make({1, 0, 0}, {.hero = true});
    Unit* other = Make({2, 0, 0}, {.hero = true});
    Unit* attacker = Under(enemies, false);
    Unit* dead = Under(enemies, false);
    Unit* wall = Under(enemies, false);
    Unit* hidden = Under(enemies, false);
    Unit* elsewhere = Under(enemies, false);
    Unit* loose = Make({3, 0, 0}, {.hero = false});  // under no spawn root
    // All five aim at the old target, so each one that keeps it below does so for its own reason:
    // dead, wall, inactive or under no root.
    for (Unit* u : {attacker, dead, wall, hidden, loose})
        u->SetCurTarget(old, false);
    elsewhere->SetCurTarget(other, false);
    dead->bDead = true;
    wall->isWall = true;
    hidden->GameObject()->SetActive(false);

    // True means that a hero is being replaced, so the units under the enemy root are searched for
    // those aiming at it.
    CharacterUtility::ResetAllCharTarget(true, old, body);
    EXPECT_EQ(attacker->CurTargetCharacter(), body);
    EXPECT_EQ(dead->CurTargetCharacter(), old) << "dead enemies keep aiming at the old target";
    EXPECT_EQ(wall->CurTargetCharacter(), old) << "so does the wall";
    EXPECT_EQ(hidden->CurTargetCharacter(), old);
    EXPECT_EQ(elsewhere->CurTargetCharacter(), other);
    EXPECT_EQ(loose->CurTargetCharacter(), old);
    // The first call left the attacker aiming at body, so body is now the target to be replaced.
    CharacterUtility::ResetAllCharTarget(true, body, nullptr);
    EXPECT_EQ(attacker->CurTargetCharacter(), nullptr) << "none leaves them without a target";

    // An enemy replaced: the heroes are moved, dead or not.
    Unit* enemy = Make({5, 0, 5}, {.hero = false});
    Unit* hero = Under(heroes, true);
    Unit* deadHero = Under(heroes, true);
    Unit* resting = Under(heroes, true);
    for (Unit* u : {hero, deadHero, resting})
        u->SetCurTarget(enemy, false);
    deadHero->bDead = true;
    resting->GameObject()->SetActive(false);
    // With false the roles swap and the player root is walked. Death does not exempt a hero as it
    // does an enemy, but an inactive object is still left alone.
    CharacterUtility::ResetAllCharTarget(false, enemy, old);
    EXPECT_EQ(hero->CurTargetCharacter(), old);
    EXPECT_EQ(deadHero->CurTargetCharacter(), old);
    EXPECT_EQ(resting->CurTargetCharacter(), enemy);

    spawns->enemies = nullptr;
    CharacterUtility::ResetAllCharTarget(true, old, body);
    EXPECT_EQ(dead->CurTargetCharacter(), old) << "without a spawn root nothing changes";
}

TEST_F(CharacterUtilityTest, TheBattleCameraControllerIsLookedUpOnceAndAgainWhenGone) {
    EXPECT_EQ(FastFightTeam::mainCamera(), nullptr) << "no main camera";
    auto* cameraObject = engine::GameObject::Create("Main Camera");
    objects.push_back(cameraObject);
    cameraObject->AddComponent<engine::Camera>();
    cameraObject->SetTag("MainCamera");
    // A lookup that finds nothing must not be remembered, or the controller added next would be
    // missed.
    EXPECT_EQ(FastFightTeam::mainCamera(), nullptr) << "a camera without controller";
    Controller* first = cameraObject->AddComponent<Controller>();
    first->average = {1, 2, 3};
    IMainCamera* found = FastFightTeam::mainCamera();
    ASSERT_EQ(found, first);
    EXPECT_EQ(found->GetAveragePos(), (Vector3{1, 2, 3}));

    // Without the tag a new lookup would find no camera, so getting the same controller proves
    // that the kept one is used.
    cameraObject->SetTag("Untagged");
    EXPECT_EQ(FastFightTeam::mainCamera(), first) << "kept while it lives, whatever the tag";
    // Only the component is destroyed and the camera object lives on. The kept pointer must be
    // seen as dead and not be handed out.
    engine::Object::DestroyImmediate(first);
    EXPECT_EQ(FastFightTeam::mainCamera(), nullptr) << "looked up again: no main camera now";
    cameraObject->SetTag("MainCamera");
    Controller* second = cameraObject->AddComponent<Controller>();
    EXPECT_EQ(FastFightTeam::mainCamera(), second);
}

TEST_F(CharacterUtilityTest, ThePoolsEndOfBattleClearEmptiesTheGridSearches) {
    IndexTable::InitIndexTable(49, 49);
    Unit* hero = Make(CellCentre(3, 3), {.hero = true});
    // One entry goes into each kind of static state, the result list, the cached targets and the
    // ignore list, so that a clear that skips one is noticed.
    IndexTable::searchedCandiEnemies.push_back(hero);
    IndexTable::cacheTargetsPlayers[1] = hero;
    FindTargetMgr::ignoreTarget.push_back(hero);
    // The clear is called through the pool's link, which also checks that the link leads to the
    // targeting code.
    PoolManagerLinks::Battle().EndBattleClearAll();
    EXPECT_TRUE(IndexTable::searchedCandiEnemies.empty());
    EXPECT_EQ(IndexTable::cacheTargetsPlayers[1], nullptr);
    EXPECT_TRUE(FindTargetMgr::ignoreTarget.empty());
}

}  // namespace
