/*
 * Runs one hit, described as a JSON case, through the damage formula and gives back the damage
 * with its trace, counters and booked statistics as JSON. RunDamageCase reads draws, team and
 * restraint rows first, then opens a CaseWorld, builds the units, links their owners and calls one
 * of four formula entries. CaseStatistics and CaseSkills stand in for the links the formula calls
 * during the hit, and CaseDraws supplies its random values. A malformed case ends in a CaseError
 * that names the field. Links and restraint rows are process-wide state, so cases must run one at
 * a time.
 */
#include "app/battlesim/core/damage_case.h"

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/battlesim/core/damage_case_units.h"
#include "battle/targeting/damage_formula.h"
#include "battle/units/battle_units_startup.h"
#include "battle/units/fake_behaviour_manager.h"
#include "battle/units/i_skills_links.h"
#include "battle/units/i_targeting_links.h"
#include "config/data_manager.h"
#include "config/generated/records/restraint.h"
#include "config/generated/table_enums.h"
#include "config/records/battle/cell_text.h"
#include "config/records/battle/skill_enums.h"
#include "platform/base/random.h"
#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "util/enum_reflection_extend.h"

namespace battlesim {

using nlohmann::json;
using Out = nlohmann::ordered_json;

namespace {

// The field's path leads the message, as in "caster.level: out of range".
[[noreturn]] void Fail(const std::string& field, const std::string& what) {
    throw CaseError(field + ": " + what);
}

// ---- reading the case

// The object's keys, each allowed once; an unknown key is an error naming it.
void OnlyKeys(const json& object, const std::string& where, std::initializer_list<const char*> keys) {
    if (!object.is_object()) Fail(where, "not an object");
    for (const auto& [key, value] : object.items()) {
        bool known = false;
        for (const char* k : keys)
            known = known || key == k;
        // Refusing unknown keys keeps a misspelt optional field from quietly falling back to its
        // default.
        if (!known) Fail(where.empty() ? key : where + "." + key, "unknown field");
    }
}

// At the top level `where` is empty and the key stands alone: "seed", but "team.mCriticalCorrect".
std::string Path(const std::string& where, const char* key) {
    return where.empty() ? std::string(key) : where + "." + key;
}

// A JSON number as a float32; one beyond its range is an error.
float ToFloat(const json& value, const std::string& field) {
    if (!value.is_number()) Fail(field, "not a number");
    const double d = value.get<double>();
    // Checked as a double, because converting a double beyond the float range is undefined. The
    // negated form also refuses NaN, for which both comparisons are false.
    if (!(d >= -std::numeric_limits<float>::max() && d <= std::numeric_limits<float>::max()))
        Fail(field, "beyond the range of a float");
    return static_cast<float>(d);
}

// The fallback is for an absent key. A key that is present with null is an error.
float Float(const json& object, const std::string& where, const char* key, float fallback) {
    const auto it = object.find(key);
    if (it == object.end()) return fallback;
    return ToFloat(*it, Path(where, key));
}

std::int32_t Int(const json& object, const std::string& where, const char* key, std::int32_t fallback) {
    const auto it = object.find(key);
    if (it == object.end()) return fallback;
    // A number written with a fraction is refused even when it is whole, such as 2.0.
    if (!it->is_number_integer()) Fail(Path(where, key), "not a whole number");
    // Tested before the signed read, where a huge unsigned number would wrap: 18446744073709551615
    // would come out as -1 and pass the range check below.
    if (it->is_number_unsigned() && it->get<std::uint64_t>() > static_cast<std::uint64_t>(INT32_MAX))
        Fail(Path(where, key), "out of range");
    const auto value = it->get<std::int64_t>();
    if (value < INT32_MIN || value > INT32_MAX) Fail(Path(where, key), "out of range");
    return static_cast<std::int32_t>(value);
}

bool Bool(const json& object, const std::string& where, const char* key, bool fallback) {
    const auto it = object.find(key);
    if (it == object.end()) return fallback;
    if (!it->is_boolean()) Fail(Path(where, key), "not true or false");
    return it->get<bool>();
}

// Takes a member by name or by value. Numbers go through their decimal text, with unsigned ones
// converted separately so that large values keep their size. A value of another JSON type leaves
// `e` empty and fails like an unknown name.
template <class E>
E EnumField(const json& value, const std::string& field) {
    std::optional<E> e;
    if (value.is_string())
        e = BattleCells::EnumByNameOrValue<E>(value.get<std::string>());
    else if (value.is_number_integer())
        e = BattleCells::EnumByValue<E>(value.is_number_unsigned()
                                            ? std::to_string(value.get<std::uint64_t>())
                                            : std::to_string(value.get<std::int64_t>()));
    if (!e) Fail(field, "not a member name or value");
    return *e;
}

// ---- the units

enum class Role { Caster, Owner, Target };

// These names are also the case's own keys. They serve as the path in error messages, as the game
// object's name and as the keys of the counters in the result.
const char* RoleName(Role role) {
    switch (role) {
        case Role::Caster:
            return "caster";
        case Role::Owner:
            return "owner";
        case Role::Target:
            return "target";
    }
    return "";
}

// One of `fighter` and `plain` is set and the other null, which Caster() depends on. Its cast
// gives both branches of the choice the type ICaster*.
struct CaseUnit {
    Role role = Role::Caster;
    CaseFighter* fighter = nullptr;       // null for a plain caster
    CasePlainCaster* plain = nullptr;     // the caster when it is no character
    std::vector<std::int32_t> releasing;  // the SkillTypeEnum its releaser releases now (none: empty)
    ICaster* Caster() const { return fighter ? static_cast<ICaster*>(fighter) : plain; }
};

void FillAttrs(ObserverDictionary& table, const json& unit, const std::string& where) {
    // Every attribute is present, as a unit's table holds them all; the case sets some.
    for (const auto& [value, name] :
         EnumReflectionExtend::ValueToEnum<AttrEnum>(&Rw::Reflection::TypeOf<AttrEnum>())) {
        (void)value;
        // Zeroed before the case's values are applied, since the removals below must come last. An
        // attribute left out of the case is thus present as 0, while one given as null is missing
        // from the table.
        table.Set(name, 0.0f);
    }
    const auto it = unit.find("attrs");
    if (it == unit.end()) return;
    const std::string field = where + ".attrs";
    if (!it->is_object()) Fail(field, "not an object");
    for (const auto& [name, value] : it->items()) {
        // The key may be the attribute's name or its number as text.
        const std::optional<AttrEnum> attr = BattleCells::EnumByNameOrValue<AttrEnum>(name);
        if (!attr) Fail(field + "." + name, "not an attribute");
        if (value.is_null()) {  // an attribute the table does not hold
            table.Remove(*attr);
            continue;
        }
        table.Set(*attr, ToFloat(value, field + "." + name));
    }
}

// A case can name one skill type at most. An absent key and null both mean that nothing is being
// released.
std::vector<std::int32_t> Releasing(const json& unit, const std::string& where) {
    const auto it = unit.find("releasing");
    if (it == unit.end() || it->is_null()) return {};
    return {static_cast<std::int32_t>(EnumField<SkillTypeEnum>(*it, where + ".releasing"))};
}

// Every key read here must also stand in RW_CASE_FIGHTER_KEYS, or OnlyKeys refuses the case before
// this runs. Absent keys take the fallbacks given in the calls.
void FillFighter(CaseFighter& f, const json& unit, const std::string& w) {
    f.kind = Int(unit, w, "kind", 0);
    f.career = Int(unit, w, "career", 0);
    f.invincible = Bool(unit, w, "invincible", false);
    f.hero = Bool(unit, w, "bHero", false);
    f.general = Bool(unit, w, "bWuJiang", false);
    f.model = Int(unit, w, "modelId", 0);
    f.SetLevel(Int(unit, w, "level", 1));
    f.SetMaxHp(Float(unit, w, "maxHp", 1000.0f));
    // Without "hp" the unit is at full health: {"maxHp": 500} gives 500 for both, and a unit with
    // neither key has 1000.
    f.SetRawHp(Float(unit, w, "hp", Float(unit, w, "maxHp", 1000.0f)));
    f.SetDead(Bool(unit, w, "bDead", false));
    f.SetHangUp(Bool(unit, w, "isHangUpMode", false));
    f.SetCharacterTypeValue(Int(unit, w, "characterType", 0));
    f.SetExtraDamgeProp(Float(unit, w, "extraDamgeProp", 0.0f));
    f.SetExtraDamge(Float(unit, w, "extraDamge", 0.0f));
    f.SetShieldReduction(Float(unit, w, "mShieldReductionFactor", 0.0f));
    f.SetBThorns(Bool(unit, w, "bThorns", false));
    f.SetThornsFactor(Float(unit, w, "thornsFactor", 0.0f));
    f.SetThornsValue(Float(unit, w, "thornsValue", 0.0f));
    // The case has no key for the effect ids, so this one and the blood-sucking one below are
    // fixed at -1.
    f.SetThornsEffectId(-1);
    f.SetBBloodSucking(Bool(unit, w, "bBloodSucking", false));
    f.SetBloodAttackOrHit(Bool(unit, w, "bloodAttackOrHit", false));
    f.SetBloodSucking(Float(unit, w, "bloodSuckingFactor", 0.0f), Float(unit, w, "bloodSuckingValue", 0.0f));
    f.SetBloodSuckingEffectId(-1);
    f.SetIsForceOneCrit(Bool(unit, w, "isForceOneCrit", false));
    // The row is made just for a case that has the key, so "skillInjuryfree": 0 and leaving the
    // key out are two different cases: a row holding 0, and no row made here.
    if (unit.contains("skillInjuryfree")) {
        f.heroRow = std::make_unique<::hero>();
        f.heroRow->skillInjuryfree = Float(unit, w, "skillInjuryfree", 0.0f);
    }
    if (const auto it = unit.find("kindHarmReduce"); it != unit.end()) {
        const std::string field = w + ".kindHarmReduce";
        if (!it->is_object()) Fail(field, "not an object");
        for (const auto& [kind, value] : it->items()) {
            std::int32_t k = 0;
            const auto [end, ec] = std::from_chars(kind.data(), kind.data() + kind.size(), k);
            // JSON keys are text, so the kind is parsed, and the whole key must be used up: "2" is
            // accepted, "2x" is not.
            if (ec != std::errc{} || end != kind.data() + kind.size())
                Fail(field + "." + kind, "not a kind number");
            f.SetKindHarmReduce(k, ToFloat(value, field + "." + kind));
        }
    }
}

// A macro, so that the list can be spliced into a longer initializer list next to "character" and
// "secondOwner". It covers the keys read by FillFighter, FillAttrs and Releasing.
#define RW_CASE_FIGHTER_KEYS                                                                                \
    "attrs", "kind", "career", "invincible", "releasing", "bHero", "bWuJiang", "modelId", "level", "hp",    \
        "maxHp", "bDead", "isHangUpMode", "characterType", "extraDamgeProp", "extraDamge",                  \
        "mShieldReductionFactor", "bThorns", "thornsFactor", "thornsValue", "bBloodSucking",                \
        "bloodAttackOrHit", "bloodSuckingFactor", "bloodSuckingValue", "isForceOneCrit", "skillInjuryfree", \
        "kindHarmReduce"

// ---- the seams the formula reaches while the case runs

class CaseStatistics : public ITargetingLinks {
public:
    // Must be set before the first booking, because calling an empty std::function throws.
    // RunDamageCase sets it once the units exist.
    std::function<const char*(ICharacter&)> nameOf;
    // Bookings in the order in which they were made, returned as the result's "statistics".
    Out booked = Out::array();

    // This and the four methods below differ just in the field name they book. The leading flag is
    // not recorded.
    void AddDamage(bool, ICharacter& c, float v) override { Book(c, "Damage", v); }
    void AddDamageByWuShen(bool, ICharacter& c, float v) override { Book(c, "WuShenDamage", v); }
    void AddTakeDamage(bool, ICharacter& c, float v) override { Book(c, "TakeDamage", v); }
    void AddInvulnerDamage(bool, ICharacter& c, float v) override { Book(c, "InvulnerDamage", v); }
    void AddTreatment(bool, ICharacter& c, float v) override { Book(c, "Treatment", v); }
    // The thorns reflection books its hit here, as the battle team would.
    void CollectFightHarm(ICharacter* caster, ICharacter* target, float harm,
                          std::int32_t skillType) override {
        DamageFormula::CollectFightHarm(caster, target, harm, static_cast<SkillTypeEnum>(skillType));
    }

private:
    // Defined further down, after the number helpers it needs.
    void Book(ICharacter& c, const char* field, float amount);
};

class CaseSkills : public ISkillsLinks {
public:
    // Filled by RunDamageCase for the fighters of the case. A character that is not in the map
    // counts as releasing nothing.
    std::map<ICharacter*, std::vector<std::int32_t>> releasing;

    bool TryCurSkillType(ICharacter& character, std::span<const std::int32_t> types) override {
        const auto it = releasing.find(&character);
        if (it == releasing.end()) return false;
        // True as soon as one asked-for type is among those being released. An empty `types` gives
        // false.
        for (std::int32_t t : types)
            for (std::int32_t r : it->second)
                if (t == r) return true;
        return false;
    }
};

// Hands out the case's draws in order. Running out is an error here, and RunDamageCase refuses
// leftovers, so the list has to match exactly what the hit consumes.
class CaseDraws : public IDamageDraws {
public:
    std::vector<float> values;
    std::size_t next = 0;

    float Value() override {
        if (next >= values.size())
            Fail("draws", "the hit needs more than the " + std::to_string(values.size()) + " given");
        return values[next++];
    }
};

// The float as the shortest decimal that reads back to it, as a JSON number.
Out Number(float value) {
    // Going through a double would print 0.1f as 0.10000000149011612, where this gives 0.1.
    // Parsing runs without exceptions, so text that is not JSON, such as "inf", comes back as a
    // discarded value for the caller to test. A whole value such as 5.0f prints as "5" and becomes
    // an integer.
    char buf[32];
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    (void)ec;
    return Out::parse(std::string(buf, end), nullptr, false);
}

Out JsonNumberOrText(float value) {
    const Out n = Number(value);
    if (n.is_discarded()) return std::to_string(value);  // inf and nan have no JSON number
    return n;
}

void CaseStatistics::Book(ICharacter& c, const char* field, float amount) {
    booked.push_back(Out{{"unit", nameOf(c)}, {"field", field}, {"amount", JsonNumberOrText(amount)}});
}

// The case's battle: a player, the units library started, the case's seams and restraint rows;
// everything put back when it ends.
class CaseWorld {
public:
    // The player is a member, so it exists before Startup runs, and it is destroyed after the
    // destructor's body has cleared the links and reset the units.
    CaseWorld() : m_player(Settings()) { BattleUnits::Startup(); }
    ~CaseWorld() {
        BattleLinks::SetTargeting(nullptr);
        BattleLinks::SetSkills(nullptr);
        BattleUnits::Reset();
        // Runs on an exception as well, so a case that fails halfway does not leave its rows
        // behind for the next one.
        DataManager::Instance().restraintData = m_savedRestraint;
    }
    CaseWorld(const CaseWorld&) = delete;
    CaseWorld& operator=(const CaseWorld&) = delete;

    void SetRestraint(DataIndex::BoundList<restraint> rows) {
        // Call this once per world. A second call would save the case's own rows as the ones to
        // put back.
        m_savedRestraint = DataManager::Instance().restraintData;
        DataManager::Instance().restraintData = std::move(rows);
    }

private:
    // Static because it is called while the object is still being built.
    static engine::Player::Settings Settings() {
        engine::Player::Settings settings;
        // Fifty fixed steps a second.
        settings.fixedDeltaTime = 0.02;
        return settings;
    }
    engine::Player m_player;
    // Starts as the current rows, so the destructor restores the right ones even if SetRestraint
    // was never reached.
    DataIndex::BoundList<restraint> m_savedRestraint = DataManager::Instance().restraintData;
};

DataIndex::BoundList<restraint> ReadRestraint(const json& kase) {
    auto rows = std::make_shared<DataIndex::RowList<restraint>>();
    const auto it = kase.find("restraint");
    // Without the key the list is empty, and it still replaces the loaded table: such a case runs
    // with no restraint rows at all.
    if (it == kase.end()) return rows;
    if (!it->is_array()) Fail("restraint", "not an array");
    for (std::size_t i = 0; i < it->size(); ++i) {
        const json& row = (*it)[i];
        const std::string w = "restraint[" + std::to_string(i) + "]";
        OnlyKeys(row, w, {"Id", "restraintAtt", "restraintDef", "restraintNum"});
        auto r = std::make_unique<restraint>();
        // Ids default to the position counted from 1, so the first row gets 1.
        r->Id = Int(row, w, "Id", static_cast<std::int32_t>(i + 1));
        // Both texts are required. The check must come before the lookups below, since operator[]
        // on a const object needs the key to exist.
        for (const char* key : {"restraintAtt", "restraintDef"}) {
            const auto t = row.find(key);
            if (t == row.end() || !t->is_string()) Fail(Path(w, key), "missing or not a text");
        }
        r->restraintAtt = row["restraintAtt"].get<std::string>();
        r->restraintDef = row["restraintDef"].get<std::string>();
        r->restraintNum = Float(row, w, "restraintNum", 0.0f);
        rows->push_back(std::move(r));
    }
    return rows;
}

// ReadTeam stores the addresses of these two tables in `state`. A Team must therefore stay where
// it is once read, and outlive the formula that uses its state.
struct Team {
    DamageTeamState state;
    DamageTeamState::BondTable heroBonds, enemyBonds;
};

void ReadBonds(const json& team, const char* key, DamageTeamState::BondTable& table,
               const DamageTeamState::BondTable*& into) {
    const auto it = team.find(key);
    // Absent or null leaves `into` untouched, whereas an empty object makes it point to an empty
    // table. The formula can so be given no table or one without entries.
    if (it == team.end() || it->is_null()) return;
    const std::string field = std::string("team.") + key;
    if (!it->is_object()) Fail(field, "not an object or null");
    for (const auto& [k, v] : it->items()) {
        table[k] = ToFloat(v, field + "." + k);
    }
    into = &table;
}

void ReadTeam(const json& kase, Team& team) {
    const auto it = kase.find("team");
    if (it == kase.end()) return;
    // Also refuses a "team" that is not an object, which the reads below depend on.
    OnlyKeys(*it, "team",
             {"mCriticalCorrect", "mAntiRiotCorrect", "m_IsHeroTeamSkill", "m_IsEnemyTeamSkill",
              "m_HeroTeamSkillDataDic", "m_EnemyTeamSkillDataDic"});
    team.state.mCriticalCorrect = Float(*it, "team", "mCriticalCorrect", 0.0f);
    team.state.mAntiRiotCorrect = Float(*it, "team", "mAntiRiotCorrect", 0.0f);
    team.state.m_IsHeroTeamSkill = Bool(*it, "team", "m_IsHeroTeamSkill", false);
    team.state.m_IsEnemyTeamSkill = Bool(*it, "team", "m_IsEnemyTeamSkill", false);
    ReadBonds(*it, "m_HeroTeamSkillDataDic", team.heroBonds, team.state.m_HeroTeamSkillDataDic);
    ReadBonds(*it, "m_EnemyTeamSkillDataDic", team.enemyBonds, team.state.m_EnemyTeamSkillDataDic);
}

// Read after the hit, so "hp" and the counts show the state it left.
Out Counters(CaseFighter& f) {
    return Out{{"CritNum", f.CritNum()},   {"BCritNum", f.BCritNum()},       {"MissNum", f.MissNum()},
               {"BMissNum", f.BMissNum()}, {"hp", JsonNumberOrText(f.Hp())}, {"level", f.Level()}};
}

}  // namespace

// The exact bits, for comparing results without rounding: 1.0f gives "0x3f800000". They also tell
// -0.0f, "0x80000000", from 0.0f. The copy through memcpy reads the bits without breaking the
// aliasing rules.
std::string FloatBits(float value) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    char buf[16];
    std::snprintf(buf, sizeof buf, "0x%08x", bits);
    return buf;
}

// Whatever needs no units is read before the world is opened, so those errors arise before
// process-wide state changes. Later errors unwind through CaseWorld's destructor.
Out RunDamageCase(const json& kase) {
    // One key list serves all four entries, so a key used by another entry, such as "ratio" with
    // GetRealHarm, is accepted and not read. "comment" is for notes and has no effect.
    OnlyKeys(kase, "",
             {"entry", "draws", "team", "restraint", "caster", "owner", "target", "harmFactor",
              "attackerKind", "weakFactor", "buffid", "damgeMaxProHp", "mSpec1", "type", "ratio", "harm",
              "skillType", "seed", "comment"});
    const auto entryIt = kase.find("entry");
    if (entryIt == kase.end() || !entryIt->is_string()) Fail("entry", "missing or not a text");
    const std::string entry = entryIt->get<std::string>();
    if (entry != "GetRealHarm" && entry != "GetRealDotHarm" && entry != "NewGetRealDotHarm" &&
        entry != "CollectFightHarm")
        Fail("entry", "not GetRealHarm, GetRealDotHarm, NewGetRealDotHarm or CollectFightHarm");

    CaseDraws draws;
    const bool seeded = kase.contains("seed");
    if (seeded && kase.contains("draws")) Fail("seed", "a case has draws or a seed, not both");
    if (const auto it = kase.find("draws"); it != kase.end()) {
        if (!it->is_array()) Fail("draws", "not an array");
        for (std::size_t i = 0; i < it->size(); ++i) {
            const json& d = (*it)[i];
            const float v = ToFloat(d, "draws[" + std::to_string(i) + "]");
            // Both ends are allowed.
            if (!(v >= 0.0f && v <= 1.0f)) Fail("draws[" + std::to_string(i) + "]", "not in [0, 1]");
            draws.values.push_back(v);
        }
    }
    Team team;
    ReadTeam(kase, team);
    auto restraintRows = ReadRestraint(kase);
    for (const char* key : {"caster", "target"})
        if (!kase.contains(key)) Fail(key, "missing");

    // Declared ahead of the units and the formula, so it is destroyed after them, on an exception
    // too.
    CaseWorld world;
    world.SetRestraint(std::move(restraintRows));
    auto statistics = std::make_shared<CaseStatistics>();
    auto skills = std::make_shared<CaseSkills>();
    BattleLinks::SetTargeting(statistics);
    BattleLinks::SetSkills(skills);

    // The units.
    std::vector<CaseUnit> units;
    units.reserve(3);  // three units at most: the references taken below stay valid
    // Builds a fighter from its part of the case and appends it to `units`. The reference returned
    // points into that vector.
    auto makeFighter = [&](Role role, const json& unit) -> CaseUnit& {
        const std::string w = RoleName(role);
        OnlyKeys(unit, w, {RW_CASE_FIGHTER_KEYS, "character", "secondOwner"});
        CaseUnit u;
        u.role = role;
        u.fighter = FakeBehaviourManager::AddComponent<CaseFighter>(engine::GameObject::Create(w));
        FillAttrs(u.fighter->DictAttrsData(), unit, w);
        FillFighter(*u.fighter, unit, w);
        u.releasing = Releasing(unit, w);
        units.push_back(std::move(u));
        return units.back();
    };
    const json& casterJson = kase["caster"];
    if (!casterJson.is_object()) Fail("caster", "not an object");
    // The caster is a full fighter unless the case says "character": false.
    const bool casterIsCharacter = Bool(casterJson, "caster", "character", true);
    CaseUnit* caster = nullptr;
    if (casterIsCharacter) {
        caster = &makeFighter(Role::Caster, casterJson);
    } else {
        // A plain caster has far fewer fields. A fighter's key such as "level" is an error here,
        // not a setting without effect.
        OnlyKeys(casterJson, "caster", {"attrs", "kind", "character", "secondOwner", "isForceOneCrit"});
        CaseUnit u;
        u.role = Role::Caster;
        u.plain = FakeBehaviourManager::AddComponent<CasePlainCaster>(engine::GameObject::Create("caster"));
        FillAttrs(u.plain->DictAttrsData(), casterJson, "caster");
        u.plain->kind = Int(casterJson, "caster", "kind", 0);
        u.plain->SetIsForceOneCrit(Bool(casterJson, "caster", "isForceOneCrit", false));
        units.push_back(std::move(u));
        caster = &units.back();
    }
    // The order is caster, owner if given, target. The target is thus at 1 without an owner and at
    // 2 with one.
    const std::size_t casterIndex = 0;
    std::optional<std::size_t> ownerIndex;
    if (const auto it = kase.find("owner"); it != kase.end() && !it->is_null()) {
        if (!it->is_object()) Fail("owner", "not an object");
        makeFighter(Role::Owner, *it);
        ownerIndex = units.size() - 1;
    }
    makeFighter(Role::Target, kase["target"]);
    const std::size_t targetIndex = units.size() - 1;
    caster = &units[casterIndex];
    CaseFighter* target = units[targetIndex].fighter;
    // With no owner in the case, a fighter is its own owner, and a plain caster gets null since
    // its `fighter` is null.
    CaseFighter* owner = ownerIndex ? units[*ownerIndex].fighter : caster->fighter;

    // Owners: the caster fights for the case's owner (absent: a fighter owns itself); the
    // others own themselves.
    if (caster->fighter) caster->fighter->SetOwner(owner);
    if (caster->plain) caster->plain->SetOwner(owner);
    if (ownerIndex) units[*ownerIndex].fighter->SetOwner(units[*ownerIndex].fighter);
    target->SetOwner(target);
    // The second owner: a fighter is its own, a plain caster has none; "owner" or "target" name
    // another, null takes it away.
    if (const auto it = casterJson.find("secondOwner"); it != casterJson.end() && it->is_null()) {
        if (caster->fighter) caster->fighter->SetSecondOwner(nullptr);
    } else if (it != casterJson.end()) {
        // A value that is not a text becomes an empty one and is refused by the check below.
        const std::string second = it->is_string() ? it->get<std::string>() : "";
        if (second != "owner" && second != "target")
            Fail("caster.secondOwner", "not \"owner\", \"target\" or null");
        ICaster* secondOwner = second == "target" ? target : owner;
        // Reached when a plain caster names "owner" in a case that has none. For a fighter without
        // a given owner, "owner" means the fighter itself.
        if (!secondOwner) Fail("caster.secondOwner", "the caster has no owner");
        if (caster->fighter) caster->fighter->SetSecondOwner(secondOwner);
        if (caster->plain) caster->plain->SetSecondOwner(secondOwner);
    }
    // Keyed by the fighter's address, which is what TryCurSkillType looks up.
    for (CaseUnit& u : units)
        if (u.fighter) skills->releasing[u.fighter] = u.releasing;
    // Holds `units` by reference, so the vector must outlive the hit. A character that is not a
    // fighter of this case is named "other".
    statistics->nameOf = [&units](ICharacter& c) -> const char* {
        for (const CaseUnit& u : units)
            if (u.fighter == &c) return RoleName(u.role);
        return "other";
    };

    // The hit.
    DamageTrace trace;
    // A seed draws from the engine's own generator, seeded so.
    if (seeded) engine::Random::InitState(Int(kase, "", "seed", 0));
    // A case with neither draws nor a seed gets the empty CaseDraws, so it works as long as the
    // hit draws nothing and otherwise fails with an error on "draws".
    DamageFormula formula(team.state, &trace, seeded ? nullptr : &draws);
    bool bCrit = false;
    bool doubleCrit = false;
    float damage = 0.0f;
    const float harmFactor = Float(kase, "", "harmFactor", 1.0f);
    if (entry == "GetRealHarm") {
        // Defaults to the caster's own kind. Giving "attackerKind" makes the formula use another
        // one.
        const std::int32_t kind = Int(kase, "", "attackerKind", caster->Caster()->GetCharacterKind());
        damage = formula.GetRealHarm(harmFactor, caster->Caster(), kind, target, bCrit, doubleCrit,
                                     Float(kase, "", "weakFactor", 1.0f));
    } else if (entry == "CollectFightHarm") {
        SkillTypeEnum type = SkillTypeEnum::None;
        if (const auto it = kase.find("skillType"); it != kase.end())
            type = EnumField<SkillTypeEnum>(*it, "skillType");
        // The harm comes from the case and is not computed by the formula. What this entry brings
        // about is seen in the counters and the statistics.
        damage = Float(kase, "", "harm", 0.0f);
        DamageFormula::CollectFightHarm(caster->Caster(), target, damage, type);
    } else {
        // Both remaining entries are passed `caster->fighter`, which is null for a plain caster.
        if (!caster->fighter)
            Fail("caster.character", "the damage-over-time entries take a fighter as owner");
        const std::int32_t buffid = Int(kase, "", "buffid", 0);
        if (entry == "GetRealDotHarm")
            damage = formula.GetRealDotHarm(buffid, harmFactor, caster->fighter, target,
                                            Float(kase, "", "damgeMaxProHp", 0.0f),
                                            Float(kase, "", "mSpec1", 0.0f), bCrit, doubleCrit);
        else
            damage = formula.NewGetRealDotHarm(buffid, harmFactor, caster->fighter, target,
                                               Int(kase, "", "type", 0), Float(kase, "", "ratio", 0.0f),
                                               bCrit, doubleCrit);
    }
    // Unused draws mean that the hit took another path than the case expected: with 3 given and 2
    // used, the message reads "1 of 3 not used". A seeded case has no values and passes.
    if (draws.next != draws.values.size())
        Fail("draws", std::to_string(draws.values.size() - draws.next) + " of " +
                          std::to_string(draws.values.size()) + " not used");

    // An ordered object, so the fields are written in the order they are set here.
    Out out;
    out["damage"] = JsonNumberOrText(damage);
    out["bits"] = FloatBits(damage);
    out["bCrit"] = bCrit;
    out["doubleCrit"] = doubleCrit;
    // The formula's steps as it traced them, with both the decimal and the bits, so that a
    // difference can be pinned to the first step where it shows.
    Out terms = Out::array();
    for (const DamageTerm& t : trace)
        terms.push_back(Out{{"step", t.step},
                            {"name", t.name},
                            {"value", JsonNumberOrText(t.value)},
                            {"bits", FloatBits(t.value)}});
    out["terms"] = std::move(terms);
    Out counters = Out::object();
    // A plain caster has no counters, so the result then has no "caster" entry here.
    for (CaseUnit& u : units)
        if (u.fighter) counters[RoleName(u.role)] = Counters(*u.fighter);
    out["counters"] = std::move(counters);
    out["statistics"] = statistics->booked;
    return out;
}

}  // namespace battlesim

#undef RW_CASE_FIGHTER_KEYS
