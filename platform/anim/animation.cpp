/*
 * Keeps track of which clip is playing without sampling any. Both forms of Play end in Start,
 * which records name, clip and start time; whether it still plays is worked out from the game
 * clock in Running whenever someone asks. SyncLifecycle starts the default clip or stops playback
 * when the component's active state changes.
 */
#include "platform/anim/animation.h"

#include <fmt/format.h>

#include <algorithm>

#include "platform/base/debug_log.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"

namespace engine {

// What plays and m_wasActive keep their defaults, so the copy's first sync while active counts as
// an activation and may start the default clip. The clip objects themselves are shared.
Animation::Animation(const Animation& other)
    : Behaviour(other),
      m_clips(other.m_clips),
      m_clip(other.m_clip),
      m_wrapMode(other.m_wrapMode),
      m_playAutomatically(other.m_playAutomatically) {}

Animation::~Animation() = default;

void Animation::AddClip(std::shared_ptr<AnimationClip> clip, std::string name) {
    auto it = std::find_if(m_clips.begin(), m_clips.end(), [&](const Named& n) { return n.name == name; });
    // A replaced clip keeps its place in the order. If it is playing it plays on, since m_playing
    // holds its own reference.
    if (it != m_clips.end())
        it->clip = std::move(clip);
    else
        m_clips.push_back({std::move(name), std::move(clip)});
}

void Animation::RemoveClip(std::string_view name) {
    std::erase_if(m_clips, [&](const Named& n) { return n.name == name; });
    // Also stops a default clip playing under this name, even if it was never in m_clips; m_clip
    // stays set.
    if (m_playingName == name) Stop();
}

std::shared_ptr<AnimationClip> Animation::GetClip(std::string_view name) const {
    for (const Named& n : m_clips)
        if (n.name == name) return n.clip;
    return nullptr;
}

bool Animation::Start(std::string name, std::shared_ptr<AnimationClip> clip) {
    // On refusal nothing has been changed, so whatever was playing continues.
    if (!clip || !IsActiveAndEnabled() || IsMarkedForDestroy()) return false;
    m_playingName = std::move(name);
    m_playing = std::move(clip);
    m_startedAt = Time::TimeAsDouble();
    return true;
}

bool Animation::Play() {
    if (!m_clip) return false;
    return Start(m_clip->Name(), m_clip);
}

bool Animation::Play(std::string_view name) {
    std::shared_ptr<AnimationClip> clip = GetClip(name);
    if (!clip) {
        Debug::LogWarning(fmt::format("Animation on '{}': no clip named '{}' to play", Name(), name));
        return false;
    }
    return Start(std::string(name), std::move(clip));
}

void Animation::CrossFade(std::string_view name, float /*fadeLength*/) {
    // The result is dropped; a missing clip shows only as Play's warning.
    Play(name);
}

void Animation::Stop() {
    m_playingName.clear();
    m_playing.reset();
}

void Animation::Stop(std::string_view name) {
    if (m_playing && m_playingName == name) Stop();
}

bool Animation::Running() const {
    // m_playing stays set after a clip has run out, so the queries ask here and not the fields.
    if (!m_playing) return false;
    WrapMode mode = m_playing->GetWrapMode();
    if (mode == WrapMode::Default) mode = m_wrapMode;
    if (mode == WrapMode::Loop || mode == WrapMode::PingPong || mode == WrapMode::ClampForever) return true;
    // A clip of length 2 started at 10 runs at 11.9 and has ended at 12; one of length 0 never
    // runs.
    return Time::TimeAsDouble() - m_startedAt < static_cast<double>(m_playing->Length());
}

bool Animation::IsPlaying() const {
    return Running();
}

bool Animation::IsPlaying(std::string_view name) const {
    return Running() && m_playingName == name;
}

std::string Animation::PlayingClipName() const {
    return Running() ? m_playingName : std::string();
}

void Animation::SyncLifecycle() {
    const bool active = IsActiveAndEnabled() && !IsMarkedForDestroy();
    // Acts on changes only; otherwise a default clip that had ended would start again at every
    // sync.
    if (active == m_wasActive) return;
    m_wasActive = active;
    if (!active)
        Stop();
    else if (m_playAutomatically)
        Play();
}

}  // namespace engine
