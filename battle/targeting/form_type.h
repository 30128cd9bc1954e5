#pragma once
// The area a skill action or a buff covers: one target, a circle, a sector, a rectangle ahead of
// the centre, a rectangle round it, or formation rows and columns. Parsed once per record or text
// (through FastFindTargetMgrExtend) and copied by value.

#include <cstdint>
#include <string_view>
#include <vector>

#include "config/generated/table_enums.h"
#include "platform/math/vector3.h"

class TDSkillForm;

struct FormType {
    // Rows or columns listing this number stand for every row or every column.
    static constexpr std::int32_t kAllRowsOrColumns = 99;

    FormType();
    FormType(ActionFormType formType, float formAgrs1, float formAgrs2, std::vector<std::int32_t> rows,
             std::vector<std::int32_t> columns);

    // A missing text, the empty one or "-1".
    static bool isDefault(std::string_view text);
    // The record's five values; without a record Single, 0, 0 and rows and columns {0}.
    static FormType Parse(const TDSkillForm* form);
    // "form[|a|b]" or "4|rows|columns" (lists joined by '@'). An unknown form number throws
    // std::out_of_range, a size or list item that is no number std::invalid_argument.
    static FormType Parse(std::string_view text);

    // Whether a unit at `point` lies in a Sphere, Umbrella, Rectangle or RectangleContains placed
    // at `centre` and turned along `forward` / `right` (unit length), in the ground plane; false
    // for the other forms.
    bool ContainsPoint(engine::Vector3 centre, engine::Vector3 forward, engine::Vector3 right,
                       engine::Vector3 point) const;
    // Whether a unit in formation row and column (unitRow, unitColumn) lies in a RowAndColumn
    // form: absolute numbers around a Target centre, offsets from the caster's own row and
    // column around a Self centre, nothing around any other centre; false for the other forms.
    bool ContainsSlot(ActionCenterType centerType, std::int32_t casterRow, std::int32_t casterColumn,
                      std::int32_t unitRow, std::int32_t unitColumn) const;

    ActionFormType mActionFormType = ActionFormType::Single;
    float formAgrs1 = 0.0f;
    float formAgrs2 = 0.0f;
    std::vector<std::int32_t> rows{0};
    std::vector<std::int32_t> columns{0};
};
