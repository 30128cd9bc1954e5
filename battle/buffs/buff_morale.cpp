#include "battle/buffs/buff_morale.h"

#include <stdexcept>
#include <string>

#include "config/generated/records/buff.h"
#include "foundation/base/text_parse.h"
#include "util/splite_extend.h"

void Morale::Parse::Init(const ::buff& row) {
    for (std::string_view entry : SpliteExtend::SpliteVerticalLine(row.Attr1)) {
        const SpliteExtend::Parts parts = SpliteExtend::SpliteSemicolon(entry);
        if (parts.size() != 2)
            throw std::invalid_argument("Attr1 entry \"" + std::string(entry) + "\" is not state:time");
        morals.push_back({Rw::Tool::ParseInt32(parts[0]), Rw::Tool::ParseInt32(parts[1])});
    }
    buffUseTarget = Rw::Tool::ParseInt32(row.Attr2);
    value = Rw::Tool::ParseInt32(row.Attr3);
}
