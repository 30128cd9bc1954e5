// The parse records of the value buffs (cleansing, shields, attributes, modifiers, over-time,
// stacks, immunities, watches, repeats, staged execution, self-destruct) over the attribute texts
// of one buff row (Attr1 to Attr7 separated by line feeds in the input). A malformed text throws
// only the number readers' errors or std::invalid_argument; a record that was made reads the same
// from its row again.
#include <span>

#include "battle/buffs/buff_attr.h"
#include "battle/buffs/buff_guard.h"
#include "battle/buffs/buff_modifier.h"
#include "battle/buffs/buff_monitor.h"
#include "battle/buffs/buff_over_time.h"
#include "battle/buffs/buff_stage.h"
#include "fuzz/buff_row_fuzz.h"
#include "fuzz/fuzz_common.h"

namespace {

// Each text becomes one row, a line per cell, so an empty line leaves its cell empty and keeps the
// later ones in place. A seed is named for one record, but the parsers below all run on it.
void Seeds(const fuzz::AddSeed& add) {
    add("clean", fuzz::AsBytes("Stay|Frozen|12\n1\n2\n0.5"));
    // Fills Attr1 with 200, Attr2 with the attribute text, Attr3 with 3007|3008, Attr4 with 1 and
    // Attr5 with 9302; the remaining cells keep their defaults.
    add("shield", fuzz::AsBytes("200\nattBase|1|0|0.5\n3007|3008\n1\n9302"));
    add("attr", fuzz::AsBytes("attBase\n1\n1|hpBase|0.1\n3"));
    add("dot", fuzz::AsBytes("0.2\n1\nx\n0.02\n1\n0.1\n1"));
    add("stack", fuzz::AsBytes("3\n1|2|3\n91|0&92|1"));
    add("monitor", fuzz::AsBytes("0-30|950|hpBase|0|5&-5-1|1|1|1|0\n1\n2"));
    add("stage", fuzz::AsBytes("1|2\n3\nx\nStay|Cure\n0.5|0.5|1\n2"));
    add("autocide", fuzz::AsBytes("3\n100"));
    // 99999999999 does not fit in 32 bits and 1e99 is beyond a float, though not a double. The
    // last line feed gives Attr7 an empty text; after it the start lies past the end, so BuffRowOf
    // stops before Attr8.
    add("bad", fuzz::AsBytes("x|\n2\n|||\n-\n1e99\n99999999999\n"));
}
RW_FUZZ_SEEDS(Seeds);

}  // namespace

// The one row serves all the records in turn. ParseTwice returns quietly when a record refuses the
// row, so a refusal by one does not keep the next from being tried. An exception of another type,
// or one thrown by the second Init, escapes and ends the run.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const ::buff row = fuzz::BuffRowOf(fuzz::AsText(std::span<const std::uint8_t>(data, size)));
    fuzz::ParseTwice<CleanBuff::Parse>(row, [](const auto& a, const auto& b) {
        return a.cleanBuffRule == b.cleanBuffRule && a.isGain == b.isGain && a.cleanBuffNum == b.cleanBuffNum;
    });
    fuzz::ParseTwice<ShieldBase::Parse>(row, [](const auto& a, const auto& b) {
        return a.mUserAttrStr == b.mUserAttrStr && a._useBuffIds == b._useBuffIds &&
               a.mShieldIndex == b.mShieldIndex;
    });
    fuzz::ParseTwice<Shield::Parse>(
        row, [](const auto& a, const auto& b) { return a.SkillTypes == b.SkillTypes; });
    fuzz::ParseTwice<ChgAttribs::Parse>(row, [](const auto& a, const auto& b) {
        return a.attrName == b.attrName && a.attr3_tag == b.attr3_tag && a.p4 == b.p4;
    });
    fuzz::ParseTwice<ChgNudityAttribs::Parse>(row, [](const auto& a, const auto& b) {
        return a.tag_3 == b.tag_3 && a.superpositionTimes == b.superpositionTimes;
    });
    fuzz::ParseTwice<AttSpeed::Parse>(row, [](const auto& a, const auto& b) {
        return a.maxSuperpositionCountInt == b.maxSuperpositionCountInt;
    });
    // Besides the repeat, this holds the record to one factor per added damage: three entries in
    // buffDamageAdd need three in buffDamageFactors. The factors are compared by number, not by
    // value.
    fuzz::ParseTwice<DamageAdd::Parse>(row, [](const auto& a, const auto& b) {
        return a.buffDamageAdd == b.buffDamageAdd &&
               a.buffDamageFactors.size() == b.buffDamageFactors.size() &&
               a.buffDamageFactors.size() == a.buffDamageAdd.size();
    });
    fuzz::ParseTwice<PlayerHit::Parse>(row,
                                       [](const auto& a, const auto& b) { return a._buffs == b._buffs; });
    fuzz::ParseTwice<OngoingDamage::Parse>(row, [](const auto& a, const auto& b) {
        return a.maxSuperPostionNum == b.maxSuperPostionNum && a._spec5ByInt == b._spec5ByInt &&
               a.mSpec7 == b.mSpec7;
    });
    fuzz::ParseTwice<Superposition::Parse>(row, [](const auto& a, const auto& b) {
        // The count must be at least 1 in a record that was made, so a 0 fails the run even when
        // both reads agree on it.
        return a.mMaxSuperpositionCount >= 1 && a._effectids == b._effectids &&
               a._useBuffIds == b._useBuffIds;
    });
    fuzz::ParseTwice<Immune::Parse>(row, [](const auto& a, const auto& b) {
        return a.buffImmun == b.buffImmun && a.maxCount == b.maxCount;
    });
    fuzz::ParseTwice<MonitorAttribute::Parse>(row, [](const auto& a, const auto& b) {
        if (a._userData.size() != b._userData.size() || a.userCount != b.userCount) return false;
        // An interval may be a single point but not run backwards: 5 to 5 passes, 30 to 0 fails.
        // The sizes were compared above, and the intervals of the second record are not looked at.
        for (const auto& d : a._userData)
            if (d.IntervalEnd < d.IntervalStart) return false;
        return true;
    });
    fuzz::ParseTwice<RepeatBuff::Parse>(row, [](const auto& a, const auto& b) {
        return a.buffIds == b.buffIds && a.ListenerBuffType == b.ListenerBuffType;
    });
    // Of the scale data only the isScale flag is compared, so a difference in its other members
    // would pass unseen.
    fuzz::ParseTwice<StageExecution::Parse>(row, [](const auto& a, const auto& b) {
        return a.dieBuffs == b.dieBuffs && a._maxValue == b._maxValue &&
               a.scaleData.isScale == b.scaleData.isScale;
    });
    fuzz::ParseTwice<Autocide::Parse>(
        row, [](const auto& a, const auto& b) { return a.enValue == b.enValue && a.noSpec1 == b.noSpec1; });
    return 0;
}
