#pragma once
// Buff rows made in the test and served by DataManager's lookup, a test effect class that runs the
// common apply loop and logs each handler call, and fighters standing in the quad tree of the
// shape searches (the targeting fixture's units, with a buff manager when the test gives one).

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "battle/buffs/battle_buffs_startup.h"
#include "battle/buffs/buff.h"
#include "battle/buffs/buff_factory.h"
#include "battle/buffs/buff_manager.h"
#include "battle/targeting/fast_find_target_mgr.h"
#include "battle/targeting/fast_find_target_mgr_extend.h"
#include "battle/targeting/tests/targeting_fixture.h"
#include "config/data_manager.h"
#include "config/generated/records/TDSkillFindTagetRange.h"
#include "config/generated/records/TDSkillForm.h"
#include "config/generated/records/buff.h"
#include "config/generated/records/skill.h"
#include "config/table_data_parse_mgr.h"
#include "foundation/patch/patch_hook.h"
#include "platform/base/debug_log.h"
#include "platform/physics/nav_mesh.h"

namespace buffs_test {

using engine::Vector3;
using Units = Buff::Units;

// A caster's facing in the form searches' tests.
inline constexpr Vector3 kForward{0, 0, 1};
inline constexpr Vector3 kRight{1, 0, 0};

// Error and warning lines of the engine log while it lives.
class LogCapture {
public:
    LogCapture() {
        m_id = engine::LogSink::AddListener(engine::Unowned([this](const engine::LogMessage& m) {
            if (m.level == engine::LogLevel::Error || m.level == engine::LogLevel::Warning)
                lines.emplace_back(m.text);
        }));
    }
    ~LogCapture() { engine::LogSink::RemoveListener(m_id); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    std::size_t Count(const std::string& part) const {
        std::size_t n = 0;
        for (const auto& l : lines)
            if (l.find(part) != std::string::npos) ++n;
        return n;
    }
    std::vector<std::string> lines;

private:
    std::uint64_t m_id = 0;
};

// One handler call of the test effect class.
struct Applied {
    ICharacter* unit;
    bool toughness;
    std::int32_t skillId;
};

// An effect class as the effect Parts write them: the common loop around one handler call.
class TestEffect : public Buff {
public:
    void OnApplyBuff(std::int32_t skillId) override {
        auto handler = [&](const LoopTarget& t) { applied.push_back({&t.unit, t.toughness, skillId}); };
        if (!ownSteps) return ApplyToTargets(skillId, BuffTypeEnum::Vertigo, handler);
        LoopSteps steps;
        steps.registerTaskLog = false;
        steps.toleranceNotice = false;
        steps.accept = [this](ICharacter& unit) { return &unit != refused; };
        ApplyToTargets(skillId, BuffTypeEnum::Vertigo, handler, steps);
    }
    // What the placement asked of the search.
    void SetRangeTargets(ICharacter* buffTarget, Vector3 position, Vector3 forward, Vector3 right,
                         bool isHangUp) override {
        aimed = buffTarget;
        placedAt = position;
        placedForward = forward;
        placedRight = right;
        placedHangUp = isHangUp;
        ++placements;
        Buff::SetRangeTargets(buffTarget, position, forward, right, isHangUp);
    }

    std::vector<Applied> applied;
    ICharacter* aimed = nullptr;
    Vector3 placedAt{}, placedForward{}, placedRight{};
    bool placedHangUp = false;
    int placements = 0;
    // Runs the loop without registration and notice, refusing one unit by a test of its own.
    bool ownSteps = false;
    ICharacter* refused = nullptr;
};
class OtherEffect : public TestEffect {};

class BuffsFixture : public targeting_test::TargetingFixture {
protected:
    BuffsFixture() {
        BattleBuffs::Startup();
        BuffClassRegistry::Register<TestEffect>("TestEffect");
        BuffClassRegistry::Register<OtherEffect>("OtherEffect");
        const std::vector<Vector3> v{{-40, 0, -40}, {-40, 0, 40}, {40, 0, 40}, {40, 0, -40}};
        const std::vector<int> t{0, 1, 2, 0, 2, 3};
        engine::NavMesh::AddNavMeshData(engine::NavMeshData::Build(v, t));
        FastFindTargetMgr::BuildGridTreeByNavMesh();
        auto& registry = Rw::Patch::Registry::Instance();
        registry.Find("DataManager", "GetBuffById")
            ->Set<const ::buff*(DataManager*, std::int32_t)>(
                [this](DataManager*, std::int32_t id) -> const ::buff* {
                    const auto it = buffRows.find(id);
                    return it == buffRows.end() ? nullptr : it->second.get();
                });
        registry.Find("DataManager", "GetSkillById")
            ->Set<const ::skill*(DataManager*, std::int32_t)>(
                [this](DataManager*, std::int32_t id) -> const ::skill* {
                    const auto it = skillRows.find(id);
                    return it == skillRows.end() ? nullptr : it->second.get();
                });
    }
    ~BuffsFixture() override {
        auto& registry = Rw::Patch::Registry::Instance();
        registry.Find("DataManager", "GetBuffById")->Clear();
        registry.Find("DataManager", "GetSkillById")->Clear();
        TableDataParseMgr<::buff, TableBuffParse>::Clear();
        FastFindTargetMgrExtend::ClearCaches();
        BuffClassRegistry::Clear();
        BattleBuffs::Reset();
        engine::NavMesh::RemoveAllNavMeshData();
    }

    // A row of the effect class: Prob 1, FindTargetRangeLimit as given, a filter of every enemy.
    ::buff& Row(std::int32_t id, std::string type = "TestEffect", std::int32_t limit = 0) {
        auto row = std::make_unique<::buff>();
        row->Id = id;
        row->Type = std::move(type);
        row->Prob = 1.0f;
        row->Time = 3.0f;
        row->FindTargetRangeLimit = limit;
        row->FindTargetRange = Filter(SkillTargetCampType::Enemy, 1);
        ::buff& r = *row;
        buffRows[id] = std::move(row);
        return r;
    }
    static std::unique_ptr<TDSkillFindTagetRange> Filter(SkillTargetCampType camp, std::int32_t source) {
        auto filter = std::make_unique<TDSkillFindTagetRange>();
        filter->_sourceDataStringId = source;
        filter->_targetCampType = camp;
        filter->_targetTypes = {SkillTargetType::Both};
        filter->_targetAttackType = SkillTargetAttackType::Both;
        filter->_targetSoldierKind = {GlobalData::SoldierKind::None};
        return filter;
    }
    static std::unique_ptr<TDSkillForm> Circle(float radius) {
        auto form = std::make_unique<TDSkillForm>();
        form->mActionFormType = ActionFormType::Sphere;
        form->formAgrs1 = radius;
        return form;
    }
    ::skill& SkillRow(std::int32_t id) {
        auto row = std::make_unique<::skill>();
        row->Id = id;
        ::skill& r = *row;
        skillRows[id] = std::move(row);
        return r;
    }

    // A unit at pos entered in the battle quad tree, with a buff manager unless told otherwise.
    targeting_test::Unit* Put(Vector3 pos, bool hero, bool withManager = true) {
        targeting_test::Unit* unit = Make(pos, {.hero = hero});
        (*FastFindTargetMgr::mCurrentMapFastQuadTree)[0]->Insert(*unit);
        if (withManager) unit->mBuffManager = std::make_shared<BuffManager>(unit);
        return unit;
    }

    template <class T = TestEffect>
    std::shared_ptr<T> Spawn(std::int32_t id, ICaster* caster) {
        return std::dynamic_pointer_cast<T>(BuffFactory::SpawnBuff(id, caster, nullptr, nullptr, false));
    }

    std::map<std::int32_t, std::unique_ptr<::buff>> buffRows;
    std::map<std::int32_t, std::unique_ptr<::skill>> skillRows;
};

}  // namespace buffs_test
