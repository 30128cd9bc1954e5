/*
 * Replaces the outer steps of making a unit with hooks, so that a test decides when a model
 * arrives and can see what was asked for. Applying a buff may request a model; the request's
 * callback is parked until Deliver calls it with an object or with null. When a set-up follows,
 * its hook builds a plain fighter on that object and keeps the data it was given. Objects handed
 * back and events heard are logged as text. The hooks sit in a shared registry and point at the
 * fixture, so its destructor takes them out.
 */
#pragma once
// What the tests of the unit-making buffs share: the model requests held until the test hands the
// models over (or fails the loads), made units set up as plain test fighters with the set-up they
// were given, the objects given back to the pool counted, a formation and a battle controller, and
// a skills seam that records the cast switches.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/buffs/made_unit_buffs.h"
#include "battle/buffs/made_units.h"
#include "battle/buffs/tests/buff_state_fixture.h"
#include "battle/flow/fight_team.h"
#include "battle/flow/game_ctrl.h"
#include "battle/units/fake_behaviour_manager.h"
#include "battle/units/i_battle_flow_links.h"
#include "battle/units/i_skills_links.h"
#include "config/generated/records/hero.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"

namespace buffs_test {

// Logs cast switches in call order as "enable" or "disable" and the unit's model id, so tests
// should give their units distinct ids.
class RecordingSkills : public ISkillsLinks {
public:
    void SkillReleaseEnable(ICharacter& unit, bool isRelease) override {
        // A false flag logs the same text as SkillReleaseDisable, so the log doesn't tell the two
        // calls apart.
        calls.push_back(std::string(isRelease ? "enable " : "disable ") + std::to_string(unit.ModelId()));
    }
    void SkillReleaseDisable(ICharacter& unit) override {
        calls.push_back("disable " + std::to_string(unit.ModelId()));
    }
    std::vector<std::string> calls;
};

// The flow of the targeting fixture with the formation's rebirth cap.
class RebornFlow : public targeting_test::FlowState {
public:
    std::int32_t MaximumRebornFrequency() const override { return maxReborn; }
    std::int32_t maxReborn = 2;
};

class MadeFixture : public StateFixture {
protected:
    using Unit = targeting_test::Unit;

    // The members handed over here already exist, as their initialisers run before this body.
    MadeFixture() {
        BattleLinks::SetFlow(rebornFlow);
        BattleLinks::SetSkills(skills);
        auto& registry = Rw::Patch::Registry::Instance();
        registry.Find("BuffFactory", "InstantiateObj")
            ->Set<void(BuffFactory*, const std::string&, const std::string&,
                       BuffFactory::InstantiateCallback)>([this](BuffFactory*, const std::string& model,
                                                                 const std::string&,
                                                                 BuffFactory::InstantiateCallback callback) {
                requests.push_back(model);
                // Stored, not called, so the load stays open and a test can change things before
                // the model comes.
                pending.push_back(std::move(callback));
            });
        registry.Find("MadeUnits", "SetUp")
            ->Set<ICharacter*(MadeUnits*, engine::GameObject*, const MadeUnitSetUp&)>(
                [this](MadeUnits*, engine::GameObject* go, const MadeUnitSetUp& setUp) -> ICharacter* {
                    setUps.push_back(setUp);
                    // The hook only adds the component: unlike a Fighter, the unit gets no buff
                    // manager here and isn't entered in the quad tree.
                    auto* unit = FakeBehaviourManager::AddComponent<Unit>(go);
                    unit->hero = setUp.form == MadeUnitSetUp::Form::HeroData;
                    // Read before the unit is added to the list, so the first made unit has model
                    // id 900 and the second 901.
                    unit->model = 900 + static_cast<std::int32_t>(made.size());
                    unit->SetPosition(setUp.position);
                    unit->DictAttrsData().Set(AttrEnum::attBase, 10.0f);
                    made.push_back(unit);
                    return unit;
                });
        registry.Find("MadeUnits", "GiveBack")
            ->Set<void(MadeUnits*, engine::GameObject*, const std::string&, const std::string&)>(
                [this](MadeUnits*, engine::GameObject*, const std::string& model, const std::string&) {
                    // Records the model name alone; the object itself is left untouched.
                    givenBack.push_back(model);
                });
        MadeUnits::SetListener([this](std::string_view event, MadeKind kind, std::int32_t modelId) {
            // Three words joined by spaces: the event, the kind's name and the model id.
            heard.push_back(std::string(event) + " " + std::string(MadeKindName(kind)) + " " +
                            std::to_string(modelId));
        });
    }
    // Runs before the members are destroyed, so no hook cleared here can be called with the rows
    // or lists already gone. The hero lookup is cleared even if no HeroRow was made.
    ~MadeFixture() override {
        auto& registry = Rw::Patch::Registry::Instance();
        for (const char* op : {"SetUp", "GiveBack"})
            registry.Find("MadeUnits", op)->Clear();
        registry.Find("BuffFactory", "InstantiateObj")->Clear();
        registry.Find("DataManager", "GetHeroById")->Clear();
        MadeUnits::Clear();
        BattleLinks::SetSkills(nullptr);
    }

    // Hands every requested model over (a fresh object whose first child is its model), or fails
    // every load.
    void Deliver(bool fail = false) {
        // Taken out first because a callback may request another model. That request lands in the
        // emptied list and waits for the next Deliver, instead of growing the vector being looped
        // over.
        auto calls = std::move(pending);
        pending.clear();
        for (auto& callback : calls) {
            if (fail) {
                // A null object is how a failed load reaches the requester.
                callback(nullptr);
                continue;
            }
            auto* go = engine::GameObject::Create("made");
            engine::GameObject::Create("model")->GetTransform()->SetParent(go->GetTransform(), false);
            objects.push_back(go);
            callback(go);
        }
    }

    FightTeam* Team() {
        engine::GameObject* go = engine::GameObject::Create("FightTeam");
        objects.push_back(go);
        return go->AddComponent<FightTeam>();
    }
    GameCtrl* Ctrl(GameCtrl::GameStatus status = GameCtrl::GameStatus::Fighting) {
        engine::GameObject* go = engine::GameObject::Create("GameCtrl");
        objects.push_back(go);
        GameCtrl* ctrl = go->AddComponent<GameCtrl>();
        ctrl->curGameStatus = status;
        return ctrl;
    }
    // Hero rows served by DataManager.GetHeroById.
    ::hero& HeroRow(std::int32_t id, const std::string& model) {
        auto row = std::make_unique<::hero>();
        row->Id = id;
        row->model = model;
        ::hero& r = *row;
        // A second row of the same id destroys the first, and with it the reference returned
        // earlier.
        heroRows[id] = std::move(row);
        // Set again for each row with the same effect: the lookup searches the map when called, so
        // rows added later are found too. The other two arguments are ignored.
        Rw::Patch::Registry::Instance()
            .Find("DataManager", "GetHeroById")
            ->Set<const ::hero*(DataManager*, std::int32_t, std::int32_t, bool)>(
                [this](DataManager*, std::int32_t id, std::int32_t, bool) -> const ::hero* {
                    const auto it = heroRows.find(id);
                    return it == heroRows.end() ? nullptr : it->second.get();
                });
        // Stays valid while more rows are added, since the map owns each row through a pointer.
        // Tests can fill in further fields through it.
        return r;
    }
    // A fighter with a buff manager and a model child.
    Unit* Fighter(engine::Vector3 pos, bool hero, std::int32_t model = 0) {
        Unit* unit = Put(pos, hero);
        unit->model = model;
        engine::GameObject::Create("model")->GetTransform()->SetParent(unit->Transform(), false);
        return unit;
    }
    // Spawns the row's buff for the caster, aims it at the targets and applies it.
    template <class T = Buff>
    void Apply(std::int32_t id, ICaster* caster, const Units& targets, std::int32_t skillId = 0) {
        // Returns nothing, as ASSERT_NE needs a void function; a failed spawn ends this helper but
        // not the calling test.
        std::shared_ptr<Buff> buff = BuffFactory::SpawnBuff(id, caster, nullptr, nullptr, false);
        ASSERT_NE(buff, nullptr);
        // Must come before ApplyBuff, so that the effect finds these targets.
        buff->SetTargets(targets);
        buff->ApplyBuff(skillId, true);
    }

    std::shared_ptr<RebornFlow> rebornFlow = std::make_shared<RebornFlow>();
    std::shared_ptr<RecordingSkills> skills = std::make_shared<RecordingSkills>();
    // Grows over the whole test, whereas the pending callbacks are emptied by each Deliver.
    std::vector<std::string> requests;
    std::vector<BuffFactory::InstantiateCallback> pending;
    std::vector<MadeUnitSetUp> setUps;
    std::vector<Unit*> made;
    std::vector<std::string> givenBack;
    std::vector<std::string> heard;
    std::map<std::int32_t, std::unique_ptr<::hero>> heroRows;
};

}  // namespace buffs_test
