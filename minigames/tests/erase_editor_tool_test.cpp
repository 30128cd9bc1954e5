// The erase map editor: clip and obstacle ids, adding a shape once, deleting its marker only, the
// scene tool, the obstacle templates and buildings, the level's markers, and the marker components.
#include <gtest/gtest.h>

#include <memory>

#include "minigames/erase_editor_tool.h"
#include "minigames/obstacle_records.h"
#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "platform/core/ref.h"
#include "platform/core/transform.h"
#include "platform/physics/primitive_colliders.h"

namespace {

// Puts the tool on a game object and gives it an empty level. mSelectCfg is optional and has to be
// filled before its Config can be set; a tool without it is the "no level" case that some tests
// build as `none`.
class EraseEditorToolTest : public ::testing::Test {
protected:
    void SetUp() override {
        tool = engine::GameObject::Create("TowerdefenseEditorTool")
                   ->AddComponent<EraseEditor::EraseEditorTool>();
        tool->mSelectCfg.emplace();
        tool->mSelectCfg->Config = std::make_shared<CutVx::EraseMapConfig>();
    }
    engine::Player player;
    EraseEditor::EraseEditorTool* tool = nullptr;
};

TEST_F(EraseEditorToolTest, IdsFromTheLevelsHighest) {
    EraseEditor::EraseEditorTool none;
    // Without a level both lookups give 0, whereas an empty level gives the first id of its range:
    // 1001 for clips, 2001 for obstacles.
    EXPECT_EQ(none.GetClipMaxCfgId(), 0);
    EXPECT_EQ(none.GetObstacleMaxCfgId(), 0);
    auto first = tool->CreateClipCfg(CutVx::EraseClipType::Circle);
    EXPECT_EQ(first->clipId, 1001);
    // CreateClipCfg hands out an id but doesn't list the shape. The id counts as taken once
    // AddClipCfg has run, so a second shape created before that would get 1001 too.
    tool->AddClipCfg(first);
    auto second = tool->CreateClipCfg(CutVx::EraseClipType::Sector);
    EXPECT_EQ(second->clipId, 1002);
    EXPECT_EQ(second->clipType, CutVx::EraseClipType::Sector);
    // The next id is the highest one listed plus one, not a count: with 1001 and 1500 in the level
    // it is 1501.
    second->clipId = 1500;
    tool->AddClipCfg(second);
    EXPECT_EQ(tool->CreateClipCfg(CutVx::EraseClipType::Rectangle)->clipId, 1501);
    EXPECT_EQ(tool->GetObstacleMaxCfgId(), 2001);
}

TEST_F(EraseEditorToolTest, AddedOnceDeletedWithItsMarkerOnly) {
    auto a = tool->CreateClipCfg(CutVx::EraseClipType::Circle);
    tool->AddClipCfg(a);
    // The same pointer again is ignored, so the level keeps one entry and, as the child count
    // below shows, one marker.
    tool->AddClipCfg(a);
    EXPECT_EQ(tool->mSelectCfg->Config->Clips().size(), 1u);
    auto b = tool->CreateClipCfg(CutVx::EraseClipType::Circle);
    tool->AddClipCfg(b);
    ASSERT_EQ(tool->GetTransform()->ChildCount(), 2);
    // Markers are found by a name built from the shape, which is why renaming one cuts its tie to
    // the deletion below.
    engine::Transform* markerA = tool->GetTransform()->Find(EraseEditor::EraseEditorTool::MarkerName(*a));
    ASSERT_NE(markerA, nullptr);
    EXPECT_EQ(markerA->GetGameObject()->GetComponent<EraseEditor::EraseClipShape>()->cfg, a);
    // A shape whose marker was renamed loses only its list entry.
    markerA->GetGameObject()->SetName("renamed");
    tool->DelClipCfg(a);
    EXPECT_EQ(tool->mSelectCfg->Config->Clips().size(), 1u);
    EXPECT_EQ(tool->GetTransform()->ChildCount(), 2);
    // This marker still has its name, so the list entry and the scene object both go, and the
    // child count drops at once without running a frame.
    tool->DelClipCfg(b);
    EXPECT_TRUE(tool->mSelectCfg->Config->Clips().empty());
    ASSERT_EQ(tool->GetTransform()->ChildCount(), 1);
    EXPECT_EQ(tool->GetTransform()->GetChild(0)->GetGameObject()->Name(), "renamed");
}

// Does without the fixture, whose SetUp already adds a tool and would get in the way of the
// lookup. Inst() has to remove a tool it didn't make, build its own under a fixed name with
// position and collider, and return that same one on later calls.
TEST(EraseEditorToolInst, FirstLookupReplacesTheLeftoverTool) {
    engine::Player player;
    engine::GameObject* pieces = engine::GameObject::Create("EraseContainer");
    engine::GameObject::Create("old piece")->GetTransform()->SetParent(pieces->GetTransform(), false);
    // A Ref reads as null once its object is destroyed, where a raw pointer would dangle. The
    // leftover is gone as soon as Inst() returns.
    engine::Ref<engine::GameObject> leftover(engine::GameObject::Create("left over"));
    leftover.Get()->AddComponent<EraseEditor::EraseEditorTool>();
    EraseEditor::EraseEditorTool* first = EraseEditor::EraseEditorTool::Inst();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(leftover.Get(), nullptr);
    EXPECT_TRUE(EraseEditor::EraseEditorTool::IsInit);
    EXPECT_EQ(first->GetGameObject()->Name(), "TowerdefenseEditorTool");
    EXPECT_FLOAT_EQ(first->GetTransform()->LocalPosition().y, 0.01f);
    EXPECT_EQ(first->GetGameObject()->GetComponent<engine::BoxCollider>()->Size(),
              (engine::Vector3{10.0f, 0.01f, 100.0f}));
    EXPECT_EQ(EraseEditor::EraseEditorTool::Inst(), first);
    // When it woke: the container made, the old pieces going, the circle and hero templates.
    EXPECT_NE(first->eraseContainer, nullptr);
    ASSERT_NE(first->mClickClipCfg, nullptr);
    EXPECT_EQ(first->mClickClipCfg->clipType, CutVx::EraseClipType::Circle);
    ASSERT_NE(first->mClickObstacleCfg, nullptr);
    EXPECT_EQ(first->mClickObstacleCfg->obstacleType, CutVx::CutVxObstacleType::Hero);
    // The old pieces are destroyed with a delay, so the child count is read after a frame has run.
    player.RunFrame();
    EXPECT_EQ(pieces->GetTransform()->ChildCount(), 0);
}

TEST_F(EraseEditorToolTest, ObstacleTemplatesTakeTheFirstBuildingOfTheirType) {
    CutVxBuilding trap1, trap2, gate;
    trap1.Id = 31;
    trap1.type = static_cast<std::int32_t>(CutVx::CutVxObstacleType::Trap);
    trap1.name = "spikes";
    trap2.Id = 32;
    trap2.type = trap1.type;
    trap2.name = "saw";
    gate.Id = 41;
    gate.type = static_cast<std::int32_t>(CutVx::CutVxObstacleType::Resist);
    // The gate comes first but has another type, so a trap template has to skip it. Of the two
    // traps the earlier in the list wins, giving 31 and not 32.
    tool->buildingsData = {&gate, &trap1, &trap2};
    auto trap = tool->CreateObstacleCfg(CutVx::CutVxObstacleType::Trap);
    ASSERT_NE(std::dynamic_pointer_cast<CutVx::DTrapObstacle>(trap), nullptr);
    EXPECT_EQ(std::dynamic_pointer_cast<CutVx::DTrapObstacle>(trap)->buildId, 31);
    EXPECT_EQ(trap->obstacleId, 2001);
    // Once the trap is listed as 2001, the next template gets 2002.
    tool->AddObstacleCfg(trap);
    EXPECT_EQ(tool->GetTransform()->ChildCount(), 0);  // records have no marker
    auto tally = tool->CreateObstacleCfg(CutVx::CutVxObstacleType::Tally);
    // No building has the Tally type. The template is still made, with 0 as its building.
    EXPECT_EQ(std::dynamic_pointer_cast<CutVx::DTallyObstacle>(tally)->buildId, 0);
    EXPECT_EQ(tally->obstacleId, 2002);
    std::vector<std::string> titles;
    std::vector<std::int32_t> ids;
    // Titles and ids are filled side by side in list order, so an index into one is valid for the
    // other.
    EXPECT_EQ(tool->GetBuildListData(trap1.type, titles, ids).size(), 2u);
    EXPECT_EQ(titles, (std::vector<std::string>{"spikes", "saw"}));
    EXPECT_EQ(ids, (std::vector<std::int32_t>{31, 32}));
    EXPECT_EQ(tool->GetBuildData(41), &gate);
    // An unknown id gives null, which callers have to check for.
    EXPECT_EQ(tool->GetBuildData(5), nullptr);
}

TEST_F(EraseEditorToolTest, LevelMarkersLoadedAndCleared) {
    CutVx::EraseMapConfig& level = *tool->mSelectCfg->Config;
    // Written straight into the level, past AddClipCfg, so no markers exist until LoadMapConfig
    // makes them. Both clips are created while the list is empty and so share the id 1001, yet
    // each gets a marker.
    level.Clips() = {tool->CreateClipCfg(CutVx::EraseClipType::Circle),
                     tool->CreateClipCfg(CutVx::EraseClipType::Triangle)};
    level.Obstacles() = {tool->CreateObstacleCfg(CutVx::CutVxObstacleType::Hero)};
    tool->LoadMapConfig();
    EXPECT_EQ(tool->GetTransform()->ChildCount(), 3);  // two clips and the grass terrain
    const auto grass = level.GrassTerrain;
    // A child the tool didn't make, to show that Clear removes its own markers and doesn't simply
    // empty the transform.
    engine::GameObject::Create("another")->GetTransform()->SetParent(tool->GetTransform(), false);
    tool->Clear();
    EXPECT_TRUE(level.Clips().empty());
    EXPECT_TRUE(level.Obstacles().empty());
    // Clear empties the two lists and takes the terrain's marker away, but the level keeps the
    // same terrain data.
    EXPECT_EQ(level.GrassTerrain, grass);
    ASSERT_EQ(tool->GetTransform()->ChildCount(), 1);
    EXPECT_EQ(tool->GetTransform()->GetChild(0)->GetGameObject()->Name(), "another");
    EraseEditor::EraseEditorTool none;
    none.Clear();  // no level: nothing
}

TEST(EraseEditorMarkers, ShapesFiledUnderTheirKind) {
    engine::Player player;
    engine::GameObject* go = engine::GameObject::Create("marker");
    auto* clipShape = go->AddComponent<EraseEditor::EraseClipShape>();
    // The component starts with a sector of its own, before any SetCfg, so code that reads the
    // field finds an object there.
    EXPECT_NE(clipShape->mSector, nullptr);
    EXPECT_TRUE(clipShape->nodes.empty());
    auto sector = std::make_shared<Erase::ClipSector>();
    sector->clipType = CutVx::EraseClipType::Sector;
    // SetCfg picks the field by the clipType tag and then casts to that field's class. Tag and
    // class both have to fit, so the tag is set by hand here.
    clipShape->SetCfg(sector);
    EXPECT_EQ(clipShape->cfg, sector);
    EXPECT_EQ(clipShape->mSector, sector);
    // A shape of another class under the circle tag leaves the circle field empty.
    auto wrong = std::make_shared<Erase::ClipRectangle>();
    wrong->clipType = CutVx::EraseClipType::Circle;
    clipShape->SetCfg(wrong);
    EXPECT_EQ(clipShape->mCircle, nullptr);
    // Setting another shape doesn't reset the other fields: the sector filed earlier stays, and
    // cfg is what names the current shape.
    EXPECT_EQ(clipShape->mSector, sector);

    auto* recordShape = go->AddComponent<EraseEditor::CutVxObstacleShape>();
    EXPECT_EQ(recordShape->mSoldier->soldierId, 111);
    auto gem = std::make_shared<CutVx::DGemObstacle>();
    recordShape->SetCfg(gem);
    EXPECT_EQ(recordShape->mGem, gem);
    auto hero = std::make_shared<CutVx::DSoldierObstacle>();
    // A soldier record tagged Hero fails the cast to the hero class, so mHero becomes null while
    // cfg still points to the record. Code that reads the typed field must allow for null.
    hero->obstacleType = CutVx::CutVxObstacleType::Hero;
    recordShape->SetCfg(hero);
    EXPECT_EQ(recordShape->mHero, nullptr);
    EXPECT_EQ(recordShape->cfg, hero);

    // A number that names no enumerator gives an empty optional, not a default text or an
    // exception.
    EXPECT_EQ(EraseEditor::EnumHelper::GetDescription(static_cast<CutVx::EraseClipType>(40)), std::nullopt);
    EXPECT_FALSE(EraseEditor::EnumHelper::GetCustomAttribute<CutVx::ClsEnumTypeAttribute>(
                     static_cast<CutVx::CutVxObstacleType>(40))
                     .has_value());
    ASSERT_TRUE(EraseEditor::EnumHelper::GetDescription(CutVx::EraseClipType::Circle).has_value());
}

}  // namespace
