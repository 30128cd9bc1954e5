/*
 * Starts routines on a hosting component and keeps the handles needed to stop them later. Both
 * starts make the same host check and record the handle through Keep; the named start also files
 * it in dic_cors. Stopping by name finds the handle there and goes on through the stop by handle.
 * The host is fetched from mono anew in each operation, since it may be gone by then.
 */
#include "battle/units/fake_coroutine.h"

#include <algorithm>
#include <utility>

#include "battle/units/caster_ref.h"
#include "battle/units/i_character.h"
#include "foundation/patch/patch_hook.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"

FakeCoroutine::FakeCoroutine(engine::MonoBehaviour* host) : mono(host) {
    RW_PATCH_CTOR(FakeCoroutine, host);
}

engine::CoroutineHandle FakeCoroutine::StartCoroutine(engine::Coroutine routine) {
    RW_PATCH_OVERLOAD(FakeCoroutine, StartCoroutine, 0, routine);
    engine::MonoBehaviour* host = mono.Get();
    if (!host || !host->GetGameObject() || !host->GetGameObject()->ActiveInHierarchy()) return {};
    engine::CoroutineHandle handle = host->StartCoroutine(std::move(routine));
    Keep(handle);
    return handle;
}

engine::CoroutineHandle FakeCoroutine::StartCoroutine(const std::string& name, engine::Coroutine routine) {
    RW_PATCH_OVERLOAD(FakeCoroutine, StartCoroutine, 1, name, routine);
    engine::MonoBehaviour* host = mono.Get();
    if (!host || !host->GetGameObject() || !host->GetGameObject()->ActiveInHierarchy()) return {};
    engine::CoroutineHandle handle = host->StartCoroutine(std::move(routine));
    Keep(handle);
    dic_cors[name] = handle;
    return handle;
}

void FakeCoroutine::Keep(const engine::CoroutineHandle& handle) {
    cors.push_back(handle);
    if (cors.size() < m_pruneAt) return;
    std::erase_if(cors, [](const engine::CoroutineHandle& h) { return !h.IsRunning(); });
    // The next limit follows the survivors, so the cost of scanning is spread over many starts.
    // With 50 of 64 still running the next prune comes at 100 handles; with 10 running it stays at
    // 64.
    m_pruneAt = std::max<std::size_t>(64, 2 * cors.size());
}

void FakeCoroutine::StopCoroutine(const engine::CoroutineHandle& handle) {
    RW_PATCH_OVERLOAD(FakeCoroutine, StopCoroutine, 0, handle);
    if (auto it = std::find(cors.begin(), cors.end(), handle); it != cors.end()) cors.erase(it);
    if (engine::MonoBehaviour* host = mono.Get()) host->StopCoroutine(handle);
}

void FakeCoroutine::StopCoroutine(const std::string& name) {
    RW_PATCH_OVERLOAD(FakeCoroutine, StopCoroutine, 1, name);
    auto it = dic_cors.find(name);
    if (it == dic_cors.end()) return;
    // A copy, so that the handle does not depend on the map entry while the stop runs.
    const engine::CoroutineHandle handle = it->second;
    StopCoroutine(handle);
    dic_cors.erase(name);
}

void FakeCoroutine::StopAllCoroutines() {
    RW_PATCH(FakeCoroutine, StopAllCoroutines);
    if (engine::MonoBehaviour* host = mono.Get())
        for (const auto& handle : cors)
            if (handle.IsRunning()) host->StopCoroutine(handle);
    // Both records are emptied even when the host is gone and there was nothing to stop.
    cors.clear();
    dic_cors.clear();
}

namespace {

// The angle in degrees between the unit's forward and the way to the point, on the ground plane;
// 0 when the point is where the unit stands.
float FlatAngleTo(ICharacter& unit, engine::Vector3 point) {
    engine::Vector3 to = point - unit.Position();
    engine::Vector3 forward = unit.Transform()->Forward();
    // Height is dropped from both vectors: with forward (0,0,1), a point offset by (1,5,0) counts
    // as (1,0,0), which is 90 degrees away.
    to.y = 0.0f;
    forward.y = 0.0f;
    // A unit facing straight up or down has no ground direction either, so it also gives 0.
    if (to == engine::Vector3::Zero() || forward == engine::Vector3::Zero()) return 0.0f;
    return engine::Vector3::Angle(forward, to);
}

}  // namespace

engine::Coroutine FakeCoroutine::TurnTowards(ICharacter* unit, engine::Vector3 point, float rotationSpeed,
                                             float toleranceDegrees) {
    // The unit may be destroyed between frames, so it is looked up again on each pass.
    LiveRef<ICharacter> ref(unit);
    while (ICharacter* u = ref.Get()) {
        if (u->IsNull() || !u->Transform() || FlatAngleTo(*u, point) <= toleranceDegrees) co_return;
        u->LookAtTargetByRotationSpeed(point, rotationSpeed);
        co_await engine::NextFrame();
    }
}
