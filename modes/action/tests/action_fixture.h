/*
 * Sets up an action fight whose surroundings are all fakes that write down what they are asked to
 * do. The stub modules, the recording script manager and the floating-text hook append text lines
 * to one shared journal, and tests then compare those lines. The fixture's constructor empties the
 * journal and puts the static state (config tables, scene links, module registry, game model) into
 * a known condition. Templates are not loaded by that step: a test or a derived fixture calls
 * LoadAllTemplates before it creates entities. The destructor empties the entity pools and drops
 * the templates, so tests stay independent of their order.
 */
#pragma once
// An action fight in a test: config rows of the test's choosing, recording stand-ins for the
// modules of later parts of the mode, a recording script manager and entity templates that load
// when the test says so.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "assets/class_obj_pool.h"
#include "config/data_manager.h"
#include "config/generated/records/Arpg_Skill.h"
#include "config/generated/records/Arpg_gather.h"
#include "config/generated/records/Arpghero.h"
#include "config/generated/records/hero.h"
#include "config/generated/records/key_value.h"
#include "config/generated/records/map_attribute.h"
#include "config/generated/records/map_effect.h"
#include "config/tests/data_manager_fixture.h"
#include "modes/action/act_base_module.h"
#include "modes/action/act_entity.h"
#include "modes/action/act_game_config.h"
#include "modes/action/act_scene.h"
#include "modes/action/act_scene_links.h"
#include "modes/action/act_skill_module.h"
#include "modes/action/entity_service.h"
#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "platform/core/transform.h"
#include "platform/io/player_prefs.h"

namespace action_test {

// What the stand-in modules and the script manager saw, in order.
struct Journal {
    // Module lines start with the entity's index, script manager lines with "mgr" and floating
    // texts with "text". Tests compare the strings literally, so a change of wording in a stub
    // changes what the tests must expect.
    std::vector<std::string> lines;
    // Compares whole lines: "7 enter 3" does not count a line "7 enter 3 1.0".
    std::size_t Count(const std::string& line) const {
        std::size_t n = 0;
        for (const auto& l : lines)
            n += l == line;
        return n;
    }
    bool Has(const std::string& line) const { return Count(line) > 0; }
};

// A static inside an inline function is one object for the whole test binary, so stubs and tests
// in different source files see the same journal. It outlives each test, which is why
// ActionFixture clears it.
inline Journal& Log() {
    static Journal journal;
    return journal;
}

// A module without an entity reports as 0, the same text as an entity of index 0, so the tests
// number their entities from 1 up.
inline std::string Who(const ActBaseModule& m) {
    return std::to_string(m.entity ? m.entity->index : 0);
}

class StateStub : public ActBaseModule, public IActStateModule {
public:
    // The stub carries the interface's module name, and by that name the registry gives it the
    // place of the real module. The other stubs do the same.
    static constexpr std::string_view kModuleName = IActStateModule::kModuleName;
    std::string_view ModuleName() const override { return kModuleName; }
    // The time is cut to three characters, not rounded: 1.0 is logged as "1.0" and 0.95 as "0.9".
    // Times of ten and more would lose their decimals.
    void EnterState(eEntityState state, float tickTime) override {
        cur = state;
        Log().lines.push_back(Who(*this) + " enter " + std::to_string(static_cast<int>(state)) + " " +
                              std::to_string(tickTime).substr(0, 3));
    }
    // Agrees to every leave and does not touch cur, so CurStateType keeps reporting the state just
    // left until the next EnterState.
    bool LeaveState(eEntityState state, bool isBreak) override {
        Log().lines.push_back(Who(*this) + " leave " + std::to_string(static_cast<int>(state)) + " " +
                              (isBreak ? "break" : "done"));
        return true;
    }
    eEntityState CurStateType() const override { return cur; }
    eEntityState cur = eEntityState::Idle;
};

class MoveStub : public ActBaseModule, public IActMoveModule {
public:
    static constexpr std::string_view kModuleName = IActMoveModule::kModuleName;
    std::string_view ModuleName() const override { return kModuleName; }
    // Only the move type goes into the journal. The points are kept in path, shared with the
    // caller, for a test that wants to look at them.
    void StartMove(std::shared_ptr<std::vector<ArgpPosition2D>> positions, std::int32_t moveType) override {
        path = std::move(positions);
        Log().lines.push_back(Who(*this) + " move " + std::to_string(moveType));
    }
    void StopMove() override { Log().lines.push_back(Who(*this) + " stop"); }
    // Leaves no journal line; a test reads the last value from speed.
    void SetSpeed(float s) override { speed = s; }
    std::shared_ptr<std::vector<ArgpPosition2D>> path;
    float speed = 0.0f;
};

class SkillStub : public ActBaseModule, public IActSkillModule {
public:
    static constexpr std::string_view kModuleName = IActSkillModule::kModuleName;
    std::string_view ModuleName() const override { return kModuleName; }
    // Holds a share of the response, so a test can inspect it after the entity has finished with
    // it. The response must not be null, as its skillId is read for the line.
    void OnSyncAttack(const std::shared_ptr<ArpgAttackResponse>& r) override {
        kept = r;
        Log().lines.push_back(Who(*this) + " skill " + std::to_string(r->skillId));
    }
    void OnDestorySkills() override { Log().lines.push_back(Who(*this) + " end skills"); }
    std::shared_ptr<ArpgAttackResponse> kept;
};

class BufferStub : public ActBaseModule, public IActBufferModule {
public:
    static constexpr std::string_view kModuleName = IActBufferModule::kModuleName;
    std::string_view ModuleName() const override { return kModuleName; }
    void onSyncBuffer(const BuffResponse& r) override {
        Log().lines.push_back(Who(*this) + " buff " + std::to_string(r.buffId));
    }
    void ClearAll() override { Log().lines.push_back(Who(*this) + " clear buffs"); }
};

class UIStub : public ActBaseModule, public IActUIModule {
public:
    static constexpr std::string_view kModuleName = IActUIModule::kModuleName;
    std::string_view ModuleName() const override { return kModuleName; }
    // Logs how many hits came in one call, not what they were: a list of three gives "hits 3".
    void SetBetHitNum(const std::vector<AtkInfo>& info) override {
        Log().lines.push_back(Who(*this) + " hits " + std::to_string(info.size()));
    }
};

// The script manager's calls as text lines.
class RecordingMgr : public IActBattleMgr {
public:
    void OnDestroy() override { Add("OnDestroy"); }
    // The figures appear in argument order: loss, then initHp, then maxHp.
    void OnMyRoleDamage(std::int64_t loss, std::int64_t initHp, std::int64_t maxHp) override {
        Add("OnMyRoleDamage " + std::to_string(loss) + " " + std::to_string(initHp) + " " +
            std::to_string(maxHp));
    }
    void NotifyBossHeath(std::int64_t initHp, std::int64_t maxHp) override {
        Add("NotifyBossHeath " + std::to_string(initHp) + " " + std::to_string(maxHp));
    }
    void NotifyLockBossChanged() override { Add("NotifyLockBossChanged"); }
    void NotifySkillKeyCode(std::int32_t) override { Add("NotifySkillKeyCode"); }
    // Writes nothing, so ticking the scene adds no manager lines between the ones a test looks
    // for.
    void Update() override {}
    void NotifyHeroLoadCallback(std::int32_t index) override {
        Add("NotifyHeroLoadCallback " + std::to_string(index));
    }
    // The flag is not part of the line, so the journal cannot tell the two cases apart.
    // NotifyRevive below is logged the same way.
    void NotifyDeath(std::int32_t index, bool) override { Add("NotifyDeath " + std::to_string(index)); }
    void NotifyRevive(std::int32_t index, bool) override { Add("NotifyRevive " + std::to_string(index)); }
    void SetGraySkill() override { Add("SetGraySkill"); }
    void NotifyBuffChanged() override { Add("NotifyBuffChanged"); }
    void NotifyCollect(CollectState, std::int32_t, std::int32_t) override { Add("NotifyCollect"); }
    void ShowBuffTextTips(const std::string&, engine::Transform*) override { Add("ShowBuffTextTips"); }
    void OnAddOrDelBuff(std::int32_t, BufferInfo*, bool) override { Add("OnAddOrDelBuff"); }
    void CreateAction(std::int32_t, std::int32_t, ActSkillAction*) override { Add("CreateAction"); }
    void SendPickUpItem(std::int32_t) override { Add("SendPickUpItem"); }
    void SetGuideState(std::int32_t argType) override { Add("SetGuideState " + std::to_string(argType)); }

private:
    // The prefix keeps the manager's lines from matching those of the modules, which begin with a
    // number.
    static void Add(const std::string& line) { Log().lines.push_back("mgr " + line); }
};

// A container template: "Effect" and "Model" below its root.
inline engine::GameObject* MakeContainerTemplate() {
    engine::GameObject* root = engine::GameObject::Create("ActPlayerContainer");
    for (const char* name : {"Effect", "Model"})
        engine::GameObject::Create(name)->GetTransform()->SetParent(root->GetTransform(), false);
    // The template itself is left inactive, with its children already in place below it.
    root->SetActive(false);
    return root;
}

class ActionFixture : public ::testing::Test {
protected:
    // Puts a test's rows into a DataManager field. The static vector, one per row type, keeps a
    // hold on every list ever installed, so a raw row pointer taken from an earlier list stays
    // valid after the field is replaced, even in a later test.
    template <class T>
    static void Use(DataIndex::BoundList<T>& field, DataIndex::BoundList<T> list) {
        static std::vector<std::shared_ptr<const void>> kept;
        // Must come before the move below, which leaves list without its rows.
        kept.push_back(list.Held());
        field = std::move(list);
    }

    // Runs before the constructor of a derived fixture, so whatever is registered or filled here
    // can be replaced there, as SkillFixture does with the skill module.
    ActionFixture() {
        Log().lines.clear();
        engine::PlayerPrefs::SetMemoryOnly(true);
        RegisterStubs();
        DataManager& dm = DataManager::Instance();
        // The lookup tables live in the DataManager singleton and outlast a test. They are emptied
        // together with the change of lists so that no entry pointing at an earlier test's rows is
        // found.
        dm.arpg_HerosDic = {};
        dm.arpg_GathersDic = {};
        dm.arpg_SkillsDic = {};
        dm.mapAttributeDic = {};
        dm.map_EffectDict = {};
        dm.dictKeyValue = {};
        // Each ListOf call here makes a table of a single row. A test that needs other rows
        // installs its own list through Use and must also empty the matching lookup table.
        Use(dm.keyValueData, dmtest::ListOf<::key_value>([](::key_value& r) {
                r.Id = 1;
                r.name = "arpg_shake_list";
                r.values = "1000#50|5000#100";
            }));
        Use(dm.arpg_Heros, dmtest::ListOf<::Arpghero>([](::Arpghero& r) {
                r.Id = 20101;
                r.ClientSpeed = 200;
            }));
        Use(dm.arpg_Gathers, dmtest::ListOf<::Arpg_gather>([](::Arpg_gather& r) {
                r.ID = 501;
                r.model = "Chest_01";
            }));
        Use(dm.arpg_Skills, dmtest::ListOf<::Arpg_Skill>([](::Arpg_Skill& r) {
                r.ID = 9001;
                r.Shake = 3;
                r.ShakeCamera = 50;
                r.HitSound = 0;
                r.HitEffect = 0;
            }));
        Use(dm.mapAttributeList, dmtest::ListOf<::map_attribute>([](::map_attribute& r) {
                r.Id = 3001;
                r.arpgIcon = "icon_stun";
                r.arpgEff = 0;
            }));
        // Drops every hook first, so none from an earlier test can fire. Only the two set below
        // are filled in; the rest stay in their default state.
        ActSceneLinks::Get() = {};
        ActSceneLinks::Get().createFloatingText = [](engine::Transform*, const std::string& text,
                                                     std::int32_t type, float size) {
            Log().lines.push_back("text " + text + " " + std::to_string(type) + " " +
                                  std::to_string(size).substr(0, 3));
        };
        // Only these three hurt types report a style of their own, which lets a test reach both
        // the styled and the unstyled case.
        ActSceneLinks::Get().hasFloatingTextStyle = [](std::int32_t key) {
            return key == ArpgHurtType::Hit || key == ArpgHurtType::Cri || key == ArpgHurtType::NewCri;
        };
        // These are statics, so values set by one test would otherwise carry into the next. A test
        // that needs an own role or a locked boss sets them after this constructor.
        ActGameModel::UserId = 0;
        ActGameModel::MyTeamId = 0;
        ActGameModel::MyRoleIndex = 0;
        ActGameModel::LockBossIndex = 0;
        ActGameConfig::IsOpenShake = true;
        ActGameConfig::IsFloatingSuffix = true;
        ActGameConfig::IsActGuide = false;
    }

    // The recording stand-ins in place of the registered modules (again after the mode's start-up,
    // which registers the real ones).
    static void RegisterStubs() {
        // Registration goes by module name and affects entities created afterwards. Stubs must
        // therefore be in place before the first creation.
        ActModuleRegistry::Register<StateStub>();
        ActModuleRegistry::Register<MoveStub>();
        ActModuleRegistry::Register<SkillStub>();
        ActModuleRegistry::Register<BufferStub>();
        ActModuleRegistry::Register<UIStub>();
        // These two names get no stub. With them taken out, a new entity has no such module unless
        // a fixture registers one afterwards.
        for (const char* name : {"ActNavAiModlue", "ActFormationModule"})
            ActModuleRegistry::Unregister(name);
    }

    // Derived destructors run first, so their entity service has already released its entities
    // into the pools when these are emptied.
    ~ActionFixture() override {
        // Released entities wait in their pools holding this test's objects: no later test gets them.
        Pool::ClassObjPool<ActPlayerEntity>::Clear();
        Pool::ClassObjPool<ActBossEntity>::Clear();
        Pool::ClassObjPool<ActMonsterEntity>::Clear();
        Pool::ClassObjPool<ActBuffSpriteEntity>::Clear();
        Pool::ClassObjPool<ActTrapEntity>::Clear();
        Pool::ClassObjPool<ActCollectItemEntity>::Clear();
        ActSkillModule::ClearPools();
        // The dependency table is static. Without this, a template of this test would still count
        // as loaded in the next one, including tests that want a kind to be missing.
        for (auto& [type, dep] : EntityService::Dependencies())
            dep.resObj = nullptr;
        ActSceneLinks::Get() = {};
    }

    // Every kind's template loaded (as the scene's loads would leave them).
    void LoadAllTemplates() {
        // One template serves all kinds, so tests cannot tell kinds apart by their template
        // object.
        engine::GameObject* t = MakeContainerTemplate();
        for (auto& [type, dep] : EntityService::Dependencies())
            dep.resObj = t;
    }

    // Builds a living object's record: full health of 100 and a direction of (0, 1). Positions are
    // in the record's units, a hundred to one scene unit, so x = 100 ends up at 1.0. Fields not
    // set here, such as roleId or bodySize, are left to the caller.
    static std::shared_ptr<AddArpgObjectResponse> Object(std::int32_t index, ArpgSpriteType type,
                                                         std::int64_t team, float x = 0.0f, float y = 0.0f) {
        auto r = std::make_shared<AddArpgObjectResponse>();
        r->index = index;
        r->spriteType = type;
        r->teamId = team;
        r->initHp = 100;
        r->maxHp = 100;
        r->position = {x, y};
        r->direction = {0.0f, 1.0f};
        return r;
    }

    // As a member it exists before the constructor body runs and is destroyed only after the
    // destructor body, so it is there during all set-up and clean-up, that of derived fixtures
    // included.
    engine::Player player;
};

}  // namespace action_test
