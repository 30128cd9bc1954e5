#pragma once
// The idle battle's answers to the seams that reach it from below: the stage screen's scene
// anchors (util's IHangUpScene) over HangUpManager.instance.

#include "util/game_utility_ui_links.h"

class HangUpSceneLinks : public IHangUpScene {
public:
    // The manager's node; null without a live manager.
    engine::Transform* ManagerNode() const override;
};
