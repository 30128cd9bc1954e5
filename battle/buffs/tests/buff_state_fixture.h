#pragma once
// What the tests of the control and protection buffs share: effect rows served by DataManager, a
// presentation seam that records the looks and one-shot effects, a tower seam that counts the
// tenacity increases, and a clock helper.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "battle/buffs/buff_manager.h"
#include "battle/buffs/tests/buffs_fixture.h"
#include "battle/units/i_presentation_links.h"
#include "battle/units/i_tower_links.h"
#include "config/generated/records/effect.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "util/attr_enum.h"

namespace buffs_test {

class RecordingPresentation : public IPresentationLinks {
public:
    struct Look {
        std::int32_t type;
        engine::Texture2D* texture;
        bool enable;
    };
    void ShowEffect(std::int32_t effectId, ICaster* caster, ICaster* target) override {
        shown.push_back(effectId);
        IPresentationLinks::ShowEffect(effectId, caster, target);
    }
    // A lasting effect's object arrives at once, parented to the unit.
    void ShowEffectNoAutoRecycle(std::int32_t effectId, engine::Transform* parent,
                                 std::function<void(engine::GameObject*)> callback) override {
        auto* go = engine::GameObject::Create("effect " + std::to_string(effectId));
        if (parent) go->GetTransform()->SetParent(parent, false);
        made.push_back(go);
        if (callback) callback(go);
    }
    void ToogleBuffEffect(ICharacter&, std::int32_t buffType, engine::Texture2D* texture,
                          bool enable) override {
        looks.push_back({buffType, texture, enable});
    }
    std::vector<std::int32_t> shown;
    std::vector<Look> looks;
    std::vector<engine::GameObject*> made;
};

class CountingTower : public ITowerLinks {
public:
    void IncreaseTenacity(ICharacter&) override { ++increases; }
    int increases = 0;
};

class StateFixture : public BuffsFixture {
protected:
    StateFixture() {
        BattleLinks::SetPresentation(presentation);
        BattleLinks::SetTower(tower);
        Rw::Patch::Registry::Instance()
            .Find("DataManager", "GetEffectById")
            ->Set<const ::effect*(DataManager*, std::int32_t)>(
                [this](DataManager*, std::int32_t id) -> const ::effect* {
                    const auto it = effectRows.find(id);
                    return it == effectRows.end() ? nullptr : it->second.get();
                });
    }
    ~StateFixture() override {
        Rw::Patch::Registry::Instance().Find("DataManager", "GetEffectById")->Clear();
        BattleLinks::SetPresentation(nullptr);
        BattleLinks::SetTower(nullptr);
    }
    // A lasting (playType 0) or one-shot (-1) effect row.
    void EffectRow(std::int32_t id, const std::string& name, std::int32_t playType = 0) {
        auto row = std::make_unique<::effect>();
        row->Id = id;
        row->name = name;
        row->playType = playType;
        effectRows[id] = std::move(row);
    }
    // Runs frames until the game clock reaches t.
    void At(float t) {
        while (engine::Time::GetTime() + 1e-4f < t)
            Frames(1);
    }
    static void Tenacity(ICharacter& unit, float value) {
        unit.DictAttrsData().Set(AttrEnum::tenacity, value);
    }

    std::shared_ptr<RecordingPresentation> presentation = std::make_shared<RecordingPresentation>();
    std::shared_ptr<CountingTower> tower = std::make_shared<CountingTower>();
    std::map<std::int32_t, std::unique_ptr<::effect>> effectRows;
};

}  // namespace buffs_test
