/*
 * Connects the guide to the rest of the game: step configs, component names for templates, script
 * bindings and the city link. Startup does its one-time registrations inside a function-local
 * static and then installs a new GuideCity; BindScripts runs later, when a script environment is
 * set up. InstallCfgMaker is not part of Startup and needs its own call with the DataManager.
 */
#include "guide/guide_startup.h"

#include <memory>

#include "config/data_manager.h"
#include "guide/framework/default_guide_perform.h"
#include "guide/framework/guide_manager.h"
#include "guide/framework/guide_mask.h"
#include "guide/framework/guide_tag.h"
#include "guide/guide_cfg.h"
#include "guide/guide_city.h"
#include "guide/guide_mask_panel.h"
#include "guide/lua_guide_manager.h"
#include "guide/lua_guide_perform.h"
#include "guide/yindao_collect.h"
#include "guide/yindao_mask_component.h"
#include "platform/anim/position_constraint.h"
#include "platform/render/renderer.h"
#include "platform/resource/template_fields.h"
#include "platform/types/component_types.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "script/lua/lua_env.h"
#include "script/lua/script_binder.h"
#include "script/zlua_mgr.h"

namespace Game::Guide {

namespace {

// The default presenter's references, for it and for the game's presenter derived from it.
template <class P>
engine::resource_detail::TemplateFields<P> GuidePresenterFields(const char* type) {
    using VexaLib::Guide::DefaultGuidePerform;
    using VexaLib::Guide::GuideMask;
    // The member pointers belong to DefaultGuidePerform, so P must be that class or derived from
    // it. The template keyword is needed because the type of fields depends on P.
    engine::resource_detail::TemplateFields<P> fields(type);
    fields.template ComponentOf<engine::Image>("m_clip", &DefaultGuidePerform::m_clip)
        .template ComponentOf<GuideMask>("m_EventMask", &DefaultGuidePerform::m_EventMask)
        .Object("m_tips", &DefaultGuidePerform::m_tips)
        .template ComponentOf<engine::RectTransform>("Pos_RectTransform",
                                                     &DefaultGuidePerform::Pos_RectTransform)
        .template ComponentOf<engine::RectTransform>("Offset_RectTransform",
                                                     &DefaultGuidePerform::Offset_RectTransform)
        .template ComponentOf<engine::PositionConstraint>("positionConstraint",
                                                          &DefaultGuidePerform::positionConstraint);
    // Returned so that the caller can chain the fields of its own class after these.
    return fields;
}

}  // namespace

void GuideStartup::InstallCfgMaker(DataManager& dm) {
    // The maker captures nothing, so it may outlive this call; each run builds a new shared
    // GuideCfg from the row.
    dm.SetGuideCfgMaker([](const worldMapGuide& row) { return std::make_shared<GuideCfg>(row); });
}

void GuideStartup::RegisterTemplateTypes() {
    using VexaLib::Guide::ClickObservable;
    using VexaLib::Guide::DefaultGuidePerform;
    using VexaLib::Guide::GuideMask;
    using VexaLib::Guide::GuideTag;
    // Templates and scripts look these components up by the strings, so a renamed C++ class has to
    // keep its string.
    engine::ComponentTypes::Register<GuideTag>("GuideTag");
    engine::ComponentTypes::Register<GuideMask>("GuideMask");
    engine::ComponentTypes::Register<ClickObservable>("ClickObservable");
    engine::ComponentTypes::Register<DefaultGuidePerform>("DefaultGuidePerform");
    engine::ComponentTypes::Register<LuaGuidePerform>("LuaGuidePerform");
    engine::ComponentTypes::Register<GuideMaskPanel>("GuideMaskPanel");
    engine::ComponentTypes::Register<YindaoMaskComponent>("YindaoMaskComponent");
    engine::ComponentTypes::Register<YindaoCollect>("YindaoCollect");
    // The initialiser of a function-local static runs once, so a second call does not describe the
    // fields again. The lambda returns true merely to give the static a value.
    static const bool fields = [] {
        using engine::resource_detail::TemplateFields;
        TemplateFields<GuideTag>("GuideTag")
            .Text("m_tag", &GuideTag::m_tag)
            .AnyComponent("m_component", &GuideTag::m_component)
            .Bool("m_auto", &GuideTag::m_auto)
            .Bool("m_normal", &GuideTag::m_normal);
        TemplateFields<GuideMask>("GuideMask")
            .ComponentOf<engine::RectTransform>("clip_rectTransform", &GuideMask::clip_rectTransform);
        // The presenters: the default one's references, and the game's on top of them.
        GuidePresenterFields<DefaultGuidePerform>("DefaultGuidePerform");
        // The shared references are described a second time under this type name and then extended
        // with the members LuaGuidePerform adds.
        GuidePresenterFields<LuaGuidePerform>("LuaGuidePerform")
            .ComponentOf<engine::Image>("mask_img", &LuaGuidePerform::mask_img)
            .ComponentOf<engine::PositionConstraint>("click_follow", &LuaGuidePerform::click_follow)
            .ComponentOf<engine::RectTransform>("m_maskLayer", &LuaGuidePerform::m_maskLayer)
            .ComponentOf<engine::PositionConstraint>("LabBgConstraint", &LuaGuidePerform::LabBgConstraint)
            .ComponentOf<engine::Canvas>("thisCavnas", &LuaGuidePerform::thisCavnas)
            .ComponentListOf<engine::Renderer>("RendererLayer", &LuaGuidePerform::RendererLayer);
        TemplateFields<GuideMaskPanel>("GuideMaskPanel")
            .ComponentOf<engine::Image>("guideImg1", &GuideMaskPanel::guideImg1)
            .ComponentOf<engine::Image>("guideImg2", &GuideMaskPanel::guideImg2)
            .Int("gap", &GuideMaskPanel::gap)
            .Bool("canPassClick", &GuideMaskPanel::canPassClick);
        TemplateFields<YindaoMaskComponent>("YindaoMaskComponent")
            .Int("maskType", &YindaoMaskComponent::maskType)
            .Int("segements", &YindaoMaskComponent::segements);
        TemplateFields<YindaoCollect>("YindaoCollect")
            .Text("yindaoIds", &YindaoCollect::yindaoIds)
            .Text("filterIds", &YindaoCollect::filterIds)
            .Bool("SelfCheck", &YindaoCollect::SelfCheck);
        return true;
    }();
    (void)fields;
}

void GuideStartup::Startup() {
    // Keeps a second Startup from adding the binding callback again.
    static const bool once = [] {
        RegisterTemplateTypes();
        // The callback reaches environments made afterwards, so this has to come before the script
        // environment is made.
        ZluaMgr::AddEnvSetup([](lua::LuaEnv& env) { BindScripts(env.Binder()); });
        return true;
    }();
    (void)once;
    // Outside the static, so each Startup replaces the city link. The new GuideCity has an empty
    // click map and counts ids from 1 again; ids from a former one do not carry over.
    GuideLinks::SetCity(std::make_shared<GuideCity>());
}

void GuideStartup::BindScripts(ScriptBinder& b) {
    // The framework's classes come first; LuaGuideManager, LuaGuideTriggerCkeck and
    // LuaGuidePerform name framework classes as their bases.
    VexaLib::Guide::GuideManager::BindScript(b);
    GuideCfg::BindScript(b);
    LuaGuideManager::BindScript(b);
    LuaGuideTriggerCkeck::BindScript(b);
    LuaGuidePerform::BindScript(b);
    GuideMaskPanel::BindScript(b);
    YindaoMaskComponent::BindScript(b);
    YindaoCollect::BindScript(b);
    // Config cannot bind it: it only knows the step type by name.
    b.Class<DataManager>().Method("GetCuideCfg", &DataManager::GetCuideCfg);
}

}  // namespace Game::Guide
