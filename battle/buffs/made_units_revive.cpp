// Revives from the two sides' dead lists (Relive, with the tower climb's own revive behind the
// tower seam) and the extra life a unit keeps for a time (Relive1 with its timed handler). Every
// chance and choice draws from the battle's seeded generator, so a seed repeats its revives.
#include <algorithm>
#include <memory>
#include <string>
#include <variant>

#include <lua.hpp>

#include "battle/buffs/buff_factory.h"
#include "battle/buffs/buff_manager.h"
#include "battle/buffs/made_unit_buffs.h"
#include "battle/flow/enemy_dead_data.h"
#include "battle/flow/fight_team.h"
#include "battle/flow/game_ctrl.h"
#include "battle/flow/grid_template.h"
#include "battle/flow/slot_model.h"
#include "battle/skills/skill_releaser.h"
#include "battle/targeting/fight_task_log.h"
#include "battle/units/enemy.h"
#include "battle/units/hero.h"
#include "battle/units/i_battle_flow_links.h"
#include "battle/units/i_character.h"
#include "battle/units/i_presentation_links.h"
#include "battle/units/i_replay_links.h"
#include "battle/units/i_tower_links.h"
#include "battle/units/unit_messages.h"
#include "config/data_manager.h"
#include "config/generated/records/buff.h"
#include "config/generated/records/hero.h"
#include "config/generated/records/monster.h"
#include "config/generated/records/skill.h"
#include "foundation/base/text_parse.h"
#include "foundation/patch/patch_hook.h"
#include "platform/base/random.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "script/lua/lua_env.h"
#include "script/zlua_mgr.h"

namespace {

template <class... A>
void Fire(std::string_view message, const A&... values) {
    // A missing or disposed script environment drops the message without an error. The test has to
    // come first because each value is converted to a script reference by that same environment.
    ZluaMgr& mgr = ZluaMgr::Instance();
    const lua::LuaEnv* env = mgr.LuaEnv();
    if (!env || env->IsDisposed()) return;
    // A message without values takes its own branch, since an array of zero elements is not valid
    // C++.
    if constexpr (sizeof...(A) == 0) {
        mgr.FirLuaMsg(message, {});
    } else {
        const lua::LuaRef args[] = {env->Make(values)...};
        mgr.FirLuaMsg(message, args);
    }
}

// The revive's messages to the scripts, each recorded as the global event a playback tells the
// scripts again, as the unit's own death and HP messages are.
void FireReviveAliveSoldiers() {
    Fire("UpdateAliveSoldiers");
    UnitMessages::RecordGlobal(RecordedGlobalEventKind::UpdateAliveSoldiers, {});
}

void FireReviveHeroStands(std::int32_t slotModelTid, ICharacter& hero) {
    Fire("UpdateHeroDead", slotModelTid);
    UnitMessages::RecordGlobal(RecordedGlobalEventKind::UpdateHeroDead, {slotModelTid});
    // The numbers are read once, so the live message and its recorded copy carry the same values.
    // The caller restores the HP beforehand, which makes this the HP the hero stands up with.
    const std::int32_t id = hero.ModelId();
    const float hp = hero.Hp(), max = hero.MaxHp();
    Fire("UpdateHeroHp", id, hp, max);
    UnitMessages::RecordGlobal(RecordedGlobalEventKind::UpdateHeroHp, {id, hp, max});
}

// The revive completions ask this again when their model arrives, because the fight can end
// between the request and the completion.
bool Fighting() {
    const GameCtrl* ctrl = GameCtrl::Instance();
    return ctrl && ctrl->curGameStatus == GameCtrl::GameStatus::Fighting;
}

bool InBabel() {
    const GameCtrl* ctrl = GameCtrl::Instance();
    return ctrl && ctrl->gameType() == GameCtrl::GameType::Babel;
}

// A field of the script table "BabelMgr" (nil without the table or the scripts).
lua::LuaRef BabelField(std::string_view field) {
    const lua::LuaEnv* env = ZluaMgr::Instance().LuaEnv();
    if (!env || env->IsDisposed()) return {};
    const lua::LuaRef mgr = env->Global("BabelMgr");
    // Nil covers a missing environment, table and field alike, so callers need a single test on
    // the result.
    return mgr.IsTable() ? mgr.Get(field) : lua::LuaRef{};
}

// The entries of "currentRundUseHeros" whose "isDead" is true.
std::size_t BabelDeadHeroes() {
    const lua::LuaRef heroes = BabelField("currentRundUseHeros");
    if (!heroes.IsTable()) return 0;
    lua_State* L = heroes.State();
    std::size_t dead = 0;
    heroes.Push(L);
    lua_pushnil(L);
    // lua_next takes the key off the stack and pushes the next key and its value. The body must
    // remove just the value, leaving the key for the next step; one pop too many or too few breaks
    // the walk.
    while (lua_next(L, -2) != 0) {
        if (lua_istable(L, -1)) {
            lua_getfield(L, -1, "isDead");
            // Lua truth applies: anything but nil and false counts as dead, so a number 0 would
            // count as well.
            if (lua_toboolean(L, -1)) ++dead;
            lua_pop(L, 1);
        }
        lua_pop(L, 1);
    }
    // The last lua_next has already removed the key and pushed nothing, so the table is the one
    // item left to take off.
    lua_pop(L, 1);
    return dead;
}

std::int32_t SideOf(const ICharacter& caster) {
    return const_cast<ICharacter&>(caster).BHero() ? static_cast<std::int32_t>(TaskLogBattleTeam::Friend)
                                                   : static_cast<std::int32_t>(TaskLogBattleTeam::Enemy);
}

// The slot model of a formation slot (null for a slot beyond the formation).
SlotModel* SlotOf(std::int32_t slotId) {
    FightTeam* team = FightTeam::Instance();
    // Slot ids start at 1 while the vector starts at 0: slot 1 reads slotTemplate[0], and with
    // five slots both 0 and 6 return null. The test for less than 1 also keeps a negative id from
    // turning into a huge index in the cast.
    if (!team || slotId < 1 || static_cast<std::size_t>(slotId) > team->slotTemplate.size()) return nullptr;
    const auto& grid = team->slotTemplate[static_cast<std::size_t>(slotId - 1)];
    return grid ? grid->slotModel.Get() : nullptr;
}

// What a revive completion needs of the buff, which is recycled before it runs.
struct ReviveShow {
    std::int32_t effectId = 0;
    float ratio = 0.0f;
};

void RestoreHp(ICharacter& unit, float ratio) {
    // A ratio of 0 or less leaves the HP that the set-up gave the unit. Otherwise the ratio is
    // taken of the current maximum, so 0.3 with a maximum of 2000 refreshes to 600; the attributes
    // that decide the maximum must be in place before this call.
    if (ratio <= 0.0f) return;
    unit.RefreshHp(ratio * unit.MaxHp());
    unit.ResetHp();
}

}  // namespace

// ---- parse records

void Relive::Parse::Init(const ::buff& row) {
    // Empty columns have defaults: one unit revived, HP left as set up, and no substitute buff.
    _count = row.Attr1.empty() ? 1 : Rw::Tool::ParseInt32(row.Attr1);
    _ratio = row.Attr2.empty() ? 0.0f : Rw::Tool::ParseSingle(row.Attr2);
    _newBuffId = row.Attr3.empty() ? 0 : Rw::Tool::ParseInt32(row.Attr3);
}

void Relive1::Parse::Init(const ::buff& row) {
    // Unlike in Relive::Parse, there is no default here: an empty Attr1 goes to the parser as it
    // is. The effect ids stay as text and are passed on unparsed.
    rebornHpFactor = Rw::Tool::ParseSingle(row.Attr1);
    rebornEffectIds = row.Attr2;
}

// ---- Relive

std::vector<std::size_t> Relive::Choose(std::int32_t count, std::size_t keys) {
    RW_PATCH_STATIC(Relive, Choose, count, keys);
    std::vector<std::size_t> chosen;
    if (count <= 0 || keys == 0) return chosen;
    // When everyone fits, the whole list is returned in order and nothing is drawn. This keeps the
    // seeded sequence unchanged for later rolls, so adding a draw here would alter what a seed
    // replays.
    if (static_cast<std::size_t>(count) >= keys) {
        for (std::size_t i = 0; i < keys; ++i)
            chosen.push_back(i);
        return chosen;
    }
    // The count is below the number of keys here, so enough distinct positions exist for the loop
    // to end. With count 2 and 5 keys, draws of 3, 3 and 1 give {3, 1}: the repeated 3 costs a
    // draw but is not stored.
    while (chosen.size() < static_cast<std::size_t>(count)) {
        const auto at = static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(keys)));
        if (std::find(chosen.begin(), chosen.end(), at) == chosen.end()) chosen.push_back(at);
    }
    return chosen;
}

// The two sides use different keys: heroes are listed by formation slot, enemies by model id,
// matching what ReviveHero and ReviveEnemey look up. Choose picks by position, so the order of
// this list is part of what a seed repeats.
std::vector<std::int32_t> Relive::DeadKeys(bool hero) {
    RW_PATCH_STATIC(Relive, DeadKeys, hero);
    std::vector<std::int32_t> keys;
    FightTeam* team = FightTeam::Instance();
    if (!team) return keys;
    if (hero) {
        // Being listed is enough to count as dead here, since ReviveHero erases the entry. The
        // disabled list holds model ids rather than slots, so the slot is translated first; a slot
        // without a model is checked as 0.
        for (const auto& [slot, at] : team->HeroDeadHeroSoltIdList) {
            const SlotModel* model = SlotOf(slot);
            const std::int32_t tid = model ? model->modelTid : 0;
            if (!team->DisabledReviveHeroLists.contains(tid)) keys.push_back(slot);
        }
    } else {
        for (const auto& [modelId, dead] : team->EnemeyDeadHeroSoltIdList)
            if (dead.IsDead && !team->DisabledReviveEnemyLists.contains(modelId)) keys.push_back(modelId);
    }
    return keys;
}

void Relive::OnApplyBuff(std::int32_t skillId) {
    RW_PATCH(Relive, OnApplyBuff, skillId);
    const auto parse = GetBuffParams<Parse>();
    if (!parse) return;
    ICaster* by = mBuffCaster();
    // The caster's side decides whose dead are revived. These guards come before the roll, so a
    // caster that is dead, hanging up or not a character uses no random number.
    auto* caster = by && by->MCasterType() == CasterType::Character ? dynamic_cast<ICharacter*>(by) : nullptr;
    if (!caster || caster->InHangUp() || caster->BDead()) return;
    // Kept as the data was balanced on it: a probability of 0 still revives one time in 100.
    const std::int32_t f = engine::Random::Range(0, 100);
    // The draw is 0 to 99 and an equal value passes: a probability of 0.5 stops 51 to 99 and lets
    // 0 to 50 through, 51 results in 100.
    if (100.0f * mBuffProb() < static_cast<float>(f)) return;
    const bool hero = caster->BHero();
    const std::vector<std::int32_t> keys = DeadKeys(hero);
    // In the tower climb the scripts' own hero list decides whether there is anyone to revive;
    // elsewhere the filtered keys do.
    const std::size_t deciding = InBabel() ? BabelDeadHeroes() : keys.size();
    if (deciding < 1) {
        // With nobody to revive, the buff can turn into another one instead. An id below 1 means
        // no substitute is configured, and the application ends.
        if (parse->_newBuffId < 1) return;
        const ::skill* row = DataManager::Instance().GetSkillById(skillId);
        std::shared_ptr<Buff> substitute =
            BuffFactory::SpawnBuff(parse->_newBuffId, caster, row ? row->Form.get() : nullptr,
                                   row ? row->CenterPoint.get() : nullptr, false);
        if (!substitute) return;
        // The substitute takes over this buff's hit damage share and targets, and must have both
        // before ApplyBuff runs its effect. A missing skill row only leaves its form and centre
        // point null.
        substitute->SetSkillHitDamagePer(skillHitDamagePer());
        substitute->SetTargets(buffTargets());
        substitute->ApplyBuff(skillId, true);
        return;
    }
    // An enemy caster takes this path in every game type; only heroes have the separate tower
    // revive below.
    if (!hero) return ReliveEnmey(caster, skillId, *parse, keys);
    if (!InBabel()) return ReliveHero(caster, skillId, *parse, keys);
    const lua::LuaRef buffs = BabelField("allSelectBuffList");
    if (buffs.IsNil()) return;
    const std::int32_t buffId = GetBuffId();
    // The completion holds the caster through a live reference and copies the ids, because neither
    // the buff nor the caster can be counted on when it runs.
    LiveRef<ICharacter> from(caster);
    BattleLinks::Tower().ReviveBabelHero(
        &buffs,
        [from, skillId, buffId](ICharacter* revived) {
            if (revived) {
                // A caster that is gone by now costs only the log entry; the revived unit still
                // starts fighting and is announced.
                if (ICharacter* c = from.Get(); c && c->MBuffManager())
                    FightTaskLog::Instance().RegisterBuffDataByTeam(
                        skillId, buffId, c->OnDeformersOwenModelId(), revived->ModelId(),
                        BuffTypeEnum::NewRelive, SideOf(*c));
                if (FightTeam* team = FightTeam::Instance())
                    team->ClearTombstonsEffect(true, revived->ModelId());
                revived->StartFight(false);
                MadeUnits::Made(MadeKind::Revive, *revived);
            }
            // Sent even when no unit came back, so the scripts refresh their count in either case.
            FireReviveAliveSoldiers();
        },
        parse->_count, parse->_ratio);
}

void Relive::ReliveHero(ICharacter* _character, std::int32_t _skillId, const Parse& p,
                        const std::vector<std::int32_t>& _deadKeys) {
    RW_PATCH(Relive, ReliveHero, _character, _skillId, p, _deadKeys);
    // The keys are a list of their own, not the live map, so ReviveHero can erase map entries
    // while this loop runs.
    for (std::size_t at : Choose(p._count, _deadKeys.size())) {
        const std::int32_t revived = ReviveHero(_deadKeys[at], false, p._ratio);
        // A result of 0 means nothing was revived and is not logged. The log entry is written at
        // the request, not when the model appears.
        if (revived > 0 && _character && _character->MBuffManager())
            FightTaskLog::Instance().RegisterBuffDataByTeam(_skillId, GetBuffId(),
                                                            _character->OnDeformersOwenModelId(), revived,
                                                            BuffTypeEnum::NewRelive, SideOf(*_character));
    }
}

void Relive::ReliveEnmey(ICharacter* _character, std::int32_t _skillId, const Parse& p,
                         const std::vector<std::int32_t>& _deadKeys) {
    RW_PATCH(Relive, ReliveEnmey, _character, _skillId, p, _deadKeys);
    // Chosen keys are distinct, so no enemy is revived twice by one application.
    for (std::size_t at : Choose(p._count, _deadKeys.size()))
        ReviveEnemey(_deadKeys[at], false, p._ratio);
}

// Returns the model id of the slot, or 0 when the slot has no dead entry or no slot model. The
// result is known at once, while the hero itself is finished in the completion given to
// InitModels.
std::int32_t Relive::ReviveHero(std::int32_t _soltId, bool _isResetSkill, float _ratioHp) {
    RW_PATCH(Relive, ReviveHero, _soltId, _isResetSkill, _ratioHp);
    FightTeam* team = FightTeam::Instance();
    if (!team) return 0;
    const auto dead = team->HeroDeadHeroSoltIdList.find(_soltId);
    if (dead == team->HeroDeadHeroSoltIdList.end()) return 0;
    SlotModel* slot = SlotOf(_soltId);
    if (!slot) return 0;
    Hero::CleanCachedAttr();
    const std::int32_t modelTid = slot->modelTid;
    if (modelTid != 0) {
        // The place of death is copied out because the entry is erased at the end of this method.
        // The height is set to 0, so (3, 1.5, 7) becomes (3, 0, 7).
        engine::Vector3 at = dead->second;
        at.y = 0.0f;
        // Copied for the completion, which must not read the buff's own fields.
        const ReviveShow show{mEffectId(), _ratioHp};
        slot->InitModels(
            modelTid, 0, false, slot->modelLv, slot->modelDegree, slot->modelQualityLv, slot->modelStarLv,
            slot->modelBreachLv,
            [at, show](std::int32_t, Hero* hero, SlotModel* model) {
                if (!hero) return;
                // The fight ended while the model was on its way, so the hero is recycled before
                // it is placed, shown or announced.
                if (!Fighting()) return hero->Recycle();
                FightTeam* owner = FightTeam::Instance();
                if (owner && owner->playerSpawn) hero->Transform()->SetParent(owner->playerSpawn.Get(), true);
                hero->SetPosition(at);
                BattleLinks::Presentation().ShowEffect(show.effectId, hero, hero);
                // The attributes must be brought up to date before RestoreHp, which takes its
                // share of the maximum HP. The stand-up message follows both, so it reports the
                // restored value.
                hero->UpdateFightAttrs();
                RestoreHp(*hero, show.ratio);
                BattleLinks::Presentation().AddCameraTarget(*hero);
                if (owner) owner->ClearTombstonsEffect(true, hero->ModelId());
                FireReviveHeroStands(model ? model->modelTid : 0, *hero);
                hero->StartFight(false);
                FireReviveAliveSoldiers();
                MadeUnits::Made(MadeKind::Revive, *hero);
            },
            true);
    }
    team->ClearTombstonsEffect(true, modelTid);
    // Erased at once and not in the completion, so a second revive of the same slot finds no entry
    // and returns 0. The erase ends the use of the iterator taken above.
    team->HeroDeadHeroSoltIdList.erase(_soltId);
    return modelTid;
}

void Relive::ReviveEnemey(std::int32_t _modelId, bool _isResetSkill, float _ratioHp) {
    RW_PATCH(Relive, ReviveEnemey, _modelId, _isResetSkill, _ratioHp);
    FightTeam* team = FightTeam::Instance();
    if (!team) return;
    auto found = team->EnemeyDeadHeroSoltIdList.find(_modelId);
    if (found == team->EnemeyDeadHeroSoltIdList.end()) return;
    EnemeyDeadData& dead = found.value();
    Enemy::CleanCachedAttr();
    MadeUnitSetUp setUp;
    // The stored row type selects the kind of enemy to build: a hero row makes a PVP enemy, a
    // monster row a monster. With neither, the model name stays empty and no object is requested.
    if (const auto* row = std::get_if<const ::hero*>(&dead.HeroConfig); row && *row) {
        setUp.form = MadeUnitSetUp::Form::EnemyPvp;
        setUp.heroRow = *row;
        setUp.modelName = (*row)->model;
    } else if (const auto* monster = std::get_if<const ::monster*>(&dead.HeroConfig); monster && *monster) {
        setUp.form = MadeUnitSetUp::Form::EnemyMonster;
        setUp.monsterRow = *monster;
        setUp.modelName = (*monster)->model;
    }
    if (!setUp.modelName.empty()) {
        setUp.layerName = "Enemy";
        setUp.level = dead.Level;
        setUp.slot = dead.SoltId;
        setUp.degree = dead.Degree;
        setUp.quality = dead.Quality;
        setUp.star = dead.Star;
        setUp.breach = dead.Breach;
        setUp.weapon = dead.WeaponData;
        // The skins are copied into a collection of their own, shared by the copies of the set-up,
        // so the completion does not depend on the dead entry.
        setUp.skins = std::make_shared<HeroSkinCollection>(dead.Skins);
        setUp.position = dead.DeadPos;
        setUp.parent = dead.SpawnTran.Get();
        const ReviveShow show{mEffectId(), _ratioHp};
        BuffFactory::InstantiateObj(setUp.modelName, setUp.layerName, [setUp, show](engine::GameObject* go) {
            if (!go) return;
            // The fight is over: the unit goes back to its pool.
            if (!Fighting()) return MadeUnits::GiveBack(go, setUp.modelName, setUp.layerName);
            ICharacter* enemy = MadeUnits::SetUp(go, setUp);
            // A failed set-up also returns the object, under the same model and layer names it was
            // requested with.
            if (!enemy) return MadeUnits::GiveBack(go, setUp.modelName, setUp.layerName);
            enemy->SetPosition(setUp.position);
            BattleLinks::Presentation().ShowEffect(show.effectId, enemy, enemy);
            // The HP is restored before StartFight, so the enemy enters the fight with its share
            // already set.
            RestoreHp(*enemy, show.ratio);
            if (FightTeam* owner = FightTeam::Instance())
                owner->ClearTombstonsEffect(false, enemy->ModelId());
            enemy->StartFight(false);
            FireReviveAliveSoldiers();
            MadeUnits::Made(MadeKind::Revive, *enemy);
        });
    }
    team->ClearTombstonsEffect(false, _modelId);
    // The entry is kept and only its flag changes, which is enough for DeadKeys to leave this
    // enemy out until it is marked dead again.
    dead.IsDead = false;
}

// ---- Relive1

void Relive1::OnApplyBuff(std::int32_t skillId) {
    RW_PATCH(Relive1, OnApplyBuff, skillId);
    const auto parse = GetBuffParams<Parse>();
    if (!parse || IsInert()) return;
    ICaster* caster = mBuffCaster();
    const Units targets = buffTargets();
    for (ICharacter* unit : targets) {
        if (!unit) continue;
        // Each target has its own roll, so one application can reach some units and miss others. A
        // null target is skipped before the draw; a unit without a manager still uses one.
        const std::int32_t f = engine::Random::Range(0, 100);
        if (100.0f * mBuffProb() < static_cast<float>(f)) continue;
        BuffManager* manager = unit->MBuffManager();
        if (!manager) continue;
        manager->Relive1(GetBuffId(), buffRecoverTime(), mEffectId(), parse->rebornHpFactor,
                         parse->rebornEffectIds);
        // The manager's Relive1 returns no result, so the releaser is told even if the grant was
        // refused there.
        if (::SkillReleaser* releaser = unit->SkillReleaser())
            releaser->NotifyToleranceBuff(skillId, GetBuffId(), caster);
    }
}

void BuffManager::Relive1(std::int32_t buffId, float buffRecoverTime, std::int32_t effectId,
                          float rebornHpFactor, const std::string& rebornEffectIds) {
    RW_PATCH(BuffManager, Relive1, buffId, buffRecoverTime, effectId, rebornHpFactor, rebornEffectIds);
    if (IsWall() || !mCharacter || mCharacter->GetRebornNum() < 1) return;
    // A new grant stops the wait of the one before it, so the time starts afresh. The name must
    // equal the routineName set below, or the old wait would go on and end the new grant early.
    StopCoroutine("Relive1Recover");
    CreatEffect(effectId);
    // A form that stands in for another unit keeps its rebirth values; only the effect and the
    // timer apply to it.
    if (!mCharacter->DeformersOwner()) {
        mCharacter->SetRebornHpMaxFactor(rebornHpFactor);
        mCharacter->SetRebornEffectIds(rebornEffectIds);
        // One more life up to the flow's limit: with a limit of 3, a maximum of 1 becomes 2, and a
        // maximum of 3 stays 3.
        mCharacter->SetMaxRebornTimes(
            std::min(mCharacter->MaxRebornTimes() + 1, BattleLinks::Flow().MaximumRebornFrequency()));
    }
    // A time of 0 or less keeps the grant for good.
    if (buffRecoverTime <= 0.0f) return;
    TimedHandler h{BuffTypeEnum::Relive1, "Relive1RecoverSpc", buffRecoverTime, 0, buffId, false};
    h.routineName = "Relive1Recover";
    // The handler's own refusals and effect are switched off because this method has already
    // tested for the wall and created the effect; leaving createEffect on would ask for a second
    // one.
    h.refuseWall = false;
    h.refuseImmune = false;
    h.refuseAssigned = false;
    h.createEffect = false;
    h.undo = [this, effectId] { Relive1RecoverSpc(effectId); };
    h.routine = [this](float duration, std::function<void()> finish) {
        return Relive1Recover(duration, std::move(finish));
    };
    RunTimedHandler(std::move(h));
}

// Both parameters are taken by value because they must outlive the caller while the coroutine is
// suspended. If it is stopped during the wait, finish is not called and the undo does not run from
// here.
engine::Coroutine BuffManager::Relive1Recover(float buffRecoverTime, std::function<void()> finish) {
    auto wait = engine::WaitForSeconds(buffRecoverTime);
    co_await wait;
    if (finish) finish();
}

void BuffManager::Relive1RecoverSpc(std::int32_t effectId) {
    RW_PATCH(BuffManager, Relive1RecoverSpc, effectId);
    // The key is the same text the handler was given, and must change together with it.
    curBuffRecover.erase("Relive1RecoverSpc");
    mBuffList.erase(BuffTypeEnum::Relive1);
    DestroyEffect(effectId);
    // Takes back one life, and only while IsReborn() holds: a maximum of 2 then becomes 1.
    if (mCharacter && mCharacter->IsReborn()) mCharacter->SetMaxRebornTimes(mCharacter->MaxRebornTimes() - 1);
}
