#include <utility>

#include <nlohmann/json.hpp>

#include "foundation/base/text_parse.h"
#include "foundation/serialize/json_value.h"
#include "net/host/sdk_manager.h"
#include "platform/base/screen.h"

// Ads and statistics points.

namespace {

// A report calls its callback at most once: the field is emptied before the call, so a callback
// that asks for a new ad keeps the callback it hands over.
template <class D, class... A>
void Report(D& field, A&&... args) {
    if (!field) return;
    D callback = std::move(field);
    field = D();
    callback(std::forward<A>(args)...);
}

}  // namespace

std::string SDKManager::CVDotstatisticsData::ToJson() const {
    nlohmann::ordered_json json;
    json["actentryid"] = actentryid;
    json["subactid"] = subactid;
    json["materialid"] = materialid;
    json["type"] = type;
    return json.dump();
}

bool SDKManager::isJuheAd() {
    return false;
}

void SDKManager::ShowJuheRewardAd(const std::string& pgtype, const std::string& gametype,
                                  SDKManager::TextCallback callBack, SDKManager::IntCallback clickCallBack,
                                  SDKManager::TextCallback failCallBack,
                                  SDKManager::TextCallback loadFailCallBack) {
    rewadFinishedCB = std::move(callBack);
    rewardClickedCB = std::move(clickCallBack);
    rewadFailCB = std::move(failCallBack);
    videoLoadFailCB = std::move(loadFailCallBack);
    nlohmann::ordered_json json;
    json["ads_type"] = "video_reward";
    json["gameType"] = gametype;
    json["pgtype"] = pgtype;
    ADManagerClass().CallStatic("GetNativeAds", json.dump());
}

void SDKManager::ShowFeedAD(const std::string& pgtype, const std::string& gametype, float positionY) {
    nlohmann::ordered_json json;
    json["ads_type"] = "feed";
    json["gameType"] = gametype;
    json["pgtype"] = pgtype;
    json["position"] = Rw::Tool::FloatForJson(positionY);
    json["screen_height"] = engine::Screen::Height();
    ADManagerClass().CallStatic("GetNativeAds", json.dump());
}

void SDKManager::CloseAD(const std::string& paramsJson) {
    ADManagerClass().CallStatic("CloseAds", paramsJson);
}

void SDKManager::PreloadAppAds(const std::string& paramsJson) {
    ADManagerClass().CallStatic("PreloadAds", paramsJson);
}

void SDKManager::InitNativeAd(bool isInit) {
    jc().CallStatic("AdInit", isInit);
}

void SDKManager::fPlayADFinished(const std::string& parm) {
    Report(rewadFinishedCB, parm);
}

void SDKManager::fPlayADError(const std::string& parm) {
    Report(rewadFailCB, parm);
}

void SDKManager::fLoadAdSuccess(const std::string& parm) {
    if (parm == "0" && rewadLoadSuccessCB)
        Report(rewadLoadSuccessCB, std::int32_t{0});
    else if (parm == "1" && rewadGDTLoadSuccessCB)
        Report(rewadGDTLoadSuccessCB, std::int32_t{1});
}

void SDKManager::fLoadAdError(const std::string& parm) {
    Report(videoLoadFailCB, parm);
}

void SDKManager::BaseToVexaMove(const std::string& y) {
    const float value = Rw::Tool::ParseSingle(y);  // not a number: an error to the caller
    if (!adMoveFun.IsFunction()) adMoveFun = ScriptCall::Find("Game", "BaseToVexaAdMove");
    if (adMoveFun.IsFunction()) adMoveFun.Call(value);
}

// The scripts may call these; they do nothing.

void SDKManager::fLoadAndShowRewardAd(std::int32_t, const std::string&, SDKManager::IntCallback,
                                      SDKManager::IntCallback, SDKManager::IntCallback) {}

void SDKManager::fShowPreVidedAd(std::int32_t, const std::string&) {}

void SDKManager::LoadExpressRewardAd(const std::string&, bool) {}

void SDKManager::ShowRewardAd(const std::string&) {}

void SDKManager::LoadGDTRewardAd(const std::string&, bool) {}

void SDKManager::ShowGRewardAd(const std::string&) {}

void SDKManager::fPreLoadTextImgAd(std::int32_t, const std::string&, float, float, SDKManager::IntCallback,
                                   SDKManager::IntCallback) {}

void SDKManager::fShowPreTextImgAd(std::int32_t, std::int32_t, const std::string&, float, float, float, float,
                                   SDKManager::IntCallback, SDKManager::IntCallback, bool) {}

void SDKManager::fPreLoadInterstitialAd(std::int32_t, const std::string&, float, float) {}

void SDKManager::fShowInterstitialAd(std::int32_t, std::int32_t, const std::string&, float, float, float,
                                     float, SDKManager::IntCallback, SDKManager::IntCallback,
                                     SDKManager::IntCallback) {}

void SDKManager::fLoadInfoSuccess(const std::string&) {}

void SDKManager::fLoadInfoError(const std::string&) {}

void SDKManager::fRewardAdshowCanClose(bool) {}

void SDKManager::fLoadBannerAd(std::int32_t, const std::string&, float, float, SDKManager::IntCallback,
                               SDKManager::IntCallback) {}

void SDKManager::fShowBannerAd(std::int32_t, const std::string&, float, float, float, float) {}

void SDKManager::fRemoveBannerAd(std::int32_t, const std::string&) {}

void SDKManager::fAdMove(std::int32_t, float, float, const std::string&) {}

void SDKManager::fCloseImgTextAd() {}

void SDKManager::QyEvent(const std::string&) {}

// ---- statistics and progress notices

void SDKManager::GDTActionFuc(const std::string& str) {
    jc().CallStatic("GDTActionUpdate", str);
}

void SDKManager::Dotstatistics(const std::string& jsonParam) {
    jc().CallStatic("QyEventStatistics", jsonParam);
}

void SDKManager::CVDotstatistics(const std::string& actentryid, const std::string& subactid,
                                 const std::string& materialid, const std::string& type) {
    Dotstatistics(CVDotstatisticsData{actentryid, subactid, materialid, type}.ToJson());
}

void SDKManager::PageTimeStatistics(const std::string& jsonParam) {
    jc().CallStatic("QyPageTimeStatistics", jsonParam);
}

std::string SDKManager::gameLogPassReportByCS(const std::string& jsonParam) {
    return jc().CallStatic<std::string>("gameLogPassReport", jsonParam);
}

void SDKManager::thirdInGameNotify(const std::string& jsonParam) {
    jc().CallStatic("InGame", jsonParam);
}

void SDKManager::thirdPassGameNotify(const std::string& jsonParam) {
    jc().CallStatic("PassGame", jsonParam);
}

void SDKManager::thirdCreateRoleNotify(const std::string& jsonParam) {
    jc().CallStatic("CreateRole", jsonParam);
}

void SDKManager::EnterGameNoticeToNative() {
    jc().CallStatic("EnterGame");
}
