// The simulator's reports of a task's result and the server's answer to them.

#include <charconv>

#include "foundation/patch/patch_hook.h"
#include "platform/base/application.h"
#include "platform/resource/resources.h"
#include "simulation/game_auto_ai_data_mgr.h"
#include "util/game_utility.h"
#include "util/p.h"

namespace {

// The body as it may be logged or shown: the key and the device id masked.
std::string SimMaskedBody(nlohmann::ordered_json body) {
    // Works on its own copy, so the body that is sent keeps its real values. The contains check
    // stops operator[] from adding a key that was not there.
    for (const char* secret : {"secretKey", "tag"})
        if (body.contains(secret)) body[secret] = "***";
    return body.dump();
}

}  // namespace

std::string GameAutoAIDataMgr::Masked(const std::string& text) const {
    nlohmann::ordered_json body = nlohmann::ordered_json::parse(text, nullptr, false);
    // Text that cannot be read as an object cannot be searched for the two keys, so it is hidden
    // whole. This also covers "null", which FightCallback produces when there are no results.
    if (body.is_discarded() || !body.is_object()) return "***";
    return SimMaskedBody(std::move(body));
}

void GameAutoAIDataMgr::Report(const char* path, bool isSuccess, const std::string& message,
                               const char* logPrefix, const char* screenAddress, const char* screenBody) {
    // Keeps the results collected so far. A task that failed before any fight has none, and the
    // report then starts from an empty object.
    if (!resultsData || !resultsData->is_object()) resultsData = nlohmann::ordered_json::object();
    // A reference, not a copy: the fields set below stay in resultsData after the report, until
    // the document is replaced.
    nlohmann::ordered_json& body = *resultsData;
    body["taskId"] = m_TaskId;
    body["simulatorVer"] = engine::Application::Version();
    body["secretKey"] = m_SecretKey;
    body["tag"] = SimDeviceTag();
    // Sent as text, "0" or "-1", not as a number.
    body["code"] = isSuccess ? "0" : "-1";
    body["message"] = message;
    const std::string url = ServerUrl() + path;
    P::LogError(logPrefix + SimMaskedBody(body));
    ScreenLog(screenAddress + url);
    ScreenLog(screenBody + SimMaskedBody(body));
    // The posted text carries the real key and tag, so it must not be logged as it stands; both
    // log lines above use the masked form.
    PostToServer(url, body.dump(), &GameAutoAIDataMgr::OnGameAICallback);
}

void GameAutoAIDataMgr::QYDLogReport(bool isSuccess, const std::optional<std::string>& msg) {
    RW_PATCH(GameAutoAIDataMgr, QYDLogReport, isSuccess, msg);
    Report(kAbattoirPath, isSuccess, isSuccess ? "模拟成功" : msg.value_or("阵容下发错误"),
           "回调角斗场模拟任务--->", "回调角斗场模拟任务--->接口地址", "回调角斗场模拟任务--->=");
    // The request body was already turned into text inside Report, so dropping the round data here
    // cannot change what is sent.
    pvpCommonData = nullptr;
    pvpAdvanced1Data = nullptr;
    pvpAdvanced2Data = nullptr;
    pvpAdvanced3Data = nullptr;
}

void GameAutoAIDataMgr::MHYLogReport(bool isSuccess, const std::optional<std::string>& msg) {
    RW_PATCH(GameAutoAIDataMgr, MHYLogReport, isSuccess, msg);
    Report(kMagicFieldPath, isSuccess, isSuccess ? "模拟成功" : msg.value_or("阵容下发错误"),
           "回调魔幻域模拟任务--->", "回调魔幻域模拟任务--->接口地址", "回调魔幻域模拟任务--->=");
}

// Takes no message, so every failed world-map task reports the same text; the exact reason appears
// just in the screen line written by TakeWorldMapLineUps.
void GameAutoAIDataMgr::CASTLELogReport(bool isSuccess) {
    RW_PATCH(GameAutoAIDataMgr, CASTLELogReport, isSuccess);
    Report(kAtlasPath, isSuccess, isSuccess ? "模拟成功" : "阵容下发错误", "回调大地图任务--->",
           "回调大地图任务--->接口地址", "回调大地图模拟任务--->=");
}

void GameAutoAIDataMgr::FightCallback() {
    RW_PATCH(GameAutoAIDataMgr, FightCallback);
    if (IsArena(aITaskType)) {
        // An arena task is reported once its rounds are done: with pvptotal 3, calls at pvpRound 1
        // and 2 do nothing and the call at 3 reports.
        if (pvpRound >= pvptotal) QYDLogReport(true, std::nullopt);
        return;
    }
    if (aITaskType == AITaskType::Boss) {
        MHYLogReport(true, std::nullopt);
        return;
    }
    if (IsWorldMap(aITaskType)) {
        CASTLELogReport(true);
        return;
    }
    // The remaining task kinds send resultsData as it is, without the fields that Report adds.
    const std::string body = resultsData ? resultsData->dump() : std::string("null");
    const std::string url = ServerUrl() + kCallbackPath;
    P::LogError("模拟器上报结果--->" + Masked(body));
    ScreenLog("模拟器准备上报结果--->接口地址= " + url);
    ScreenLog("模拟器上报结果--->= " + Masked(body));
    PostToServer(url, body, &GameAutoAIDataMgr::OnGameAICallback);
}

void GameAutoAIDataMgr::OnGameAICallback(const std::optional<std::string>& o) {
    RW_PATCH(GameAutoAIDataMgr, OnGameAICallback, o);
    // Cleared before any return, so a report that got no answer also frees the loop to fetch the
    // next task.
    m_IsData = false;
    if (!o) {
        if (reportAnswered) reportAnswered(o, false);
        return;
    }
    P::LogError("回调结果" + *o);
    // A code that is not a number counts as a failed report.
    bool ok = false;
    const nlohmann::ordered_json answer = nlohmann::ordered_json::parse(*o, nullptr, false);
    if (!answer.is_discarded() && answer.is_object() && answer.contains("code")) {
        const nlohmann::ordered_json& code = answer["code"];
        std::int64_t value = -1;
        bool number = false;
        // A whole number is taken directly; a fraction such as 200.0 matches neither branch and
        // counts as a failure.
        if (code.is_number_integer() || code.is_number_unsigned()) {
            value = code.get<std::int64_t>();
            number = true;
        } else if (code.is_string()) {
            const std::string text = code.get<std::string>();
            auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
            // The whole text must be one number in range: "200" passes, while "200 ", "+200" and
            // an empty text do not.
            number = !text.empty() && ec == std::errc() && end == text.data() + text.size();
        }
        ok = number && (value == 200 || value == 0);
    }
    ScreenLog(ok ? "战斗结果上报接口请求成功" : "战斗结果上报接口请求失败");
    // The task's fights are over: what they loaded and nothing holds any more may go.
    engine::Resources::UnloadUnusedAssets();
    if (reportAnswered) reportAnswered(o, ok);
}

bool GameAutoAIDataMgr::SetResult(const std::string& key, const std::string& jsonText, double elapsed) {
    if (!resultsData || !resultsData->is_object()) return false;
    // Adds a null "results" if there is none, which the next test rejects. GetFightResult must
    // therefore have set up the document before results are stored.
    nlohmann::ordered_json& results = (*resultsData)["results"];
    if (!results.is_object()) return false;
    nlohmann::ordered_json value = nlohmann::ordered_json::parse(jsonText, nullptr, false);
    if (value.is_discarded()) return false;
    // Storing under the same key again replaces the earlier result, but the time below is still
    // added for both calls.
    results[key] = std::move(value);
    nlohmann::ordered_json& total = (*resultsData)["totalElapsed"];
    // Reached just for accepted results, so a rejected one adds no time. Results of 1.5 and 2.25
    // give 3.75.
    total = (total.is_number() ? total.get<double>() : 0.0) + elapsed;
    return true;
}
