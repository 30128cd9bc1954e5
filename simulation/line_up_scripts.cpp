// What the scripts read of the line-ups and of a pulled task: every field by its name. Lists cross
// as list objects; the maps (teams by key, alliance skills, god skills) as their JSON text, the
// form the scripts already get them in with the line-up messages.

#include <string>

#include <nlohmann/json.hpp>

#include "script/lua/script_binder.h"
#include "simulation/line_up_records.h"
#include "simulation/pull_battle_pair.h"

namespace {

// A team "1" with one unit of id 7, lv 3 and seat 2 becomes {"1":[{"id":7,"lv":3,"seat":2}]}.
// ordered_json keeps the keys as inserted, so the text lists the teams in the order of the map.
std::string LineUpTeamsText(const CampTeams& teams) {
    // Made an object explicitly: a default-constructed value is null, and an empty map would then
    // come out as "null" where it now gives "{}".
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    for (const auto& [key, units] : teams) {
        // An explicit array for the same reason: a team left without units is written as [] and
        // not as null.
        nlohmann::ordered_json list = nlohmann::ordered_json::array();
        for (const CampBattle& u : units)
            list.push_back({{"id", u.id}, {"lv", u.lv}, {"seat", u.seat}});
        out[key] = std::move(list);
    }
    return out.dump();
}

// Writes one flat object with an entry for each key, in the order in which the map is walked; an
// empty map gives "{}".
std::string LineUpSkillsText(const CampTextMap& skills) {
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    for (const auto& [key, value] : skills)
        out[key] = value;
    return out.dump();
}

}  // namespace

// PeakPVPSeat has no stored field behind it: the method works it out from seat, so seat 4 reads as
// 7 and an unset seat as -1.
void CampBattle::BindScript(ScriptBinder& b) {
    b.Class<CampBattle>()
        .Constructor<>()
        .Field("id", &CampBattle::id)
        .Field("lv", &CampBattle::lv)
        .Field("seat", &CampBattle::seat)
        .Property("PeakPVPSeat", &CampBattle::PeakPVPSeat);
}

// The quoted names are what scripts use, and they are separate from the C++ member names. Renaming
// a member leaves scripts working only while the quoted name stays as it is.
void CampUserHero::BindScript(ScriptBinder& b) {
    using H = CampUserHero;
    b.Class<H>()
        .Constructor<>()
        .Field("heroId", &H::heroId)
        .Field("heroLevel", &H::heroLevel)
        .Field("heroQuality", &H::heroQuality)
        .Field("heroSkin", &H::heroSkin)
        .Field("heroStar", &H::heroStar)
        .Field("heroStarExp", &H::heroStarExp)
        .Field("heroStep", &H::heroStep)
        .Field("seat", &H::seat)
        .Field("userId", &H::userId)
        .Field("weaponId", &H::weaponId)
        .Field("weaponLevel", &H::weaponLevel)
        .Field("weaponUpInfo", &H::weaponUpInfo)
        .Field("commanderLv", &H::commanderLv);
}

// SkinId() is not bound, so scripts get the skin id as the text heroSkinId, the form in which
// heroSkin of CampUserHero holds it too.
void CampSkins::BindScript(ScriptBinder& b) {
    b.Class<CampSkins>()
        .Constructor<>()
        .Field("heroId", &CampSkins::heroId)
        .Field("heroSkinId", &CampSkins::heroSkinId)
        .Field("skinLev", &CampSkins::skinLev);
}

void CampEquipage::BindScript(ScriptBinder& b) {
    b.Class<CampEquipage>()
        .Constructor<>()
        .Field("eqpLv", &CampEquipage::eqpLv)
        .Field("heroId", &CampEquipage::heroId)
        .Field("itemId", &CampEquipage::itemId)
        .Field("starLv", &CampEquipage::starLv);
}

void CampUserSoldier::BindScript(ScriptBinder& b) {
    b.Class<CampUserSoldier>()
        .Constructor<>()
        .Field("soldierGrade", &CampUserSoldier::soldierGrade)
        .Field("soldierId", &CampUserSoldier::soldierId)
        .Field("soldierSteps", &CampUserSoldier::soldierSteps)
        .Field("userId", &CampUserSoldier::userId);
}

// The five element records are bound ahead of the line-up, whose lists and team text are made of
// them. A new element type needs its own Bind here.
void CampPvpBattleListData::BindScript(ScriptBinder& b) {
    b.Bind<CampBattle>();
    b.Bind<CampUserHero>();
    b.Bind<CampSkins>();
    b.Bind<CampEquipage>();
    b.Bind<CampUserSoldier>();
    using L = CampPvpBattleListData;
    // battle, skills and godSkillList are turned into text by their getters, so a text read
    // earlier does not follow later changes: after RemoveSoliders a script has to read battle
    // again to see the teams without soldiers. An absent godSkillList reads as an empty string,
    // while an empty object reads as "{}". Unlike the element records, this class is bound without
    // a constructor.
    b.Class<L>()
        .Field("userId", &L::userId)
        .Property("battle", [](L& l) { return LineUpTeamsText(l.battle); })
        .Field("equipage", &L::equipage)
        .Field("fetters", &L::fetters)
        .Property("skills", [](L& l) { return LineUpSkillsText(l.skills); })
        .Field("userHero", &L::userHero)
        .Field("userSoldier", &L::userSoldier)
        .Field("skins", &L::skins)
        .Property("godSkillList",
                  [](L& l) { return l.godSkillList.is_null() ? std::string() : l.godSkillList.dump(); })
        .Method("RemoveSoliders", &L::RemoveSoliders);
}

void CampBattleListData::BindScript(ScriptBinder& b) {
    b.Bind<CampPvpBattleListData>();  // the element records
    using L = CampBattleListData;
    // battle is a plain field here, since this form holds one list of units; the map form gives
    // the same name as JSON text. Script code written for one form therefore cannot read battle of
    // the other unchanged.
    b.Class<L>()
        .Field("userId", &L::userId)
        .Field("battle", &L::battle)
        .Field("equipage", &L::equipage)
        .Field("fetters", &L::fetters)
        .Property("skills", [](L& l) { return LineUpSkillsText(l.skills); })
        .Field("userHero", &L::userHero)
        .Field("userSoldier", &L::userSoldier)
        .Field("skins", &L::skins);
}

void PBPDataConfig::BindScript(ScriptBinder& b) {
    b.Bind<CampBattleListData>();
    using C = PBPDataConfig;
    // selfBattle and targetBattle may be unset, and the getters then return null, which a script
    // has to check for. Otherwise they return the address of the line-up that the config itself
    // holds, not of a copy, so the pointer is good only as long as the config keeps that line-up.
    b.Class<C>()
        .Field("simulateRate", &C::simulateRate)
        .Field("simulateTimes", &C::simulateTimes)
        .Field("simulateOutTime", &C::simulateOutTime)
        .Field("areaid", &C::areaid)
        .Field("serv", &C::serv)
        .Field("bossId", &C::bossId)
        .Field("instruction", &C::instruction)
        .Field("subType", &C::subType)
        .Field("itemId", &C::itemId)
        .Field("slotId", &C::slotId)
        .Field("townLv", &C::townLv)
        .Field("ownerUserId", &C::ownerUserId)
        .Field("ownerAccId", &C::ownerAccId)
        .Field("defenderId", &C::defenderId)
        .Field("defenderLevel", &C::defenderLevel)
        .Property("selfBattle",
                  [](C& c) -> CampBattleListData* { return c.selfBattle ? &*c.selfBattle : nullptr; })
        .Property("targetBattle",
                  [](C& c) -> CampBattleListData* { return c.targetBattle ? &*c.targetBattle : nullptr; });
}

// Exposes the same four field names as PBPDataNaturalUser, so script code that reads a user by
// field name works with either.
void PBPDataAiUser::BindScript(ScriptBinder& b) {
    b.Class<PBPDataAiUser>()
        .Field("userRole", &PBPDataAiUser::userRole)
        .Field("accid", &PBPDataAiUser::accid)
        .Field("userId", &PBPDataAiUser::userId)
        .Field("areaId", &PBPDataAiUser::areaId);
}

void PBPDataNaturalUser::BindScript(ScriptBinder& b) {
    b.Class<PBPDataNaturalUser>()
        .Field("accid", &PBPDataNaturalUser::accid)
        .Field("userRole", &PBPDataNaturalUser::userRole)
        .Field("userId", &PBPDataNaturalUser::userId)
        .Field("areaId", &PBPDataNaturalUser::areaId);
}

// The root of the binding chain: the config binds CampBattleListData, which binds
// CampPvpBattleListData, which binds the element records. The types of config, aiUser and
// naturalUser are bound before the class that exposes them.
void PBPData::BindScript(ScriptBinder& b) {
    b.Bind<PBPDataConfig>();
    b.Bind<PBPDataAiUser>();
    b.Bind<PBPDataNaturalUser>();
    b.Class<PBPData>()
        .Field("config", &PBPData::config)
        .Field("aiUser", &PBPData::aiUser)
        .Field("taskId", &PBPData::taskId)
        .Field("naturalUser", &PBPData::naturalUser);
}
