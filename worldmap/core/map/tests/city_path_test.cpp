/*
 * Tests the lines drawn from an army to a point, a slot or another army. CityPathController keeps
 * one control per line id, and the control loads a line object over some frames; MapEventMgr sits
 * above it and filters the requests. Tests set the player's role and legion, ask for a line, wait
 * for it with LineOf, then read its transform and material block. Ends that are armies are
 * followed frame by frame, so a test moves an army by writing its position and then runs a frame.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/material_property_block.h"
#include "platform/render/renderer.h"
#include "worldmap/core/map/tests/roads_fixture.h"
#include "worldmap/elements/base/rhombus_tool.h"

namespace {

// An army on the map: a line end of a role and legion, and (with kind LegionPlayer) a legion player.
class TestArmy : public map_test::TestEntity, public ICityPathPosTarget {
public:
    using TestEntity::TestEntity;
    // Returns a plain field, so a test moves the army by assigning at; a line that follows it
    // shows the change after the next frame.
    engine::Vector3 PathPosition() const override { return at; }
    std::int64_t TragetLegionIndex() const override { return legion; }
    std::int64_t TragetRoleId() const override { return role; }
    // Passes on the entity's own token, so that a line which knows only the target interface can
    // notice that the army is gone.
    const engine::LifeToken& Life() const override { return TestEntity::Life(); }
    engine::Vector3 at{};
    std::int64_t legion = 0;
    std::int64_t role = 0;
};

class CityPathTest : public roads_test::RoadsFixture {
protected:
    // The id in the data is the role, so armies in one test need different roles. The caller owns
    // the army, and resetting the pointer is how a test makes a line's end disappear.
    std::unique_ptr<TestArmy> Army(std::int64_t role, std::int64_t legion, engine::Vector3 at,
                                   SceneElementType kind = SceneElementType::LegionPlayer) {
        auto army = std::make_unique<TestArmy>(transform);
        auto data = std::make_shared<NetElementDataBase>();
        data->SetId(static_cast<std::int32_t>(role));
        data->SetElementType(kind);
        army->Init(data);
        army->role = role;
        army->legion = legion;
        army->at = at;
        return army;
    }
    // Null has two meanings here: there is no control for the id, which returns at once, or the
    // line object did not load within ten frames. The control itself exists as soon as the line is
    // asked for, which is why tests read CurResUrl without waiting.
    CityPath* LineOf(std::int32_t id) {
        auto found = lines.cityPathsDic.find(id);
        if (found == lines.cityPathsDic.end()) return nullptr;
        for (int i = 0; i < 10 && !found->second->cityPath.Get(); ++i)
            player.RunFrame();
        return found->second->cityPath.Get();
    }
    // The values are set per renderer through a property block, so they are read from there and
    // not from the material. The first two numbers are the tiling, the last two the offset.
    static engine::Vector4 MainTex(const CityPath& line) {
        engine::MaterialPropertyBlock block;
        line.meshRenderer->GetPropertyBlock(block);
        return block.GetVector("_MainTex_ST");
    }
    CityPathController& lines = CityPathController::Instance();
};

TEST_F(CityPathTest, OwnLinesLoadTheirTemplateOthersTheCommonOne) {
    // The player is role 5 in legion 3. Army 5 matches the role, army 6 only the legion, and army
    // 7 neither, which gives the three colour classes.
    battle->roleId = 5;
    battle->legionIndex = 3;
    auto own = Army(5, 3, {1, 0, 1});
    auto ally = Army(6, 3, {1, 0, 1});
    auto enemy = Army(7, 0, {1, 0, 1});
    lines.SetChangeLinePath(own.get(), {9, 0, 1}, 1, 2.0f);
    lines.SetChangeLinePath(ally.get(), {9, 0, 1}, 2, 2.0f);
    lines.SetChangeLinePath(enemy.get(), {9, 0, 1}, 3, 2.0f);
    EXPECT_EQ(lines.cityPathsDic.at(1)->CurResUrl(),
              "Assets/Art/Prefab/WorldMap/FollowPath/MyCityPathLine.prefab");
    EXPECT_EQ(lines.cityPathsDic.at(2)->CurResUrl(),
              "Assets/Art/Prefab/WorldMap/FollowPath/CityPathLine.prefab");
    ASSERT_TRUE(LineOf(1) && LineOf(2) && LineOf(3));
    // rfind with position 0 asks whether the name starts with the word, so anything added after
    // the template's name does no harm.
    EXPECT_EQ(LineOf(1)->GetGameObject()->Name().rfind("MyLine", 0), 0u);
    EXPECT_EQ(LineOf(2)->GetGameObject()->Name().rfind("Line", 0), 0u);
    EXPECT_EQ(LineOf(1)->cityPathColorType, CityPathColorType::Oneself);
    EXPECT_EQ(LineOf(2)->cityPathColorType, CityPathColorType::Ally);
    EXPECT_EQ(LineOf(3)->cityPathColorType, CityPathColorType::Enemy);
    EXPECT_TRUE(LineOf(3)->GetGameObject()->ActiveSelf());
}

TEST_F(CityPathTest, LegionIndexZeroIsAnEnemyEvenWhenThePlayersIsZero) {
    battle->roleId = 5;
    battle->legionIndex = 0;
    auto other = Army(6, 0, {});
    // Both legion indexes are 0 and thus equal, yet the army is no ally: 0 never counts as a
    // shared legion.
    EXPECT_EQ(lines.GetPathColorTypeByLegionPlayer(other.get()), CityPathColorType::Enemy);
    auto mine = Army(5, 0, {});
    // The role decides first, so the player's own army stays Oneself even with legion index 0.
    EXPECT_EQ(lines.GetPathColorTypeByLegionPlayer(mine.get()), CityPathColorType::Oneself);
}

TEST_F(CityPathTest, LineGeometryTilingAndYaw) {
    auto army = Army(7, 0, {1, 0, 1});
    lines.SetChangeLinePath(army.get(), {11, 0, 1}, 4, 3.0f);
    CityPath* line = LineOf(4);
    ASSERT_NE(line, nullptr);
    line->Resize(2.0f);
    const engine::Transform* t = line->GetTransform();
    // From (1, 0, 1) to (11, 0, 1) the length is 10, which becomes the z scale. The line sits at
    // the midpoint, x = (1 + 11) / 2 = 6, raised by 0.1, and a heading along +x is a yaw of 90.
    EXPECT_EQ(t->LocalScale(), (engine::Vector3{0.5f, 1.0f, 10.0f}));
    // At length 10 and size 2 the texture repeats 20 times along the line. The last number is the
    // speed of 3 given to SetChangeLinePath.
    EXPECT_EQ(MainTex(*line), (engine::Vector4{1.0f, 20.0f, 0.0f, 3.0f}));
    EXPECT_NEAR(t->LocalEulerAngles().y, 90.0f, 1e-3f);
    EXPECT_EQ(t->LocalPosition(), (engine::Vector3{6.0f, 0.1f, 1.0f}));
    engine::MaterialPropertyBlock block;
    line->meshRenderer->GetPropertyBlock(block);
    EXPECT_EQ(block.GetColor("_TintColor"), (engine::Color{1.0f, 0.0f, 0.0f, 1.0f}));
    // From the origin a line is half a unit long.
    line->SetPointPath({0, 0, 0}, {8, 0, 0}, 1.0f);
    // The real distance is 8, so the half unit comes from the start at the origin and not from the
    // points.
    EXPECT_EQ(t->LocalScale().z, 0.5f);
    EXPECT_EQ(CityPath::GetDirectAngle({0, 0, 1}).y, 0.0f);
}

TEST_F(CityPathTest, ALineKeepsItsTemplateWhenItsClassChanges) {
    battle->roleId = 5;
    auto own = Army(5, 0, {1, 0, 1});
    auto enemy = Army(7, 0, {1, 0, 1});
    lines.SetChangeLinePath(own.get(), {4, 0, 1}, 9, 2.0f);
    CityPath* line = LineOf(9);
    ASSERT_NE(line, nullptr);
    lines.SetChangeLinePath(enemy.get(), {4, 0, 1}, 9, 2.0f);
    // The same id now belongs to an enemy, but the control and its line object stay those of the
    // player's own template. Only the colour class changes, so the template does not tell whose
    // line it is.
    EXPECT_NE(dynamic_cast<MyCityPathControl*>(lines.cityPathsDic.at(9)), nullptr);
    EXPECT_EQ(LineOf(9), line);
    EXPECT_EQ(line->cityPathColorType, CityPathColorType::Enemy);
}

TEST_F(CityPathTest, LinesFollowTheirArmiesAndAFixedEndHoldsAfterATarget) {
    auto a = Army(7, 0, {1, 0, 1});
    auto b = Army(8, 0, {5, 0, 1});
    lines.SetChangeLinePathByEntity(a.get(), b.get(), 2, 2.0f);
    CityPath* line = LineOf(2);
    ASSERT_NE(line, nullptr);
    b->at = {9, 0, 1};
    player.RunFrame();
    // Army b moved to x = 9, so the midpoint is (1 + 9) / 2 = 5.
    EXPECT_EQ(line->GetTransform()->LocalPosition().x, 5.0f);
    // Gives the same line a fixed end in place of army b. After that b's move to x = 100 must have
    // no effect, while a is still followed: z = (11 + 21) / 2 = 16.
    lines.SetChangeLinePath(a.get(), {1, 0, 21}, 2, 2.0f);
    b->at = {100, 0, 1};
    a->at = {1, 0, 11};
    player.RunFrame();
    EXPECT_EQ(line->GetTransform()->LocalPosition(), (engine::Vector3{1.0f, 0.1f, 16.0f}));
    EXPECT_EQ(line->endEntity, nullptr);
}

TEST_F(CityPathTest, ALineWhoseEndIsFreedHoldsItsLastPlaceAndReadsNothingOfIt) {
    auto a = Army(7, 0, {1, 0, 1});
    auto b = Army(8, 0, {5, 0, 1});
    lines.SetChangeLinePathByEntity(a.get(), b.get(), 2, 2.0f);
    CityPath* line = LineOf(2);
    ASSERT_NE(line, nullptr);
    player.RunFrame();
    const engine::Vector3 drawn = line->GetTransform()->LocalPosition();
    b.reset();  // the other march went with its legion, the line still drawn
    player.RunFrames(2);
    // Both the line and its control have to drop the freed end. If either kept the pointer, the
    // next frame would read an army that no longer exists.
    EXPECT_EQ(line->endEntity, nullptr);
    EXPECT_EQ(lines.cityPathsDic.at(2)->endTarget, nullptr);
    EXPECT_EQ(line->GetTransform()->LocalPosition(), drawn);
    a.reset();  // and the start: the line stands where it was
    player.RunFrames(2);
    EXPECT_EQ(line->startEntity, nullptr);
}

TEST_F(CityPathTest, ResizeWithMinusOneTakesTheZoomTableOthersApplyDirectly) {
    auto a = Army(7, 0, {1, 0, 1});
    roadLinks->scale = 1.6f;
    lines.SetChangeLinePath(a.get(), {3, 0, 1}, 1, 2.0f);
    // Making the line asks for the scale once, and the line takes the answer as its Size.
    ASSERT_EQ(roadLinks->scaleAsks.size(), 1u);
    EXPECT_EQ(roadLinks->scaleAsks[0], (std::vector<float>{40.0f, 2.0f, 9.0f}))
        << "height, PathLine, 9 levels";
    EXPECT_EQ(lines.cityPathsDic.at(1)->Size, 1.6f);
    roadLinks->scale = 0.8f;
    // -1 stands for "look it up": the links are asked with the new height and the answer 0.8 is
    // used. A real size such as 0.7 below is applied as it is, so the number of asks stays at two.
    lines.Resize(120.0f, -1.0f);
    EXPECT_EQ(lines.GetCrtScale(), (engine::Vector3{0.8f, 0.8f, 0.8f}));
    EXPECT_EQ(roadLinks->scaleAsks.back()[0], 120.0f);
    lines.Resize(120.0f, 0.7f);
    EXPECT_EQ(roadLinks->scaleAsks.size(), 2u);
    EXPECT_EQ(lines.cityPathsDic.at(1)->Size, 0.7f);
    EXPECT_EQ(lines.WorldMapAngleOfView().at(0), 2.5f);
    EXPECT_EQ(lines.WorldMapAngleOfView().at(8), 0.5f);
}

TEST_F(CityPathTest, HiddenLinesGoBackToTheirPoolAndComeBackWithTheirObject) {
    auto a = Army(7, 0, {1, 0, 1});
    lines.SetChangeLinePath(a.get(), {3, 0, 1}, 1, 2.0f);
    CityPath* line = LineOf(1);
    ASSERT_NE(line, nullptr);
    lines.HideLinePath(1, true);
    lines.HideLinePath(1, true);  // no control: nothing
    // The control has left the table, yet its line object lives on, switched off, which is why the
    // pointer can still be read.
    EXPECT_FALSE(lines.IsHasCityPath(1));
    EXPECT_FALSE(line->GetGameObject()->ActiveSelf());
    // A different id on purpose: the pool is not tied to ids. The line is there at once, with no
    // frames to wait, because the control kept its loaded object.
    lines.SetChangeLinePath(a.get(), {3, 0, 1}, 5, 2.0f);
    EXPECT_EQ(lines.cityPathsDic.at(5)->cityPath.Get(), line) << "the pooled control keeps its line";
    EXPECT_TRUE(line->GetGameObject()->ActiveSelf());
}

TEST_F(CityPathTest, EventManagerDrawsLinesOnlyForLegionPlayersAndRealSlots) {
    MapEventMgr& events = MapEventMgr::Instance();
    auto army = Army(7, 0, {1, 0, 1});
    auto village = Army(8, 0, {1, 0, 1}, SceneElementType::Village);
    // Slot 0 is no real slot, so no line is made. The refusal leaves no control behind, which is
    // what IsHasCityPath checks.
    events.SetStatrChangeLinePath(army.get(), 0, 11);
    EXPECT_FALSE(lines.IsHasCityPath(11)) << "end slot 0";
    events.SetStatrChangeLinePath(village.get(), 2, 12);
    EXPECT_FALSE(lines.IsHasCityPath(12)) << "not a legion player";
    events.SetStatrChangeLinePath(army.get(), 1, 13);
    CityPath* line = LineOf(13);
    ASSERT_NE(line, nullptr);
    // The slot number has been turned into slot 1's world position, the same one GetSlotIdPos(1)
    // gives in the next test.
    EXPECT_EQ(line->mEntPos, (engine::Vector3{100.0f, 0.0f, -120.0f}));
    EXPECT_EQ(line->mSpeed, 2.0f);
    // The kind is checked at the end too: an army cannot be joined to a village by this call, only
    // to another legion player.
    events.SetEndChangeLinePath(army.get(), village.get(), 14);
    EXPECT_FALSE(lines.IsHasCityPath(14));
    auto other = Army(9, 0, {5, 0, 5});
    events.SetEndChangeLinePath(army.get(), other.get(), 14);
    EXPECT_TRUE(lines.IsHasCityPath(14));
    events.HideLinePath(13);
    EXPECT_FALSE(lines.IsHasCityPath(13));
}

// Two ways to a distance: 3 and 4 have no road, so it is the straight line over 270 and 340, about
// 434.2. Slots 2 and 1 have one, so its steps are added up: nine of length sqrt(13), about 32.4.
TEST_F(CityPathTest, SlotPositionsAndDistances) {
    MapEventMgr& events = MapEventMgr::Instance();
    EXPECT_EQ(events.GetSlotIdPos(1), (engine::Vector3{100.0f, 0.0f, -120.0f})) << "a player city";
    // Slot 2 takes the centre of a 3 x 3 rhombus added to its base point (220, -300), while the
    // player city of slot 1 uses its point as it is. The offset comes from RhombusTool, so the
    // test follows a change of the grid.
    const engine::Vector3 o = RhombusTool::GetRelativeCenterPosition(3, 3);
    EXPECT_EQ(events.GetSlotIdPos(2), (engine::Vector3{220.0f + o.x, o.y, o.z - 300.0f}));
    // No road between 3 and 4: the straight distance of their (cx, cy).
    EXPECT_FLOAT_EQ(events.GetSlotDistance(3, 4), std::sqrt(270.0f * 270.0f + 340.0f * 340.0f));
    // A road from the file keeps no distance: its points along the ground (9 steps of (3, -2)).
    EXPECT_FLOAT_EQ(events.GetSlotDistance(2, 1), 9.0f * std::sqrt(13.0f));
}

}  // namespace
