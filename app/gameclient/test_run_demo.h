#pragma once
// The fixed-team test run headless: the boot's test-run entrance enters the test stage, the repeat
// loop's button is pressed once the stage stands, and the fights run session after session until
// the loop has ended and its last fight is over. One record per fight, in order.

#include <cstdint>
#include <functional>
#include <string>

namespace gameclient {

struct TestRunFight {
    std::int32_t session = 0;  // whose loop count covers the fight
    std::int32_t team = 0;     // whose own team fights it
    std::int32_t fight = 0;    // from 1
    std::string result;        // the controller's status, or "Unfinished"
    std::uint64_t digest = 0;  // of the fight's frames (status, draws, both sides)
};

// Runs the test run in a fresh battle session of the content; `fight` gets each fight as it ends,
// and `setUp` runs once the test stage stands and the loop's button took its click (what it throws
// ends the run). The number of fights; a start-up failure throws std::runtime_error.
std::int32_t RunTestRun(const std::string& content, std::int32_t seed,
                        const std::function<void(const TestRunFight&)>& fight,
                        const std::function<void()>& setUp = {});

// "testrun: session <s> team <t> fight <k> result=<status> digest=<16 hex digits>"
std::string TestRunLine(const TestRunFight& fight);

}  // namespace gameclient
