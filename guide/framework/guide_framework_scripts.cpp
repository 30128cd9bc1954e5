// The guide framework's script surface: the scripts build and install the guide, trigger steps
// and seed and read progress.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "guide/framework/default_guide_mgr.h"
#include "guide/framework/default_guide_perform.h"
#include "guide/framework/guide_manager.h"
#include "guide/framework/guide_mask.h"
#include "guide/framework/guide_tag.h"
#include "script/lua/script_binder.h"

namespace VexaLib::Guide {

void GuideManager::BindScript(ScriptBinder& b) {
    b.Class<IGuideCfg>()
        .Property("ID", &IGuideCfg::ID)
        .Property("Group", &IGuideCfg::Group)
        .Property("ClickTag", &IGuideCfg::ClickTag)
        .Property("MaskTag", &IGuideCfg::MaskTag);
    b.Class<IGuideTag>()
        .Property("Tag", &IGuideTag::Tag, &IGuideTag::SetTag)
        .Property("Component", &IGuideTag::Component)
        .Method("RegisterTag", &IGuideTag::RegisterTag)
        .Method("UnRegisterTag", &IGuideTag::UnRegisterTag);
    b.Class<IGuidePerform>();
    b.Class<IGuideTriggerCkeck>();
    b.Class<DefaultGuideTriggerCkeck>().Base<IGuideTriggerCkeck>().Constructor<>();
    b.Class<DefaultGuideMgr>()
        .Constructor<std::vector<GuideCfgPtr>>()
        .Method("TryTrigger",
                [](DefaultGuideMgr& m, std::int32_t id, bool force) { return m.TryTrigger(id, force); })
        .Method("StopExecute", &DefaultGuideMgr::StopExecute)
        .Method("AddAccomplish", &DefaultGuideMgr::AddAccomplish)
        .Method("ContainsAccomplish", &DefaultGuideMgr::ContainsAccomplish)
        .Method("ContainsGroup", &DefaultGuideMgr::ContainsGroup)
        .Method("InitGroup", &DefaultGuideMgr::InitGroup)
        .Method("SaveGroup", &DefaultGuideMgr::SaveGroup)
        .Method("RmAccomplish", &DefaultGuideMgr::RmAccomplish)
        .Method("RmAccomplishs", &DefaultGuideMgr::RmAccomplishs)
        .Method("ContainsKey", &DefaultGuideMgr::ContainsKey)
        .Method("Clear", &DefaultGuideMgr::Clear)
        .Method("GetCfg", &DefaultGuideMgr::GetCfg)
        .Property("Perform", &DefaultGuideMgr::Perform, &DefaultGuideMgr::SetPerform)
        .Property("CkeckHandle", &DefaultGuideMgr::CkeckHandle, &DefaultGuideMgr::SetCkeckHandle);
    b.Class<GuideManager>()
        .Static("Init", &GuideManager::Init)
        .StaticProperty("Instance", []() -> GuideManager& { return GuideManager::Instance(); })
        .StaticProperty("IsRun", &GuideManager::IsRun, &GuideManager::SetIsRun)
        .Method("TryTrigger", &GuideManager::TryTrigger)
        .Method("StopExecute", &GuideManager::StopExecute)
        .Method("AddAccomplish", &GuideManager::AddAccomplish)
        .Method("ContainsAccomplish", &GuideManager::ContainsAccomplish)
        .Method("ContainsGroup", &GuideManager::ContainsGroup)
        .Method("InitGroup", &GuideManager::InitGroup)
        .Method("SaveGroup", &GuideManager::SaveGroup)
        .Method("RmAccomplishs", &GuideManager::RmAccomplishs)
        .Method("ContainsKey", &GuideManager::ContainsKey)
        .Method("Get", &GuideManager::Get)
        .Method("Remove", static_cast<bool (GuideManager::*)(const std::string&)>(&GuideManager::Remove))
        .Method("Clear", &GuideManager::Clear)
        .Property("Count", &GuideManager::Count);
    GuideTag::BindScript(b);
    GuideMask::BindScript(b);
    DefaultGuidePerform::BindScript(b);
}

void GuideTag::BindScript(ScriptBinder& b) {
    b.Class<GuideTag>()
        .Base<VexaLib::Guide::IGuideTag>()
        .Field("m_tag", &GuideTag::m_tag)
        .Field("m_auto", &GuideTag::m_auto)
        .Field("m_normal", &GuideTag::m_normal)
        .Method("RegisterTag", &GuideTag::RegisterTag)
        .Method("UnRegisterTag", &GuideTag::UnRegisterTag);
}

void GuideMask::BindScript(ScriptBinder& b) {
    b.Class<GuideMask>()
        .Event("clickMissed", &GuideMask::clickMissed)
        .Field("IsPassEvent", &GuideMask::IsPassEvent)
        .Field("lastValid", &GuideMask::lastValid)
        .Property("Target", &GuideMask::Target, &GuideMask::SetTarget)
        .Method("OtherRectClick", &GuideMask::OtherRectClick);
    b.Class<ClickObservable>().Event("onClick", &ClickObservable::m_OnClick);
}

void DefaultGuidePerform::BindScript(ScriptBinder& b) {
    b.Class<DefaultGuidePerform>()
        .Base<IGuidePerform>()
        .Method("Begin", &DefaultGuidePerform::Begin)
        .Method("End", &DefaultGuidePerform::End)
        .Method("Accomplish", &DefaultGuidePerform::Accomplish)
        .Method("Suspend", &DefaultGuidePerform::Suspend)
        .Field("isExecute", &DefaultGuidePerform::isExecute)
        .Property("currenCfg", [](DefaultGuidePerform& p) { return p.currenCfg; });
}

}  // namespace VexaLib::Guide
