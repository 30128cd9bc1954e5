#pragma once
// Whether UI under the first finger lets the touch through to the map: the map camera's
// IsPointerIgnoreUI. The UI is cast at the first touch (the screen origin without one); nothing
// there lets it through. Walking the results topmost first, one on the layer "UI" decides at
// once (through when tagged "worldMapIgnoreUI", "WorldMapBeforeClickUI" or
// "WorldMapAfterClickUI"); one on another layer lets it through when tagged "worldMapIgnoreUI"
// and is skipped otherwise. A walk without a decision keeps the touch on the UI.

class MapPointerUI {
public:
    MapPointerUI() = delete;
    static bool IsPointerIgnoreUI();
};
