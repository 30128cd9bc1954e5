#pragma once
// The test run's start as the boot's test-run entrance reaches it: GameCtrl.GameInit on the game
// controller's instance (the fixed-team stage flow). The test-run library answers it once it is
// built; the base writes one log line. A setter where null resets, an accessor never null.

#include <memory>

class ITestRunLinks {
public:
    virtual ~ITestRunLinks() = default;
    virtual void GameInit();
};

class TestRunLinks {
public:
    TestRunLinks() = delete;
    static void Set(std::shared_ptr<ITestRunLinks> links);
    static ITestRunLinks& Get();
};
