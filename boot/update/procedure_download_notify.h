#pragma once
// The download notice before the zip update: shown when the version check found a download due
// off Wi-Fi, it waits until the player continues or a network check (every 10 s of game time, or
// the notice's wait button) finds Wi-Fi; in package mode it continues at once. ProcedureVerify-
// Resources has the resource updater verify the local resources, then goes to the resource check.

#include <string>

#include "boot/procedures/procedure_base.h"

namespace Vornis {

class ProcedureDownloadNotify : public ProcedureBase {
public:
    std::string TypeName() const override { return "Vornis.ProcedureDownloadNotify"; }
    bool UseNativeDialog() const override { return true; }
    void OnEnter(ProcedureOwner& owner) override;
    void OnUpdate(ProcedureOwner& owner, float elapseSeconds, float realElapseSeconds) override;

    // The notice with or without the announced size.
    static std::string NoticeText(const std::string& size);

    float m_lastCheckTs = 0.0f;
    std::string m_data;
};

class ProcedureVerifyResources : public ProcedureBase {
public:
    std::string TypeName() const override { return "Vornis.ProcedureVerifyResources"; }
    bool UseNativeDialog() const override { return true; }
    void OnEnter(ProcedureOwner& owner) override;
    void OnUpdate(ProcedureOwner& owner, float elapseSeconds, float realElapseSeconds) override;
    void OnVerifyResourcesComplete(bool result);

    bool m_VerifyResourcesComplete = false;
};

}  // namespace Vornis
