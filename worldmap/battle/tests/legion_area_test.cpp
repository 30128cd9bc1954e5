// The legion head widget: unbound it hides, the size and name offset by screen height, the
// blazers' tint by camp, and a repeated zoom changing nothing.

#include "worldmap/battle/legion_area.h"

#include <gtest/gtest.h>

#include "assets/class_obj_pool.h"
#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "util/ui_widget.h"
#include "worldmap/battle/legion_area_head.h"
#include "worldmap/battle/legion_unit_control.h"
#include "worldmap/battle/map_battle_config.h"

namespace {

class TestLegionEntity : public ILegionAreaEntity {
public:
    LegionUnitControl* LegionAreaControl() const override { return control; }
    const LegionPlayerVO* LegionAreaRecord() const override { return &record; }
    std::int32_t LegionAreaStatus() const override { return status; }
    bool LegionAreaInSight() const override { return true; }
    LegionUnitControl* control = nullptr;
    LegionPlayerVO record;
    std::int32_t status = 0;
};

class LegionAreaTest : public ::testing::Test {
protected:
    LegionAreaTest() {
        engine::GameObject* root = engine::GameObject::Create("WorldLegionHead");
        root->AddComponent<engine::RectTransform>();
        widget = root->AddComponent<UIWidget>();
        for (int key = 0; key <= 11; ++key) {
            engine::GameObject* part = engine::GameObject::Create("part" + std::to_string(key));
            part->GetTransform()->SetParent(root->GetTransform(), false);
            part->AddComponent<engine::RectTransform>();
            widget->Bind(part->AddComponent<engine::Image>());
        }
        area = root->AddComponent<LegionArea>();
        area->widget = widget;
        auto rect = [&](const char* name) {
            engine::GameObject* go = engine::GameObject::Create(name);
            go->GetTransform()->SetParent(root->GetTransform(), false);
            return go->AddComponent<engine::RectTransform>();
        };
        area->legionTrans = root->GetComponent<engine::RectTransform>();
        area->Zoom_LegionArea = rect("zoom");
        area->Img_LegionArea = rect("ring");
        area->Img_State = rect("state");
        area->PlayNameNode = rect("name");
        auto* model = Pool::ClassObjPool<LegionUnitModel>::Get();
        entity.control = Pool::ClassObjPool<LegionUnitControl>::Get();
        entity.control->SetModelObject(model);
        entity.record.userId = 9;
    }
    ~LegionAreaTest() override {
        entity.control->Release();
        MBattleData::ResetDefaults();
    }

    engine::Player player{engine::Player::Settings{}};
    UIWidget* widget = nullptr;
    LegionArea* area = nullptr;
    TestLegionEntity entity;
};

TEST_F(LegionAreaTest, UnboundItHidesWithItsName) {
    area->SetElement(nullptr);
    EXPECT_FALSE(area->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(area->PlayNameNode->GetGameObject()->ActiveSelf());
}

TEST_F(LegionAreaTest, SizeAndNameOffsetFollowTheScreenHeight) {
    area->SetElement(&entity);
    EXPECT_TRUE(area->GetGameObject()->ActiveSelf());
    area->PosY = 0.0f;
    area->SetZoom(1.0f);  // the current size: nothing
    area->ResetSize();
    EXPECT_FLOAT_EQ(area->Zoom_LegionArea->GetTransform()->LocalScale().x, 1.0f);
    EXPECT_EQ(area->Img_State->AnchoredPosition(), (engine::Vector2{-76.0f, -336.0f}));
    EXPECT_EQ(area->offset, (engine::Vector2{59.0f, -336.0f}));
    area->SetZoom(2.0f);
    EXPECT_FLOAT_EQ(area->Zoom_LegionArea->GetTransform()->LocalScale().x, 2.0f);
}

TEST_F(LegionAreaTest, ABlazersMarchIsTintedByCamp) {
    entity.control->IsBlazersModel = true;
    entity.control->campType = eUnitCampType::Friendly;
    area->SetElement(&entity);
    EXPECT_EQ(area->legionType, eLegionPlayerType::Blazers);
    EXPECT_EQ(
        widget->TryFindComponent<engine::Image>(LegionArea::UI_KEY::HeadTypeImg_Image, "Image")->GetColor(),
        UIWidget::UintToColor(0xF7C429FFu));
    area->OnRecive(false);
    EXPECT_EQ(area->legion, nullptr);
    EXPECT_EQ(area->PlayNameNode->GetTransform()->Parent(), area->GetTransform());
}

}  // namespace

namespace {

TEST_F(LegionAreaTest, TheMarchEntityReachesTheWidgetThroughItsAdapter) {
    EXPECT_EQ(LegionAreaHead::Of(nullptr), nullptr);
    EXPECT_EQ(LegionAreaHead::Of(engine::GameObject::Create("bare")), nullptr);
    ILegionArea* head = LegionAreaHead::Of(area->GetGameObject());
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(LegionAreaHead::Of(area->GetGameObject()), head);
    head->SetElement(nullptr);
    EXPECT_FALSE(area->GetGameObject()->ActiveSelf());
    head->SetZoom(1.5f);
    EXPECT_FLOAT_EQ(area->ZoomSize, 1.5f);
}

}  // namespace
