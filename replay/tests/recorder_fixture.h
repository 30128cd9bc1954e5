#pragma once
// A player with the recorder's seam installed, the replays folder in a scratch folder and the
// index rings reset; Start() switches recording on as the scripts do.

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "platform/base/application.h"
#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "platform/core/transform.h"
#include "platform/testing/scratch_dir.h"
#include "replay/peak_pvp_file.h"
#include "replay/record_key.h"
#include "replay/record_manager.h"
#include "replay/record_object.h"
#include "replay/replay_startup.h"

namespace replay_test {

struct RecorderTest : ::testing::Test {
    static constexpr double kDt = 0.02;
    engine::test::ScratchDir dir;
    std::optional<engine::Player> player;

    void SetUp() override {
        engine::Application::SetDataPath((dir / "data").string());
        engine::Player::Settings settings;
        settings.fixedDeltaTime = kDt;
        player.emplace(settings);
        ReplayStartup::Startup();
        RecordObject::ClearIndex();
        RecordKey::LoadKeysText("");
    }
    void TearDown() override {
        ReplayStartup::Reset();
        player.reset();
    }

    void Start(const std::string& game = "t", int round = 1) {
        RecordManager::is_record = true;
        RecordManager::NewRecord(0, game, round, "Map11");
    }
    // A global event in the current frame, so that the frame is stored.
    static void Mark() {
        RecordManager::RecordEvent([] { return ReplayEventSingle::Create(ReplayEventKind::InitOver); });
    }
    static engine::GameObject* Make(const std::string& name, engine::GameObject* parent = nullptr) {
        engine::GameObject* g = engine::GameObject::Create(name);
        if (parent) g->GetTransform()->SetParent(parent->GetTransform());
        return g;
    }
    std::filesystem::path RepPath(const std::string& name) const {
        return std::filesystem::path(PeakPVPFile::dir()) / (name + ".rep");
    }
};

}  // namespace replay_test
