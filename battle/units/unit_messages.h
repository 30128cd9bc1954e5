#pragma once
// Messages from the units to the scripts (ZluaMgr.FirLuaMsg) with plain values, and their global
// replay events. A message goes nowhere while the scripts have not started, and what a handler
// throws is logged without ending the caller's frame.

#include <cstdint>
#include <exception>
#include <optional>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "battle/units/i_replay_links.h"
#include "script/lua/lua_env.h"
#include "script/script_messages.h"
#include "script/zlua_mgr.h"
#include "util/p.h"

namespace UnitMessages {

template <class... T>
void Fire(std::string_view id, const T&... values) {
    try {
        ScriptMessages::Fire(ZluaMgr::Instance(), id, values...);
    } catch (const std::exception& e) {
        P::LogException(e);
    } catch (...) {
        P::LogException(std::current_exception());
    }
}

// A global replay event with the values, built only while recording.
inline void RecordGlobal(std::int32_t evt, std::vector<RecordedValue> values) {
    BattleLinks::Replay().RecordValuesEvent(
        [evt, values = std::move(values)]() -> std::optional<RecordedEvent> {
            return RecordedEvent{nullptr, evt, values};
        });
}

}  // namespace UnitMessages
