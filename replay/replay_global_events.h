#pragma once
// The handlers of the global replay kinds that turn an event back into what the live battle did
// at that moment: script messages, the time scale, sounds and the start of the fight.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "replay/replay_manager.h"

namespace ReplayGlobalEvents {

inline constexpr std::int32_t kFightStartSound = 100002;
inline constexpr float kSoundVolume = 0.65f;

// The type a handler reads at one position of an event's parameters.
enum class Param : std::uint8_t { Int32, Float32, Bool, String, Vector3 };

// The event as a ReplayEvent whose parameters fit the types: at least `required` of them, each
// of the exact type (the optional ones only once the event holds all of them); null, with a
// trace "ReplayManager BadEvent=<frame>,<kind>,<what was wrong>", when it does not fit.
const ReplayEvent* Check(const std::shared_ptr<ReplayEventSingle>& evt, const std::vector<Param>& types,
                         std::size_t required);

// The messages the kinds above fire, in the table's order.
std::vector<std::string> MessageNames();
// The message the handler of `kind` fires; null for a kind that fires none.
const char* MessageOf(ReplayEventKind kind);

// Puts the handlers into the frame table.
void Regist(ReplayManager::HandlerTable& table);

}  // namespace ReplayGlobalEvents
