// The unit quad trees: boxes from the navigation mesh, subdivision, leaves, the furthest units,
// the unit maps' order, and the layer collections over them.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "battle/targeting/fast_find_target_mgr.h"
#include "battle/targeting/fast_quad_tree.h"
#include "battle/targeting/slot_map.h"
#include "battle/targeting/target_filters.h"
#include "battle/targeting/tests/targeting_fixture.h"
#include "battle/units/i_targeting_links.h"
#include "platform/physics/nav_mesh.h"

namespace {

using engine::Vector3;
using targeting_test::Unit;
using targeting_test::UnitSpec;
using Tree = FastFindTargetMgr::Tree;
using Node = Tree::Node;
using Units = FastFindTargetMgr::Units;

// A unit the trees can store without being a fighter.
struct Point : IFastQuadTree {
    // Owner 1 files the point under the Hero root; the tests below look there for points made with
    // the default.
    explicit Point(Vector3 p, std::int32_t owner = 1) : pos(p), ownerUnit(owner) {}
    Vector3 GameObjectPosition() override { return pos; }
    // With no caster behind it, a Point would show up in Listed() as a null entry, so tests using
    // Points look at leaves and referUnits instead.
    ICaster* OwnerCaster() override { return nullptr; }
    enFastQuadTreeClassify TreeClassify() override { return enFastQuadTreeClassify::Battle; }
    std::int32_t OwnerUnit() override { return ownerUnit; }
    // Public so that a test can move the point by writing here. The tree learns of the move at the
    // next Insert, which files the same object anew.
    Vector3 pos;
    std::int32_t ownerUnit;
};

// Centred on the origin and flat: Box(16, 16) spans -8 to 8 on x and z, with no height, so the
// first split runs along x = 0 and z = 0.
engine::Bounds Box(float sizeX, float sizeZ) {
    return engine::Bounds::FromCenterSize({0, 0, 0}, {sizeX, 0, sizeZ});
}

class QuadTreeTest : public targeting_test::TargetingFixture {
protected:
    // The mesh data is static, outside the fixture. A floor left behind would still be there when
    // the next test builds its trees and would change their box.
    ~QuadTreeTest() override { engine::NavMesh::RemoveAllNavMeshData(); }

    // A walkable floor from (x0, z0) to (x1, z1), its trees built for the current map.
    static void Floor(float x0, float z0, float x1, float z1) {
        const std::vector<Vector3> v{{x0, 0, z0}, {x0, 0, z1}, {x1, 0, z1}, {x1, 0, z0}};
        // Two triangles sharing the diagonal from corner 0 to corner 2. Both run clockwise seen
        // from above when x0 < x1 and z0 < z1.
        const std::vector<int> t{0, 1, 2, 0, 2, 3};
        engine::NavMesh::AddNavMeshData(engine::NavMeshData::Build(v, t));
        FastFindTargetMgr::BuildGridTreeByNavMesh();
    }
    // Dereferences the lookup, which gives null until trees have been built, so Floor() must run
    // before this and before Root() and Listed().
    static Tree& Battle() { return *FastFindTargetMgr::GetFastQuadTree(enFastQuadTreeClassify::Battle); }
    static Node& Root(enFastQuadTreeOwnerUnit side) { return *Battle().GetRootTree(side); }
    // Keeps the order in which referUnits visits its entries. Tests comparing the result with a
    // list therefore check the order as well as the members.
    static Units Listed(const Node& root) {
        Units out;
        root.referUnits.ForEach([&](const void*, const LiveRef<IFastQuadTree>& kept) {
            out.push_back(dynamic_cast<ICharacter*>(kept.Get()->OwnerCaster()));
        });
        return out;
    }
};

TEST_F(QuadTreeTest, TheBoxOfTheMeshAlwaysReachesTheOrigin) {
    // Has to come ahead of Floor(): no trees exist yet, and the lookup answers null instead of
    // building them.
    EXPECT_EQ(FastFindTargetMgr::GetFastQuadTree(enFastQuadTreeClassify::Battle), nullptr);
    // The floor starts at (10, 12), away from the origin, so a box taken from the mesh alone would
    // have its minimum there and not at (0, 0).
    Floor(10, 12, 30, 40);
    const engine::Bounds box = Battle().mBounds;
    EXPECT_EQ(box.Min().x, 0.0f);
    EXPECT_EQ(box.Min().z, 0.0f);
    // The far sides do come from the mesh; the half unit of tolerance leaves room for small
    // differences between the built mesh and the corners given.
    EXPECT_NEAR(box.Max().x, 30.0f, 0.5f);
    EXPECT_NEAR(box.Max().z, 40.0f, 0.5f);
    EXPECT_EQ(Battle().mBoundsSmallest, 16.0f);
    // The two classes have separate trees even though one mesh served for both, so a unit inserted
    // for battle is not found by a hang-up search.
    EXPECT_NE(FastFindTargetMgr::GetFastQuadTree(enFastQuadTreeClassify::HangUp), &Battle());
    EXPECT_EQ(BattleLinks::Targeting().GetFastQuadTree(enFastQuadTreeClassify::Battle), &Battle());
}

// Going from Map11 to Map12 and back must give the first tree again with its contents. A rebuild
// on return would lose the units already filed in it.
TEST_F(QuadTreeTest, TreesAreKeptPerMapAndReselected) {
    Floor(-20, -20, 20, 20);
    Tree* first = &Battle();
    Unit* hero = Make({1, 0, 1});
    first->Insert(*hero);
    flow->mapName = "Map12";
    // No new floor is added; the same mesh now builds a tree under the other map name. This shows
    // that the name, not the mesh, selects the tree.
    FastFindTargetMgr::BuildGridTreeByNavMesh();
    EXPECT_NE(&Battle(), first);
    flow->mapName = "Map11";
    FastFindTargetMgr::BuildGridTreeByNavMesh();
    EXPECT_EQ(&Battle(), first);
    EXPECT_EQ(Listed(Root(enFastQuadTreeOwnerUnit::Hero)), Units{hero}) << "with what it still holds";
    // The current map is remembered by the hash code of its name, made with the same function the
    // range filters use.
    EXPECT_EQ(FastFindTargetMgr::mCurMapNameId, FindTargetRangeType::GetHashCode("Map11"));
}

// The limit is an area, size x times size z, not a side length. A node whose area equals the limit
// stays whole.
TEST_F(QuadTreeTest, NodesSplitUntilTheirFloorIsAtMostTheLimit) {
    struct Case {
        float sizeX, sizeZ;
        std::int32_t leafDepth;
        float leafX, leafZ;
    };
    // Traced with limit 16: 16 x 16 is 256, then 64, then 16, so depth 2 with 4 x 4 leaves. 4 x 4
    // and 2 x 8 are 16 at once and stay at depth 0. 17 x 1 is just above, and one split gives 8.5
    // x 0.5.
    const std::vector<Case> cases{
        {16, 16, 2, 4, 4}, {4, 4, 0, 4, 4}, {17, 1, 1, 8.5f, 0.5f}, {2, 8, 0, 2, 8}};
    for (const Case& c : cases) {
        Tree tree(Box(c.sizeX, c.sizeZ), 16.0f, enFastQuadTreeClassify::Battle);
        // Slightly off the centre lines, so one child alone holds it at the first split, yet close
        // enough to lie inside the narrowest box, which reaches 0.5 from the origin on z.
        Point p({0.1f, 0, 0.1f});
        tree.Insert(p);
        // At depth 0 the root is itself the leaf, so this must work for a tree that did not split.
        const Node* leaf = tree.LastLeaf(p);
        ASSERT_NE(leaf, nullptr) << c.sizeX << " x " << c.sizeZ;
        EXPECT_TRUE(leaf->IsLeaf());
        EXPECT_EQ(leaf->depth, c.leafDepth) << c.sizeX << " x " << c.sizeZ;
        EXPECT_FLOAT_EQ(leaf->mBounds.Size().x, c.leafX);
        EXPECT_FLOAT_EQ(leaf->mBounds.Size().z, c.leafZ);
        EXPECT_EQ(leaf->mBounds.center.y, 0.0f);
    }
}

// Borders belong to both neighbours, so the order in which children are tried decides where a unit
// goes. Changing that order would move border units to other leaves.
TEST_F(QuadTreeTest, APointOnABorderGoesToTheFirstChildHoldingIt) {
    Tree tree(Box(16, 16), 16.0f, enFastQuadTreeClassify::Battle);
    // Descent: child 1 spans x 0 to 8 and z 0 to 8 and takes the point first. Inside it child 1
    // starts at x = 4 and misses, while child 2 spans x 0 to 4 and z 4 to 8 and holds it.
    Point border({0, 0, 5});
    tree.Insert(border);
    const Node* leaf = tree.LastLeaf(border);
    ASSERT_NE(leaf, nullptr);
    EXPECT_EQ(leaf->mParentTree->order, 1) << "x = 0 is shared by children 1 and 2";
    EXPECT_EQ(leaf->order, 2);
    EXPECT_EQ(leaf->mBounds.center, (Vector3{2, 0, 6}));
    const Node* root = tree.GetRootTree(enFastQuadTreeOwnerUnit::Hero);
    ASSERT_NE(root->Children(), nullptr);
    const auto& children = *root->Children();
    // The children go round the centre from (+x, +z) to (-x, +z), (-x, -z) and (+x, -z). Their
    // order field counts from 1, so index 0 has order 1.
    EXPECT_EQ(children[0].mBounds.center, (Vector3{4, 0, 4}));
    EXPECT_EQ(children[1].mBounds.center, (Vector3{-4, 0, 4}));
    EXPECT_EQ(children[2].mBounds.center, (Vector3{-4, 0, -4}));
    EXPECT_EQ(children[3].mBounds.center, (Vector3{4, 0, -4}));
    EXPECT_TRUE(root->HasAnyUnit());
    // With one occupied leaf the average is the centre of that leaf, (2, 0, 6), and not the place
    // of the unit, (0, 0, 5).
    EXPECT_EQ(root->GetReferTreeAvgPos(), (Vector3{2, 0, 6}));
}

TEST_F(QuadTreeTest, ANodeSplitsOnceIntoFourChildrenMadeInOrder) {
    // Inserts all over the box, then again: every node is split at most once (its children stay
    // where they were made), a split node has four children numbered 1 to 4 whose ids follow one
    // another, and a leaf has none.
    Tree tree(Box(16, 16), 16.0f, enFastQuadTreeClassify::Battle);
    // Reaches all four quarters and the awkward spots: the origin, which four children share, and
    // two corners of the box, which count as inside it.
    const std::vector<Vector3> places{{1, 0, 1},  {-3, 0, 5},  {7, 0, -7}, {-7, 0, -7}, {0, 0, 0},
                                      {5, 0, -1}, {-1, 0, -5}, {8, 0, 8},  {-8, 0, 8}};
    // The tree keeps units by address. Holding them through pointers keeps those addresses valid
    // while the vector grows.
    std::vector<std::unique_ptr<Point>> points;
    for (const Vector3& at : places) {
        points.push_back(std::make_unique<Point>(at));
        tree.Insert(*points.back());
    }
    const Node* root = tree.GetRootTree(enFastQuadTreeOwnerUnit::Hero);
    std::vector<const Node*> seen;
    // The lambda gets itself as a parameter because it cannot name itself while its type is being
    // deduced. The written void return type is what ASSERT_NE needs, since it leaves with a plain
    // return.
    const auto walk = [&](const auto& self, const Node& node) -> void {
        seen.push_back(&node);
        const auto* children = node.Children();
        if (node.IsLeaf()) {
            EXPECT_EQ(children, nullptr) << "a leaf at depth " << node.depth;
            return;
        }
        ASSERT_NE(children, nullptr) << "a split node at depth " << node.depth;
        for (std::size_t i = 0; i < children->size(); ++i) {
            const Node& child = (*children)[i];
            EXPECT_EQ(child.order, static_cast<std::int32_t>(i) + 1);
            EXPECT_EQ(child.depth, node.depth + 1);
            EXPECT_EQ(child.mParentTree, &node);
            EXPECT_EQ(child.mRootTree, root);
            // The four ids are consecutive, so the children are numbered together with no other
            // node made in between.
            EXPECT_EQ(child.uniqueId, (*children)[0].uniqueId + i);
            EXPECT_GT(child.uniqueId, node.uniqueId);
        }
        // A child that is neither split nor a leaf yet is passed over: walking into it would fail
        // the demand for children above.
        for (const Node& child : *children)
            if (child.Children() || child.IsLeaf()) self(self, child);
    };
    walk(walk, *root);
    for (const auto& p : points)
        ASSERT_NE(tree.LastLeaf(*p), nullptr);
    // Mirrors the points through the origin, and the next loop mirrors them back, so they end at
    // their first places and can be checked against their leaves below.
    for (const auto& p : points) {
        p->pos = p->pos * -1.0f;
        tree.Insert(*p);
    }
    for (const auto& p : points) {
        p->pos = p->pos * -1.0f;
        tree.Insert(*p);
    }
    const std::vector<const Node*> before = seen;
    std::vector<const void*> splitBefore;
    for (const Node* node : before)
        splitBefore.push_back(node->Children());
    seen.clear();
    walk(walk, *root);
    for (std::size_t i = 0; i < before.size(); ++i) {
        // These addresses were gathered ahead of the mirrored inserts. Finding them again shows
        // that later inserts neither rebuilt nor moved the nodes.
        EXPECT_NE(std::find(seen.begin(), seen.end(), before[i]), seen.end()) << "node " << i;
        EXPECT_EQ(static_cast<const void*>(before[i]->Children()), splitBefore[i])
            << "node " << i << " split once";
    }
    EXPECT_GT(seen.size(), before.size()) << "the mirrored places split more nodes";
    for (const auto& p : points) {
        const Node* leaf = tree.LastLeaf(*p);
        ASSERT_NE(leaf, nullptr);
        EXPECT_TRUE(leaf->IsLeaf());
        EXPECT_TRUE(leaf->Contains(p->pos));
        // The leaf a unit remembers must also be reachable from the root, not a node cut off from
        // the tree.
        EXPECT_NE(std::find(seen.begin(), seen.end(), leaf), seen.end());
    }
}

TEST_F(QuadTreeTest, AUnitThatLeavesTheBoxIsFoundAgainWhenBack) {
    Tree tree(Box(16, 16), 16.0f, enFastQuadTreeClassify::Battle);
    Point p({1, 0, 1});
    Node* root = tree.GetRootTree(enFastQuadTreeOwnerUnit::Hero);
    tree.Insert(p);
    const Node* first = tree.LastLeaf(p);
    // The first leaf spans 0 to 4 on both axes, so (1.5, 1.5) is still in it and the unit keeps
    // its leaf.
    p.pos = {1.5f, 0, 1.5f};
    tree.Insert(p);
    EXPECT_EQ(tree.LastLeaf(p), first) << "moving inside its leaf";
    // The box ends at x = 8. Inserting a unit from outside works as a removal: it loses its leaf,
    // and both the root and the old leaf stop counting it.
    p.pos = {30, 0, 1};
    tree.Insert(p);
    EXPECT_EQ(tree.LastLeaf(p), nullptr);
    EXPECT_FALSE(root->HasAnyUnit());
    EXPECT_FALSE(first->HasAnyUnit());
    // Lands in another quarter than before, so a second leaf gets registered with the root.
    p.pos = {-3, 0, -3};
    tree.Insert(p);
    ASSERT_NE(tree.LastLeaf(p), nullptr);
    // The key is the address of the IFastQuadTree part of the object. The cast matters because a
    // base class may lie at another address than the whole object.
    EXPECT_TRUE(root->referUnits.Contains(&static_cast<IFastQuadTree&>(p)));
    // One leaf for (1, 1) and one for (-3, -3): the first stays in the list though it is empty, so
    // being listed does not mean that a leaf holds units.
    EXPECT_EQ(root->referTreeNode.size(), 2u) << "leaves stay registered";
    tree.Destroy(p);
    EXPECT_FALSE(root->HasAnyUnit());
    EXPECT_EQ(tree.LastLeaf(p), nullptr);
}

// Heroes are furthest back at the smallest z, enemies at the largest. The answer is kept up to
// date by Insert and Destroy, so the order of the calls below matters.
TEST_F(QuadTreeTest, TheFurthestUnitOfEachSide) {
    Floor(-20, -20, 20, 20);
    Node& heroes = Root(enFastQuadTreeOwnerUnit::Hero);
    Unit* a = Make({0, 0, 5});
    Battle().Insert(*a);
    EXPECT_EQ(heroes.furthestUnit(), a);
    Unit* b = Make({8, 0, 10});
    Battle().Insert(*b);
    EXPECT_EQ(heroes.furthestUnit(), a) << "a larger z is not further back for heroes";
    // z = 1 is below the 5 of the first unit, so this one takes over.
    Unit* c = Make({-8, 0, 1});
    Battle().Insert(*c);
    EXPECT_EQ(heroes.furthestUnit(), c);
    // At z = -10 it stands behind the others and would win by position; its kind is what keeps it
    // out.
    Unit* flyer = Make({8, 0, -10}, {.kind = 5});
    Battle().Insert(*flyer);
    EXPECT_EQ(heroes.furthestUnit(), c) << "a flyer never displaces a live one";
    // Dying alone does not change the stored unit. The next Insert finds it dead and gives the
    // place away, here even to a flyer at z = 12.
    c->bDead = true;
    Unit* flyer2 = Make({-8, 0, 12}, {.kind = 5});
    Battle().Insert(*flyer2);
    EXPECT_EQ(heroes.furthestUnit(), flyer2) << "but takes a dead one's place";
    Battle().Destroy(*flyer2);
    // Removing the stored unit clears the place without a search for a successor, though live
    // heroes remain in the tree. Callers must be ready for null.
    EXPECT_EQ(heroes.furthestUnit(), nullptr);

    Node& enemies = Root(enFastQuadTreeOwnerUnit::Enemy);
    Unit* e1 = Make({0, 0, 5}, {.hero = false});
    Unit* e2 = Make({0, 0, 15}, {.hero = false});
    Battle().Insert(*e1);
    Battle().Insert(*e2);
    EXPECT_EQ(enemies.furthestUnit(), e2);
}

TEST_F(QuadTreeTest, TheUnitMapsListInInsertionOrderReusingFreedPlaces) {
    SlotMap<int, int> map;
    for (int k : {1, 2, 3, 4})
        map.TryAdd(k, k * 10);
    // Places run 0 to 3 here. Removing 2 frees place 1 and removing 4 frees place 3; then 5 takes
    // place 3, 6 takes place 1, and 7 is put at the end.
    map.Remove(2);
    map.Remove(4);
    map.TryAdd(5, 50);
    map.TryAdd(6, 60);
    map.TryAdd(7, 70);
    std::vector<int> keys;
    map.ForEach([&](int k, int) { keys.push_back(k); });
    EXPECT_EQ(keys, (std::vector<int>{1, 6, 3, 5, 7})) << "the last freed place first";
    // A key already present is refused and its value stays 50; TryAdd does not overwrite.
    EXPECT_FALSE(map.TryAdd(5, 0));
    EXPECT_EQ(*map.Find(5), 50);

    Floor(-20, -20, 20, 20);
    Unit* u1 = Make({1, 0, 1}, {.hero = false});
    Unit* u2 = Make({-5, 0, 1}, {.hero = false});
    Unit* u3 = Make({1, 0, -9}, {.hero = false});
    for (Unit* u : {u1, u2, u3})
        Battle().Insert(*u);
    // The same reuse seen through a tree: the unit added next takes the middle place. Searches
    // that keep the first of equals depend on this order.
    Battle().Destroy(*u2);
    Unit* u4 = Make({9, 0, 9}, {.hero = false});
    Battle().Insert(*u4);
    EXPECT_EQ(Listed(Root(enFastQuadTreeOwnerUnit::Enemy)), (Units{u1, u4, u3}));
}

TEST_F(QuadTreeTest, FightersMoveThemselvesThroughTheirTree) {
    Floor(-20, -20, 20, 20);
    Unit* hero = Make({1, 0, 1});
    // There is no Insert call in this test: the unit files itself while the frames run, and takes
    // itself out in the first frame after its death.
    Frames(5);
    EXPECT_EQ(Listed(Root(enFastQuadTreeOwnerUnit::Hero)), Units{hero});
    hero->bDead = true;
    Frames(1);
    EXPECT_TRUE(Listed(Root(enFastQuadTreeOwnerUnit::Hero)).empty());
}

TEST_F(QuadTreeTest, TheEnemyCollectionEndsWithTheWall) {
    Floor(-20, -20, 20, 20);
    Unit* caster = Make({0, 0, -10});
    Unit* archer = Make({1, 0, 5}, {.hero = false, .kind = 3});
    Unit* infantry = Make({2, 0, 5}, {.hero = false, .kind = 1});
    Unit* ignored = Make({3, 0, 5}, {.hero = false, .kind = 3});
    Unit* wall = Make({0, 0, 15}, {.hero = false, .type = 3, .kind = 1});
    ignored->needIgnore = true;
    for (Unit* u : {archer, infantry, ignored, wall})
        Battle().Insert(*u);
    // The wall is appended from here, outside the filter: its kind is 1 and the filter asks for 3.
    // It was inserted into the tree as well, yet it is listed once.
    flow->wall = wall->Transform();
    const FindTargetRangeType archers = FindTargetRangeType::Parse(std::string_view("1&0&0&3"));
    Units targets, ignoreTargets;
    // With the last argument true, marked units that pass the filter go to the second list; with
    // false, as below, they stay among the targets in tree order. The infantry unit fails on its
    // kind either way.
    FastFindTargetMgr::AddEnemyLayerObjToTarget(targets, ignoreTargets, archers, caster, true);
    EXPECT_EQ(targets, (Units{archer, wall}));
    EXPECT_EQ(ignoreTargets, Units{ignored});
    targets.clear();
    ignoreTargets.clear();
    FastFindTargetMgr::AddEnemyLayerObjToTarget(targets, ignoreTargets, archers, caster, false);
    EXPECT_EQ(targets, (Units{archer, ignored, wall}));
    targets.clear();
    FastFindTargetMgr::AddSoldierLayerObjToTarget(targets, ignoreTargets, archers, caster, false);
    EXPECT_TRUE(targets.empty()) << "the caster is no archer";
    // Camp 3 leaves out the caster, which is why it is inserted next to its mate and still must
    // not appear.
    const FindTargetRangeType friendsOutSelf = FindTargetRangeType::Parse(std::string_view("3&0&0"));
    Unit* mate = Make({5, 0, -10});
    Battle().Insert(*caster);
    Battle().Insert(*mate);
    FastFindTargetMgr::AddSoldierLayerObjToTarget(targets, ignoreTargets, friendsOutSelf, caster, false);
    EXPECT_EQ(targets, Units{mate});
    targets.clear();
    // The mode of the caster picks the tree. The battle tree still holds the archers and the wall
    // is still set, but neither reaches a hang-up search.
    caster->SetIsHangUpMode(true);
    FastFindTargetMgr::AddEnemyLayerObjToTarget(targets, ignoreTargets, archers, caster, false);
    EXPECT_TRUE(targets.empty()) << "the hang-up tree is empty and has no wall";
}

TEST_F(QuadTreeTest, IsRangeTargetBySideCampTypeAndRoute) {
    Unit* caster = Make({0, 0, 0});
    Unit* mate = Make({1, 0, 0});
    Unit* enemy = Make({2, 0, 0}, {.hero = false});
    Unit* flyer = Make({3, 0, 0}, {.hero = false, .route = 2});
    struct Case {
        const char* filter;
        Unit* target;
        bool passes;
    };
    // The fields are camp, type and route, and 0 accepts everything in its field. Camp 1 is the
    // other side, 2 the own side with the caster, 3 the own side without it, 4 the caster alone.
    // The flyer has route 2, so route 1 rejects it.
    const std::vector<Case> cases{
        {"4&0&0", caster, true}, {"4&0&0", mate, false}, {"3&0&0", caster, false}, {"3&0&0", mate, true},
        {"3&0&0", enemy, false}, {"1&0&0", enemy, true}, {"1&0&0", mate, false},   {"1&0&1", flyer, false},
        {"1&0&2", flyer, true},  {"2&1&0", mate, false}, {"0&0&0", enemy, true},   {"2&0&0", caster, true},
    };
    for (const Case& c : cases) {
        const FindTargetRangeType f = FindTargetRangeType::Parse(std::string_view(c.filter));
        EXPECT_EQ(FastFindTargetMgr::IsRangeTarget(c.target, f, caster), c.passes) << c.filter;
    }
    const FindTargetRangeType any = FindTargetRangeType::Parse(std::string_view("0&0&0"));
    // A missing target or caster fails even under the filter that accepts everything, so callers
    // need no check of their own.
    EXPECT_FALSE(FastFindTargetMgr::IsRangeTarget(nullptr, any, caster));
    EXPECT_FALSE(FastFindTargetMgr::IsRangeTarget(enemy, any, nullptr));
    // The camp is read relative to the object given: "enemy" is the enemy layer for a hero and the
    // soldier layer for an enemy.
    EXPECT_EQ(FastFindTargetMgr::GetTargetLayer(caster->GameObject(),
                                                FindTargetRangeType::Parse(std::string_view("1&0&0"))),
              targeting_test::kEnemyLayer);
    EXPECT_EQ(FastFindTargetMgr::GetTargetLayer(enemy->GameObject(),
                                                FindTargetRangeType::Parse(std::string_view("1&0&0"))),
              targeting_test::kSoldierLayer);
    EXPECT_EQ(FastFindTargetMgr::GetTargetLayer(enemy->GameObject(),
                                                FindTargetRangeType::Parse(std::string_view("2&0&0"))),
              targeting_test::kEnemyLayer);
    // Camp 0 names neither side, so the answer is -1 and not one of the two layers.
    EXPECT_EQ(FastFindTargetMgr::GetTargetLayer(enemy->GameObject(), any), -1);
}

}  // namespace
