#pragma once
// The resource update before the login: the group "Base" that the resource check found missing is
// fetched by the resource updater while the loading bar shows "正在更新..." with the bytes fetched
// and to fetch; ten seconds of game time without progress show the network dialog, which only
// holds the hand-over to the first preload. A failed group update is asked again after a real-time
// back-off (1 s doubling to 30 s), with the dialog from the fifth failure in a row; without a
// group "Base" the step logs it and completes.

#include <cstdint>
#include <string>
#include <vector>

#include "boot/procedures/procedure_base.h"
#include "boot/update/version_procedures.h"

namespace Vornis {

// Bytes received of one resource.
class UpdateLengthData {
public:
    explicit UpdateLengthData(std::string name) : m_Name(std::move(name)) {}
    const std::string& Name() const { return m_Name; }
    std::int64_t Length = 0;

private:
    std::string m_Name;
};

class ProcedureUpdateResource : public ProcedureBase {
public:
    std::string TypeName() const override { return "Vornis.ProcedureUpdateResource"; }
    bool UseNativeDialog() const override { return true; }
    void OnEnter(ProcedureOwner& owner) override;
    void OnUpdate(ProcedureOwner& owner, float elapseSeconds, float realElapseSeconds) override;
    void OnLeave(ProcedureOwner& owner, bool isShutdown) override;

    void StartUpdateResources();
    void OnUpdateResourcesComplete(const std::string& resourceGroup, bool result);
    void ProcessUpdateAllComplete();
    // Complete the step as a skipped, unchecked or initialised update would (nothing here calls
    // them; a patch or the scripts may). The unchecked one also zeroes the counts to fetch.
    void OnResourceSkip();
    void OnResourceNoCheckComplete();
    void OnResourceInitComplete();
    // The framework's all-updated event: nothing to do, the group's completion says it.
    void OnResourceUpdateAllComplete();
    void RefreshProgress();
    std::string GetLengthString(std::int32_t length);
    // Pads on the right with spaces to the widest text seen so far, widths in UTF-16 units as the
    // loading line shows them (the second form adds one space).
    std::string FixStringLength(const std::string& text);
    std::string FixStringLength2(const std::string& text);
    // False for every player.
    bool CheckIsOldPlayer() const;

    void OnResourceUpdateStart(const std::string& name);
    void OnResourceUpdateChanged(const std::string& name, std::int64_t currentLength);
    void OnResourceUpdateSuccess(const std::string& name, std::int64_t length);
    void OnResourceUpdateFailure(const std::string& name, std::int32_t retryCount,
                                 std::int32_t totalRetryCount);

    bool m_UpdateAllComplete = false;
    std::int32_t m_UpdateCount = 0;
    std::int64_t m_UpdateTotalCompressedLength = 0;
    std::int32_t m_UpdateSuccessCount = 0;
    std::int32_t m_NeedUpdateResources = 0;
    std::vector<UpdateLengthData> m_UpdateLengthData;
    std::size_t m_updateStringLength = 0;
    std::size_t m_updateStringLength2 = 0;
    bool isStartUpdate = false;
    float lastUpdateTime = 0.0f;
    bool isShowReconnect = false;
    RetryBackoff backoff;

private:
    UpdateLengthData* Find(const std::string& name);
    void AskGroup();
};

}  // namespace Vornis
