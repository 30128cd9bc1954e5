/*
 * Reads the text cells that pick a skill's targets and say when a passive fires. ParsePassiveType
 * splits off the type, then hands the param to a number reader or to one of three rule parsers,
 * passing the whole cell along so that a report can quote it. The rule parsers share a pattern:
 * neutral text gives the defaults silently, the pieces are read into optionals, and a filled rule
 * is returned only when all of them parsed.
 */
#include "config/records/battle/skill_cells.h"

namespace BattleCells {

namespace {

// "wait@time": wait 0 releases at once.
bool WaitAndTime(std::string_view group, bool& immediate, float& time) {
    const std::vector<std::string_view> parts = Pieces(group, '@');
    if (parts.size() < 2) return false;
    const std::optional<std::int32_t> wait = Int32(parts[0]);
    const std::optional<float> t = Float(parts[1]);
    if (!wait || !t) return false;
    immediate = *wait == 0;
    time = *t;
    return true;
}

// Such text means no rule was given, so the callers return their defaults without a report.
bool IsNeutral(std::string_view text) {
    return text.empty() || text == "-1";
}

}  // namespace

std::optional<FindTargetCell> ParseFindTarget(std::string_view text, const CellSource& source) {
    if (text.empty()) return std::nullopt;
    // A ':' anywhere in the text selects the keyed form, in which '|' no longer separates pieces.
    const bool keyed = text.find(':') != std::string_view::npos;
    const std::vector<std::string_view> parts = Pieces(text, keyed ? ':' : '|');
    const std::optional<SkillTargetSelecteRule> rule =
        parts.empty() ? std::nullopt : EnumByValue<SkillTargetSelecteRule>(parts[0]);
    if (!rule) {
        source.Report(text, "the first piece is no target rule by value");
        return std::nullopt;
    }
    FindTargetCell cell;
    cell.rule = *rule;
    if (!keyed) {
        if (parts.size() > 1) cell.specialValue1 = parts[1];
        // If 3 is a rule, "3|a" gives specialValue1 "a" and specialValue2 "0".
        cell.specialValue2 = parts.size() > 2 ? std::string(parts[2]) : std::string("0");
    }
    return cell;
}

// The untouched defaults in rule are the answer on failure. A bad camp after a good wait@time has
// already changed out, so out must not be returned then.
TriggerRule ParseTriggerRule(std::string_view text, const CellSource& source, std::string_view cell) {
    TriggerRule rule;
    if (IsNeutral(text)) return rule;
    const std::vector<std::string_view> g = Pieces(text, '&');
    TriggerRule out;
    std::optional<SkillTargetCampType> camp;
    std::optional<std::vector<std::int32_t>> types, kinds, ids;
    std::optional<SkillTypeEnum> skillType;
    // These two start filled because their pieces may be missing; the other optionals start empty
    // and must be parsed.
    std::optional<SkillPhase> phase = SkillPhase::None;
    std::optional<float> probability = 1.0f;
    // The chain stops at the first failure and tests the size first, so no piece is read past the
    // end and no empty optional is dereferenced below.
    bool ok = g.size() >= 6 && WaitAndTime(g[0], out.immediate, out.time) &&
              (camp = EnumByValue<SkillTargetCampType>(g[1])) && (types = Int32List(g[2], '@')) &&
              (kinds = Int32List(g[3], '@')) && (skillType = EnumByValue<SkillTypeEnum>(g[4])) &&
              (ids = Int32List(g[5], '@'));
    if (ok && g.size() > 6) ok = static_cast<bool>(phase = EnumByValue<SkillPhase>(g[6]));
    if (ok && g.size() > 7) ok = static_cast<bool>(probability = Float(g[7]));
    if (!ok) {
        source.Report(cell.empty() ? text : cell,
                      "not wait@time&camp&soldierTypes&soldierKinds&skillType&skillIds[&phase[&prob]]");
        return rule;
    }
    out.camp = *camp;
    out.soldierTypes = std::move(*types);
    out.soldierKinds = std::move(*kinds);
    out.skillType = *skillType;
    out.skillIds = std::move(*ids);
    out.phase = *phase;
    out.probability = *probability;
    return out;
}

// Unlike in the other rules, probability is a whole number here, and the attribute may be given by
// name as well as by value.
ValueObserverRule ParseValueObserverRule(std::string_view text, const CellSource& source,
                                         std::string_view cell) {
    ValueObserverRule rule;
    if (IsNeutral(text)) return rule;
    const std::vector<std::string_view> g = Pieces(text, '&');
    ValueObserverRule out;
    std::optional<AttrEnum> attr;
    std::optional<ObserverValueType> observer;
    std::optional<SpecValueType> specType;
    std::optional<float> specValue;
    std::optional<std::int32_t> probability;
    std::vector<std::string_view> spec;
    bool ok = g.size() >= 5 && WaitAndTime(g[0], out.immediate, out.time) &&
              (attr = EnumByNameOrValue<AttrEnum>(g[1])) && (observer = EnumByValue<ObserverValueType>(g[2]));
    if (ok) {
        // Split only now, since g[3] is sure to exist only once the size test has passed.
        spec = Pieces(g[3], '@');
        ok = spec.size() >= 2 && (specType = EnumByValue<SpecValueType>(spec[0])) &&
             (specValue = Float(spec[1])) && (probability = Int32(g[4]));
    }
    if (!ok) {
        source.Report(cell.empty() ? text : cell,
                      "not wait@time&attr&observer&specType@specValue&probability");
        return rule;
    }
    out.attr = *attr;
    out.observer = *observer;
    out.specType = *specType;
    out.specValue = *specValue;
    out.probability = *probability;
    return out;
}

ToleranceRule ParseToleranceRule(std::string_view text, const CellSource& source, std::string_view cell) {
    ToleranceRule rule;
    if (IsNeutral(text)) return rule;
    const std::vector<std::string_view> g = Pieces(text, '&');
    std::optional<SkillTargetCampType> camp;
    std::optional<std::int32_t> wait;
    std::optional<float> time, probability;
    std::optional<std::vector<std::int32_t>> ids;
    const bool ok = g.size() >= 5 && (camp = EnumByValue<SkillTargetCampType>(g[0])) &&
                    (wait = Int32(g[1])) && (time = Float(g[2])) && (probability = Float(g[3])) &&
                    (ids = Int32List(g[4], '-'));
    if (!ok) {
        source.Report(cell.empty() ? text : cell, "not camp&wait&time&prob&buffIds");
        return rule;
    }
    // Aggregate initialisation needs the values in the member order of ToleranceRule. Only a wait
    // of 0 makes immediate true.
    return ToleranceRule{*camp, *wait == 0, *time, *probability, std::move(*ids)};
}

std::optional<PassiveTypeCell> ParsePassiveType(std::string_view text, const CellSource& source) {
    if (text.empty()) return std::nullopt;
    const std::vector<std::string_view> parts = Pieces(text, '|');
    const std::optional<PassiveTypeEnum> type =
        parts.empty() ? std::nullopt : EnumByValue<PassiveTypeEnum>(parts[0]);
    if (!type) {
        source.Report(text, "the first piece is no passive type by value");
        return std::nullopt;
    }
    PassiveTypeCell cell;
    cell.type = *type;
    // A missing param becomes an empty view, for which the rule parsers return their defaults.
    // Pieces after the second are not read.
    const std::string_view param = parts.size() > 1 ? parts[1] : std::string_view();
    switch (*type) {
        case PassiveTypeEnum::Sequence:
        case PassiveTypeEnum::Weather:
            // The value is held as the int32 alternative of the variant. On failure param stays
            // monostate while the type is still returned.
            if (std::optional<std::int32_t> v = Int32(param))
                cell.param = *v;
            else
                source.Report(text, "the param is no whole number");
            break;
        case PassiveTypeEnum::HpLower:
        case PassiveTypeEnum::Probability:
        case PassiveTypeEnum::Close:
        case PassiveTypeEnum::KillEnemy:
            // Stored as float even when the text is a whole number, so readers must ask the
            // variant for float.
            if (std::optional<float> v = Float(param))
                cell.param = *v;
            else
                source.Report(text, "the param is no number");
            break;
        case PassiveTypeEnum::ActiveSkillRelease:
            cell.param = ParseTriggerRule(param, source, text);
            break;
        case PassiveTypeEnum::CharacterAttrChange:
        case PassiveTypeEnum::CharacterValueChange:
        case PassiveTypeEnum::CharacterSpecValueChange:
            cell.param = ParseValueObserverRule(param, source, text);
            break;
        case PassiveTypeEnum::ToleranceBuff:
            cell.param = ParseToleranceRule(param, source, text);
            break;
        default:
            break;  // None, OpenShow, Sacrifice, NomalAttackReplace, ChangeSkillEvent read no param
    }
    return cell;
}

}  // namespace BattleCells
