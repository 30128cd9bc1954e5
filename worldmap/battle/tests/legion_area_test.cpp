// The legion head widget: unbound it hides, the size and name offset by screen height, the
// blazers' tint by camp, a repeated zoom changing nothing, and the sprites, name and order chosen
// by owner, camp, status and scene, and the late step's place and sight.

#include "worldmap/battle/legion_area.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "assets/class_obj_pool.h"
#include "foundation/patch/patch_hook.h"
#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "util/ui_widget.h"
#include "worldmap/battle/legion_area_head.h"
#include "worldmap/battle/legion_unit_control.h"
#include "worldmap/battle/map_battle_config.h"
#include "worldmap/core/map/world_map_util.h"

namespace {

class TestLegionEntity : public ILegionAreaEntity {
public:
    LegionUnitControl* LegionAreaControl() const override { return control; }
    const LegionPlayerVO* LegionAreaRecord() const override { return &record; }
    std::int32_t LegionAreaStatus() const override { return status; }
    bool LegionAreaInSight() const override { return inSight; }
    bool inSight = true;
    LegionUnitControl* control = nullptr;
    LegionPlayerVO record;
    std::int32_t status = 0;
};

// Builds the widget by hand instead of loading its prefab: one root object carries both the
// UIWidget and the LegionArea, and the parts hang below it. A reference that a new LegionArea
// method uses has to be set here too.
class LegionAreaTest : public ::testing::Test {
protected:
    LegionAreaTest() {
        engine::GameObject* root = engine::GameObject::Create("WorldLegionHead");
        root->AddComponent<engine::RectTransform>();
        widget = root->AddComponent<UIWidget>();
        // Binds twelve images, part0 to part11, so that a lookup by UI_KEY finds a real Image. The
        // tint test dereferences the result of such a lookup without a null check.
        for (int key = 0; key <= 11; ++key) {
            engine::GameObject* part = engine::GameObject::Create("part" + std::to_string(key));
            part->GetTransform()->SetParent(root->GetTransform(), false);
            part->AddComponent<engine::RectTransform>();
            widget->Bind(part->AddComponent<engine::Image>());
        }
        area = root->AddComponent<LegionArea>();
        area->widget = widget;
        // Makes an empty child of the root with a RectTransform, enough for the nodes that
        // LegionArea moves, scales or hides.
        auto rect = [&](const char* name) {
            engine::GameObject* go = engine::GameObject::Create(name);
            go->GetTransform()->SetParent(root->GetTransform(), false);
            return go->AddComponent<engine::RectTransform>();
        };
        // The area's own transform is the root itself, not a child. This is the one that a late
        // step moves over the screen, while the four below are parts inside it.
        area->legionTrans = root->GetComponent<engine::RectTransform>();
        area->Zoom_LegionArea = rect("zoom");
        area->Img_LegionArea = rect("ring");
        area->Img_State = rect("state");
        area->PlayNameNode = rect("name");
        // The model has to be attached before a test binds the entity, because the widget reads
        // the march through its control.
        auto* model = Pool::ClassObjPool<LegionUnitModel>::Get();
        entity.control = Pool::ClassObjPool<LegionUnitControl>::Get();
        entity.control->SetModelObject(model);
        // A pooled control keeps the kind of its last use (in a room its row sets it).
        entity.control->IsSiegeVehicleModel = false;
        entity.control->IsBlazersModel = false;
        // An owner other than 0 makes this a player's march by default. Tests of ownerless marches
        // set it to 0.
        entity.record.userId = 9;
    }
    // The control goes back to its pool, where a later test may get the same object, and the
    // battle settings are static, so both are put back after each test.
    ~LegionAreaTest() override {
        entity.control->Release();
        MBattleData::ResetDefaults();
    }

    // Declared first, so it exists before the constructor body creates any game object and is
    // destroyed after the other members.
    engine::Player player{engine::Player::Settings{}};
    UIWidget* widget = nullptr;
    LegionArea* area = nullptr;
    TestLegionEntity entity;
};

// ActiveSelf reads an object's own flag, not that of its parents, so the name node must be
// switched off itself and not merely vanish along with the area.
TEST_F(LegionAreaTest, UnboundItHidesWithItsName) {
    area->SetElement(nullptr);
    EXPECT_FALSE(area->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(area->PlayNameNode->GetGameObject()->ActiveSelf());
}

TEST_F(LegionAreaTest, SizeAndNameOffsetFollowTheScreenHeight) {
    area->SetElement(&entity);
    EXPECT_TRUE(area->GetGameObject()->ActiveSelf());
    // Puts the march at screen height 0, so the numbers below are the offsets for that height
    // alone. The state icon and the name differ in x (-76 and 59) but share y, -336.
    area->PosY = 0.0f;
    area->SetZoom(1.0f);  // the current size: nothing
    area->ResetSize();
    EXPECT_FLOAT_EQ(area->Zoom_LegionArea->GetTransform()->LocalScale().x, 1.0f);
    EXPECT_EQ(area->Img_State->AnchoredPosition(), (engine::Vector2{-76.0f, -336.0f}));
    EXPECT_EQ(area->offset, (engine::Vector2{59.0f, -336.0f}));
    // A size other than the current one does reach the zoom node. Together with the call above,
    // which passes 1 again, this covers both branches.
    area->SetZoom(2.0f);
    EXPECT_FLOAT_EQ(area->Zoom_LegionArea->GetTransform()->LocalScale().x, 2.0f);
}

TEST_F(LegionAreaTest, ABlazersMarchIsTintedByCamp) {
    // Kind and camp have to be set before SetElement, since binding is what picks the type and the
    // tint.
    entity.control->IsBlazersModel = true;
    entity.control->campType = eUnitCampType::Friendly;
    area->SetElement(&entity);
    EXPECT_EQ(area->legionType, eLegionPlayerType::Blazers);
    EXPECT_EQ(
        widget->TryFindComponent<engine::Image>(LegionArea::UI_KEY::HeadTypeImg_Image, "Image")->GetColor(),
        UIWidget::UintToColor(0xF7C429FFu));
    // Taking the widget back drops the march and puts the name node under the area again, so a
    // reused widget holds no pointer to an old march and keeps its name node with it.
    area->OnRecive(false);
    EXPECT_EQ(area->legion, nullptr);
    EXPECT_EQ(area->PlayNameNode->GetTransform()->Parent(), area->GetTransform());
}

}  // namespace

namespace {

// Of answers null for no object and for an object without the area component, so callers must
// check it. Asked twice about one object it returns the same adapter, and calls through the
// interface end in the LegionArea itself, as its ZoomSize shows.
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

namespace {

// The sprite asked for under each key of the widget (the atlas is not loaded here).
class LegionAreaSpritesTest : public LegionAreaTest {
protected:
    // Replaces both ways of setting a sprite with recorders that write to one map. A test
    // therefore sees the last name asked for under a key, whichever of the two calls asked for it.
    // The template arguments spell out the full signature, with the UIWidget pointer first.
    LegionAreaSpritesTest() {
        atlas = Rw::Patch::Registry::Instance().Find("UIWidget", "SetAtlasSprite");
        cache = Rw::Patch::Registry::Instance().Find("UIWidget", "SetImageCache");
        atlas->Set<void(UIWidget*, int, const std::string&, const std::string&,
                        const UIWidget::SpriteCallback&, bool)>(
            [this](UIWidget*, int key, const std::string&, const std::string& sprite,
                   const UIWidget::SpriteCallback&, bool) { sprites[key] = sprite; });
        cache->Set<void(UIWidget*, int, const std::string&, const std::string&)>(
            [this](UIWidget*, int key, const std::string&, const std::string& sprite) {
                sprites[key] = sprite;
            });
        // The control hands out its model as a base type. The cast reaches the legion fields, such
        // as roleId and SetModel, that later tests change directly.
        model = dynamic_cast<LegionUnitModel*>(entity.control->Model());
        // The base fixture has no text component. This one gives the area a label to write the
        // name into.
        engine::GameObject* label = engine::GameObject::Create("label");
        label->GetTransform()->SetParent(area->PlayNameNode->GetTransform(), false);
        area->Txt_PlayName = label->AddComponent<engine::Text>();
    }
    // Both recorders captured this fixture, and the registry outlives it. Left in place, the next
    // sprite call in the process would write into a destroyed map.
    ~LegionAreaSpritesTest() override {
        atlas->Clear();
        cache->Clear();
    }
    // A key that was not asked for gives an empty string, so a missing request fails the
    // comparison. Using find also keeps the lookup from adding entries to the map.
    std::string Sprite(int key) const {
        auto it = sprites.find(key);
        return it == sprites.end() ? std::string() : it->second;
    }

    Rw::Patch::SlotBase* atlas = nullptr;
    Rw::Patch::SlotBase* cache = nullptr;
    LegionUnitModel* model = nullptr;
    std::map<int, std::string> sprites;
};

// Two inputs pick the badge: whether the owner is 0, and the camp. The six rows are all their
// combinations; for an enemy, owner 9 gives biaoji05 and owner 0 gives biaoji02.
TEST_F(LegionAreaSpritesTest, ASiegeVehiclesBadgeFollowsItsOwnerAndCamp) {
    struct Case {
        std::int64_t userId;
        eUnitCampType camp;
        const char* badge;
    };
    const Case cases[] = {
        {9, eUnitCampType::MySelf, "img_zh_biaoji06"}, {9, eUnitCampType::Friendly, "img_zh_biaoji04"},
        {9, eUnitCampType::Enemy, "img_zh_biaoji05"},  {0, eUnitCampType::MySelf, "img_zh_biaoji03"},
        {0, eUnitCampType::Friendly, "img_zh_biaoji"}, {0, eUnitCampType::Enemy, "img_zh_biaoji02"},
    };
    entity.control->IsSiegeVehicleModel = true;
    for (const Case& c : cases) {
        // Emptied before each row, so a badge left by the row before cannot satisfy this one.
        sprites.clear();
        entity.record.userId = c.userId;
        entity.control->campType = c.camp;
        area->SetElement(&entity);
        EXPECT_EQ(area->legionType, eLegionPlayerType::SiegeVehicle);
        EXPECT_EQ(Sprite(LegionArea::UI_KEY::SiegeVehicleImg_ImageCache), c.badge)
            << "owner " << c.userId << " camp " << static_cast<int>(c.camp);
        // The ring around the vehicle depends on neither owner nor camp: its sprite is the same in
        // all six rows.
        EXPECT_EQ(Sprite(LegionArea::UI_KEY::Img_LegionArea_Image), "img_jwz_fanweikuang");
    }
}

// Two independent choices are checked in one table. The status picks the icon, with 1 and 4
// sharing one and 5 having its own, while the camp picks the player's frame.
TEST_F(LegionAreaSpritesTest, TheStateIconThePlayersFrameByCampAndTheConsumptionBar) {
    struct Case {
        std::int32_t status;
        eUnitCampType camp;
        const char* state;
        const char* frame;
    };
    const Case cases[] = {
        {5, eUnitCampType::MySelf, "img_jwz_zz", "img_jwz_wjlswk"},
        {1, eUnitCampType::Friendly, "icon_qianwang", "img_jwz_wjcswk"},
        {4, eUnitCampType::Enemy, "icon_qianwang", "img_jwz_wjhswk"},
    };
    for (const Case& c : cases) {
        entity.status = c.status;
        entity.control->campType = c.camp;
        area->SetElement(&entity);
        EXPECT_EQ(area->legionType, eLegionPlayerType::Player);
        EXPECT_EQ(Sprite(LegionArea::UI_KEY::Img_State_Image), c.state) << c.status;
        EXPECT_EQ(Sprite(LegionArea::UI_KEY::HeadTypeImg_Image), c.frame) << c.status;
    }
    area->Start();  // the consumption bar's frame and fill
    EXPECT_EQ(Sprite(LegionArea::UI_KEY::ImgConsumeBox_Image), "img_nc_jindutiaodi");
    EXPECT_EQ(Sprite(LegionArea::UI_KEY::ImgConsume_Image), "img_nc_jindutiao1");
    // A change of status needs no new SetElement. UpdateInfo reads the status from the bound
    // entity again, so the icon goes from stopped to moving and back on the same binding.
    entity.status = 1;
    area->UpdateInfo();
    EXPECT_EQ(Sprite(LegionArea::UI_KEY::Img_State_Image), "icon_qianwang");
    entity.status = 5;
    area->UpdateInfo();
    EXPECT_EQ(Sprite(LegionArea::UI_KEY::Img_State_Image), "img_jwz_zz");
}

TEST_F(LegionAreaSpritesTest, ARebelWithoutAnOwnerOnTheWorldMapIsNamedByTheSetting) {
    // The name is put into the model only, while the owner is changed on the entity's record. The
    // widget takes the two from different places: "Ann" shows although the entity's own record has
    // no name.
    LegionPlayerVO vo;
    vo.nikeName = "Ann";
    vo.formationInfo = {FormationInfo{1, "", 2, 10, 400}};
    model->SetModel(vo);
    MBattleData::RebelArmyName = "rebels";
    MBattleData::BattleSceneType = Game::DB::SceneType::WorldMap;
    struct Case {
        bool localName;
        std::int64_t userId;
        const char* name;
        eLegionPlayerType type;
    };
    // The setting's name needs both conditions: the switch on and no owner. The type follows the
    // owner alone, so the second row is a rebel army that still shows "Ann".
    const Case cases[] = {
        {true, 9, "Ann", eLegionPlayerType::Player},
        {false, 0, "Ann", eLegionPlayerType::RebelArmy},
        {true, 0, "rebels", eLegionPlayerType::RebelArmy},
    };
    for (const Case& c : cases) {
        MBattleData::IsLocalName = c.localName;
        entity.record.userId = c.userId;
        area->SetElement(&entity);
        EXPECT_EQ(area->Txt_PlayName->text(), c.name) << c.localName << " " << c.userId;
        EXPECT_EQ(area->legionType, c.type) << c.localName << " " << c.userId;
    }
    // Looks at the last row only, an ownerless march, which gets a frame of its own instead of one
    // of the camp frames.
    EXPECT_EQ(Sprite(LegionArea::UI_KEY::HeadTypeImg_Image), "img_jwz_wjheiswk");
    // The setting is static, so the name is cleared here rather than left for the next test.
    MBattleData::RebelArmyName.clear();
}

TEST_F(LegionAreaSpritesTest, TheOwnMarchIsDrawnAboveTheOthers) {
    // A march counts as the player's own when its model's roleId equals the one in the settings,
    // here 42.
    MBattleData::roleId = 42;
    model->roleId = 42;
    area->SetElement(&entity);
    // This object has no parent, as the area has none, so the two are siblings, and the newer one
    // starts after the area. Only the second SetElement can bring the area above it again.
    engine::GameObject* later = engine::GameObject::Create("later");
    area->SetElement(&entity);
    EXPECT_GT(area->GetTransform()->GetSiblingIndex(), later->GetTransform()->GetSiblingIndex());
    // With role 7 the march is someone else's, and binding sends the widget to index 0, below the
    // other siblings.
    model->roleId = 7;
    area->SetElement(&entity);
    EXPECT_EQ(area->GetTransform()->GetSiblingIndex(), 0);
    MBattleData::roleId = 0;
}

// Each late step shows the widget only while its march is shown and in sight, and puts it at the
// march's place on the screen.
TEST_F(LegionAreaSpritesTest, ALateStepFollowsTheMarchAndHidesItOutOfSight) {
    Rw::Patch::SlotBase* toUi = Rw::Patch::Registry::Instance().Find("WorldMapUtil", "GetPosToUIPosition");
    ASSERT_NE(toUi, nullptr);
    // Replaces the camera projection with a plain mapping of world x and z to screen x and y, so
    // the expected places can be read off the positions: (12, 0, 34) becomes (12, 34).
    toUi->Set<engine::Vector2(WorldMapUtil*, engine::Vector3, engine::Transform*, engine::Vector3)>(
        [](WorldMapUtil*, engine::Vector3 pos, engine::Transform*, engine::Vector3) {
            return engine::Vector2{pos.x, pos.z};
        });
    area->SetElement(&entity);
    entity.control->SetPosition({12.0f, 0.0f, 34.0f}, true);
    area->LateUpdate();
    EXPECT_TRUE(area->GetGameObject()->ActiveSelf());
    EXPECT_EQ(area->legionTrans->AnchoredPosition(), (engine::Vector2{12.0f, 34.0f}));
    // PosY keeps the screen height of the last step, which is the value that the size and name
    // offsets are worked out from.
    EXPECT_FLOAT_EQ(area->PosY, 34.0f);
    entity.inSight = false;
    area->LateUpdate();
    EXPECT_FALSE(area->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(area->PlayNameNode->GetGameObject()->ActiveSelf());
    // Being out of sight hides the widget but does not unbind it. With sight back, the next step
    // shows it at the march's new place without another SetElement.
    entity.inSight = true;
    entity.control->SetPosition({20.0f, 0.0f, 8.0f}, true);
    area->LateUpdate();
    EXPECT_TRUE(area->GetGameObject()->ActiveSelf());
    EXPECT_EQ(area->legionTrans->AnchoredPosition(), (engine::Vector2{20.0f, 8.0f}));
    toUi->Clear();
}

}  // namespace
