#pragma once
// The engine's video player, headless: no decoder runs on this machine, so a clip is its length
// and frame count, told by the clip source (set by the host or a test; none by default, which
// makes every prepare fail with an error). A playing video advances its frame in real time;
// `started` fires in the update after the first Play, `errorReceived` on a failure and
// `loopPointReached` at the end. Tests can stall the frames or raise an error.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/base/event.h"
#include "platform/core/mono_behaviour.h"
#include "platform/core/object.h"
#include "platform/core/ref.h"
#include "platform/render/render_texture.h"

namespace engine {

struct VideoClipInfo {
    double length = 0.0;  // seconds
    std::uint64_t frameCount = 0;
};

class VideoClip final : public Object {
public:
    VideoClip(std::string name, VideoClipInfo info) : m_info(info) { SetName(std::move(name)); }
    double Length() const { return m_info.length; }
    std::uint64_t FrameCount() const { return m_info.frameCount; }
    double FrameRate() const {
        return m_info.length > 0.0 ? static_cast<double>(m_info.frameCount) / m_info.length : 0.0;
    }

    // Where clips come from: a URL or file path (or an asset path) to its length and frame count,
    // or nothing with the reason. Null: no source.
    using Source = std::function<std::optional<VideoClipInfo>(std::string_view address, std::string& error)>;
    static void SetSource(Source source);
    // Through the source; null with the reason when there is none or it refuses.
    static std::shared_ptr<VideoClip> Load(const std::string& address, std::string& error);

private:
    VideoClipInfo m_info;
};

enum class VideoRenderMode { CameraFarPlane, CameraNearPlane, RenderTexture, MaterialOverride, APIOnly };
enum class VideoAspectRatio { NoScaling, FitVertically, FitHorizontally, FitInside, FitOutside, Stretch };

class VideoPlayer : public MonoBehaviour {
public:
    VideoPlayer() = default;
    VideoPlayer(const VideoPlayer& other);

    bool playOnAwake = true;
    bool isLooping = false;
    VideoRenderMode renderMode = VideoRenderMode::RenderTexture;
    VideoAspectRatio aspectRatio = VideoAspectRatio::FitHorizontally;

    const std::string& Url() const { return m_url; }
    void SetUrl(std::string url);
    const std::shared_ptr<VideoClip>& Clip() const { return m_clip; }
    void SetClip(std::shared_ptr<VideoClip> clip);
    RenderTexture* TargetTexture() const { return m_target.Get(); }
    void SetTargetTexture(RenderTexture* texture) { m_target = Ref<RenderTexture>(texture); }

    // Reads the clip (from the URL through the clip source); false with errorReceived on failure.
    bool Prepare();
    bool IsPrepared() const { return m_prepared; }
    void Play();
    void Pause();
    void Stop();
    bool IsPlaying() const { return m_playing && !m_paused; }
    bool IsPaused() const { return m_paused; }

    // The frame shown: -1 before the first; setting it moves the time there.
    std::int64_t Frame() const { return m_frame; }
    void SetFrame(std::int64_t frame);
    std::uint64_t FrameCount() const { return m_info.frameCount; }
    double Length() const { return m_info.length; }
    double Time() const { return m_time; }

    Event<VideoPlayer*> started;
    Event<VideoPlayer*, std::string> errorReceived;
    Event<VideoPlayer*> loopPointReached;

    // Tests: a stalled player keeps its frame while playing; RaiseError reports as the decoder would.
    void SetStalled(bool stalled) { m_stalled = stalled; }
    void RaiseError(const std::string& message);

    void Awake() override;
    void Update() override;

private:
    void Fail(const std::string& message);
    std::int64_t FrameAt(double time) const;

    std::string m_url;
    std::shared_ptr<VideoClip> m_clip;
    Ref<RenderTexture> m_target;
    VideoClipInfo m_info;
    bool m_prepared = false;
    bool m_playing = false;
    bool m_paused = false;
    bool m_startPending = false;
    bool m_stalled = false;
    std::int64_t m_frame = -1;
    double m_time = 0.0;
    double m_lastRealTime = 0.0;
};

}  // namespace engine
