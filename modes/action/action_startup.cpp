/*
 * Connects the action mode to the engine, the module registry, the scripts and the UI. Startup
 * does its work in two parts: type, module, template and script registrations run once per
 * process, while the hooks in ActSceneLinks are set on every call. The JSON property handlers work
 * in two steps, first checking and parsing the value, then returning a setup that applies the
 * result to a component. The hooks capture no objects; they look up the current singleton or UI
 * instance when called, so they can be installed before those instances exist.
 */
#include "modes/action/action_startup.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <string>
#include <vector>

#include "assets/image_cache.h"
#include "modes/action/act_battle_ui.h"
#include "modes/action/act_box_size_module.h"
#include "modes/action/act_buffer_module.h"
#include "modes/action/act_buffs_container.h"
#include "modes/action/act_camera_controller.h"
#include "modes/action/act_collect_module.h"
#include "modes/action/act_dropped.h"
#include "modes/action/act_entity.h"
#include "modes/action/act_floating_text_mgr.h"
#include "modes/action/act_formation_module.h"
#include "modes/action/act_head_module.h"
#include "modes/action/act_move_module.h"
#include "modes/action/act_scene.h"
#include "modes/action/act_scene_links.h"
#include "modes/action/act_skill_action.h"
#include "modes/action/act_skill_indicators.h"
#include "modes/action/act_skill_module.h"
#include "modes/action/act_state_module.h"
#include "modes/action/act_ui_module.h"
#include "platform/anim/animation_curve.h"
#include "platform/physics/local_nav_mesh_builder.h"
#include "platform/resource/asset_decoder.h"
#include "platform/resource/template_fields.h"
#include "platform/resource/template_properties.h"
#include "platform/types/component_types.h"
#include "script/lua/lua_env.h"
#include "script/zlua_mgr.h"
#include "ui/framework/animation/flitter.h"
#include "worldmap/battle/world_map_battle_ui.h"

namespace {

// The boss scene's arena lists its navigation ground on its builder: "groundRect" gives a flat
// rectangle as {"centre": [x, y, z], "size": [x, y, z]} in the builder's object space.
void ActArenaGroundProperty() {
    namespace rd = engine::resource_detail;
    // The outer lambda only reads and checks the JSON. The returned setup holds the two vectors by
    // value, so it no longer depends on the JSON once parsing is done.
    rd::RegisterComponentProperty(
        "LocalNavMeshBuilder", "groundRect",
        [](const nlohmann::json& value, const std::string& where) -> rd::ComponentSetup {
            // A value that isn't an object, a missing key and a malformed array all end in the
            // same failure, whose text is the path plus the key, such as ".centre is not [x, y,
            // z]".
            auto vec = [&](const char* key) {
                const nlohmann::json* v = value.is_object() && value.contains(key) ? &value.at(key) : nullptr;
                // The order matters: the array and its size are checked before the elements are
                // indexed.
                if (!v || !v->is_array() || v->size() != 3 || !(*v)[0].is_number() || !(*v)[1].is_number() ||
                    !(*v)[2].is_number())
                    throw rd::LoadFailure(engine::LoadResourceStatus::AssetError,
                                          where + "." + key + " is not [x, y, z]");
                return engine::Vector3{(*v)[0].get<float>(), (*v)[1].get<float>(), (*v)[2].get<float>()};
            };
            const engine::Vector3 centre = vec("centre");
            const engine::Vector3 size = vec("size");
            // Only x and z need an extent because the ground is flat: a size of [10, 0, 6] passes
            // and [10, 0, 0] fails. The negated comparison would refuse a NaN too.
            if (!(size.x > 0.0f) || !(size.z > 0.0f))
                throw rd::LoadFailure(engine::LoadResourceStatus::AssetError, where + ".size is not above 0");
            return [centre, size](engine::Component& c) {
                // The property is registered by type name, so the real type is checked again
                // before the builder is used.
                auto* nav = dynamic_cast<engine::LocalNavMeshBuilder*>(&c);
                if (!nav)
                    throw rd::LoadFailure(engine::LoadResourceStatus::AssetError,
                                          "'groundRect' set on another component");
                nav->AddGroundRect(centre, size);
            };
        });
}

// The camera rig's jump curve as its template gives it: keys [time, value] or
// [time, value, inTangent, outTangent], in time order.
void ActJumpCurveProperty() {
    namespace rd = engine::resource_detail;
    // Follows the same two steps as groundRect: any bad key fails the load while parsing, before a
    // camera is touched.
    rd::RegisterComponentProperty(
        "ActCameraController", "moveAnimationCurve",
        [](const nlohmann::json& value, const std::string& where) -> rd::ComponentSetup {
            // An empty list is refused as well, so the curve is built from at least one key.
            if (!value.is_array() || value.empty())
                throw rd::LoadFailure(engine::LoadResourceStatus::AssetError,
                                      where + " is not a list of keys");
            std::vector<engine::Keyframe> keys;
            for (std::size_t i = 0; i < value.size(); ++i) {
                const nlohmann::json& k = value[i];
                const std::string at = where + "[" + std::to_string(i) + "]";
                // Two or four numbers are accepted, so [0.5, 1.2] passes, while three numbers fail
                // because an inTangent needs its outTangent.
                const bool numbers =
                    k.is_array() && (k.size() == 2 || k.size() == 4) &&
                    std::all_of(k.begin(), k.end(), [](const nlohmann::json& n) { return n.is_number(); });
                if (!numbers)
                    throw rd::LoadFailure(engine::LoadResourceStatus::AssetError,
                                          at + " is not [time, value] or [time, value, in, out]");
                // A two-number key keeps the tangents that the Keyframe constructor gives it.
                engine::Keyframe key{k[0].get<float>(), k[1].get<float>()};
                if (k.size() == 4) {
                    key.inTangent = k[2].get<float>();
                    key.outTangent = k[3].get<float>();
                }
                // Times must rise strictly: with 0, 0.5 and 0.5 the third key fails and is
                // reported as [2]. The first key has nothing to be compared with.
                if (!keys.empty() && !(key.time > keys.back().time))
                    throw rd::LoadFailure(engine::LoadResourceStatus::AssetError,
                                          at + " is not after the key before");
                keys.push_back(key);
            }
            return [keys](engine::Component& c) {
                auto* cam = dynamic_cast<ActCameraController*>(&c);
                if (!cam)
                    throw rd::LoadFailure(engine::LoadResourceStatus::AssetError,
                                          "'moveAnimationCurve' set on another component");
                // The camera's curve is replaced as a whole, not extended.
                cam->moveAnimationCurve = engine::AnimationCurve(keys);
            };
        });
}

// The scene's, the entities' and the camera's floating-text hooks go to the text manager.
void ActFloatingTextLinks() {
    // These assignments overwrite whatever the links held, so running this again is harmless and
    // brings back hooks that a reset removed.
    ActSceneLinks& links = ActSceneLinks::Get();
    links.createFloatingText = [](engine::Transform* node, const std::string& text, std::int32_t type,
                                  float size) {
        ActBattleFloatingTextMgr::Instance().Create(node, text, type, size);
    };
    // Tells whether a style key has an entry in the manager's resource table, without creating a
    // text.
    links.hasFloatingTextStyle = [](std::int32_t key) {
        return ActBattleFloatingTextMgr::TextResUrls().count(key) > 0;
    };
    // Clears by the entity's transform, whereas the hook below calls Clear without an argument for
    // all texts.
    links.removeFloatingTexts = [](ActEntity& entity) {
        ActBattleFloatingTextMgr::Instance().Clear(entity.transform.Get());
    };
    links.removeAllFloatingTexts = [] { ActBattleFloatingTextMgr::Instance().Clear(); };
    links.updateFloatingTexts = [] { ActBattleFloatingTextMgr::Instance().Update(); };
}

// The floating texts honour the map battles' HUD: it exists while WorldMapBattleUI.Inst does, and
// its container of a text type is the one of the same colour (it has no yellow one).
void ActWorldMapBattleUILink() {
    // Both hooks ask for Inst at each call, so they follow the HUD as it comes and goes, and
    // container gives null while there is none.
    WorldMapBattleUILink& link = WorldMapBattleUILink::Get();
    link.exists = [] { return WorldMapBattleUI::Inst() != nullptr; };
    link.container = [](eHurtTextType type) -> engine::Transform* {
        WorldMapBattleUI* ui = WorldMapBattleUI::Inst();
        if (!ui) return nullptr;
        // The cast carries the number over unchanged, so the two enums must keep equal values for
        // equal colours; renumbering one alone would pick the wrong container. A type without an
        // entry gives null.
        auto it = ui->HurtContainers.find(static_cast<eHurtTextTypeMB>(type));
        return it != ui->HurtContainers.end() ? it->second.Get() : nullptr;
    };
}

// The battle UI's containers and templates and the buff list's icon are set on their templates.
void ActBattleUITemplateFields() {
    using engine::resource_detail::TemplateFields;
    // The strings are the field names looked up in the template data. Renaming a member here is
    // harmless, but changing a string breaks the match with the templates.
    TemplateFields<ActBattleUI>("ActBattleUI")
        .ComponentOf("HeadContainer", &ActBattleUI::HeadContainer)
        .ComponentOf("HeadMyContainer", &ActBattleUI::HeadMyContainer)
        .ComponentOf("HurtGrayTextContainer", &ActBattleUI::HurtGrayTextContainer)
        .ComponentOf("HurtRedTextContainer", &ActBattleUI::HurtRedTextContainer)
        .ComponentOf("HurtGreenTextContainer", &ActBattleUI::HurtGreenTextContainer)
        .ComponentOf("ActEntityUI", &ActBattleUI::ActEntityUI)
        .ComponentOf("ActBehitItem", &ActBattleUI::ActBehitItem);
    TemplateFields<PlayerBuffsContainer>("PlayerBuffsContainer")
        .ComponentOf("buff_Template", &PlayerBuffsContainer::buff_Template);
    // The scene's rig and aim indicator, and the rig's nodes and depths, as the boss scene sets them.
    TemplateFields<BossActSceneController>("BossActSceneController")
        .ComponentOf<ActCameraController>("_ActCamera", &ActScene::_ActCamera)
        .ComponentOf<SkillInstructMgr>("_SkillInstruct", &ActScene::_SkillInstruct);
    TemplateFields<ActCameraController>("ActCameraController")
        .ComponentOf("m_CamerZoom", &ActCameraController::m_CamerZoom)
        .ComponentOf("m_ShakeCamer", &ActCameraController::m_ShakeCamer)
        .Float("HIGHEST_Y", &ActCameraController::HIGHEST_Y)
        .Float("LOWEST_Y", &ActCameraController::LOWEST_Y);
}

}  // namespace

// May be called repeatedly: later calls skip the registrations and only set the scene hooks again.
void ModesAction::Startup() {
    // The initializer of a local static runs once, even when several threads arrive together. If
    // it threw, the static would stay unset and the next call would run the whole block again.
    static const bool once = [] {
        // The boss scene's root component, as the scene file names it.
        engine::ComponentTypes::Register<BossActSceneController>("BossActSceneController");
        engine::ComponentTypes::Register<ActScene>("ActScene");
        engine::ComponentTypes::Register<SmoothDirection>("SmoothDirection");
        engine::ComponentTypes::Register<ActCameraController>("ActCameraController");
        engine::ComponentTypes::Register<ActBattleUI>("ActBattleUI");
        // The head bars' fills (also registered by the map battles).
        engine::ComponentTypes::Register<ImageCache>("ImageCache");
        engine::ComponentTypes::Register<AOTweenFlicker>("AOTweenFlicker");
        // The attack ring's pulse (also registered by the UI's animation scripts).
        engine::ComponentTypes::Register<AOTweenScale>("AOTweenScale");
        // Modules register by type alone, without a string here.
        ActModuleRegistry::Register<ActStateModule>();
        ActModuleRegistry::Register<ActMoveModlue>();
        ActModuleRegistry::Register<ActNavAiModlue>();
        // Skills, their marks and the body rings.
        engine::ComponentTypes::Register<ActNavObstacle>("ActNavObstacle");
        engine::ComponentTypes::Register<SkillInstructMgr>("SkillInstructMgr");
        engine::ComponentTypes::Register<SkillLine>("SkillLine");
        engine::ComponentTypes::Register<InstructForwardSize>("InstructForwardSize");
        engine::ComponentTypes::Register<WarnCooldown>("WarnCooldown");
        ActModuleRegistry::Register<ActSkillModule>();
        ActModuleRegistry::Register<ActBoxSizeModule>();
        ActModuleRegistry::Register<ActFormationModule>();
        ActModuleRegistry::Register<ActBufferModule>();
        ActModuleRegistry::Register<ActCollectModule>();
        ActModuleRegistry::Register<ActModelModule>();
        ActModuleRegistry::Register<ActEffModelModule>();
        ActModuleRegistry::Register<ActUIModule>();
        ActModuleRegistry::Register<ActHeadModule>();
        ActModuleRegistry::Register<ActMonsterHeadModule>();
        engine::ComponentTypes::Register<PlayerBuffsContainer>("PlayerBuffsContainer");
        // Set inside the one-time block, so unlike the ActSceneLinks hooks below, a later Startup
        // does not restore this link.
        ActWorldMapBattleUILink();
        ActBattleUITemplateFields();
        ActDroppedItem::RegisterType();
        ActArenaGroundProperty();
        ActJumpCurveProperty();
        // Nothing is bound at this point. The callback is handed a script environment and adds the
        // four script-visible types to that environment's binder.
        ZluaMgr::AddEnvSetup([](lua::LuaEnv& env) {
            ActScene::BindScript(env.Binder());
            ActCameraController::BindScript(env.Binder());
            ActSkillAction::BindScript(env.Binder());
            ActDroppedMgr::BindScript(env.Binder());
        });
        return true;
    }();
    (void)once;
    // The scene's hooks, again after a reset of them.
    ActFloatingTextLinks();
    // The same links object that ActFloatingTextLinks has just filled; the remaining hooks are
    // added to it.
    ActSceneLinks& links = ActSceneLinks::Get();
    // The camera's immersive mode shows and hides the battle UI.
    links.setBattleUIActive = [](bool active) {
        // Without a battle UI the request is dropped and not remembered for a UI created later.
        if (ActBattleUI* ui = ActBattleUI::Inst()) ui->SetActive(active);
    };
    // Both drop hooks fetch the manager only when they are called, so setting them does not create
    // it.
    links.droppedOnPickUp = [] { ActDroppedMgr::Inst().OnPickUp(); };
    links.droppedClear = [] { ActDroppedMgr::Inst().Clear(); };
}
