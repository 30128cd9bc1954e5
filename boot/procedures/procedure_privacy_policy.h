#pragma once
// The privacy consent of the chain: the privacy policy and the phone-state permission step, with
// the answers kept in the stored preferences "PrivacyPolicyWindow" and "PrivacyAuthorizeWindow"
// so that a later start passes at once. The cloud-control "popup" request says whether the
// permission step is needed (status 0) or waived (1); any other status, or an answer without
// one, asks again after 2 s under the retry rule (every fifth attempt shows the network dialog).

#include <cstdint>
#include <string>

#include "boot/procedures/procedure_base.h"
#include "net/host/sdk_manager.h"

namespace Vornis {

class ProcedurePrivacyPolicy : public ProcedureBase {
public:
    std::string TypeName() const override { return "Vornis.ProcedurePrivacyPolicy"; }
    bool UseNativeDialog() const override { return true; }
    void OnEnter(ProcedureOwner& owner) override;
    void OnUpdate(ProcedureOwner& owner, float elapseSeconds, float realElapseSeconds) override;
    void OnLeave(ProcedureOwner& owner, bool isShutdown) override;

    void RequestCloudData();
    void DoComplete();
    void DefaultRequestPermission() {}
    void OnNativeWebRequestSuccess(std::string data);
    void OnNativeWebRequestFailed(std::string data);
    // Frame task: waits 2 s, then RequestCloudData.
    void DelayRequest();

    // The request body: {"param": <JSON text of apptypeid, accid, resver, packtype>, "apptypeid"}.
    static std::string PopupBody(const std::string& accid, std::int32_t resver, const std::string& packtype);
    // The status of a popup answer for the platform; absent when it has none.
    static std::optional<std::int32_t> PopupStatus(const std::string& data, bool ios);

    std::int32_t m_retryCount = 0;

private:
    // Shows the policy (the host's dialog on Android) once per visit; the answer comes back
    // through the host's callback or the window's buttons.
    void ShowPolicy();
    bool m_policyShown = false;
    engine::Ref<SDKManager> m_host;  // whose actions hold the handlers, while entered
};

}  // namespace Vornis
