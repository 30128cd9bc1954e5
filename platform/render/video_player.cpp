/*
 * Runs playback as a clock over a clip's length and frame count. Play prepares first, which fills
 * m_info from the clip or, through the shared source, from the URL; Update then adds the real time
 * elapsed and turns the total into a frame. Changing the URL or clip stops playback and drops the
 * prepared state, so the next Play reads the numbers again. Failures go through Fail, which stops
 * playing and raises errorReceived.
 */
#include "platform/render/video_player.h"

#include <cmath>
#include <utility>

#include "platform/base/no_destructor.h"
#include "platform/core/time.h"

namespace engine {
namespace {

VideoClip::Source& VideoClipSource() {
    static NoDestructor<VideoClip::Source> source;
    return source.get();
}

}  // namespace

void VideoClip::SetSource(Source source) {
    VideoClipSource() = std::move(source);
}

std::shared_ptr<VideoClip> VideoClip::Load(const std::string& address, std::string& error) {
    const Source& source = VideoClipSource();
    if (!source) {
        error = "no video decoder for " + address;
        return nullptr;
    }
    std::optional<VideoClipInfo> info = source(address, error);
    if (!info) {
        // A source may refuse without giving a reason; the caller still gets a message.
        if (error.empty()) error = "cannot open " + address;
        return nullptr;
    }
    // "movies/intro.mp4" gives the name "intro.mp4", extension included.
    const auto slash = address.find_last_of('/');
    return std::make_shared<VideoClip>(slash == std::string::npos ? address : address.substr(slash + 1),
                                       *info);
}

// A copy keeps the settings and source, not the playback.
VideoPlayer::VideoPlayer(const VideoPlayer& other)
    : MonoBehaviour(other),
      playOnAwake(other.playOnAwake),
      isLooping(other.isLooping),
      renderMode(other.renderMode),
      aspectRatio(other.aspectRatio),
      m_url(other.m_url),
      m_clip(other.m_clip),
      m_target(other.m_target) {}

void VideoPlayer::SetUrl(std::string url) {
    m_url = std::move(url);
    m_clip.reset();
    Stop();
    m_prepared = false;
}

void VideoPlayer::SetClip(std::shared_ptr<VideoClip> clip) {
    // The URL is kept, but Prepare looks at the clip first; after a null clip the URL counts
    // again.
    m_clip = std::move(clip);
    Stop();
    m_prepared = false;
}

void VideoPlayer::Fail(const std::string& message) {
    // The flags drop before the event, so a handler already sees IsPlaying() as false.
    m_playing = false;
    m_startPending = false;
    errorReceived.Invoke(this, message);
}

void VideoPlayer::RaiseError(const std::string& message) {
    Fail(message);
}

bool VideoPlayer::Prepare() {
    if (m_prepared) return true;
    if (m_clip) {
        m_info = {m_clip->Length(), m_clip->FrameCount()};
    } else if (!m_url.empty()) {
        std::string error;
        // The clip read here only lends its numbers: m_clip stays null, so Clip() does not return
        // it.
        const std::shared_ptr<VideoClip> read = VideoClip::Load(m_url, error);
        if (!read) {
            Fail(error);
            return false;
        }
        m_info = {read->Length(), read->FrameCount()};
    } else {
        Fail("no clip or URL to play");
        return false;
    }
    m_prepared = true;
    return true;
}

void VideoPlayer::Play() {
    if (!Prepare()) return;
    // A paused player still has m_playing set, so resuming does not raise started a second time.
    if (!m_playing) {
        m_playing = true;
        m_startPending = true;
    }
    m_paused = false;
    if (m_frame < 0) m_frame = FrameAt(m_time);
    m_lastRealTime = Time::RealtimeSinceStartup();
}

void VideoPlayer::Pause() {
    if (m_playing) m_paused = true;
}

void VideoPlayer::Stop() {
    m_playing = false;
    m_paused = false;
    m_startPending = false;
    m_time = 0.0;
    m_frame = -1;
}

std::int64_t VideoPlayer::FrameAt(double time) const {
    // With 60 frames in 2 seconds, 0.5 s is frame 15, while 2.0 s works out as 60 and is held to
    // the last frame, 59. A zero length or count gives frame 0.
    const double rate = m_info.length > 0.0 ? static_cast<double>(m_info.frameCount) / m_info.length : 0.0;
    const auto frame = static_cast<std::int64_t>(std::floor(time * rate));
    const auto last = m_info.frameCount > 0 ? static_cast<std::int64_t>(m_info.frameCount) - 1 : 0;
    return frame < 0 ? 0 : (frame > last ? last : frame);
}

void VideoPlayer::SetFrame(std::int64_t frame) {
    const double rate = m_info.length > 0.0 ? static_cast<double>(m_info.frameCount) / m_info.length : 0.0;
    const auto last = m_info.frameCount > 0 ? static_cast<std::int64_t>(m_info.frameCount) - 1 : 0;
    m_frame = frame < 0 ? 0 : (frame > last ? last : frame);
    m_time = rate > 0.0 ? static_cast<double>(m_frame) / rate : 0.0;
}

void VideoPlayer::Awake() {
    if (playOnAwake && (m_clip || !m_url.empty())) Play();
}

void VideoPlayer::Update() {
    // The clock is read on every update, playing or not, so paused or stalled time is dropped
    // instead of arriving as one jump later.
    const double now = Time::RealtimeSinceStartup();
    const double elapsed = now - m_lastRealTime;
    m_lastRealTime = now;
    if (!m_playing) return;
    if (m_startPending) {
        m_startPending = false;
        started.Invoke(this);
        return;  // the first frame shows now; time runs from here
    }
    if (m_paused || m_stalled) return;
    m_time += elapsed;
    if (m_info.length > 0.0 && m_time >= m_info.length) {
        if (isLooping) {
            // The overshoot carries over: 10.2 s in a 10 s clip goes on at 0.2 s.
            m_time = std::fmod(m_time, m_info.length);
        } else {
            m_time = m_info.length;
            m_frame = FrameAt(m_time);
            // Cleared before the event, so a handler that calls Play is not undone here.
            m_playing = false;
            loopPointReached.Invoke(this);
            return;
        }
        m_frame = FrameAt(m_time);
        loopPointReached.Invoke(this);
        return;
    }
    m_frame = FrameAt(m_time);
}

}  // namespace engine
