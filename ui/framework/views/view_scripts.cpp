/*
 * Brings the view components into the engine by two routes that do not call each other. Startup
 * fills the global component registry with type names and the template fields that can be set on
 * them, while BindScripts declares classes to one script binder. A template field takes two steps:
 * its parser checks the JSON and returns a ComponentSetup holding the member pointer and the
 * checked value, and that setup, run on a component, casts it and writes the member. In the field
 * helpers defined here a failure in either step is a LoadFailure with AssetError.
 */
#include "ui/framework/views/view_scripts.h"

#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/resource/asset_decoder.h"
#include "platform/resource/template_fields.h"
#include "platform/types/component_types.h"
#include "platform/ui/raw_image.h"
#include "script/lua/script_binder.h"
#include "ui/framework/views/game_cg_video.h"
#include "ui/framework/views/god_hero_cfg_control.h"
#include "ui/framework/views/image_matching.h"
#include "ui/framework/views/mesh_renderer_show_control.h"
#include "ui/framework/views/nft_render_tool.h"
#include "ui/framework/views/particle_mask.h"
#include "ui/framework/views/recruit_scene.h"
#include "ui/framework/views/render_order.h"
#include "ui/framework/views/render_property.h"
#include "ui/framework/views/rt_entity.h"
#include "ui/framework/views/rt_manager.h"
#include "ui/framework/views/ui_easter_egg_mono.h"
#include "ui/framework/views/ui_scene_drag_control.h"

namespace {

using engine::resource_detail::ComponentSetup;
using engine::resource_detail::LoadFailure;

// M is deduced from both arguments, so the value must have exactly the member's type; callers
// convert first, to std::uint32_t or engine::Color32. The lambda copies the member pointer and the
// value, so the setup does not depend on the JSON it was parsed from.
template <class M>
ComponentSetup ViewSetter(M RenderProperty::*member, M value) {
    return [member, value](engine::Component& c) {
        // The setup is handed a plain Component, so its real type is only known here. Writing
        // through the member pointer on a failed cast would be undefined behaviour, hence the
        // throw.
        auto* chart = dynamic_cast<RenderProperty*>(&c);
        if (!chart)
            throw LoadFailure(engine::LoadResourceStatus::AssetError,
                              "a field of RenderProperty set on another component");
        chart->*member = value;
    };
}

// Being noreturn, it lets a parser carry on after its check as if the value were good. For a count
// of 2000 the message ends in ": 2000 is not a count of at most 1024", after the place given in
// where.
[[noreturn]] void ViewBadField(const nlohmann::json& value, const std::string& where, const char* kind) {
    throw LoadFailure(engine::LoadResourceStatus::AssetError,
                      where + ": " + value.dump() + " is not " + kind);
}

// Sides and rings drawn each frame: a template's count past this would stall the frame.
constexpr std::uint64_t kMaxViewCount = 1024;

// Registers a count field of RenderProperty under a template key; the parser runs per value, the
// setter per component.
void ViewCountField(const char* key, std::uint32_t RenderProperty::*member) {
    engine::resource_detail::RegisterComponentProperty(
        "RenderProperty", key, [member](const nlohmann::json& value, const std::string& where) {
            // The type test refuses -1, 3.0 and "3" before any conversion. The comparison is made
            // in 64 bits, so 4294967297 is refused instead of wrapping to 1. Both 0 and 1024 pass,
            // and the narrowing to 32 bits below cannot lose anything.
            if (!value.is_number_unsigned() || value.get<std::uint64_t>() > kMaxViewCount)
                ViewBadField(value, where, "a count of at most 1024");
            return ViewSetter(member, value.get<std::uint32_t>());
        });
}

// [r, g, b, a], each 0..255.
void ViewColor32Field(const char* key, engine::Color32 RenderProperty::*member) {
    // Alpha has no default: an array of three numbers is refused like any other wrong shape.
    engine::resource_detail::RegisterComponentProperty(
        "RenderProperty", key, [member](const nlohmann::json& value, const std::string& where) {
            std::uint8_t parts[4] = {};
            bool ok = value.is_array() && value.size() == 4;
            // Testing ok in the loop condition keeps a non-array or a short array from being
            // indexed and stops at the first bad part. [255, 0, 0, 256] fails at i = 3, and then
            // nothing is set, since the helper throws.
            for (std::size_t i = 0; ok && i < 4; ++i) {
                ok = value[i].is_number_unsigned() && value[i].get<std::uint64_t>() <= 255;
                if (ok) parts[i] = static_cast<std::uint8_t>(value[i].get<std::uint64_t>());
            }
            if (!ok) ViewBadField(value, where, "four numbers 0..255");
            return ViewSetter(member, engine::Color32{parts[0], parts[1], parts[2], parts[3]});
        });
}

}  // namespace

namespace UIViews {

// Has no once-guard, unlike Startup: it fills whichever binder it is given, so another Lua VM
// needs its own call. The two lists differ on purpose of use: ImageMatching and RTManager are
// bound here but not registered as components, while ParticleMask, ParticleOrder, RenderOrder and
// VideoPlayer are registered but not bound here.
void BindScripts(ScriptBinder& b) {
    // What a model view shows its texture on.
    b.Class<engine::RawImage>().Base<engine::Graphic>();
    RenderProperty::BindScript(b);
    ImageMatching::BindScript(b);
    ParticleMaskRect::BindScript(b);
    RendererOrder::BindScript(b);
    RendererLayersController::BindScript(b);
    RenderQueueOptimizationMono::BindScript(b);
    RTEntity::BindScript(b);
    RTManager::BindScript(b);
    RecruitScene::BindScript(b);
    RecruitSceneMapZT::BindScript(b);
    AniEvent::BindScript(b);
    GodHeroCfgControl::BindScript(b);
    UISceneDragControl::BindScript(b);
    MeshRendererShowControl::BindScript(b);
    NFTRenderTool::BindScript(b);
    GameCGVideo::BindScript(b);
    UIEasterEggMono::BindScript(b);
}

void Startup() {
    // A function-local static is initialised by the first call only, and concurrent first calls
    // wait for it. If a registration throws, the static stays uninitialised and the next call
    // starts again from the first line.
    static const bool once = [] {
        // The engine's raw image, which model views and videos show their textures on.
        engine::ComponentTypes::Register<engine::RawImage>("RawImage");
        engine::ComponentTypes::Register<RenderProperty>("RenderProperty");
        engine::ComponentTypes::Register<ParticleMask>("ParticleMask");
        engine::ComponentTypes::Register<ParticleMaskRect>("ParticleMaskRect");
        engine::ComponentTypes::Register<ParticleOrder>("ParticleOrder");
        engine::ComponentTypes::Register<RenderOrder>("RenderOrder");
        engine::ComponentTypes::Register<RendererOrder>("RendererOrder");
        engine::ComponentTypes::Register<RendererLayersController>("RendererLayersController");
        engine::ComponentTypes::Register<RenderQueueOptimizationMono>("RenderQueueOptimizationMono");
        engine::ComponentTypes::Register<RTEntity>("RTEntity");
        engine::ComponentTypes::Register<RecruitScene>("RecruitScene");
        engine::ComponentTypes::Register<RecruitSceneMapZT>("RecruitSceneMapZT");
        engine::ComponentTypes::Register<AniEvent>("AniEvent");
        engine::ComponentTypes::Register<GodHeroCfgControl>("GodHeroCfgControl");
        engine::ComponentTypes::Register<UISceneDragControl>("UISceneDragControl");
        engine::ComponentTypes::Register<MeshRendererShowControl>("MeshRendererShowControl");
        engine::ComponentTypes::Register<NFTRenderTool>("NFTRenderTool");
        // The field is a reference to a Camera component, so it goes through ComponentOf and not
        // through a plain value parser.
        engine::resource_detail::TemplateFields<NFTRenderTool>("NFTRenderTool")
            .ComponentOf<engine::Camera>("RtCamera", &NFTRenderTool::RtCamera);
        engine::ComponentTypes::Register<engine::VideoPlayer>("VideoPlayer");
        engine::ComponentTypes::Register<GameCGVideo>("GameCGVideo");
        engine::ComponentTypes::Register<UIEasterEggMono>("UIEasterEggMono");
        using R = RenderProperty;
        // The strings are the keys templates use, so renaming a C++ member leaves templates alone,
        // but changing a string breaks those that name it.
        engine::resource_detail::TemplateFields<R>("RenderProperty")
            .Bool("m_IsBG", &R::m_IsBG)
            .Vector2Field("m_Sizes", &R::m_Sizes)
            .Enum<PropertyAndLine>("TypeProperty", &R::TypeProperty,
                                   {{"LineOnTop", PropertyAndLine::LineOnTop},
                                    {"PropertyOnTop", PropertyAndLine::PropertyOnTop}})
            .Bool("m_IsProperty", &R::m_IsProperty)
            .Float("m_PropertylineSize", &R::m_PropertylineSize)
            .Float("m_MinValues", &R::m_MinValues)
            .Float("m_MaxValues", &R::m_MaxValues)
            .Bool("m_IsDrawLine", &R::m_IsDrawLine)
            .Float("m_LineSize", &R::m_LineSize);
        // Counts and colours use the local helpers because their ranges are checked: 1024 for a
        // count, 255 for a colour part.
        ViewCountField("m_Sum", &R::m_Sum);
        ViewCountField("m_LineSum", &R::m_LineSum);
        ViewColor32Field("m_PropertyColor", &R::m_PropertyColor);
        ViewColor32Field("m_PropertyLineColor", &R::m_PropertyLineColor);
        ViewColor32Field("m_LineColor", &R::m_LineColor);
        return true;
    }();
    (void)once;
}

}  // namespace UIViews
