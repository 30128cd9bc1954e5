/*
 * Fetches the server address list through the web-request component and retries when that fails.
 * EnterStep subscribes and sends; the answer arrives as an event, and a success applies the list
 * and sets initComplete, which UpdateStep polls to change state. Transport errors and unusable
 * lists meet in Fail, which picks between a delayed retry and the dialog. The two concrete
 * procedures pass only their differences to these shared steps.
 */
#include "boot/procedures/procedure_splash.h"

#include <any>

#include "boot/procedures/boot_services.h"
#include "boot/procedures/server_address_list.h"
#include "foundation/patch/patch_hook.h"
#include "platform/http/web_request_component.h"
#include "util/app_const.h"
#include "util/game_entry.h"
#include "util/p.h"

namespace Vornis {

namespace {

constexpr std::int32_t kSplashAutoRetries = 6;

// An event counts only when it carries this procedure's own pointer. The pointer form of any_cast
// gives null for user data of another type, so such events are ignored without a throw.
bool SplashOwnEvent(const std::any& userData, const ServerAddressProcedure* self) {
    const auto* owner = std::any_cast<const ServerAddressProcedure*>(&userData);
    return owner && *owner == self;
}

}  // namespace

void ServerAddressProcedure::Subscribe() {
    if (engine::WebRequestComponent* web = GameEntry::WebRequest()) web->Subscribe(*this);
}

void ServerAddressProcedure::Unsubscribe() {
    if (engine::WebRequestComponent* web = GameEntry::WebRequest()) web->Unsubscribe(*this);
}

void ServerAddressProcedure::GetServerAddress() {
    RW_PATCH(ServerAddressProcedure, GetServerAddress);
    // Counted before sending, so Fail sees the number of the request that failed, starting at 1.
    ++connectCount;
    engine::WebRequestComponent* web = GameEntry::WebRequest();
    if (!web) {
        // Not a network failure: retrying would not help.
        P::LogError("Server address failure.no web-request component");
        return;
    }
    const std::string url = AppConst::useUrlDebug ? AppConst::webUrl8021() : AppConst::webUrl();
    // The cast matters: std::any keeps the exact type, and SplashOwnEvent looks for a pointer to
    // const, which a plain this would not match.
    web->AddWebRequest(url, std::any(static_cast<const ServerAddressProcedure*>(this)));
}

void ServerAddressProcedure::DelayConnect() {
    RW_PATCH(ServerAddressProcedure, DelayConnect);
    // When no wait can be started the request goes out at once. It still raises connectCount, so
    // repeated failures reach the dialog this way too.
    if (!BootServices::Delay(2.0f, WhileAlive([this] { GetServerAddress(); }))) GetServerAddress();
}

void ServerAddressProcedure::OnWebRequestSuccess(const void* sender, const WebRequestSuccessEventArgs& e) {
    RW_PATCH(ServerAddressProcedure, OnWebRequestSuccess, sender, e);
    if (!SplashOwnEvent(e.userData, this)) return;
    const std::string text(e.bytes.begin(), e.bytes.end());
    std::string error;
    const auto list = ServerAddressList::Parse(text, m_full, &error);
    if (!list) {
        Fail(error);
        return;
    }
    // Applied before initComplete is set, so that the next procedure finds the addresses in
    // AppConst.
    list->Apply(text, m_full);
    initComplete = true;
}

void ServerAddressProcedure::OnWebRequestFailure(const void* sender, const WebRequestFailureEventArgs& e) {
    RW_PATCH(ServerAddressProcedure, OnWebRequestFailure, sender, e);
    if (!SplashOwnEvent(e.userData, this)) return;
    Fail(e.errorMessage);
}

void ServerAddressProcedure::Fail(const std::string& message) {
    P::LogError("Server address failure." + message);
    // After the fifth failure 5 < 6 holds and a sixth request is scheduled; after the sixth the
    // dialog appears. A press makes the count 7, so later failures go straight to the dialog.
    if (connectCount < kSplashAutoRetries)
        DelayConnect();
    else
        BootServices::NetworkWindow()->Show(WhileAlive([this] { GetServerAddress(); }));
}

void ServerAddressProcedure::EnterStep(ProcedureOwner& owner, std::string_view pointId) {
    ProcedureBase::OnEnter(owner);
    // Subscribed before the request is sent, so that its answer cannot be missed.
    Subscribe();
    BootServices::AddLoadPro(0.01f, "获取服务器地址...");
    if (!pointId.empty()) BootServices::Dot(std::string(pointId), "show");
    GetServerAddress();
}

void ServerAddressProcedure::UpdateStep(ProcedureOwner& owner, float elapseSeconds, float realElapseSeconds,
                                        std::string_view next) {
    ProcedureBase::OnUpdate(owner, elapseSeconds, realElapseSeconds);
    // The change is made here because the web callbacks are given no owner to change.
    if (initComplete) owner.ChangeState(std::string(next));
}

void ServerAddressProcedure::LeaveStep(ProcedureOwner& owner, bool isShutdown, bool raiseBar) {
    ProcedureBase::OnLeave(owner, isShutdown);
    Unsubscribe();
    if (raiseBar)
        BootServices::AddLoadPro(0.01f, "获取服务器地址完成...");
    else
        BootServices::SetLoadPro(0.02f, "获取服务器地址完成...");
}

void ProcedureSplash::OnEnter(ProcedureOwner& owner) {
    RW_PATCH(ProcedureSplash, OnEnter, owner);
    EnterStep(owner, "600011");
}

void ProcedureSplash::OnUpdate(ProcedureOwner& owner, float elapseSeconds, float realElapseSeconds) {
    RW_PATCH(ProcedureSplash, OnUpdate, owner, elapseSeconds, realElapseSeconds);
    UpdateStep(owner, elapseSeconds, realElapseSeconds, "Vornis.ProcedurePrivacyPolicy");
}

void ProcedureSplash::OnLeave(ProcedureOwner& owner, bool isShutdown) {
    RW_PATCH(ProcedureSplash, OnLeave, owner, isShutdown);
    LeaveStep(owner, isShutdown, false);
}

void ProcedureGetServerHost::OnEnter(ProcedureOwner& owner) {
    RW_PATCH(ProcedureGetServerHost, OnEnter, owner);
    EnterStep(owner, "");
}

void ProcedureGetServerHost::OnUpdate(ProcedureOwner& owner, float elapseSeconds, float realElapseSeconds) {
    RW_PATCH(ProcedureGetServerHost, OnUpdate, owner, elapseSeconds, realElapseSeconds);
    UpdateStep(owner, elapseSeconds, realElapseSeconds, "Vornis.ProcedureCheckVersion");
}

void ProcedureGetServerHost::OnLeave(ProcedureOwner& owner, bool isShutdown) {
    RW_PATCH(ProcedureGetServerHost, OnLeave, owner, isShutdown);
    LeaveStep(owner, isShutdown, true);
}

}  // namespace Vornis
