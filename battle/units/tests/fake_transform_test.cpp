// The cached transform: reads from the cache, writes through to the engine, and the grid cell of a
// registered unit on a small clamping grid.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>

#include "battle/units/fake_transform.h"
#include "battle/units/i_targeting_links.h"
#include "battle/units/tests/units_fixture.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"

namespace {

using units_test::TestFighter;

// Cells of 10 x 10 from the origin, clamped into a 3 x 2 grid (columns by x, rows by z).
class ClampingGrid : public ITargetingLinks {
public:
    std::int32_t XToColumn(float x) const override {
        return std::clamp(static_cast<std::int32_t>(x / 10.0f), 0, 2);
    }
    std::int32_t ZToRow(float z) const override {
        return std::clamp(static_cast<std::int32_t>(z / 10.0f), 0, 1);
    }
};

// The grid outlives the units: the scene is torn down (units leave their cells) before it goes.
struct GridHolder {
    GridArray grid;
};

class FakeTransformTest : protected GridHolder, public units_test::UnitsFixture {
protected:
    FakeTransformTest() {
        BattleLinks::SetTargeting(std::make_shared<ClampingGrid>());
        grid.assign(2, std::vector<GridData>(3));
    }

    std::size_t Listed(ICharacter* unit) const {
        std::size_t n = 0;
        for (const auto& row : grid)
            for (const auto& cell : row)
                n += static_cast<std::size_t>(std::count(cell.units.begin(), cell.units.end(), unit));
        return n;
    }
};

TEST_F(FakeTransformTest, ReadsComeFromTheCacheAndWritesGoThrough) {
    auto* go = engine::GameObject::Create("unit");
    go->GetTransform()->SetPosition({1, 2, 3});
    FakeTransform t(go->GetTransform());
    EXPECT_EQ(t.position(), (engine::Vector3{1, 2, 3}));
    const engine::Quaternion r0 = t.rotation();
    EXPECT_TRUE(r0.x == 0 && r0.y == 0 && r0.z == 0 && r0.w == 0)
        << "no rotation written through the cache yet";
    go->GetTransform()->SetPosition({5, 5, 5});
    EXPECT_EQ(t.position(), (engine::Vector3{1, 2, 3})) << "until the next refresh";
    t.UpdateTransform();
    EXPECT_EQ(t.position(), (engine::Vector3{5, 5, 5}));
    t.SetPosition({7, 0, 0});
    EXPECT_EQ(go->GetTransform()->Position(), (engine::Vector3{7, 0, 0}));
    const engine::Quaternion turn = engine::Quaternion::Euler(0, 90, 0);
    t.SetRotation(turn);
    EXPECT_FLOAT_EQ(t.rotation().w, go->GetTransform()->Rotation().w);
    EXPECT_FLOAT_EQ(t.rotation().y, go->GetTransform()->Rotation().y);
    EXPECT_NEAR(t.forward().x, 1.0f, 1e-5f);
}

TEST_F(FakeTransformTest, AUnitMovesCellOnlyWhenItCrossesABorder) {
    auto* go = engine::GameObject::Create("unit");
    auto* unit = Attach<TestFighter>(go);
    FakeTransform& t = *unit->fake_transform;
    t.SetPosition({1, 0, 1});
    t.SetGridCharacter(unit, &grid);
    EXPECT_EQ(t.grid_x(), 0);
    EXPECT_EQ(t.grid_z(), 0);
    ASSERT_EQ(grid[0][0].units.size(), 1u);

    t.SetPosition({9, 0, 9});
    EXPECT_EQ(t.grid_x(), 0) << "inside one cell nothing moves";
    EXPECT_EQ(grid[0][0].units.size(), 1u);

    t.SetPosition({15, 0, 12});
    EXPECT_EQ(t.grid_x(), 1);
    EXPECT_EQ(t.grid_z(), 1);
    EXPECT_TRUE(grid[0][0].units.empty());
    EXPECT_EQ(grid[1][1].units.size(), 1u);

    t.SetPosition({500, 0, -40});
    EXPECT_EQ(t.grid_x(), 2) << "past the edge: the edge cell";
    EXPECT_EQ(t.grid_z(), 0);
    EXPECT_EQ(Listed(unit), 1u);
}

// The grid may be cleared and rebuilt while units stand in it: a unit leaving afterwards touches
// only the grid as it is now.
TEST_F(FakeTransformTest, AUnitLeavesAGridThatWasClearedUnderItSafely) {
    auto* go = engine::GameObject::Create("unit");
    auto* unit = Attach<TestFighter>(go);
    FakeTransform& t = *unit->fake_transform;
    t.SetPosition({15, 0, 12});
    t.SetGridCharacter(unit, &grid);
    ASSERT_EQ(grid[1][1].units.size(), 1u);
    const GridArray kept = grid;
    grid.assign(grid.size(), {});  // cleared: the rows' cells are gone
    t.SetGridCharacter(nullptr, nullptr);
    grid = kept;
    grid[1][1].units.clear();
    t.SetGridCharacter(unit, &grid);
    EXPECT_EQ(grid[1][1].units.size(), 1u) << "entered the rebuilt grid once";
    t.SetPosition({1, 0, 1});
    EXPECT_TRUE(grid[1][1].units.empty());
    EXPECT_EQ(grid[0][0].units.size(), 1u);
}

TEST_F(FakeTransformTest, ASecondAttachNeverListsTheUnitTwiceAndDetachKeepsTheLastCell) {
    auto* go = engine::GameObject::Create("unit");
    auto* unit = Attach<TestFighter>(go);
    FakeTransform& t = *unit->fake_transform;
    t.SetPosition({12, 0, 0});
    t.SetGridCharacter(unit, &grid);
    t.SetGridCharacter(unit, &grid);
    EXPECT_EQ(Listed(unit), 1u);
    t.SetGridCharacter(nullptr, nullptr);
    EXPECT_EQ(Listed(unit), 0u);
    EXPECT_EQ(t.grid_x(), 1);
    EXPECT_EQ(t.grid_z(), 0);
    t.SetPosition({25, 0, 15});
    EXPECT_EQ(Listed(unit), 0u) << "a detached unit follows no cell";
}

TEST_F(FakeTransformTest, TheHostRefreshFollowsTheGridAndADestroyedCasterLeavesIt) {
    auto* go = engine::GameObject::Create("unit");
    auto* unit = Attach<TestFighter>(go);
    unit->fake_transform->SetGridCharacter(unit, &grid);
    go->GetTransform()->SetPosition({25, 0, 15});
    Frames(1);
    EXPECT_EQ(grid[1][2].units.size(), 1u);
    std::shared_ptr<FakeBehaviour> keep = unit->shared_from_this();
    FakeBehaviourManager::Destroy(unit);
    EXPECT_EQ(Listed(unit), 0u);
}

bool SameBitsFakeTransform(engine::Vector3 a, engine::Vector3 b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// The directions follow every rotation the engine transform takes between refreshes, bit for bit
// as worked out from it, also after a caller wrote the cached fields by hand.
TEST_F(FakeTransformTest, DirectionsFollowTheEngineRotationAtEachRefresh) {
    auto* go = engine::GameObject::Create("unit");
    engine::Transform* tr = go->GetTransform();
    FakeTransform t(tr);
    const engine::Quaternion turns[] = {
        engine::Quaternion::Euler(0, 90, 0), engine::Quaternion::Euler(0, 90, 0),
        engine::Quaternion::Euler(30, 45, 10), engine::Quaternion::Euler(0, 0, 0),
        engine::Quaternion::Euler(0, -0.001f, 0)};
    for (const engine::Quaternion& q : turns) {
        tr->SetRotation(q);
        t.cache_forward = t.cache_up = t.cache_right = engine::Vector3{9, 9, 9};
        t.UpdateTransform();
        const engine::Quaternion r = tr->Rotation();
        EXPECT_TRUE(SameBitsFakeTransform(t.forward(), r * engine::Vector3::Forward()));
        EXPECT_TRUE(SameBitsFakeTransform(t.up(), r * engine::Vector3::Up()));
        EXPECT_TRUE(SameBitsFakeTransform(t.right(), r * engine::Vector3::Right()));
    }
    // A rotation apart from the last one only in the sign of a zero is a new input.
    tr->SetRotation(engine::Quaternion{0.0f, 0.0f, 0.0f, 1.0f});
    t.UpdateTransform();
    tr->SetRotation(engine::Quaternion{-0.0f, 0.0f, 0.0f, 1.0f});
    t.UpdateTransform();
    const engine::Quaternion r = tr->Rotation();
    EXPECT_TRUE(SameBitsFakeTransform(t.right(), r * engine::Vector3::Right()));
}

}  // namespace
