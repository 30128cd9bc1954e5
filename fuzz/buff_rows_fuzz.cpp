// The parse records of the control, protection, morale and armed buffs, over the attribute texts
// of one buff row (Attr1 to Attr5 separated by line feeds in the input). A malformed text throws
// only the number readers' errors (Rw::FormatException, Rw::OverflowException) or
// std::invalid_argument; a record that was made reads the same from its row again.
#include <algorithm>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

#include "battle/buffs/buff_control.h"
#include "battle/buffs/buff_counter.h"
#include "battle/buffs/buff_morale.h"
#include "battle/buffs/buff_protection.h"
#include "config/generated/records/buff.h"
#include "foundation/base/format_exception.h"
#include "fuzz/fuzz_common.h"

namespace {

::buff RowOf(std::string_view text) {
    ::buff row;
    std::string* cells[] = {&row.Attr1, &row.Attr2, &row.Attr3, &row.Attr4, &row.Attr5};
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
    add("counter", fuzz::AsBytes("1|2\n3007|0\n7002\n3\n0.5"));
    add("counter_all", fuzz::AsBytes("0|9\n\n\n-1\n2"));
    add("morale", fuzz::AsBytes("1:3|2:1\n2\n10"));
    add("fear", fuzz::AsBytes("5\n2|-0.5\n360\n1.5"));
    add("bad", fuzz::AsBytes("x\n1|\n99999999999\n\n1e99"));
}
RW_FUZZ_SEEDS(Seeds);

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const ::buff row = RowOf(fuzz::AsText(std::span<const std::uint8_t>(data, size)));
    Run<Counter::Parse>(row, [](const auto& a, const auto& b) {
        return a.SkillTypes == b.SkillTypes && a.BuffIds == b.BuffIds && a.ProjectileIds == b.ProjectileIds &&
               a.UpperLimit == b.UpperLimit;
    });
    Run<DieTrigger::Parse>(row, [](const auto& a, const auto& b) {
        return a.BuffIds == b.BuffIds && a.UseCurCharOrTarget == b.UseCurCharOrTarget;
    });
    Run<Morale::Parse>(row, [](const auto& a, const auto& b) {
        return a.morals.size() == b.morals.size() && a.buffUseTarget == b.buffUseTarget && a.value == b.value;
    });
    Run<Silence::Parse>(row, [](const auto& a, const auto& b) {
        return a.silenceActiveType == b.silenceActiveType &&
               a.silenceNomalAttackType == b.silenceNomalAttackType;
    });
    Run<Fear::Parse>(row, [](const auto& a, const auto& b) { return a.fearType == b.fearType; });
    Run<Frozen::Parse>(row,
                       [](const auto& a, const auto& b) { return a.frozenDisEffect == b.frozenDisEffect; });
    Run<Invincible::Parse>(
        row, [](const auto& a, const auto& b) { return a.effectInvincible == b.effectInvincible; });
    Run<Ignore::Parse>(row, [](const auto& a, const auto& b) { return a.ignoreLevel == b.ignoreLevel; });
    return 0;
}
