/*
 * Turns a form record or a form text into an area, then answers whether a point or a formation
 * slot lies in it. The text is cut at '|', its first piece is looked up as the form, and the next
 * two are read as sizes or as lists, depending on that form. Whatever is not given keeps the
 * members' defaults. ContainsPoint serves the shapes in the ground plane and ContainsSlot the row
 * and column form; each answers false for the other's forms.
 */
#include "battle/targeting/form_type.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "config/generated/records/TDSkillForm.h"
#include "config/records/battle/cell_text.h"
#include "foundation/patch/patch_hook.h"
#include "util/fast_utility.h"

namespace {

// The whole text only serves the error message, so that a bad piece can be traced to its cell.
float Number(std::string_view text, std::string_view whole) {
    if (std::optional<float> v = BattleCells::Float(text)) return *v;
    throw std::invalid_argument("form \"" + std::string(whole) + "\": \"" + std::string(text) +
                                "\" is not a number");
}

std::vector<std::int32_t> Numbers(std::string_view text, std::string_view whole) {
    if (std::optional<std::vector<std::int32_t>> v = BattleCells::Int32List(text, '@')) return std::move(*v);
    throw std::invalid_argument("form \"" + std::string(whole) + "\": \"" + std::string(text) +
                                "\" is not a list of whole numbers");
}

bool Lists(const std::vector<std::int32_t>& values, std::int32_t wanted) {
    return std::find(values.begin(), values.end(), wanted) != values.end();
}

// Listed as a number, as an offset from base, or by the 99 entry.
bool Matches(const std::vector<std::int32_t>& values, std::int32_t base, std::int32_t unit) {
    // The 99 entry is looked for before base is added, so it also means any row or column around a
    // Self centre.
    if (Lists(values, FormType::kAllRowsOrColumns)) return true;
    // Summed in 64 bits so that a large entry cannot overflow. With base 2 the entry -1 matches
    // unit 1; with base 0 the entries are the numbers themselves.
    for (std::int32_t v : values)
        if (static_cast<std::int64_t>(base) + v == unit) return true;
    return false;
}

}  // namespace

FormType::FormType() {
    RW_PATCH_CTOR(FormType);
}

FormType::FormType(ActionFormType formType, float formAgrs1_, float formAgrs2_,
                   std::vector<std::int32_t> rows_, std::vector<std::int32_t> columns_)
    : mActionFormType(formType),
      formAgrs1(formAgrs1_),
      formAgrs2(formAgrs2_),
      rows(std::move(rows_)),
      columns(std::move(columns_)) {
    // The hook gets the members, because the parameters rows_ and columns_ have been moved from by
    // now.
    RW_PATCH_CTOR_OVERLOAD(FormType, 1, formType, formAgrs1_, formAgrs2_, rows, columns);
}

bool FormType::isDefault(std::string_view text) {
    RW_PATCH_STATIC(FormType, isDefault, text);
    return text.empty() || text == "-1";
}

FormType FormType::Parse(const TDSkillForm* form) {
    RW_PATCH_STATIC_OVERLOAD(FormType, Parse, 0, form);
    if (!form) return FormType();
    return FormType(form->mActionFormType, form->formAgrs1, form->formAgrs2, form->rows, form->columns);
}

FormType FormType::Parse(std::string_view text) {
    RW_PATCH_STATIC_OVERLOAD(FormType, Parse, 1, text);
    if (isDefault(text)) return FormType();
    const std::vector<std::string_view> parts = BattleCells::Pieces(text, '|');
    FormType form;
    // A text of separators only names no form: the lookup refuses it.
    form.mActionFormType =
        FastUtility::GetEnumByValue<ActionFormType>(parts.empty() ? std::string_view{} : parts[0]);
    // The form is looked up before this test, so an unknown one throws even without sizes. Single
    // ignores further pieces, even those that are no numbers.
    if (parts.size() < 3 || form.mActionFormType == ActionFormType::Single) return form;
    // "4|1@2|99" gives rows {1, 2} and columns {99}: around a Target centre, rows 1 and 2 in any
    // column.
    if (form.mActionFormType == ActionFormType::RowAndColumn) {
        form.rows = Numbers(parts[1], text);
        form.columns = Numbers(parts[2], text);
        return form;
    }
    form.formAgrs1 = Number(parts[1], text);
    form.formAgrs2 = Number(parts[2], text);
    return form;
}

bool FormType::ContainsPoint(engine::Vector3 centre, engine::Vector3 forward, engine::Vector3 right,
                             engine::Vector3 point) const {
    RW_PATCH(FormType, ContainsPoint, centre, forward, right, point);
    const float dx = point.x - centre.x;
    const float dz = point.z - centre.z;
    const float along = dx * forward.x + dz * forward.z;
    const float side = dx * right.x + dz * right.z;
    switch (mActionFormType) {
        case ActionFormType::Sphere:
            return dx * dx + dz * dz <= formAgrs1 * formAgrs1;
        case ActionFormType::Umbrella: {
            const float length = std::sqrt(dx * dx + dz * dz);
            if (!(length < formAgrs1)) return false;
            const float halfAngle = formAgrs2 * 0.5f * 0.017453292f;
            // Multiplying by length avoids a division by zero at the centre, where 0 > 0 leaves
            // the point out. With radius 5 and angle 90, a point 4 ahead and 2 aside has length
            // 4.47 and is in, as 4 > 3.16.
            return along > length * std::cos(halfAngle);
        }
        case ActionFormType::Rectangle:
            // formAgrs2 is the full width: sizes 10 and 4 cover up to 10 ahead and less than 2 to
            // either side.
            return along > 0.0f && along <= formAgrs1 && std::fabs(side) < formAgrs2 * 0.5f;
        case ActionFormType::RectangleContains:
            return std::fabs(along) <= formAgrs1 * 0.5f && std::fabs(side) < formAgrs2 * 0.5f;
        default:
            return false;
    }
}

bool FormType::ContainsSlot(ActionCenterType centerType, std::int32_t casterRow, std::int32_t casterColumn,
                            std::int32_t unitRow, std::int32_t unitColumn) const {
    RW_PATCH(FormType, ContainsSlot, centerType, casterRow, casterColumn, unitRow, unitColumn);
    if (mActionFormType != ActionFormType::RowAndColumn) return false;
    if (centerType == ActionCenterType::Target)
        return Matches(rows, 0, unitRow) && Matches(columns, 0, unitColumn);
    if (centerType == ActionCenterType::Self)
        return Matches(rows, casterRow, unitRow) && Matches(columns, casterColumn, unitColumn);
    return false;
}
