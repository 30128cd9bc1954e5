/*
 * Binds one head widget to a march and keeps its look, name, scale and place in step with it.
 * SetElement stores the march, picks legionType and dresses the widget; UpdateInfo later redoes
 * the parts that depend on status, icon and camp. LateUpdate projects the march's position into
 * the HUD and ends in ResetSize, which combines ZoomSize, AreaSize and PosY into scale and
 * offsets. Bound guards these paths, so a widget whose march has lost its record or control hides
 * itself, and OnRecive cuts the link.
 */
#include "worldmap/battle/legion_area.h"

#include "assets/battling_sample_atlas_key.h"
#include "config/data_manager.h"
#include "foundation/patch/patch_hook.h"
#include "platform/base/screen.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "platform/core/transform.h"
#include "platform/math/color.h"
#include "platform/math/quaternion.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "script/lua/script_binder.h"
#include "util/ui_widget.h"
#include "worldmap/battle/legion_area_head.h"
#include "worldmap/battle/legion_player.h"
#include "worldmap/battle/legion_unit_control.h"
#include "worldmap/battle/map_battle_config.h"
#include "worldmap/battle/world_map_battle_ui.h"
#include "worldmap/core/map/world_map_util.h"

namespace {

void LegionAreaSprite(UIWidget* widget, int key, const std::string& sprite) {
    if (widget) widget->SetAtlasSprite(key, BattlingSampleAtlasKey::AtlasName, sprite, nullptr, false);
}

// Packs red into the top byte and alpha into the lowest, like the hex colours passed to SetColor
// below. Each channel is clamped to 0..1 and rounded: 0.5 gives 0.5 * 255 + 0.5 = 128, or 0x80.
std::uint32_t LegionAreaColor32(const engine::Color& c) {
    const auto byte = [](float v) {
        return static_cast<std::uint32_t>(v <= 0.0f ? 0 : v >= 1.0f ? 255 : v * 255.0f + 0.5f);
    };
    return byte(c.r) << 24 | byte(c.g) << 16 | byte(c.b) << 8 | byte(c.a);
}

}  // namespace

// SetElement reads this with at(), which throws on a missing key, so a new eLegionPlayerType needs
// an entry here.
const std::map<eLegionPlayerType, std::string>& LegionArea::legionAreaUrls() {
    static const std::map<eLegionPlayerType, std::string> urls{
        {eLegionPlayerType::Player, "img_jwz_fanweikuang"},
        {eLegionPlayerType::SiegeVehicle, "img_jwz_fanweikuang"},
        {eLegionPlayerType::RebelArmy, "img_jwz_heisefanweikuang"},
        {eLegionPlayerType::Blazers, "img_yimin_quan"}};
    return urls;
}

void LegionArea::Start() {
    RW_PATCH(LegionArea, Start);
    LegionAreaSprite(widget.Get(), UI_KEY::ImgConsumeBox_Image, "img_nc_jindutiaodi");
    LegionAreaSprite(widget.Get(), UI_KEY::ImgConsume_Image, "img_nc_jindutiao1");
}

// Asks the entity anew on each call, because its control can go null while the widget still holds
// the entity.
bool LegionArea::Bound() const {
    return legion && legion->LegionAreaRecord() && legion->LegionAreaControl();
}

// The widget and its name node go under two different containers, so the name no longer follows
// the widget by itself; SetActive, ResetSize and OnRecive handle it separately. Without a HUD both
// parents are null.
void LegionArea::SetParent() {
    RW_PATCH(LegionArea, SetParent);
    WorldMapBattleUI* hud = WorldMapBattleUI::Inst();
    HeadContainer = hud ? hud->LegionContainer : nullptr;
    engine::Transform* t = GetTransform();
    t->SetParent(HeadContainer.Get(), true);
    t->SetLocalScale(engine::Vector3{1.0f, 1.0f, 1.0f});
    if (engine::RectTransform* name = PlayNameNode.Get()) {
        name->GetTransform()->SetParent(hud ? hud->LegionNameContainer.Get() : nullptr, true);
        name->GetTransform()->SetLocalScale(engine::Vector3{1.0f, 1.0f, 1.0f});
    }
    t->SetLocalRotation(engine::Quaternion::Identity());
    t->SetLocalPosition(engine::Vector3{-999.0f, -999.0f, -999.0f});
    GetGameObject()->SetActive(true);
}

// Clears tints left by an earlier march. It must run before the ring or frame is tinted, since a
// rebel march sets neither colour and relies on white.
void LegionArea::ResetUI() {
    RW_PATCH(LegionArea, ResetUI);
    if (UIWidget* w = widget.Get()) {
        w->SetColor(UI_KEY::HeadTypeImg_Image, 0xFFFFFFFFu);
        w->SetColor(UI_KEY::Img_LegionArea_Image, 0xFFFFFFFFu);
    }
}

// A null or incomplete entity leaves the widget hidden. For a bound one the kind is tested in a
// fixed order: siege vehicle, Blazers, ownerless march on the world map, then player, so a siege
// vehicle without an owner still counts as a siege vehicle.
void LegionArea::SetElement(ILegionAreaEntity* legion_) {
    RW_PATCH(LegionArea, SetElement, legion_);
    legion = legion_;
    if (!Bound()) {
        SetActive(false);
        return;
    }
    SetParent();
    LegionUnitControl* control = legion->LegionAreaControl();
    const LegionPlayerVO& record = *legion->LegionAreaRecord();
    // Starting values for the lookup by max HP, which is 0 while the control has no army.
    float size = 1.0f;
    engine::Color bg{1.0f, 1.0f, 1.0f, 1.0f};
    DataManager::Instance().GePowerTitleShow(control->GetMaxHP(), size, bg);
    SetArea(size);
    ResetUI();
    UIWidget* w = widget.Get();
    const std::int32_t camp = static_cast<std::int32_t>(control->campType);
    if (control->IsSiegeVehicleModel) {
        legionType = eLegionPlayerType::SiegeVehicle;
        if (w) w->SetColor(UI_KEY::Img_LegionArea_Image, LegionAreaColor32(bg));
        // Badges are indexed by camp, with camps other than 0 and 1 sharing the third. A vehicle
        // of camp 1 with userId 0 takes kWild[1].
        static const char* const kOwned[] = {"img_zh_biaoji06", "img_zh_biaoji04", "img_zh_biaoji05"};
        static const char* const kWild[] = {"img_zh_biaoji03", "img_zh_biaoji", "img_zh_biaoji02"};
        const int c = camp == 0 ? 0 : camp == 1 ? 1 : 2;
        if (w)
            w->SetImageCache(UI_KEY::SiegeVehicleImg_ImageCache, BattlingSampleAtlasKey::AtlasName,
                             record.userId >= 1 ? kOwned[c] : kWild[c]);
    } else if (control->IsBlazersModel) {
        legionType = eLegionPlayerType::Blazers;
        LegionAreaSprite(w, UI_KEY::HeadTypeImg_Image, "img_yimin_kuang");
    } else if (MBattleData::BattleSceneType == Game::DB::SceneType::WorldMap && record.userId <= 0) {
        legionType = eLegionPlayerType::RebelArmy;
        LegionAreaSprite(w, UI_KEY::HeadTypeImg_Image, "img_jwz_wjheiswk");
    } else {
        if (w) w->SetColor(UI_KEY::Img_LegionArea_Image, LegionAreaColor32(bg));
        legionType = eLegionPlayerType::Player;
    }
    LegionAreaSprite(w, UI_KEY::Img_LegionArea_Image, legionAreaUrls().at(legionType));
    const auto* model = dynamic_cast<const LegionUnitModel*>(control->Model());
    std::string name;
    // A march with a user, or any march while IsLocalName is off, shows the model's name, empty if
    // the model is not a LegionUnitModel. Otherwise the scene decides: the rebel name on the world
    // map, a lookup by legion index and AI level elsewhere.
    if (!MBattleData::IsLocalName || record.userId != 0)
        name = model ? model->PlayerName() : std::string();
    else if (MBattleData::BattleSceneType == Game::DB::SceneType::WorldMap)
        name = MBattleData::RebelArmyName;
    else
        name = DataManager::Instance().GetMapPlayName(static_cast<std::int32_t>(MBattleData::BattleSceneType),
                                                      static_cast<std::int32_t>(record.legionIndex),
                                                      control->IsSiegeVehicleModel ? 2 : 1, record.aiLv);
    if (engine::Text* text = Txt_PlayName.Get()) text->SetText(name);
    const bool siege = legionType == eLegionPlayerType::SiegeVehicle;
    if (engine::CanvasGroup* g = Mc_SiegeVehicleImg.Get()) g->SetAlpha(siege ? 1.0f : 0.0f);
    if (engine::CanvasGroup* g = Mc_HeadTypeImg.Get()) g->SetAlpha(siege ? 0.0f : 1.0f);
    UpdateInfo();
    // Later siblings draw over earlier ones, so the march of MBattleData::roleId is put above the
    // rest.
    if (model && model->roleId == MBattleData::roleId)
        GetTransform()->SetAsLastSibling();
    else
        GetTransform()->SetAsFirstSibling();
}

// Redoes what can change while the march stays bound. Siege vehicles and rebels keep the frame
// chosen in SetElement; Blazers are tinted by camp, and players get a camp sprite.
void LegionArea::UpdateInfo() {
    RW_PATCH(LegionArea, UpdateInfo);
    if (!Bound()) return;
    UIWidget* w = widget.Get();
    const LegionPlayerVO& record = *legion->LegionAreaRecord();
    LegionAreaSprite(w, UI_KEY::Img_State_Image,
                     legion->LegionAreaStatus() == 5 ? "img_jwz_zz" : "icon_qianwang");
    // An empty icon leaves the current head picture in place.
    if (!record.headIcon.empty()) LegionAreaSprite(w, UI_KEY::HeadImg_Image, "head" + record.headIcon);
    const std::int32_t camp = static_cast<std::int32_t>(legion->LegionAreaControl()->campType);
    if (legionType == eLegionPlayerType::Blazers && w)
        w->SetColor(UI_KEY::HeadTypeImg_Image, camp == 0   ? 0x1676FFFFu
                                               : camp == 1 ? 0xF7C429FFu
                                                           : 0xFF3B3BFFu);
    else if (legionType == eLegionPlayerType::Player)
        LegionAreaSprite(w, UI_KEY::HeadTypeImg_Image,
                         camp == 0   ? "img_jwz_wjlswk"
                         : camp == 1 ? "img_jwz_wjcswk"
                                     : "img_jwz_wjhswk");
}

// An unbound widget can be hidden but not shown. The current state is compared first, as
// LateUpdate calls this every frame.
void LegionArea::SetActive(bool isActive) {
    RW_PATCH(LegionArea, SetActive, isActive);
    const bool value = isActive && Bound();
    if (GetGameObject()->ActiveSelf() != value) GetGameObject()->SetActive(value);
    if (engine::RectTransform* name = PlayNameNode.Get())
        if (name->GetGameObject()->ActiveSelf() != value) name->GetGameObject()->SetActive(value);
}

void LegionArea::SetArea(float area) {
    RW_PATCH(LegionArea, SetArea, area);
    if (engine::RectTransform* ring = Img_LegionArea.Get())
        ring->GetTransform()->SetLocalScale(engine::Vector3{area, area, area});
    AreaSize = area;
    ResetSize();
}

void LegionArea::SetZoom(float size) {
    RW_PATCH(LegionArea, SetZoom, size);
    if (size == ZoomSize) return;
    ZoomSize = size;
    ResetSize();
}

void LegionArea::ResetSize() {
    RW_PATCH(LegionArea, ResetSize);
    const int half = engine::Screen::Height() / 2;
    // On a screen 1080 high, half is 540, so with ZoomSize 1 the scale is 1.2 at PosY -540, 1 at 0
    // and 0.8 at 540. The fallback of 1 prevents a division by zero.
    const float s = ZoomSize * (1.0f - 0.2f * PosY / static_cast<float>(half > 0 ? half : 1));
    // With AreaSize and s both 1 this gives p = (-76, -336) and a name offset of (59, -336).
    const engine::Vector2 p{-56.0f - 20.0f * s, -30.0f - 306.0f * AreaSize * s};
    offset = engine::Vector2{p.x + 135.0f, p.y};
    if (engine::RectTransform* z = Zoom_LegionArea.Get())
        z->GetTransform()->SetLocalScale(engine::Vector3{s, s, s});
    if (engine::RectTransform* state = Img_State.Get())
        state->SetAnchoredPosition3D(engine::Vector3{p.x, p.y, 0.0f});
    // The name hangs in another container, so the widget's anchored position is added to the
    // offset by hand.
    if (engine::RectTransform* name = PlayNameNode.Get()) {
        const engine::Vector2 at = legionTrans ? legionTrans->AnchoredPosition() : engine::Vector2{};
        name->SetAnchoredPosition3D(engine::Vector3{at.x + offset.x, at.y + offset.y, 0.0f});
    }
}

void LegionArea::LateUpdate() {
    if (!Bound()) {
        SetActive(false);
        return;
    }
    LegionUnitControl* control = legion->LegionAreaControl();
    if (!control->IsShowing() || !legion->LegionAreaInSight()) {
        SetActive(false);
        return;
    }
    SetActive(true);
    const engine::Vector2 ui = WorldMapUtil::GetPosToUIPosition(
        control->Position() + engine::Vector3{0.0f, 0.35f, 0.0f}, HeadContainer.Get(), engine::Vector3{});
    if (engine::RectTransform* t = legionTrans.Get()) {
        t->SetAnchoredPosition3D(engine::Vector3{ui.x, ui.y, 0.0f});
        // ResetSize reads PosY and the anchored position, so it has to run after both are written.
        PosY = ui.y;
    }
    ResetSize();
}

// With isDestroy the name node is destroyed explicitly, because under the HUD's name container it
// would outlive the widget. Otherwise it moves back under the widget, so that both are handed back
// together.
void LegionArea::OnRecive(bool isDestroy) {
    RW_PATCH(LegionArea, OnRecive, isDestroy);
    if (isDestroy) {
        if (engine::RectTransform* name = PlayNameNode.Get()) engine::Object::Destroy(name->GetGameObject());
        PlayNameNode = nullptr;
    } else if (engine::RectTransform* name = PlayNameNode.Get()) {
        name->GetTransform()->SetParent(GetTransform(), true);
    }
    legion = nullptr;
    HeadContainer = nullptr;
}

void LegionArea::OnDestroy() {
    OnRecive(true);
}

void LegionArea::BindScript(ScriptBinder& b) {
    b.Class<LegionArea>()
        .Base<engine::Component>()
        // A march entity: the widget answers from it through the head object's adapter.
        .Method("SetElement",
                [](LegionArea& a, LegionPlayer* player) {
                    if (ILegionArea* head = LegionAreaHead::Of(a.GetGameObject())) head->SetElement(player);
                })
        .Method("UpdateInfo", &LegionArea::UpdateInfo)
        .Method("SetActive", &LegionArea::SetActive)
        .Method("SetZoom", &LegionArea::SetZoom)
        .Field("legionType", &LegionArea::legionType);
}
