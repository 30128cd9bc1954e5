#include "boot/screens/boot_root.h"

#include <string>
#include "boot/procedures/network_window.h"
#include "boot/screens/announcement_window.h"
#include "boot/screens/loading_ani.h"
#include "boot/screens/privacy_windows.h"
#include "boot/screens/res_loading.h"
#include "boot/update/resource_cache.h"
#include "boot/update/resource_download_manager.h"
#include "platform/resource/resources.h"
#include "platform/resource/template_fields.h"
#include "platform/types/component_types.h"
#include "platform/ui/raw_image.h"
#include "util/game_entry.h"
#include "util/p.h"

namespace Vornis {

void BootRoot::RegisterTemplateTypes() {
    AnnouncementWindow::RegisterTemplateType();
    engine::ComponentTypes::Register<LoadingAni>("LoadingAni");
    engine::ComponentTypes::Register<LoadingFireAni>("LoadingFireAni");
    engine::ComponentTypes::Register<LoadingNewAni>("LoadingNewAni");
    engine::ComponentTypes::Register<PrivacyPolicyWindow>("PrivacyPolicyWindow");
    engine::ComponentTypes::Register<PrivacyAgreementWindow>("PrivacyAgreementWindow");
    engine::ComponentTypes::Register<Gw_PrivacyPolicyWindow>("Gw_PrivacyPolicyWindow");
    engine::ComponentTypes::Register<ResourceCache>("ResourceCache");
    engine::ComponentTypes::Register<engine::RawImage>("RawImage");
    engine::ComponentTypes::Register<GameEntry>("GameEntry");
    engine::ComponentTypes::Register<ResourceDownLoadManager>("ResourceDownLoadManager");
    engine::ComponentTypes::Register<ResLoading>("ResLoading");
    engine::ComponentTypes::Register<NetworkWindow>("NetworkWindow");
    engine::ComponentTypes::Register<PrivacyAuthorizeWindow>("PrivacyAuthorizeWindow");
    static const bool fields = [] {
        using engine::resource_detail::TemplateFields;
        TemplateFields<ResLoading>("ResLoading")
            .ComponentOf<engine::Text>("textVersion", &ResLoading::textVersion)
            .ComponentOf<engine::Slider>("vSliLoadPro", &ResLoading::vSliLoadPro)
            .ComponentOf<engine::Text>("loadingText", &ResLoading::loadingText)
            .ComponentOf<engine::Text>("tip", &ResLoading::tip)
            .ComponentOf<engine::Transform>("gameLogo", &ResLoading::gameLogo)
            .ComponentOf<engine::Button>("ageBtn", &ResLoading::ageBtn)
            .ComponentOf<engine::Transform>("top", &ResLoading::top)
            .ComponentOf<engine::Transform>("topLeft", &ResLoading::topLeft)
            .Object("sliderContainer", &ResLoading::sliderContainer)
            .Object("accountBind", &ResLoading::accountBind)
            .ComponentOf<engine::Text>("textAccountBindAwardDiamondNum",
                                       &ResLoading::textAccountBindAwardDiamondNum)
            .Object("btnEnterGame", &ResLoading::btnEnterGame)
            .Object("selectAreaPanel", &ResLoading::selectAreaPanel)
            .Object("btnChangeAccount", &ResLoading::btnChangeAccount)
            .Object("reservationImg", &ResLoading::reservationImg)
            .Object("ButtonService", &ResLoading::ButtonService)
            .Object("btnLoginAgain", &ResLoading::btnLoginAgain)
            .Object("activityNoticePanel", &ResLoading::activityNoticePanel)
            .ComponentOf<engine::Text>("textActivityNotitleTitle", &ResLoading::textActivityNotitleTitle)
            .ComponentOf<engine::Text>("textActivityNoticeContent", &ResLoading::textActivityNoticeContent)
            .Object("bg", &ResLoading::bg)
            .ComponentOf<engine::Text>("noticeText", &ResLoading::noticeText)
            .Object("downloadNotifyTrans", &ResLoading::downloadNotifyTrans)
            .ComponentOf<engine::Button>("btnDownloadWait", &ResLoading::btnDownloadWait)
            .ComponentOf<engine::Button>("btnDownloadContinue", &ResLoading::btnDownloadContinue)
            .ComponentOf<engine::Text>("textDownloadNotify", &ResLoading::textDownloadNotify)
            .ComponentOf<engine::Image>("enterLoadingImage", &ResLoading::enterLoadingImage)
            .Object("EnterLoadingWindow", &ResLoading::EnterLoadingWindow)
            .ComponentOf<PrivacyAuthorizeWindow>("m_privacyAuthorizeWindow",
                                                 &ResLoading::m_privacyAuthorizeWindow);
        TemplateFields<NetworkWindow>("NetworkWindow")
            .Object("offset", &NetworkWindow::offset)
            .ComponentOf<engine::Button>("okBtn", &NetworkWindow::okBtn)
            .ComponentOf<engine::Text>("contentText", &NetworkWindow::contentText)
            .ComponentOf<engine::Text>("okbtntext", &NetworkWindow::okbtntext);
        TemplateFields<PrivacyAuthorizeWindow>("PrivacyAuthorizeWindow")
            .ComponentOf<engine::Button>("btnRefuse", &PrivacyAuthorizeWindow::btnRefuse)
            .ComponentOf<engine::Button>("btnAgree", &PrivacyAuthorizeWindow::btnAgree)
            .ComponentOf<engine::Text>("textNotice", &PrivacyAuthorizeWindow::textNotice);
        return true;
    }();
    (void)fields;
}

engine::GameObject* BootRoot::Instantiate() {
    engine::GameObject* original = engine::Resources::Load<engine::GameObject>(kTemplatePath);
    if (!original) {
        P::LogError(std::string("boot: the built-in template ") + kTemplatePath + " is missing");
        return nullptr;
    }
    engine::GameObject* root = engine::Object::Instantiate(original);
    root->SetName(kTemplatePath);
    return root;
}

}  // namespace Vornis
