/*
 * Starts a stage on the existing battle controller and prints one line that sums it up.
 * StartStageDemo registers the start scene, plants a probe object, sets the stage number and calls
 * InitGame; the probe watches the controller each frame and calls PrintStageLine once bEnterGame
 * is set. Without a controller none of this does anything.
 */
#include "app/gameclient/stage_demo.h"

#include <fmt/format.h>

#include <string>
#include <vector>

#include "battle/flow/fight_team.h"
#include "battle/flow/game_ctrl.h"
#include "platform/core/game_object.h"
#include "platform/core/mono_behaviour.h"
#include "platform/core/player.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/scene/scene_manager.h"
#include "util/log_value.h"

namespace gameclient {

namespace {

// A missing anchor prints as "none", so the line keeps all its fields.
std::string Z(engine::Transform* t) {
    return t ? LogValue(t->Position().z).Text() : std::string("none");
}

// Prints the stage line once the entry has laid the stage out.
// Not a scene component: the demo run adds it itself.
class StageLineProbe : public engine::MonoBehaviour {
public:
    std::FILE* out = stdout;
    void Update() override {
        const GameCtrl* ctrl = GameCtrl::Instance();
        if (m_printed || !ctrl || !ctrl->bEnterGame) return;
        // Update goes on being called after this, and the flag keeps the line from being printed
        // again.
        m_printed = true;
        PrintStageLine(out);
    }

private:
    bool m_printed = false;
};

}  // namespace

void MarkStartScene() {
    GameCtrl* ctrl = GameCtrl::Instance();
    if (!ctrl) return;
    // What the client made before any scene was loaded is the start scene.
    std::vector<engine::Ref<engine::GameObject>> roots;
    // Objects that survive a load and the controller's own object are left out, so they are not
    // listed as part of "Main".
    for (engine::GameObject* root : engine::Player::Current()->GetScene().RootObjects())
        if (!root->KeptOnLoad() && root != ctrl->GetGameObject()) roots.emplace_back(root);
    // Adds the scene only while index 0 holds no valid one; later calls leave what stands there
    // alone.
    if (!engine::SceneManager::GetSceneAt(0).IsValid()) engine::SceneManager::AddStartScene("Main", roots);
}

void StartStageDemo(std::FILE* out, std::int32_t stage) {
    GameCtrl* ctrl = GameCtrl::Instance();
    FightTeam* team = FightTeam::Instance();
    if (!ctrl || !team) return;
    MarkStartScene();
    if (out) {
        engine::GameObject* probe = engine::GameObject::Create("StageLine");
        // InitGame loads the battle scene, and the probe has to outlive that load to see the stage
        // stand.
        engine::Object::DontDestroyOnLoad(probe);
        probe->AddComponent<StageLineProbe>()->out = out;
    }
    // Has to be set before InitGame, which is given no stage number.
    team->curGuan = stage;
    ctrl->InitGame();
}

void PrintStageLine(std::FILE* out) {
    GameCtrl* ctrl = GameCtrl::Instance();
    FightTeam* team = FightTeam::Instance();
    if (!ctrl || !team) return;
    // Counts the children "Map1" to "Map5" that exist and are switched on themselves: with Map1 to
    // Map3 on and Map4 off the figure is 3. No "Map" object gives 0.
    int sections = 0;
    if (engine::GameObject* map = engine::GameObject::Find("Map"))
        for (int i = 1; i <= 5; ++i)
            if (engine::Transform* s = map->GetTransform()->Find("Map" + std::to_string(i));
                s && s->GetGameObject()->ActiveSelf())
                ++sections;
    const std::int32_t shown = ctrl->CanUseSlotNum();
    int own = 0;
    // Slot ids start at 1. With 5 usable slots, a unit in slot 6 is not counted, and neither is an
    // empty slot among the five.
    for (const FightTeam::SlotData& e : team->teamData)
        if (e.id >= 1 && e.id <= shown && e.soldierId() > 0) ++own;
    engine::Transform* enemies = ctrl->enemySpawn.Get();
    // Direct children only; no spawn point gives 0.
    const int enemy = enemies ? enemies->ChildCount() : 0;
    std::fprintf(out, "%s",
                 fmt::format("stage: scene={} sections={} enemySpawnZ={} barrierZ={} teamZ={} units={}/{}\n",
                             ctrl->sceneName(), sections, Z(enemies), Z(ctrl->barrierSpawn.Get()),
                             LogValue(ctrl->teamInitPos.z).Text(), own, enemy)
                     .c_str());
    std::fflush(out);
}

}  // namespace gameclient
