// The battle state a tower-defence battle starts from: any text is read into card levels, cards,
// a sync text's fight log and towers, or refused, without throwing; each fight record read back
// from its own JSON is the same; and the manager loads it on a board without points (every card
// left out) without an exception reaching the scripts.
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "battle/targeting/fight_statistics.h"
#include "fuzz/fuzz_common.h"
#include "modes/tower/fight_data_info_json.h"
#include "modes/tower/td_battle_state.h"
#include "modes/tower/tower_defense_manager.h"
#include "modes/tower/tower_ling_pai_manager.h"

namespace {

using Json = nlohmann::ordered_json;

// Field-by-field equality that Same relies on for the Data member. A field added to FightData has
// to be added here too, or its loss in the JSON round trip goes unnoticed.
bool operator==(const FightData& a, const FightData& b) {
    return a.Damage == b.Damage && a.WuShenDamage == b.WuShenDamage && a.Treatment == b.Treatment &&
           a.TakeDamage == b.TakeDamage && a.InvulnerDamage == b.InvulnerDamage &&
           a.FullTreatment == b.FullTreatment;
}
// Exact comparison of a record before and after the round trip, with no tolerance for rounding, so
// the written JSON has to keep full precision.
bool Same(const FightDataInfo& a, const FightDataInfo& b) {
    return a.Data == b.Data && a.EntityId == b.EntityId && a.Degree == b.Degree &&
           a.QualityLv == b.QualityLv && a.CampId == b.CampId && a.SkinShowId == b.SkinShowId &&
           a.ShowType == b.ShowType;
}

// The valid seed is nested: the state holds the sync data as a string, and that sync data holds a
// fight log whose values are themselves JSON texts. Mutations can therefore break any of the
// layers.
void Seeds(const fuzz::AddSeed& add) {
    FightDataInfo info(1001, 2, 3, 0, 1, 0);
    info.AddDamage(1234.5f);
    Json log = Json::object();
    log["1001"] = FightDataInfoJson::Write(info);
    Json sync = Json::object();
    // Card "c1" with hero 1001 appears both here and in playBattleArrays below, so the tower
    // refers to a card that the state really has.
    sync["towers"] = Json::parse(
        R"([{"index":0,"cardId":"c1","heroId":1001,"heroStar":2,"hp":500,"morale":300,"tomb":0}])");
    sync["sp_tokens"] = Json::parse(R"([[{"tkId":5,"tkLevel":1,"tkSuperposition":2}],[]])");
    sync["fightlog"] = log;
    Json state = Json::object();
    state["heroIntensifyInfos"] = Json::parse(R"([{"heroId":1001,"intensifyLevel":3}])");
    state["playBattleArrays"] = Json::parse(
        R"([{"index":0,"cardId":"c1","heroId":1001,"heroStar":2,"modelId":0,"tkInfo":[{"tkId":5,"tkLevel":1}]},
            {"index":1,"cardId":"t","heroId":1002,"heroStar":1,"modelId":1}])");
    // The sync object is dumped to text because syncHeroStr is a string inside the state, not a
    // nested object.
    state["syncHeroStr"] = sync.dump();
    add("state", fuzz::AsBytes(state.dump()));
    // Mixes wrong types and ranges: a fractional heroId, a bare 7 among objects, an index beyond
    // 32 bits, a numeric cardId, a negative index, a non-numeric log key and towers given as an
    // object.
    add("malformed", fuzz::AsBytes(R"({"heroIntensifyInfos":[{"heroId":1.5,"intensifyLevel":2},7],
        "playBattleArrays":[{"index":99999999999,"cardId":3},{"index":-1,"cardId":"x","heroId":1,"heroStar":1}],
        "syncHeroStr":"{\"fightlog\":{\"x\":\"{}\",\"12\":\"{\\\"EntityId\\\":1e9}\"},\"towers\":{}}"})"));
    add("not an object", fuzz::AsBytes("[1, 2, 3]"));
}
RW_FUZZ_SEEDS(Seeds);

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(fuzz::AsText({data, size}));
    std::string error;
    // A refusal does not end the input: the same text still goes to the manager below, which has
    // to cope with it as well.
    const std::optional<TdBattleState> state = TdBattleState::Read(text, error);
    if (!state) {
        if (error.empty()) fuzz::Fail("a refused state says why");
    } else {
        for (const TdBattleState::Card& card : state->playBattleArrays) {
            if (!card.tkInfo.is_null() && !card.tkInfo.is_array()) fuzz::Fail("tkInfo is an array or none");
            (void)TowerLingPaiManager::ParseToken(card.tkInfo);
        }
        if (state->fightlog.is_object())
            for (const auto& [name, value] : state->fightlog.items()) {
                // Skipping values that are not strings keeps get<std::string> from throwing a type
                // error, which would look like a failure of the reader.
                if (!value.is_string()) continue;
                std::string why;
                const std::optional<FightDataInfo> info =
                    FightDataInfoJson::Read(value.get<std::string>(), why);
                if (!info) continue;
                // Only a record that was accepted has to survive; a second read that returns
                // nothing counts as a failure just like a changed field.
                const std::optional<FightDataInfo> again =
                    FightDataInfoJson::Read(FightDataInfoJson::Write(*info), why);
                if (!again || !Same(*info, *again)) fuzz::Fail("a fight record reads back the same");
            }
    }
    // The manager's state is static and outlives an input, so it is reset before loading; the
    // result then depends on this text alone.
    TowerDefenseManager::ResetState();
    TowerDefenseManager::LoadSyncData(text);
    return 0;
}
