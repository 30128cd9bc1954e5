/*
 * Runs two polled boot steps: OnEnter starts the work, and OnUpdate changes state once a flag has
 * turned true. The announcement step hooks two handlers onto the host, posts a request and turns
 * the reply into an AnnouncementNotice, which decides whether a window is built. Its paths meet in
 * m_AnnouncementComplete: an unusable or unwanted answer, a window that can't be made, a window
 * kept hidden and a confirmed one set it, while a failed request leaves it false and offers
 * another try. OnLeave takes the handlers off again.
 */
#include "boot/procedures/announcement_procedures.h"

#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "boot/procedures/boot_services.h"
#include "boot/procedures/login_manager.h"
#include "boot/screens/announcement_window.h"
#include "foundation/patch/patch_hook.h"
#include "net/host/sdk_manager.h"
#include "platform/core/time.h"
#include "platform/io/player_prefs.h"
#include "platform/resource/resources.h"
#include "script/script_call.h"
#include "util/app_const.h"
#include "util/game_utility.h"
#include "util/p.h"

namespace Vornis {

namespace {

bool NoticeInt(const nlohmann::json& notice, const char* key, std::int32_t& out) {
    const auto it = notice.find(key);
    if (it == notice.end() || !it->is_number_integer()) return false;
    const auto value = it->get<std::int64_t>();
    if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max())
        return false;
    out = static_cast<std::int32_t>(value);
    return true;
}

// An empty string counts as present; a missing key or a JSON null does not, and leaves out as it
// was.
bool NoticeText(const nlohmann::json& notice, const char* key, std::string& out) {
    const auto it = notice.find(key);
    if (it == notice.end() || !it->is_string()) return false;
    out = it->get<std::string>();
    return true;
}

}  // namespace

std::optional<AnnouncementNotice> AnnouncementNotice::FromAnswer(const nlohmann::json& answer) {
    std::int32_t code = 0;
    // NoticeInt's result is tested as well as the value, because code starts at 0 and a missing
    // key would otherwise pass for success.
    if (!answer.is_object() || !NoticeInt(answer, "code", code) || code != 0) return std::nullopt;
    const auto data = answer.find("data");
    if (data == answer.end() || !data->is_object()) return std::nullopt;
    const auto list = data->find("openNotice");
    // Emptiness is tested before [0], which does no bounds check of its own. Later entries are
    // ignored, even when the first one is unusable.
    if (list == data->end() || !list->is_array() || list->empty() || !(*list)[0].is_object())
        return std::nullopt;
    const nlohmann::json& first = (*list)[0];
    AnnouncementNotice notice;
    if (!NoticeInt(first, "type", notice.type) || !NoticeInt(first, "id", notice.id) ||
        !NoticeText(first, "title", notice.title) || !NoticeText(first, "content", notice.content))
        return std::nullopt;
    // An absent ejectType stays at -1, which ToShow refuses; one that is present but not an int32
    // voids the whole notice.
    if (first.contains("ejectType") && !NoticeInt(first, "ejectType", notice.ejectType)) return std::nullopt;
    return notice;
}

bool AnnouncementNotice::ToShow(std::int32_t shownId) const {
    // With shownId 7, a notice of type 0, id 8 and ejectType 1 is shown, and the same notice with
    // id 7 is not. Ids are compared for equality only, so id 6 would be shown too.
    return (type == 0 || type == 2) && id != shownId && (ejectType == 1 || ejectType == 2);
}

// ---- ProcedureAccountLogoutConfirm

void ProcedureAccountLogoutConfirm::OnEnter(ProcedureOwner& owner) {
    RW_PATCH(ProcedureAccountLogoutConfirm, OnEnter, owner);
    ProcedureBase::OnEnter(owner);
    BootServices::AddLoadPro(0.01f, "判断用户状态...");
    // The outcome is not taken from this call: OnUpdate polls a LoginManager flag that
    // BootStartup::BindScript exposes to the scripts.
    ScriptCall::CallLogged("Network", "ReqAccountLogoutStatus");
}

void ProcedureAccountLogoutConfirm::OnUpdate(ProcedureOwner& owner, float elapseSeconds,
                                             float realElapseSeconds) {
    RW_PATCH(ProcedureAccountLogoutConfirm, OnUpdate, owner, elapseSeconds, realElapseSeconds);
    ProcedureBase::OnUpdate(owner, elapseSeconds, realElapseSeconds);
    if (LoginManager::Instance().IsLogoutStatusFinished) owner.ChangeState("Vornis.ProcedureAnnouncement");
}

void ProcedureAccountLogoutConfirm::OnLeave(ProcedureOwner& owner, bool isShutdown) {
    RW_PATCH(ProcedureAccountLogoutConfirm, OnLeave, owner, isShutdown);
    ProcedureBase::OnLeave(owner, isShutdown);
    BootServices::AddLoadPro(0.02f, "判断用户状态完成...");
}

// ---- ProcedureAnnouncement

std::string ProcedureAnnouncement::RequestBody(std::int64_t timestamp, const std::string& accid,
                                               std::int32_t resver) {
    // The ordered type keeps the keys as inserted, where plain json would sort them by name. Param
    // is dumped to text first and so ends up as a quoted string inside the body: timestamp 1500,
    // accid a1 and resver 12 give param
    // {"timestamp":1500,"accid":"a1","apptypeid":"100059","resver":"12"} with its quotes escaped.
    // Timestamp is a number there, resver is text.
    nlohmann::ordered_json param;
    param["timestamp"] = timestamp;
    param["accid"] = accid;
    param["apptypeid"] = kAppTypeId;
    param["resver"] = std::to_string(resver);
    nlohmann::ordered_json body;
    body["param"] = param.dump();
    body["apptypeid"] = kAppTypeId;
    return body.dump();
}

void ProcedureAnnouncement::OnEnter(ProcedureOwner& owner) {
    RW_PATCH(ProcedureAnnouncement, OnEnter, owner);
    ProcedureBase::OnEnter(owner);
    m_host = SDKManager::instance();
    if (m_host) {
        // The handlers go on before the request is sent, so that an early answer finds them.
        m_host->actionNativeRequestSuccess.Add(
            SDKManager::TextCallback(this, &ProcedureAnnouncement::OnNativeWebRequestSuccess));
        m_host->actionNativeRequestFailure.Add(
            SDKManager::TextCallback(this, &ProcedureAnnouncement::OnNativeWebRequestFailed));
    }
    BootServices::Dot("600003", "show");
    BootServices::AddLoadPro(0.01f, "获取系统数据...");
    // Cleared before the request, not after: a true left from an earlier visit would end the step
    // at once, and clearing later could wipe out an answer that had already come in.
    m_AnnouncementComplete = false;
    RequestAnnouncement();
}

void ProcedureAnnouncement::RequestAnnouncement() {
    RW_PATCH(ProcedureAnnouncement, RequestAnnouncement);
    // Whole milliseconds on the engine's run-time clock, not a calendar time: 12.3456 seconds
    // becomes 12345.
    const auto timestamp =
        static_cast<std::int64_t>(std::floor(engine::Time::RealtimeSinceStartup() * 1000.0));
    const std::string body = RequestBody(timestamp, engine::PlayerPrefs::GetString("ACCID", ""),
                                         GameUtility::GetInternalResourceVersion());
    // Without a host the failure handler is called directly, so this case ends in the same retry
    // dialog as a failed request.
    if (m_host)
        m_host->requestHttpServer("", AppConst::gameUrl + "android/getOpenNotice", body, "bpsign", "post");
    else
        OnNativeWebRequestFailed("no host bridge");
}

void ProcedureAnnouncement::OnNativeWebRequestSuccess(std::string data) {
    RW_PATCH(ProcedureAnnouncement, OnNativeWebRequestSuccess, data);
    // With exceptions switched off, malformed text yields a discarded value, which is not an
    // object and so falls into the branch below together with valid JSON of another kind.
    const nlohmann::json answer = nlohmann::json::parse(data, nullptr, false);
    if (!answer.is_object()) {
        P::LogError("ProcedureAnnouncement: the announcement answer is not a JSON object; no announcement");
        m_AnnouncementComplete = true;
        return;
    }
    ProcessRequestSuccess(answer);
}

// The completion flag stays false here, which holds the procedure in this state until a repeated
// request is answered. The failure text is not shown to the player by this handler.
void ProcedureAnnouncement::OnNativeWebRequestFailed(std::string data) {
    RW_PATCH(ProcedureAnnouncement, OnNativeWebRequestFailed, data);
    BootServices::NetworkWindow()->Show(WhileAlive([this] { RequestAnnouncement(); }));
}

void ProcedureAnnouncement::ProcessRequestSuccess(const nlohmann::json& jsonRetData) {
    RW_PATCH(ProcedureAnnouncement, ProcessRequestSuccess, jsonRetData);
    const auto notice = AnnouncementNotice::FromAnswer(jsonRetData);
    // With no id stored, -1 is compared, so a first notice with id 0 still counts as new.
    if (!notice || !notice->ToShow(engine::PlayerPrefs::GetInt(AnnouncementWindow::kShownKey, -1))) {
        m_AnnouncementComplete = true;
        return;
    }
    AnnouncementWindow::RegisterTemplateType();
    // Each step passes a null on to the next, so the single window check covers a missing
    // template, a failed instance and a missing component.
    engine::GameObject* original = engine::Resources::Load<engine::GameObject>("AnnouncementWindow");
    engine::GameObject* go = original ? engine::Object::Instantiate(original) : nullptr;
    AnnouncementWindow* window = go ? go->GetComponent<AnnouncementWindow>() : nullptr;
    if (!window) {
        P::LogError(original
                        ? "ProcedureAnnouncement: the built-in template AnnouncementWindow has no "
                          "AnnouncementWindow; the announcement is not shown"
                        : "ProcedureAnnouncement: the built-in template AnnouncementWindow is missing; the "
                          "announcement is not shown");
        // An instance without the component is of no use and would otherwise stay in the scene.
        if (go) engine::Object::Destroy(go);
        m_AnnouncementComplete = true;
        return;
    }
    // ToShow has let only 1 and 2 through. Kind 1 holds the boot until the player confirms: the
    // flag stays false on this path and OnConfirm sets it. Kind 2 gets no callback, is left
    // inactive and lets the boot go on at once.
    if (notice->ejectType == 1) {
        // The callback holds a raw this, so it tests a weak pointer first; a strong copy of
        // m_alive would keep the flag alive and defeat the test.
        const std::weak_ptr<bool> alive = m_alive;
        window->Init(AnnouncementWindow::InitArgs(notice->id, notice->title, notice->content, [this, alive] {
            if (!alive.expired()) OnConfirm();
        }));
        window->Show();
        return;
    }
    window->Init(AnnouncementWindow::InitArgs(notice->id, notice->title, notice->content));
    go->SetActive(false);
    m_AnnouncementComplete = true;
}

void ProcedureAnnouncement::OnConfirm() {
    RW_PATCH(ProcedureAnnouncement, OnConfirm);
    m_AnnouncementComplete = true;
}

void ProcedureAnnouncement::OnUpdate(ProcedureOwner& owner, float elapseSeconds, float realElapseSeconds) {
    RW_PATCH(ProcedureAnnouncement, OnUpdate, owner, elapseSeconds, realElapseSeconds);
    ProcedureBase::OnUpdate(owner, elapseSeconds, realElapseSeconds);
    if (m_AnnouncementComplete) owner.ChangeState("Vornis.ProcedurePreload");
}

void ProcedureAnnouncement::OnLeave(ProcedureOwner& owner, bool isShutdown) {
    RW_PATCH(ProcedureAnnouncement, OnLeave, owner, isShutdown);
    ProcedureBase::OnLeave(owner, isShutdown);
    // Handlers are removed only from the host they were added to; if the instance has gone or been
    // replaced since OnEnter, it is left untouched.
    if (SDKManager* host = SDKManager::instance(); host && host == m_host) {
        host->actionNativeRequestSuccess.Remove(
            SDKManager::TextCallback(this, &ProcedureAnnouncement::OnNativeWebRequestSuccess));
        host->actionNativeRequestFailure.Remove(
            SDKManager::TextCallback(this, &ProcedureAnnouncement::OnNativeWebRequestFailed));
        host->actionNativeRequestSuccess.Clear();
        host->actionNativeRequestFailure.Clear();
    }
    m_host = nullptr;
    BootServices::AddLoadPro(0.02f, "获取系统数据完成...");
}

}  // namespace Vornis
