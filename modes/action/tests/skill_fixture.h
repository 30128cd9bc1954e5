/*
 * Runs the real skill module against fake surroundings and gives tests the means to drive it.
 * SkillFixture builds on ActionFixture, swaps the skill stub for ActSkillModule, adds the
 * formation stub and places a service and a recording manager into ActScene's statics. A test then
 * fills skill and effect rows, makes entities, feeds them responses built by Create and looks at
 * the journal, the running action or the showing effects. Effects stay without an object until
 * ArriveAll hands them one, so the time before and after loading can be checked separately.
 */
#pragma once
// Skills in a test: the real skill module on entities made by the entity service, a recording
// formation that answers the skill calls (slot group i starts at (i, 0, 0)), skill and effect rows
// of the test's choosing, effects whose objects arrive when the test says so, and the error lines
// written.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "assets/class_obj_pool.h"
#include "foundation/patch/patch_hook.h"
#include "modes/action/act_skill_action.h"
#include "modes/action/act_skill_formation.h"
#include "modes/action/act_skill_module.h"
#include "modes/action/tests/action_fixture.h"
#include "platform/core/game_object.h"
#include "util/p.h"
#include "worldmap/core/map/map_effect.h"
#include "worldmap/core/map/map_effect_mgr.h"

namespace skill_test {

using action_test::Log;

// Serves two interfaces at once: the formation module an entity carries and the narrower set of
// calls a skill makes on it. The three refresh calls do nothing and leave no line.
class FormationStub : public ActBaseModule, public IActFormationModule, public IActSkillFormation {
public:
    static constexpr std::string_view kModuleName = IActFormationModule::kModuleName;
    std::string_view ModuleName() const override { return kModuleName; }
    void OnRefreshPosition(bool) override {}
    void RefreshDirection() override {}
    void OnChangedFormation() override {}
    // No node is offered for effects, so code that asks for one meets the null case in each of
    // these tests.
    engine::Transform* GetEffectNode(std::int32_t) override { return nullptr; }
    void PlayAnimation(const std::string& ani, float soldierSpeed, float heroSpeed,
                       const std::string& hero) override {
        Log().lines.push_back(fmt::format("{} anim {} {} {} {}", Who(), ani, soldierSpeed, heroSpeed, hero));
    }
    void SetSmoothType(eActSmoothType type, float time) override {
        // Time is written with three decimals, so 0.25 appears as "0.250".
        Log().lines.push_back(fmt::format("{} smooth {} {:.3f}", Who(), static_cast<int>(type), time));
    }
    void UnlockEmemy() override { Log().lines.push_back(Who() + " unlock"); }
    void SetModelActive(bool active) override {
        Log().lines.push_back(Who() + (active ? " models on" : " models off"));
    }
    // Ignores the targets and answers with startIndex, which a test sets to choose the slot group
    // a skill begins with.
    std::int32_t GetStartIndex(const std::vector<std::shared_ptr<ArgpTarget>>&) override {
        return startIndex;
    }
    engine::Vector3 GetLatelyPosition(std::int32_t index) override {
        return {static_cast<float>(index), 0.0f, 0.0f};
    }
    // Logs the slot index and the followed entity, with 0 when nothing is followed. The direction
    // and the last number are not recorded.
    void SetSkillDirection(std::int32_t index, engine::Vector3, ActEntity* follow, float) override {
        Log().lines.push_back(fmt::format("{} aim {} {}", Who(), index, follow ? follow->index : 0));
    }
    // Hides the free function of the same name inside this class, so the call must be qualified or
    // it would not find the overload that takes a module.
    std::string Who() const { return action_test::Who(*this); }
    std::int32_t startIndex = 0;
};

// Every P.LogError while it lives.
class ErrorLines {
public:
    // Puts a hook into the patch slot of P::LogError. When no such slot is found the object
    // records nothing, and a check for an expected line then fails.
    ErrorLines() : m_slot(Rw::Patch::Registry::Instance().Find("P", "LogError")) {
        if (m_slot)
            m_slot->Set<void(P*, const LogValue&)>(
                [this](P*, const LogValue& m) { lines.push_back(m.Text()); });
    }
    ~ErrorLines() {
        // The hook captured this object's address, so it has to leave the slot before lines is
        // destroyed. There is one slot, so keep only one such object alive at a time.
        if (m_slot) m_slot->Clear();
    }
    // A copy would not be the object the hook writes to, and its destructor would clear the slot
    // early.
    ErrorLines(const ErrorLines&) = delete;
    ErrorLines& operator=(const ErrorLines&) = delete;
    bool Has(const std::string& text) const {
        for (const auto& l : lines)
            if (l == text) return true;
        return false;
    }
    // For messages whose tail varies, where Has would need the complete text.
    bool HasPrefix(const std::string& text) const {
        for (const auto& l : lines)
            if (l.rfind(text, 0) == 0) return true;
        return false;
    }
    std::vector<std::string> lines;

private:
    // Belongs to the patch registry and is not deleted here; null when the slot was not found.
    Rw::Patch::SlotBase* m_slot;
};

class SkillFixture : public action_test::ActionFixture {
protected:
    SkillFixture() {
        // The base constructor has registered SkillStub under the skill module's name. Registering
        // the real module afterwards puts it in that place, for entities made from here on.
        ActModuleRegistry::Register<ActSkillModule>();
        ActModuleRegistry::Register<FormationStub>();
        MapCsUpdateMgr::Instance().Reset();
        // The code under test reaches these through ActScene's statics, so they are set here and
        // taken down in the destructor.
        ActScene::EntityService = std::make_unique<EntityService>();
        ActScene::ActLuaMgr = std::make_unique<action_test::RecordingMgr>();
        ActScene::WorldPosition = {};
        ActSkillModule::Shown() = {};
        LoadAllTemplates();
    }
    ~SkillFixture() override {
        // Release comes first, while the service and the manager can still be reached through
        // ActScene. Only then are the statics emptied.
        ActScene::EntityService->OnRelease();
        ActScene::EntityService.reset();
        ActScene::ActLuaMgr.reset();
        // Not created by this fixture; the reset covers a test that set one itself.
        ActScene::ObstacleMgr.reset();
        MapCsUpdateMgr::Instance().Reset();
    }

    // Skill rows: each fill gets a row with only its ID set.
    template <class... Fill>
    void Skills(Fill... fill) {
        // Replaces the base fixture's row 9001, so only the test's own skills exist. The lookup
        // table is emptied as well, or it could still answer with the old rows.
        Use(DataManager::Instance().arpg_Skills, dmtest::ListOf<::Arpg_Skill>(fill...));
        DataManager::Instance().arpg_SkillsDic = {};
    }
    // Effect rows of the ids (type 1, or 3 for the ids in worldType).
    void Effects(std::vector<std::int32_t> ids, std::vector<std::int32_t> worldType = {}) {
        auto list = std::make_shared<DataIndex::RowList<::map_effect>>();
        for (std::int32_t id : ids) {
            auto row = std::make_unique<::map_effect>();
            row->Id = id;
            // Effects({7, 8}, {8}) gives 7 type 1 and 8 type 3. An id found only in worldType
            // makes no row.
            row->Type = std::find(worldType.begin(), worldType.end(), id) != worldType.end() ? 3 : 1;
            row->Url = "Assets/Test/Effect_" + std::to_string(id) + ".prefab";
            row->Loop = true;
            list->push_back(std::move(row));
        }
        Use(DataManager::Instance().map_Effects, DataIndex::BoundList<::map_effect>(list));
        DataManager::Instance().map_EffectDict = {};
    }

    // Like the helper in EntityServiceTest, but with a fixed body of 100 and reach of 300 and
    // through the service held by ActScene.
    ActEntity* Make(std::int32_t index, ArpgSpriteType type, std::int64_t team, float x = 0.0f,
                    float y = 0.0f) {
        auto r = Object(index, type, team, x, y);
        r->bodySize = 100;
        r->attackDistance = 300;
        return ActScene::EntityService->CreateHero(type, r, 1);
    }
    // Dereferences without a check: the entity must have been created after the module was
    // registered. FormationOf has the same condition.
    static ActSkillModule& SkillsOf(ActEntity& e) { return *e.GetModule<ActSkillModule>(); }
    static FormationStub& FormationOf(ActEntity& e) { return *e.GetModule<FormationStub>(); }

    static std::shared_ptr<ArgpTarget> At(std::int32_t index, float x = 0.0f, float y = 0.0f) {
        auto t = std::make_shared<ArgpTarget>();
        t->index = index;
        t->targetPos = {x, y};
        return t;
    }
    // Builds a response as the server would send it. The attacker is given by index, so it should
    // match an entity made before.
    static std::shared_ptr<ArpgAttackResponse> Create(std::int32_t attacker, std::int32_t skill,
                                                      std::vector<std::shared_ptr<ArgpTarget>> targets,
                                                      ArpgAttackType type = ArpgAttackType::Create) {
        auto r = std::make_shared<ArpgAttackResponse>();
        r->attacker = attacker;
        r->skillId = skill;
        r->targets = std::move(targets);
        r->atkType = type;
        return r;
    }
    // The one running action of the entity (none when it runs none).
    static ActSkillAction* Running(ActEntity& e) {
        // Takes the first entry of mSkills, so the answer is clear only while the entity runs a
        // single action.
        ActSkillModule& m = SkillsOf(e);
        return m.mSkills.empty() ? nullptr : m.mSkills.begin()->second;
    }
    // Every effect now showing of the id.
    static std::vector<std::shared_ptr<MapEffect>> Showing(std::int32_t id) {
        std::vector<std::shared_ptr<MapEffect>> out;
        for (const auto& fx : MapEffectMgr::Instance().ShowingEffects)
            if (fx->EffectID == id && fx->isShowing) out.push_back(fx);
        return out;
    }
    // The objects of the showing effects arrive (a made object per effect still waiting).
    static void ArriveAll() {
        // Loops over a copy, because the handling of an arrived object may change the manager's
        // list. Effects that already have an object are passed over, so repeated calls are
        // harmless.
        std::vector<std::shared_ptr<MapEffect>> showing = MapEffectMgr::Instance().ShowingEffects;
        for (const auto& fx : showing)
            if (!fx->effectObj.Get())
                fx->OnObjLoaded(engine::GameObject::Create("Effect_" + std::to_string(fx->EffectID)));
    }
};

}  // namespace skill_test
