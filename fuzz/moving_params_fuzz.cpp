// The parameter texts of the moving skills (the skill row's `distance`: the charge, the carry, the
// dive, the panda's runs) and the attribute texts of the motion buffs (push, sink, pull, thorns,
// dash, blink). A skill text that cannot be read throws std::invalid_argument only; a buff text
// throws a std::exception only; the panda's lenient reader never throws and counts its runs from 0.
#include <cmath>
#include <exception>
#include <stdexcept>
#include <string>

#include "battle/buffs/buff_motion.h"
#include "battle/skills/moving_skills.h"
#include "config/generated/records/buff.h"
#include "config/generated/records/skill.h"
#include "fuzz/fuzz_common.h"

namespace {

enum Mode : std::uint8_t { Charge, Carry, Dive, Panda, Push, Sink, Pull, Thorns, Dash, Blink, kModes };

template <class P>
void SkillText(std::string_view text) {
    ::skill row;
    row.distance = std::string(text);
    P p;
    try {
        p.Init(row);
    } catch (const std::invalid_argument&) {
    }
}

// The five attribute cells of a buff row, split from the text on newlines.
::buff BuffRow(std::string_view text) {
    ::buff row;
    std::string* cells[5] = {&row.Attr1, &row.Attr2, &row.Attr3, &row.Attr4, &row.Attr5};
    std::size_t cell = 0;
    for (char c : text) {
        if (c == '\n') {
            if (++cell == 5) break;
            continue;
        }
        cells[cell]->push_back(c);
    }
    return row;
}

template <class P>
void BuffText(std::string_view text) {
    const ::buff row = BuffRow(text);
    P p;
    try {
        p.Init(row);
    } catch (const std::exception&) {
    }
}

void Seeds(const fuzz::AddSeed& add) {
    auto seed = [&](const char* name, Mode mode, std::string_view text) {
        add(name, fuzz::WithSelector(mode, fuzz::AsBytes(text)));
    };
    seed("charge", Charge, "2&3|4|9|3");
    seed("carry", Carry, "0.6&0.2");
    seed("dive", Dive, "2|4|720&0.05|0.2|0.3");
    seed("panda", Panda, "2|0|360|4&1|0|90|3");
    seed("push", Push, "1.5\n6\n-4\n1");
    seed("sink", Sink, "0.5\n-3\n1");
    seed("pull", Pull, "4\n1\n6\n\n0.2|0.1|1|180&1|2|0|90");
    seed("thorns", Thorns, "-0.3\n-0.3\n0.02\n1");
    seed("dash", Dash, "10\n1\n0");
    seed("blink", Blink, "0.4\n1\n0");
}
RW_FUZZ_SEEDS(Seeds);

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto [selector, rest] = fuzz::SplitSelector(data, size);
    const std::string_view text = fuzz::AsText(rest);
    switch (static_cast<Mode>(selector % kModes)) {
        case Charge:
            SkillText<StraightChargeBackSkill::Parse>(text);
            break;
        case Carry:
            SkillText<LinearDisplacementMove::Parse>(text);
            break;
        case Dive:
            SkillText<PitchdownSkill::Parse>(text);
            break;
        case Panda: {
            ::skill row;
            row.distance = std::string(text);
            PandaMoveSkill::Parse p;
            p.Init(row);  // lenient: never throws
            std::int32_t expected = 0;
            for (const auto& [index, step] : p.mWaitTime)
                if (index != expected++) fuzz::Fail("the runs do not count from 0");
            break;
        }
        case Push:
            BuffText<Repel::Parse>(text);
            break;
        case Sink:
            BuffText<Subsidence::Parse>(text);
            break;
        case Pull:
            BuffText<Drag::Parse>(text);
            break;
        case Thorns:
            BuffText<Bramble::Parse>(text);
            break;
        case Dash:
            BuffText<Flash1::Parse>(text);
            break;
        case Blink:
            BuffText<Flash2::Parse>(text);
            break;
        case kModes:
            break;
    }
    return 0;
}
