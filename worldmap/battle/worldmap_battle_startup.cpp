/*
 * Connects the map battles to the rest of the program by filling in hooks, factories and
 * registries. Startup does two kinds of work: script bindings and component types are registered
 * once per process, while the links object, callbacks and class tables are set again on each call.
 * Reset empties the callbacks, the links and the two scene element classes, and another Startup
 * restores them. Calls from the world-map core arrive at MapBattleLinks, which forwards them to
 * the battle singletons and statics.
 */
#include <memory>
#include <typeindex>

#include "assets/image_cache.h"
#include "platform/resource/template_fields.h"
#include "platform/types/component_types.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "script/lua/lua_env.h"
#include "script/lua/lua_stack.h"
#include "script/zlua_mgr.h"
#include "util/ui_widget.h"
#include "worldmap/battle/army_battle_panel_info.h"
#include "worldmap/battle/army_head_parts.h"
#include "worldmap/battle/army_unit_render.h"
#include "worldmap/battle/battle_floating_text_mgr.h"
#include "worldmap/battle/battle_ground.h"
#include "worldmap/battle/battle_logic.h"
#include "worldmap/battle/bullect_render.h"
#include "worldmap/battle/bullet_control.h"
#include "worldmap/battle/class_obj_pool_register.h"
#include "worldmap/battle/formation_util.h"
#include "worldmap/battle/head_render_module.h"
#include "worldmap/battle/legion_area.h"
#include "worldmap/battle/legion_area_head.h"
#include "worldmap/battle/legion_player.h"
#include "worldmap/battle/legion_unit_control.h"
#include "worldmap/battle/legion_unit_render.h"
#include "worldmap/battle/map_battle_config.h"
#include "worldmap/battle/map_battle_controller.h"
#include "worldmap/battle/map_path_attack_animation.h"
#include "worldmap/battle/monster_unit_render.h"
#include "worldmap/battle/render_seams.h"
#include "worldmap/battle/skill_context.h"
#include "worldmap/battle/skill_effect_components.h"
#include "worldmap/battle/skill_env.h"
#include "worldmap/battle/skill_mgr.h"
#include "worldmap/battle/soldier_object_pool.h"
#include "worldmap/battle/world_map_battle_ui.h"
#include "worldmap/battle/worldmap_battle.h"
#include "worldmap/core/map/map_effect_mgr.h"
#include "worldmap/core/map_lua_net_bridge.h"
#include "worldmap/core/world_map_links.h"
#include "worldmap/elements/scene_element_factory.h"

namespace {

// What the world-map core asks of the map battles.
class MapBattleLinks : public IWorldMapBattleLinks {
public:
    // The adapter holds no data of its own: scene type, role id and legion index come from
    // MBattleData's statics, so replacing the links object in a second Startup loses nothing.
    Game::DB::SceneType BattleSceneType() const override { return MBattleData::BattleSceneType; }
    void SetBattleSceneType(Game::DB::SceneType sceneType) override {
        MBattleData::BattleSceneType = sceneType;
    }
    // The controller is a singleton; the caller gets a plain pointer and must not delete it.
    IMapBattleToLuaController* BattleCtrl() override { return &MapBattleController::Instance(); }
    void SetZoomType(std::int32_t zoomType) override { MBattleData::SetZoomType(zoomType); }
    void SetFloatingTextZoomType(std::int32_t zoomType) override {
        BattleFloatingTextMgr::Instance().SetZoomType(zoomType);
    }
    void SetBattleUIActive(bool active) override {
        // Without a HUD the request is dropped, not remembered. A HUD made afterwards starts on
        // the UI camera whatever was asked before, because its Awake ends with SetActive(true).
        if (WorldMapBattleUI* hud = WorldMapBattleUI::Inst()) hud->SetActive(active);
    }
    void CheckInBattle(engine::Vector3 centre, engine::Vector3 topLeft, engine::Vector3 topRight) override {
        MapBattleController::Instance().CheckInBattle(centre, topLeft, topRight);
    }
    std::int64_t RoleId() const override { return MBattleData::roleId; }
    std::int64_t LegionIndex() const override { return MBattleData::legionIndex(); }
    void RegisterClassObjPools() override { ClassObjPoolRegister::OnRegister(); }
    void SoldierPoolFixedUpdate() override { SoldierObjectPool::FixedUpdate(); }
};

}  // namespace

namespace WorldmapBattle {

void Startup() {
    // The static initialiser runs on the first Startup only, and Reset does not undo it, so
    // Startup, Reset, Startup adds this setup callback once instead of binding the classes twice.
    // The comma operator drops AddEnvSetup's result and yields true, which gives the static
    // something to hold.
    static const bool bound = (ZluaMgr::AddEnvSetup([](lua::LuaEnv& env) {
                                   ScriptBinder& b = env.Binder();
                                   MapBattleConfig::BindScript(b);
                                   MBattleData::BindScript(b);
                                   BattleNetWar::BindScript(b);
                                   BattleLogic::BindScript(b);
                                   MapBattleController::BindScript(b);
                                   ArmyBattlePanelInfo::BindScript(b);
                                   MarchLogic::BindScript(b);
                                   SkillContextDefault::BindScript(b);
                                   SkillMgr::BindScript(b);
                                   SkillEnv::BindScript(b);
                                   LegionPlayerData::BindScript(b);
                                   LegionPlayer::BindScript(b);
                                   MapPathAttackAnimation::BindScript(b);
                                   LegionArea::BindScript(b);
                               }),
                               true);
    (void)bound;
    // Guarded like the script setup: one registration per process. The name given to
    // TemplateFields has to equal the one given to Register, and each field name is tied to the
    // member that receives it, so a string here cannot be renamed as freely as a member.
    static const bool components = [] {
        using engine::resource_detail::TemplateFields;
        engine::ComponentTypes::Register<SkillCurveEffect>("SkillCurveEffect");
        TemplateFields<SkillCurveEffect>("SkillCurveEffect")
            .Float("g", &SkillCurveEffect::g)
            .Float("finishTime", &SkillCurveEffect::finishTime);
        engine::ComponentTypes::Register<SkillCurvePoint>("SkillCurvePoint");
        TemplateFields<SkillCurvePoint>("SkillCurvePoint")
            .ComponentListOf("trans", &SkillCurvePoint::trans)
            .TextList("posNames", &SkillCurvePoint::posNames);
        engine::ComponentTypes::Register<WorldMapBorrowEffect>("WorldMapBorrowEffect");
        engine::ComponentTypes::Register<ImageCache>("ImageCache");
        engine::ComponentTypes::Register<ArmyHeroIcon>("ArmyHeroIcon");
        engine::ComponentTypes::Register<ArmyHeroIconContainer>("ArmyHeroIconContainer");
        TemplateFields<ArmyHeroIconContainer>("ArmyHeroIconContainer")
            .Int("LayoutSize", &ArmyHeroIconContainer::LayoutSize)
            .ComponentOf("HeroIcon", &ArmyHeroIconContainer::HeroIcon);
        engine::ComponentTypes::Register<ArmyBuffsContainer>("ArmyBuffsContainer");
        TemplateFields<ArmyBuffsContainer>("ArmyBuffsContainer")
            .ComponentOf("buff_Template", &ArmyBuffsContainer::buff_Template);
        engine::ComponentTypes::Register<WorldMapBattleUI>("WorldMapBattleUI");
        // Only the seven containers are listed. MainCamera_Null and HurtContainers are left out
        // because Awake fills them; it copies the hurt containers into the map, so those fields
        // must be set before Awake runs.
        TemplateFields<WorldMapBattleUI>("WorldMapBattleUI")
            .ComponentOf("LegionNameContainer", &WorldMapBattleUI::LegionNameContainer)
            .ComponentOf("LegionContainer", &WorldMapBattleUI::LegionContainer)
            .ComponentOf("HeadContainer", &WorldMapBattleUI::HeadContainer)
            .ComponentOf("HeadMyContainer", &WorldMapBattleUI::HeadMyContainer)
            .ComponentOf("HurtGrayTextContainer", &WorldMapBattleUI::HurtGrayTextContainer)
            .ComponentOf("HurtRedTextContainer", &WorldMapBattleUI::HurtRedTextContainer)
            .ComponentOf("HurtGreenTextContainer", &WorldMapBattleUI::HurtGreenTextContainer);
        engine::ComponentTypes::Register<LegionAreaHead>("LegionAreaHead");
        engine::ComponentTypes::Register<LegionArea>("LegionArea");
        TemplateFields<LegionArea>("LegionArea")
            .ComponentOf("widget", &LegionArea::widget)
            .ComponentOf("legionTrans", &LegionArea::legionTrans)
            .ComponentOf("Zoom_LegionArea", &LegionArea::Zoom_LegionArea)
            .ComponentOf("Img_LegionArea", &LegionArea::Img_LegionArea)
            .ComponentOf("Txt_PlayName", &LegionArea::Txt_PlayName)
            .ComponentOf("PlayNameNode", &LegionArea::PlayNameNode)
            .ComponentOf("Img_State", &LegionArea::Img_State)
            .ComponentOf("Mc_SiegeVehicleImg", &LegionArea::Mc_SiegeVehicleImg)
            .ComponentOf("Mc_HeadTypeImg", &LegionArea::Mc_HeadTypeImg);
        engine::ComponentTypes::Register<MapPathAttackAnimation>("MapPathAttackAnimation");
        TemplateFields<MapPathAttackAnimation>("MapPathAttackAnimation")
            .Float("speed", &MapPathAttackAnimation::speed);
        engine::ComponentTypes::Register<UISkillEffcetSubstitute>("UISkillEffcetSubstitute");
        TemplateFields<UISkillEffcetSubstitute>("UISkillEffcetSubstitute")
            .ComponentOf("icon", &UISkillEffcetSubstitute::icon)
            .ComponentOf("text", &UISkillEffcetSubstitute::text);
        return true;
    }();
    (void)components;
    // From here on nothing is guarded: Reset nulls these hooks, so each Startup has to assign them
    // again.
    LegionPlayer::LegionAreaOf = &LegionAreaHead::Of;
    MapLuaNetBridge::PanelToScript = [](lua_State* L, ArmyBattlePanelInfo* info) {
        // The reference has to be taken while the pushed pointer is still on top, since index -1
        // would name another value after the pop. The pop then leaves the stack as deep as it was
        // found.
        lua::PushPointer(L, info);
        lua::LuaRef panel(L, -1);
        lua_pop(L, 1);
        return panel;
    };
    // What the renders reach: their head module, and the room's skill queue for a played skill.
    UnitRenderSeams::HeadModuleOf = [](UnitRender& render) -> IRenderHead* {
        return render.GetModule<HeadRenderModule>();
    };
    UnitRenderSeams::AddSkillContext = [](BattleLogic& room, std::int32_t userId,
                                          const RenderSkillContext& c) {
        // Each played skill gets its own context object, filled before it is added, so the room
        // never sees a half-set one. The entry is filed under userId, while the context carries
        // c.UserId; the two are separate inputs and are not compared here.
        auto context = std::make_shared<SkillContextDefault>();
        context->SetSkillId(c.SkillId);
        context->SetUserId(c.UserId);
        context->SetUserPos(c.UserPos);
        context->SetTargetID(c.TargetID);
        context->SetTargetPos(c.TargetPos);
        context->SetAwaitTime(c.AwaitTime);
        room.skillEnv().Add(userId, std::move(context));
    };
    // The taken-city effect and the shells' hit effects are the map's effects.
    BattleLogic::AddWorldEffect = [](std::int32_t id, engine::Vector3 pos, std::int32_t layer) {
        MapEffectMgr::Instance().AddWorldEffect(id, pos, {}, layer);
    };
    // Keyed by the exact class: typeid names BossBattleLogic itself, so a class derived from it
    // would need its own entry. A repeated Startup just overwrites the same entry.
    MBattleData::SortCullWars[std::type_index(typeid(BossBattleLogic))] = true;
    WorldMapLinks::SetBattle(std::make_shared<MapBattleLinks>());
    // Reset clears these two names by registering nullptr under them, so a class added here needs
    // its line there.
    GameMap::Things::SceneElementFactory::RegisterClass<BattleGround>("BattleGround");
    GameMap::Things::SceneElementFactory::RegisterClass<LegionPlayer>("LegionPlayer");
    // Pairs each control class with its render class. Reset leaves the pairs in place, and a new
    // Startup sets the same ones.
    UnitRenderMgr::SetRenderClass<BulletControl, BullectRender>();
    UnitRenderMgr::SetRenderClass<ArmyUnitControl, ArmyUnitRender>();
    UnitRenderMgr::SetRenderClass<WorldBossControl, WorldBossRender>();
    UnitRenderMgr::SetRenderClass<MonsterUnitControl, MonsterUnitRender>();
    UnitRenderMgr::SetRenderClass<LegionUnitControl, LegionUnitRender>();
    // Reads the pool's counter at the time of each call, so the battle data does not hold a stale
    // copy.
    MBattleData::UsedSoldierCount = [] { return SoldierObjectPool::UsedSoldierCount; };
    ArmyUnitControl::GetRandomPosList = [](std::int32_t circleNum, std::int32_t eachNum, float scale,
                                           float heroSize) {
        return FormationUtil::GetRandomPosList(circleNum, eachNum, scale, heroSize);
    };
}

// Undoes most of the per-call half of Startup. The script setup, component types, SortCullWars
// entry and render classes stay registered, which is why Startup's guards may skip the first two.
// The hooks are null afterwards, so a caller must check them or wait for the next Startup.
void Reset() {
    WorldMapLinks::SetBattle(nullptr);
    GameMap::Things::SceneElementFactory::RegisterClass("BattleGround", nullptr);
    GameMap::Things::SceneElementFactory::RegisterClass("LegionPlayer", nullptr);
    // Startup does not set this manager; clearing it here keeps one set by other code from
    // outliving the reset.
    MapBattleController::SetBattleMgr(nullptr);
    ArmyUnitControl::GetRandomPosList = nullptr;
    MBattleData::UsedSoldierCount = nullptr;
    UnitRenderSeams::HeadModuleOf = nullptr;
    UnitRenderSeams::AddSkillContext = nullptr;
    LegionPlayer::LegionAreaOf = nullptr;
    BattleLogic::AddWorldEffect = nullptr;
    MapLuaNetBridge::PanelToScript = nullptr;
}

}  // namespace WorldmapBattle
