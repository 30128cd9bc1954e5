/*
 * Carries calls from the battle's unit code to the tower mode. Startup installs a TowerLinks
 * object in BattleLinks and registers the tower classes by name; from then on each call is passed
 * to a TowerHero, a TowerEnemy, the FightTeam instance or the current TowerClimb. The target is
 * looked up on every call, as it may be absent. The call then does nothing, returns false or falls
 * back to the ITowerLinks version. Reset takes the object out again.
 */
#include "modes/tower/tower_links.h"

#include <memory>
#include <utility>

#include "battle/flow/fight_team.h"
#include "battle/units/cast_cache.h"
#include "battle/units/fake_types.h"
#include "battle/units/hero.h"
#include "battle/units/i_tower_links.h"
#include "battle/units/seam_operations.h"
#include "modes/tower/tower_climb.h"
#include "modes/tower/tower_enemy.h"
#include "modes/tower/tower_hero.h"
#include "modes/tower/tower_scripts.h"
#include "platform/types/component_types.h"
#include "script/lua/lua_env.h"
#include "script/lua/script_binder.h"
#include "script/zlua_mgr.h"
#include "util/ui_widget.h"

namespace {

// Startup registers the class under this name and AsTowerHero looks it up by the same one. If the
// two differed, no character would count as a tower hero.
constexpr const char* kTowerHeroClass = "TowerHero";

// The registered entry must accept the behaviour before it is cast to TowerHero. Null comes back
// if the class is not registered, the character is no FakeBehaviour, or the entry does not match.
TowerHero* AsTowerHero(ICharacter& character) {
    const FakeTypes::Entry* entry = FakeTypes::Find(kTowerHeroClass);
    auto* behaviour = CachedCast<FakeBehaviour>(&character);
    return entry && behaviour && entry->Matches(*behaviour) ? CachedCast<TowerHero>(behaviour) : nullptr;
}

}  // namespace

bool TowerLinks::IsTowerHero(ICharacter& character) {
    return AsTowerHero(character) != nullptr;
}

void TowerLinks::DoRepeatSkill(ICharacter& character) {
    if (TowerHero* hero = AsTowerHero(character)) hero->DoRepeatSkill();
}

// Both characters must be tower heroes; if either is not, no relation is set.
void TowerLinks::SetReleation(ICharacter& unit, ICharacter& towerHero) {
    TowerHero* related = AsTowerHero(towerHero);
    if (TowerHero* hero = AsTowerHero(unit); hero && related) hero->SetReleation(related);
}

// Just the first character has to be a tower hero; the form is passed on as it is.
void TowerLinks::SetDeformer(ICharacter& towerHero, ICharacter& form) {
    if (TowerHero* hero = AsTowerHero(towerHero)) hero->SetDeformer(&form);
}

bool TowerLinks::babelBattleStartMove() const {
    const FightTeam* team = FightTeam::Instance();
    return team && team->babelBattleStartMove;
}

// Without a climb the base class gives the answer, so the caller gets a valid result outside this
// mode too.
std::int32_t TowerLinks::CheckBabelFightOver(bool isCdOver) {
    auto climb = TowerClimb::Current();
    return climb ? climb->CheckBabelFightOver(isCdOver) : ITowerLinks::CheckBabelFightOver(isCdOver);
}

void TowerLinks::CheckBattleArrayOver() {
    if (FightTeam* team = FightTeam::Instance()) team->CheckBattleArrayOver();
}

void TowerLinks::CheckBattleArrayTimeout() {
    if (FightTeam* team = FightTeam::Instance()) team->CheckBattleArrayTimeout();
}

void TowerLinks::CheckBabelBattleArrayOver() {
    if (auto climb = TowerClimb::Current()) climb->CheckBabelBattleArrayOver();
}

void TowerLinks::UpdateSkillAttrs(std::int32_t skillId, bool bPlayEffect) {
    if (FightTeam* team = FightTeam::Instance()) team->UpdateSkillAttrs(skillId, bPlayEffect);
}

bool TowerLinks::CheckHasInspireSkill(bool isShow) {
    auto climb = TowerClimb::Current();
    return climb ? climb->CheckHasInspireSkill(isShow) : ITowerLinks::CheckHasInspireSkill(isShow);
}

void TowerLinks::CreateTombstoneByBabel() {
    if (auto climb = TowerClimb::Current()) climb->CreateTombstoneByBabel();
}

void TowerLinks::ReviveBabelHero(const lua::LuaRef* allBuffList, std::function<void(ICharacter*)> callback,
                                 std::int32_t count, float ratio) {
    auto climb = TowerClimb::Current();
    if (!climb) {
        ITowerLinks::ReviveBabelHero(allBuffList, std::move(callback), count, ratio);
        return;
    }
    // The climb takes a LuaRef and a callback for Hero, so a null buff list becomes an empty
    // LuaRef and the lambda passes the hero on as an ICharacter. The callback is moved in one
    // branch or the other, never both.
    climb->ReviveBabelHero(
        allBuffList ? *allBuffList : lua::LuaRef(),
        [callback = std::move(callback)](Hero* hero) {
            // Calling an empty std::function throws, and the caller may have given no callback.
            if (callback) callback(hero);
        },
        count, ratio);
}

void TowerLinks::AddRetainInspireSkills(const std::string& text, bool bAddAttrVal) {
    if (auto climb = TowerClimb::Current()) climb->AddRetainInspireSkills(text, bAddAttrVal);
}

void TowerLinks::SetBabelEnemyFixAttrs(ICharacter& enemy) {
    if (auto climb = TowerClimb::Current()) climb->SetBabelEnemyFixAttrs(&enemy);
}

// Characters that are not a TowerEnemy are ignored.
void TowerLinks::IncreaseTenacity(ICharacter& character) {
    if (auto* enemy = dynamic_cast<TowerEnemy*>(&character)) enemy->IncreaseTenacity();
}

namespace ModesTower {

// Has to run before tower heroes can be recognised, since AsTowerHero depends on the class
// registered here.
void Startup() {
    BattleLinks::SetTower(std::make_shared<TowerLinks>());
    NoteSeamOwner<ITowerLinks, TowerLinks>();
    FakeTypes::Register<TowerHero>(kTowerHeroClass);
    // Clones and copies of tower units are made of their class.
    FakeTypes::Register<TowerEnemy>("TowerEnemy");
    // The tower-defence templates carry their widget.
    engine::ComponentTypes::Register<UIWidget>("UIWidget");
    // A static initializer runs once per process, so calling Startup again after Reset installs a
    // new TowerLinks but adds no second setup callback. The comma expression discards the call's
    // result and yields true for the flag.
    static const bool bound = (ZluaMgr::AddEnvSetup([](lua::LuaEnv& env) {
                                   TowerScripts::Bind(env.Binder());
                                   env.Binder().Bind<TowerEnemy>();
                               }),
                               true);
    (void)bound;
}

// Removes just the link object; the registered classes and the script setup callback are left in
// place.
void Reset() {
    BattleLinks::SetTower(nullptr);
}

}  // namespace ModesTower
