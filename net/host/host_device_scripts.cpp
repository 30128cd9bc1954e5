/*
 * Publishes the device calls of GameUtility and the voice chat room to the scripts. Install adds a
 * callback that runs Bind on a script environment, and Bind registers both groups of classes with
 * that environment's binder. The names given as text are what scripts call, so they must stay as
 * they are even when a C++ member is renamed. Install also sets up the voice chat room itself,
 * apart from the bindings.
 */
#include "net/host/host_device_scripts.h"

#include <cstdint>
#include <string>
#include <string_view>

#include "net/host/voice_chat_room_controller.h"
#include "platform/host/android_host.h"
#include "platform/host/voice_sdk.h"
#include "script/lua/lua_env.h"
#include "script/lua/script_binder.h"
#include "script/zlua_mgr.h"
#include "util/game_utility.h"

namespace {

// The scripts hold the activity as an opaque object; nothing of it is written through them.
engine::HostActivity* Opaque(const engine::HostActivity* activity) {
    // The cast only drops const from the pointer type so that the binder can use the class bound
    // below; the pointer still refers to the same activity, and null stays null.
    return const_cast<engine::HostActivity*>(activity);
}

void BindGameUtilityDevice(ScriptBinder& b) {
    b.Class<engine::HostActivity>().Property("ClassName",
                                             [](engine::HostActivity& a) { return a.ClassName(); });
    // UpdateVersion has two overloads, and a bare member address would be ambiguous, so each cast
    // picks one: the form without arguments and the form that takes a text. Both go under the same
    // script name.
    b.Class<GameUtility>()
        .Static("GetActivity", [] { return Opaque(GameUtility::GetActivity()); })
        .StaticProperty("activity", [] { return Opaque(GameUtility::activity); })
        .Static("SetVibrate", &GameUtility::SetVibrate)
        .Static("AddLocalPushTitle", &GameUtility::AddLocalPushTitle)
        .Static("RemoveAllNotification", &GameUtility::RemoveAllNotification)
        .Static("UpdateVersion", static_cast<void (*)()>(&GameUtility::UpdateVersion))
        .Static("UpdateVersion", static_cast<void (*)(std::string_view)>(&GameUtility::UpdateVersion))
        .Static("getUpid", &GameUtility::getUpid)
        .Static("getIosIdfa", &GameUtility::getIosIdfa)
        .Static("getPhoneOAID", &GameUtility::getPhoneOAID)
        .Static("getPhoneIMEI", &GameUtility::getPhoneIMEI)
        .Static("getANDROID_ID", &GameUtility::getANDROID_ID)
        .Static("testLog", &GameUtility::testLog);
}

}  // namespace

void VoiceChatRoomController::BindScript(ScriptBinder& b) {
    b.Class<engine::RtcStats>()
        .Constructor<>()
        .Field("duration", &engine::RtcStats::duration)
        .Field("txBytes", &engine::RtcStats::txBytes)
        .Field("rxBytes", &engine::RtcStats::rxBytes)
        .Field("txKBitRate", &engine::RtcStats::txKBitRate)
        .Field("rxKBitRate", &engine::RtcStats::rxKBitRate)
        .Field("txAudioKBitRate", &engine::RtcStats::txAudioKBitRate)
        .Field("rxAudioKBitRate", &engine::RtcStats::rxAudioKBitRate)
        .Field("userCount", &engine::RtcStats::userCount);
    b.Class<engine::VoiceEngine>().Property("AppId", [](engine::VoiceEngine& e) { return e.AppId(); });
    using V = VoiceChatRoomController;
    // Instance is returned by reference, so scripts work on the one controller and not on a copy
    // of it.
    b.Class<V>()
        .StaticProperty("Instance", []() -> V& { return V::Instance(); })
        .Method("OnInit", &V::OnInit)
        .Method("RequestUserPermission", &V::RequestUserPermission)
        .Method("IsMicrophonePermission", &V::IsMicrophonePermission)
        .Property("Rtc", [](V& v) { return v.Rtc(); })
        .Method("JoinChannel", &V::JoinChannel)
        .Method("LeaveChannel", &V::LeaveChannel)
        .Method("SetClientRole", &V::SetClientRole)
        .Method("OnExit", &V::OnExit)
        .Method("LogRtcStats", &V::LogRtcStats)
        .Method("LogRtcWarn", &V::LogRtcWarn)
        .Method("LogRtcError", &V::LogRtcError)
        .Method("getSdkVersion", &V::getSdkVersion)
        .Method("OnVoiceQuit", &V::OnVoiceQuit);
}

namespace HostDeviceScripts {

void Bind(ScriptBinder& b) {
    BindGameUtilityDevice(b);
    b.Bind<VoiceChatRoomController>();
}

void Install() {
    // The comma expression calls AddEnvSetup and then yields true as the value to store. As a
    // local static it runs a single time, so calling Install again does not add a second callback;
    // the voice chat room's own Install below runs on every call.
    static const bool once = (ZluaMgr::AddEnvSetup([](lua::LuaEnv& env) { Bind(env.Binder()); }), true);
    (void)once;
    VoiceChatRoomController::Install();
}

}  // namespace HostDeviceScripts
