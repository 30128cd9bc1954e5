// FightTeam: the bought battle buffs a stage start applies, and the effects put away at the next
// start.

#include <charconv>
#include <memory>
#include <string_view>

#include "battle/flow/fight_team.h"
#include "battle/units/fast_caster_cache_extend.h"
#include "battle/units/i_buffs_links.h"
#include "battle/units/i_caster.h"
#include "battle/units/i_presentation_links.h"
#include "config/data_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "util/game_utility.h"
#include "util/p.h"

// A purchase that has already run out is ignored and leaves any earlier entry for that id alone. A
// valid one overwrites the stored time, even with an earlier one.
void FightTeam::SetBuyBuff(const std::string& buffId, std::int64_t expireTs) {
    RW_PATCH(FightTeam, SetBuyBuff, buffId, expireTs);
    if (expireTs <= GameUtility::GetCurrentTimestamp()) return;
    if (!m_buyBuffIds) m_buyBuffIds = std::make_unique<tsl::ordered_map<std::string, std::int64_t>>();
    (*m_buyBuffIds)[buffId] = expireTs;
}

std::vector<std::string> FightTeam::GetBuyBuffList() {
    RW_PATCH(FightTeam, GetBuyBuffList);
    std::vector<std::string> ids;
    if (!m_buyBuffIds) return ids;
    const std::int64_t now = GameUtility::GetCurrentTimestamp();
    // Expired entries are passed over but stay in the map. An entry whose time equals now counts
    // as expired, which matches the test in SetBuyBuff. The ids come out in the order they were
    // first inserted.
    for (const auto& [id, expire] : *m_buyBuffIds)
        if (expire > now) ids.push_back(id);
    return ids;
}

void FightTeam::addBuyBuffToHero(engine::GameObject* target) {
    RW_PATCH(FightTeam, addBuyBuffToHero, target);
    ICaster* caster = target ? FastCasterCacheExtend::FastGetCache<ICaster>(target) : nullptr;
    for (const std::string& text : GetBuyBuffList()) {
        std::int32_t id = 0;
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), id);
        // Both tests are needed: "12a" parses as 12 without an error, but end stops at the "a", so
        // the text is refused.
        if (ec != std::errc() || end != text.data() + text.size()) {
            // The scripts hand decimal ids; anything else is skipped rather than parsed as 0.
            P::LogError("addBuyBuffToHero: bought buff id \"" + text + "\" is not a whole number");
            continue;
        }
        // Tested after the parse, so a malformed id is logged even when the target has no caster.
        if (!caster) continue;
        IBuffsLinks& buffs = BattleLinks::Buffs();
        if (std::shared_ptr<::Buff> buff = buffs.SpawnBuff(id, *caster))
            buffs.ApplySpawnedBuff(*buff, 0, true);
    }
}

void FightTeam::AddClearEffectId(std::int32_t _effectId, engine::Transform* _haCode) {
    RW_PATCH(FightTeam, AddClearEffectId, _effectId, _haCode);
    // One transform is kept per effect id; registering the same id again replaces the earlier one,
    // which is then not hidden by ClearEffectIds.
    mClearEffectIds[_effectId] = _haCode;
}

void FightTeam::ClearEffectIds() {
    RW_PATCH(FightTeam, ClearEffectIds);
    if (mClearEffectIds.empty()) return;
    // The map is taken first: hiding an effect may register another one for the next start.
    auto entries = std::move(mClearEffectIds);
    // A moved-from map has no guaranteed content, so it is emptied explicitly before new entries
    // can arrive.
    mClearEffectIds.clear();
    for (const auto& [effectId, transform] : entries) {
        engine::Transform* effect = transform.Get();
        if (!effect || !DataManager::Instance().GetEffectById(effectId)) continue;
        BattleLinks::Presentation().HideEffect(effectId, effect->GetGameObject());
    }
}
