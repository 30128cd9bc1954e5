// The timed handler pattern, the routine host operations, the tracking of active buffs with the
// chained-buff rule, the immunity test and the two operations that end handlers early.
#include <algorithm>
#include <cctype>
#include <set>
#include <utility>

#include "battle/buffs/buff.h"
#include "battle/buffs/buff_add_managr.h"
#include "battle/buffs/buff_factory.h"
#include "battle/buffs/buff_manager.h"
#include "battle/buffs/buff_value_counts.h"
#include "battle/units/i_character.h"
#include "battle/units/i_tower_links.h"
#include "config/data_manager.h"
#include "config/generated/records/buff.h"
#include "config/generated/records/buff_add.h"
#include "foundation/patch/patch_hook.h"
#include "platform/base/debug_log.h"
#include "util/observer_dictionary.h"

// One registration of an undo: whoever ends the handler first runs it; later calls do nothing.
struct BuffManager::Registration {
    BuffManager* manager = nullptr;
    // The manager pointer above is raw. This flag tells whether the manager still exists, since a
    // routine or a copied undo action can outlive it.
    std::weak_ptr<bool> alive;
    std::string key;
    BuffTypeEnum type{};
    bool perBuffId = false;
    std::int32_t effectId = 0;
    std::function<void()> undo;
    bool done = false;

    // The done flag is set before anything else, so an undo that leads back here returns at once.
    // The key is removed before the undo runs: if the undo starts a handler under the same key,
    // that new registration is not erased.
    void Run() {
        if (done) return;
        done = true;
        const std::shared_ptr<bool> live = alive.lock();
        if (!live || !*live) return;
        manager->RemoveKey(key, type, perBuffId);
        manager->DestroyEffect(effectId);
        ++manager->MySide().undone;
        if (undo) undo();
    }
};

namespace BuffHandlerKeys {

// For example, "FooRecover" with id 12 becomes "FooRecover#12", so two ids of one kind can run
// side by side.
std::string PerBuffId(std::string_view key, std::int32_t buffId) {
    return std::string(key) + "#" + std::to_string(buffId);
}

// Derives the routine's name from the undo key by dropping every "Spc": "SpcFooRecover#12" gives
// "FooRecover#12". A key without "Recover" gives an empty name, which callers take as no named
// routine.
std::string RoutineOf(std::string_view key) {
    if (key.find("Recover") == std::string_view::npos) return {};
    std::string name(key);
    // Searches from the start after each erase, so an "Spc" formed by joining the remaining parts
    // goes too.
    for (std::size_t at; (at = name.find("Spc")) != std::string::npos;)
        name.erase(at, 3);
    return name;
}

}  // namespace BuffHandlerKeys

namespace {

std::string Lower(std::string_view text) {
    std::string s(text);
    for (char& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// A key of the keyed form belongs to its own buff id only; a key by kind to every id.
bool KeyOfId(std::string_view key, std::int32_t buffId) {
    // The whole text after the last '#' is compared, so "FooRecover#12" belongs to 12 but not to 1
    // or 2.
    const std::size_t hash = key.rfind('#');
    return hash == std::string_view::npos || key.substr(hash + 1) == std::to_string(buffId);
}

}  // namespace

// ---- the pattern

float BuffManager::ScaleByTenacity(float duration, bool toughness) {
    RW_PATCH(BuffManager, ScaleByTenacity, duration, toughness);
    if (!toughness || !mCharacter) return duration;
    float tenacity = 0.0f;
    mCharacter->DictAttrsData().TryGetValue(AttrEnum::tenacity, tenacity);
    duration *= tenacity;
    BattleLinks::Tower().IncreaseTenacity(*mCharacter);
    return duration;
}

// Runs one timed effect from the refusal tests to its tracking, and returns false when a test
// refuses it. The undo is registered before the effect and its apply step run, so it can already
// be found when apply is called. Whichever comes first, the routine's end or an early end through
// RunUndo, uses up the shared registration.
bool BuffManager::RunTimedHandler(TimedHandler h) {
    RW_PATCH(BuffManager, RunTimedHandler, h);
    if (h.refuseWall && IsWall()) return false;
    // The order of the tests counts. Scaling also raises the unit's tenacity, and the immunity
    // test may use up a charge; both effects remain if a later test refuses the handler.
    const float duration = ScaleByTenacity(h.duration, h.toughness);
    if (h.refuseImmune && TryTiggerImmune(h.type)) return false;
    if (h.refuseAssigned && mImmuneAssignDictionary.contains(h.buffId)) return false;
    // Written as a negated comparison so that a NaN duration is refused along with zero and
    // negative ones.
    if (h.refuseNoTime && !(duration > 0.0f)) return false;
    if (h.refuse && h.refuse(duration)) return false;

    // The key identifies the running handler. Under the plain form a second buff of the kind
    // restarts the first; under the keyed form only the same buff id does.
    const std::string key = h.perBuffId ? BuffHandlerKeys::PerBuffId(h.undoKey, h.buffId) : h.undoKey;
    std::string routineName =
        h.routineName.empty()
            ? BuffHandlerKeys::RoutineOf(key)
            : (h.perBuffId ? BuffHandlerKeys::PerBuffId(h.routineName, h.buffId) : h.routineName);
    // Restart: the running routine goes; its undo does not run (the new one replaces it).
    if (!routineName.empty()) StopCoroutine(routineName);

    auto registration = std::make_shared<Registration>();
    registration->manager = this;
    registration->alive = m_alive;
    registration->key = key;
    registration->type = h.type;
    registration->perBuffId = h.perBuffId;
    registration->effectId = h.effectId;
    registration->undo = std::move(h.undo);
    // The old entry is dropped without being called, in line with the restart above: its undo must
    // not take back what the new handler is about to apply.
    if (auto old = curBuffRecover.find(key); old != curBuffRecover.end()) curBuffRecover.erase(key);
    Register(key, h.type, [registration] { registration->Run(); });

    if (h.createEffect) CreatEffect(h.effectId);
    ++MySide().applied;
    if (h.apply) h.apply();

    // A custom routine receives the scaled duration and a callback that ends the handler; without
    // one, TimedRecover waits and ends it. Both hold the registration by shared pointer, so it
    // lasts as long as the routine does.
    engine::Coroutine routine = h.routine ? h.routine(duration, [registration] { registration->Run(); })
                                          : TimedRecover(duration, registration);
    engine::CoroutineHandle handle = routineName.empty() ? StartCoroutine(std::move(routine))
                                                         : StartCoroutine(routineName, std::move(routine));
    if (h.started) h.started(handle);
    // Tracking waits on the routine itself, so the buff counts as active until that routine is
    // over, whatever its length.
    if (h.track) TriggerBuff(BuffWait::Routine(handle), h.buffId, h.type);
    return true;
}

// The registration is taken by value so that it lives in the coroutine frame across the wait.
engine::Coroutine BuffManager::TimedRecover(float duration, std::shared_ptr<Registration> registration) {
    co_await engine::WaitForSeconds(duration);
    registration->Run();
}

void BuffManager::Register(const std::string& key, BuffTypeEnum type, UndoAction action) {
    curBuffRecover[key] = std::move(action);
    // The first key of a kind stays its representative while it runs; a later id does not displace
    // it.
    if (!mBuffList.contains(type)) mBuffList[type] = key;
}

void BuffManager::RemoveKey(const std::string& key, BuffTypeEnum type, bool perBuffId) {
    curBuffRecover.erase(key);
    if (!perBuffId) {
        mBuffList.erase(type);
        return;
    }
    // The keyed form: the kind stays while another id of it runs.
    const std::string base = key.substr(0, key.rfind('#') + 1);
    // Removing "FooRecover#12" searches for other keys that begin with "FooRecover#". If
    // "FooRecover#15" is still running, it becomes the kind's representative; if none is left, the
    // kind is erased below.
    for (const auto& [k, a] : curBuffRecover)
        if (k.starts_with(base)) {
            mBuffList[type] = k;
            return;
        }
    mBuffList.erase(type);
}

bool BuffManager::EndHandler(const std::string& undoKey) {
    RW_PATCH(BuffManager, EndHandler, undoKey);
    auto it = curBuffRecover.find(undoKey);
    if (it == curBuffRecover.end()) return false;
    RunUndo(undoKey);
    return true;
}

// The pointer refers into the table, so it must not be kept past a change to that entry.
const BuffManager::UndoAction* BuffManager::FindUndo(const std::string& undoKey) const {
    auto it = curBuffRecover.find(undoKey);
    return it == curBuffRecover.end() ? nullptr : &it->second;
}

// Stops the routine the key names, then runs its undo action.
void BuffManager::RunUndo(std::string_view key) {
    auto it = curBuffRecover.find(std::string(key));
    if (it == curBuffRecover.end()) return;
    // Copied out of the table because the action removes its own entry; called in place, the
    // function object would be destroyed while running.
    UndoAction action = it->second;
    if (key.find("Recover") != std::string_view::npos) StopCoroutine(BuffHandlerKeys::RoutineOf(key));
    if (action) action();
}

// ---- routine host

engine::CoroutineHandle BuffManager::StartCoroutine(engine::Coroutine e) {
    RW_PATCH_OVERLOAD(BuffManager, StartCoroutine, 0, e);
    return cm->StartCoroutine(std::move(e));
}

engine::CoroutineHandle BuffManager::StartCoroutine(const std::string& name, engine::Coroutine e) {
    RW_PATCH_OVERLOAD(BuffManager, StartCoroutine, 1, name, e);
    return cm->StartCoroutine(name, std::move(e));
}

void BuffManager::StopCoroutine(const engine::CoroutineHandle& c) {
    RW_PATCH_OVERLOAD(BuffManager, StopCoroutine, 0, c);
    cm->StopCoroutine(c);
}

void BuffManager::StopCoroutine(const std::string& name) {
    RW_PATCH_OVERLOAD(BuffManager, StopCoroutine, 1, name);
    cm->StopCoroutine(name);
}

// ---- tracking and chained buffs

void BuffManager::TriggerBuff(BuffWait e, std::int32_t buff_id, BuffTypeEnum buff_type) {
    RW_PATCH(BuffManager, TriggerBuff, e, buff_id, buff_type);
    StartCoroutine(BuffEnumerator(this, std::move(e), buff_id, buff_type));
}

engine::Coroutine BuffManager::BuffEnumerator(BuffManager* self, BuffWait e, std::int32_t buff_id,
                                              BuffTypeEnum buff_type) {
    if (buff_id >= 1) {
        // The chained rows are tested before this buff enters the active list, so a row cannot be
        // satisfied by the very application that triggers it. The rows are copied first, because
        // firing one applies further buffs while the loop is still going.
        if (const BuffAddManagr::Rows* rows = BuffAddManagr::Get(buff_id)) {
            const BuffAddManagr::Rows copy = *rows;
            for (const ::buff_add* row : copy)
                self->OnBuffAdd(*row, buff_id);
        }
        // With nothing to wait for, the buff only sets off its chain and is not listed as active.
        if (e.kind == BuffWait::Kind::None) co_return;
        ICharacter* unit = self->mCharacter;
        if (unit) unit->OnBuffAdd(buff_id);
        BuffCache entry(buff_id, buff_type);
        // The same buff id may be listed several times. The serial marks this one entry, so that
        // the right one is removed after the wait.
        entry.serial = ++self->m_cacheSerial;
        self->_buff_cache.push_back(entry);
        if (e.kind == BuffWait::Kind::Routine)
            co_await e.handle;
        else
            co_await engine::WaitForSeconds(e.seconds);
        auto& cache = self->_buff_cache;
        // Searched again after the wait, since the list may have changed meanwhile; the entry may
        // even be gone.
        auto it = std::find_if(cache.begin(), cache.end(),
                               [&](const BuffCache& c) { return c.serial == entry.serial; });
        if (it != cache.end()) cache.erase(it);
        if (self->mCharacter) self->mCharacter->OnBuffRemove(buff_id);
        co_return;
    }
    // Ids below 1 have no chain and no entry in the active list; only the wait is carried out.
    if (e.kind == BuffWait::Kind::Routine)
        co_await e.handle;
    else if (e.kind == BuffWait::Kind::Seconds)
        co_await engine::WaitForSeconds(e.seconds);
}

// One list for all managers, used as a stack, so a chain that passes from one unit to another is
// followed as well.
std::vector<const ::buff_add*>& BuffManager::FiringRows() {
    static std::vector<const ::buff_add*> rows;
    return rows;
}

void BuffManager::OnBuffAdd(const ::buff_add& b, std::int32_t b_id) {
    RW_PATCH(BuffManager, OnBuffAdd, b, b_id);
    if (!mCharacter) return;
    bool fires = false;
    // BaseIDs takes precedence: when it has entries, BaseTypes is not looked at. One active buff
    // that matches is enough, and a row with both lists empty does not fire.
    if (!b.BaseIDs.empty()) {
        fires = std::any_of(_buff_cache.begin(), _buff_cache.end(), [&](const BuffCache& c) {
            return std::find(b.BaseIDs.begin(), b.BaseIDs.end(), c.buff_id) != b.BaseIDs.end();
        });
    } else if (!b.BaseTypes.empty()) {
        fires = std::any_of(_buff_cache.begin(), _buff_cache.end(), [&](const BuffCache& c) {
            return std::find(b.BaseTypes.begin(), b.BaseTypes.end(), c.buff_type) != b.BaseTypes.end();
        });
    }
    if (!fires) return;
    // A row that fires again while it is firing up the chain (a cycle of rows) would recurse
    // without end: it is skipped, and reported once.
    std::vector<const ::buff_add*>& firing = FiringRows();
    // Rows are compared by address. If row A applies a buff whose row B applies A's buff again,
    // the stack holds A and B when A comes round, and the chain stops there.
    if (std::find(firing.begin(), firing.end(), &b) != firing.end()) {
        static std::set<const ::buff_add*> reported;
        if (reported.insert(&b).second)
            engine::Debug::LogError("buff_add: the chain of buff " + std::to_string(b_id) +
                                    " comes back to itself (target " + std::to_string(b.TargetBuffId) +
                                    "); the repeat is skipped");
        return;
    }
    std::shared_ptr<Buff> buff = BuffFactory::SpawnBuff(b.TargetBuffId, mCharacter, nullptr, nullptr, false);
    if (!buff) return;
    // Pushed only once the buff exists, so the early returns above leave the stack balanced. The
    // guard below pops the row even if applying the buff throws.
    firing.push_back(&b);
    struct Pop {
        std::vector<const ::buff_add*>& rows;
        ~Pop() { rows.pop_back(); }
    } pop{firing};
    // The unit that carries the base buff is both caster and sole target of the chained one.
    buff->SetSingleTarget(mCharacter);
    buff->ApplyBuff(0, true);
}

// ---- immunities and early ends

bool BuffManager::TryTiggerImmune(BuffTypeEnum _buffType) {
    RW_PATCH(BuffManager, TryTiggerImmune, _buffType);
    for (auto& [id, record] : mImmuneDictionary) {
        // A record without charges or without this kind is passed over; the first that fits blocks
        // the effect, and no second record is charged.
        if (!record || record->ResidueCount() <= 0 || !record->Lists(_buffType)) continue;
        // Keeps the record alive if using the charge removes it from the dictionary. Returning
        // straight afterwards also means the loop does not go on over a changed table.
        std::shared_ptr<ImmuneParameter> keep = record;
        if (mCharacter) keep->UseTrigger(*mCharacter, _buffType);
        ++BuffValueCounts::Of(mCharacter).blocked;
        return true;
    }
    return false;
}

void BuffManager::RecoverAllBuff() {
    RW_PATCH(BuffManager, RecoverAllBuff);
    // The keys are copied because each undo erases from the table. RunUndo looks a key up again,
    // so one that an earlier undo has already removed is passed over.
    std::vector<std::string> keys;
    keys.reserve(curBuffRecover.size());
    for (const auto& [k, a] : curBuffRecover)
        keys.push_back(k);
    // Undone in the reverse of the table's order, and before the records below are cleared, so the
    // undo actions still find those records.
    for (auto it = keys.rbegin(); it != keys.rend(); ++it)
        RunUndo(*it);
    if (mCharacter) mCharacter->CharacterSpecValueDict().Clear();
    for (auto& [id, r] : mOngoingDamageBuffDict)
        r->ClearMemory();
    for (auto& [id, r] : mChangeHpBuffTypeDict)
        r->ClearMemory();
    // Records marked as never clean survive this call with their changes in place.
    for (auto& [id, r] : mAttrChangeBuffDict)
        if (!r->IsNeverClean()) r->ClearMemory();
    for (auto& s : mShieldBuffLists)
        s->ClearMemory();
    for (auto& [id, r] : mTargetAttrChangeBuffDict)
        r->ClearMemory();
    for (auto& [id, r] : mCounterBuffDic)
        r->ClearMemory();
    for (auto& [id, r] : mDieTriggerBuffDic)
        r->ClearMemory();
    mDieTriggerBuffDic.clear();
    // Drops what is still registered, such as a handler started by one of the undo actions,
    // without calling it.
    curBuffRecover.clear();
    DestroyAllEffect();
}

void BuffManager::ClearBuffByBuffId(std::int32_t buffid) {
    RW_PATCH(BuffManager, ClearBuffByBuffId, buffid);
    if (buffid < 1) return;
    const ::buff* row = DataManager::Instance().GetBuffById(buffid);
    if (!row) return;
    const std::string type = Lower(row->Type);
    std::vector<std::string> keys;
    for (const auto& [k, a] : curBuffRecover)
        keys.push_back(k);
    // A key is chosen when it contains the row's Type, ignoring case, and is either unkeyed or
    // keyed with this id. For Type "Foo" and id 7, "fooRecover" and "fooRecover#7" are undone and
    // "fooRecover#8" is left.
    for (auto it = keys.rbegin(); it != keys.rend(); ++it)
        if (Lower(*it).find(type) != std::string::npos && KeyOfId(*it, buffid)) RunUndo(*it);
    // The record is copied out and the erase goes by id, so ClearMemory may change the table
    // without leaving a stale iterator. An id the table does not hold is ignored.
    auto clearIn = [buffid](auto& table) {
        auto it = table.find(buffid);
        if (it == table.end()) return;
        auto record = it->second;
        record->ClearMemory();
        table.erase(buffid);
    };
    clearIn(mOngoingDamageBuffDict);
    clearIn(mChangeHpBuffTypeDict);
    clearIn(mAttrChangeBuffDict);
    clearIn(mSpeedBuffTypeDict);
    clearIn(mAnimationSpeedBuffTypeDict);
    clearIn(mTargetAttrChangeBuffDict);
    // Runs from the back: erasing at i shifts only entries already visited. Decrementing inside
    // the test keeps the unsigned index from wrapping, so an empty list makes no pass.
    for (std::size_t i = mShieldBuffLists.size(); i-- > 0;)
        if (mShieldBuffLists[i]->GetBuffID() == buffid) {
            // Removed at once without its end: its own effect goes with it.
            DestroyEffect(mShieldBuffLists[i]->mCurEffectId);
            mShieldBuffLists[i]->ClearMemory();
            mShieldBuffLists.erase(mShieldBuffLists.begin() + static_cast<std::ptrdiff_t>(i));
        }
    clearIn(mSuperpositionBuffDict);
    clearIn(mCounterBuffDic);
    clearIn(mDieTriggerBuffDic);
}
