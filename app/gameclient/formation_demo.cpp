#include "app/gameclient/formation_demo.h"

#include <string>

#include "battle/flow/fight_team.h"
#include "battle/flow/game_ctrl.h"
#include "battle/flow/slot.h"
#include "battle/flow/slot_model.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/io/player_prefs.h"
#include "platform/render/renderer.h"

namespace gameclient {

void MakeDemoFormation() {
    engine::GameObject* ctrlGo = engine::GameObject::Create("GameCtrl");
    GameCtrl* ctrl = ctrlGo->AddComponent<GameCtrl>();
    // The formation's scene references are set before it wakes, as a scene sets them.
    engine::GameObject* teamGo = engine::GameObject::Create("FightTeam");
    teamGo->SetActive(false);
    FightTeam* team = teamGo->AddComponent<FightTeam>();
    engine::GameObject* array = engine::GameObject::Create("tfArray");
    engine::GameObject* slotPos = engine::GameObject::Create("SlotPos");
    slotPos->GetTransform()->SetParent(array->GetTransform(), false);
    // Each slot root as the formation's scene holds it: the plate ("showMesh") with its trigger
    // box and Slot, and the model root with its SlotModel.
    for (int i = 1; i <= team->mPlayerTeamSlotNum; ++i) {
        engine::GameObject* root = engine::GameObject::Create("Pos" + std::to_string(i));
        root->GetTransform()->SetParent(slotPos->GetTransform(), false);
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
    team->tfArray = array->GetTransform();
    team->soltMatConfs.resize(7);  // the plates' seven looks, all plain
    // The parent of the own side's units once the fight starts.
    team->playerSpawn = engine::GameObject::Create("PlayerSpawn")->GetTransform();
    // The formation stands where the battle controller stands (the stage puts it at the team's
    // start).
    array->GetTransform()->SetParent(ctrlGo->GetTransform(), false);
    team->playerSpawn->SetParent(ctrlGo->GetTransform(), false);
    teamGo->SetActive(true);

    ctrl->SetGameType(GameCtrl::GameType::PVE, 1);
    // Every run starts from the first-start team: the demo's arrangement by touch saves the team
    // it leaves.
    engine::PlayerPrefs::DeleteKey(FightTeam::kStoredTeamKey);
    team->InitSaveData();
    team->InitTeamData();
}

void PrintDemoFormation(std::FILE* out) {
    MakeDemoFormation();
    GameCtrl* ctrl = GameCtrl::Instance();
    FightTeam* team = FightTeam::Instance();
    const std::int32_t shown = ctrl->CanUseSlotNum();
    int open = 0;
    std::string units;
    for (const FightTeam::SlotData& e : team->teamData) {
        if (e.id < 1 || e.id > shown) continue;
        if (e.status == 2 || e.status == 3) ++open;
        if (e.soldierId() > 0) units += (units.empty() ? "" : ",") + std::to_string(e.id);
    }
    std::fprintf(out, "formation: %dx%d, %d open seats, units in slots %s\n", ctrl->horizontalSlotNum,
                 ctrl->verticalSlotNum, open, units.empty() ? "none" : units.c_str());
    std::fflush(out);
}

}  // namespace gameclient
