#pragma once
// The parameter cells of skill rows that choose targets and trigger passives. Each parse starts
// from the row's text and answers a value of its own; the battle caches it per row, and nothing
// is written back into the row. A malformed cell is reported once (naming table, row, column and
// text) and gives the default the rules state, or nothing; no parse throws.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "config/generated/table_enums.h"
#include "config/records/battle/cell_text.h"
#include "config/records/battle/skill_enums.h"

namespace BattleCells {

// skill.FindTarget: "rule", "rule|first[|second]" or "rule:..." (which sets no special value).
struct FindTargetCell {
    SkillTargetSelecteRule rule = SkillTargetSelecteRule::CurTarget;
    std::string specialValue1;  // empty when not set
    std::string specialValue2;  // "0" when the '|' form leaves it out, empty in the ':' form
};
// Nothing for an empty cell or a rule that is not a member by value.
std::optional<FindTargetCell> ParseFindTarget(std::string_view text, const CellSource& source);

// Rule of ActiveSkillRelease: wait@time&camp&soldierTypes&soldierKinds&skillType&skillIds[&phase[&prob]].
struct TriggerRule {
    bool immediate = false;  // wait 0
    float time = 0;
    SkillTargetCampType camp{};
    std::vector<std::int32_t> soldierTypes{0};
    std::vector<std::int32_t> soldierKinds{0};
    SkillTypeEnum skillType = SkillTypeEnum::None;
    std::vector<std::int32_t> skillIds{-1};
    SkillPhase phase = SkillPhase::None;
    float probability = 1;
};

// Rule of the attribute and value observers: wait@time&attr&observer&specType@specValue&probability.
struct ValueObserverRule {
    bool immediate = false;
    float time = 0;
    AttrEnum attr = AttrEnum::None;
    ObserverValueType observer = ObserverValueType::Change;
    SpecValueType specType = SpecValueType::Value;
    float specValue = 0;
    std::int32_t probability = 0;
};

// Rule of ToleranceBuff: camp&wait&time&prob&buffIds (ids separated by '-').
struct ToleranceRule {
    SkillTargetCampType camp{};
    bool immediate = false;
    float time = 0;
    float probability = 1;
    std::vector<std::int32_t> buffIds{-1};
};

// skill.PassiveType: type|param. `param` is the count of Sequence and the Weather id (int32), the
// number of HpLower, Probability, Close and KillEnemy (float), one of the rules, or nothing for
// the types that read no param (and for a malformed number).
struct PassiveTypeCell {
    PassiveTypeEnum type = PassiveTypeEnum::None;
    std::variant<std::monostate, std::int32_t, float, TriggerRule, ValueObserverRule, ToleranceRule> param;
};
// Nothing for an empty cell or a type that is not a member by value. A malformed rule gives the
// neutral rule of its kind.
std::optional<PassiveTypeCell> ParsePassiveType(std::string_view text, const CellSource& source);

// The rules alone; a malformed rule is reported with `cell` (the whole cell) when it is given.
TriggerRule ParseTriggerRule(std::string_view text, const CellSource& source, std::string_view cell = {});
ValueObserverRule ParseValueObserverRule(std::string_view text, const CellSource& source,
                                         std::string_view cell = {});
ToleranceRule ParseToleranceRule(std::string_view text, const CellSource& source, std::string_view cell = {});

}  // namespace BattleCells
