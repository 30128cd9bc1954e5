#pragma once
// Handle tests: fresh template and sprite paths per test (the handle manager and the policy cache
// are one per process), and callbacks that write to a log owned by a shared pointer, so a handle
// told after its test ended touches nothing freed.

#include <memory>
#include <string>
#include <vector>

#include "assets/res_cache_manager.h"
#include "assets/tests/asset_fixture.h"

namespace asset_test {

class ResCacheFixture : public AssetFixture {
protected:
    ResCacheFixture() {
        static int serial = 0;
        const std::string n = std::to_string(++serial);
        prefab = "Assets/Art/Prefab/UI/T" + n + ".prefab";
        dir.Write(prefab, R"({"name": "T)" + n + R"(", "children": [{"name": "Child"}]})");
        Reopen();
    }
    ~ResCacheFixture() override {
        player.RunFrame();  // no load or notification left for the next test
    }

    using Heard = std::vector<std::string>;
    // A completion callback that writes "<tag>" or "<tag>:unusable".
    ResLoadCompleteCallback Tell(const std::string& tag) {
        auto log_ = heard;
        return
            [log_, tag](IResCache* handle) { log_->push_back(handle->IsUsable() ? tag : tag + ":unusable"); };
    }
    int Requests() { return Resource().GetCounts().requests; }
    // Runs frames until something is heard (at most `frames`); the number of frames run.
    int RunUntilHeard(std::size_t count, int frames = 5) {
        int ran = 0;
        while (heard->size() < count && ran < frames) {
            player.RunFrame();
            ++ran;
        }
        return ran;
    }

    std::string prefab;
    std::shared_ptr<Heard> heard = std::make_shared<Heard>();
};

}  // namespace asset_test
