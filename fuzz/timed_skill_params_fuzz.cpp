// The parameter texts of the timed skills (the skill row's `distance`): the interval steps, the
// stepping movement, the volley, the change-event entries and the progressive waves. None may
// throw; no parse gives more entries than the text has items, and the step tables count from 0.
#include <algorithm>
#include <memory>
#include <string>

#include "battle/skills/timed_skills.h"
#include "config/generated/records/skill.h"
#include "fuzz/fuzz_common.h"

namespace {

// The selector modulo kModes picks a timed skill's parser, and the remaining bytes become the
// distance of an otherwise default skill row passed to its Init. The results are held against the
// number of separators in the same text, which bounds how many entries a parse can give. No
// exception is caught, so one thrown by a parser ends the run as a finding. The enumerator values
// double as selector bytes in the seeds, and kModes must stay last.
enum Mode : std::uint8_t { Interval, IntervalMove, Bullets, ChangeEvent, Progressive, kModes };

// One more than the separators, so empty text counts as one item and "a&&b" as three; empty items
// count too.
std::size_t ItemCount(std::string_view text, char separator) {
    return 1 + static_cast<std::size_t>(std::count(text.begin(), text.end(), separator));
}

// Needs a container that iterates in ascending key order. The keys must be 0, 1, 2 without a gap,
// so a parser that skips a bad item may not leave a hole in the numbering. An empty table passes.
template <class M>
void ExpectCounted(const M& steps, std::size_t items) {
    if (steps.size() > items) fuzz::Fail("more steps than items");
    std::int32_t expected = 0;
    for (const auto& [index, step] : steps)
        if (index != expected++) fuzz::Fail("the steps do not count from 0");
}

void Seeds(const fuzz::AddSeed& add) {
    auto seed = [&](const char* name, Mode mode, std::string_view text) {
        add(name, fuzz::WithSelector(mode, fuzz::AsBytes(text)));
    };
    seed("interval", Interval, "0.5|1|3001:3002|120|1|1&0.5|0|501:0");
    seed("interval_repeat", Interval, "0.5|1|3001&1|0|501@0");
    seed("interval_none", Interval, "0");
    seed("move", IntervalMove, "5|90|0.5|1|0.5&1|90|4");
    seed("bullets", Bullets, "0.5&1&10&0|1|0&10&1&501|502");
    seed("change", ChangeEvent, "2|1|0.3|2001&1|2|0.5|501");
    seed("waves", Progressive, "0.2|10|1201|1.5|30|6|1&0|5");
}
RW_FUZZ_SEEDS(Seeds);

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto [selector, rest] = fuzz::SplitSelector(data, size);
    ::skill row;
    // The row owns the text and the view below points into it, so distance must not change after
    // this.
    row.distance = std::string(fuzz::AsText(rest));
    const std::string_view text = row.distance;
    switch (static_cast<Mode>(selector % kModes)) {
        case Interval: {
            IntervalSkill::Parse p;
            p.Init(row);
            ExpectCounted(p.mWaitTime, ItemCount(text, '&'));
            // Each step also stores its own position, which has to match its key.
            for (const auto& [index, step] : p.mWaitTime)
                if (step.CurIndex != index) fuzz::Fail("a step's own index differs");
            break;
        }
        case IntervalMove: {
            IntervalMoveSkill::Parse p;
            p.Init(row);
            ExpectCounted(p.mWaitTime, ItemCount(text, '&'));
            // The stored count must equal the table size exactly, including when no step was read.
            if (p.mMaxWaitNum != static_cast<std::int32_t>(p.mWaitTime.size())) fuzz::Fail("step count");
            break;
        }
        case Bullets: {
            BulletsSkill::Parse p;
            p.Init(row);
            // A volley needs at least seven "&" items; the "bullets" seed has exactly seven.
            // Shorter text has to leave valid false.
            if (p.valid && ItemCount(text, '&') < 7) fuzz::Fail("a short text was taken");
            // Counts bars over the whole text, so this is only an upper bound: the "bullets" seed
            // has three bars and allows four, though its last item lists just two.
            if (p.mBuffIds.size() > ItemCount(text, '|')) fuzz::Fail("more buffs than items");
            break;
        }
        case ChangeEvent: {
            ChangeSkillEventSkill::Parse p;
            p.Init(row);
            if (p.mConfigData.size() > ItemCount(text, '&')) fuzz::Fail("more entries than items");
            break;
        }
        // After the modulo only Progressive reaches this branch; the "waves" seed has one "&" and
        // so allows at most two waves.
        default: {
            ProgressiveSkill::Parse p;
            p.Init(row);
            if (p.distanceArgs.size() > ItemCount(text, '&')) fuzz::Fail("more waves than items");
            break;
        }
    }
    return 0;
}
