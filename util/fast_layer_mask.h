#pragma once
// The engine layer numbers of the game's named layers. The numbers are looked up by name in the
// engine's layer table once, when the first of them is read, and kept; a name the table does not
// define gives -1. "Default" is always 0; "both" (written in lower case) stands for no single
// layer and is -1.

#include <string_view>

class FastLayerMask {
public:
    FastLayerMask() = delete;

    static constexpr std::string_view Default_LayerName = "Default";
    static constexpr std::string_view Both_LayerName = "both";
    static constexpr std::string_view PostProcessing_LayerName = "PostProcessing";
    static constexpr std::string_view Slot_LayerName = "Slot";
    static constexpr std::string_view Soldier_LayerName = "Soldier";
    static constexpr std::string_view Enemy_LayerName = "Enemy";
    static constexpr std::string_view Bullet_LayerName = "Bullet";
    static constexpr std::string_view WorldObj_LayerName = "WorldObj";
    static constexpr std::string_view InvisibleWall_LayerName = "InvisibleWall";
    static constexpr std::string_view Box_LayerName = "Box";
    static constexpr std::string_view UIModel_LayerName = "UIModel";
    static constexpr std::string_view TextParticle_LayerName = "TextParticle";
    static constexpr std::string_view _3DUI_LayerName = "3DUI";
    static constexpr std::string_view HangUpUI_LayerName = "HangUpUI";
    static constexpr std::string_view HangUpRewardBox_LayerName = "HangUpRewardBox";
    static constexpr std::string_view Taizi_LayerName = "Taizi";
    static constexpr std::string_view DropCoin_LayerName = "DropCoin";
    static constexpr std::string_view HpUI_LayerName = "HpUI";
    static constexpr std::string_view WorldMap_LayerName = "WorldMap";
    static constexpr std::string_view WorldMapUI_LayerName = "WorldMapUI";
    static constexpr std::string_view UI_LayerName = "UI";
    static constexpr std::string_view EasterEgg_LayerName = "EasterEgg";
    static constexpr std::string_view QunyingTable_LayerName = "QunyingTable";
    // Looked up by the code that uses them; no number is kept here.
    static constexpr std::string_view Hero_LayerName = "Hero";
    static constexpr std::string_view TeamSkillHero_LayerName = "TeamSkillHero";
    static constexpr std::string_view TeamSkillEnemy_LayerName = "TeamSkillEnemy";

    static constexpr int Default_LayerValue() { return 0; }
    static constexpr int Both_LayerValue() { return -1; }
    static int PostProcessing_LayerValue();
    static int Slot_LayerValue();
    static int Soldier_LayerValue();
    static int Enemy_LayerValue();
    static int Bullet_LayerValue();
    static int WorldObj_LayerValue();
    static int InvisibleWall_LayerValue();
    static int Box_LayerValue();
    static int UIModel_LayerValue();
    static int TextParticle_LayerValue();
    static int _3DUI_LayerValue();
    static int HangUpUI_LayerValue();
    static int HangUpRewardBox_LayerValue();
    static int Taizi_LayerValue();
    static int DropCoin_LayerValue();
    static int HpUI_LayerValue();
    static int WorldMap_LayerValue();
    static int WorldMapUI_LayerValue();
    static int UI_LayerValue();
    static int EasterEgg_LayerValue();
    static int QunyingTable_LayerValue();
};
