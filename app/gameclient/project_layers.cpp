/*
 * Gives the layers 8 to 30 their names in the engine's layer table, mostly from the FastLayerMask
 * constants, so that the table and the code using those constants share one spelling.
 */
#include "app/gameclient/project_layers.h"

#include <string>
#include <string_view>
#include <utility>

#include "platform/base/layer_mask.h"
#include "util/fast_layer_mask.h"

namespace gameclient {

void NameProjectLayers() {
    using L = FastLayerMask;
    // Each row carries its own index, so moving a row changes nothing, but changing a number moves
    // the name to another layer.
    static constexpr std::pair<int, std::string_view> kLayers[] = {
        {8, "HUD"},
        {9, L::Soldier_LayerName},
        {10, L::Enemy_LayerName},
        {11, L::Bullet_LayerName},
        {12, L::WorldObj_LayerName},
        {13, L::Slot_LayerName},
        {14, L::InvisibleWall_LayerName},
        {15, L::Box_LayerName},
        {16, L::DropCoin_LayerName},
        {17, L::HpUI_LayerName},
        {18, L::UIModel_LayerName},
        {19, L::TextParticle_LayerName},
        {20, L::_3DUI_LayerName},
        {21, L::Taizi_LayerName},
        {22, L::PostProcessing_LayerName},
        {23, L::HangUpUI_LayerName},
        {24, L::HangUpRewardBox_LayerName},
        {25, L::WorldMap_LayerName},
        {26, L::WorldMapUI_LayerName},
        {27, L::EasterEgg_LayerName},
        {28, L::QunyingTable_LayerName},
        {29, "Tower"},
        {30, "RTRander"},
    };
    // The rows hold string views; each is copied into a std::string for the call.
    for (const auto& [layer, name] : kLayers)
        engine::LayerMask::SetLayerName(layer, std::string(name));
}

}  // namespace gameclient
