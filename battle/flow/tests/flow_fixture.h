/*
 * Gives each flow test a started battle flow and clears the shared state afterwards. The
 * constructor points the preferences at a scratch directory, registers the script surfaces, starts
 * the Lua VM and empties the config tables. A test then fills the tables it needs before making
 * controllers with MakeCtrl and MakeTeam, since controllers may read them. Messages sent to the
 * scripts gather in a Lua table that Fired reads as one string. DataManager, the controllers'
 * instance pointers and the preferences are shared by the process, so the destructor resets them.
 */
#pragma once
// The battle flow against a real Lua VM and a real preference store: battle/units, targeting and
// flow started, config rows made in the test, the scripts' message handler recording every
// message, and formations of slot roots ("showMesh" with its renderer, "showMesh/triggerBox"
// with its Slot, "model" with its SlotModel) under "SlotPos".

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "battle/flow/battle_flow_startup.h"
#include "battle/flow/fight_team.h"
#include "battle/flow/game_ctrl.h"
#include "battle/flow/grid_template.h"
#include "battle/flow/slot.h"
#include "battle/flow/slot_model.h"
#include "battle/targeting/battle_targeting_startup.h"
#include "battle/units/tests/unit_setup_fixture.h"
#include "config/generated/records/soldierBagConfig.h"
#include "config/generated/records/type_soldierBagConfig_Attr.h"
#include "platform/base/application.h"
#include "platform/base/debug_log.h"
#include "platform/core/transform.h"
#include "platform/io/player_prefs.h"
#include "platform/render/renderer.h"
#include "platform/testing/scratch_dir.h"

namespace flow_test {

// The scripts' message handler: every message with its values, joined by ",".
inline constexpr const char* kEntry = R"(
MessageManager = { fired = {} }
function MessageManager.FireMessage(id, args)
  local parts = { id }
  for i = 1, #args do parts[#parts + 1] = tostring(args[i]) end
  MessageManager.fired[#MessageManager.fired + 1] = table.concat(parts, ",")
end
function MessageManager.CRegisterMessage(id, func) end
function MessageManager.CUnRegisterMessage(id, func) end
function Fired() return table.concat(MessageManager.fired, "|") end
)";

// The static makes the lambda run once per process, however many tests are built; otherwise each
// fixture would add the same setup again. The handler goes into package.preload, so requiring
// 'Common/entry' finds it there without looking for a file.
inline void UseEntry() {
    static const bool once = [] {
        ZluaMgr::AddEnvSetup([](lua::LuaEnv& env) {
            env.DoString(std::string("package.preload['Common/entry'] = function() ") + kEntry + " end",
                         "flow test entry");
        });
        return true;
    }();
    (void)once;
}

// Error and warning lines of the engine log while it lives.
class LogCapture {
public:
    // The listener holds this object's address, so a capture must stay where it was built; the
    // destructor removes the listener before the object goes.
    LogCapture() {
        m_id = engine::LogSink::AddListener(engine::Unowned([this](const engine::LogMessage& m) {
            if (m.level == engine::LogLevel::Error || m.level == engine::LogLevel::Warning)
                lines.emplace_back(m.text);
        }));
    }
    ~LogCapture() { engine::LogSink::RemoveListener(m_id); }
    // Counts lines, not occurrences: a line that holds the part twice adds one.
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

class FlowFixture : public units_test::UnitSetupFixture {
protected:
    FlowFixture() {
        engine::Application::SetPersistentDataPath(dir.Path().string());
        // Closes a store that may still be open under an earlier path, so that the next use opens
        // one in this test's directory.
        engine::PlayerPrefs::Close();
        // Comes before Init, so the setup is in place when the environment starts.
        UseEntry();
        // The libraries register their script surfaces before the environment starts.
        BattleTargeting::Startup();
        BattleFlow::Startup();
        ZluaMgr::Instance().Init();
        ZluaMgr::Instance().LoadString(units_test::kManagers);
        DataManager& dm = DataManager::Instance();
        dm.m_DicSoldier = {};
        dm.mtype_soldierBagConfig_AttrMaping = {};
        // Empty tables are a known start: a test sees only the rows it adds itself.
        Bags({});
        Attrs({});
        Constants({});
    }
    ~FlowFixture() override {
        // Flow goes down before targeting, the reverse of the startup order.
        BattleFlow::Reset();
        BattleTargeting::Reset();
        // Both pointers are static and would otherwise point at this test's controllers in the
        // next one; tests that expect no controller rely on null here.
        GameCtrl::instance = nullptr;
        FightTeam::instance = nullptr;
        FightTeam::IsSetLuaPlayerData = true;
        DataManager& dm = DataManager::Instance();
        dm.m_DicSoldier = {};
        dm.mtype_soldierBagConfig_AttrMaping = {};
        dm.m_soldierBagConfigs = nullptr;
        dm.mtype_soldierBagConfig_Attrs = nullptr;
        // Runs while the scratch directory still exists, because members such as dir are destroyed
        // only after this body.
        engine::PlayerPrefs::Close();
    }

    // The constant table: name and value pairs.
    void Constants(const std::vector<std::pair<std::string, std::string>>& values) {
        // Each call builds a whole new table and puts it in place of the last, so a second call
        // drops the earlier names. Values stay text, as in {"shieldCap", "0.6"}.
        auto list = std::make_shared<DataIndex::RowList<::constant>>();
        for (const auto& [name, value] : values) {
            auto row = std::make_unique<::constant>();
            row->name = name;
            row->values = value;
            list->push_back(std::move(row));
        }
        Use(DataManager::Instance().constantData, DataIndex::BoundList<::constant>(list));
    }
    // soldierBagConfig rows (type, page, rows, slots per row).
    struct Bag {
        std::int32_t type, page, horizontal, vertical;
    };
    void Bags(const std::vector<Bag>& bags) {
        auto list = std::make_shared<DataIndex::RowList<::soldierBagConfig>>();
        for (const Bag& b : bags) {
            auto row = std::make_unique<::soldierBagConfig>();
            // The id joins type and page: type 4, page 2 gives 4002. Ids stay distinct while pages
            // are between 0 and 999.
            row->Id = b.type * 1000 + b.page;
            row->FBName = b.type;
            row->Page = b.page;
            row->Horizontal = b.horizontal;
            row->Vertical = b.vertical;
            list->push_back(std::move(row));
        }
        DataManager& dm = DataManager::Instance();
        // Emptied along with the table, so that no entry from the former rows is left to be found.
        dm.m_DicSoldier = {};
        Use(dm.m_soldierBagConfigs, DataIndex::BoundList<::soldierBagConfig>(list));
    }
    // Each function gets a fresh row and sets just the fields its test cares about; the others
    // keep their defaults. The number of functions is the number of rows.
    void Attrs(const std::vector<std::function<void(::type_soldierBagConfig_Attr&)>>& fills) {
        auto list = std::make_shared<DataIndex::RowList<::type_soldierBagConfig_Attr>>();
        for (const auto& fill : fills) {
            auto row = std::make_unique<::type_soldierBagConfig_Attr>();
            fill(*row);
            list->push_back(std::move(row));
        }
        DataManager& dm = DataManager::Instance();
        dm.mtype_soldierBagConfig_AttrMaping = {};
        Use(dm.mtype_soldierBagConfig_Attrs, DataIndex::BoundList<::type_soldierBagConfig_Attr>(list));
    }
    // The first level row opens these seats.
    void Seats(std::vector<std::int32_t> seats) {
        // The table gets this single row, so a second call replaces the seats and does not add a
        // level.
        auto list = std::make_shared<DataIndex::RowList<::level>>();
        auto row = std::make_unique<::level>();
        row->seatNum = std::move(seats);
        list->push_back(std::move(row));
        Use(DataManager::Instance().levelData, DataIndex::BoundList<::level>(list));
    }

    GameCtrl* MakeCtrl() {
        engine::GameObject* go = engine::GameObject::Create("GameCtrl");
        return go->AddComponent<GameCtrl>();
    }
    // A formation of n slot roots; the controller wakes once its fields are set, as in a scene.
    FightTeam* MakeTeam(int slots = 49, bool withComponents = true) {
        engine::GameObject* go = engine::GameObject::Create("FightTeam");
        go->SetActive(false);
        FightTeam* team = go->AddComponent<FightTeam>();
        engine::GameObject* array = engine::GameObject::Create("tfArray");
        engine::GameObject* slotPos = engine::GameObject::Create("SlotPos");
        slotPos->GetTransform()->SetParent(array->GetTransform(), false);
        for (int i = 0; i < slots; ++i) {
            // Names count from 1 and the index from 0, so slot 0 is "Pos1" and the default
            // formation ends at "Pos49".
            engine::GameObject* root = engine::GameObject::Create("Pos" + std::to_string(i + 1));
            root->GetTransform()->SetParent(slotPos->GetTransform(), false);
            // Leaves a bare root, enough for tests that never touch a slot's mesh or model.
            if (!withComponents) continue;
            engine::GameObject* mesh = engine::GameObject::Create("showMesh");
            mesh->GetTransform()->SetParent(root->GetTransform(), false);
            mesh->AddComponent<engine::MeshRenderer>();
            engine::GameObject* box = engine::GameObject::Create("triggerBox");
            box->GetTransform()->SetParent(mesh->GetTransform(), false);
            box->AddComponent<Slot>();
            engine::GameObject* model = engine::GameObject::Create("model");
            model->GetTransform()->SetParent(root->GetTransform(), false);
            model->AddComponent<SlotModel>();
        }
        // This is the controller's only link to the slot roots, so the tree is finished and the
        // link set before the object is switched on.
        team->tfArray = array->GetTransform();
        team->soltMatConfs.resize(7);
        go->SetActive(true);
        return team;
    }

    // Messages come in firing order, joined by "|", each as its id and values joined by ",". With
    // none fired the result is an empty string.
    std::string Fired() {
        return ZluaMgr::Instance().LuaEnv()->DoString("return Fired()", "fired")[0].As<std::string>();
    }
    void ClearFired() { ZluaMgr::Instance().LuaEnv()->DoString("MessageManager.fired = {}", "clear"); }

    engine::test::ScratchDir dir;
};

}  // namespace flow_test
