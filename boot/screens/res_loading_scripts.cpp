// What the scripts see of the loading screen: its operations, its state and every reference the
// login panels and the scripts use.
#include "boot/screens/privacy_windows.h"
#include "boot/screens/res_loading.h"
#include "script/lua/lua_bind_helpers.h"
#include "script/lua/script_binder.h"

// Registers the loading screen with the script binder, so that scripts can fetch the live object
// through the static "instance" property, call its operations and read or write its state.
// Operations, statics and plain fields go through one chained registration, while references to
// engine objects and components go through the helper calls that follow it. The quoted strings are
// the names scripts use, odd spellings included, so renaming a C++ member is harmless only while
// its string stays the same.
void ResLoading::BindScript(ScriptBinder& b) {
    using lua::RefListProperty;
    using lua::RefProperty;
    // Kept in a variable because the reference helpers below take the class registration as their
    // first argument.
    auto c = b.Class<ResLoading>();
    // Method entries run on an instance, Static entries need none. IsContinueDownload goes through
    // a getter and a setter, whereas the Field entries expose the member itself, so a script's
    // write takes effect with no code of this class in between.
    c.Base<AbsComMono>()
        .StaticProperty("instance", [] { return ResLoading::instance(); })
        .Method("fSetLoadPro", &ResLoading::fSetLoadPro)
        .Method("RestLoadSlider", &ResLoading::RestLoadSlider)
        .Method("Open", &ResLoading::Open)
        .Method("Close", &ResLoading::Close)
        .Method("SetVersion", &ResLoading::SetVersion)
        .Method("GetVersionHeightPx", &ResLoading::GetVersionHeightPx)
        .Method("ShowOrHideSlider", &ResLoading::ShowOrHideSlider)
        .Method("ShowVisitorBindBtn", &ResLoading::ShowVisitorBindBtn)
        .Method("AddSelectAreaClick", &ResLoading::AddSelectAreaClick)
        .Method("ShowActivityNotice", &ResLoading::ShowActivityNotice)
        .Method("HideActivityNotice", &ResLoading::HideActivityNotice)
        .Method("ShowDownNotify", &ResLoading::ShowDownNotify)
        .Method("CheckNetworkIsWIFI", &ResLoading::CheckNetworkIsWIFI)
        .Method("RemoveAgeBtnListener", &ResLoading::RemoveAgeBtnListener)
        .Method("OnClickIsShow", &ResLoading::OnClickIsShow)
        .Method("ShwoEnterLoadingAnim", &ResLoading::ShwoEnterLoadingAnim)
        .Method("ShowSelectArea", &ResLoading::ShowSelectArea)
        .Static("ShowPrivacyPolicyWindow", &ResLoading::ShowPrivacyPolicyWindow)
        .Static("ShowAgreement", &ResLoading::ShowAgreement)
        .Static("ShowPrivacyAuthorizeWindow", &ResLoading::ShowPrivacyAuthorizeWindow)
        .Property("IsContinueDownload", &ResLoading::IsContinueDownload, &ResLoading::SetIsContinueDownload)
        .Field("isClose", &ResLoading::isClose)
        .Field("isEnd", &ResLoading::isEnd)
        .Field("reLoading", &ResLoading::reLoading)
        .Field("SliderTargectValue", &ResLoading::SliderTargectValue)
        .Field("tipTime", &ResLoading::tipTime)
        .Field("getScreenConfig", &ResLoading::getScreenConfig)
        .Field("heightOffset", &ResLoading::heightOffset)
        .Field("screenSacle", &ResLoading::screenSacle)
        .Field("m_isPostBootStatistic", &ResLoading::m_isPostBootStatistic)
        .Field("m_pressTimes", &ResLoading::m_pressTimes);
    // From here on the members are references that may be unset. An unset one reads as nil in a
    // script, and assigning nil clears the member, so scripts have to test for nil before using
    // one.
    RefProperty(c, "textVersion", &ResLoading::textVersion);
    RefProperty(c, "vSliLoadPro", &ResLoading::vSliLoadPro);
    RefProperty(c, "loadingText", &ResLoading::loadingText);
    RefProperty(c, "gameLogo", &ResLoading::gameLogo);
    RefProperty(c, "ageBtn", &ResLoading::ageBtn);
    RefProperty(c, "tip", &ResLoading::tip);
    RefProperty(c, "top", &ResLoading::top);
    RefProperty(c, "topLeft", &ResLoading::topLeft);
    RefProperty(c, "sliderContainer", &ResLoading::sliderContainer);
    // accountBind and the entries from btnEnterGame to btnLoginAgain, selectAreaPanel among them,
    // are also the targets of AddSelectAreaClick. That method knows them by its own short names,
    // such as "enter" for btnEnterGame, not by the names given here.
    RefProperty(c, "accountBind", &ResLoading::accountBind);
    RefProperty(c, "textAccountBindAwardDiamondNum", &ResLoading::textAccountBindAwardDiamondNum);
    RefProperty(c, "btnEnterGame", &ResLoading::btnEnterGame);
    RefProperty(c, "selectAreaPanel", &ResLoading::selectAreaPanel);
    RefProperty(c, "btnChangeAccount", &ResLoading::btnChangeAccount);
    RefProperty(c, "reservationImg", &ResLoading::reservationImg);
    RefProperty(c, "ButtonService", &ResLoading::ButtonService);
    RefProperty(c, "btnLoginAgain", &ResLoading::btnLoginAgain);
    RefProperty(c, "activityNoticePanel", &ResLoading::activityNoticePanel);
    // The spelling "Notitle" is part of the script name; correcting it only here would make a
    // script that uses the old name read nil.
    RefProperty(c, "textActivityNotitleTitle", &ResLoading::textActivityNotitleTitle);
    RefProperty(c, "textActivityNoticeContent", &ResLoading::textActivityNoticeContent);
    RefProperty(c, "bg", &ResLoading::bg);
    RefProperty(c, "noticeText", &ResLoading::noticeText);
    RefProperty(c, "m_privacyWindow", &ResLoading::m_privacyWindow);
    RefProperty(c, "m_privacyAgreementWindow", &ResLoading::m_privacyAgreementWindow);
    RefProperty(c, "m_privacyAuthorizeWindow", &ResLoading::m_privacyAuthorizeWindow);
    // ShowDownNotify shows this notice and CheckNetworkIsWIFI hides it, so a script that replaces
    // the reference changes what both of them act on.
    RefProperty(c, "downloadNotifyTrans", &ResLoading::downloadNotifyTrans);
    RefProperty(c, "btnDownloadWait", &ResLoading::btnDownloadWait);
    RefProperty(c, "btnDownloadContinue", &ResLoading::btnDownloadContinue);
    RefProperty(c, "textDownloadNotify", &ResLoading::textDownloadNotify);
    // This image and the window in the next entry work as a pair: ShwoEnterLoadingAnim fades the
    // image and hides the window when the fade completes.
    RefProperty(c, "enterLoadingImage", &ResLoading::enterLoadingImage);
    RefProperty(c, "EnterLoadingWindow", &ResLoading::EnterLoadingWindow);
    // Lists need their own helper. Scripts get a list object with a Count even when it holds
    // nothing, so an empty list reads as Count 0 and not as nil.
    RefListProperty(c, "bgs", &ResLoading::bgs);
    RefProperty(c, "annBtn", &ResLoading::annBtn);
    RefProperty(c, "isbn", &ResLoading::isbn);
    RefProperty(c, "textSelectedArea", &ResLoading::textSelectedArea);
    RefProperty(c, "btnSelectArea", &ResLoading::btnSelectArea);
    RefProperty(c, "enterGamePanel", &ResLoading::enterGamePanel);
    RefProperty(c, "textColdDown", &ResLoading::textColdDown);
    RefProperty(c, "changeAccountPanel", &ResLoading::changeAccountPanel);
    RefProperty(c, "loginAgainPanel", &ResLoading::loginAgainPanel);
    // The second list among these references, bound with the list helper for the same reason as
    // bgs.
    RefListProperty(c, "otherLogoImages", &ResLoading::otherLogoImages);
    RefProperty(c, "backgroundVideo", &ResLoading::backgroundVideo);
    RefProperty(c, "reservationTipPanel", &ResLoading::reservationTipPanel);
    RefProperty(c, "reservationTipBgImg", &ResLoading::reservationTipBgImg);
    RefProperty(c, "reservationTitle", &ResLoading::reservationTitle);
}
