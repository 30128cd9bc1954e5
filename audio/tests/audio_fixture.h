#pragma once
// A player, musicControl rows made in the test, an asset loader that answers clips by name, and
// the audio's start-up; everything a test touched is put back when it ends.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "audio/audio_center.h"
#include "audio/audio_startup.h"
#include "config/data_manager.h"
#include "config/generated/records/musicControl.h"
#include "config/tests/data_manager_fixture.h"
#include "platform/audio/audio.h"
#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "util/game_utility_content_links.h"
#include "util/game_utility_ui_links.h"

namespace audiotest {

// Clips by asset path; a load answers at once, or waits for Release() when held.
class ClipLoader : public IResourceLoader {
public:
    void Load(std::string_view path, std::function<void(engine::Object*)> onLoaded,
              eResCachePolicy) override {
        loads.emplace_back(path);
        auto it = clips.find(std::string(path));
        engine::Object* asset = it == clips.end() ? nullptr : it->second.get();
        if (hold) {
            held.push_back([onLoaded, asset] { onLoaded(asset); });
            return;
        }
        onLoaded(asset);
    }
    void Release() {
        auto waiting = std::move(held);
        held.clear();
        for (auto& answer : waiting)
            answer();
    }
    // A clip of `seconds` at 1000 samples a second under "Assets/Art/Music/<name>.mp3".
    std::shared_ptr<engine::AudioClip> Add(const std::string& name, float seconds) {
        auto clip = engine::AudioClip::Create(name, static_cast<int>(seconds * 1000.0f), 1, 1000);
        clips["Assets/Art/Music/" + name + ".mp3"] = clip;
        return clip;
    }

    std::map<std::string, std::shared_ptr<engine::AudioClip>> clips;
    std::vector<std::string> loads;
    bool hold = false;
    std::vector<std::function<void()>> held;
};

// A row with the given id, type and clip; fill sets the rest.
inline std::function<void(musicControl&)> Row(std::int32_t id, std::int32_t type, std::string clip,
                                              std::function<void(musicControl&)> fill = nullptr) {
    return [id, type, clip = std::move(clip), fill = std::move(fill)](musicControl& r) {
        r.Id = id;
        r.Type = type;
        r.MusicAdd = clip;
        if (fill) fill(r);
    };
}

class AudioTest : public ::testing::Test {
protected:
    static engine::Player::Settings Frames() {
        engine::Player::Settings s;
        s.fixedDeltaTime = 1.0 / 32.0;  // exact in binary: 8 frames are 0.25 s
        return s;
    }

    AudioTest() : player(Frames()) {
        loader = std::make_shared<ClipLoader>();
        GameUtilityUILinks::SetResourceLoader(loader);
        Audio::Startup();
    }
    ~AudioTest() override {
        DataManager::Instance().musicControls = nullptr;
        GameUtilityUILinks::SetResourceLoader(nullptr);
        GameUtilityContentLinks::Reset();
        Audio::Reset();
    }

    // Rows bound as the loaded musicControl table.
    template <class... Fill>
    void Rows(Fill... fill) {
        DataManager::Instance().musicControls = dmtest::ListOf<musicControl>(fill...);
    }
    AudioCenter& Centre() {
        if (!centre) {
            engine::GameObject* obj = engine::GameObject::Create("AudioCenter");
            centre = obj->AddComponent<AudioCenter>();
        }
        return *centre;
    }
    void Frames(int n) { player.RunFrames(n); }

    engine::Player player;
    std::shared_ptr<ClipLoader> loader;
    AudioCenter* centre = nullptr;
};

}  // namespace audiotest
