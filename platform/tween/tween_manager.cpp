/*
 * Keeps the running player's tweens in one list, steps them after the two passes of a frame, and
 * puts DOTween's calls on top of it. Callbacks run in the middle of a step and may add, kill or
 * detach tweens, so entries are nulled in place and the list shrinks only at the end of StepKind.
 * DOTween::To and Sequence throw without a running player, while the killing and clearing calls
 * then do nothing.
 */
#include "platform/tween/tween_manager.h"

#include <algorithm>
#include <exception>
#include <stdexcept>
#include <utility>

#include "platform/base/debug_log.h"
#include "platform/core/time.h"

namespace engine {

TweenManager& TweenManager::Current() {
    Player* player = Player::Current();
    if (!player) throw std::logic_error("engine::DOTween: no engine::Player is running");
    return player->GetService<TweenManager>();
}

void TweenManager::Detach(const Tween* tween) {
    Player* player = Player::Current();
    if (!player) return;
    TweenManager* manager = player->FindService<TweenManager>();
    if (!manager) return;
    auto& list = manager->m_tweens;
    // Null in place: a step in progress walks the list by index.
    for (TweenPtr& entry : list)
        if (entry.get() == tween) entry.reset();
}

void TweenManager::Add(TweenPtr tween) {
    if (tween) m_tweens.push_back(std::move(tween));
}

int TweenManager::KillTarget(const Object* target, bool complete) {
    // A tween without a target answers null from Target(), so a null argument would otherwise
    // match it.
    if (!target) return 0;
    int killed = 0;
    // Kill runs callbacks that can change m_tweens; the copy keeps the walk valid and the tweens
    // alive. IsActive is asked at each turn, so a tween already killed by an earlier callback is
    // not counted.
    const std::vector<TweenPtr> snapshot = m_tweens;
    for (const TweenPtr& tween : snapshot) {
        if (!tween || !tween->IsActive() || tween->Target() != target) continue;
        tween->Kill(complete);
        ++killed;
    }
    return killed;
}

int TweenManager::KillAll(bool complete) {
    int killed = 0;
    const std::vector<TweenPtr> snapshot = m_tweens;
    for (const TweenPtr& tween : snapshot) {
        if (!tween || !tween->IsActive()) continue;
        tween->Kill(complete);
        ++killed;
    }
    return killed;
}

void TweenManager::Clear(bool destroy) {
    KillAll(false);
    // Emptied in place: a step in progress walks the list by index (the entries go after it).
    for (TweenPtr& tween : m_tweens)
        tween.reset();
    if (destroy) m_defaultUnscaled = false;
}

int TweenManager::ActiveCount() const {
    // Paused tweens count; completed ones kept by SetAutoKill(false) do not, though they stay in
    // the list.
    return static_cast<int>(std::count_if(m_tweens.begin(), m_tweens.end(), [](const TweenPtr& t) {
        return t && t->IsActive() && !t->IsComplete();
    }));
}

void TweenManager::AfterUpdate() {
    StepKind(UpdateType::Normal);
}

void TweenManager::AfterLateUpdate() {
    StepKind(UpdateType::Late);
}

void TweenManager::StepKind(UpdateType kind) {
    const float scaled = Time::DeltaTime();
    const float unscaled = Time::UnscaledDeltaTime();
    // n is fixed before the walk: with 3 entries, a tween added by a callback lands at index 3 and
    // waits for a later step. An index also survives the reallocation an Add can cause, where an
    // iterator would not.
    for (std::size_t i = 0, n = m_tweens.size(); i < n; ++i) {
        TweenPtr tween = m_tweens[i];  // kept alive through its own callbacks
        if (!tween || !tween->IsPlaying() || tween->GetUpdateType() != kind) continue;
        try {
            // With autokill off, a completed tween stays listed and IsPlaying skips it until it is
            // restarted.
            if (tween->Step(tween->UsesUnscaledTime() ? unscaled : scaled) && tween->AutoKill())
                tween->Kill(false);
        } catch (...) {
            // A setter that throws ends its tween; the others go on.
            Debug::LogException(std::current_exception());
            tween->Kill(false);
        }
    }
    // Drops dead entries of both kinds, and only after the walk, since erasing shifts the indexes
    // it uses.
    std::erase_if(m_tweens, [](const TweenPtr& t) { return !t || !t->IsActive(); });
}

std::shared_ptr<Tweener<float>> DOTween::To(std::function<float()> getter,
                                            std::function<void(const float&)> setter, float end,
                                            float duration) {
    auto tween = std::make_shared<Tweener<float>>(
        std::move(getter), std::move(setter), end, duration,
        [](const float& a, const float& b, float t) { return a + (b - a) * t; });
    TweenManager::Current().Add(tween);
    return tween;
}

SequencePtr DOTween::Sequence() {
    // Qualified because inside DOTween the plain name means this function.
    auto sequence = std::make_shared<engine::Sequence>();
    TweenManager::Current().Add(sequence);
    return sequence;
}

int DOTween::Kill(const Object* target, bool complete) {
    Player* player = Player::Current();
    TweenManager* manager = player ? player->FindService<TweenManager>() : nullptr;
    return manager ? manager->KillTarget(target, complete) : 0;
}

int DOTween::KillAll(bool complete) {
    Player* player = Player::Current();
    TweenManager* manager = player ? player->FindService<TweenManager>() : nullptr;
    return manager ? manager->KillAll(complete) : 0;
}

namespace {

// Null both without a player and when the player has no manager, so callers need a single check.
TweenManager* RunningTweenManager() {
    Player* player = Player::Current();
    return player ? player->FindService<TweenManager>() : nullptr;
}

}  // namespace

void DOTween::SetDefaultUpdate(bool unscaled) {
    // Current throws without a player, hence the test; the setting is then dropped.
    if (Player::Current()) TweenManager::Current().SetDefaultUnscaled(unscaled);
}

bool DOTween::DefaultUpdateUnscaled() {
    TweenManager* manager = RunningTweenManager();
    return manager && manager->DefaultUnscaled();
}

void DOTween::Clear(bool destroy) {
    if (TweenManager* manager = RunningTweenManager()) manager->Clear(destroy);
}

}  // namespace engine
