/*
 * Keeps the process's one test run in a function-local static that starts as the logging base and
 * returns to it on null, so Get can dereference it without a check.
 */
#include "boot/procedures/test_run_links.h"

#include "util/p.h"

namespace {

std::shared_ptr<ITestRunLinks>& TestRunLinksSlot() {
    static std::shared_ptr<ITestRunLinks> slot = std::make_shared<ITestRunLinks>();
    return slot;
}

}  // namespace

void ITestRunLinks::GameInit() {
    P::LogError("GameCtrl.GameInit: no test run is built into this client");
}

void TestRunLinks::Set(std::shared_ptr<ITestRunLinks> links) {
    TestRunLinksSlot() = links ? std::move(links) : std::make_shared<ITestRunLinks>();
}

ITestRunLinks& TestRunLinks::Get() {
    return *TestRunLinksSlot();
}
