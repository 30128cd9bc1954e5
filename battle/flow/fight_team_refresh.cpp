// FightTeam's level refresh: the scripts report a changed level, star, quality, breakthrough or
// degree of a soldier id, and the slots holding it agree again (slot data, the unit standing
// there, the slot model, the label, the saved team). The members differ only in their entries
// of one table (Rule): which entries they visit, what they write, what an empty model anchor
// does, whether they rebuild, label and save.
#include <functional>

#include "battle/flow/fight_team.h"
#include "battle/flow/grid_template.h"
#include "battle/flow/slot_model.h"
#include "battle/flow/slot_tips.h"
#include "battle/units/fast_caster_cache_extend.h"
#include "battle/units/hero.h"
#include "battle/units/i_tower_links.h"
#include "config/generated/records/hero.h"
#include "platform/core/transform.h"

namespace {

using SlotData = FightTeam::SlotData;

// How far Run goes through the matching entries: First ends after one entry, with or without a
// unit; UntilUnit passes entries without a unit and ends at the first that has one; All goes on to
// the end of the team.
enum class Visit { First, UntilUnit, All };
// What an entry whose model anchor has no unit does: goes on as usual (the unit steps find
// nothing), skips the unit, model and label steps, or ends the visit without saving.
enum class Empty { Go, Skip, Stop };
// Init rebuilds the slot model from the saved entry. InitModels rebuilds it from the slot model's
// own fields, so it shows what the model step has just written.
enum class Rebuild { None, Init, InitModels };
// Never, after an entry whose unit was reached, or once at the end (also when nothing matched).
enum class Save { None, OnUnit, AtEnd };

// The defaults make the narrowest update: first match only, stop when no unit stands there, no
// rebuild, no label, no save. An empty function means that its step is skipped. The members below
// name the fields in designated initializers, which must follow the declaration order, so moving a
// field here breaks them.
struct Rule {
    Visit visit = Visit::First;
    Empty empty = Empty::Stop;
    std::function<void(SlotData&)> data;
    std::function<void(Hero&)> unit;  // the first child, or every child with everyChild
    bool everyChild = false;
    // Runs inside the unit loop, which is entered only when a unit function is set. A rule that
    // wants just the attributes therefore still passes a function that does nothing.
    bool attrs = false;  // the unit's base attributes assembled again, full HP
    std::function<void(SlotModel&)> model;
    Rebuild rebuild = Rebuild::None;
    bool label = false;
    Save save = Save::None;
    // Moves the save ahead of the unit steps and replaces the later one of Save::OnUnit, so the
    // team is written once and not twice.
    bool saveBeforeUnit = false;
};

// A child without a Hero gives nullptr as well, and the caller passes over it.
Hero* UnitOf(engine::Transform* child) {
    return child ? FastCasterCacheExtend::FastGetCache<Hero>(child->GetGameObject()) : nullptr;
}

// The breakthrough effects of a hero unit of a hero row (outside hang-up mode and tower defence).
void BreachEffects(Hero& h, bool anyUnit, bool faZhen) {
    // Tower heroes are turned away first, even when anyUnit is set; anyUnit lifts just the checks
    // of the next line.
    if (BattleLinks::Tower().IsTowerHero(h)) return;
    if (!anyUnit && (!h.BHero() || !h.HasTbHero() || h.IsHangUpMode())) return;
    // A unit without a hero row passes 0 as the row id.
    h.showBreachLevEff(h.qualityLv, h._breachLev, h.TbHero() ? h.TbHero()->Id : 0);
    if (faZhen) h.SetFaZhenEffect();
}

// One entry: false ends the visit.
bool Apply(FightTeam& team, const Rule& r, std::size_t i, bool& reachedUnit) {
    SlotData& e = team.teamData[i];
    // The entry is written before the anchor is looked at, so it holds the new value in memory
    // even when the slot has no unit and the visit ends right after.
    if (r.data) r.data(e);
    // teamData and slotTemplate are matched by index, but teamData may be longer; an entry past
    // the last slot is treated as one without anchor and model.
    GridTemplate* grid = i < team.slotTemplate.size() ? team.slotTemplate[i].get() : nullptr;
    engine::Transform* anchor = grid ? grid->modelTran.Get() : nullptr;
    SlotModel* model = grid ? grid->slotModel.Get() : nullptr;
    // Any child under the anchor counts as a unit here, also one on which UnitOf finds no Hero.
    const bool hasUnit = anchor && anchor->ChildCount() > 0;
    if (!hasUnit && r.empty == Empty::Stop) return false;
    const bool unitSteps = hasUnit || r.empty == Empty::Go;
    if (unitSteps) {
        if (r.saveBeforeUnit) team._saveTeamData();
        // The steps run in a fixed order: save if asked, units, slot model, rebuild, label. The
        // attributes are assembled after the unit function, since they are computed from the
        // values it sets.
        for (int c = 0, n = anchor ? anchor->ChildCount() : 0; c < n && r.unit; ++c) {
            if (Hero* h = UnitOf(anchor->GetChild(c))) {
                r.unit(*h);
                if (r.attrs) h->InitAttrsData(1.0f);
            }
            // Without everyChild the loop ends after the first child, even if that child had no
            // Hero.
            if (!r.everyChild) break;
        }
        // The model's fields have to be set before a rebuild, because InitModels below reads them
        // back as its arguments.
        if (model && r.model) r.model(*model);
        if (model && r.rebuild == Rebuild::Init)
            model->Init(e._soldierId, 0, false, e._soldierLv, e.soldierDegree, e._soldierQualityLv,
                        e._soldierStarLv, e.id, e._soldierBreachLv, false, nullptr, nullptr, nullptr, 1.0f);
        else if (model && r.rebuild == Rebuild::InitModels)
            model->InitModels(model->modelTid, 0, false, model->modelLv, model->modelDegree,
                              model->modelQualityLv, model->modelStarLv, model->modelBreachLv, nullptr,
                              false);
        // Entry ids count from 1 and the labels from 0: the entry with id 4 owns label 3. A slot
        // without a unit keeps its label as it is.
        if (r.label && model && hasUnit)
            SlotTips::Get().SetModelLv(e.id - 1, model->modelTid, model->modelLv);
    }
    if (hasUnit) reachedUnit = true;
    // A rule with saveBeforeUnit has already saved above and is left out here.
    if (r.save == Save::OnUnit && hasUnit && !r.saveBeforeUnit) team._saveTeamData();
    if (r.visit == Visit::First) return false;
    if (r.visit == Visit::UntilUnit && hasUnit) return false;
    return true;
}

void Run(FightTeam& team, const Rule& r, const std::function<bool(const SlotData&)>& matches) {
    bool reachedUnit = false;
    for (std::size_t i = 0; i < team.teamData.size(); ++i) {
        // The match is tested right before an entry is applied, so it sees what earlier entries of
        // the same run have changed.
        if (!matches(team.teamData[i])) continue;
        if (!Apply(team, r, i, reachedUnit)) break;
    }
    // Reached after a break too. One save covers all entries of the run, where OnUnit saves once
    // for each entry with a unit.
    if (r.save == Save::AtEnd) team._saveTeamData();
}

// The id is captured by value, so the returned function stays valid after this call.
std::function<bool(const SlotData&)> Id(std::int32_t id) {
    return [id](const SlotData& e) { return e._soldierId == id; };
}

}  // namespace

// If entries 2, 5 and 7 hold the id and only 5 and 7 have a unit, entry 2 gets just the new level
// in its data, entry 5 gets unit, model, label and save, and entry 7 is not reached. If no entry
// has a unit, the levels change in memory and nothing is saved.
void FightTeam::UpdateHeroLv(std::int32_t id, std::int32_t lv) {
    RW_PATCH(FightTeam, UpdateHeroLv, id, lv);
    Run(*this,
        {.visit = Visit::UntilUnit,
         .empty = Empty::Skip,
         .data = [lv](SlotData& e) { e._soldierLv = lv; },
         .unit = [lv](Hero& h) { h.level = lv; },
         .attrs = true,
         .model = [lv](SlotModel& m) { m.modelLv = lv; },
         .label = true,
         .save = Save::OnUnit},
        Id(id));
}

void FightTeam::updateSeatLv(std::int32_t id, std::int32_t lv, std::int32_t seat) {
    RW_PATCH(FightTeam, updateSeatLv, id, lv, seat);
    // The lower bound is tested first, so the cast to an unsigned type never sees a negative seat.
    if (seat < 1 || static_cast<std::size_t>(seat) > teamData.size()) return;
    const Rule rule{.visit = Visit::First,
                    .empty = Empty::Skip,
                    .data = [lv](SlotData& e) { e._soldierLv = lv; },
                    .unit = [lv](Hero& h) { h.level = lv; },
                    .attrs = true,
                    .model = [lv](SlotModel& m) { m.modelLv = lv; },
                    .label = true};
    bool reachedUnit = false;
    // The seat picks the entry, so Apply is called directly and not through Run's id search. Seat
    // 1 is entry 0.
    Apply(*this, rule, static_cast<std::size_t>(seat - 1), reachedUnit);
    // The rule itself carries no save: the team is saved here whether or not a unit stands on the
    // seat.
    _saveTeamData();
}

// With the default visit only the first entry of this id is touched. If no unit stands there, the
// new star level stays in memory, and unit, model and save are left out.
void FightTeam::UpdateModelStarLv(std::int32_t id, std::int32_t starLv) {
    RW_PATCH(FightTeam, UpdateModelStarLv, id, starLv);
    Run(*this,
        {.data = [starLv](SlotData& e) { e._soldierStarLv = starLv; },
         .unit = [starLv](Hero& h) { h.starLv = starLv; },
         .attrs = true,
         .model = [starLv](SlotModel& m) { m.modelStarLv = starLv; },
         .save = Save::OnUnit},
        Id(id));
}

// Star, level and quality go to the entry, the unit and the slot model before Init runs. Init
// takes its arguments from the entry, so the data step must have written all three by then. As in
// UpdateModelStarLv, an entry without a unit ends the update.
void FightTeam::HeroResetUpdateModelInfo(std::int32_t id, std::int32_t star, std::int32_t level,
                                         std::int32_t quality) {
    RW_PATCH(FightTeam, HeroResetUpdateModelInfo, id, star, level, quality);
    Run(*this,
        {.data =
             [=](SlotData& e) {
                 e._soldierStarLv = star;
                 e._soldierLv = level;
                 e._soldierQualityLv = quality;
             },
         .unit =
             [=](Hero& h) {
                 h.starLv = star;
                 h.level = level;
                 h.qualityLv = quality;
             },
         .attrs = true,
         .model =
             [=](SlotModel& m) {
                 m.modelStarLv = star;
                 m.modelLv = level;
                 m.modelQualityLv = quality;
             },
         .rebuild = Rebuild::Init,
         .label = true,
         .save = Save::OnUnit},
        Id(id));
}

void FightTeam::HeroResetUpdateOtherModelInfo(std::int32_t id) {
    RW_PATCH(FightTeam, HeroResetUpdateOtherModelInfo, id);
    // No value is written: the empty unit function is there so that the loop runs and the
    // attributes are assembled again, with full HP. The visit covers all entries of the id up to
    // the first that has no unit.
    Run(*this, {.visit = Visit::All, .unit = [](Hero&) {}, .attrs = true}, Id(id));
}

void FightTeam::ReloadHeroBreachEff() {
    RW_PATCH(FightTeam, ReloadHeroBreachEff);
    // Picks entries by range and not by one id: 201 is visited, 200 is not. The stored values are
    // only read to show the effects again.
    Run(*this, {.visit = Visit::All, .unit = [](Hero& h) { BreachEffects(h, false, true); }},
        [](const SlotData& e) { return e._soldierId > 200; });
}

// Empty::Go lets the rebuild reach slots that have no figure yet. Units and slot model get no
// direct write, since Init passes on the values of the entry. The team is not saved here.
void FightTeam::reloadHeroBreachLv(std::int32_t heroId, std::int32_t BreachLv) {
    RW_PATCH(FightTeam, reloadHeroBreachLv, heroId, BreachLv);
    Run(*this,
        {.visit = Visit::All,
         .empty = Empty::Go,
         .data =
             [BreachLv](SlotData& e) {
                 e._soldierBreachLv = BreachLv;
                 // Init below receives degree and star from this entry, so a 0 in either is raised
                 // to 1 first; a star level of 3 stays 3.
                 if (e.soldierDegree == 0) e.soldierDegree = 1;
                 if (e._soldierStarLv == 0) e._soldierStarLv = 1;
             },
         .rebuild = Rebuild::Init},
        Id(heroId));
}

void FightTeam::UpdateModelBreachLv(std::int32_t id, std::int32_t breachLv) {
    RW_PATCH(FightTeam, UpdateModelBreachLv, id, breachLv);
    Run(*this,
        {.data = [breachLv](SlotData& e) { e._soldierBreachLv = breachLv; },
         .unit =
             [breachLv](Hero& h) {
                 h._breachLev = breachLv;
                 // Called here and not through the attrs flag, because that flag would assemble
                 // the attributes after the effects; in this order the effects come last.
                 h.InitAttrsData(1.0f);
                 BreachEffects(h, true, false);
             },
         .model = [breachLv](SlotModel& m) { m.modelBreachLv = breachLv; },
         .save = Save::OnUnit,
         .saveBeforeUnit = true},
        Id(id));
}

// Covers all figures of a slot, not just the first, and all entries of the id, with or without a
// figure. The single save at the end runs even when no entry matched.
void FightTeam::UpdateModelQualityLv(std::int32_t id, std::int32_t qualityLv) {
    RW_PATCH(FightTeam, UpdateModelQualityLv, id, qualityLv);
    Run(*this,
        {.visit = Visit::All,
         .empty = Empty::Go,
         .data = [qualityLv](SlotData& e) { e._soldierQualityLv = qualityLv; },
         .unit = [qualityLv](Hero& h) { h.qualityLv = qualityLv; },
         .everyChild = true,
         .attrs = true,
         .model = [qualityLv](SlotModel& m) { m.modelQualityLv = qualityLv; },
         .save = Save::AtEnd},
        Id(id));
}

// There is no unit step: the degree is written to the slot model, and InitModels then builds the
// figures from it.
void FightTeam::UpdateModelDegree(std::int32_t id, std::int32_t degree) {
    RW_PATCH(FightTeam, UpdateModelDegree, id, degree);
    Run(*this,
        {.visit = Visit::All,
         .empty = Empty::Go,
         .data = [degree](SlotData& e) { e.soldierDegree = degree; },
         .model = [degree](SlotModel& m) { m.modelDegree = degree; },
         .rebuild = Rebuild::InitModels,
         .save = Save::AtEnd},
        Id(id));
}

// Raises what is shown, not what is stored: the entry is read as const and nothing is saved. With
// a minimum of 5, a level 3 soldier slot is rebuilt at level 5, and slots of level 5 or more stay
// as they are.
void FightTeam::ForceUpdateSoldierLv(std::int32_t minLevel) {
    RW_PATCH(FightTeam, ForceUpdateSoldierLv, minLevel);
    constexpr std::int32_t kHasUnits = 2;
    constexpr std::int32_t kSoldier = static_cast<std::int32_t>(GlobalData::SoldierType::Soldier);
    // Both lists are indexed with i, so the shorter one sets the end.
    for (std::size_t i = 0; i < teamData.size() && i < slotTemplate.size(); ++i) {
        const SlotData& e = teamData[i];
        if (e.status != kHasUnits || e._soldierLv >= minLevel) continue;
        SlotModel* model = slotTemplate[i] ? slotTemplate[i]->slotModel.Get() : nullptr;
        if (!model || model->modelType != kSoldier) continue;
        // Copied into a local because the callback needs it and must not depend on the entry still
        // being there when it runs. Label positions start at 0.
        const std::int32_t index = e.id - 1;
        model->InitModels(
            model->modelTid, 0, false, minLevel, model->modelDegree, model->modelQualityLv,
            model->modelStarLv, model->modelBreachLv,
            [index](std::int32_t, Hero*, SlotModel* sm) {
                // The label is set from the callback, so it shows the id and level the slot model
                // holds once the figures are built.
                if (sm) SlotTips::Get().SetModelLv(index, sm->modelTid, sm->modelLv);
            },
            false);
    }
}
