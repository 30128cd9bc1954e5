/*
 * Defines the ad and statistics members of the bridge as operations without effect. Arguments are
 * ignored, no host class is called and no field is changed. Members with a result return a fixed
 * one: false or an empty string. Callers therefore get control back at once, with or without a
 * reachable host.
 */
#include "net/host/sdk_manager.h"

// Ads and statistics points.

std::string SDKManager::CVDotstatisticsData::ToJson() const {
    // The result is empty text for every point; the four fields are not read.
    return {};
}

bool SDKManager::isJuheAd() {
    // A constant answer, which depends on neither the host nor the component's state.
    return false;
}

// The callbacks arrive by value and are released on return. None is called or stored in fields
// such as rewadFinishedCB, so a caller must not wait for one before going on.
void SDKManager::ShowJuheRewardAd(const std::string&, const std::string&, SDKManager::TextCallback,
                                  SDKManager::IntCallback, SDKManager::TextCallback,
                                  SDKManager::TextCallback) {}

void SDKManager::ShowFeedAD(const std::string&, const std::string&, float) {}

void SDKManager::CloseAD(const std::string&) {}

void SDKManager::PreloadAppAds(const std::string&) {}

void SDKManager::InitNativeAd(bool) {}

// This and the next four members are entries in OnHostMessage's table. Such a message still counts
// as handled: "fPlayADFinished" gives true there, and rewadFinishedCB is not called.
void SDKManager::fPlayADFinished(const std::string&) {}

void SDKManager::fPlayADError(const std::string&) {}

void SDKManager::fLoadAdSuccess(const std::string&) {}

void SDKManager::fLoadAdError(const std::string&) {}

void SDKManager::BaseToVexaMove(const std::string&) {}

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

// As with the reward ads, neither success nor error is reported through the three callbacks.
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

void SDKManager::GDTActionFuc(const std::string&) {}

void SDKManager::Dotstatistics(const std::string&) {}

// Game code arrives here through the Statistics adapter, which throws HostError when no component
// is awake, even though the call itself has no effect.
void SDKManager::CVDotstatistics(const std::string&, const std::string&, const std::string&,
                                 const std::string&) {}

void SDKManager::PageTimeStatistics(const std::string&) {}

void SDKManager::QyEvent(const std::string&) {}

std::string SDKManager::gameLogPassReportByCS(const std::string&) {
    // Empty text whatever jsonParam holds, so callers must accept an empty answer.
    return {};
}

void SDKManager::thirdInGameNotify(const std::string&) {}

void SDKManager::thirdPassGameNotify(const std::string&) {}

void SDKManager::thirdCreateRoleNotify(const std::string&) {}

void SDKManager::EnterGameNoticeToNative() {}
