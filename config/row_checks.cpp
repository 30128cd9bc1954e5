/*
 * Looks through config tables for cell values that their later use cannot work with and logs each
 * one. FindRowCheck gives the check for a table; the check walks the rows through EachRow and
 * passes bad cells to ReportBadCell, which writes the message. The rows are only read, never
 * changed or removed.
 */
#include "config/row_checks.h"

#include <string>

#include "config/generated/records/Arpg_Skill.h"
#include "config/generated/records/heroTable.h"
#include "config/generated/records/wushenskill.h"
#include "util/p.h"

namespace {

// The member pointer says which row list of S to walk. A table that is not an S is passed over
// without a message, and null rows are skipped.
template <class S, class Rows, class F>
void EachRow(const TableDataBase& table, Rows S::*field, F&& check) {
    const auto* typed = dynamic_cast<const S*>(&table);
    if (!typed) return;
    for (const auto& row : typed->*field)
        if (row) check(*row);
}

void CheckHeroTable(const TableDataBase& table) {
    EachRow(table, &heroTableSerialize::mheroTables, [](const heroTable& row) {
        if (row.frequency == 0)
            ReportBadCell("heroTable", row.Id, "frequency", "0",
                          "milliseconds per experience point; the table fills never");
    });
}

void CheckWushenskill(const TableDataBase& table) {
    EachRow(table, &wushenskillSerialize::mwushenskills, [](const wushenskill& row) {
        // Both ends are allowed: 1 and 6 pass, 0 and 7 are reported.
        if (row.attribute < 1 || row.attribute > 6)
            ReportBadCell("wushenskill", row.Id, "attribute", std::to_string(row.attribute),
                          "an attack attribute is 1 to 6; the base attack is used instead");
    });
}

// Release forms whose action divides by a speed column: a sprint lasts ShiftDis / ShiftSpeed and a
// teleport moves at ShiftSpeed; projectiles fly distance / BallSpeed.
bool MovesBySpeed(std::int32_t releaseType) {
    return releaseType == 806 || releaseType == 701;
}
bool FliesBySpeed(std::int32_t releaseType) {
    return releaseType == 201 || releaseType == 205 || releaseType == 206 || releaseType == 208;
}

void CheckArpgSkill(const TableDataBase& table) {
    EachRow(table, &Arpg_SkillSerialize::mArpg_Skills, [](const Arpg_Skill& row) {
        // A zero speed is reported only for release types that divide by it; other skills may
        // leave it at 0. The two type sets do not overlap, so a row gives at most one report.
        if (row.ShiftSpeed == 0 && MovesBySpeed(row.ReleaseType))
            ReportBadCell("Arpg_Skill", row.ID, "ShiftSpeed", "0",
                          "the move divides by it; the skill is refused");
        if (row.BallSpeed == 0 && FliesBySpeed(row.ReleaseType))
            ReportBadCell("Arpg_Skill", row.ID, "BallSpeed", "0",
                          "the flight divides by it; the skill is refused");
    });
}

}  // namespace

// Null means the table has no check, so a caller must test the result before calling it.
RowCheck FindRowCheck(TableID table) {
    switch (table) {
        case TableID::heroTable:
            return &CheckHeroTable;
        case TableID::wushenskill:
            return &CheckWushenskill;
        case TableID::Arpg_Skill:
            return &CheckArpgSkill;
        default:
            return nullptr;
    }
}

// Row 7 with frequency 0 reads: Config table "heroTable" row Id 7, column "frequency": 0, then the
// reason in brackets. An empty reason drops the brackets too.
void ReportBadCell(std::string_view table, std::int64_t rowId, std::string_view column,
                   std::string_view value, std::string_view why) {
    std::string text = "Config table \"";
    text.append(table).append("\" row Id ").append(std::to_string(rowId)).append(", column \"");
    text.append(column).append("\": ").append(value);
    if (!why.empty()) text.append(" (").append(why).append(")");
    P::LogError(text);
}
