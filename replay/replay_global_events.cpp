// The player's handlers of the global kinds that act on the battle as a whole: the script
// messages of the battle screens, the time scale, sounds and the start of the fight. Every
// handler checks its event against its kind's row (record class, count, the type of each
// parameter) and drops an event that does not fit with a trace; nothing throws in mid-playback.

#include "replay/replay_global_events.h"

#include <exception>
#include <span>
#include <string>
#include <vector>

#include "battle/flow/game_ctrl.h"
#include "battle/units/i_audio_links.h"
#include "battle/units/i_presentation_links.h"
#include "foundation/base/debug.h"
#include "platform/core/time.h"
#include "platform/math/vector3.h"
#include "replay/replay_event.h"
#include "replay/replay_manager.h"
#include "script/lua/lua_env.h"
#include "script/zlua_mgr.h"
#include "util/p.h"

using Rw::Reflection::Value;
using Rw::Reflection::ValueList;

namespace {

using EventKind = ReplayEventKind;
using T = ReplayGlobalEvents::Param;

// A message kind: the parameters it reads, how many of them must be there, the constants put
// before and after them, and the values of the optional ones when the event stops short of them
// (none: the message goes without them).
struct MessageRow {
    // In a row, required must not exceed the number of types. If defaults are given, there is one
    // for each optional parameter, in the same order, so that the message has the same length
    // either way.
    EventKind kind;
    const char* message;
    std::vector<T> types;
    std::size_t required;
    std::vector<Value> prefix;
    std::vector<Value> suffix;
    std::vector<Value> defaults;
};

const std::vector<MessageRow>& MessageRows() {
    // Built on the first call and kept until the program ends. Regist relies on that, as its
    // handlers hold references to these rows. The message can differ from the kind's name, so look
    // it up here and do not derive it.
    static const std::vector<MessageRow> rows = {
        {EventKind::BattleFlyFont, "BattleFlyFont", {T::Int32}, 1, {}, {}, {}},
        {EventKind::BattleSkillKill,
         "BattleSkillKill",
         {T::Vector3},
         1,
         {Value::From(std::int32_t{1})},
         {},
         {}},
        {EventKind::StartFightDJS, "StartFightDJS", {}, 0, {}, {}, {}},
        {EventKind::ResetStopDJS, "ResetStopDJS", {}, 0, {}, {}, {}},
        {EventKind::UpdateSliderFullValue, "UpdateSliderFullValue", {}, 0, {}, {}, {}},
        {EventKind::UpdateAliveSoldiers, "UpdateAliveSoldiers", {}, 0, {}, {}, {}},
        {EventKind::UpdateHeroDead, "UpdateHeroDead", {T::Int32, T::Bool}, 1, {}, {}, {}},
        // A third parameter, when recorded, goes with the message (the unit's model id).
        {EventKind::UpdateMorale, "UpdateMorale", {T::Int32, T::Int32, T::Int32}, 2, {}, {}, {}},
        {EventKind::UpdateNormalMorale, "UpdateNormalMorale", {T::Int32, T::Int32}, 2, {}, {}, {}},
        {EventKind::UpdateHeroHp, "UpdateHeroHp", {T::Int32, T::Float32, T::Float32}, 3, {}, {}, {}},
        {EventKind::HideFightCDMask, "HideFightCDMask", {T::Int32, T::Bool}, 2, {}, {}, {}},
        {EventKind::UpdateHeroSkillIcon, "UpdateHeroSkillIcon", {}, 0, {}, {}, {}},
        {EventKind::BattleApplyIntervalSkill, "BattleApplyIntervalSkill", {}, 0, {}, {}, {}},
        {EventKind::UpdateTeamSkillRelaseCount,
         "UpdateTeamSkillRelaseCount",
         {T::Int32, T::Bool},
         2,
         {},
         {},
         {}},
        {EventKind::FightBattleBroadcast,
         "FightBattleBroadcast",
         {T::Int32, T::Int32, T::Int32},
         3,
         {},
         {Value::From(false), Value::From(true)},
         {}},
        {EventKind::FightGodUpdateActiveEnergy, "FightSummonGodEnergy", {T::Bool, T::Int32}, 2, {}, {}, {}},
        {EventKind::RefreshGodSkillMorale,
         "RefreshGodSkillMorale",
         {T::Int32, T::Bool, T::Int32},
         3,
         {},
         {},
         {}},
        {EventKind::UpdateHeroHpByGodEnemy,
         "UpdateHeroHpByGodEnemy",
         {T::Int32, T::Float32, T::Float32},
         1,
         {},
         {},
         {Value::From(1.0f), Value::From(1.0f)}},
        {EventKind::RefreshGodHeroActive,
         "RefreshGodHeroActive",
         {T::Int32, T::Bool, T::Bool, T::Float32, T::Float32, T::Int32},
         3,
         {},
         {},
         {Value::From(1.0f), Value::From(1.0f), Value::From(std::int32_t{0})}},
        {EventKind::UpdateGodHeroCdTime, "UpdateGodHeroCdTime", {T::Int32, T::Bool}, 2, {}, {}, {}},
        {EventKind::HudPasstive2UI, "SkillBroadcast", {T::String}, 1, {}, {}, {}},
    };
    return rows;
}

// Nothing is converted here: a value must hold the type its row names. A new Param needs a case
// both here and in TypeName, otherwise its values are refused.
bool Fits(const Value& v, T type) {
    switch (type) {
        case T::Int32:
            return v.Is<std::int32_t>();
        case T::Float32:
            return v.Is<float>();
        case T::Bool:
            return v.Is<bool>();
        case T::String:
            return v.Is<std::string>();
        case T::Vector3:
            return v.Is<engine::Vector3>();
    }
    return false;
}

const char* TypeName(T type) {
    switch (type) {
        case T::Int32:
            return "int32";
        case T::Float32:
            return "float32";
        case T::Bool:
            return "bool";
        case T::String:
            return "string";
        case T::Vector3:
            return "vector3";
    }
    return "?";
}

void Drop(const ReplayEventSingle* evt, const std::string& why) {
    // evt may be null, because Check also reports events that were null to begin with.
    const std::string kind = evt ? ReplayEventKindName(evt->evt) : std::string("null");
    Rw::Tool::Debug::Log(
        "ReplayManager BadEvent=" + std::to_string(ReplayManager::index_frame()) + "," + kind + "," + why, 0);
}

// Converts the values to script references and sends the message. An exception from the conversion
// or from a script is logged here and goes no further, so one failing message does not stop
// playback.
void FireValues(const std::string& message, const ValueList& args) {
    try {
        ZluaMgr& mgr = ZluaMgr::Instance();
        const lua::LuaEnv* env = mgr.LuaEnv();
        // Without a live script environment the message is dropped silently, with no trace.
        if (!env || env->IsDisposed()) return;
        // Owns the references for the whole call, as the span passed to FirLuaMsg is only a view
        // of them.
        std::vector<lua::LuaRef> refs;
        refs.reserve(args.size());
        for (const Value& v : args) {
            // A vector crosses by the scripts' value rule, as the live battle hands it over.
            if (const auto* vec = v.TryGet<engine::Vector3>())
                refs.push_back(env->Make(*vec));
            else
                refs.push_back(env->Make(v));
        }
        mgr.FirLuaMsg(message, std::span<const lua::LuaRef>(refs));
    } catch (const std::exception& e) {
        P::LogException(e);
    }
}

// Puts the arguments together as prefix, recorded parameters, defaults, suffix. A
// FightBattleBroadcast with 1, 2, 3 goes out as 1, 2, 3, false, true, and a BattleSkillKill puts
// the constant 1 before its vector.
void FireRow(const MessageRow& row, const std::shared_ptr<ReplayEventSingle>& evt) {
    const ValueList* ps = nullptr;
    // A row without parameters skips the check, so its event may be a plain ReplayEventSingle.
    if (!row.types.empty()) {
        const ReplayEvent* e = ReplayGlobalEvents::Check(evt, row.types, row.required);
        if (!e) return;
        ps = &e->ps;
    }
    ValueList args = row.prefix;
    const std::size_t have = ps ? ps->size() : 0;
    const bool all = have >= row.types.size();
    // Optional parameters are taken all together or not at all, and extra ones are ignored. An
    // UpdateHeroHpByGodEnemy with 7 and 0.5 has two of three, so only the 7 is used and the
    // message carries 7, 1.0, 1.0. With 7, 0.5, 0.25 all three go through.
    const std::size_t used = all ? row.types.size() : row.required;
    // ps is null only when the row has no types; used is then 0 and the loop does not run.
    for (std::size_t i = 0; i < used; ++i)
        args.push_back((*ps)[i]);
    if (!all)
        for (const Value& v : row.defaults)
            args.push_back(v);
    for (const Value& v : row.suffix)
        args.push_back(v);
    FireValues(row.message, args);
}

// Uses nothing from the event, so it needs no Check. The status is set only if a GameCtrl exists,
// while the sound and the gesture switch do not depend on one.
void FightStart(const std::shared_ptr<ReplayEventSingle>&) {
    BattleLinks::Audio().Play(ReplayGlobalEvents::kFightStartSound, ReplayGlobalEvents::kSoundVolume,
                              nullptr);
    if (GameCtrl* ctrl = GameCtrl::Instance()) ctrl->curGameStatus = GameCtrl::GameStatus::Fighting;
    BattleLinks::Presentation().SetGuesture(true);
}

void TimeScale(const std::shared_ptr<ReplayEventSingle>& evt) {
    // A non-null result means that parameter 0 exists and is a float, which is what makes the
    // index and the Get valid. The other handlers that read a parameter rely on Check in the same
    // way.
    if (const ReplayEvent* e = ReplayGlobalEvents::Check(evt, {T::Float32}, 1))
        engine::Time::SetTimeScale(e->ps[0].Get<float>());
}

void PlaySound(const std::shared_ptr<ReplayEventSingle>& evt) {
    if (const ReplayEvent* e = ReplayGlobalEvents::Check(evt, {T::String}, 1))
        BattleLinks::Audio().PlaySound(e->ps[0].Get<std::string>(), 1.0f);
}

void AudioCenterPlay(const std::shared_ptr<ReplayEventSingle>& evt) {
    if (const ReplayEvent* e = ReplayGlobalEvents::Check(evt, {T::Int32}, 1))
        BattleLinks::Audio().Play(e->ps[0].Get<std::int32_t>(), ReplayGlobalEvents::kSoundVolume, nullptr);
}

void Scene(const std::shared_ptr<ReplayEventSingle>& evt) {
    // The result is ignored on purpose: the call only leaves a trace for an event that does not
    // fit.
    ReplayGlobalEvents::Check(evt, {T::String}, 1);  // the active scene's name changes nothing
}

}  // namespace

namespace ReplayGlobalEvents {

const ReplayEvent* Check(const std::shared_ptr<ReplayEventSingle>& evt, const std::vector<Param>& types,
                         std::size_t required) {
    // The cast gives null both for a null event and for a record without a parameter list, so the
    // two share one trace. The returned pointer does not own the event and is valid only as long
    // as evt keeps it alive.
    const auto* e = dynamic_cast<const ReplayEvent*>(evt.get());
    if (!e) {
        Drop(evt.get(), "no parameters");
        return nullptr;
    }
    // Only too few parameters are refused here; surplus ones are accepted and not looked at.
    if (e->ps.size() < required) {
        Drop(evt.get(), std::to_string(e->ps.size()) + " parameters of " + std::to_string(required));
        return nullptr;
    }
    // The optional parameters are checked once the event holds them all, as only then are they read.
    const std::size_t checked = e->ps.size() >= types.size() ? types.size() : required;
    for (std::size_t i = 0; i < checked; ++i) {
        if (!Fits(e->ps[i], types[i])) {
            Drop(evt.get(), "parameter " + std::to_string(i) + " is not " + TypeName(types[i]));
            return nullptr;
        }
    }
    return e;
}

// Names come in the order of the rows; the kinds with handlers of their own, such as TimeScale,
// are not among them.
std::vector<std::string> MessageNames() {
    std::vector<std::string> names;
    for (const MessageRow& row : MessageRows())
        names.emplace_back(row.message);
    return names;
}

// Null means that the kind sends no message from the table, not that it has no handler: PlaySound
// gives null here but is registered below.
const char* MessageOf(ReplayEventKind kind) {
    for (const MessageRow& row : MessageRows())
        if (row.kind == kind) return row.message;
    return nullptr;
}

void Regist(ReplayManager::HandlerTable& table) {
    // The lambda's reference is to the element in the static vector, not to the loop variable, so
    // it stays valid after Regist returns.
    for (const MessageRow& row : MessageRows())
        table[row.kind] = [&row](const std::shared_ptr<ReplayEventSingle>& evt) { FireRow(row, evt); };
    // Assignment replaces what the table held for a kind, so calling Regist again is harmless.
    // These five come last and would win over a message row of the same kind.
    table[EventKind::Scene] = &Scene;
    table[EventKind::FightStart] = &FightStart;
    table[EventKind::TimeScale] = &TimeScale;
    table[EventKind::PlaySound] = &PlaySound;
    table[EventKind::AudioCenterPlay] = &AudioCenterPlay;
}

}  // namespace ReplayGlobalEvents
