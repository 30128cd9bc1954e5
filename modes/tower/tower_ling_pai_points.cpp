// The points' superposition tokens: sizing, replacing, adding, removing, and their sync form.
#include <fmt/format.h>

#include <algorithm>
#include <cstdint>
#include <exception>
#include <string>

#include "foundation/patch/patch_hook.h"
#include "foundation/serialize/json_typed_read.h"
#include "modes/tower/tower_ling_pai_manager.h"
#include "util/p.h"

namespace {

// The point's list, or null (logged) for an index outside the points.
TokenList* PointTokens(std::int32_t index, const char* operation) {
    // The pointer returned leads into sp_tokens and ends with the next InitTokens, which rebuilds
    // the lists.
    auto& points = TowerLingPaiManager::sp_tokens;
    if (index >= 0 && static_cast<std::size_t>(index) < points.size())
        return &points[static_cast<std::size_t>(index)];
    P::LogError(fmt::format("TowerLingPaiManager.{}: point {} is outside the {} points", operation, index,
                            points.size()));
    return nullptr;
}

// Skips null entries and returns the first token with the id, or end() when there is none. The
// level plays no part.
TokenList::iterator FindToken(TokenList& list, std::int32_t tkId) {
    return std::find_if(list.begin(), list.end(), [tkId](const auto& t) { return t && t->tokenId == tkId; });
}

}  // namespace

// Must run before tokens are set or added, because SetTokens, AddToken and RemoveToken refuse an
// index outside the points sized here.
void TowerLingPaiManager::InitTokens(std::int32_t length) {
    RW_PATCH_STATIC(TowerLingPaiManager, InitTokens, length);
    // Cast to size_t, a negative length would turn into a huge count, so it is logged and taken as
    // 0.
    if (length < 0) {
        P::LogError(fmt::format("TowerLingPaiManager.InitTokens: {} points; none are made", length));
        length = 0;
    }
    // The effects a previous battle's tokens still show (or wait for) go back first.
    for (TokenList& list : sp_tokens)
        for (const auto& token : list)
            if (token && (token->token_effect.Get() || token->effect_loading)) token->DestroyEffect();
    // Every point starts with an empty list, even when the number of points stays the same.
    sp_tokens.assign(static_cast<std::size_t>(length), TokenList{});
    sp_tokens_sized = true;
    // The enemies' speed factors belong to one battle.
    dic_global.clear();
}

// Unlike PointTokens this does not log, since asking without a point is normal. A valid point
// without tokens gives an empty list, not null.
const TokenList* TowerLingPaiManager::GetSPTokens(std::int32_t index) {
    RW_PATCH_STATIC(TowerLingPaiManager, GetSPTokens, index);
    // A hero without a point asks with -1: no tokens, nothing to report.
    if (index < 0 || static_cast<std::size_t>(index) >= sp_tokens.size()) return nullptr;
    return &sp_tokens[static_cast<std::size_t>(index)];
}

// Replaces the point's whole list. The old tokens put their effects away first, because the
// assignment may release the last reference to them. For an index outside the points the given
// tokens are dropped.
void TowerLingPaiManager::SetTokens(std::int32_t index, TokenList tokens) {
    RW_PATCH_STATIC(TowerLingPaiManager, SetTokens, index, tokens);
    TokenList* list = PointTokens(index, "SetTokens");
    if (!list) return;
    for (const auto& token : *list)
        if (token) token->DestroyEffect();
    *list = std::move(tokens);
}

// Returns true when the point changed. The superposition is set, not added: with token 7 at level
// 2 and superposition 1, a call with level 3 and superposition 2 leaves level 2 and superposition
// 2; the same call again returns false.
bool TowerLingPaiManager::AddToken(std::int32_t index, std::int32_t tkId, std::int32_t tkLevel,
                                   std::int32_t superposition) {
    RW_PATCH_STATIC(TowerLingPaiManager, AddToken, index, tkId, tkLevel, superposition);
    TokenList* list = PointTokens(index, "AddToken");
    if (!list) return false;
    if (auto it = FindToken(*list, tkId); it != list->end()) {
        if ((*it)->superposition == superposition) return false;
        (*it)->superposition = superposition;  // the level stays
        return true;
    }
    list->push_back(std::make_shared<TokenInfoSP>(tkId, tkLevel, superposition));
    return true;
}

bool TowerLingPaiManager::RemoveToken(std::int32_t index, std::int32_t tkId, std::int32_t tkLevel) {
    RW_PATCH_STATIC(TowerLingPaiManager, RemoveToken, index, tkId, tkLevel);
    TokenList* list = PointTokens(index, "RemoveToken");
    if (!list) return false;
    // The first token of the id, whatever its level.
    auto it = FindToken(*list, tkId);
    if (it == list->end()) return false;
    // This copy keeps the token alive after the list lets go of it.
    const std::shared_ptr<TokenInfoSP> token = *it;
    token->DestroyEffect();
    // The token is looked up again by pointer, so the erase does not depend on an iterator taken
    // before DestroyEffect. The token must still be in the list at this point, as erase needs a
    // real element.
    list->erase(std::find(list->begin(), list->end(), token));
    return true;
}

// Reads one point's array. Anything but an array gives an empty list, with which ParseTokens then
// clears the point.
TokenList TowerLingPaiManager::ParseToken(const nlohmann::ordered_json& list_token) {
    RW_PATCH_STATIC(TowerLingPaiManager, ParseToken, list_token);
    TokenList tokens;
    if (!list_token.is_array()) return tokens;
    for (std::size_t i = 0; i < list_token.size(); ++i) {
        const nlohmann::ordered_json& item = list_token[i];
        // The try covers a single entry, so a missing key or a value of the wrong type costs that
        // token alone.
        try {
            if (!item.is_object()) throw std::invalid_argument(std::string("an ") + item.type_name());
            const auto id = item.find("tkId");
            const auto level = item.find("tkLevel");
            if (id == item.end() || level == item.end())
                throw std::invalid_argument("no \"tkId\" or \"tkLevel\"");
            // An absent or null tkSuperposition means 1, which leaves the skill's values unscaled
            // in UpdateTokenSP.
            std::int32_t count = 1;
            if (const auto c = item.find("tkSuperposition"); c != item.end() && !c->is_null())
                count = Rw::Tool::JsonGet<std::int32_t>(*c);
            tokens.push_back(std::make_shared<TokenInfoSP>(Rw::Tool::JsonGet<std::int32_t>(*id),
                                                           Rw::Tool::JsonGet<std::int32_t>(*level), count));
        } catch (const std::exception& e) {
            // A data error: this token is left out, the others stand.
            P::LogError(fmt::format("TowerLingPaiManager.ParseToken: token {} is skipped: {}", i, e.what()));
        }
    }
    return tokens;
}

// The position in the list is the point's index. Points past its end keep their tokens: with three
// points and two entries, point 2 stays as it was.
void TowerLingPaiManager::ParseTokens(const nlohmann::ordered_json& list) {
    RW_PATCH_STATIC(TowerLingPaiManager, ParseTokens, list);
    if (!list.is_array()) return;
    // The index is capped at INT32_MAX so that the cast cannot turn it negative.
    for (std::size_t i = 0; i < list.size(); ++i)
        SetTokens(static_cast<std::int32_t>(std::min<std::size_t>(i, INT32_MAX)), ParseToken(list[i]));
}

// Writes the form that ParseTokens reads, one array per point. A point without tokens is written
// as [] so that later points keep their index: a token on point 1 alone gives [[],[{...}]].
nlohmann::ordered_json TowerLingPaiManager::SyncTokens() {
    RW_PATCH_STATIC(TowerLingPaiManager, SyncTokens);
    nlohmann::ordered_json out = nlohmann::ordered_json::array();
    if (!sp_tokens_sized) return out;
    for (const TokenList& list : sp_tokens) {
        // Made as an array explicitly, since a default json value is null and an empty point would
        // be written that way.
        nlohmann::ordered_json point = nlohmann::ordered_json::array();
        for (const auto& token : list) {
            if (!token) continue;
            nlohmann::ordered_json t = nlohmann::ordered_json::object();
            t["tkId"] = token->tokenId;
            t["tkLevel"] = token->tokenLevel;
            t["tkSuperposition"] = token->superposition;
            point.push_back(std::move(t));
        }
        out.push_back(std::move(point));
    }
    return out;
}
