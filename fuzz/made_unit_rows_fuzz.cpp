// The parse records of the buffs that make units and machines, over the attribute texts of one
// buff row (Attr1 to Attr8 separated by line feeds in the input). A malformed text throws only the
// number readers' errors (Rw::FormatException, Rw::OverflowException) or std::invalid_argument; a
// record that was made reads the same from its row again (a random clone angle aside).
#include <cstdint>
#include <span>

#include "battle/buffs/attack_machine.h"
#include "battle/buffs/made_unit_buffs.h"
#include "fuzz/buff_row_fuzz.h"
#include "fuzz/fuzz_common.h"

namespace {

// The input has no selector byte, so every parse in the entry point reads each of these rows,
// whichever one the row was written for. Cells are told apart by position alone: an empty cell
// keeps its line feed, or the cells after it would move up by one.
void Seeds(const fuzz::AddSeed& add) {
    // Split into cells, Attr1 is everything before the first line feed, Attr2 is attBase|0.5,
    // Attr3 is 100101|100102, Attr4 is 8, Attr5 is 0:61|1:62, Attr6 is Copy, Attr7 is empty and
    // Attr8 is 2.
    add("clone",
        fuzz::AsBytes("2|0|2|0&1|-1|3|2|1:0.5:run\nattBase|0.5\n100101|100102\n8\n0:61|1:62\nCopy\n\n2"));
    add("copy", fuzz::AsBytes("3|30|2|1|6|2&2|0|1|3|6|2\nhpBase|1\n0:61\n0\n1|7001&0|3"));
    add("summon", fuzz::AsBytes("1|0|2|2&2|90|2|3\n62\n6\n61\n1&0.5|0.5|0.5"));
    add("inherit", fuzz::AsBytes("63|1|0|2|0|9|0|2|enter\n1&attBase:0.5"));
    add("machine", fuzz::AsBytes("1|30|2\n4.5\n3415|2|1&3416|0.5\n0\n1"));
    add("form", fuzz::AsBytes("61\n8\n100101|1&100102|2\n0\nattBase|1.5"));
    // Each filled cell is malformed or extreme in its own way: x is no number, 1| and 9: end in a
    // separator, 99999999999 does not fit 32 bits, 1e99 is beyond a float, and the last cell is a
    // sign without digits. Attr4 and Attr6 are empty.
    add("bad", fuzz::AsBytes("x|\n1|\n99999999999\n\n9:\n\n1e99\n-"));
}
RW_FUZZ_SEEDS(Seeds);

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The row is const and shared by all the calls below, so no parse can change the text the next
    // one reads.
    const ::buff row = fuzz::BuffRowOf(fuzz::AsText(std::span<const std::uint8_t>(data, size)));
    fuzz::ParseTwice<ModelScale::Parse>(
        row, [](const auto& a, const auto& b) { return a.toDuration == b.toDuration; });
    fuzz::ParseTwice<Deformers::Parse>(row, [](const auto& a, const auto& b) {
        return a.configId == b.configId && a.skills == b.skills &&
               a.attr_factors.size() == b.attr_factors.size();
    });
    // Points are compared by count only, because a randomly drawn angle may differ between two
    // readings of the same text.
    fuzz::ParseTwice<Clone::Parse>(row, [](const auto& a, const auto& b) {
        return a.points.size() == b.points.size() && a.skillStr == b.skillStr && a.effect == b.effect &&
               a.upperLimit == b.upperLimit && a.charactype == b.charactype;
    });
    fuzz::ParseTwice<CloneCharacter::Parse>(row, [](const auto& a, const auto& b) {
        return a.mCloneParameters.size() == b.mCloneParameters.size() && a.mDisabledType == b.mDisabledType &&
               a.mDisabledCharacterId == b.mDisabledCharacterId && a.attrFactors == b.attrFactors;
    });
    fuzz::ParseTwice<Relive::Parse>(row, [](const auto& a, const auto& b) { return a._count == b._count; });
    fuzz::ParseTwice<Relive1::Parse>(
        row, [](const auto& a, const auto& b) { return a.rebornEffectIds == b.rebornEffectIds; });
    fuzz::ParseTwice<Summon::Parse>(row, [](const auto& a, const auto& b) {
        return a.points.size() == b.points.size() && a.heroId == b.heroId &&
               a.needChangeAtr == b.needChangeAtr;
    });
    fuzz::ParseTwice<InheritSummon::Parse>(row, [](const auto& a, const auto& b) {
        return a.mSummonDatas.size() == b.mSummonDatas.size() && a.mAttrChangeRatio == b.mAttrChangeRatio;
    });
    fuzz::ParseTwice<CharacterDieState::Parse>(
        row, [](const auto& a, const auto& b) { return a.mBuffIdLists == b.mBuffIdLists; });
    fuzz::ParseTwice<CharacterGotoDie::Parse>(
        row, [](const auto& a, const auto& b) { return a.isBroadcast == b.isBroadcast; });
    // Both lists are compared by length; their entries are not looked at.
    fuzz::ParseTwice<Attacker::Parse>(row, [](const auto& a, const auto& b) {
        return a.buffList.size() == b.buffList.size() && a.bulletList.size() == b.bulletList.size();
    });
    return 0;
}
