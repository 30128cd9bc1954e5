/*
 * Asks the cloud-control service whether the app itself must be updated, and holds the boot
 * sequence until that is settled. OnEnter hooks the host's request events and sends the request;
 * the answer goes through UpdateConf::Parse to ProcessUpdateConf, which either completes the step
 * or hands the app entry to ForceUpdateApp. Answers that can't be used loop back through
 * DelayRequest. m_UpdateAllComplete is the one signal OnUpdate waits for before it passes the
 * version URL and the notice mode on and changes state.
 */
#include "boot/update/procedure_update_app.h"

#include <chrono>
#include <ctime>

#include <nlohmann/json.hpp>

#include "boot/procedures/boot_services.h"
#include "foundation/patch/patch_hook.h"
#include "net/host/sdk_manager.h"
#include "platform/io/player_prefs.h"
#include "util/app_const.h"
#include "util/game_utility.h"
#include "util/p.h"

namespace Vornis {

namespace {

constexpr const char* kUpdateAppTypeId = "100059";

// Writes out only when the key holds a JSON string. A number is refused, so an "isforce" of 1
// without quotes fails the entry.
bool UpdateConfText(const nlohmann::json& entry, const char* key, std::string& out) {
    const auto it = entry.find(key);
    if (it == entry.end() || !it->is_string()) return false;
    out = it->get<std::string>();
    return true;
}

bool UpdateConfHttp(const std::string& url) {
    return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
}

}  // namespace

std::optional<UpdateConf> UpdateConf::Parse(const std::string& text) {
    const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    // A text that is not JSON gives a discarded value instead of an exception, and that is no
    // object either.
    if (!doc.is_object()) return std::nullopt;
    const auto code = doc.find("code");
    if (code == doc.end() || !code->is_number_integer()) return std::nullopt;
    UpdateConf conf;
    const auto value = code->get<std::int64_t>();
    // Compared at 64 bits before the narrowing: 4294967306 would otherwise become 10 and complete
    // the step.
    if (value != 0 && value != 10) return std::nullopt;
    conf.code = static_cast<std::int32_t>(value);
    if (conf.code == 10) return conf;
    const auto data = doc.find("data");
    if (data == doc.end() || !data->is_object()) return std::nullopt;
    if (const auto mode = data->find("mode"); mode != data->end()) {
        if (!mode->is_number_integer() || mode->get<std::int64_t>() < INT32_MIN ||
            mode->get<std::int64_t>() > INT32_MAX)
            return std::nullopt;
        conf.mode = static_cast<std::int32_t>(mode->get<std::int64_t>());
    }
    const auto list = data->find("list");
    // No list, or a null one, is an answer without entries and completes the step; a list of
    // another type makes the answer unreadable.
    if (list == data->end() || list->is_null()) return conf;
    if (!list->is_array()) return std::nullopt;
    // One bad entry refuses the whole answer, so a partly read list never reaches
    // ProcessUpdateConf.
    for (const auto& item : *list) {
        if (!item.is_object()) return std::nullopt;
        UpdateConfEntry e;
        if (!UpdateConfText(item, "type", e.type) || !UpdateConfText(item, "isforce", e.isforce))
            return std::nullopt;
        std::string hashpath;
        if (item.contains("hashpath")) {
            if (!UpdateConfText(item, "hashpath", hashpath)) return std::nullopt;
            e.hashpath = hashpath;
        }
        // These five texts are needed for an app entry alone; entries of another type may come
        // without them.
        if (e.type == "1") {
            for (auto [key, field] : {std::pair{"dlurl", &e.dlurl}, std::pair{"notice", &e.notice},
                                      std::pair{"newver", &e.newver}, std::pair{"rewardtext", &e.rewardtext},
                                      std::pair{"rewardpic", &e.rewardpic}})
                if (!UpdateConfText(item, key, *field)) return std::nullopt;
        }
        conf.list.push_back(std::move(e));
    }
    return conf;
}

std::string ProcedureUpdateApp::RequestBody(const std::string& accid, std::int32_t resver,
                                            const std::string& packtype) {
    // Ordered, so the keys go out as inserted; the plain json type would sort them. A resver of 12
    // is sent as the text "12".
    nlohmann::ordered_json param;
    param["apptypeid"] = kUpdateAppTypeId;
    param["accid"] = accid;
    param["resver"] = std::to_string(resver);
    param["packtype"] = packtype;
    nlohmann::ordered_json body;
    body["param"] = param.dump();
    body["apptypeid"] = kUpdateAppTypeId;
    return body.dump();
}

std::string ProcedureUpdateApp::TodayShortDate() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // The text is compared as a whole with the stored "versionTime", so a change of format would
    // make a refusal from earlier the same day count no more. Ten characters and the terminator
    // fit the 16.
    char text[16];
    std::strftime(text, sizeof text, "%Y/%m/%d", &local);
    return text;
}

void ProcedureUpdateApp::OnEnter(ProcedureOwner& owner) {
    RW_PATCH(ProcedureUpdateApp, OnEnter, owner);
    ProcedureBase::OnEnter(owner);
    m_UpdateAllComplete = false;
    shownUpdateType = 0;
    BootServices::Dot("600012", "show");
    BootServices::AddLoadPro(0.01f, "版本更新检查...");
    m_host = SDKManager::instance();
    // Hooked before the request below, so that an answer arriving at once still finds its
    // handlers.
    if (m_host) {
        m_host->actionNativeRequestSuccess.Add(
            SDKManager::TextCallback(this, &ProcedureUpdateApp::OnNativeWebRequestSuccess));
        m_host->actionNativeRequestFailure.Add(
            SDKManager::TextCallback(this, &ProcedureUpdateApp::OnNativeWebRequestFailed));
    }
    RequestUpdateConf();
}

void ProcedureUpdateApp::RequestUpdateConf() {
    RW_PATCH(ProcedureUpdateApp, RequestUpdateConf);
    // Counted from 0, calls one to four send a request; the fifth sets the count back and shows
    // the dialog, whose callback starts again at one.
    ++m_retryCount;
    if (m_retryCount == 5) {
        m_retryCount = 0;
        BootServices::NetworkWindow()->Show(WhileAlive([this] { RequestUpdateConf(); }));
        return;
    }
    std::int32_t resver = GameUtility::GetInternalResourceVersion();
    if (resver < 1) resver = GameUtility::GetPackageBaseResourceVersion();
    const std::string body =
        RequestBody(engine::PlayerPrefs::GetString("ACCID", ""), resver, AppConst::packageType);
    // No host counts as a failed request, so it too reaches the dialog after four tries.
    if (m_host)
        m_host->requestHttpServer("", AppConst::gatewayUrl + "cloudCtrl/getUpdateConfV2", body, "bpsign",
                                  "post");
    else
        DelayRequest();
}

void ProcedureUpdateApp::OnNativeWebRequestSuccess(std::string text) {
    RW_PATCH(ProcedureUpdateApp, OnNativeWebRequestSuccess, text);
    if (text.empty())
        DelayRequest();
    else
        ProcessUpdateConf(text);
}

void ProcedureUpdateApp::OnNativeWebRequestFailed(std::string text) {
    RW_PATCH(ProcedureUpdateApp, OnNativeWebRequestFailed, text);
    DelayRequest();
}

void ProcedureUpdateApp::DelayRequest() {
    RW_PATCH(ProcedureUpdateApp, DelayRequest);
    // If no delay can be scheduled the request goes out at once; the recursion this may cause ends
    // at the fifth call, which only shows the dialog.
    if (!BootServices::Delay(2.0f, WhileAlive([this] { RequestUpdateConf(); }))) RequestUpdateConf();
}

void ProcedureUpdateApp::ProcessUpdateConf(const std::string& text) {
    RW_PATCH(ProcedureUpdateApp, ProcessUpdateConf, text);
    const auto conf = UpdateConf::Parse(text);
    if (!conf) {
        P::LogError("app update: the update configuration does not read");
        DelayRequest();
        return;
    }
    if (conf->code == 10) {
        m_UpdateAllComplete = true;
        return;
    }
    if (conf->mode) m_downloadNotifyMode = *conf->mode;
    const UpdateConfEntry* app = nullptr;
    // The last entry with a hashpath sets the version URL, and the last app entry is the one
    // offered. app points into conf->list and is valid only while conf lives.
    for (const UpdateConfEntry& e : conf->list) {
        if (e.hashpath) m_versionUrl = *e.hashpath;
        if (e.type == "1") app = &e;
    }
    if (app) {
        ForceUpdateApp(*app);
        return;
    }
    m_UpdateAllComplete = true;
}

void ProcedureUpdateApp::ForceUpdateApp(const UpdateConfEntry& entry) {
    RW_PATCH(ProcedureUpdateApp, ForceUpdateApp, entry);
    const bool forced = entry.isforce == "1";
    if (!forced) {
        // Only an optional update looks at the stored refusal; a forced one shows its dialog
        // whatever the date says.
        const std::string refused = engine::PlayerPrefs::GetString("versionTime", "");
        if (!refused.empty() && refused == TodayShortDate()) {
            m_UpdateAllComplete = true;
            return;
        }
    }
    shownUpdateType = forced ? 2 : 1;
    WireUpdateDialog(entry, forced);
}

void ProcedureUpdateApp::Refuse() {
    RW_PATCH(ProcedureUpdateApp, Refuse);
    engine::PlayerPrefs::SetString("versionTime", TodayShortDate());
    DestroyUpdateDialog();
    shownUpdateType = 0;
    m_UpdateAllComplete = true;
    BootServices::Dot("2300003", "click", "2");
}

void ProcedureUpdateApp::Update(const UpdateConfEntry& entry) {
    RW_PATCH(ProcedureUpdateApp, Update, entry);
    BootServices::Dot(entry.isforce == "1" ? "2300002" : "2300003", "click", "1");
    std::string url = entry.dlurl;
    const auto first = url.find_first_not_of(" \t\r\n");
    const auto last = url.find_last_not_of(" \t\r\n");
    // A text of blanks only has no first character to keep and becomes empty, which the scheme
    // test below refuses. The dialog then stays up and the step goes on waiting.
    url = first == std::string::npos ? std::string() : url.substr(first, last - first + 1);
    if (!UpdateConfHttp(url)) {
        P::LogError("app update: the download address is not http(s) and is not opened");
        return;
    }
    const auto apk = url.find(".apk");
    if (!GameUtility::IsAndroid() || apk == std::string::npos || apk == 0) {
        openedUrls.push_back(url);
        if (m_host) m_host->OpenURL(url);
        return;
    }
    // The buttons go while the package downloads, so a second click can't start another download;
    // a button the dialog lacks is passed over.
    if (engine::GameObject* go = updateGo.Get()) {
        for (const char* name : {"resUpdate/BtnOk", "resUpdate/BtnOk1", "resUpdate/BtnNo1"})
            if (engine::Transform* button = go->GetTransform()->Find(name))
                button->GetGameObject()->SetActive(false);
    }
    if (engine::Slider* slider = vSlider.Get()) {
        slider->GetGameObject()->SetActive(true);
        slider->SetValue(0.0f);
    }
    if (m_host)
        m_host->UpdateDownApk(url, vSlider.Get(), vSliderText.Get(), TextLeftTime.Get(), entry.newver);
}

void ProcedureUpdateApp::OnUpdate(ProcedureOwner& owner, float elapseSeconds, float realElapseSeconds) {
    RW_PATCH(ProcedureUpdateApp, OnUpdate, owner, elapseSeconds, realElapseSeconds);
    ProcedureBase::OnUpdate(owner, elapseSeconds, realElapseSeconds);
    // Callbacks only set the flag; the change of state happens here, on an update, never from
    // inside a host event.
    if (!m_UpdateAllComplete) return;
    owner.SetData("VersionUrl", m_versionUrl);
    owner.SetData("DownloadNotifyMode", m_downloadNotifyMode);
    BootServices::LoadingBar()->fSetLoadPro(0.0f, "", false);
    owner.ChangeState("Vornis.ProcedureCheckVersion");
}

void ProcedureUpdateApp::OnLeave(ProcedureOwner& owner, bool isShutdown) {
    RW_PATCH(ProcedureUpdateApp, OnLeave, owner, isShutdown);
    ProcedureBase::OnLeave(owner, isShutdown);
    // Cleared only if the host is still the one hooked in OnEnter. Its callbacks point at this
    // procedure, which must not be called after it has left.
    if (SDKManager* host = SDKManager::instance(); host && host == m_host) {
        host->actionNativeRequestSuccess.Clear();
        host->actionNativeRequestFailure.Clear();
    }
    m_host = nullptr;
    BootServices::AddLoadPro(0.02f, "版本更新检查完成...");
}

}  // namespace Vornis
