#pragma once
// The board under a finger: four points in a row on the layer "Tower" under a camera looking
// down, touches queued on the engine's input and taken by the player's frame, the token events
// and active-skill releases recorded, and a real Lua "TowerBagMgr" recording its merge requests.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "battle/flow/tests/over_fixture.h"
#include "modes/tower/tests/tower_hero_fixture.h"
#include "platform/base/layer_mask.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"

namespace tower_test {

class BoardFixture : public TowerHeroFixture {
protected:
    using Kind = TDefenseNodeType;
    using Phase = engine::TouchPhase;
    template <class Sig>
    using Hook = over_test::Hook<Sig>;
    static constexpr int kTowerLayer = 8;

    BoardFixture() {
        engine::Input::Reset();
        engine::LayerMask::SetLayerName(kTowerLayer, "Tower");
        TDM::Layer_Tower = engine::LayerMask::GetMask({"Tower"});
        TDM::Max_Level_Merge = 5;
        engine::GameObject* eye = engine::GameObject::Create("camera");
        eye->GetTransform()->SetPosition({4.5f, 20.0f, 0.0f});
        eye->GetTransform()->SetRotation(engine::Quaternion::Euler(90.0f, 0.0f, 0.0f));
        cam = eye->AddComponent<engine::Camera>();
        TDM::camera = cam;
        for (int i = 0; i < 4; ++i) {
            auto point = Point(Kind::Obstruct, -1, 3.0f * static_cast<float>(i), 0.0f);
            point->gameObject.Get()->SetLayer(kTowerLayer);
            point->SetIndex(i);
            TDM::towers.push_back(std::move(point));
            TDM::tp_empty.push_back(i);
        }
        TDM::hasTowers = true;
        Run(R"lua(
TowerBagMgr = { calls = {} }
function TowerBagMgr.MergerCardTP(dragged, target, point)
  TowerBagMgr.calls[#TowerBagMgr.calls + 1] = dragged .. "+" .. target .. "@" .. point.index
end
)lua");
    }
    ~BoardFixture() override {
        engine::Input::Reset();
        engine::LayerMask::ResetProjectLayers();
    }

    TowerPoint& At(int i) { return *TDM::towers[static_cast<std::size_t>(i)]; }
    // A hero of that card standing on point i (the point taken).
    TowerHero* Stand(int i, const hero_tower* row, const std::string& card, std::int32_t level = 1) {
        TowerHero* hero = Hero(card, row, {5.0f}, level);
        hero->card_id = card;
        At(i).PlaceHero(hero, false, false);
        TDM::SetPlace(&At(i));
        return hero;
    }
    // The screen position of point i's collider, moved by (dx, dy) pixels.
    engine::Vector2 Screen(int i, float dx = 0.0f, float dy = 0.0f) {
        const engine::Vector3 s = cam->WorldToScreenPoint(At(i).ColliderPosition());
        return {s.x + dx, s.y + dy};
    }
    static engine::Touch Finger(engine::Vector2 at, Phase phase, int id = 0) {
        engine::Touch t;
        t.fingerId = id;
        t.position = at;
        t.phase = phase;
        return t;
    }
    // One frame with these fingers, then the touch action.
    void Frame(std::vector<engine::Touch> touches) {
        engine::Input::QueueTouches(std::move(touches));
        player.RunFrame();
        TDM::UpdateTouch();
    }
    std::string MergeCalls() { return Lua("table.concat(TowerBagMgr.calls, ' ')").As<std::string>(); }

    engine::Camera* cam = nullptr;
    // The token events fired, "<event> <model id> <hero name>".
    std::vector<std::string> events;
    Hook<void(TowerLingPaiManager*, std::int32_t, TowerTokenBase::Event, TowerHero*)> eventHook{
        "TowerLingPaiManager", "FireTokenEvent", 1,
        [this](TowerLingPaiManager*, std::int32_t id, TowerTokenBase::Event evt, TowerHero* hero) {
            events.push_back(std::to_string(static_cast<int>(evt)) + " " + std::to_string(id) + " " +
                             (hero ? hero->GameObject()->Name() : std::string("-")));
        }};
    int releases = 0;
    Hook<bool(SkillReleaser*, bool)> releaseHook{"SkillReleaser", "ReleaseActiveSkill", 0,
                                                 [this](SkillReleaser*, bool) {
                                                     ++releases;
                                                     return true;
                                                 }};
};

}  // namespace tower_test
