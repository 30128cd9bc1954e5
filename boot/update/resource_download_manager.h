#pragma once
// The downloads after the world-map login (ResourceDownLoadManager): the data of the group being
// fetched (counts, lengths, progress, bytes per resource from the update events), the group chain
// Window -> window templates -> Model -> model templates -> all remaining resources, each step
// marked by its statistics point, and the fetch of all remaining resources that the waiting
// procedure starts. One process-wide instance. Every player counts as old, so the waiting
// procedure (ProcedureWaitDownLoad) is the path taken; the background procedure
// (ProcedurceBackStageDownLoad) starts the chain and lets the player in at once. A scene
// component of the boot root, kept through scene loads; the first to wake is the instance (one is
// made when none woke, so the procedures always find one).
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
#include "platform/core/mono_behaviour.h"

namespace Vornis {

enum class ReDownLoadType : std::int32_t {
    None = 0,
    All = 1,
    Base = 2,
    Window = 3,
    Model = 4,
    WaitDownLoad = 5
};

class ResourceDownLoadManager : public engine::MonoBehaviour {
public:
    using GroupCallback = std::function<void(const std::string& group, bool result)>;

    static ResourceDownLoadManager& Instance();
    // Forgets the instance and destroys the one made here (tests): the next Instance is fresh.
    static void ResetForTests();

    // Kept through scene loads; the instance when there is none.
    void Awake() override;
    void Start() override;
    // The bar every frame while IsShowProcess.
    void Update() override;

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
    // False, as they always were.
    bool CheckAllResourceReady() const;
    bool CheckAllResouceDownLoadReady() const;
    // The resource component has the asset, ready.
    bool CheckAssetHasExist(std::string_view assetName) const;
    // The scene asset is there to be loaded.
    bool CheckSceneResourceHasExist(std::string_view sceneAssetName) const;
    // The level the resource component asks for; 0 here.
    virtual std::int32_t GetCurrentGameLevel(std::string_view clientVersion,
                                             std::string_view resourcesVersion, std::int32_t mainLevel,
                                             std::string_view fileName);
    // The data of the unnamed group of all among these (named ones are passed over).
    void SetResourceData(const std::vector<std::string>& groups);
    // Unsubscribes the update events (nothing calls it in the running system).
    void OnLevel();

    // The group is listed and not yet all on the device.
    bool GroupNotReady(std::string_view group) const;
    // Fetches every resource still missing; callBack(group, result) once it is settled.
    void OnStartUpdateOtherResource(GroupCallback callBack);
    // Fetches one group; its completion leads on through the chain.
    void OnStartUpdateResoruce(std::string_view group);
    void OnUpdateResourcesComplete(const std::string& group, bool result);
    // The templates of the group just fetched, then the next step of the chain.
    void OnLoadPreResource();
    void OnStartPreLoadWindowResource(ReDownLoadType curType, std::function<void()> callBack);
    void OnStartPreLoadModelResource(ReDownLoadType curType, std::function<void()> callBack);
    // Stops a group download started here; the chain ends after its templates.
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
    bool m_PreWindowFinished = false;
    bool m_PreModelFinished = false;
    bool m_AllResourceDownLoadFinished = false;
    bool IsGroupResourceOpenDL = false;
    bool IsStopUpdateResources = false;
    RetryBackoff backoff;

private:
    UpdateLengthData* Find(const std::string& name);
    void CopyGroup(std::string_view group);
    void RetryGroup(const std::string& group);
    // The chain's steps once the window / model templates are loaded.
    void AfterWindowTemplates();
    void AfterModelTemplates();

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

class ProcedurceBackStageDownLoad : public ProcedureBase {
public:
    std::string TypeName() const override { return "Vornis.ProcedurceBackStageDownLoad"; }
    bool UseNativeDialog() const override { return false; }
    void OnEnter(ProcedureOwner& owner) override;
    void OnUpdate(ProcedureOwner& owner, float elapseSeconds, float realElapseSeconds) override;
    // Nothing of its own: the manager's chain follows the downloads.
    void OnUpdateResourcesComplete(const std::string& group, bool result);

    bool m_UpdateAllComplete = false;
    bool m_IsNeedUpdateResource = false;
};

}  // namespace Vornis
