/*
 * Hangs a show control on the scene object named "Castle" and hands it the asset path of the demo
 * template.
 */
#include "app/gameclient/castle_show.h"

#include <fmt/format.h>

#include <string>

#include "assets/prefab_show_control.h"
#include "platform/base/debug_log.h"
#include "platform/core/game_object.h"
#include "util/asset_utility.h"

namespace gameclient {

bool ShowTemplateOnCastle() {
    engine::GameObject* castle = engine::GameObject::Find("Castle");
    if (!castle) return false;
    auto* control = castle->AddComponent<PrefabShowControl>();
    const std::string path = AssetUtility::GetUIPrefabAsset("DemoBadge");
    // The callback holds its own copy of the path, because it can run after this function has
    // returned.
    control->SetResPath(path, [path] { engine::Debug::Log(fmt::format("Castle shows {}", path)); });
    return true;
}

}  // namespace gameclient
