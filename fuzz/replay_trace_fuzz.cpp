// A battle trace file (--replay-check reads the one --record wrote): any text parses or is refused
// naming its line, never more; what parses writes back to a text that parses to the same entries,
// summary and digest, and compares equal to itself.
#include <string>

#include "fuzz/fuzz_common.h"
#include "replay/replay_trace.h"

namespace {

void Seeds(const fuzz::AddSeed& add) {
    ReplayTrace t;
    t.AddMessage(3, "UpdateHeroHp", "integer:1001,float:40.5,float:100.0");
    t.AddPose(3, 30002, 'p', {10, 0, -5});
    t.AddPose(4, 7, 'r', {0, 125, 0, 0});
    t.AddMissingPose(5, 9, 's');
    t.AddEnd(9, 2, 0);
    add("small", fuzz::AsBytes(t.Text()));
    add("bad_line", fuzz::AsBytes("3 message A()\nx pose 1 p 1,2,3\n"));
}
RW_FUZZ_SEEDS(Seeds);

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    const auto trace = ReplayTrace::Parse(fuzz::AsText({data, size}), &error);
    if (!trace) {
        if (error.rfind("line ", 0) != 0) fuzz::Fail("a refusal that names no line");
        return 0;
    }
    const std::string text = trace->Text();
    const auto again = ReplayTrace::Parse(text);
    if (!again) fuzz::Fail("a written trace does not parse");
    fuzz::ExpectSame(text, again->Text(), "the trace text");
    fuzz::ExpectSame(trace->Summary(), again->Summary(), "the summary");
    if (ReplayTrace::FirstDifference(*trace, *again)) fuzz::Fail("a trace differs from its copy");
    return 0;
}
