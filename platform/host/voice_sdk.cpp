#include "platform/host/voice_sdk.h"

#include <stdexcept>

#include "platform/host/android_host.h"

namespace engine {
namespace {

VoiceSdkRecord* Record() {
    AndroidHost* host = AndroidHost::Current();
    return host ? &host->Voice() : nullptr;
}

}  // namespace

std::unique_ptr<VoiceEngine> VoiceEngine::Create(const std::string& appId) {
    VoiceSdkRecord* record = Record();
    if (!record) throw std::runtime_error("voice SDK: no Android host is running");
    if (!record->createError.empty()) {
        std::string error = std::move(record->createError);
        record->createError.clear();
        throw std::runtime_error(error);
    }
    record->created.push_back(appId);
    return std::unique_ptr<VoiceEngine>(new VoiceEngine(appId));
}

VoiceEngine::~VoiceEngine() {
    if (VoiceSdkRecord* record = Record()) ++record->destroyed;
}

int VoiceEngine::JoinChannel(const std::string& token, const std::string& channelName,
                             const std::string& info, std::uint32_t uid) {
    if (VoiceSdkRecord* record = Record()) record->joins.push_back(VoiceJoin{token, channelName, info, uid});
    return 0;
}

int VoiceEngine::LeaveChannel() {
    if (VoiceSdkRecord* record = Record()) ++record->leaves;
    return 0;
}

int VoiceEngine::SetClientRole(int role, int audienceLatencyLevel) {
    if (VoiceSdkRecord* record = Record()) record->roles.emplace_back(role, audienceLatencyLevel);
    return 0;
}

std::int32_t VoiceEngine::GetAudioMixingDuration() const {
    VoiceSdkRecord* record = Record();
    return record ? record->mixingDuration : 0;
}

std::int32_t VoiceEngine::GetAudioMixingCurrentPosition() const {
    VoiceSdkRecord* record = Record();
    return record ? record->mixingPosition : 0;
}

std::string VoiceEngine::GetErrorDescription(int code) {
    return code == 0 ? "no error" : "code " + std::to_string(code);
}

std::string VoiceEngine::GetSdkVersion() {
    return "voice-standin 1.0";
}

}  // namespace engine
