#pragma once
// VillageManager: the villages around one main city. Each village slot takes the layout row of
// its first appearance (the list is never cleared, so a village keeps its row for the manager's
// life), stands at the row's offset from the city, is made or refreshed through the world-map
// bridge and shown through the show queue under the city's parent; a hide destroys them all. A
// village whose ordinal has no layout row is not shown (the lookup logs the miss). Main thread.

#include <cstdint>
#include <vector>

#include <tsl/ordered_map.h>

#include "worldmap/elements/city_element_links.h"

class ScriptBinder;
namespace WorldMapSystem {
class SceneEntityBase;
}

class VillageManager : public IVillageManager {
public:
    using Entity = WorldMapSystem::SceneEntityBase;

    // Sorted by slot id, then each shown.
    void ShowVillage(MainCity& mainCity, const std::vector<SimpleMapItemObject>& villageList) override;
    void ShowVillage(MainCity& mainCity, const SimpleMapItemObject& vdata) override;
    void HideVillage(MainCity& mainCity) override;

    static void BindScript(ScriptBinder& b);

    tsl::ordered_map<std::int32_t, Entity*> Dict;  // the elements are the bridge's
    std::vector<std::int32_t> vIdxs;
    bool IsShowVillage = false;
};
