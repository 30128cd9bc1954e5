#pragma once
// The render of a map projectile: an arrow effect loaded through the world map's asset loader when
// shown and destroyed when hidden or released. Its gliding is the base render's. An arrow that
// arrives after the render's use ended (released, or taken again for another unit) is destroyed
// instead of becoming another unit's object.

#include <string>

#include "worldmap/battle/unit_render.h"

class BullectRender : public UnitRender {
public:
    void OnRelease() override;
    void Show() override;
    void Hide() override;

    std::string path = "Assets/Art/Effect/Prefab/Eff_projectile_arrow1.prefab";

private:
    void DestroyObj();
};
