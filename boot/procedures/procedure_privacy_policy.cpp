/*
 * Finds out whether the player still has to consent, and moves on to preloading once both accept
 * flags in LoginManager are true. OnEnter and the web callbacks only set state there; OnUpdate
 * polls it and makes the change. AuthCloudDataStatus carries the request: -1 is not asked yet, -2
 * is asked and waiting, 0 and 1 are the answers, and 2 means the permission window was shown.
 * OnUpdate replaces -1 and 0 as soon as it acts on them, or the next update would repeat the
 * request or the window.
 */
#include "boot/procedures/procedure_privacy_policy.h"

#include <nlohmann/json.hpp>

#include "boot/procedures/boot_services.h"
#include "boot/procedures/login_manager.h"
#include "boot/screens/res_loading.h"
#include "foundation/patch/patch_hook.h"
#include "platform/io/player_prefs.h"
#include "util/app_const.h"
#include "util/game_entry.h"
#include "util/game_utility.h"
#include "util/p.h"

namespace Vornis {

namespace {

constexpr const char* kPrivacyAppTypeId = "100059";

}  // namespace

// The value of param is JSON text inside a string, so its quotes are escaped in the outer dump.
// ordered_json keeps the keys in the order added here, and resver travels as text: 12 becomes
// "12".
std::string ProcedurePrivacyPolicy::PopupBody(const std::string& accid, std::int32_t resver,
                                              const std::string& packtype) {
    nlohmann::ordered_json param;
    param["apptypeid"] = kPrivacyAppTypeId;
    param["accid"] = accid;
    param["resver"] = std::to_string(resver);
    param["packtype"] = packtype;
    nlohmann::ordered_json body;
    body["param"] = param.dump();
    body["apptypeid"] = kPrivacyAppTypeId;
    return body.dump();
}

std::optional<std::int32_t> ProcedurePrivacyPolicy::PopupStatus(const std::string& data, bool ios) {
    if (data.empty()) return std::nullopt;
    // With exceptions turned off, malformed text yields a discarded value, which the object check
    // rejects.
    const nlohmann::json doc = nlohmann::json::parse(data, nullptr, false);
    if (!doc.is_object()) return std::nullopt;
    const auto inner = doc.find("data");
    if (inner == doc.end() || !inner->is_object()) return std::nullopt;
    const auto status = inner->find(ios ? "iosStatus" : "androidStatus");
    if (status == inner->end() || !status->is_number_integer()) return std::nullopt;
    const auto value = status->get<std::int64_t>();
    // Checked before narrowing, since 4294967297 would be cut to 1 and read as a waiver.
    if (value < INT32_MIN || value > INT32_MAX) return std::nullopt;
    return static_cast<std::int32_t>(value);
}

void ProcedurePrivacyPolicy::OnEnter(ProcedureOwner& owner) {
    RW_PATCH(ProcedurePrivacyPolicy, OnEnter, owner);
    ProcedureBase::OnEnter(owner);
    // Remembered so that OnLeave clears the actions of the host that got these handlers, not those
    // of a later instance.
    m_host = SDKManager::instance();
    if (m_host) {
        m_host->actionNativeRequestSuccess.Add(
            SDKManager::TextCallback(this, &ProcedurePrivacyPolicy::OnNativeWebRequestSuccess));
        m_host->actionNativeRequestFailure.Add(
            SDKManager::TextCallback(this, &ProcedurePrivacyPolicy::OnNativeWebRequestFailed));
    }
    m_policyShown = false;
    LoginManager& login = LoginManager::Instance();
    login.AuthCloudDataStatus = -1;
    const int a = engine::PlayerPrefs::GetInt("PrivacyPolicyWindow", 0);
    const int b = engine::PlayerPrefs::GetInt("PrivacyAuthorizeWindow", 0);
    // This pairing passes over the stored answers and the request; the flags from DoComplete let
    // the next update leave.
    if (GameUtility::IsIOS() && GameUtility::IsLianYun()) {
        DoComplete();
        return;
    }
    if (a == 0) {
        ShowPolicy();
        return;
    }
    if (a == 1 && b == 0) {
        login.IsPrivacyPolicyAccept = true;
        // Asked here at once; the update step must not ask a second time.
        login.AuthCloudDataStatus = -2;
        RequestCloudData();
        return;
    }
    // Another pair, such as a at 2, sets nothing here and is left to OnUpdate.
    if (a == 1 && b == 1) DoComplete();
}

void ProcedurePrivacyPolicy::ShowPolicy() {
    if (m_policyShown) return;
    // OnUpdate comes here on each pass while the policy is not accepted, so the flag keeps the
    // dialog from opening again.
    m_policyShown = true;
    if (GameUtility::IsAndroid()) {
        if (SDKManager* host = SDKManager::instance()) host->showPolicy();
    } else {
        ResLoading::ShowPrivacyPolicyWindow();
    }
}

void ProcedurePrivacyPolicy::OnUpdate(ProcedureOwner& owner, float elapseSeconds, float realElapseSeconds) {
    RW_PATCH(ProcedurePrivacyPolicy, OnUpdate, owner, elapseSeconds, realElapseSeconds);
    ProcedureBase::OnUpdate(owner, elapseSeconds, realElapseSeconds);
    LoginManager& login = LoginManager::Instance();
    if (login.IsPrivacyPolicyAccept) {
        if (!login.IsPrivacyPolicyAuthorizeAccept && login.AuthCloudDataStatus == -1) {
            login.AuthCloudDataStatus = -2;
            RequestCloudData();
        } else if (login.AuthCloudDataStatus == 1) {
            // Stored so that a later start reads b as 1. The flag set next lets the check at the
            // end leave in this same update.
            engine::PlayerPrefs::SetInt("PrivacyAuthorizeWindow", 1);
            login.IsPrivacyPolicyAuthorizeAccept = true;
        } else if (login.AuthCloudDataStatus == 0 && !login.IsPrivacyPolicyAuthorizeAccept) {
            ResLoading::ShowPrivacyAuthorizeWindow();
            // No branch above matches 2, so the window opens once and the step then waits for
            // IsPrivacyPolicyAuthorizeAccept.
            login.AuthCloudDataStatus = 2;
        }
    } else {
        ShowPolicy();
    }
    if (login.IsPrivacyPolicyAccept && login.IsPrivacyPolicyAuthorizeAccept) {
        owner.ChangeState(GameEntry::Base().EditorResourceMode ? "Vornis.ProcedurePreloadPart1_Login"
                                                               : "Vornis.ProcedurePreloadConfig");
    }
}

void ProcedurePrivacyPolicy::OnLeave(ProcedureOwner& owner, bool isShutdown) {
    RW_PATCH(ProcedurePrivacyPolicy, OnLeave, owner, isShutdown);
    ProcedureBase::OnLeave(owner, isShutdown);
    // As the native-request pattern has it: both actions are emptied, other handlers too.
    if (SDKManager* host = SDKManager::instance(); host && host == m_host) {
        host->actionNativeRequestSuccess.Clear();
        host->actionNativeRequestFailure.Clear();
    }
    m_host = nullptr;
}

void ProcedurePrivacyPolicy::RequestCloudData() {
    RW_PATCH(ProcedurePrivacyPolicy, RequestCloudData);
    ++m_retryCount;
    // Calls one to four try a request. The fifth sends nothing, resets the count and offers the
    // dialog, whose press is call one again.
    if (m_retryCount == 5) {
        m_retryCount = 0;
        BootServices::NetworkWindow()->Show(WhileAlive([this] { RequestCloudData(); }));
        return;
    }
    const std::string accid = engine::PlayerPrefs::GetString("ACCID", "");
    const std::string body =
        PopupBody(accid, GameUtility::GetInternalResourceVersion(), AppConst::packageType);
    // The path is joined without a separator, so the slash has to come from gatewayUrl. With no
    // host the attempt goes to DelayRequest and still counts towards the five.
    if (SDKManager* host = SDKManager::instance())
        host->requestHttpServer("", AppConst::gatewayUrl + "cloudCtrl/popup", body, "bpsign", "post");
    else
        DelayRequest();
}

void ProcedurePrivacyPolicy::DoComplete() {
    RW_PATCH(ProcedurePrivacyPolicy, DoComplete);
    LoginManager& login = LoginManager::Instance();
    login.IsPrivacyPolicyAuthorizeAccept = true;
    login.IsPrivacyPolicyAccept = true;
}

void ProcedurePrivacyPolicy::OnNativeWebRequestSuccess(std::string data) {
    RW_PATCH(ProcedurePrivacyPolicy, OnNativeWebRequestSuccess, data);
    const auto status = PopupStatus(data, GameUtility::IsIOS());
    // Only 0 (ask) and 1 (waived) are answers; anything else asks again under the retry rule.
    if (status && (*status == 0 || *status == 1)) {
        // Other values must not get in here, as they would collide with the local states: -1 would
        // make OnUpdate ask again without the wait, and 2 would pass for a window already shown.
        LoginManager::Instance().AuthCloudDataStatus = *status;
        return;
    }
    DelayRequest();
}

void ProcedurePrivacyPolicy::OnNativeWebRequestFailed(std::string data) {
    RW_PATCH(ProcedurePrivacyPolicy, OnNativeWebRequestFailed, data);
    DelayRequest();
}

void ProcedurePrivacyPolicy::DelayRequest() {
    RW_PATCH(ProcedurePrivacyPolicy, DelayRequest);
    // The wait outlives the procedure machine; without an entry component to wait on, the player
    // asks again through the dialog instead of the step stopping in silence.
    if (BootServices::Delay(2.0f, WhileAlive([this] { RequestCloudData(); }))) return;
    P::LogError(
        "privacy consent: no entry component to wait on; the cloud request is asked again by the dialog");
    BootServices::NetworkWindow()->Show(WhileAlive([this] { RequestCloudData(); }));
}

}  // namespace Vornis
