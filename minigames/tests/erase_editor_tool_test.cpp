// The erase map editor: clip and obstacle ids, adding a shape once, deleting its marker only.
#include <gtest/gtest.h>

#include <memory>

#include "minigames/erase_editor_tool.h"
#include "minigames/obstacle_records.h"
#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "platform/core/transform.h"

namespace {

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
    EXPECT_EQ(none.GetClipMaxCfgId(), 0);
    EXPECT_EQ(none.GetObstacleMaxCfgId(), 0);
    auto first = tool->CreateClipCfg(CutVx::EraseClipType::Circle);
    EXPECT_EQ(first->clipId, 1001);
    tool->AddClipCfg(first);
    auto second = tool->CreateClipCfg(CutVx::EraseClipType::Sector);
    EXPECT_EQ(second->clipId, 1002);
    EXPECT_EQ(second->clipType, CutVx::EraseClipType::Sector);
    second->clipId = 1500;
    tool->AddClipCfg(second);
    EXPECT_EQ(tool->CreateClipCfg(CutVx::EraseClipType::Rectangle)->clipId, 1501);
    EXPECT_EQ(tool->GetObstacleMaxCfgId(), 2001);
}

TEST_F(EraseEditorToolTest, AddedOnceDeletedWithItsMarkerOnly) {
    auto a = tool->CreateClipCfg(CutVx::EraseClipType::Circle);
    tool->AddClipCfg(a);
    tool->AddClipCfg(a);
    EXPECT_EQ(tool->mSelectCfg->Config->Clips().size(), 1u);
    auto b = tool->CreateClipCfg(CutVx::EraseClipType::Circle);
    tool->AddClipCfg(b);
    ASSERT_EQ(tool->GetTransform()->ChildCount(), 2);
    engine::Transform* markerA = tool->GetTransform()->Find(EraseEditor::EraseEditorTool::MarkerName(*a));
    ASSERT_NE(markerA, nullptr);
    EXPECT_EQ(markerA->GetGameObject()->GetComponent<EraseEditor::EraseClipShape>()->cfg, a);
    // A shape whose marker was renamed loses only its list entry.
    markerA->GetGameObject()->SetName("renamed");
    tool->DelClipCfg(a);
    EXPECT_EQ(tool->mSelectCfg->Config->Clips().size(), 1u);
    EXPECT_EQ(tool->GetTransform()->ChildCount(), 2);
    tool->DelClipCfg(b);
    EXPECT_TRUE(tool->mSelectCfg->Config->Clips().empty());
    ASSERT_EQ(tool->GetTransform()->ChildCount(), 1);
    EXPECT_EQ(tool->GetTransform()->GetChild(0)->GetGameObject()->Name(), "renamed");
}

}  // namespace
