/*
 * Lists the static host methods as rows of class, name, argument kinds and result kind, and offers
 * them on a host object. All builds the table from scratch on each call, so its class names follow
 * the package settings of that moment. OfferAll walks a fresh table and uses the activity flag to
 * choose between the host's two ways of offering a method. A new host method needs just a new row
 * in All.
 */
#include "net/host/host_methods.h"

#include "util/host_packages.h"

namespace HostMethods {

// The caller owns the returned table and may change or move out its rows, as OfferAll does,
// without affecting a later call.
std::vector<Method> All() {
    using K = engine::HostArgKind;
    using R = engine::HostResultKind;
    // The package helpers put different prefixes before these short names: Bridge for the bridge,
    // login and payment classes, Utility for ads, helpers, updates and device ids, and Union for
    // the application class. A class listed under the wrong helper would get another full name,
    // and calls to it would not match its rows.
    const std::string bridge = HostPackages::Bridge("VexaBridgingJava");
    const std::string login = HostPackages::Bridge("LoginManager");
    const std::string pay = HostPackages::Bridge("PayManager");
    const std::string ads = HostPackages::Utility("ADManager");
    const std::string helper = HostPackages::Utility("SDKHelper");
    const std::string apk = HostPackages::Utility("updateApk.ApkUpdateHelper");
    const std::string devices = HostPackages::Utility("idUtils.DevicesUtil");
    const std::string app = HostPackages::Union("UnionApplication");
    // The activity's class name is a fixed constant of AndroidHost and does not depend on the
    // package settings.
    const std::string activity(engine::AndroidHost::kActivityClass);
    // The common argument lists are named once and copied into the rows; rarer ones, such as a
    // single Int32 or an activity, are written out in their row.
    const std::vector<K> none;
    const std::vector<K> text{K::Text};
    const std::vector<K> text2{K::Text, K::Text};
    const std::vector<K> text3{K::Text, K::Text, K::Text};
    // A row reads class, method, argument kinds, result kind and activity flag. For example, the
    // row for QyEncryptParams means a static bridge method that takes two texts and returns a
    // text. The flag defaults to false, so only HideSplash and ShowGameLoading, which set it, are
    // activity methods. testLog has two rows because it is offered with two result kinds, None and
    // Text. Method names are matched as text, so unusual spellings such as Openlogin or
    // showNotifictionIcon must be kept.
    return {
        // general services
        {activity, "HideSplash", none, R::None, true},
        {activity, "ShowGameLoading", none, R::None, true},
        {bridge, "vipPageParams", text, R::None},
        {bridge, "openH5Page", text, R::None},
        {bridge, "FinishPageCallback", text, R::None},
        {bridge, "setClipBoard", text, R::None},
        {bridge, "getClipBoard", none, R::Text},
        {bridge, "testLog", text, R::None},
        {bridge, "testLog", text, R::Text},
        {bridge, "agreePolicy", none, R::None},
        {bridge, "disagreePolicy", none, R::None},
        {bridge, "PermissionDeny", none, R::None},
        {bridge, "PermissionGrant", none, R::None},
        {bridge, "requestPermission", text, R::None},
        {bridge, "OpenPPA", none, R::None},
        {bridge, "ClosePPA", none, R::None},
        {bridge, "showPolicy", none, R::None},
        {bridge, "openSettingPage", none, R::None},
        {bridge, "getScreenConfig", none, R::Text},
        {bridge, "getPowerInfo", none, R::Text},
        {bridge, "goToPowerSetting", none, R::None},
        {bridge, "RestartApp", none, R::None},
        {bridge, "KillAppProcess", none, R::None},
        {bridge, "Encode", text2, R::None},
        {bridge, "Decode", text, R::Text},
        {helper, "isAndroidQ", none, R::Bool},
        {bridge, "ShowVibrator", {K::Int32}, R::None},
        {bridge, "VibratorOneShot", {K::Int32}, R::None},
        {bridge, "CheckPermissionNotification", text, R::Bool},
        {bridge, "GetDeviceToken", none, R::Text},
        {apk, "downloadApk", text2, R::None},
        {bridge, "TransferGameConfigData", text3, R::None},
        // login, accounts, payment, native HTTP
        {login, "Openlogin", text, R::None},
        {login, "DeviceLogin", text, R::Text},
        {login, "accountLogin", text, R::None},
        {login, "RefreshUserInfo", text, R::None},
        {bridge, "GetUserInfo", none, R::Text},
        {login, "AccidLogin", text3, R::None},
        {login, "SwitchAccount", text, R::None},
        {login, "DeleteAccount", none, R::None},
        {bridge, "IsOneLogin", none, R::None},
        {bridge, "AndroidQyVerifiedCallBack", text2, R::None},
        {bridge, "androidQyLoginNotice", text, R::Bool},
        {login, "joinQQGroup", text, R::Bool},
        {login, "joinQQFriend", text, R::Bool},
        {login, "gameStartdownload", text, R::None},
        {login, "localComplete", none, R::Int32},
        {login, "stopBGM", none, R::None},
        {pay, "order", text, R::None},
        {bridge, "OrderPayNotice", text, R::None},
        {bridge, "PXKDPayDomain", text, R::Text},
        {bridge, "GetCommonParams", none, R::Text},
        {bridge, "requestServer", text, R::None},
        {bridge, "QyEncryptParams", text2, R::Text},
        {bridge, "QyDecodeParams", text2, R::Text},
        // ads and statistics
        {ads, "GetNativeAds", text, R::None},
        {ads, "CloseAds", text, R::None},
        {ads, "PreloadAds", text, R::None},
        {bridge, "AdInit", {K::Bool}, R::None},
        {bridge, "GDTActionUpdate", text, R::None},
        {bridge, "QyEventStatistics", text, R::None},
        {bridge, "QyPageTimeStatistics", text, R::None},
        {bridge, "gameLogPassReport", text, R::Text},
        {bridge, "InGame", text, R::None},
        {bridge, "PassGame", text, R::None},
        {bridge, "CreateRole", text, R::None},
        {bridge, "EnterGame", none, R::None},
        // keyboard
        {bridge, "ShowClientKeyBoard", text, R::None},
        {bridge, "RemoveClientKeyBoard", none, R::None},
        {bridge, "SendSuccess", none, R::None},
        {bridge, "ChatRoomNotify", {K::Int32}, R::None},
        // the proxy and the device calls
        {bridge, "registVexaJavaProxy", {K::Proxy}, R::None},
        {app, "setVibrate", none, R::None},
        {app, "showNotifictionIcon", {K::Activity}, R::None},
        {app, "showUpdateDialog", {K::Text, K::Activity}, R::None},
        {app, "getUpid", {K::Activity}, R::Text},
        {devices, "GetOAID", {K::Activity}, R::Text},
        {devices, "GetIMEI", {K::Activity}, R::Text},
        {devices, "getAndroidId", {K::Activity}, R::Text},
    };
}

void OfferAll(engine::AndroidHost& host) {
    // The temporary table lives until the loop ends. Its rows are taken by non-const reference so
    // that the argument lists can be moved out and not copied; a row's args must not be read after
    // its offer.
    for (Method& m : All()) {
        // HideSplash, for example, is offered by method name alone, since the host already knows
        // its activity, while getClipBoard is offered together with its full class name.
        if (m.onActivity)
            host.OfferOnActivity(m.method, std::move(m.args), m.result);
        else
            host.Offer(m.className, m.method, std::move(m.args), m.result);
    }
}

}  // namespace HostMethods
