#pragma once
// The version check and what follows it before the resource update. ProcedureCheckVersion fetches
// the resource version file, hands the update prefix to the resource updater and lets it judge
// the local version list; ProcedureUpdateVersion fetches the new list; ProcedureCheckResources
// compares the local resources with it and passes the counts on.
//
// Failures are never completions: a version file that does not read as its record, or lacks a
// field the check uses, fails like a failed request. The version file retries after 1 s while
// fewer than five were sent, then shows the network dialog at every failure (its press asks
// again); a forced game update logs its error and shows the dialog, whose press asks for the
// version file again. The version list retries with a back-off in real time (1 s doubling to 30
// s) and shows the dialog after five failures in a row; its statistics point stays per failure.

#include <cstdint>
#include <optional>
#include <string>

#include "boot/procedures/procedure_base.h"
#include "boot/update/version_info.h"
#include "platform/http/web_requests.h"

namespace engine {
class ResourceUpdater;
}

namespace Vornis {

// The resource updater the boot root registers; null without one.
engine::ResourceUpdater* BootResourceUpdater();

// Real-time back-off of a step that retries: 1 s, doubled each failure in a row, at most 30 s.
struct RetryBackoff {
    std::int32_t failuresInRow = 0;
    // Counts a failure; the seconds to wait before the next try.
    float Fail();
    void Succeed() { failuresInRow = 0; }
    // The dialog comes with every failure from the fifth in a row on.
    bool DialogDue() const { return failuresInRow >= 5; }
};

class ProcedureCheckVersion : public ProcedureBase, public IWebRequestHandler {
public:
    std::string TypeName() const override { return "Vornis.ProcedureCheckVersion"; }
    bool UseNativeDialog() const override { return true; }
    void OnEnter(ProcedureOwner& owner) override;
    void OnUpdate(ProcedureOwner& owner, float elapseSeconds, float realElapseSeconds) override;
    void OnLeave(ProcedureOwner& owner, bool isShutdown) override;

    void RequestVersion();
    void DelayConnect();
    bool ShouldShowDownloadNotify();
    void ProcessRequestSuccess(const VersionInfo& info);

    void OnWebRequestSuccess(const void* sender, const WebRequestSuccessEventArgs& e) override;
    void OnWebRequestFailure(const void* sender, const WebRequestFailureEventArgs& e) override;

    bool m_CheckVersionComplete = false;
    bool m_NeedUpdateVersion = false;
    std::optional<VersionInfo> m_VersionInfo;
    std::string m_versionUrl;
    std::string m_downloadSize;
    std::int32_t m_downloadNotiifyMode = 0;
    std::int32_t retryCount = 0;

private:
    void Failed(const std::string& why);
};

class ProcedureUpdateVersion : public ProcedureBase {
public:
    std::string TypeName() const override { return "Vornis.ProcedureUpdateVersion"; }
    bool UseNativeDialog() const override { return true; }
    void OnEnter(ProcedureOwner& owner) override;
    void OnUpdate(ProcedureOwner& owner, float elapseSeconds, float realElapseSeconds) override;

    void OnUpdateVersionListSuccess(const std::string& downloadPath, const std::string& downloadUri);
    void OnUpdateVersionListFailure(const std::string& downloadUri, const std::string& errorMessage);

    bool m_UpdateVersionComplete = false;
    std::int32_t m_VersionListLength = 0;
    std::int32_t m_VersionListHashCode = 0;
    std::int32_t m_VersionListCompressedLength = 0;
    std::int32_t m_VersionListCompressedHashCode = 0;
    RetryBackoff backoff;

private:
    void Request();
};

class ProcedureCheckResources : public ProcedureBase {
public:
    std::string TypeName() const override { return "Vornis.ProcedureCheckResources"; }
    bool UseNativeDialog() const override { return true; }
    void OnEnter(ProcedureOwner& owner) override;
    void OnUpdate(ProcedureOwner& owner, float elapseSeconds, float realElapseSeconds) override;

    void OnResourceInitComplete();
    void OnCheckResourcesComplete(std::int32_t movedCount, std::int32_t removedCount,
                                  std::int32_t updateCount, std::int64_t updateTotalLength,
                                  std::int64_t updateTotalCompressedLength);

    bool m_CheckResourcesComplete = false;
    bool m_NeedUpdateResources = false;
    std::int32_t m_UpdateResourceCount = 0;
    std::int64_t m_UpdateResourceTotalCompressedLength = 0;
};

}  // namespace Vornis
