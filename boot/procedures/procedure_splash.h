#pragma once
// The server address list procedures. ProcedureSplash (second of the chain) fetches the list, fills
// AppConst and changes to the privacy consent; ProcedureGetServerHost is its short form (the four
// addresses only), which changes to the version check. A failed request retries after 2 s until
// six have been sent; from then on every failure shows the network dialog with the request as its
// retry. A list that is not a JSON object or lacks a key it reads counts as a failure.

#include <cstdint>
#include <string>
#include <string_view>

#include "boot/procedures/procedure_base.h"
#include "platform/http/web_requests.h"

namespace Vornis {

class ServerAddressProcedure : public ProcedureBase, public IWebRequestHandler {
public:
    bool UseNativeDialog() const override { return true; }

    // Sends one request of the list.
    void GetServerAddress();
    // Frame task: waits 2 s, then GetServerAddress.
    void DelayConnect();

    void OnWebRequestSuccess(const void* sender, const WebRequestSuccessEventArgs& e) override;
    void OnWebRequestFailure(const void* sender, const WebRequestFailureEventArgs& e) override;

    bool initComplete = false;
    std::int32_t connectCount = 0;

protected:
    explicit ServerAddressProcedure(bool full) : m_full(full) {}
    void Subscribe();
    void Unsubscribe();
    void Fail(const std::string& message);
    // The steps both forms share; what differs comes in: the statistics point of the entry (none
    // when empty), the procedure after a complete list, and whether leaving raises the bar by 0.01
    // or sets it to 0.02.
    void EnterStep(ProcedureOwner& owner, std::string_view pointId);
    void UpdateStep(ProcedureOwner& owner, float elapseSeconds, float realElapseSeconds,
                    std::string_view next);
    void LeaveStep(ProcedureOwner& owner, bool isShutdown, bool raiseBar);

private:
    bool m_full;
};

class ProcedureSplash : public ServerAddressProcedure {
public:
    ProcedureSplash() : ServerAddressProcedure(true) {}
    std::string TypeName() const override { return "Vornis.ProcedureSplash"; }
    void OnEnter(ProcedureOwner& owner) override;
    void OnUpdate(ProcedureOwner& owner, float elapseSeconds, float realElapseSeconds) override;
    void OnLeave(ProcedureOwner& owner, bool isShutdown) override;
};

class ProcedureGetServerHost : public ServerAddressProcedure {
public:
    ProcedureGetServerHost() : ServerAddressProcedure(false) {}
    std::string TypeName() const override { return "Vornis.ProcedureGetServerHost"; }
    void OnEnter(ProcedureOwner& owner) override;
    void OnUpdate(ProcedureOwner& owner, float elapseSeconds, float realElapseSeconds) override;
    void OnLeave(ProcedureOwner& owner, bool isShutdown) override;
};

}  // namespace Vornis
