#pragma once
// The tokens of a tower-defence battle: the heroes' user tokens and their behaviours, the points'
// superposition tokens, the battle-wide values tokens give (the enemies' speed factor) and the
// rules that turn tokens into attribute values. All class state, rebuilt when a battle starts
// (LoadUserData, InitTokens). Main thread only.

#include <any>
#include <cstdint>
#include <memory>
#include <vector>

#include <tsl/ordered_map.h>
#include <nlohmann/json.hpp>

#include "battle/units/global_data.h"
#include "config/generated/table_enums.h"
#include "modes/tower/tower_slot_data.h"
#include "modes/tower/tower_token.h"
#include "modes/tower/tower_token_info.h"

class TDIF;
class TowerDefenseLingPai;
class TowerDefenseLingPaiLevel1;
class TowerDefenseLingPaiLevel2;
class TowerDefenseLingPaiSkill;
class TowerHero;
class attribute;

class TowerLingPaiManager {
public:
    TowerLingPaiManager() = delete;

    using TokenInfo = ::TokenInfo;
    using TokenInfoSP = ::TokenInfoSP;
    using AttrTable = GlobalData::AttrTable;
    // A value for one attribute row.
    struct AttrValue {
        const ::attribute* attr = nullptr;
        float value = 0.0f;
    };
    using AttrValues = std::vector<AttrValue>;
    using TDIFs = std::vector<std::unique_ptr<TDIF>>;

    // --- state, in declaration order
    // hero id -> behaviour of its user token (only kinds that have one), in insertion order
    static inline tsl::ordered_map<std::int32_t, std::unique_ptr<TowerTokenBase>> token_actions;
    // hero id -> the hero's user token
    static inline tsl::ordered_map<std::int32_t, TokenInfo> user_token;
    // When false, tokens change no hero attributes.
    static inline bool use_attr_fix_c = true;
    // mode attribute -> attribute of the battle units; None is a battle-wide value.
    static const tsl::ordered_map<AttrEnum, AttrEnum> Attr_Map;
    // Per hero (by identity, never dereferenced), the battle-wide values its tokens give, in the
    // order the heroes were first met.
    static inline tsl::ordered_map<const TowerHero*, tsl::ordered_map<AttrEnum, float>> dic_global;
    // One list per tower point; never sized before the first battle.
    static inline std::vector<TokenList> sp_tokens;
    static inline bool sp_tokens_sized = false;

    // --- the formation's tokens
    static void LoadUserData(const std::vector<TowerSlotData>& teamData);
    static const TokenInfo* GetUserToken(std::int32_t heroId);
    static void LoadTables();

    // --- rows (each miss is logged, except a missing skill row behind a level row)
    static const TowerDefenseLingPai* GetLingPai(std::int32_t token_id);
    static const TowerDefenseLingPaiLevel1* GetLingPaiLevel1(std::int32_t token_id, std::int32_t token_level);
    static const TowerDefenseLingPaiLevel2* GetLingPaiMerge(std::int32_t token_id, std::int32_t merge_level);
    static const TowerDefenseLingPaiLevel2* GetLingPaiStar(std::int32_t token_id, std::int32_t star);
    static const TowerDefenseLingPaiSkill* GetLingPaiSkill(std::int32_t token_id, std::int32_t token_level);

    // --- the points' tokens (an index outside the points is logged and changes nothing)
    static void InitTokens(std::int32_t length);
    // The point's list; null for an index outside the points.
    static const TokenList* GetSPTokens(std::int32_t index);
    static void SetTokens(std::int32_t index, TokenList tokens);
    static bool AddToken(std::int32_t index, std::int32_t tkId, std::int32_t tkLevel,
                         std::int32_t superposition);
    static bool RemoveToken(std::int32_t index, std::int32_t tkId, std::int32_t tkLevel);

    // --- sync data: lists of {"tkId", "tkLevel", "tkSuperposition"}
    // One point's tokens ("tkInfo"); empty for none, an empty list or a value that is no list.
    // An object without an integer "tkId" or "tkLevel" is skipped and logged.
    static TokenList ParseToken(const nlohmann::ordered_json& list_token);
    // Every point's tokens ("sp_tokens"), element i for point i.
    static void ParseTokens(const nlohmann::ordered_json& list);
    // Every point's tokens in point order; an empty array before the points were sized.
    static nlohmann::ordered_json SyncTokens();

    // --- attributes
    // Adds the tokens' values to the hero's attribute table param.
    static void UpdateTokenParam(TowerHero& hero, AttrTable& param, std::int32_t hero_id,
                                 std::int32_t tower_level, std::int32_t card_level, std::int32_t index);
    static void ParseAttrValue(const TDIFs& v, AttrValues& list, float fact);
    static void UpdateAttrs(TowerHero& hero, AttrTable& param, const AttrValues& attrs);
    static void UpdateTokenSP(std::int32_t tower_level, std::int32_t card_level, AttrValues& ps2,
                              const TokenInfoSP& t);
    // v scaled by every hero's battle-wide speed factor.
    static float GetEnemyMoveSpeed(float v);
    static void RemoveHero(TowerHero& towerHero);

    // --- events: the behaviour of id first, then every other behaviour's handler for others
    static void FireTokenEvent(std::int32_t id, TowerTokenBase::Event evt, const TowerTokenBase::Args& ps);
    // The same with the hero as the only argument (none for null).
    static void FireTokenEvent(std::int32_t id, TowerTokenBase::Event evt, TowerHero* hero);

    // Every field back to its initial value (tests and a fresh process).
    static void ResetState();
};
