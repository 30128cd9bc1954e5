// The loading screen's panels of the login flow, its notices and its version line: what the
// scripts and the download notice drive through the bindings.
#include <nlohmann/json.hpp>

#include "boot/screens/res_loading.h"
#include "foundation/patch/patch_hook.h"
#include "net/host/sdk_manager.h"
#include "platform/base/application.h"
#include "platform/base/log_switch.h"
#include "platform/tween/ui_shortcuts.h"
#include "platform/types/component_types.h"
#include "script/script_call.h"
#include "ui/framework/windows/lua_click_binder.h"
#include "util/game_utility.h"
#include "util/p.h"

namespace {

// A reference that holds no object is skipped, so the panel methods below can pass their members
// without checking that they are set.
void PanelSetActive(const engine::Ref<engine::GameObject>& go, bool active) {
    if (engine::GameObject* object = go.Get()) object->SetActive(active);
}

// Accepts the value as a JSON number or as text that starts with one, so 88, "88" and "88px" give
// 88. A missing key, another JSON type, or text that std::stof rejects or finds out of range gives
// 0, so a caller can't tell an absent value from a real zero.
float PanelNumber(const nlohmann::json& doc, const char* key) {
    const auto it = doc.find(key);
    if (it == doc.end()) return 0.0f;
    if (it->is_number()) return it->get<float>();
    if (!it->is_string()) return 0.0f;
    try {
        return std::stof(it->get<std::string>());
    } catch (const std::exception&) {
        return 0.0f;
    }
}

}  // namespace

void ResLoading::SetVersion() {
    RW_PATCH(ResLoading, SetVersion);
    if (engine::Text* text = textVersion.Get()) text->SetText("Ver:" + engine::Application::Version());
}

// Keeps the raw text in getScreenConfig, which the scripts can read too, then derives the two
// numbers from it. With no manager the text becomes empty, and heightOffset and screenSacle stay
// as they were.
void ResLoading::GetVersionHeightPx() {
    RW_PATCH(ResLoading, GetVersionHeightPx);
    SDKManager* host = SDKManager::instance();
    getScreenConfig = host ? host->gameScreenConfig() : std::string();
    if (!getScreenConfig.empty()) ReadScreenConfig(getScreenConfig, heightOffset, screenSacle);
}

// Works only through its arguments: the two outputs are references, which GetVersionHeightPx
// points at the members of the same names. For height_notch 88, screen_width_px 1080 and
// screen_height_px 2400 it gives an offset of 88 and a scale of 1080 / 2400 = 0.45.
bool ResLoading::ReadScreenConfig(const std::string& text, float& heightOffset, float& screenSacle) {
    // With exceptions switched off, malformed text yields a discarded value, which the is_object
    // test then turns away together with arrays and plain values.
    const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (!doc.is_object()) return false;  // not a description: the values stay
    heightOffset = PanelNumber(doc, "height_notch");
    const float height = PanelNumber(doc, "screen_height_px");
    // A zero height gives no scale rather than an infinite one.
    screenSacle = height != 0.0f ? PanelNumber(doc, "screen_width_px") / height : 0.0f;
    return true;
}

void ResLoading::ShowOrHideSlider(bool show) {
    RW_PATCH(ResLoading, ShowOrHideSlider, show);
    PanelSetActive(sliderContainer, show);
}

// The award text is written even when the panel is being hidden; 50 shows as "x50".
void ResLoading::ShowVisitorBindBtn(bool isShow, std::int32_t diamondNum) {
    RW_PATCH(ResLoading, ShowVisitorBindBtn, isShow, diamondNum);
    PanelSetActive(accountBind, isShow);
    if (engine::Text* text = textAccountBindAwardDiamondNum.Get())
        text->SetText("x" + std::to_string(diamondNum));
}

// Maps a script's short name to one of seven elements and hands func to the click binder there.
// The match is exact and case-sensitive, and an unknown name falls out of the loop with no log
// line.
void ResLoading::AddSelectAreaClick(const std::string& type, const lua::LuaRef& func) {
    RW_PATCH(ResLoading, AddSelectAreaClick, type, func);
    // Holds pointers to the members rather than copies, so the object is fetched only for the
    // entry that matches.
    const std::pair<const char*, engine::Ref<engine::GameObject>*> elements[] = {
        {"enter", &btnEnterGame},       {"select", &selectAreaPanel},     {"bind", &accountBind},
        {"change", &btnChangeAccount},  {"reservation", &reservationImg}, {"ButtonService", &ButtonService},
        {"loginagain", &btnLoginAgain},
    };
    for (const auto& [name, element] : elements) {
        if (type != name) continue;
        engine::GameObject* go = element->Get();
        if (!go) return;
        auto* binder = go->GetComponent<ILuaClickBinder>();
        if (!binder) {
            // The component is created by its registered name because this code knows only the
            // ILuaClickBinder interface. A type that is registered but doesn't implement it ends
            // in the same error line, as the cast gives null.
            const engine::ComponentTypes::Entry* clickType = engine::ComponentTypes::Find("UILuaButton");
            if (clickType && clickType->add) binder = dynamic_cast<ILuaClickBinder*>(clickType->add(*go));
        }
        if (!binder) {
            P::LogError("component type UILuaButton is not registered");
            return;
        }
        binder->AddClick(func, {});
        return;
    }
}

void ResLoading::ShowActivityNotice(const std::string& title, const std::string& content) {
    RW_PATCH(ResLoading, ShowActivityNotice, title, content);
    PanelSetActive(activityNoticePanel, true);
    if (engine::Text* text = textActivityNotitleTitle.Get()) text->SetText(title);
    if (engine::Text* text = textActivityNoticeContent.Get()) text->SetText(content);
}

void ResLoading::HideActivityNotice() {
    RW_PATCH(ResLoading, HideActivityNotice);
    PanelSetActive(activityNoticePanel, false);
}

void ResLoading::ShowDownNotify(const std::string& content) {
    RW_PATCH(ResLoading, ShowDownNotify, content);
    PanelSetActive(downloadNotifyTrans, true);
    if (engine::Text* text = textDownloadNotify.Get()) text->SetText(content);
}

// On a local network the notice is hidden and the download may go on. Otherwise only the flag is
// cleared: the notice keeps its present state, and showing it is left to ShowDownNotify.
void ResLoading::CheckNetworkIsWIFI() {
    RW_PATCH(ResLoading, CheckNetworkIsWIFI);
    if (engine::Application::InternetReachability() ==
        engine::NetworkReachability::ReachableViaLocalAreaNetwork) {
        PanelSetActive(downloadNotifyTrans, false);
        m_continueDownload = true;
    } else {
        m_continueDownload = false;
    }
}

void ResLoading::RemoveAgeBtnListener() {
    RW_PATCH(ResLoading, RemoveAgeBtnListener);
    if (engine::Button* button = ageBtn.Get()) button->onClick.RemoveAllListeners();
}

void ResLoading::OnClickIsShow() {
    RW_PATCH(ResLoading, OnClickIsShow);
    if (!GameUtility::isCanCloseUI) return;
    // Looked up once: the function of the script table "MainWindow".
    if (!mScriptEnv.IsFunction()) mScriptEnv = ScriptCall::Find("MainWindow", "CloseUI");
    if (!mScriptEnv.IsFunction()) return;
    try {
        // A script error is logged here and doesn't reach the code that raised the click.
        mScriptEnv.Call();
    } catch (const std::exception& e) {
        P::LogException(e);
    }
}

// The image waits 2 s, then fades to alpha 0 over 0.5 s, so the window is hidden about 2.5 s after
// the call. Without an image no tween is made and the window stays as it is.
void ResLoading::ShwoEnterLoadingAnim() {
    RW_PATCH(ResLoading, ShwoEnterLoadingAnim);
    engine::Image* image = enterLoadingImage.Get();
    if (!image) return;
    auto fade = engine::DOFade(image, 0.0f, 0.5f);
    fade->SetDelay(2.0f)
        .SetEase(engine::Ease::InQuint)
        .OnComplete(engine::Unowned([window = EnterLoadingWindow] { PanelSetActive(window, false); }));
}

void ResLoading::ShowSelectArea(bool show) {
    RW_PATCH(ResLoading, ShowSelectArea, show);
}

void ResLoading::OnLogoPress(float realTime) {
    RW_PATCH(ResLoading, OnLogoPress, realTime);
    m_pressTimes = realTime;
}

// Needs both the logo's object name and at least 20 s since the press stored by OnLogoPress.
// Pressed at 100 and released at 120 it switches the console log on; released at 119.5 it does
// nothing. It never switches the log off.
void ResLoading::OnLogoRelease(const std::string& releasedOn, float realTime) {
    RW_PATCH(ResLoading, OnLogoRelease, releasedOn, realTime);
    if (releasedOn == "ImgLogo" && realTime - m_pressTimes >= 20.0f)
        engine::LogSwitch::SetConsoleEnabled(true);
}

// The parameters are serialized first and stored as a string, so the body holds JSON text inside
// JSON with its quotes escaped: {"param":"{\"apptypeid\":...}","apptypeid":...}. A reader has to
// parse param a second time.
std::string ResLoading::BootScreenBody(const std::string& accid, std::int32_t resver,
                                       const std::string& batchNo, const std::string& uniqueId) {
    // The ordered type writes the keys in the order they are set here; the plain json type would
    // sort them by name.
    nlohmann::ordered_json param;
    param["apptypeid"] = "100059";
    param["accid"] = accid;
    param["resver"] = std::to_string(resver);
    param["batchNo"] = batchNo;
    param["uniqueId"] = uniqueId;
    nlohmann::ordered_json body;
    body["param"] = param.dump();
    body["apptypeid"] = "100059";
    return body.dump();
}
