#include "ui/framework/windows/window_template_fields.h"

#include "platform/resource/template_fields.h"
#include "ui/framework/ui_links.h"
#include "ui/framework/windows/window_base.h"
#include "ui/framework/windows/window_manager.h"

void RegisterWindowTemplateFields(const std::string& type) {
    using Sort = WindowBase::WindowSortType;
    engine::resource_detail::TemplateFields<WindowBase>(type)
        .Enum("SortType", &WindowBase::SortType,
              {{"Normal", Sort::Normal},
               {"Fly", Sort::Fly},
               {"AlwaysTop", Sort::AlwaysTop},
               {"AlwaysBottom", Sort::AlwaysBottom}})
        .Bool("IsSingleton", &WindowBase::IsSingleton)
        .Bool("IsFullWindow", &WindowBase::IsFullWindow)
        .Bool("ActiveForever", &WindowBase::ActiveForever)
        .Bool("IsUnloadResource", &WindowBase::IsUnloadResource)
        .Bool("ContainModel", &WindowBase::ContainModel)
        .Float("UIModelDepth", &WindowBase::UIModelDepth)
        .Bool("IsCloseByReturn", &WindowBase::IsCloseByReturn)
        .Int("OpenAnimation", &WindowBase::OpenAnimation)
        .Int("CloseAfterCacheTime", &WindowBase::CloseAfterCacheTime)
        .Bool("IsRecycle", &WindowBase::IsRecycle)
        .ObjectList("NotifyObject", &WindowBase::NotifyObject)
        .ComponentListOf<engine::Component, IGuideCollect>("yindaoIds", &WindowBase::yindaoIds);
    if (type != "WindowBase") return;
    engine::resource_detail::TemplateFields<WindowManager>("WindowManager")
        .Bool("IsRetain", &WindowManager::IsRetain)
        .Text("FirstWindow", &WindowManager::FirstWindow);
}
