// Area forms: both parsers and what each form keeps around a centre.
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "battle/targeting/form_type.h"
#include "config/generated/records/TDSkillForm.h"

namespace {

using engine::Vector3;

// A text is split at "|" into the form number and two sizes, while form 4 reads the second and
// third parts as row and column lists split at "@". Single drops its sizes, so "0|3|4" gives 0 and
// 0, and parts that are left out keep their defaults.
TEST(FormTypeTest, TextsParseToTheirFormsSizesAndLists) {
    struct Case {
        const char* text;
        ActionFormType form;
        float a1, a2;
        std::vector<std::int32_t> rows, columns;
    };
    // "4|1" has no column part, so its row 1 is not taken either and both lists stay {0}.
    // "4|99|1@2" fills the lists and leaves the two sizes at 0.
    const std::vector<Case> cases{
        {"-1", ActionFormType::Single, 0, 0, {0}, {0}},
        {"", ActionFormType::Single, 0, 0, {0}, {0}},
        {"0|3|4", ActionFormType::Single, 0, 0, {0}, {0}},
        {"1|3|0", ActionFormType::Sphere, 3, 0, {0}, {0}},
        {"1", ActionFormType::Sphere, 0, 0, {0}, {0}},
        {"2|6|90", ActionFormType::Umbrella, 6, 90, {0}, {0}},
        {"3|5|2", ActionFormType::Rectangle, 5, 2, {0}, {0}},
        {"5|5.5|2", ActionFormType::RectangleContains, 5.5f, 2, {0}, {0}},
        {"4|99|1@2", ActionFormType::RowAndColumn, 0, 0, {99}, {1, 2}},
        {"4|1", ActionFormType::RowAndColumn, 0, 0, {0}, {0}},
    };
    for (const Case& c : cases) {
        const FormType f = FormType::Parse(std::string_view(c.text));
        EXPECT_EQ(f.mActionFormType, c.form) << c.text;
        // Exact float comparison is sound here because 5.5 and the whole numbers have exact binary
        // values.
        EXPECT_EQ(f.formAgrs1, c.a1) << c.text;
        EXPECT_EQ(f.formAgrs2, c.a2) << c.text;
        EXPECT_EQ(f.rows, c.rows) << c.text;
        EXPECT_EQ(f.columns, c.columns) << c.text;
    }
    EXPECT_TRUE(FormType::isDefault("-1"));
    EXPECT_FALSE(FormType::isDefault("0"));
}

TEST(FormTypeTest, MalformedTextsAreConfigurationErrors) {
    EXPECT_THROW(FormType::Parse(std::string_view("7|1|1")), std::out_of_range);
    // Separators with nothing between them are an error, although the wholly empty text above is a
    // valid Single.
    EXPECT_THROW(FormType::Parse(std::string_view("||")), std::out_of_range);
    EXPECT_THROW(FormType::Parse(std::string_view("1|x|2")), std::invalid_argument);
    EXPECT_THROW(FormType::Parse(std::string_view("4|1@y|2")), std::invalid_argument);
}

TEST(FormTypeTest, RecordsAreTakenAsTheyAre) {
    TDSkillForm record;
    record.mActionFormType = ActionFormType::Rectangle;
    record.formAgrs1 = 8;
    record.formAgrs2 = 3;
    // An empty list in a record stays empty. The {0} default belongs to texts and to the null
    // record below.
    record.rows = {};
    record.columns = {2};
    const FormType f = FormType::Parse(&record);
    EXPECT_EQ(f.mActionFormType, ActionFormType::Rectangle);
    EXPECT_EQ(f.formAgrs1, 8);
    EXPECT_EQ(f.formAgrs2, 3);
    EXPECT_TRUE(f.rows.empty());
    EXPECT_EQ(f.columns, std::vector<std::int32_t>{2});
    const FormType none = FormType::Parse(static_cast<const TDSkillForm*>(nullptr));
    EXPECT_EQ(none.mActionFormType, ActionFormType::Single);
    EXPECT_EQ(none.rows, std::vector<std::int32_t>{0});
}

// Gives an offset on the ground, with the angle counted from +z towards +x: At(44, 4) is about
// (2.78, 0, 2.88).
Vector3 At(float degrees, float distance) {
    const float t = degrees * 0.017453292f;
    return Vector3{std::sin(t) * distance, 0.0f, std::cos(t) * distance};
}

TEST(FormTypeTest, ShapesKeepWhatTheirBoundsSay) {
    // The centre lies away from the origin, so a test that measured from the world origin would
    // give wrong answers.
    const Vector3 c{10, 0, 20}, f{0, 0, 1}, r{1, 0, 0};
    struct Case {
        const char* form;
        Vector3 offset;
        bool kept;
    };
    // The offset (2.2, 2.2) is 3.11 long and misses radius 3. A 90 degree sector reaches 45 to
    // each side, so 44 is kept and 46 is not. "3|5|2" keeps points more than 0 and up to 5 ahead,
    // and less than 1 aside. "5|5|2" centres the same length, giving 2.5 each way.
    const std::vector<Case> cases{
        {"1|3|0", {3, 5, 0}, true},  // circle: inclusive, height not counted
        {"1|3|0", {2.2f, 0, 2.2f}, false},
        {"1", {0, 0, 0}, true},  // radius 0 keeps only the centre
        {"1", {0, 0, 0.01f}, false},
        {"2|5|360", At(179, 4), true},  // a full sector drops only
                                        // straight behind
        {"2|5|360", {0, 0, -4}, false},
        {"2|5|90", At(44, 4), true},
        {"2|5|90", At(-44, 4), true},
        {"2|5|90", At(46, 4), false},
        {"2|5|90", {0, 0, 5}, false},  // the sector's radius is strict
        {"3|5|2", {0.9f, 0, 4}, true},
        {"3|5|2", {0, 0, 5}, true},
        {"3|5|2", {0, 0, -0.5f}, false},
        {"3|5|2", {1, 0, 2}, false},  // exactly 1 aside
        {"3|5|2", {0, 0, 0}, false},  // not ahead
        {"5|5|2", {0, 0, -0.5f}, true},
        {"5|5|2", {0, 0, 2.5f}, true},
        {"5|5|2", {0, 0, 2.6f}, false},
        {"5|5|2", {-1, 0, 0}, false},
        {"0", {0, 0, 0}, false},
    };
    for (const Case& k : cases) {
        const FormType form = FormType::Parse(std::string_view(k.form));
        EXPECT_EQ(form.ContainsPoint(c, f, r, c + k.offset), k.kept)
            << k.form << " at (" << k.offset.x << ", " << k.offset.z << ")";
    }
}

// The value 99 in a list matches any row or column. Around Target, "1@2" means columns 1 and 2
// themselves. Around Self, row 0 means the caster's own row 3.
TEST(FormTypeTest, RowsAndColumnsAreAbsoluteAroundTheTargetAndOffsetsAroundTheCaster) {
    const FormType anyRow = FormType::Parse(std::string_view("4|99|1@2"));
    const FormType ownRow = FormType::Parse(std::string_view("4|0|99"));
    struct Case {
        // The cases hold references, so both forms must outlive the table.
        const FormType& form;
        ActionCenterType centre;
        std::int32_t row, column;
        bool kept;
    };
    // The caster stands in row 3, column 4.
    const std::vector<Case> cases{
        {anyRow, ActionCenterType::Target, 9, 1, true},  {anyRow, ActionCenterType::Target, 0, 2, true},
        {anyRow, ActionCenterType::Target, 3, 3, false}, {anyRow, ActionCenterType::None, 3, 1, false},
        {ownRow, ActionCenterType::Self, 3, 1, true},    {ownRow, ActionCenterType::Self, 3, 5, true},
        {ownRow, ActionCenterType::Self, 2, 4, false},   {ownRow, ActionCenterType::Buff, 3, 4, false},
    };
    for (const Case& k : cases)
        EXPECT_EQ(k.form.ContainsSlot(k.centre, 3, 4, k.row, k.column), k.kept)
            << static_cast<int>(k.centre) << " row " << k.row << " column " << k.column;
    // A sphere keeps no slot here, even when caster and target share slot 0, 0.
    EXPECT_FALSE(
        FormType::Parse(std::string_view("1|3|0")).ContainsSlot(ActionCenterType::Target, 0, 0, 0, 0));
}

}  // namespace
