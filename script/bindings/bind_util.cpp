// GameUtility, P, AppConst and AssetUtility as the scripts call them.
#include <string>
#include <string_view>

#include "script/bindings/script_bindings.h"
#include "script/lua/script_binder.h"
#include "util/app_const.h"
#include "util/asset_utility.h"
#include "util/game_utility.h"
#include "util/p.h"

namespace ScriptBindings {

// bind_util_tweens.cpp.
void BindUtilTweens(ScriptBinder& b);

// Fills the utility classes in one pass. Functions given by address are bound with their full C++
// signature, so a script passes every argument and C++ default values don't apply; a lambda stands
// in where the arguments need adapting.
void BindUtil(ScriptBinder& b) {
    // Adds the tween helpers to GameUtility before the block below reopens the same class for the
    // rest. Both blocks build one script class, so a name used in one should not be reused by
    // accident in the other.
    BindUtilTweens(b);
    // CompareVersion and Rand go through lambdas: the first turns its separator text into a
    // character, the second takes the script's list as a vector of its own, which lives until the
    // call returns.
    b.Class<GameUtility>()
        .Static("IsAndroid", &GameUtility::IsAndroid)
        .Static("IsWindowsPC", &GameUtility::IsWindowsPC)
        .Static("IsEditor", &GameUtility::IsEditor)
        .Static("IsIOS", &GameUtility::IsIOS)
        .Static("IsAppFocused", &GameUtility::IsAppFocused)
        .Static("DebugError", &GameUtility::DebugError)
        .Static("GC", &GameUtility::GC)
        .Static("IsFileExist", &GameUtility::IsFileExist)
        // The separator comes as a one-character text.
        .Static("CompareVersion",
                [](std::string_view a, std::string_view b, std::string_view s) {
                    // An empty separator falls back to a dot, which also keeps front() from being
                    // called on an empty view. Only the first character counts: "-" splits on '-',
                    // and "::" splits on ':' alone.
                    return GameUtility::CompareVersion(a, b, s.empty() ? '.' : s.front());
                })
        .Static("GetPackageBaseResourceVersion", &GameUtility::GetPackageBaseResourceVersion)
        .Static("SetPackageBaseResourceVersion", &GameUtility::SetPackageBaseResourceVersion)
        .Static("GetInternalResourceVersion", &GameUtility::GetInternalResourceVersion)
        .Static("GetCurrentTimestamp", &GameUtility::GetCurrentTimestamp)
        .Static("CurrentTimestamp", &GameUtility::CurrentTimestamp)
        .Static("CountdownTime", &GameUtility::CountdownTime)
        .Static("GetPreciseDecimal", &GameUtility::GetPreciseDecimal)
        .Static("GetFormatMoneyString", &GameUtility::GetFormatMoneyString)
        .Static("GetFormatMoneyToString", &GameUtility::GetFormatMoneyToString)
        .Static("IsValidFloat", &GameUtility::IsValidFloat)
        .Static("RandomInt", &GameUtility::RandomInt)
        .Static("RandomFloat", &GameUtility::RandomFloat)
        .Static("Rand", [](std::vector<std::int32_t> rate,
                           std::int32_t total) { return GameUtility::Rand(rate, total); })
        .Static("GetStarText", &GameUtility::GetStarText)
        .Static("getShortName", &GameUtility::getShortName)
        .Static("DelString", &GameUtility::DelString)
        .Static("SplitWithString", &GameUtility::SplitWithString)
        .Static("GetFilenameFromUrl", &GameUtility::GetFilenameFromUrl)
        .Static("GetSuperLinkText_Full", &GameUtility::GetSuperLinkText_Full)
        .Static("GetSuperLinkText", &GameUtility::GetSuperLinkText)
        .Static("Base64Encode", &GameUtility::Base64Encode)
        .Static("Base64Decode", &GameUtility::Base64Decode);

    // Each lambda fixes the call to a single text argument, so scripts build the whole message
    // before they log it. The view is only borrowed for the length of the call.
    b.Class<P>()
        .Static("Log", [](std::string_view message) { P::Log(message); })
        .Static("LogWarning", [](std::string_view message) { P::LogWarning(message); })
        .Static("LogError", [](std::string_view message) { P::LogError(message); })
        .Static("PrintError", [](std::string_view message) { P::PrintError(message); });

    // The constants read only; every other setting read and write.
    b.Class<Stopwatch>()
        .Property("ElapsedMilliseconds", &Stopwatch::ElapsedMilliseconds)
        .Property("IsRunning", &Stopwatch::IsRunning)
        .Method("Stop", &Stopwatch::Stop);
    // Three kinds of entry are mixed here. A StaticProperty with one function can only be read, as
    // with webUrl. A StaticField reaches the variable itself, so a script's assignment is seen by
    // C++ code too. versionUrl is reached through a function returning a reference: its getter
    // returns a copy of the string, and its setter assigns through that reference. The stopwatch
    // is handed out as a pointer to the stored object, not a copy, so Stop called from a script
    // stops the program's own; the pointer holds only while that object stays in place.
    b.Class<AppConst>()
        .Constructor<>()
        .StaticProperty("webUrl", &AppConst::webUrl)
        .StaticProperty("webUrl8021", &AppConst::webUrl8021)
        .StaticProperty("jsonUrlImage", &AppConst::jsonUrlImage)
        .StaticProperty("jsonUrlImageDebug", &AppConst::jsonUrlImageDebug)
        .StaticField("webSuffix", &AppConst::webSuffix)
        .StaticField("simulatorGameBaseUrl", &AppConst::simulatorGameBaseUrl)
        .StaticField("peakPVPVersion", &AppConst::peakPVPVersion)
        .StaticField("loginUrl", &AppConst::loginUrl)
        .StaticField("gameUrl", &AppConst::gameUrl)
        .StaticField("ucenterUrl", &AppConst::ucenterUrl)
        .StaticField("logReportUrl", &AppConst::logReportUrl)
        .StaticField("gatewayUrl", &AppConst::gatewayUrl)
        .StaticField("defaultGameUrl", &AppConst::defaultGameUrl)
        .StaticField("gameUrl2", &AppConst::gameUrl2)
        .StaticField("gameUrl3", &AppConst::gameUrl3)
        .StaticField("peakPVPUrl", &AppConst::peakPVPUrl)
        .StaticField("yunyingStaticUrl", &AppConst::yunyingStaticUrl)
        .StaticField("allUrlData", &AppConst::allUrlData)
        .StaticField("isCheckLuaFail", &AppConst::isCheckLuaFail)
        .StaticField("packageType", &AppConst::packageType)
        .StaticField("useUrlDebug", &AppConst::useUrlDebug)
        .StaticField("useUrlDebug8021", &AppConst::useUrlDebug8021)
        .StaticProperty(
            "versionUrl", [] { return AppConst::versionUrl(); },
            [](std::string url) { AppConst::versionUrl() = std::move(url); })
        // The start-up stopwatch, nil before the launch starts it.
        .StaticProperty("stopwatch",
                        []() -> Stopwatch* { return AppConst::stopwatch ? &*AppConst::stopwatch : nullptr; })
        .StaticField("loginMode", &AppConst::loginMode)
        .StaticField("limitDays", &AppConst::limitDays)
        .Static("GetPayWay", &AppConst::GetPayWay);

    // Every lookup is bound straight by address, so the argument and result types are those of the
    // C++ functions. Giving one of them an overload in C++ would make its address ambiguous here,
    // and the entry would then need a lambda.
    b.Class<AssetUtility>()
        .Static("GetConfig", &AssetUtility::GetConfig)
        .Static("GetUIPrefabAsset", &AssetUtility::GetUIPrefabAsset)
        .Static("GetUIAsset", &AssetUtility::GetUIAsset)
        .Static("GetAtlasAsset", &AssetUtility::GetAtlasAsset)
        .Static("GetLuaAsset", &AssetUtility::GetLuaAsset)
        .Static("GetTableAsset", &AssetUtility::GetTableAsset)
        .Static("GetModelPrefabAsset", &AssetUtility::GetModelPrefabAsset)
        .Static("GetEffectPrefabAsset", &AssetUtility::GetEffectPrefabAsset);
}

}  // namespace ScriptBindings
