// The tower climb's revives (one dead hero of the run at random, or up to a count with an HP
// share), the run's buffs given to a revived hero, and the tombstones of heroes that fell on
// earlier layers.
#include <algorithm>
#include <memory>
#include <utility>

#include "battle/flow/game_ctrl.h"
#include "battle/flow/slot.h"
#include "battle/flow/slot_model.h"
#include "battle/skills/skill_releaser.h"
#include "battle/targeting/fight_task_log.h"
#include "battle/units/i_presentation_links.h"
#include "config/data_manager.h"
#include "config/generated/records/buff.h"
#include "config/generated/records/hero.h"
#include "config/generated/records/skill.h"
#include "config/generated/records/tower_buff.h"
#include "modes/tower/tower_climb.h"
#include "modes/tower/tower_detail.h"
#include "modes/tower/tower_row_kinds.h"
#include "modes/tower/tower_scripts.h"
#include "platform/base/random.h"

namespace {

using tower_detail::Fire;
using tower_detail::FireInt;
using tower_detail::FireValues;
using tower_detail::kAttrBuff;
using tower_detail::kBattleBuff;

constexpr std::int32_t kOpenSlot = 3;

// A dead hero that may be revived; seat is the slot id it prefers, and -1 stands for no seat.
struct Candidate {
    std::int32_t id = 0;
    std::int32_t seat = -1;
};

// The dead heroes of the run in table order (none without the table); the counted revive leaves
// out those barred from revive.
std::optional<std::vector<Candidate>> DeadHeroes(const FightTeam* barred) {
    // A missing run table and a run without dead heroes give different results, but both revive
    // overloads answer them alike, with a null hero.
    const std::optional<std::vector<TowerScripts::RunHero>> heroes = TowerScripts::RunHeroes();
    if (!heroes) return std::nullopt;
    std::vector<Candidate> dead;
    for (const TowerScripts::RunHero& h : *heroes) {
        if (!h.isDead) continue;
        // A null team switches the filter off, which is how the single revive reaches barred
        // heroes too.
        if (barred && barred->DisabledReviveHeroLists.count(h.id)) continue;
        dead.push_back({h.id, h.seat});
    }
    return dead;
}

// The slot a revived hero goes into: among the usable slots that are open (status 3) and empty,
// the one of its seat, else the first; null when none is.
GridTemplate* ReviveSlot(FightTeam& team, std::int32_t seat) {
    const GameCtrl* ctrl = GameCtrl::Instance();
    // The smallest of the three counts keeps the index inside both arrays: six positions, six
    // templates and four usable slots give 4. A negative count is raised to 0 before the cast,
    // which would otherwise make it huge. Without a controller the result is 0 and no slot is
    // found.
    const std::size_t usable =
        std::min({team.slotPos.size(), team.slotTemplate.size(),
                  static_cast<std::size_t>(std::max(0, ctrl ? ctrl->CanUseSlotNum() : 0))});
    GridTemplate* first = nullptr;
    for (std::size_t i = 0; i < usable; ++i) {
        GridTemplate* grid = team.slotTemplate[i].get();
        const ::Slot* slot = grid ? grid->slot.Get() : nullptr;
        const SlotModel* model = grid ? grid->slotModel.Get() : nullptr;
        if (!slot || !model || slot->status != kOpenSlot || model->modelTid != 0) continue;
        // A seat match wins at once, while the first free slot is kept as the fallback. With slots
        // 2 and 5 free, seat 5 gets slot 5 and seat 3 gets slot 2.
        if (slot->id == seat) return grid;
        if (!first) first = grid;
    }
    return first;
}

}  // namespace

// Revives one random dead hero. The callback hears the outcome either way: from OnRevived with the
// hero, or from here with null when nothing could be started, so a caller can hang its next step
// on it.
void TowerClimb::ReviveBabelHero(const lua::LuaRef& allBuffList, HeroCallback callback) {
    RW_PATCH_OVERLOAD(TowerClimb, ReviveBabelHero, 0, allBuffList, callback);
    const std::optional<std::vector<Candidate>> dead = DeadHeroes(nullptr);
    if (!dead || dead->empty()) {
        if (callback) callback(nullptr);
        return;
    }
    // The draw is used directly as an index, so the upper bound has to be exclusive: with three
    // dead heroes it gives 0, 1 or 2.
    const Candidate chosen =
        (*dead)[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(dead->size())))];
    GridTemplate* grid = ReviveSlot(m_team, chosen.seat);
    // The HP share of 0 has no effect here, because OnRevived applies it only to the counted
    // revive.
    if (!grid || !SpawnRevived(chosen.id, *grid, allBuffList, 0.0f, true, callback)) {
        if (callback) callback(nullptr);
    }
}

// Revives up to count heroes, and the callback runs for each of them, not once for the whole
// group. Heroes in DisabledReviveHeroLists are left out.
void TowerClimb::ReviveBabelHero(const lua::LuaRef& allBuffList, HeroCallback callback, std::int32_t count,
                                 float curRatioHp) {
    RW_PATCH_OVERLOAD(TowerClimb, ReviveBabelHero, 1, allBuffList, callback, count, curRatioHp);
    const std::optional<std::vector<Candidate>> dead = DeadHeroes(&m_team);
    // Nobody to revive, or nobody asked for: the caller hears so once.
    if (!dead || dead->empty() || count < 1) {
        if (callback) callback(nullptr);
        return;
    }
    std::vector<Candidate> chosen;
    // Drawing happens only when fewer are wanted than are dead, which also guarantees that the
    // loop ends. With two wanted of five, an index drawn again is thrown away and redrawn; with
    // five or more wanted, all are taken in table order.
    if (static_cast<std::size_t>(count) < dead->size()) {
        std::vector<int> drawn;
        while (drawn.size() < static_cast<std::size_t>(count)) {
            const int index = engine::Random::Range(0, static_cast<int>(dead->size()));
            if (std::find(drawn.begin(), drawn.end(), index) != drawn.end()) continue;
            drawn.push_back(index);
            chosen.push_back((*dead)[static_cast<std::size_t>(index)]);
        }
    } else {
        chosen = *dead;
    }
    for (const Candidate& c : chosen) {
        // Slots are searched again for each hero, so this relies on SlotModel::Init marking the
        // slot as taken through modelTid before the next round.
        GridTemplate* grid = ReviveSlot(m_team, c.seat);
        if (!grid || !SpawnRevived(c.id, *grid, allBuffList, curRatioHp, false, callback)) {
            // The first failure ends the batch with one null call. Heroes started earlier in the
            // loop still come back and report on their own.
            if (callback) callback(nullptr);
            return;
        }
    }
}

// True means only that the model's Init was started; the hero arrives later through OnRevived. On
// false the callback has not been touched, so the caller must report the failure itself.
bool TowerClimb::SpawnRevived(std::int32_t heroId, GridTemplate& grid, const lua::LuaRef& allBuffList,
                              float curRatioHp, bool single, HeroCallback callback) {
    const std::optional<TowerScripts::HeroData> data = TowerScripts::GetHeroDataById(heroId);
    SlotModel* model = grid.slotModel.Get();
    const ::Slot* slot = grid.slot.Get();
    if (!data || !model || !slot) return false;
    Hero::CleanCachedAttr();
    const std::int32_t slotId = slot->id;
    // The completion holds a Ref instead of the raw pointer, and OnRevived accepts a null model
    // from it.
    const engine::Ref<SlotModel> modelRef(model);
    model->Init(
        heroId, 0, false, data->level, 1, data->quality, data->star, slotId, data->breachLev, true, nullptr,
        nullptr,
        [modelRef, slotId, allBuffList, curRatioHp, single, callback](std::int32_t, Hero* hero, SlotModel*) {
            // The view that started the revive may be gone by now, so a new one is taken. If the
            // controller no longer exists, the completion ends here without the callback.
            auto climb = TowerClimb::Current();
            if (!climb) return;
            climb->OnRevived(hero, modelRef.Get(), slotId, allBuffList, curRatioHp, single, callback);
        },
        1.0f);
    return true;
}

// Finishes a revive in a fixed order: onto the player's side, attributes, buffs, HP share, then
// the events. The callback comes last, so whatever it starts, such as the march, finds the hero
// ready.
void TowerClimb::OnRevived(Hero* hero, SlotModel* model, std::int32_t slotId, const lua::LuaRef& allBuffList,
                           float curRatioHp, bool single, const HeroCallback& callback) {
    engine::Transform* root = model ? model->GetTransform() : nullptr;
    if (root && root->ChildCount() > 0) {
        engine::Transform* figure = root->GetChild(0);
        // Own heroes are found and counted as children of the player spawn, so the figure has to
        // leave its slot model to take part in the layer.
        figure->SetParent(m_team.playerSpawn.Get(), true);
        // The completion may bring no hero; it is then looked up on the figure itself.
        if (!hero) hero = FastCasterCacheExtend::FastGetCache<Hero>(figure->GetGameObject());
    }
    if (!hero) {
        if (callback) callback(nullptr);
        return;
    }
    // The base attributes come first, because ReviveBabelHeroBuff adds the run's buffs on top of
    // them.
    hero->UpdateFightAttrs();
    BattleLinks::Presentation().AddCameraTarget(*hero);
    ReviveBabelHeroBuff(allBuffList, hero);
    if (!single && curRatioHp > 0.0f) {
        // Set after the buffs, so the share is taken of the buffed maximum: MaxHp 2000 with a
        // ratio of 0.3 gives 600.
        hero->RefreshHp(hero->MaxHp() * curRatioHp);
        hero->ResetHp();
    }
    FightTaskLog::Instance().AddCharacterByCurrentFight(hero->ModelId(),
                                                        static_cast<std::int32_t>(TaskLogBattleTeam::Friend));
    FireValues("BabelReviveHero", slotId, hero->ModelId(), single);
    Fire("UpdateAliveSoldiers");
    Fire("UpdateHeroSkillIcon");
    FireInt("UpdateHeroDead", hero->ModelId());
    if (callback) callback(hero);
}

// Gives the newly built hero the run's buffs without the first-time test of ApplyFullBuffList, so
// attribute buffs and skills of each kind are granted. When the list is not a table, the hero's
// present buff list stays as it is.
void TowerClimb::ReviveBabelHeroBuff(const lua::LuaRef& allBuffList, Hero* heroJs) {
    RW_PATCH(TowerClimb, ReviveBabelHeroBuff, allBuffList, heroJs);
    if (!heroJs || !allBuffList.IsTable()) return;
    DataManager& dm = DataManager::Instance();
    heroJs->babelBuffList.emplace();
    SlotSkills skills;
    SlotAttrs attrs;
    for (const TowerScripts::BuffEntry& e : TowerScripts::BuffEntries(allBuffList)) {
        const ::tower_buff* row = dm.GetTownBuffBySkillId(e.buffId);
        // The same rule as Matches in the layer code: hero id 0 is for everyone, another id for
        // that hero alone.
        if (!row || (e.heroId != 0 && e.heroId != heroJs->ModelId())) continue;
        if (row->type == kAttrBuff)
            heroJs->AddBabelBuffAttr(e.buffId);
        else if (row->type == kBattleBuff) {
            if (const ::buff* b = dm.GetBuffById(row->skillId)) heroJs->babelBuffList->push_back(b->Id);
        } else if (const ::skill* skillRow = dm.GetSkillById(e.buffId))
            AddSkillToHero(&skills, &attrs, skillRow, row->buffLevel, heroJs);
    }
    // The normal attack is refreshed after the loop, when the list is complete, and only if a
    // battle buff was found.
    if (!heroJs->babelBuffList->empty())
        if (::SkillReleaser* releaser = heroJs->SkillReleaser()) releaser->RefreshNomalAttackSkill();
    // The effects are shown right here from local maps, apart from those that
    // TryAddBabelFightSkills gathers for its march.
    PlaySlotEffects(skills, attrs);
}

// Applies to Babel games only and needs the run table; otherwise no tombstone is made.
void TowerClimb::CreateTombstoneByBabel() {
    RW_PATCH(TowerClimb, CreateTombstoneByBabel);
    const GameCtrl* ctrl = GameCtrl::Instance();
    if (!ctrl || ctrl->gameType() != GameCtrl::GameType::Babel) return;
    const std::optional<std::vector<TowerScripts::RunHero>> heroes = TowerScripts::RunHeroes();
    if (!heroes) return;
    DataManager& dm = DataManager::Instance();
    for (const TowerScripts::RunHero& h : *heroes) {
        // A dead hero without a seat has no place for a stone.
        if (!h.isDead || h.seat == -1) continue;
        GridTemplate* grid = nullptr;
        // The seat is compared with the slot's id, not with the position in slotTemplate, so the
        // grid has to be searched for.
        for (const std::shared_ptr<GridTemplate>& g : m_team.slotTemplate)
            if (g && g->slot.Get() && g->slot.Get()->id == h.seat) {
                grid = g.get();
                break;
            }
        const ::hero* row = dm.SelfGetHeroById(h.id);
        // An effect id of 0 or below means the hero has no tombstone. It is skipped, as is one
        // whose slot or table row is not found, and the loop goes on with the next hero.
        if (!grid || !row || row->tombstoneEffect1 <= 0) continue;
        m_team.TryCreateTombstone(row->tombstoneEffect1, grid->transform.Get(), true, h.id);
    }
}
