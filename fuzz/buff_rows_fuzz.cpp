// The parse records of the control, protection, morale and armed buffs, over the attribute texts
// of one buff row (Attr1 to Attr5 separated by line feeds in the input). A malformed text throws
// only the number readers' errors (Rw::FormatException, Rw::OverflowException) or
// std::invalid_argument; a record that was made reads the same from its row again.
#include <span>

#include "battle/buffs/buff_control.h"
#include "battle/buffs/buff_counter.h"
#include "battle/buffs/buff_morale.h"
#include "battle/buffs/buff_protection.h"
#include "fuzz/buff_row_fuzz.h"
#include "fuzz/fuzz_common.h"

namespace {

void Seeds(const fuzz::AddSeed& add) {
    add("counter", fuzz::AsBytes("1|2\n3007|0\n7002\n3\n0.5"));
    add("counter_all", fuzz::AsBytes("0|9\n\n\n-1\n2"));
    add("morale", fuzz::AsBytes("1:3|2:1\n2\n10"));
    add("fear", fuzz::AsBytes("5\n2|-0.5\n360\n1.5"));
    add("bad", fuzz::AsBytes("x\n1|\n99999999999\n\n1e99"));
}
RW_FUZZ_SEEDS(Seeds);

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const ::buff row = fuzz::BuffRowOf(fuzz::AsText(std::span<const std::uint8_t>(data, size)));
    fuzz::ParseTwice<Counter::Parse>(row, [](const auto& a, const auto& b) {
        return a.SkillTypes == b.SkillTypes && a.BuffIds == b.BuffIds && a.ProjectileIds == b.ProjectileIds &&
               a.UpperLimit == b.UpperLimit;
    });
    fuzz::ParseTwice<DieTrigger::Parse>(row, [](const auto& a, const auto& b) {
        return a.BuffIds == b.BuffIds && a.UseCurCharOrTarget == b.UseCurCharOrTarget;
    });
    fuzz::ParseTwice<Morale::Parse>(row, [](const auto& a, const auto& b) {
        return a.morals.size() == b.morals.size() && a.buffUseTarget == b.buffUseTarget && a.value == b.value;
    });
    fuzz::ParseTwice<Silence::Parse>(row, [](const auto& a, const auto& b) {
        return a.silenceActiveType == b.silenceActiveType &&
               a.silenceNomalAttackType == b.silenceNomalAttackType;
    });
    fuzz::ParseTwice<Fear::Parse>(row, [](const auto& a, const auto& b) { return a.fearType == b.fearType; });
    fuzz::ParseTwice<Frozen::Parse>(
        row, [](const auto& a, const auto& b) { return a.frozenDisEffect == b.frozenDisEffect; });
    fuzz::ParseTwice<Invincible::Parse>(
        row, [](const auto& a, const auto& b) { return a.effectInvincible == b.effectInvincible; });
    fuzz::ParseTwice<Ignore::Parse>(
        row, [](const auto& a, const auto& b) { return a.ignoreLevel == b.ignoreLevel; });
    return 0;
}
