// Device identifiers, vibration, the notification icon and the update dialog: calls of the host.
#include <string>

#include "foundation/patch/patch_hook.h"
#include "platform/host/android_host.h"
#include "util/game_utility.h"
#include "util/host_packages.h"

namespace {

std::string UnionApplication() {
    return HostPackages::Union("UnionApplication");
}

std::string DevicesUtil() {
    return HostPackages::Utility("idUtils.DevicesUtil");
}

}  // namespace

namespace android = engine::android;

const engine::HostActivity* GameUtility::GetActivity() {
    RW_PATCH_STATIC(GameUtility, GetActivity);
    if (!activity) activity = android::CurrentActivity();
    return activity;
}

void GameUtility::SetVibrate(std::int32_t type) {
    RW_PATCH_STATIC(GameUtility, SetVibrate, type);
    android::CallStatic(UnionApplication(), "setVibrate");
}

void GameUtility::AddLocalPushTitle(std::string_view nid, std::string_view title, std::string_view subTitle,
                                    std::string_view body, std::int32_t seconed) {
    RW_PATCH_STATIC(GameUtility, AddLocalPushTitle, nid, title, subTitle, body, seconed);
    android::CallStatic(UnionApplication(), "showNotifictionIcon", GetActivity());
}

void GameUtility::RemoveAllNotification() {
    RW_PATCH_STATIC(GameUtility, RemoveAllNotification);
}

void GameUtility::UpdateVersion() {
    RW_PATCH_STATIC_OVERLOAD(GameUtility, UpdateVersion, 0);
}

void GameUtility::UpdateVersion(std::string_view url) {
    RW_PATCH_STATIC_OVERLOAD(GameUtility, UpdateVersion, 1, url);
    android::CallStatic(UnionApplication(), "showUpdateDialog", url, GetActivity());
}

std::string GameUtility::getUpid() {
    RW_PATCH_STATIC(GameUtility, getUpid);
    return android::CallStatic<std::string>(UnionApplication(), "getUpid", GetActivity());
}

std::string GameUtility::getIosIdfa() {
    RW_PATCH_STATIC(GameUtility, getIosIdfa);
    return {};
}

std::string GameUtility::getPhoneOAID() {
    RW_PATCH_STATIC(GameUtility, getPhoneOAID);
    return android::CallStatic<std::string>(DevicesUtil(), "GetOAID", GetActivity());
}

std::string GameUtility::getPhoneIMEI() {
    RW_PATCH_STATIC(GameUtility, getPhoneIMEI);
    return android::CallStatic<std::string>(DevicesUtil(), "GetIMEI", GetActivity());
}

std::string GameUtility::getANDROID_ID() {
    RW_PATCH_STATIC(GameUtility, getANDROID_ID);
    return android::CallStatic<std::string>(DevicesUtil(), "getAndroidId", GetActivity());
}

void GameUtility::testLog(std::string_view log) {
    RW_PATCH_STATIC(GameUtility, testLog, log);
    // The host offers testLog with a text result to this caller; the text is not needed.
    (void)android::CallStatic<std::string>(HostPackages::Bridge("VexaBridgingJava"), "testLog", log);
}
