#pragma once
// The running player's tweens, stepped once a frame in the order they were made: after the Update
// pass, and those of the late kind after the LateUpdate pass; tweens made during a step start
// with the next one of their kind. DOTween is the facade game code uses to make and kill them.

#include <functional>
#include <memory>
#include <vector>

#include "platform/core/player.h"
#include "platform/tween/tween.h"

namespace engine {

class TweenManager final : public PlayerService {
public:
    // The running player's; throws std::logic_error when no player runs.
    static TweenManager& Current();
    // Takes a tween out of the running player's list (it now belongs to a sequence).
    static void Detach(const Tween* tween);

    void Add(TweenPtr tween);
    // Kills every tween whose target is `target`; returns how many.
    int KillTarget(const Object* target, bool complete);
    int KillAll(bool complete);
    // Kills every tween without completing it and empties the list; destroy also drops the
    // settings (the default update kind goes back to scaled time).
    void Clear(bool destroy);
    // Whether new tweens run in real time (unscaled) until SetUpdate says otherwise.
    bool DefaultUnscaled() const { return m_defaultUnscaled; }
    void SetDefaultUnscaled(bool unscaled) { m_defaultUnscaled = unscaled; }
    // Live tweens (those of sequences counted once, as their sequence).
    int ActiveCount() const;

    void AfterUpdate() override;
    void AfterLateUpdate() override;

private:
    void StepKind(UpdateType kind);

    std::vector<TweenPtr> m_tweens;
    bool m_defaultUnscaled = false;
};

struct DOTween {
    DOTween() = delete;

    // A float through a getter and a setter.
    static std::shared_ptr<Tweener<float>> To(std::function<float()> getter,
                                              std::function<void(const float&)> setter, float end,
                                              float duration);
    static SequencePtr Sequence();
    static int Kill(const Object* target, bool complete = false);
    static int KillAll(bool complete = false);
    // The running player's default update kind for new tweens (scaled game time at first).
    static void SetDefaultUpdate(bool unscaled);
    static bool DefaultUpdateUnscaled();
    // TweenManager::Clear on the running player's tweens (nothing without one).
    static void Clear(bool destroy = false);
};

}  // namespace engine
