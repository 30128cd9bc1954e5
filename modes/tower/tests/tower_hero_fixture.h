#pragma once
// Tower heroes, points and enemies on the climb's fixture: the demo's UI templates through the real
// asset layer, hero and hero_tower rows made in the test, heroes with a model child (an animator
// on it) and a releaser holding skills of given ranges, enemies whose object carries an Enemy with
// its HP, and a replay seam that keeps what the heroes recorded.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "battle/skills/skill.h"
#include "battle/units/enemy.h"
#include "battle/units/fake_behaviour_manager.h"
#include "battle/units/i_replay_links.h"
#include "battle/units/unit_hp_panel.h"
#include "config/generated/records/TDSynthesis.h"
#include "config/generated/records/hero.h"
#include "config/generated/records/hero_tower.h"
#include "config/generated/records/skill.h"
#include "modes/tower/td_map_config.h"
#include "modes/tower/tests/tower_fixture.h"
#include "modes/tower/tower_defense_manager.h"
#include "modes/tower/tower_enemy.h"
#include "modes/tower/tower_hero.h"
#include "modes/tower/tower_point.h"
#include "platform/anim/animator.h"
#include "platform/base/debug_log.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/resource/resource_component.h"
#include "platform/testing/test_paths.h"
#include "platform/ui/rect_transform.h"
#include "util/game_entry.h"
#include "util/ui_widget.h"

namespace tower_test {

struct ReplaySpy : IReplayLinks {
    bool IsRecording() const override { return recording; }
    std::uint16_t GetIndex(engine::Transform* t) override { return t == followed ? followIndex : 0; }
    void RecordUIHPPostion(engine::GameObject* panel, std::uint16_t unitIndex, std::uint16_t cameraIndex,
                           bool wall, float offset) override {
        hpPositions.push_back({panel, unitIndex, cameraIndex, wall, offset});
    }
    void RecordSetSprite(engine::GameObject*, const std::string& path) override { sprites.push_back(path); }
    struct HpPosition {
        engine::GameObject* panel;
        std::uint16_t unit, camera;
        bool wall;
        float offset;
    };
    bool recording = false;
    engine::Transform* followed = nullptr;
    std::uint16_t followIndex = 0;
    std::vector<HpPosition> hpPositions;
    std::vector<std::string> sprites;
};

// Error lines written while alive.
class ErrorLines {
public:
    ErrorLines() {
        m_id = engine::LogSink::AddListener(engine::Unowned([this](const engine::LogMessage& m) {
            if (m.level == engine::LogLevel::Error) lines.emplace_back(m.text);
        }));
    }
    ~ErrorLines() { engine::LogSink::RemoveListener(m_id); }
    std::size_t Count(const std::string& part) const {
        std::size_t n = 0;
        for (const auto& l : lines)
            n += l.find(part) != std::string::npos;
        return n;
    }
    std::vector<std::string> lines;

private:
    std::uint64_t m_id = 0;
};

class TowerHeroFixture : public TowerFixture {
protected:
    using TDM = TowerDefenseManager;

    TowerHeroFixture() {
        TDM::ResetState();
        resource = std::make_shared<engine::ResourceComponent>(
            std::string(engine::test::SourceDir()) + "/demo", engine::AssetFolder::ReadOn::Caller);
        GameEntry::SetResource(resource);
        GameEntry::EnsureUpdateRunner();
        engine::GameObject* root = engine::GameObject::Create("HpPannel");
        engine::RectTransform::GetOrAdd(root);
        ctrl->hpPannel = root;
        BattleLinks::SetReplay(replay);
        TDM::dic_card_id.clear();
    }
    ~TowerHeroFixture() override {
        TDM::ResetState();
        GameEntry::SetResource(nullptr);
    }

    // A hero_tower row (kept for the test).
    const hero_tower* TowerRow(std::int32_t id, TDHeroSerach find = TDHeroSerach::Nearest,
                               TDHeroPlace place = TDHeroPlace::Combat, float morale = 0.0f) {
        auto row = std::make_unique<hero_tower>();
        row->Id = id;
        row->find_target = find;
        row->type = place;
        row->morale = morale;
        towerRows.push_back(std::move(row));
        return towerRows.back().get();
    }
    // A tower hero of hero row id, its model child carrying an animator with the states "idle"
    // and "stay", its releaser holding one normal attack of each range.
    TowerHero* Hero(const std::string& name, const hero_tower* row, std::vector<float> ranges = {5.0f},
                    std::int32_t level = 1) {
        engine::GameObject* go = engine::GameObject::Create(name);
        engine::GameObject* model = engine::GameObject::Create("Model");
        model->GetTransform()->SetParent(go->GetTransform(), false);
        auto* animator = model->AddComponent<engine::Animator>();
        auto controller = std::make_shared<engine::RuntimeAnimatorController>("c");
        for (const char* state : {"idle", "stay"})
            controller->AddClip(std::make_shared<engine::AnimationClip>(state));
        animator->SetController(controller);
        auto* hero = FakeBehaviourManager::AddComponent<TowerHero>(go);
        auto heroRow = std::make_unique<::hero>();
        heroRow->Id = row ? row->Id : 0;
        heroRow->name = name;
        heroRow->type = 1;  // a general: the hero panel
        hero->tbHero = heroRow.get();
        rows.push_back(std::move(heroRow));
        hero->ht = row;
        hero->SetTowerLevel(level);
        hero->maxHp = 1000.0f;
        hero->_hp = 1000.0f;
        auto releaser = std::make_shared<TowerHeroSkillReleaser>();
        releaser->character = hero;
        std::int32_t id = 1;
        for (float r : ranges)
            AddSkill(*releaser, id++, r, 1, true);
        hero->skillReleaser = releaser;
        return hero;
    }
    // A skill of that id, range and attack type; a normal attack when `normal`.
    Skill* AddSkill(SkillReleaser& releaser, std::int32_t id, float range, std::int32_t attackType,
                    bool normal) {
        auto row = std::make_unique<::skill>();
        row->Id = id;
        row->AttackType = attackType;
        auto skill = std::make_unique<Skill>();
        skill->skillId = id;
        skill->Range = range;
        skill->skillData = row.get();
        skillRows.push_back(std::move(row));
        Skill* raw = skill.get();
        releaser.skillIdAndObjDictionary.emplace_back(id, std::move(skill));
        if (normal) releaser.NomalAttackSkillList.push_back(raw);
        return raw;
    }
    // An enemy at (x, 0, z) with that HP, appended to the manager's live list.
    TowerEnemy* AddEnemy(float x, float z, float hp = 100.0f) {
        engine::GameObject* go = engine::GameObject::Create("enemy" + std::to_string(TDM::enemys.size()));
        go->GetTransform()->SetPosition({x, 0.0f, z});
        auto* unit = FakeBehaviourManager::AddComponent<TowerEnemy>(go);
        unit->_hp = hp;
        unit->maxHp = 100.0f;
        TDM::enemys.push_back(std::static_pointer_cast<TowerEnemy>(unit->shared_from_this()));
        return unit;
    }
    // A point on a node of that kind and place mask, at (x, 0, z), with its four widget slots.
    std::unique_ptr<TowerPoint> Point(TDefenseNodeType kind, std::int32_t mask, float x = 0.0f,
                                      float z = 0.0f) {
        std::unique_ptr<TDefenseBaseNodeConfig> node;
        if (kind == TDefenseNodeType::AreaPoint) {
            auto area = std::make_unique<TDefenseAreaNodeConfig>();
            area->nodePlace = mask;
            node = std::move(area);
        } else if (kind == TDefenseNodeType::Obstruct) {
            auto obstruct = std::make_unique<TDefenseObstructNodeConfig>();
            obstruct->nodePlace = mask;
            node = std::move(obstruct);
        } else {
            node = std::make_unique<TDefenseEndNodeConfig>();
        }
        node->nodeType = kind;
        nodes.push_back(std::move(node));
        engine::GameObject* go = engine::GameObject::Create("tower");
        go->GetTransform()->SetPosition({x, 0.0f, z});
        auto* widget = go->AddComponent<UIWidget>();
        widget->Bind(go->AddComponent<engine::BoxCollider>());
        for (const char* child : {"range", "arrow", "yujing"}) {
            engine::GameObject* c = engine::GameObject::Create(child);
            c->GetTransform()->SetParent(go->GetTransform(), false);
            widget->Bind(c->GetTransform());
        }
        return std::make_unique<TowerPoint>(widget, nodes.back().get());
    }
    // Tower-level rows 101.. (type 1) and card-level rows 201.. (type 2), each from factor 1 and
    // no addend; the cards of dic_card_id pick their card level.
    void Synthesis(const std::vector<std::function<void(TDSynthesis&)>>& levels,
                   const std::vector<std::function<void(TDSynthesis&)>>& cards) {
        synthesis.mTDSynthesiss.clear();
        const auto add = [this](std::int32_t type,
                                const std::vector<std::function<void(TDSynthesis&)>>& fills) {
            std::int32_t level = 1;
            for (const auto& fill : fills) {
                auto row = std::make_unique<TDSynthesis>();
                row->id = 100 * type + level;
                row->type = type;
                row->level = level++;
                row->attribute = row->Hpattribute = type == 1 ? 1.0f : 0.0f;
                if (fill) fill(*row);
                synthesis.mTDSynthesiss.push_back(std::move(row));
            }
        };
        add(1, levels);
        add(2, cards);
        TDM::LoadTables(&synthesis, nullptr);
    }

    std::shared_ptr<engine::ResourceComponent> resource;
    std::shared_ptr<ReplaySpy> replay = std::make_shared<ReplaySpy>();
    std::vector<std::unique_ptr<hero_tower>> towerRows;
    std::vector<std::unique_ptr<::skill>> skillRows;
    std::vector<std::unique_ptr<TDefenseBaseNodeConfig>> nodes;
    TDSynthesisSerialize synthesis;
};

}  // namespace tower_test
