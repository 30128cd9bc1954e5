#pragma once
// A story video (CG) full screen inside the UI: the engine's video player draws into a
// screen-sized render texture shown by a raw image; script callbacks fire at given times of the
// video (each once per prepared video), and player errors and a stalled picture are reported to
// the script (code 1 with the player's message, code 2 "Video playback stuck timeout").

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "foundation/base/delegate.h"
#include "platform/core/coroutine.h"
#include "platform/core/mono_behaviour.h"
#include "platform/core/ref.h"
#include "platform/render/render_texture.h"
#include "platform/render/video_player.h"
#include "platform/ui/raw_image.h"

class ScriptBinder;

enum class CGVideoLoadType : std::int32_t { Url = 0, AB = 1, Resource = 2 };

class GameCGVideo : public engine::MonoBehaviour {
public:
    using ErrAction = Delegate<void(std::int32_t, std::string)>;
    using TimeAction = Delegate<void()>;

    static constexpr const char* kStuck = "Video playback stuck timeout";

    GameCGVideo() = default;
    GameCGVideo(const GameCGVideo& other);
    ~GameCGVideo() override;
    static void BindScript(ScriptBinder& b);

    void SetCGVideo(const ErrAction& errAction, const std::string& ResUrl, CGVideoLoadType loadType);
    void OnPlayCG(float time);
    // A second registration for the same time is ignored.
    void AddEvent(float time, const TimeAction& action);
    void GotoPlay(std::int64_t frame);
    void Stop();
    void Pause();
    void InitData();

    void Update() override;
    void OnDestroy() override;

    // The frame of a time of the current video, truncated and capped at the frame count.
    std::int64_t FrameOf(float time) const;

    engine::Ref<engine::VideoPlayer> videoPlayer;
    engine::Ref<engine::RenderTexture> renderTexture;
    engine::Ref<engine::RawImage> image;
    bool m_IsLooping = true;
    ErrAction errAction;
    bool isInit = false;
    bool IsStarted = false;
    std::map<float, TimeAction> frameEventActions;
    std::set<float> frameEvented;
    CGVideoLoadType loadType = CGVideoLoadType::Url;
    double frameTime = 0.0;  // real time of the last new frame
    std::int64_t curFrame = -1;
    float TimeOut = 5.0f;
    float SkipTime = 0.0f;

private:
    void OnStarted();
    void OnError(const std::string& message);
    void Report(std::int32_t code, const std::string& message);
    engine::Coroutine LoadClipLater(std::string path, std::uint64_t ticket);

    std::uint64_t m_ticket = 0;  // bumped by each prepare: a clip for an older one is not used
};
