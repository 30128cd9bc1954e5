#pragma once
// The app update: the cloud-control service's update configuration ("cloudCtrl/getUpdateConfV2"
// through the host's signed request). Code 10, or code 0 without an app entry, completes the step
// with the version file's URL ("hashpath") and the download-notice mode for the version check.
// An app entry (type "1") asks for the update dialog: forced ("isforce" "1") or optional; an
// optional one refused today ("versionTime") is skipped. A failed, empty or unreadable answer, a
// code that is not an integer, or an entry without a key it must have is asked again after 2 s;
// every fifth request is the network dialog. An app address ("dlurl") opens only as http(s).

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "boot/procedures/procedure_base.h"
#include "platform/core/game_object.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

class SDKManager;

namespace Vornis {

// One entry of the update configuration's "list".
struct UpdateConfEntry {
    std::string type;
    std::string isforce;
    std::optional<std::string> hashpath;
    std::string dlurl, notice, newver, rewardtext, rewardpic;
};

// What an answer says; none when it must be asked again.
struct UpdateConf {
    std::int32_t code = 0;
    std::optional<std::int32_t> mode;
    std::vector<UpdateConfEntry> list;

    static std::optional<UpdateConf> Parse(const std::string& text);
};

// Never filled nor read.
struct UpdateVersionInfo {
    bool m_needUpdateApp = false;
    bool m_needUpdateRes = false;
    std::string m_updateNotice, m_updateAward, m_appDownloadUrl, m_resDownloadUrl, m_appUpdateVersion,
        m_resUpdateVersion;
    std::string m_appDownloadSize = "0";
    std::string m_resDownloadSize = "0";
    std::string m_resHashUrl, m_rewardText, m_rewardImage;
};

class ProcedureUpdateApp : public ProcedureBase {
public:
    std::string TypeName() const override { return "Vornis.ProcedureUpdateApp"; }
    bool UseNativeDialog() const override { return true; }
    void OnEnter(ProcedureOwner& owner) override;
    void OnUpdate(ProcedureOwner& owner, float elapseSeconds, float realElapseSeconds) override;
    void OnLeave(ProcedureOwner& owner, bool isShutdown) override;

    void RequestUpdateConf();
    void OnNativeWebRequestSuccess(std::string text);
    void OnNativeWebRequestFailed(std::string text);
    void ProcessUpdateConf(const std::string& text);
    // The dialog from the built-in template "Update" under the loading view: the notice, the
    // buttons of a forced or an optional update, the rewards. Without the template (logged) the
    // step waits all the same.
    void ForceUpdateApp(const UpdateConfEntry& entry);
    // The rewards ("rewardtext" by "|", "rewardpic" by "#"): one clone of the item template each,
    // its "value" text set and its picture fetched (30 s); none when a list is empty or the counts
    // differ. A picture that fails, or does not fit the item, leaves the template's image (logged).
    void ShowReward(const UpdateConfEntry& entry, engine::GameObject* itemTemplate);
    void DelayRequest();
    // The optional update refused: not offered again today.
    void Refuse();
    // The update button: the app address opened (http and https only), or the host's package
    // download on Android when it names an ".apk".
    void Update(const UpdateConfEntry& entry);

    // The request body: "param" (the JSON text of apptypeid, accid, resver, packtype) and
    // "apptypeid".
    static std::string RequestBody(const std::string& accid, std::int32_t resver,
                                   const std::string& packtype);
    // The device's short date of today, as "versionTime" keeps it.
    static std::string TodayShortDate();

    bool m_UpdateAllComplete = false;
    std::int32_t m_retryCount = 0;
    std::string m_versionUrl;
    std::int32_t m_downloadNotifyMode = 1;
    // The dialog asked for: 2 forced, 1 optional, 0 none.
    std::int32_t shownUpdateType = 0;
    // Addresses handed to the system to open (the host stand-in records them too).
    std::vector<std::string> openedUrls;
    engine::Ref<engine::GameObject> updateGo;
    engine::Ref<engine::Slider> vSlider;
    engine::Ref<engine::Text> vSliderText;
    engine::Ref<engine::Text> TextLeftTime;

private:
    // The dialog's parts (after ForceUpdateApp): the click handlers and the download's start.
    void WireUpdateDialog(const UpdateConfEntry& entry, bool forced);
    void DestroyUpdateDialog();

    engine::Ref<SDKManager> m_host;
};

}  // namespace Vornis
