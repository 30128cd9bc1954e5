/*
 * Makes the boot template usable and creates its root object. RegisterTemplateTypes links the
 * names used in template data to component classes and their members; Instantiate then loads the
 * template, copies it and names the copy. Instantiate does not register anything itself, so the
 * caller has to run RegisterTemplateTypes first, or the names in the template have no classes to
 * resolve to. The field tables hold names and member pointers only: no object is touched until a
 * template is read.
 */
#include "boot/screens/boot_root.h"

#include <string>
#include "boot/procedures/network_window.h"
#include "boot/screens/announcement_window.h"
#include "boot/screens/loading_ani.h"
#include "boot/screens/privacy_windows.h"
#include "boot/screens/res_loading.h"
#include "boot/update/resource_cache.h"
#include "boot/update/resource_download_manager.h"
#include "platform/render/camera.h"
#include "platform/resource/resources.h"
#include "platform/resource/template_fields.h"
#include "platform/types/component_types.h"
#include "platform/ui/canvas.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/toggle.h"
#include "util/game_entry.h"
#include "util/p.h"

namespace Vornis {

// The class names are registered on each call, the field tables below only on the first. The
// strings are the link to the template data and carry no namespace, so a C++ class can be renamed
// or moved freely, but its string has to stay as the template has it.
void BootRoot::RegisterTemplateTypes() {
    // This class registers its own name and has no field table below, because it finds its widgets
    // by path in InitWidget.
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
    // A function-local static is initialised once, even with several threads, so the tables are
    // not added again when the function is called a second time. The lambda exists to run these
    // statements as that initialiser.
    static const bool fields = [] {
        using engine::resource_detail::TemplateFields;
        // In each entry the string is the field's name in the template and the member pointer says
        // where the reference goes. ComponentOf also needs the component type to look for; Object
        // binds a game object as a whole.
        TemplateFields<GameEntry>("GameEntry")
            .ComponentOf<engine::Canvas>("canvas", &GameEntry::canvas)
            .ComponentOf<engine::Camera>("mainCamera", &GameEntry::mainCamera)
            .ComponentOf<engine::Camera>("uiCamera", &GameEntry::uiCamera)
            .ComponentOf<engine::Camera>("effectCamera", &GameEntry::effectCamera)
            .ComponentOf<engine::Camera>("hpCamera", &GameEntry::hpCamera);
        // The three privacy windows are bound here as components of other objects. Their classes
        // are registered above and their own buttons are filled through their own tables further
        // down, so the order of the tables does not matter. Spellings such as
        // "textActivityNotitleTitle" are keys and have to match the template letter by letter.
        // "bgs" and "otherLogoImages" are lists; the other entries take a single reference.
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
                                                 &ResLoading::m_privacyAuthorizeWindow)
            .ComponentOf<PrivacyPolicyWindow>("m_privacyWindow", &ResLoading::m_privacyWindow)
            .ComponentOf<PrivacyAgreementWindow>("m_privacyAgreementWindow",
                                                 &ResLoading::m_privacyAgreementWindow)
            .ObjectList("bgs", &ResLoading::bgs)
            .ComponentOf<engine::Button>("annBtn", &ResLoading::annBtn)
            .ComponentOf<engine::Text>("isbn", &ResLoading::isbn)
            .ComponentOf<engine::Text>("textSelectedArea", &ResLoading::textSelectedArea)
            .ComponentOf<engine::Button>("btnSelectArea", &ResLoading::btnSelectArea)
            .Object("enterGamePanel", &ResLoading::enterGamePanel)
            .ComponentOf<engine::Text>("textColdDown", &ResLoading::textColdDown)
            .Object("changeAccountPanel", &ResLoading::changeAccountPanel)
            .Object("loginAgainPanel", &ResLoading::loginAgainPanel)
            .ComponentListOf<engine::Image>("otherLogoImages", &ResLoading::otherLogoImages)
            .Object("backgroundVideo", &ResLoading::backgroundVideo)
            .Object("reservationTipPanel", &ResLoading::reservationTipPanel)
            .ComponentOf<engine::Image>("reservationTipBgImg", &ResLoading::reservationTipBgImg)
            .ComponentOf<engine::Text>("reservationTitle", &ResLoading::reservationTitle);
        // "offset" is bound as a field here, while AnnouncementWindow looks up its child of the
        // same name by path. Renaming that child in a template therefore affects the two windows
        // differently.
        TemplateFields<NetworkWindow>("NetworkWindow")
            .Object("offset", &NetworkWindow::offset)
            .ComponentOf<engine::Button>("okBtn", &NetworkWindow::okBtn)
            .ComponentOf<engine::Text>("contentText", &NetworkWindow::contentText)
            .ComponentOf<engine::Text>("okbtntext", &NetworkWindow::okbtntext);
        // This fills the window that ResLoading reaches through m_privacyAuthorizeWindow.
        TemplateFields<PrivacyAuthorizeWindow>("PrivacyAuthorizeWindow")
            .ComponentOf<engine::Button>("btnRefuse", &PrivacyAuthorizeWindow::btnRefuse)
            .ComponentOf<engine::Button>("btnAgree", &PrivacyAuthorizeWindow::btnAgree)
            .ComponentOf<engine::Text>("textNotice", &PrivacyAuthorizeWindow::textNotice);
        // There are two refuse and agree pairs, the window's own and the one with "Notify" in its
        // names. All four have the same type, so the compiler does not notice if two members are
        // swapped.
        TemplateFields<PrivacyPolicyWindow>("PrivacyPolicyWindow")
            .ComponentOf<engine::Button>("userP", &PrivacyPolicyWindow::userP)
            .ComponentOf<engine::Button>("privacyP", &PrivacyPolicyWindow::privacyP)
            .ComponentOf<engine::Button>("payP", &PrivacyPolicyWindow::payP)
            .ComponentOf<engine::Button>("btnRefuse", &PrivacyPolicyWindow::btnRefuse)
            .ComponentOf<engine::Button>("btnAgree", &PrivacyPolicyWindow::btnAgree)
            .Object("Centre", &PrivacyPolicyWindow::Centre)
            .Object("NotifyWindow", &PrivacyPolicyWindow::NotifyWindow)
            .ComponentOf<engine::Button>("btnNotifyRefuse", &PrivacyPolicyWindow::btnNotifyRefuse)
            .ComponentOf<engine::Button>("btnNotifyAgree", &PrivacyPolicyWindow::btnNotifyAgree);
        // "textContents" is a list and so needs ComponentListOf; the title and the two buttons are
        // single references.
        TemplateFields<PrivacyAgreementWindow>("PrivacyAgreementWindow")
            .ComponentListOf<engine::Text>("textContents", &PrivacyAgreementWindow::textContents)
            .ComponentOf<engine::Text>("title", &PrivacyAgreementWindow::title)
            .ComponentOf<engine::Button>("btnClose", &PrivacyAgreementWindow::btnClose)
            .ComponentOf<engine::Button>("maskClose", &PrivacyAgreementWindow::maskClose);
        // "userP" and "privacyP" also occur in PrivacyPolicyWindow. They do not clash, since each
        // table is kept under its class name.
        TemplateFields<Gw_PrivacyPolicyWindow>("Gw_PrivacyPolicyWindow")
            .ComponentOf<engine::Button>("userP", &Gw_PrivacyPolicyWindow::userP)
            .ComponentOf<engine::Button>("privacyP", &Gw_PrivacyPolicyWindow::privacyP)
            .ComponentOf<engine::Toggle>("consentToggle", &Gw_PrivacyPolicyWindow::consentToggle);
        // Of the three loading animations only this one has references to fill; LoadingAni and
        // LoadingFireAni are registered by name alone.
        TemplateFields<LoadingNewAni>("LoadingNewAni")
            .ComponentOf<engine::Transform>("imageTran", &LoadingNewAni::imageTran)
            .ComponentOf<engine::Transform>("imageTranTa", &LoadingNewAni::imageTranTa)
            .ComponentOf<engine::Transform>("imageBjTran", &LoadingNewAni::imageBjTran)
            .ComponentOf<engine::Transform>("jiazaizhongTran", &LoadingNewAni::jiazaizhongTran);
        // The value means nothing; it only gives the static something to hold, and the cast to
        // void after it keeps the compiler from warning about an unused variable.
        return true;
    }();
    (void)fields;
}

// Gives null, after logging the path, if the template cannot be loaded, so callers have to test
// the result. Each successful call makes another root; nothing here remembers or reuses an earlier
// one.
engine::GameObject* BootRoot::Instantiate() {
    engine::GameObject* original = engine::Resources::Load<engine::GameObject>(kTemplatePath);
    if (!original) {
        P::LogError(std::string("boot: the built-in template ") + kTemplatePath + " is missing");
        return nullptr;
    }
    // Works on a copy: the name is set on the new root, and the loaded original stays as it was
    // for the next call.
    engine::GameObject* root = engine::Object::Instantiate(original);
    // The root takes the template path as its name, replacing whatever name the copy was given, so
    // code that searches by name can use the same constant.
    root->SetName(kTemplatePath);
    return root;
}

}  // namespace Vornis
