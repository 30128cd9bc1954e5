#pragma once
// A player in fixed one-second frames (so real time since start is the frame count) and a
// resource component reading a scratch asset root on the calling thread, set as GameEntry's.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "assets/res_cache_policy_mgr.h"
#include "platform/base/debug_log.h"
#include "platform/core/player.h"
#include "platform/core/time.h"
#include "platform/render/texture.h"
#include "platform/resource/resource_component.h"
#include "platform/testing/scratch_dir.h"
#include "util/game_entry.h"

namespace asset_test {

inline engine::Player::Settings OneSecondFrames(float timeScale = 1.0f) {
    engine::Player::Settings settings;
    settings.fixedDeltaTime = 1.0;
    settings.maximumDeltaTime = 1.0;
    settings.timeScale = timeScale;
    return settings;
}

inline std::string PngBytes(int width, int height) {
    engine::Texture2D t(width, height);
    const auto bytes = t.EncodeToPNG();
    return {bytes.begin(), bytes.end()};
}

class AssetFixture : public ::testing::Test {
protected:
    explicit AssetFixture(float timeScale = 1.0f) : player(OneSecondFrames(timeScale)) {
        dir.Write("Assets/Text/a.txt", "alpha");
        dir.Write("Assets/Art/Atlas/Hero/icons.png", PngBytes(4, 2));
        dir.Write("Assets/Art/SpriteAtlas/Hero.spriteatlas",
                  R"({"texture": "Assets/Art/Atlas/Hero/icons.png", "sprites": [{"name": "a"}]})");
        ResCachePolicyMgr::Instance();
        ResCachePolicyMgr::m_ExpireTime = 60.0;
        ResCachePolicyMgr::AutoReleaseInterval = 60.0f;
        GameEntry::EnsureUpdateRunner();
        Reopen();
    }
    ~AssetFixture() override { GameEntry::SetResource(nullptr); }

    engine::ResourceComponent& Resource() { return *resource; }
    // A new component, reading the resource list a test has written.
    void Reopen() {
        UseResource(
            std::make_shared<engine::ResourceComponent>(dir.Path(), engine::AssetFolder::ReadOn::Caller));
    }
    void UseResource(std::shared_ptr<engine::ResourceComponent> r) {
        resource = std::move(r);
        GameEntry::SetResource(resource);
    }

    // Runs frames until real time since start reaches `seconds`.
    void RunUntil(double seconds) {
        while (engine::Time::RealtimeSinceStartup() < seconds)
            player.RunFrame();
    }

    engine::test::ScratchDir dir;
    engine::Player player;
    std::shared_ptr<engine::ResourceComponent> resource;
    engine::LogCapture log;
};

}  // namespace asset_test
