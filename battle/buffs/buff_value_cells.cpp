/*
 * Turns the text cells of buff rows into numbers, kinds and attributes. The list readers split
 * with Pieces and convert piece by piece, so one unreadable piece throws and no partial list is
 * returned.
 */
#include "battle/buffs/buff_value_cells.h"

#include <stdexcept>
#include <string>

#include "battle/buffs/buff_type.h"
#include "config/generated/table_enums.h"
#include "config/records/battle/cell_text.h"
#include "foundation/base/text_parse.h"

namespace BuffCells {

// "3||7" gives 3 and 7: positions are not kept, so a blank cannot stand for a default.
std::vector<std::int32_t> Ints(std::string_view text, char separator) {
    std::vector<std::int32_t> values;
    for (std::string_view piece : Pieces(text, separator))
        values.push_back(Rw::Tool::ParseInt32(piece));
    return values;
}

std::vector<float> Floats(std::string_view text, char separator) {
    std::vector<float> values;
    for (std::string_view piece : Pieces(text, separator))
        values.push_back(Rw::Tool::ParseSingle(piece));
    return values;
}

// Names and numbers may be mixed, and order and duplicates are kept: "Fear|3" gives Fear, then
// Vertigo.
std::vector<BuffTypeEnum> Kinds(std::string_view text) {
    std::vector<BuffTypeEnum> kinds;
    for (std::string_view piece : Pieces(text, '|')) {
        const std::optional<BuffTypeEnum> kind = BuffTypes::Parse(piece);
        if (!kind) throw std::invalid_argument("\"" + std::string(piece) + "\" is no buff kind");
        kinds.push_back(*kind);
    }
    return kinds;
}

AttrEnum Attr(std::string_view text) {
    const std::optional<AttrEnum> attr = BattleCells::EnumByNameOrValue<AttrEnum>(text);
    if (!attr) throw std::invalid_argument("\"" + std::string(text) + "\" is no attribute");
    return *attr;
}

// The default replaces an empty text alone; a malformed one still goes to the parser.
float FloatOr(std::string_view text, float empty) {
    return text.empty() ? empty : Rw::Tool::ParseSingle(text);
}

std::int32_t IntOr(std::string_view text, std::int32_t empty) {
    return text.empty() ? empty : Rw::Tool::ParseInt32(text);
}

}  // namespace BuffCells
