#pragma once
// Two procedures outside the regular start-up: ProcedureAccountLogoutConfirm asks the scripts for
// the account's logout status ("Network"."ReqAccountLogoutStatus") and goes on to the
// announcement once they report the check finished; ProcedureAnnouncement asks the game's web
// service for the opening announcement ("android/getOpenNotice" through the host's signed
// request) and shows it once per device and id, then goes on to the preload. A failed request is
// retried only through the network dialog; an answer that is not a JSON object, or a missing
// built-in template, is logged and the step finishes.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "boot/procedures/procedure_base.h"

class SDKManager;

namespace Vornis {

// The first notice of an announcement answer.
struct AnnouncementNotice {
    std::int32_t type = 0;
    std::int32_t id = 0;
    std::string title;
    std::string content;
    std::int32_t ejectType = -1;

    // Code 0 and a first notice with integer "type" and "id" (int32) and text "title" and
    // "content"; none for anything else.
    static std::optional<AnnouncementNotice> FromAnswer(const nlohmann::json& answer);
    // Whether it is to be shown now (type 0 or 2, an id not shown yet, ejectType 1 or 2).
    bool ToShow(std::int32_t shownId) const;
};

class ProcedureAccountLogoutConfirm : public ProcedureBase {
public:
    std::string TypeName() const override { return "Vornis.ProcedureAccountLogoutConfirm"; }
    void OnEnter(ProcedureOwner& owner) override;
    void OnUpdate(ProcedureOwner& owner, float elapseSeconds, float realElapseSeconds) override;
    void OnLeave(ProcedureOwner& owner, bool isShutdown) override;
    bool UseNativeDialog() const override { return true; }
};

class ProcedureAnnouncement : public ProcedureBase {
public:
    static constexpr const char* kAppTypeId = "100059";

    std::string TypeName() const override { return "Vornis.ProcedureAnnouncement"; }
    void OnEnter(ProcedureOwner& owner) override;
    void OnUpdate(ProcedureOwner& owner, float elapseSeconds, float realElapseSeconds) override;
    void OnLeave(ProcedureOwner& owner, bool isShutdown) override;
    bool UseNativeDialog() const override { return true; }

    void RequestAnnouncement();
    void OnNativeWebRequestSuccess(std::string data);
    void OnNativeWebRequestFailed(std::string data);
    void ProcessRequestSuccess(const nlohmann::json& jsonRetData);
    void OnConfirm();

    // The request body: "param" (the JSON text of timestamp, accid, apptypeid, resver) and
    // "apptypeid".
    static std::string RequestBody(std::int64_t timestamp, const std::string& accid, std::int32_t resver);

    bool m_AnnouncementComplete = false;

private:
    engine::Ref<SDKManager> m_host;
    // A window closed after this procedure is gone calls nothing.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

}  // namespace Vornis
