// What the scripts reach of the cards on the board: placing, replacing and removing heroes, card
// levels, point tokens and the empty points (CS.TowerDefenseManager), and the point the merge
// request names (CS.TowerPoint). A bad argument is logged and answered like a missing point.
#include <cstdint>
#include <exception>
#include <string>

#include "modes/tower/tower_defense_manager.h"
#include "modes/tower/tower_point.h"
#include "modes/tower/tower_scripts.h"
#include "script/lua/lua_ref.h"
#include "script/lua/script_binder.h"
#include "util/p.h"

namespace TowerScripts {

namespace {

using TDM = TowerDefenseManager;

// The special tokens of a card: none for nil; a list of token objects otherwise.
TDM::CardTokens Tokens(const lua::LuaRef& tokens) {
    if (tokens.IsNil()) return {};
    try {
        return tokens.As<TDM::CardTokens>();
    } catch (const std::exception& e) {
        P::LogException(e);
        return {};
    }
}

}  // namespace

void BindTowerCards(ScriptBinder& b) {
    using L = const lua::LuaRef&;
    b.Class<TowerPoint>().Field("index", &TowerPoint::index).Method("HasHero", &TowerPoint::HasHero);

    b.Class<TDM>()
        .Static("HasSlot", &TDM::HasSlot)
        .Static("PlaceCard",
                [](const std::string& cardId, std::int32_t heroId, std::int32_t level, std::int32_t index,
                   L tokens, bool tomb, std::int32_t bossId) {
                    return TDM::PlaceCard(cardId, heroId, level, index, Tokens(tokens), tomb, bossId);
                })
        .Static("ReplaceHero",
                [](TowerPoint* tp, const std::string& cardId, const TowerSlotData& slot,
                   std::int32_t tower_level, L tokens, bool tomb, std::int32_t bossId) {
                    TDM::ReplaceHero(tp, cardId, TDM::FormationSlot(slot), tower_level, Tokens(tokens), tomb,
                                     bossId);
                })
        .Static("removeHeroByIndex", &TDM::removeHeroByIndex)
        .Static("OnHeroIntensify", &TDM::OnHeroIntensify)
        .Static("AddBuff", &TDM::AddBuff)
        .Static("RemoveBuff", &TDM::RemoveBuff);
}

}  // namespace TowerScripts
