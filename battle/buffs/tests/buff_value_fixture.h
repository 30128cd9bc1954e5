#pragma once
// What the value-buff tests share: units with hit points and initial attributes, the manager's
// update driven each frame (the tests' units run no update of their own), rows of the value-buff
// classes with their attribute cells, and a test effect that logs each buff id it applies.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "battle/buffs/buff_manager.h"
#include "battle/buffs/buff_value_counts.h"
#include "battle/buffs/tests/buff_state_fixture.h"
#include "config/generated/records/buff.h"
#include "platform/core/time.h"
#include "util/attr_enum.h"
#include "util/observer_dictionary.h"

namespace buffs_test {

// Each application appends its buff id and its targets' count to `log`.
class LoggingEffect : public Buff {
public:
    void OnApplyBuff(std::int32_t) override {
        if (log) log->push_back(GetBuffId());
        targetsSeen = buffTargets();
    }
    // Where every LoggingEffect logs while a test sets it.
    static inline std::vector<std::int32_t>* log = nullptr;
    Units targetsSeen;
};

class ValueFixture : public StateFixture {
protected:
    ValueFixture() {
        BuffValueCounts::Reset();
        BuffClassRegistry::Register<LoggingEffect>("LoggingEffect");
    }

    // Maximum and current hit points.
    static void Life(ICharacter& unit, float max, float hp) {
        unit.DictAttrsData().Set(AttrEnum::hpBase, max);
        unit.ResetHp();
        unit.SetHp(hp);
    }
    // The initial and current value of an attribute.
    static void Initial(ICharacter& unit, AttrEnum attr, float value) {
        unit.DictAttrsInitData()[attr] = value;
        unit.DictAttrsData().Set(attr, value);
    }
    static float Current(ICharacter& unit, AttrEnum attr) {
        float v = 0.0f;
        unit.DictAttrsData().TryGetValue(attr, v);
        return v;
    }
    // A row of a value-buff class with its cells Attr1, Attr2, ...
    ::buff& ValueRow(std::int32_t id, std::string type, std::vector<std::string> cells, float time = 3.0f) {
        ::buff& row = Row(id, std::move(type));
        row.Time = time;
        std::string* slots[] = {&row.Attr1, &row.Attr2, &row.Attr3, &row.Attr4,
                                &row.Attr5, &row.Attr6, &row.Attr7};
        for (std::size_t i = 0; i < cells.size() && i < 7; ++i)
            *slots[i] = cells[i];
        return row;
    }
    // Runs frames to game time t, updating the managers after each frame.
    void Run(float t, std::vector<BuffManager*> managers) {
        while (engine::Time::GetTime() + 1e-4f < t) {
            Frames(1);
            for (BuffManager* m : managers)
                m->Update();
        }
    }
    // The buff of a row, aimed at the units and applied (kept, not recycled).
    template <class T = Buff>
    std::shared_ptr<T> ApplyTo(std::int32_t id, ICaster* caster, const Units& targets,
                               std::int32_t skillId = 0) {
        std::shared_ptr<Buff> buff = BuffFactory::SpawnBuff(id, caster, nullptr, nullptr, false);
        if (!buff) return nullptr;
        buff->SetTargets(targets);
        buff->ApplyBuff(skillId, false);
        return std::dynamic_pointer_cast<T>(buff);
    }
};

}  // namespace buffs_test
