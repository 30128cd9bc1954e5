#pragma once
// The thin layer between the scripts' voice chat rooms ("VoiceChatRoomService") and the voice-chat
// SDK: one engine at a time, channels, the client role, the microphone permission through the host
// bridge, the SDK's statistics and errors in the log, and leaving when the application quits.
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>

#include "foundation/mono/singleton_cs.h"
#include "foundation/mono/timer_service_links.h"
#include "platform/host/voice_sdk.h"

class ScriptBinder;

class VoiceChatRoomController : public SingletonCS<VoiceChatRoomController>, public IVoiceChatRoom {
public:
    VoiceChatRoomController();
    ~VoiceChatRoomController() override;

    static void BindScript(ScriptBinder& b);
    // Hands the instance to TimerService, whose quit then reaches OnVoiceQuit.
    static void Install();

    // Creates the SDK's engine for AppID unless one exists; a failure is logged and leaves none.
    void OnInit(const std::string& AppID);
    // Asks the host bridge for the microphone permission and returns at once.
    void RequestUserPermission();
    // 2 when the microphone may record, else 0 (also without a host bridge).
    std::int32_t IsMicrophonePermission();
    // The engine; null before OnInit and after OnExit.
    engine::VoiceEngine* Rtc();
    // Nothing for an empty channel name or without an engine.
    void JoinChannel(const std::string& token, const std::string& channelName, const std::string& info,
                     std::uint32_t uid);
    void LeaveChannel(const std::string& channelName);
    void SetClientRole(std::int32_t role, std::int32_t audienceLatencyLevel);
    // Destroys the engine when there is one.
    void OnExit();
    void LogRtcStats(const engine::RtcStats& stats);
    void LogRtcWarn(std::int32_t warn, const std::string& msg);
    void LogRtcError(std::int32_t error, const std::string& msg);
    std::string getSdkVersion();
    // "VoiceChatRoomService"."ExitService" when the scripts define it.
    void OnVoiceQuit() override;

    std::unique_ptr<engine::VoiceEngine> mRtcEngine;
};
