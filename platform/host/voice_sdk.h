#pragma once
// The voice-chat SDK, stood in for: an engine per application id that joins and leaves channels
// and takes a client role. What it was asked is kept in the running host's VoiceSdkRecord.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// The SDK's session statistics.
struct RtcStats {
    std::uint32_t duration = 0;
    std::uint32_t txBytes = 0;
    std::uint32_t rxBytes = 0;
    std::uint32_t txKBitRate = 0;
    std::uint32_t rxKBitRate = 0;
    std::uint32_t txAudioKBitRate = 0;
    std::uint32_t rxAudioKBitRate = 0;
    std::uint32_t userCount = 0;
};

struct VoiceJoin {
    std::string token;
    std::string channelName;
    std::string info;
    std::uint32_t uid = 0;
    bool operator==(const VoiceJoin&) const = default;
};

struct VoiceSdkRecord {
    // Scripted: the next Create fails with this text when it is not empty.
    std::string createError;
    std::int32_t mixingDuration = 0;
    std::int32_t mixingPosition = 0;

    std::vector<std::string> created;  // the application id of each engine made
    int destroyed = 0;
    std::vector<VoiceJoin> joins;
    int leaves = 0;
    std::vector<std::pair<int, int>> roles;  // role, audience latency level
};

class VoiceEngine {
public:
    // Throws std::runtime_error when no host runs or the SDK refuses (VoiceSdkRecord::createError).
    static std::unique_ptr<VoiceEngine> Create(const std::string& appId);
    // Destroying the engine is the SDK's destroy.
    ~VoiceEngine();
    VoiceEngine(const VoiceEngine&) = delete;
    VoiceEngine& operator=(const VoiceEngine&) = delete;

    const std::string& AppId() const { return m_appId; }
    int JoinChannel(const std::string& token, const std::string& channelName, const std::string& info,
                    std::uint32_t uid);
    int LeaveChannel();
    int SetClientRole(int role, int audienceLatencyLevel);
    std::int32_t GetAudioMixingDuration() const;
    std::int32_t GetAudioMixingCurrentPosition() const;

    static std::string GetErrorDescription(int code);
    static std::string GetSdkVersion();

private:
    explicit VoiceEngine(std::string appId) : m_appId(std::move(appId)) {}
    std::string m_appId;
};

}  // namespace engine
