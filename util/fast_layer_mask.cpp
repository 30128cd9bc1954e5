#include "util/fast_layer_mask.h"

#include "foundation/patch/patch_hook.h"
#include "platform/base/layer_mask.h"

namespace {

struct LayerValues {
    int PostProcessing = engine::LayerMask::NameToLayer(FastLayerMask::PostProcessing_LayerName);
    int Slot = engine::LayerMask::NameToLayer(FastLayerMask::Slot_LayerName);
    int Soldier = engine::LayerMask::NameToLayer(FastLayerMask::Soldier_LayerName);
    int Enemy = engine::LayerMask::NameToLayer(FastLayerMask::Enemy_LayerName);
    int Bullet = engine::LayerMask::NameToLayer(FastLayerMask::Bullet_LayerName);
    int WorldObj = engine::LayerMask::NameToLayer(FastLayerMask::WorldObj_LayerName);
    int InvisibleWall = engine::LayerMask::NameToLayer(FastLayerMask::InvisibleWall_LayerName);
    int Box = engine::LayerMask::NameToLayer(FastLayerMask::Box_LayerName);
    int UIModel = engine::LayerMask::NameToLayer(FastLayerMask::UIModel_LayerName);
    int TextParticle = engine::LayerMask::NameToLayer(FastLayerMask::TextParticle_LayerName);
    int _3DUI = engine::LayerMask::NameToLayer(FastLayerMask::_3DUI_LayerName);
    int HangUpUI = engine::LayerMask::NameToLayer(FastLayerMask::HangUpUI_LayerName);
    int HangUpRewardBox = engine::LayerMask::NameToLayer(FastLayerMask::HangUpRewardBox_LayerName);
    int Taizi = engine::LayerMask::NameToLayer(FastLayerMask::Taizi_LayerName);
    int DropCoin = engine::LayerMask::NameToLayer(FastLayerMask::DropCoin_LayerName);
    int HpUI = engine::LayerMask::NameToLayer(FastLayerMask::HpUI_LayerName);
    int WorldMap = engine::LayerMask::NameToLayer(FastLayerMask::WorldMap_LayerName);
    int WorldMapUI = engine::LayerMask::NameToLayer(FastLayerMask::WorldMapUI_LayerName);
    int UI = engine::LayerMask::NameToLayer(FastLayerMask::UI_LayerName);
    int EasterEgg = engine::LayerMask::NameToLayer(FastLayerMask::EasterEgg_LayerName);
    int QunyingTable = engine::LayerMask::NameToLayer(FastLayerMask::QunyingTable_LayerName);
};

const LayerValues& Values() {
    static const LayerValues values;
    return values;
}

}  // namespace

int FastLayerMask::PostProcessing_LayerValue() {
    RW_PATCH_STATIC(FastLayerMask, PostProcessing_LayerValue);
    return Values().PostProcessing;
}

int FastLayerMask::Slot_LayerValue() {
    RW_PATCH_STATIC(FastLayerMask, Slot_LayerValue);
    return Values().Slot;
}

int FastLayerMask::Soldier_LayerValue() {
    RW_PATCH_STATIC(FastLayerMask, Soldier_LayerValue);
    return Values().Soldier;
}

int FastLayerMask::Enemy_LayerValue() {
    RW_PATCH_STATIC(FastLayerMask, Enemy_LayerValue);
    return Values().Enemy;
}

int FastLayerMask::Bullet_LayerValue() {
    RW_PATCH_STATIC(FastLayerMask, Bullet_LayerValue);
    return Values().Bullet;
}

int FastLayerMask::WorldObj_LayerValue() {
    RW_PATCH_STATIC(FastLayerMask, WorldObj_LayerValue);
    return Values().WorldObj;
}

int FastLayerMask::InvisibleWall_LayerValue() {
    RW_PATCH_STATIC(FastLayerMask, InvisibleWall_LayerValue);
    return Values().InvisibleWall;
}

int FastLayerMask::Box_LayerValue() {
    RW_PATCH_STATIC(FastLayerMask, Box_LayerValue);
    return Values().Box;
}

int FastLayerMask::UIModel_LayerValue() {
    RW_PATCH_STATIC(FastLayerMask, UIModel_LayerValue);
    return Values().UIModel;
}

int FastLayerMask::TextParticle_LayerValue() {
    RW_PATCH_STATIC(FastLayerMask, TextParticle_LayerValue);
    return Values().TextParticle;
}

int FastLayerMask::_3DUI_LayerValue() {
    RW_PATCH_STATIC(FastLayerMask, _3DUI_LayerValue);
    return Values()._3DUI;
}

int FastLayerMask::HangUpUI_LayerValue() {
    RW_PATCH_STATIC(FastLayerMask, HangUpUI_LayerValue);
    return Values().HangUpUI;
}

int FastLayerMask::HangUpRewardBox_LayerValue() {
    RW_PATCH_STATIC(FastLayerMask, HangUpRewardBox_LayerValue);
    return Values().HangUpRewardBox;
}

int FastLayerMask::Taizi_LayerValue() {
    RW_PATCH_STATIC(FastLayerMask, Taizi_LayerValue);
    return Values().Taizi;
}

int FastLayerMask::DropCoin_LayerValue() {
    RW_PATCH_STATIC(FastLayerMask, DropCoin_LayerValue);
    return Values().DropCoin;
}

int FastLayerMask::HpUI_LayerValue() {
    RW_PATCH_STATIC(FastLayerMask, HpUI_LayerValue);
    return Values().HpUI;
}

int FastLayerMask::WorldMap_LayerValue() {
    RW_PATCH_STATIC(FastLayerMask, WorldMap_LayerValue);
    return Values().WorldMap;
}

int FastLayerMask::WorldMapUI_LayerValue() {
    RW_PATCH_STATIC(FastLayerMask, WorldMapUI_LayerValue);
    return Values().WorldMapUI;
}

int FastLayerMask::UI_LayerValue() {
    RW_PATCH_STATIC(FastLayerMask, UI_LayerValue);
    return Values().UI;
}

int FastLayerMask::EasterEgg_LayerValue() {
    RW_PATCH_STATIC(FastLayerMask, EasterEgg_LayerValue);
    return Values().EasterEgg;
}

int FastLayerMask::QunyingTable_LayerValue() {
    RW_PATCH_STATIC(FastLayerMask, QunyingTable_LayerValue);
    return Values().QunyingTable;
}
