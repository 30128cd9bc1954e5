#pragma once
// The legacy animation component: named clips, one of them the default, and which clip is
// playing. Nothing is sampled headless; a clip plays for its length of game time and then stops,
// unless its wrap mode (the clip's, or this component's where the clip says Default) is Loop,
// PingPong or ClampForever. With playAutomatically the default clip starts whenever the component
// becomes enabled on an active object; disabling or deactivating stops it.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/animation_clip.h"
#include "platform/core/behaviour.h"

namespace engine {

class Animation : public Behaviour {
public:
    Animation() = default;
    // The copy has the same clips and settings and plays nothing.
    Animation(const Animation& other);
    ~Animation() override;

    const std::shared_ptr<AnimationClip>& Clip() const { return m_clip; }
    void SetClip(std::shared_ptr<AnimationClip> clip) { m_clip = std::move(clip); }
    bool PlayAutomatically() const { return m_playAutomatically; }
    void SetPlayAutomatically(bool play) { m_playAutomatically = play; }
    engine::WrapMode GetWrapMode() const { return m_wrapMode; }
    void SetWrapMode(engine::WrapMode mode) { m_wrapMode = mode; }

    // Adds (or replaces) the clip under the name.
    void AddClip(std::shared_ptr<AnimationClip> clip, std::string name);
    void RemoveClip(std::string_view name);
    // Null when no clip has the name.
    std::shared_ptr<AnimationClip> GetClip(std::string_view name) const;
    int GetClipCount() const { return static_cast<int>(m_clips.size()); }

    // Plays the default clip (false when there is none or the component is not active and enabled).
    bool Play();
    // Plays the named clip from its start (false, with a warning, when no clip has the name).
    bool Play(std::string_view name);
    // Headless a cross-fade is an immediate switch.
    void CrossFade(std::string_view name, float fadeLength = 0.3f);
    void Stop();
    void Stop(std::string_view name);

    bool IsPlaying() const;
    bool IsPlaying(std::string_view name) const;
    // The clip playing, or empty.
    std::string PlayingClipName() const;

protected:
    void SyncLifecycle() override;

private:
    struct Named {
        std::string name;
        std::shared_ptr<AnimationClip> clip;
    };

    bool Start(std::string name, std::shared_ptr<AnimationClip> clip);
    bool Running() const;

    std::vector<Named> m_clips;  // in the order added
    std::shared_ptr<AnimationClip> m_clip;
    engine::WrapMode m_wrapMode = engine::WrapMode::Default;
    bool m_playAutomatically = true;

    // What plays: a clip under a name (the default clip plays under its own name).
    std::string m_playingName;
    std::shared_ptr<AnimationClip> m_playing;
    double m_startedAt = 0.0;  // game time
    bool m_wasActive = false;  // active and enabled at the last lifecycle sync
};

}  // namespace engine
