#pragma once
// The timed handler pattern, written once: a handler of BuffManager describes itself in a
// TimedHandler and hands it to BuffManager::RunTimedHandler, which runs the shared steps:
//
//   1. refusals: a wall, an immunity listing the kind (one charge spent), an immunity to the buff
//      id, no time left after step 2, then the handler's own `refuse` test;
//   2. tenacity: with `toughness`, the time is scaled by the unit's tenacity (attribute 90), and a
//      tower enemy raises its tenacity for the next control effect;
//   3. restart: the running routine of the same name is stopped; its undo does not run, the new
//      undo replaces it under the same key;
//   4. undo registration under `undoKey`, and the kind in the active-buff table;
//   5. CreatEffect(effectId);
//   6. `apply`, the state change on the unit;
//   7. the timed routine (`routine`, or a plain wait of the time) under its name; at its end the
//      registered undo runs;
//   8. tracking: TriggerBuff(routine, buffId, type).
//
// The undo removes the key and the kind, destroys the effect and then calls `undo`. It runs at
// most once per registration, whoever ends the handler first (its time-out, RecoverAllBuff,
// ClearBuffByBuffId, EndHandler).
//
//     void BuffManager::Stay(float time, std::int32_t effectId, std::int32_t buffId, bool toughness) {
//         RW_PATCH(BuffManager, Stay, time, effectId, buffId, toughness);
//         TimedHandler h{BuffTypeEnum::Stay, "StayRecoverSpc", time, effectId, buffId, toughness};
//         h.apply = [this] { mCharacter->SetAgentSpeed(0); };
//         h.undo = [this] { mCharacter->ResetSpeed(); };
//         RunTimedHandler(std::move(h));
//     }
//
// Unit-wide states (stun, hold, freeze, fear ...) keep one key and routine per kind. Handlers that
// keep records per buff id set `perBuffId`: the key and the routine name then carry the id
// ("DieTriggerRecoverSpc#12", routine "DieTriggerRecover#12"), so applications of two ids end
// on their own; the kind stays in the active-buff table while any of them runs, and
// ClearBuffByBuffId ends a keyed handler only for its own id.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "config/generated/table_enums.h"
#include "platform/core/coroutine.h"

// What a tracking routine waits for before the buff leaves the active-buff cache.
struct BuffWait {
    enum class Kind { None, Routine, Seconds };
    static BuffWait Nothing() { return {}; }
    static BuffWait Routine(engine::CoroutineHandle handle) {
        BuffWait w;
        w.kind = Kind::Routine;
        w.handle = std::move(handle);
        return w;
    }
    static BuffWait Seconds(float seconds) {
        BuffWait w;
        w.kind = Kind::Seconds;
        w.seconds = seconds;
        return w;
    }
    Kind kind = Kind::None;
    engine::CoroutineHandle handle;
    float seconds = 0.0f;
};

struct TimedHandler {
    TimedHandler() = default;
    TimedHandler(BuffTypeEnum t, std::string key, float time, std::int32_t effect, std::int32_t id,
                 bool tough)
        : type(t), undoKey(std::move(key)), duration(time), effectId(effect), buffId(id), toughness(tough) {}

    BuffTypeEnum type{};
    // XRecoverSpc for a handler X; XEnd for motion handlers.
    std::string undoKey;
    // The routine's name; empty: the key with every "Spc" removed (a key without "Recover" names
    // no routine, so a motion handler gives its XStart here).
    std::string routineName;
    float duration = 0.0f;
    std::int32_t effectId = 0;  // 0 or -1: none
    std::int32_t buffId = 0;
    bool toughness = false;
    // Keyed by (type, buff id) instead of by type.
    bool perBuffId = false;

    // Step 1's tests, each on unless switched off.
    bool refuseWall = true;
    bool refuseImmune = true;
    bool refuseAssigned = true;
    bool refuseNoTime = true;
    // The handler's own tests, after the shared ones, with the scaled time: true refuses.
    std::function<bool(float duration)> refuse;

    std::function<void()> apply;
    std::function<void()> undo;
    // A routine of its own instead of the plain wait: it gets the scaled time and the undo to call
    // when it is over (a motion that ends by itself). The undo is safe to call more than once.
    std::function<engine::Coroutine(float duration, std::function<void()> finish)> routine;

    bool createEffect = true;
    bool track = true;
    // Told the handle of the started routine (none when the host could not start it).
    std::function<void(const engine::CoroutineHandle&)> started;
};

namespace BuffHandlerKeys {
// The keyed form's undo key of a buff id.
std::string PerBuffId(std::string_view key, std::int32_t buffId);
// The routine named by an undo key: the key with every "Spc" removed when it contains "Recover",
// none (empty) otherwise.
std::string RoutineOf(std::string_view key);
}  // namespace BuffHandlerKeys
