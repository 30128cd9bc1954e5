/*
 * Ties an enemy's place in its lane's queue to a cell of the lane map. A newcomer is given the
 * cell at the queue's current length, so it has to be bound before it is queued; when one leaves,
 * moveDownStep passes the cells forward while the leaver is still in the queue. Construction reads
 * the constants first, because the cells are sized and placed from them. Enemies are held as plain
 * pointers and are not owned, so one that is destroyed has to be taken out through forgetEnemy.
 * Explosions and frame loads finish through callbacks that update the same instance.
 */
#include "modes/troopflow/troop_enemy_manager.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <limits>
#include <string_view>
#include <system_error>

#include "assets/pool_manager.h"
#include "config/data_manager.h"
#include "foundation/mono/timer_service.h"
#include "foundation/patch/patch_hook.h"
#include "modes/troopflow/troop_boom_animation.h"
#include "modes/troopflow/troop_enemy_sprite.h"
#include "platform/base/debug_log.h"
#include "platform/base/layer_mask.h"
#include "platform/base/random.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"

namespace {

// A whole text of one number ("12", "-0.36"); spaces around it are allowed.
template <typename T>
std::optional<T> TroopParseNumber(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
        text.remove_suffix(1);
    if (text.empty()) return std::nullopt;
    // from_chars takes a minus sign but no plus, so the plus is dropped first.
    if (text.front() == '+') text.remove_prefix(1);
    T value{};
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // A partly read text is refused: "12a" gives none, and so does "3.5" when T is an integer.
    if (ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace

// Lives outside the instance, so a loader can be set before the manager exists and survives
// ResetInstance.
TroopEnemyManager::FrameLoader& TroopEnemyManager::LoaderSlot() {
    static TroopEnemyManager::FrameLoader loader;
    return loader;
}

std::unique_ptr<TroopEnemyManager>& TroopEnemyManager::InstanceSlot() {
    static auto* slot = new std::unique_ptr<TroopEnemyManager>();  // lives to the end of the process
    return *slot;
}

TroopEnemyManager& TroopEnemyManager::GetInstance() {
    auto& slot = InstanceSlot();
    // The constructor is private, so std::make_unique could not call it.
    if (!slot) slot.reset(new TroopEnemyManager());
    return *slot;
}

void TroopEnemyManager::ResetInstance() {
    InstanceSlot().reset();
    // These counts are static and outlive the instance, so they are zeroed separately.
    enemySpriteNum = 0;
    animBoomNum = 0;
}

TroopEnemyManager::TroopEnemyManager() {
    initStaticData();
    SetConstData();
    initMapSlot();
}

// The field is written only after both checks, so a refused text leaves it as it was; when the
// constants are read again, that is the value of the previous reading.
template <typename T>
void TroopEnemyManager::ReadConst(const char* key, T& field, T low, T high) {
    const std::string text = DataManager::Instance().GetTroopConstantByName(key);
    const std::optional<T> v = TroopParseNumber<T>(text);
    if (!v) {
        engine::Debug::LogError(fmt::format("troop constant {} does not parse: \"{}\"", key, text));
        return;
    }
    // !(in range) also refuses NaN.
    if (!(*v >= low && *v <= high)) {
        engine::Debug::LogError(fmt::format("troop constant {} {} is outside {}..{}", key, text, low, high));
        return;
    }
    field = *v;
}

void TroopEnemyManager::SetConstData() {
    RW_PATCH(TroopEnemyManager, SetConstData);
    // The table is outside data: the lane map is sized from two of these, so each is kept in a
    // range a siege can use (a bad value is reported and the initial one stays).
    ReadConst("lineWidth", lineWidth, -kMaxDistance, kMaxDistance);
    // At least one lane and one line, and at most 1000 of each, which bounds the map at 1,000,000
    // cells.
    ReadConst("maxMapLine", maxMapLine, 1, kMaxMapLine);
    ReadConst("maxMapSlotIdx", maxMapSlotIdx, 1, kMaxMapSlotIdx);
    // The range is the whole integer type, so only a text that does not parse is refused.
    ReadConst("midAttackPos", midAttackPos, std::numeric_limits<std::int32_t>::min(),
              std::numeric_limits<std::int32_t>::max());
    ReadConst("lfAttackPos", lfAttackPos, std::numeric_limits<std::int32_t>::min(),
              std::numeric_limits<std::int32_t>::max());
    ReadConst("originMidPos", originMidPos, -kMaxDistance, kMaxDistance);
    // Starts from the current value, so a refused text writes the same number back. Read as an
    // integer, "16" is taken and "16.5" is refused.
    std::int32_t lr = static_cast<std::int32_t>(originLRPos);
    ReadConst("originLRPos", lr, -static_cast<std::int32_t>(kMaxDistance),
              static_cast<std::int32_t>(kMaxDistance));  // an integer text, kept as a float
    originLRPos = static_cast<float>(lr);
    ReadConst("maxEnemyCnt", maxEnemyCount, 0, std::numeric_limits<std::int32_t>::max());
    ReadConst("moveOriginSpeed", moveSpeed, -kMaxDistance, kMaxDistance);
    ReadConst("speedOffset", speedOffset, -kMaxDistance, kMaxDistance);
    // Capped at 5, the length of moveAScales and of addSpeedPos.
    ReadConst("speedCnt", speedCnt, 0, 5);
    // "addSpeedPos": five band thresholds; anything else keeps what was there.
    const std::string text = DataManager::Instance().GetTroopConstantByName("addSpeedPos");
    std::vector<float> parts;
    bool ok = true;
    std::string_view rest = text;
    // Splits at commas and stops at the first piece that is not a number. "1,2,,4,5" fails at its
    // empty piece, and "1,2,3,4,5," at the empty piece after the last comma; the thresholds are
    // taken whole or not at all.
    while (ok) {
        const std::size_t comma = rest.find(',');
        auto v = TroopParseNumber<float>(rest.substr(0, comma));
        if (!v)
            ok = false;
        else
            parts.push_back(*v);
        if (comma == std::string_view::npos) break;
        rest.remove_prefix(comma + 1);
    }
    if (ok && parts.size() == 5) {
        addSpeedPos = std::move(parts);
    } else {
        engine::Debug::LogError(fmt::format("troop constant addSpeedPos needs 5 numbers: \"{}\"", text));
    }
    // Each reading of the constants also lifts the pause of the lanes in this range.
    for (std::int32_t i = 0; i < maxMapSlotIdx; ++i)
        m_slotPauseEnemys[i] = false;
}

// Nothing is logged here: a text that does not parse gives 0, which a caller cannot tell from a
// real 0.
float TroopEnemyManager::GetFloatConst(const std::string& name) {
    RW_PATCH(TroopEnemyManager, GetFloatConst, name);
    return TroopParseNumber<float>(DataManager::Instance().GetTroopConstantByName(name)).value_or(0.0f);
}

// A fractional text is no integer: "1.5" gives 0 here but 1.5 from GetFloatConst.
std::int32_t TroopEnemyManager::GetIntConst(const std::string& name) {
    RW_PATCH(TroopEnemyManager, GetIntConst, name);
    return TroopParseNumber<std::int32_t>(DataManager::Instance().GetTroopConstantByName(name)).value_or(0);
}

void TroopEnemyManager::initMapSlot() {
    RW_PATCH(TroopEnemyManager, initMapSlot);
    // Replaces all lanes, so cell pointers handed out earlier become invalid; no enemy may still
    // hold one when the map is rebuilt.
    m_slots.assign(static_cast<std::size_t>(std::max(maxMapSlotIdx, 0)), {});
    for (std::int32_t s = 0; s < maxMapSlotIdx; ++s) {
        auto& lane = m_slots[static_cast<std::size_t>(s)];
        lane.resize(static_cast<std::size_t>(std::max(maxMapLine, 0)));
        const float zero = getMapSlotZeroZ(s);
        for (std::int32_t i = 0; i < maxMapLine; ++i) {
            MapSlot& cell = lane[static_cast<std::size_t>(i)];
            cell.line = i;
            cell.targetZ = zero + lineWidth * static_cast<float>(i);
            cell.targetX = -22.0f + 2.0f * static_cast<float>(static_cast<std::int64_t>(s) * maxMapLine + i);
        }
    }
    // The map can be rebuilt, but the handlers are registered once, or each pause would call them
    // repeatedly.
    if (!m_pauseRegistered) {
        m_pauseRegistered = true;
        TimerService::Inst()->RegisterPause(
            TimerService::Action(this, &TroopEnemyManager::OnApplicationEnable),
            TimerService::Action(this, &TroopEnemyManager::OnApplicationDisable));
    }
}

void TroopEnemyManager::OnApplicationDisable() {
    RW_PATCH(TroopEnemyManager, OnApplicationDisable);
    applicationTime = TimerService::Inst()->serverTime();
}

void TroopEnemyManager::OnApplicationEnable() {
    RW_PATCH(TroopEnemyManager, OnApplicationEnable);
    // Relies on OnApplicationDisable having stored the time before: leaving at 1000 and returning
    // at 1030 gives 30. Each return overwrites the value and does not add to it.
    applicationIntervalTime = TimerService::Inst()->serverTime() - applicationTime;
}

// The item joins at the back of the lane named by its slotIdx, so it must not be null and slotIdx
// must be set beforehand.
void TroopEnemyManager::addFrontQueueEnemy(TroopEnemySprite* item) {
    RW_PATCH(TroopEnemyManager, addFrontQueueEnemy, item);
    getFrontEnemyQueue(item->slotIdx).push_back(item);
}

// Takes the first enemy off without moving cells: those behind keep the ones they had. An empty
// lane gives null.
TroopEnemySprite* TroopEnemyManager::removeFrontQueueEnemy(std::int32_t slotIdx) {
    RW_PATCH(TroopEnemyManager, removeFrontQueueEnemy, slotIdx);
    EnemyList& list = getFrontEnemyQueue(slotIdx);
    if (list.empty()) return nullptr;
    TroopEnemySprite* front = list.front();
    list.erase(list.begin());
    return front;
}

bool TroopEnemyManager::removeFrontQueueEnemyItem(std::int32_t slotIdx, TroopEnemySprite* item) {
    RW_PATCH(TroopEnemyManager, removeFrontQueueEnemyItem, slotIdx, item);
    EnemyList& list = getFrontEnemyQueue(slotIdx);
    auto it = std::find(list.begin(), list.end(), item);
    if (it == list.end()) {
        engine::Debug::LogError("removeFrontQueueEnemyItem null");
        return false;
    }
    list.erase(it);
    return true;
}

// The first request for a lane creates an empty queue, so there is a list for any index, even one
// outside the map. The reference stays good while other lanes are added, until Clear.
TroopEnemyManager::EnemyList& TroopEnemyManager::getFrontEnemyQueue(std::int32_t slotIdx) {
    return m_slotFrontEnemys[slotIdx];
}

std::int32_t TroopEnemyManager::getFrontEnemyQueueLen(std::int32_t slotIdx) {
    return static_cast<std::int32_t>(getFrontEnemyQueue(slotIdx).size());
}

void TroopEnemyManager::addDieEnemy(TroopEnemySprite* item) {
    RW_PATCH(TroopEnemyManager, addDieEnemy, item);
    getDieEnemyList(item->slotIdx).push_back(item);
}

bool TroopEnemyManager::removeDieEnemyItem(TroopEnemySprite* item) {
    RW_PATCH(TroopEnemyManager, removeDieEnemyItem, item);
    // The list is found through slotIdx, so it must not change between addDieEnemy and this call.
    EnemyList& list = getDieEnemyList(item->slotIdx);
    auto it = std::find(list.begin(), list.end(), item);
    if (it == list.end()) {
        engine::Debug::LogError("removeDieEnemyItem null");
        return false;
    }
    list.erase(it);
    return true;
}

TroopEnemyManager::EnemyList& TroopEnemyManager::getDieEnemyList(std::int32_t slotIdx) {
    return m_slotDieEnemys[slotIdx];
}

bool TroopEnemyManager::forgetEnemy(TroopEnemySprite* item) {
    RW_PATCH(TroopEnemyManager, forgetEnemy, item);
    bool queued = false;
    // Looked up with find, so forgetting an enemy creates no empty queue for its lane.
    if (auto it = m_slotFrontEnemys.find(item->slotIdx); it != m_slotFrontEnemys.end()) {
        // Those behind it move up a cell, as when an enemy leaves by its recycle.
        if (std::find(it->second.begin(), it->second.end(), item) != it->second.end())
            moveDownStep(item->slotIdx, item);
        // Erased after the move, because moveDownStep has to find the item in the queue and pass
        // its cell on.
        queued = std::erase(it->second, item) > 0;
    }
    if (auto it = m_slotDieEnemys.find(item->slotIdx); it != m_slotDieEnemys.end())
        std::erase(it->second, item);
    return queued;
}

bool TroopEnemyManager::needDefspeed(TroopEnemySprite* item) {
    RW_PATCH(TroopEnemyManager, needDefspeed, item);
    const std::int32_t line = item->mapSlot ? item->mapSlot->line : 0;
    for (TroopEnemySprite* e : getDieEnemyList(item->slotIdx)) {
        if (e && e->mapSlot && e->mapSlot->line < line) return true;
    }
    return false;
}

// A lane that never had a flag reads as not paused, and asking does not add one.
bool TroopEnemyManager::pauseEnemy(std::int32_t slotIdx) const {
    auto it = m_slotPauseEnemys.find(slotIdx);
    return it != m_slotPauseEnemys.end() && it->second;
}

void TroopEnemyManager::UpdateEnemyState(std::int32_t slotIdx, bool pause) {
    RW_PATCH(TroopEnemyManager, UpdateEnemyState, slotIdx, pause);
    m_slotPauseEnemys[slotIdx] = pause;
}

std::vector<MapSlot>* TroopEnemyManager::GetMapSlots(std::int32_t slotIdx) {
    if (slotIdx < 0 || static_cast<std::size_t>(slotIdx) >= m_slots.size()) return nullptr;
    return &m_slots[static_cast<std::size_t>(slotIdx)];
}

MapSlot* TroopEnemyManager::GetMapSlot(std::int32_t slotIdx, std::int32_t line) {
    std::vector<MapSlot>* lane = GetMapSlots(slotIdx);
    if (!lane || line < 0 || static_cast<std::size_t>(line) >= lane->size()) return nullptr;
    return &(*lane)[static_cast<std::size_t>(line)];
}

MapSlot* TroopEnemyManager::getTargetPos(std::int32_t slotIdx) {
    RW_PATCH(TroopEnemyManager, getTargetPos, slotIdx);
    return GetMapSlot(slotIdx, getFrontEnemyQueueLen(slotIdx));
}

void TroopEnemyManager::bundleBornPos(std::int32_t slotIdx, TroopEnemySprite* item) {
    RW_PATCH(TroopEnemyManager, bundleBornPos, slotIdx, item);
    MapSlot* cell = getTargetPos(slotIdx);
    if (!cell) {
        engine::Debug::LogError("FindEmptySlot null");
        // In a full lane the item keeps the mapSlot it had, and the caller learns of it only from
        // the log.
        return;
    }
    item->mapSlot = cell;
}

std::int32_t TroopEnemyManager::GetMinEnemySlotIdx() {
    RW_PATCH(TroopEnemyManager, GetMinEnemySlotIdx);
    std::int32_t best = -1;
    std::size_t bestCount = 0;
    for (std::int32_t s = 1; s <= maxMapSlotIdx; ++s) {
        auto it = m_slotFrontEnemys.find(s);
        const std::size_t n = it == m_slotFrontEnemys.end() ? 0 : it->second.size();
        // Empty lanes are passed over, and the strict comparison leaves a tie with the lower
        // index: 3, 0, 2 and 2 enemies in lanes 1 to 4 give lane 3. Without any enemies the result
        // is -1.
        if (n > 0 && (best < 0 || n < bestCount)) {
            best = s;
            bestCount = n;
        }
    }
    return best;
}

// With the initial constants, lanes below 10 give -1, lanes 10 to 25 give 0 and lanes 26 to 79
// give 1; from 80 on it is 0 again. The test against 10 comes first and wins even if lfAttackPos
// is smaller.
std::int32_t TroopEnemyManager::getWallDirection(std::int32_t slotIdx) const {
    if (slotIdx < 10) return -1;
    if (slotIdx >= lfAttackPos && slotIdx < maxMapSlotIdx) return 1;
    return 0;
}

// Both sides share one origin, so only whether the direction is zero matters here.
float TroopEnemyManager::getMapSlotZeroZ(std::int32_t slotIdx) const {
    return getWallDirection(slotIdx) != 0 ? originLRPos : originMidPos;
}

std::int32_t TroopEnemyManager::getAttackPos(std::int32_t slotIdx) const {
    return getWallDirection(slotIdx) != 0 ? lfAttackPos : midAttackPos;
}

void TroopEnemyManager::moveDownStep(std::int32_t slotIdx, TroopEnemySprite* item) {
    RW_PATCH(TroopEnemyManager, moveDownStep, slotIdx, item);
    const EnemyList queue = getFrontEnemyQueue(slotIdx);
    auto it = std::find(queue.begin(), queue.end(), item);
    // An item that is not queued or is the last one has nobody behind it, so no cell changes
    // hands.
    if (it == queue.end() || it + 1 == queue.end()) return;
    const std::size_t at = static_cast<std::size_t>(it - queue.begin());
    for (std::size_t i = queue.size() - 1; i > at; --i) {
        queue[i]->mapSlot = queue[i - 1]->mapSlot;
        queue[i]->moveStep();
    }
}

// Compares the item with those behind it: one larger delayDieFrame there is enough for false. With
// 0, 4, 6 and 5 from front to back, the enemy with 4 gets false because of the 5, and the one with
// 6 gets true.
bool TroopEnemyManager::CanDelPause(std::int32_t slotIdx, TroopEnemySprite* item) {
    RW_PATCH(TroopEnemyManager, CanDelPause, slotIdx, item);
    const EnemyList queue = getFrontEnemyQueue(slotIdx);
    // The test comes before the decrement, so i runs from the last index down to 1, and a queue of
    // none or one skips the loop.
    for (std::size_t i = queue.size(); i-- > 1;) {
        if (queue[i]->delayDieFrame > item->delayDieFrame) return false;
        if (queue[i] == item) break;
    }
    return true;
}

// Sets the flag from the back of the queue up to and including the item. Index 0 is not visited,
// so the front enemy's own flag stays as it is.
void TroopEnemyManager::defSpeed(std::int32_t slotIdx, TroopEnemySprite* item, bool isPause) {
    RW_PATCH(TroopEnemyManager, defSpeed, slotIdx, item, isPause);
    const EnemyList queue = getFrontEnemyQueue(slotIdx);
    for (std::size_t i = queue.size(); i-- > 1;) {
        queue[i]->isPause = isPause;
        if (queue[i] == item) break;
    }
}

// Moves a single enemy: the last in the queue, or the one before it when the item itself is last.
// With A, B and C queued, item B moves C and item C moves B; index 0 is not moved.
void TroopEnemyManager::correctionNextSpeed(std::int32_t slotIdx, TroopEnemySprite* item, float moveZ) {
    RW_PATCH(TroopEnemyManager, correctionNextSpeed, slotIdx, item, moveZ);
    const EnemyList queue = getFrontEnemyQueue(slotIdx);
    for (std::size_t i = queue.size(); i-- > 1;) {
        if (queue[i] == item) continue;
        queue[i]->MoveLocalZ(moveZ);
        break;
    }
}

void TroopEnemyManager::PlayBoomAnimWithPos(std::int32_t animIdx, engine::Vector3 pos, std::int32_t type) {
    RW_PATCH(TroopEnemyManager, PlayBoomAnimWithPos, animIdx, pos, type);
    if (animIdx < 0 || animIdx >= static_cast<std::int32_t>(boomPos.size())) {
        engine::Debug::LogError(fmt::format("PlayBoomAnimWithPos: explosion index {} outside 0..9", animIdx));
        return;
    }
    // Stored before the pool is asked, because the callback reads the position back by index when
    // the object arrives. Two calls with one index before that both show at the later position.
    boomPos[static_cast<std::size_t>(animIdx)] = pos;
    PoolManager* pool = PoolManager::Instance.Get();
    if (!pool) {
        engine::Debug::LogError("PlayBoomAnimWithPos: no object pool for TroopBoom");
        return;
    }
    // Bound to m_life because the callback uses this manager and may be due after it has been
    // reset.
    pool->Pop("TroopBoom", engine::Owned(m_life, [this, animIdx, type](engine::GameObject* boom) {
                  if (!boom) return;
                  boom->SetLayer(engine::LayerMask::NameToLayer("Enemy"));
                  const engine::Vector3 at = boomPos[static_cast<std::size_t>(animIdx)];
                  boom->GetTransform()->SetLocalPosition(at);
                  boom->GetTransform()->SetLocalScale(engine::Vector3{5.0f, 5.0f, 5.0f});
                  // Both counts go up for every type, and only once an object has arrived. Clear
                  // zeroes boomCount but leaves animBoomNum running.
                  animBoomNum += 1;
                  boomCount += 1;
                  if (type != 1) return;
                  if (m_boomPlayer) {
                      m_boomPlayer(boom, at, animIdx);
                      return;
                  }
                  // By default the explosion plays through its own component.
                  auto* anim = boom->GetComponent<TroopBoomAnimation>();
                  // An explosion object returns from the pool with the component it was given, so
                  // one is added only when none is found.
                  if (!anim) anim = boom->AddComponent<TroopBoomAnimation>();
                  anim->PlayBulletAnim(at, animIdx);
              }));
}

void TroopEnemyManager::SetBoomPlayer(BoomPlayer player) {
    m_boomPlayer = std::move(player);
}

std::int32_t TroopEnemyManager::GetRunIdx() {
    RW_PATCH(TroopEnemyManager, GetRunIdx);
    return engine::Random::Range(2, 4);
}

std::int32_t TroopEnemyManager::GetAttackIdx() {
    RW_PATCH(TroopEnemyManager, GetAttackIdx);
    return engine::Random::Range(0, 2);
}

// Empties the battle's state but keeps the lane map, the constants, the boom player and the pause
// registration. The enemies are only dropped from the lists here, not destroyed.
void TroopEnemyManager::Clear() {
    RW_PATCH(TroopEnemyManager, Clear);
    m_slotPauseEnemys.clear();
    m_slotDieEnemys.clear();
    m_slotFrontEnemys.clear();
    for (auto& lane : m_slots) {
        // The cells are recycled in place, so the map keeps its size and needs no new initMapSlot.
        for (MapSlot& cell : lane)
            cell.Recycle();
    }
    loadSpriteCallBack = nullptr;
    sprites_damages.clear();
    // An empty list is what makes the next GetAnimSprites load the frames again.
    sprites_anims.clear();
    m_frameArrays.clear();
    // Zero makes FrameArrived drop answers still on their way and lets GetAnimSprites start a new
    // load.
    count = 0;
    anim_usenames.clear();
    damageCnt = 0.0f;
    boltCount = stoneCount = boomCount = killCount = 0;
    // Sprites left at exit would otherwise miscount every later battle.
    enemySpriteNum = 0;
}

void TroopEnemyManager::printMap() {
    RW_PATCH(TroopEnemyManager, printMap);
    for (std::size_t s = 0; s < m_slots.size(); ++s) {
        for (const MapSlot& cell : m_slots[s]) {
            engine::Debug::Log(fmt::format("mapSlot slot:{} line:{} targetZ:{}", s, cell.line, cell.targetZ));
        }
    }
}

void TroopEnemyManager::printEnemyList(std::int32_t slotIdx) {
    RW_PATCH(TroopEnemyManager, printEnemyList, slotIdx);
    std::string line = "EnemySprite targetZ ";
    for (TroopEnemySprite* e : getFrontEnemyQueue(slotIdx)) {
        // An enemy without a cell prints as 0, so the positions in the line still match the queue.
        line += fmt::format(" {}", e->mapSlot ? e->mapSlot->targetZ : 0.0f);
    }
    engine::Debug::Log(line);
}

// An empty function brings back the resource manager, since loadSprites_Art tests the slot before
// each request; requests already made are not affected.
void TroopEnemyManager::SetFrameLoader(FrameLoader loader) {
    LoaderSlot() = std::move(loader);
}
