#pragma once
// The downloads after the world-map login (ResourceDownLoadManager): the data of the group being
// fetched (counts, lengths, progress, bytes per resource from the update events) and the fetch of
// all remaining resources that the waiting procedure starts. One process-wide instance. Every
// player counts as old, so the waiting procedure (ProcedureWaitDownLoad) is the path taken: it
// fetches what is missing, then hands over to the template preload.
//
// Mended here: the sums are 64-bit; a fetch of the remaining resources with nothing to fetch
// answers success at once (from the next drain) instead of never calling back; a failed fetch is
// asked again after a real-time back-off (1 s doubling to 30 s) with the network dialog after five
// failures in a row, the point "510005" staying per failure.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "boot/procedures/procedure_base.h"
#include "boot/update/procedure_update_resource.h"
#include "boot/update/version_procedures.h"

namespace Vornis {

enum class ReDownLoadType : std::int32_t {
    None = 0,
    All = 1,
    Base = 2,
    Window = 3,
    Model = 4,
    WaitDownLoad = 5
};

class ResourceDownLoadManager {
public:
    using GroupCallback = std::function<void(const std::string& group, bool result)>;

    static ResourceDownLoadManager& Instance();
    // A fresh instance (tests).
    static void ResetForTests();

    ReDownLoadType CurDownLoadType() const { return m_DownLoadType; }
    const std::string& GroupName() const { return m_GroupName; }

    // Subscribes the update events of the resource updater.
    void OnStart();
    void SetIsShowProcess(bool show);
    // Moves the loading bar when more than 1 MiB is to fetch.
    void ShowProcess();
    void OnClearResourceData();
    // From the updater's group of that name; logs "ResourceDownLoadManager IResourceGroup null -----"
    // when there is none.
    void SetResourceData(std::string_view group);
    static ReDownLoadType GetCurLoadType(std::string_view name);
    // Every group ready (or none).
    bool CheckAllResourceUpdateCom() const;
    // True for every player.
    bool CheckIsOldPlayer() const;
    // False, as it always was.
    bool CheckAllResourceLoadReady() const;
    // "Player"."data"."curGuan" of the scripts; 0 without them.
    std::int32_t GetCurrentLevel() const;
    // Fetches every resource still missing; callBack(group, result) once it is settled.
    void OnStartUpdateOtherResource(GroupCallback callBack);
    void StopUpdateResources();
    std::int64_t GetCurProgress();

    bool m_Ready = false;
    std::int32_t TotalCount = 0;
    std::int32_t ReadyCount = 0;
    std::int64_t TotalLength = 0;
    std::int64_t ReadyLength = 0;
    std::int64_t TotalCompressedLength = 0;
    std::int64_t ReadyCompressedLength = 0;
    float Progress = 0.0f;
    std::vector<UpdateLengthData> m_UpdateLengthData;
    std::int32_t m_UpdateSuccessCount = 0;
    std::int64_t m_CurUpdateDataLenght = 0;
    std::int64_t m_CurUpdateCompressedLength = 0;
    bool IsShowProcess = false;
    bool m_AllResourceDownLoadFinished = false;
    bool IsGroupResourceOpenDL = false;
    bool IsStopUpdateResources = false;

private:
    ResourceDownLoadManager() = default;
    UpdateLengthData* Find(const std::string& name);

    ReDownLoadType m_DownLoadType = ReDownLoadType::None;
    std::string m_GroupName;
};

class ProcedureWaitDownLoad : public ProcedureBase {
public:
    std::string TypeName() const override { return "Vornis.ProcedureWaitDownLoad"; }
    bool UseNativeDialog() const override { return false; }
    void OnEnter(ProcedureOwner& owner) override;
    void OnUpdate(ProcedureOwner& owner, float elapseSeconds, float realElapseSeconds) override;
    void OnLeave(ProcedureOwner& owner, bool isShutdown) override;
    void OnUpdateResourcesComplete(const std::string& group, bool result);

    bool m_UpdateAllComplete = true;
    bool m_IsNeedUpdateResource = false;
    bool m_IsNeedOpenResLoadWindow = false;
    bool IsOldPlayer = false;
    RetryBackoff backoff;
};

}  // namespace Vornis
