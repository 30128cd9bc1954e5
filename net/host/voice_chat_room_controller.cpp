/*
 * Forwards voice-room requests to the single engine held in mRtcEngine, and passes voice events on
 * to the log and the scripts. OnInit has to succeed before the channel and role calls have an
 * effect; without an engine they return silently. OnExit drops the engine, after which OnInit can
 * create another. Microphone permission goes through SDKManager instead and does not depend on the
 * engine.
 */
#include "net/host/voice_chat_room_controller.h"

#include <exception>
#include <stdexcept>

#include "foundation/mono/timer_service.h"
#include "foundation/patch/patch_hook.h"
#include "net/host/sdk_manager.h"
#include "script/script_call.h"
#include "util/p.h"

VoiceChatRoomController::VoiceChatRoomController() {
    RW_PATCH_CTOR(VoiceChatRoomController);
}

VoiceChatRoomController::~VoiceChatRoomController() = default;

// The aliasing constructor is given an empty shared_ptr, so the result points at the singleton but
// has no control block. Releasing the last copy therefore deletes nothing; an ordinary shared_ptr
// would destroy the static instance a second time.
void VoiceChatRoomController::Install() {
    // The singleton lives as long as the process: TimerService holds it without owning it.
    TimerService::SetVoiceChatRoom(std::shared_ptr<IVoiceChatRoom>(std::shared_ptr<void>(), &Instance()));
}

void VoiceChatRoomController::OnInit(const std::string& AppID) {
    RW_PATCH(VoiceChatRoomController, OnInit, AppID);
    // A second call keeps the running engine even if AppID differs; switching to another AppID
    // takes OnExit first.
    if (mRtcEngine) return;
    try {
        mRtcEngine = engine::VoiceEngine::Create(AppID);
    } catch (const std::exception& e) {
        // With the pointer null after a failure, the other methods see "no engine" and a later
        // OnInit may try again.
        mRtcEngine.reset();
        P::LogError(std::string("初始化语音报错：") + e.what());
    }
}

void VoiceChatRoomController::RequestUserPermission() {
    RW_PATCH(VoiceChatRoomController, RequestUserPermission);
    try {
        SDKManager* bridge = SDKManager::instance();
        // Thrown only to reach the handler below, so a missing bridge and a failing bridge call
        // end in the same log entry and neither reaches the caller.
        if (!bridge) throw std::runtime_error("no host bridge (SDKManager.instance is not set)");
        bridge->AskMicrophoneAuthorizationCallback();
    } catch (const std::exception& e) {
        P::LogError(std::string("语音麦克风授权报错：") + e.what());
    }
}

std::int32_t VoiceChatRoomController::IsMicrophonePermission() {
    RW_PATCH(VoiceChatRoomController, IsMicrophonePermission);
    SDKManager* bridge = SDKManager::instance();
    if (!bridge) {
        P::LogError("IsMicrophonePermission: no host bridge (SDKManager.instance is not set)");
        return 0;
    }
    return bridge->IsMicrophonePermission();
}

// The controller keeps ownership. The pointer dangles once OnExit runs, so fetch it again for each
// use instead of storing it.
engine::VoiceEngine* VoiceChatRoomController::Rtc() {
    RW_PATCH(VoiceChatRoomController, Rtc);
    return mRtcEngine.get();
}

void VoiceChatRoomController::JoinChannel(const std::string& token, const std::string& channelName,
                                          const std::string& info, std::uint32_t uid) {
    RW_PATCH(VoiceChatRoomController, JoinChannel, token, channelName, info, uid);
    if (channelName.empty() || !mRtcEngine) return;
    mRtcEngine->JoinChannel(token, channelName, info, uid);
}

// channelName reaches only the patch hook; the engine is told to leave without being given a name.
void VoiceChatRoomController::LeaveChannel(const std::string& channelName) {
    RW_PATCH(VoiceChatRoomController, LeaveChannel, channelName);
    if (mRtcEngine) mRtcEngine->LeaveChannel();
}

void VoiceChatRoomController::SetClientRole(std::int32_t role, std::int32_t audienceLatencyLevel) {
    RW_PATCH(VoiceChatRoomController, SetClientRole, role, audienceLatencyLevel);
    if (mRtcEngine) mRtcEngine->SetClientRole(role, audienceLatencyLevel);
}

void VoiceChatRoomController::OnExit() {
    RW_PATCH(VoiceChatRoomController, OnExit);
    mRtcEngine.reset();  // the engine's destructor is the SDK's destroy
}

void VoiceChatRoomController::LogRtcStats(const engine::RtcStats& stats) {
    RW_PATCH(VoiceChatRoomController, LogRtcStats, stats);
    P::LogErrorFormat(
        "onRtcStats callback duration {0}, tx: {1}, rx: {2}, tx kbps: {3}, rx kbps: {4}, tx(a) kbps: {5}, "
        "rx(a) kbps: {6} users {7}",
        stats.duration, stats.txBytes, stats.rxBytes, stats.txKBitRate, stats.rxKBitRate,
        stats.txAudioKBitRate, stats.rxAudioKBitRate, stats.userCount);
    // The figures above come from the argument and can be logged without an engine, while the
    // mixing values below have to be asked of a live one.
    if (!mRtcEngine) return;
    P::LogErrorFormat("Mixing File Meta {0}, {1}", mRtcEngine->GetAudioMixingDuration(),
                      mRtcEngine->GetAudioMixingCurrentPosition());
}

void VoiceChatRoomController::LogRtcWarn(std::int32_t warn, const std::string& msg) {
    RW_PATCH(VoiceChatRoomController, LogRtcWarn, warn, msg);
    P::LogWarningFormat("onWarning callback {0} {1} {2}", warn, msg,
                        engine::VoiceEngine::GetErrorDescription(warn));
}

void VoiceChatRoomController::LogRtcError(std::int32_t error, const std::string& msg) {
    RW_PATCH(VoiceChatRoomController, LogRtcError, error, msg);
    P::LogFormat("onError callback {0} {1} {2}", error, msg, engine::VoiceEngine::GetErrorDescription(error));
}

std::string VoiceChatRoomController::getSdkVersion() {
    RW_PATCH(VoiceChatRoomController, getSdkVersion);
    return engine::VoiceEngine::GetSdkVersion();
}

// Only tells the scripts; mRtcEngine is left as it is, since releasing it is the job of OnExit.
// Scripts that do not define the function are skipped.
void VoiceChatRoomController::OnVoiceQuit() {
    RW_PATCH(VoiceChatRoomController, OnVoiceQuit);
    if (ScriptCall::Has("VoiceChatRoomService", "ExitService"))
        ScriptCall::Call("VoiceChatRoomService", "ExitService");
}
