#pragma once
// Skill objects of the base class set up against rows made in the test: a fighter whose side,
// kind, life, model and agent the test sets, a formation controller whose grid switch the test
// sets, and the error lines P.LogError wrote.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/flow/fight_team.h"
#include "battle/flow/game_ctrl.h"
#include "battle/skills/skill.h"
#include "battle/skills/tests/skills_fixture.h"
#include "config/generated/records/skill.h"
#include "foundation/patch/patch_hook.h"
#include "platform/base/layer_mask.h"
#include "platform/base/random.h"
#include "platform/core/game_object.h"
#include "platform/physics/nav_mesh_agent.h"
#include "util/log_value.h"
#include "util/p.h"

namespace skills_test {

class BaseFighter : public SkillFighter {
public:
    bool BDead() override { return dead; }
    std::int32_t CharacterType() override { return type; }
    std::int32_t ModelId() override { return model; }
    bool BHero() override { return hero; }
    bool IsHangUpMode() override { return hangUp; }
    engine::NavMeshAgent* Agent() override { return agent; }
    std::int32_t Fastslotid() override { return 3; }
    ICharacter* CurTargetCharacter() override { return target; }
    float Hp() override { return dead ? 0 : hp; }
    ::SkillReleaser* SkillReleaser() override { return releaser ? releaser : SkillFighter::SkillReleaser(); }

    bool dead = false, hangUp = false;
    std::int32_t type = 0, model = 77;
    engine::NavMeshAgent* agent = nullptr;
    ICharacter* target = nullptr;
    ::SkillReleaser* releaser = nullptr;
};

// Every text P.LogError wrote while the object lives.
class LoggedErrors {
public:
    LoggedErrors() : m_slot(Rw::Patch::Registry::Instance().Find("P", "LogError")) {
        m_slot->Set<void(P*, const LogValue&)>([this](P*, const LogValue& m) { lines.push_back(m.Text()); });
    }
    ~LoggedErrors() { m_slot->Clear(); }
    LoggedErrors(const LoggedErrors&) = delete;
    LoggedErrors& operator=(const LoggedErrors&) = delete;

    // Lines holding `part`.
    std::size_t Count(const std::string& part) const {
        std::size_t n = 0;
        for (const auto& l : lines)
            n += l.find(part) != std::string::npos;
        return n;
    }

    std::vector<std::string> lines;

private:
    Rw::Patch::SlotBase* m_slot;
};

class SkillBaseFixture : public SkillsFixture {
protected:
    static constexpr int kSoldierLayer = 8;
    static constexpr int kEnemyLayer = 9;

    SkillBaseFixture() {
        engine::LayerMask::SetLayerName(kSoldierLayer, "Soldier");
        engine::LayerMask::SetLayerName(kEnemyLayer, "Enemy");
        engine::Random::InitState(20261227);
    }
    ~SkillBaseFixture() override {
        for (engine::GameObject* go : controllers)
            engine::Object::DestroyImmediate(go);
        engine::LayerMask::ResetProjectLayers();
    }

    // A row the base class sets up from: target rule 0, one repeat, no passive type.
    ::skill& BaseRow(std::int32_t id, float range = 3, std::int32_t attackType = 1) {
        ::skill& r = Row(id, SkillTypeEnum::ActiveSkills, "0", 0, attackType);
        r.Range = range;
        return r;
    }

    BaseFighter* Unit(engine::Vector3 at, int layer = 8) {
        engine::GameObject* go = engine::GameObject::Create("unit");
        go->SetLayer(layer);
        go->GetTransform()->SetPosition(at);
        return Attach<BaseFighter>(go);
    }

    std::unique_ptr<Skill> Made(ICharacter* caster, std::int32_t id, std::int32_t lv = 1) {
        auto s = std::make_unique<Skill>();
        s->Init(caster, id, lv, [this](std::int32_t base, bool ok, const engine::AnimationEvent*) {
            finished.push_back(std::to_string(base) + (ok ? " ok" : " cut"));
        });
        return s;
    }

    // A formation controller (woken as in a scene) answering the grid switch.
    FightTeam* Team(bool grid) {
        engine::GameObject* go = engine::GameObject::Create("FightTeam");
        controllers.push_back(go);
        FightTeam* team = go->AddComponent<FightTeam>();
        team->SetaiType(grid ? enFightTeamAIType::FastAIVersion : enFightTeamAIType::OldVersion);
        return team;
    }
    // The battle controller with `points` enemy spawn points.
    GameCtrl* Ctrl(int points) {
        engine::GameObject* go = engine::GameObject::Create("GameCtrl");
        controllers.push_back(go);
        GameCtrl* ctrl = go->AddComponent<GameCtrl>();
        engine::GameObject* spawn = engine::GameObject::Create("enemySpawn");
        spawn->GetTransform()->SetParent(go->GetTransform(), false);
        for (int i = 0; i < points; ++i)
            engine::GameObject::Create("point")->GetTransform()->SetParent(spawn->GetTransform(), false);
        ctrl->enemySpawn = spawn->GetTransform();
        return ctrl;
    }

    std::vector<std::string> finished;
    std::vector<engine::GameObject*> controllers;
};

}  // namespace skills_test
