// The parse records of the buffs that make units and machines, over the attribute texts of one
// buff row (Attr1 to Attr8 separated by line feeds in the input). A malformed text throws only the
// number readers' errors (Rw::FormatException, Rw::OverflowException) or std::invalid_argument; a
// record that was made reads the same from its row again (a random clone angle aside).
#include <algorithm>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

#include "battle/buffs/attack_machine.h"
#include "battle/buffs/made_unit_buffs.h"
#include "config/generated/records/buff.h"
#include "foundation/base/format_exception.h"
#include "fuzz/fuzz_common.h"

namespace {

::buff RowOf(std::string_view text) {
    ::buff row;
    std::string* cells[] = {&row.Attr1, &row.Attr2, &row.Attr3, &row.Attr4,
                            &row.Attr5, &row.Attr6, &row.Attr7, &row.Attr8};
    std::size_t start = 0;
    for (std::string* cell : cells) {
        if (start > text.size()) break;
        const std::size_t end = std::min(text.find('\n', start), text.size());
        *cell = std::string(text.substr(start, end - start));
        start = end + 1;
    }
    return row;
}

template <class Record, class Same>
void Run(const ::buff& row, Same same) {
    Record first;
    try {
        first.Init(row);
    } catch (const Rw::FormatException&) {
        return;
    } catch (const Rw::OverflowException&) {
        return;
    } catch (const std::invalid_argument&) {
        return;
    }
    Record again;
    again.Init(row);
    if (!same(first, again)) fuzz::Fail("a parse record does not read the same twice");
}

void Seeds(const fuzz::AddSeed& add) {
    add("clone",
        fuzz::AsBytes("2|0|2|0&1|-1|3|2|1:0.5:run\nattBase|0.5\n100101|100102\n8\n0:61|1:62\nCopy\n\n2"));
    add("copy", fuzz::AsBytes("3|30|2|1|6|2&2|0|1|3|6|2\nhpBase|1\n0:61\n0\n1|7001&0|3"));
    add("summon", fuzz::AsBytes("1|0|2|2&2|90|2|3\n62\n6\n61\n1&0.5|0.5|0.5"));
    add("inherit", fuzz::AsBytes("63|1|0|2|0|9|0|2|enter\n1&attBase:0.5"));
    add("machine", fuzz::AsBytes("1|30|2\n4.5\n3415|2|1&3416|0.5\n0\n1"));
    add("form", fuzz::AsBytes("61\n8\n100101|1&100102|2\n0\nattBase|1.5"));
    add("bad", fuzz::AsBytes("x|\n1|\n99999999999\n\n9:\n\n1e99\n-"));
}
RW_FUZZ_SEEDS(Seeds);

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const ::buff row = RowOf(fuzz::AsText(std::span<const std::uint8_t>(data, size)));
    Run<ModelScale::Parse>(row, [](const auto& a, const auto& b) { return a.toDuration == b.toDuration; });
    Run<Deformers::Parse>(row, [](const auto& a, const auto& b) {
        return a.configId == b.configId && a.skills == b.skills &&
               a.attr_factors.size() == b.attr_factors.size();
    });
    Run<Clone::Parse>(row, [](const auto& a, const auto& b) {
        return a.points.size() == b.points.size() && a.skillStr == b.skillStr && a.effect == b.effect &&
               a.upperLimit == b.upperLimit && a.charactype == b.charactype;
    });
    Run<CloneCharacter::Parse>(row, [](const auto& a, const auto& b) {
        return a.mCloneParameters.size() == b.mCloneParameters.size() && a.mDisabledType == b.mDisabledType &&
               a.mDisabledCharacterId == b.mDisabledCharacterId && a.attrFactors == b.attrFactors;
    });
    Run<Relive::Parse>(row, [](const auto& a, const auto& b) { return a._count == b._count; });
    Run<Relive1::Parse>(row,
                        [](const auto& a, const auto& b) { return a.rebornEffectIds == b.rebornEffectIds; });
    Run<Summon::Parse>(row, [](const auto& a, const auto& b) {
        return a.points.size() == b.points.size() && a.heroId == b.heroId &&
               a.needChangeAtr == b.needChangeAtr;
    });
    Run<InheritSummon::Parse>(row, [](const auto& a, const auto& b) {
        return a.mSummonDatas.size() == b.mSummonDatas.size() && a.mAttrChangeRatio == b.mAttrChangeRatio;
    });
    Run<CharacterDieState::Parse>(
        row, [](const auto& a, const auto& b) { return a.mBuffIdLists == b.mBuffIdLists; });
    Run<CharacterGotoDie::Parse>(row,
                                 [](const auto& a, const auto& b) { return a.isBroadcast == b.isBroadcast; });
    Run<Attacker::Parse>(row, [](const auto& a, const auto& b) {
        return a.buffList.size() == b.buffList.size() && a.bulletList.size() == b.bulletList.size();
    });
    return 0;
}
