// The tower defence's sync text (the board's heroes, the points' tokens and the own side's fight
// statistics) and the battle state a battle is started from.
#include <algorithm>
#include <charconv>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <utility>

#include <nlohmann/json.hpp>

#include "battle/targeting/fight_statistics.h"
#include "battle/units/global_data.h"
#include "foundation/patch/patch_hook.h"
#include "modes/tower/fight_data_info_json.h"
#include "modes/tower/td_battle_state.h"
#include "modes/tower/tower_defense_manager.h"
#include "modes/tower/tower_hero.h"
#include "modes/tower/tower_ling_pai_manager.h"
#include "modes/tower/tower_point.h"
#include "platform/base/debug_log.h"
#include "util/p.h"

namespace {

using Json = nlohmann::ordered_json;
constexpr bool kOwnCamp = true;  // camp 1
constexpr std::int32_t kTombModelId = 1;
constexpr std::int32_t kPerMille = 1000;

// Invalid UTF-8 in a string is replaced instead of making dump() throw, so a damaged text can
// still be logged or sent. The indent of -1 keeps the result on one line.
std::string Dump(const Json& j) {
    return j.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// A fighter id written in decimal (nothing else: no sign but '-', no spaces, within int32).
std::optional<std::int32_t> FighterId(const std::string& name) {
    std::int32_t id = 0;
    const char* end = name.data() + name.size();
    const auto [at, ec] = std::from_chars(name.data(), end, id);
    // from_chars stops at the first character it can't use, so "12a" parses as 12 with at short of
    // end and is refused; a number beyond int32 is refused through ec. Leading zeros pass: "007"
    // gives 7.
    if (name.empty() || ec != std::errc() || at != end) return std::nullopt;
    return id;
}

// A re-created hero takes the HP and morale it was synced with (a standing hero keeps at least
// one per mille of its HP).
void Restore(TowerHero& hero, const TdBattleState::Tower& synced) {
    // The synced HP is in per mille: 450 gives 0.45, 0 is raised to 1 and gives 0.001, and 1500 is
    // cut to 1.0.
    const std::int32_t perMille = std::clamp(synced.hp, 1, kPerMille);
    hero.RefreshHpPercent(static_cast<float>(perMille) / static_cast<float>(kPerMille));
    hero.SetMorale(std::clamp(synced.morale, 0, GlobalData::energyMax));
}

}  // namespace

// LoadSyncData takes the battle state, not this text, but the fight log has the same shape on both
// sides: SaveLogs names entries by decimal fighter id and LoadLog reads such names back.
std::string TowerDefenseManager::SyncData() {
    RW_PATCH_STATIC(TowerDefenseManager, SyncData);
    Json out = Json::object();
    out["towers"] = SyncTowers();
    out["sp_tokens"] = TowerLingPaiManager::SyncTokens();
    out["fightlog"] = SaveLogs();
    engine::Debug::Log("UpdateLog=" + Dump(out["fightlog"]));
    return Dump(out);
}

nlohmann::ordered_json TowerDefenseManager::SyncTowers() {
    RW_PATCH_STATIC(TowerDefenseManager, SyncTowers);
    Json list = Json::array();
    for (const auto& point : towers)
        if (TowerHero* hero = point ? point->Hero() : nullptr) list.push_back(hero->SyncData(point->index));
    return list;
}

nlohmann::ordered_json TowerDefenseManager::SaveLogs() {
    RW_PATCH_STATIC(TowerDefenseManager, SaveLogs);
    Json logs = Json::object();
    const FightDataCollection& own = FightStatistics::Instance().GetCampFightDataCollection(kOwnCamp);
    // Entries whose statistics are null are left out, and with no fighters the result is an empty
    // object, not null.
    for (const auto& [id, info] : own.Dic_FightTargetColletcion())
        if (info) logs[std::to_string(id)] = FightDataInfoJson::Write(*info);
    return logs;
}

FightDataCollection TowerDefenseManager::LoadLog(const nlohmann::ordered_json& v) {
    RW_PATCH_STATIC(TowerDefenseManager, LoadLog, v);
    FightDataCollection collection;
    engine::Debug::Log("LoadLog=" + Dump(v));
    // Anything but an object, such as null or an array, gives an empty collection and no error
    // line.
    if (!v.is_object()) return collection;
    for (const auto& [name, value] : v.items()) {
        const std::optional<std::int32_t> id = FighterId(name);
        // This text stands for the case where Read isn't called because the value has the wrong
        // type; Read can replace it, and a bad name overrides it below.
        std::string error = "the value is not a string";
        std::optional<FightDataInfo> info;
        if (id && value.is_string())
            info = FightDataInfoJson::Read(value.get_ref<const std::string&>(), error);
        if (!id) error = "the name is not a fighter id";
        // One bad entry costs only itself: it is logged with its reason and the loop goes on.
        if (!id || !info) {
            P::LogError("TowerDefenseManager.LoadLog: \"" + name + "\" skipped: " + error);
            continue;
        }
        // Two names with the same number, such as "7" and "07", share one slot, and the later one
        // replaces the earlier.
        collection.Dic_FightTargetColletcion()[*id] = std::make_unique<FightDataInfo>(*info);
    }
    return collection;
}

void TowerDefenseManager::LoadSyncData(const std::string& data) {
    RW_PATCH_STATIC(TowerDefenseManager, LoadSyncData, data);
    // The reset comes before the read, so the old statistics are gone even when the text turns out
    // unreadable.
    FightStatistics::Instance().RestFightCollection();
    std::string error;
    std::optional<TdBattleState> read = TdBattleState::Read(data, error);
    if (!read) {
        P::LogError("TowerDefenseManager.LoadSyncData: " + error + "; nothing is put back");
        return;
    }
    // Shared by the cards' completions, which may come in later frames.
    const auto state = std::make_shared<TdBattleState>(std::move(*read));
    for (const std::string& why : state->skipped)
        P::LogError("TowerDefenseManager.LoadSyncData: skipped " + why);
    // GetCardLevel answers from this map. A hero listed twice keeps the last level, and levels of
    // heroes not listed stay as they were.
    for (const TdBattleState::Intensify& card : state->heroIntensifyInfos)
        dic_card_id[card.heroId] = card.intensifyLevel;
    if (state->syncHeroStr) {
        engine::Debug::Log("syncHeroStr=" + *state->syncHeroStr);
        // The statistics are put back only when the state has both a syncHeroStr and a log that
        // isn't null; otherwise the own camp stays as the reset above left it.
        if (!state->fightlog.is_null())
            FightStatistics::Instance().SetCampFightDataCollection(LoadLog(state->fightlog), kOwnCamp);
    }
    for (const TdBattleState::Card& card : state->playBattleArrays) {
        TowerPoint* point = PointAt(card.index, "LoadSyncData");
        if (!point) continue;
        const std::int32_t index = card.index;
        const std::int32_t heroId = card.heroId;
        // The HP and morale are restored before the SyncHero event fires, so its handlers meet the
        // hero in its synced condition. A hero without a synced tower entry keeps the values it
        // was placed with but still gets the event; a null hero ends the completion.
        auto placed = [state, index, heroId](TowerHero* hero) {
            if (!hero) return;
            if (const TdBattleState::Tower* synced = state->FindTower(index, heroId)) Restore(*hero, *synced);
            TowerLingPaiManager::FireTokenEvent(hero->ModelId(), TowerTokenBase::Event::SyncHero, hero);
        };
        PlaceCardTP(card.cardId, card.heroId, card.heroStar, point, std::move(placed),
                    TowerLingPaiManager::ParseToken(card.tkInfo), card.modelId == kTombModelId);
    }
}
