// The tower-defence map editor's scene tool: node titles and colours, cells and node ids, the map
// size, and the validation and building of the map config.
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "modes/tower/td_map_config.h"
#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "platform/core/transform.h"
#include "platform/physics/primitive_colliders.h"
#include "simulation/tdefense_editor_tool.h"

namespace {

using Tool = TDefenseEditor::TowerdefenseEditorTool;
using TdCell = engine::Vector2Int;

// A node of the type at the cell; a spawn point names the end cell (none: id 0).
void TdEditorAdd(Tool& tool, TdCell cell, TDefenseNodeType type, const TdCell* endCell = nullptr) {
    // Builds the node in the order the tool needs: key, typed data, then the spawn's end id, and
    // only then the insertion. AddNodeCfg ignores a cell that is already taken, so callers cannot
    // use this to replace a node.
    auto node = std::make_shared<Tool::TdefenseEditorNodeConfig>();
    node->Key = cell;
    node->data = Tool::CreateNodeCfg(cell, type);
    // Data gives null for a node of another type, so endCell has no effect on anything but a
    // spawn. RefusedMaps relies on this when it passes the same pointer for each node of a case.
    if (auto* born = node->Data<TDefenseBornNodeConfig>())
        born->endNodeId = endCell ? Tool::NodeId(*endCell) : 0;
    tool.AddNodeCfg(node);
}

TEST(TowerdefenseEditorTool, TitlesColoursAndTheSceneTool) {
    // A player must exist before Inst is called, because the tool lives on a game object.
    engine::Player player;
    Tool* tool = Tool::Inst();
    ASSERT_NE(tool, nullptr);
    EXPECT_EQ(Tool::Inst(), tool);
    EXPECT_EQ(tool->GetGameObject()->Name(), "TowerdefenseEditorTool");
    EXPECT_FLOAT_EQ(tool->GetTransform()->LocalPosition().y, 0.11f);
    const engine::BoxCollider* box = tool->GetGameObject()->GetComponent<engine::BoxCollider>();
    ASSERT_NE(box, nullptr);
    // The collider lies flat: map width on x, map height on z, and a thin y. SetMapSize has to
    // keep it in step with the map, as the next test checks.
    EXPECT_EQ(box->Size(), (engine::Vector3{80.0f, 0.01f, 100.0f}));
    EXPECT_EQ(Tool::NodeTypeTitles.at(TDefenseNodeType::Born), "出生点");
    EXPECT_EQ(Tool::NodeTypeTitles.at(TDefenseNodeType::AreaPoint), "释法点（不在路线上）");
    EXPECT_EQ(Tool::NodeTypeTitles.at(TDefenseNodeType::Obstruct), "阻碍点（在路线上）");
    EXPECT_EQ(Tool::NodeTypeTitles.at(TDefenseNodeType::EndPoint), "结束点");
    EXPECT_EQ(Tool::NodeTypeColors.at(TDefenseNodeType::EndPoint), (engine::Color{1.0f, 0.0f, 1.0f, 1.0f}));
    // 9 matches no node type that carries a title, so the helpers must answer with an empty
    // optional and a null attribute instead of failing.
    EXPECT_FALSE(TDefenseEditor::EnumHelper::GetDescription(static_cast<TDefenseNodeType>(9)).has_value());
    EXPECT_EQ(TDefenseEditor::EnumHelper::GetCustomAttribute<TDefenseNodeTypeAttribute>(
                  static_cast<TDefenseNodeType>(9)),
              nullptr);
    // Each type's node is of its config class.
    EXPECT_NE(dynamic_cast<TDefenseObstructNodeConfig*>(
                  Tool::CreateNodeCfg({0, 0}, TDefenseNodeType::Obstruct).get()),
              nullptr);
}

TEST(TowerdefenseEditorTool, CellsAndMapSize) {
    engine::Player player;
    Tool* tool = Tool::Inst();
    tool->mSelectCfg = std::make_shared<Tool::TdefenseEditorConfig>();
    // With the default grid of 2.06, 3 / 2.06 is about 1.46 and gives cell 1, while -1.46 gives
    // -1. Rounding down would give -2 and break the symmetry around the origin.
    EXPECT_EQ(tool->GetGridIndex({3.0f, -3.0f}), (TdCell{1, -1}));
    // Both coordinates are shifted by 1000 so that negative cells still give a positive id: x 2
    // becomes 1002, y -3 becomes 997, and the id is 2004997. NodeCell has to undo exactly this
    // packing.
    EXPECT_EQ(Tool::NodeId({2, -3}), 1002 * 2000 + 997);
    EXPECT_EQ(Tool::NodeCell(Tool::NodeId({-7, 12})), (TdCell{-7, 12}));
    tool->SetMapSize(80.0f, 100.0f, 2.06f, false);  // the config's own sizes: nothing
    EXPECT_EQ(tool->xMax, 0);
    // The last argument forces the recalculation even though the sizes are unchanged. Half the map
    // is divided by the grid and rounded up: 40 / 2.06 is about 19.4, giving 20, and 50 / 2.06 is
    // about 24.3, giving 25.
    tool->SetMapSize(80.0f, 100.0f, 2.06f, true);
    EXPECT_EQ(tool->xMin, -20);
    EXPECT_EQ(tool->xMax, 20);
    EXPECT_EQ(tool->yMin, -25);
    EXPECT_EQ(tool->yMax, 25);
    // Sizes that differ from the config's apply without the force flag. On y, 15 / 2 is 7.5 and
    // rounds up to 8, which is the -8 the refused sizes below must leave in place.
    tool->SetMapSize(40.0f, 30.0f, 2.0f, false);
    EXPECT_EQ(tool->xMax, 10);
    EXPECT_EQ(tool->GetGameObject()->GetComponent<engine::BoxCollider>()->Size(),
              (engine::Vector3{40.0f, 0.01f, 30.0f}));
    // Sizes an edited map may hold that give no cell range: refused, the map kept.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // Covers a zero, negative, NaN and infinite grid, then bad widths and heights. In the last row
    // each value is finite, but 1e30 / 1e-30 is far beyond the range of a float, so checking the
    // inputs alone is not enough.
    const struct {
        float width, height, grid;
    } refused[] = {{40.0f, 30.0f, 0.0f}, {40.0f, 30.0f, -2.0f}, {40.0f, 30.0f, nan},  {40.0f, 30.0f, inf},
                   {inf, 30.0f, 2.0f},   {40.0f, nan, 2.0f},    {-4.0f, 30.0f, 2.0f}, {1e30f, 30.0f, 1e-30f}};
    for (const auto& r : refused) {
        // Forced, so a refusal cannot be mistaken for the early exit taken when the sizes are
        // unchanged.
        tool->SetMapSize(r.width, r.height, r.grid, true);
        EXPECT_EQ(tool->xMax, 10) << r.width << " " << r.height << " " << r.grid;
        EXPECT_EQ(tool->yMin, -8) << r.width << " " << r.height << " " << r.grid;
        EXPECT_EQ(tool->mSelectCfg->GridSize, 2.0f);
    }
    // A grid size of 0 set on the config by hand, and points far off the map.
    tool->mSelectCfg->GridSize = 0.0f;
    EXPECT_EQ(tool->GetGridIndex({3.0f, -3.0f}), (TdCell{1, -1})) << "the default grid";
    tool->mSelectCfg->GridSize = 2.0f;
    // The result is clamped to kMaxCells on either side. Converting a float that does not fit an
    // integer is undefined in C++, so the limit has to apply before the conversion.
    EXPECT_EQ(tool->GetGridIndex({1e30f, -1e30f}), (TdCell{Tool::kMaxCells, -Tool::kMaxCells}));
    // NaN fits no range, and the test pins it to the lower limit; the valid y beside it is still
    // converted normally.
    EXPECT_EQ(tool->GetGridIndex({nan, 0.0f}), (TdCell{-Tool::kMaxCells, 0}));
}

TEST(TowerdefenseEditorTool, RefusedMaps) {
    // These cells are named variables because the cases keep pointers to them, so they must live
    // as long as the table.
    const TdCell empty{9, 9};
    const TdCell spawn{2, -3};
    const std::int32_t spawnId = Tool::NodeId({2, -3});
    struct Case {
        const char* name;
        std::vector<std::pair<TdCell, TDefenseNodeType>> nodes;
        const TdCell* endOfSpawn;
        std::string error;
        // Tells the two kinds of failure apart: an error in the nodes leaves no config at all,
        // while a missing spawn or end still hands back a config with empty lists.
        bool cfgKept;
    };
    // The cases also fix the order of the checks. Two ends without a spawn report the duplicate
    // end, not the missing spawn, and an empty map reports the missing end first.
    const Case cases[] = {
        {"two ends, no spawn",
         {{{0, 5}, TDefenseNodeType::EndPoint}, {{1, 5}, TDefenseNodeType::EndPoint}},
         nullptr,
         "配置多个结束点",
         false},
        {"spawn without end id",
         {{{0, 5}, TDefenseNodeType::EndPoint}, {{2, -3}, TDefenseNodeType::Born}},
         nullptr,
         "出生点：" + std::to_string(spawnId) + " 未指定结束点ID",
         false},
        {"spawn naming an empty cell",
         {{{0, 5}, TDefenseNodeType::EndPoint}, {{2, -3}, TDefenseNodeType::Born}},
         &empty,
         "出生点：" + std::to_string(spawnId) + " 未指定结束点ID",
         false},
        // A spawn may name any node, itself too.
        {"spawns only", {{{2, -3}, TDefenseNodeType::Born}}, &spawn, "未配置结束点", true},
        {"end only", {{{0, 5}, TDefenseNodeType::EndPoint}}, nullptr, "未配置出生点", true},
        {"nothing", {}, nullptr, "未配置结束点", true},
    };
    for (const Case& c : cases) {
        // Each case gets its own player and expects an empty tool: a node left over from the case
        // before would change which error is found.
        engine::Player player;
        Tool* tool = Tool::Inst();
        tool->mSelectCfg = std::make_shared<Tool::TdefenseEditorConfig>();
        for (const auto& [cell, type] : c.nodes)
            TdEditorAdd(*tool, cell, type, c.endOfSpawn);
        std::unique_ptr<TDefenseMapConfig> cfg;
        // The old text must be replaced by the case's own message, not kept or appended to.
        std::string error = "stale";
        EXPECT_FALSE(tool->CreateCfg(cfg, error)) << c.name;
        EXPECT_EQ(error, c.error) << c.name;
        EXPECT_EQ(cfg != nullptr, c.cfgKept) << c.name;
        if (cfg) {
            // Even for "spawns only", where the map does hold a spawn, the config that is kept
            // must not list it.
            EXPECT_TRUE(cfg->Borns.empty() && cfg->EndPoints.empty()) << c.name;
        }
    }
}

TEST(TowerdefenseEditorTool, ValidMapBuildsTheConfig) {
    engine::Player player;
    Tool* tool = Tool::Inst();
    tool->mSelectCfg = std::make_shared<Tool::TdefenseEditorConfig>();
    const TdCell end{0, 5};
    // The spawn names its end before that node exists. This works because the id is computed from
    // the cell alone, and whether a node is there is checked only in CreateCfg.
    TdEditorAdd(*tool, {2, -3}, TDefenseNodeType::Born, &end);
    TdEditorAdd(*tool, end, TDefenseNodeType::EndPoint);
    TdEditorAdd(*tool, {2, -3}, TDefenseNodeType::AreaPoint);  // the cell is taken: nothing
    TdEditorAdd(*tool, {1, 1}, TDefenseNodeType::Obstruct);
    // Three, not four: the area point was dropped, which is also why Areas is empty further down.
    ASSERT_EQ(tool->Nodes.size(), 3u);
    std::unique_ptr<TDefenseMapConfig> cfg;
    std::string error;
    ASSERT_TRUE(tool->CreateCfg(cfg, error)) << error;
    EXPECT_EQ(error, "");
    ASSERT_NE(cfg, nullptr);
    EXPECT_FLOAT_EQ(cfg->GridSize, 2.06f);
    EXPECT_FLOAT_EQ(cfg->MapWidth, 80.0f);
    ASSERT_EQ(cfg->Borns.size(), 1u);
    ASSERT_EQ(cfg->EndPoints.size(), 1u);
    ASSERT_EQ(cfg->Obstructs.size(), 1u);
    EXPECT_TRUE(cfg->Areas.empty());
    EXPECT_TRUE(cfg->AllPoints.empty());
    EXPECT_EQ(cfg->Borns[0]->nodeId, Tool::NodeId({2, -3}));
    EXPECT_EQ(cfg->Borns[0]->endNodeId, Tool::NodeId(end));
    EXPECT_EQ(cfg->EndPoints[0]->nodeId, Tool::NodeId(end));
    // A node's position is its cell times the grid size, with no half-cell offset: 2 * 2.06 =
    // 4.12, -3 * 2.06 = -6.18 and, for the end point, 5 * 2.06 = 10.3.
    EXPECT_NEAR(cfg->Borns[0]->nodePosition.x, 4.12f, 1e-5f);
    EXPECT_NEAR(cfg->Borns[0]->nodePosition.y, -6.18f, 1e-5f);
    EXPECT_NEAR(cfg->EndPoints[0]->nodePosition.x, 0.0f, 1e-5f);
    EXPECT_NEAR(cfg->EndPoints[0]->nodePosition.y, 10.3f, 1e-5f);
    // A delete and a clear.
    tool->mSelectNodeCfg = tool->GetNodeCfg({1, 1});
    tool->DelNodeCfg(*tool->GetNodeCfg({1, 1}));
    EXPECT_EQ(tool->mSelectNodeCfg, nullptr);
    EXPECT_EQ(tool->Nodes.size(), 2u);
    tool->Clear();
    EXPECT_TRUE(tool->Nodes.empty());
}

}  // namespace
