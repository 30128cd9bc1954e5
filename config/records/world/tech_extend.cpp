/*
 * Turns the texts of technology rows into values stored by row Id. Each accessor gets the row's
 * companion from GetOrAdd; InitTable fills the fields parsed when it is made, while ParseOnce
 * fills each list on its first request. Since the Id alone is the key, a later row with the same
 * Id gets what is already stored.
 */
#include "config/records/world/tech_extend.h"

#include "config/table_deserialization_help.h"
#include "foundation/base/text_parse.h"
#include "foundation/patch/patch_hook.h"

namespace {

template <class T, class Parse>
std::vector<T>& ParseOnce(std::optional<std::vector<T>>& field, const std::string& text, Parse&& parse,
                          char separator) {
    // The field is assigned only after ParseList returns, so a throw leaves it empty and the next
    // call parses again. An empty list still counts as parsed.
    if (!field) field = TableDeserializationHelp::ParseList<T>(text, parse, separator);
    return *field;
}

Pair ParsePair(std::string_view piece) {
    return Pair::Parse(piece);
}
// Stricter than ParsePair on empty pieces: "101|" fails the whole list, where a pair list would
// hold (0, 0).
std::int32_t ParseId(std::string_view piece) {
    return Rw::Tool::ParseInt32(piece);
}
std::string Piece(std::string_view piece) {
    return std::string(piece);
}

}  // namespace

void tech_extend::extend::InitTable(const tech& row) {
    RW_PATCH(tech_extend::extend, InitTable, row);
    Pos = TableDeserializationHelp::ParseVector2Int(row.layer, '|');
}

engine::Vector2Int tech_extend::GetPos(const tech& row) {
    RW_PATCH_STATIC(tech_extend, GetPos, row);
    return Dictionary_Extend::GetOrAdd(m_dic, row.Id, row).Pos;
}

std::vector<std::int32_t>& tech_extend::GetConnectArr(const tech& row) {
    RW_PATCH_STATIC(tech_extend, GetConnectArr, row);
    // The reference points into m_dic. An unordered_map keeps its elements in place when it grows,
    // so lists handed out earlier stay valid as rows are added.
    return ParseOnce(Dictionary_Extend::GetOrAdd(m_dic, row.Id, row).ConnectArr, row.connect, ParseId, '|');
}

// Both texts are parsed whenever a companion is made, so a bad heroModelUp also fails accessors
// that never read it, such as GeCostPair.
void techUpgrade_extend::extend::InitTable(const techUpgrade& row) {
    RW_PATCH(techUpgrade_extend::extend, InitTable, row);
    HeroModelUp = Pair::Parse(row.heroModelUp);
    HeroSkillUp = Pair::Parse(row.heroSkillUp);
}

Pair techUpgrade_extend::GetHeroModelUp(const techUpgrade& row) {
    RW_PATCH_STATIC(techUpgrade_extend, GetHeroModelUp, row);
    return Dictionary_Extend::GetOrAdd(m_dic, row.Id, row).HeroModelUp;
}

Pair techUpgrade_extend::GetHeroSkillUp(const techUpgrade& row) {
    RW_PATCH_STATIC(techUpgrade_extend, GetHeroSkillUp, row);
    return Dictionary_Extend::GetOrAdd(m_dic, row.Id, row).HeroSkillUp;
}

std::vector<Pair>& techUpgrade_extend::GeCostPair(const techUpgrade& row) {
    RW_PATCH_STATIC(techUpgrade_extend, GeCostPair, row);
    return ParseOnce(Dictionary_Extend::GetOrAdd(m_dic, row.Id, row).costPair, row.cost, ParsePair, ';');
}

std::vector<std::string>& techUpgrade_extend::GetDscr(const techUpgrade& row) {
    RW_PATCH_STATIC(techUpgrade_extend, GetDscr, row);
    return ParseOnce(Dictionary_Extend::GetOrAdd(m_dic, row.Id, row).Dscr, row.dscr, Piece, ';');
}

std::vector<Pair>& techUpgrade_extend::GetBuildinglimitPair(const techUpgrade& row) {
    RW_PATCH_STATIC(techUpgrade_extend, GetBuildinglimitPair, row);
    return ParseOnce(Dictionary_Extend::GetOrAdd(m_dic, row.Id, row).buildinglimitPair, row.buildinglimit,
                     ParsePair, ';');
}

// Each list has its own optional, so a precondition that does not parse leaves cost and
// buildinglimit usable.
std::vector<Pair>& techUpgrade_extend::GetPreconditionPair(const techUpgrade& row) {
    RW_PATCH_STATIC(techUpgrade_extend, GetPreconditionPair, row);
    return ParseOnce(Dictionary_Extend::GetOrAdd(m_dic, row.Id, row).preconditionPair, row.precondition,
                     ParsePair, ';');
}
