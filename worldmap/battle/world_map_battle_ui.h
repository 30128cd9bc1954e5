#pragma once
// The HUD of the world map's battles: the seven containers (each with its canvas) that heads,
// legion markers and damage numbers are drawn in. Its canvases render through the UI camera while
// the world map is on and through an off camera otherwise, so the HUD goes with the map without
// anything being rebuilt.

#include <cstdint>
#include <map>

#include "platform/core/mono_behaviour.h"
#include "platform/core/ref.h"
#include "platform/core/transform.h"
#include "platform/render/camera.h"

// The colours of damage numbers (the text template by kind).
enum class eHurtTextTypeMB : std::int32_t { Gray = 0, Red = 1, Green = 2, Yellow = 3 };

class WorldMapBattleUI : public engine::MonoBehaviour {
public:
    WorldMapBattleUI() = default;
    WorldMapBattleUI(const WorldMapBattleUI& other) = default;

    // The HUD of the map scene, or null; set when the component is made and not cleared.
    static WorldMapBattleUI* Inst() { return _Inst.Get(); }
    static void ResetInst() { _Inst = nullptr; }

    // Takes the instance, finds the off camera ("MainCamera_Null", else the map camera), fills
    // HurtContainers and binds the canvases to the UI camera.
    void Awake() override;
    // The seven canvases take the UI camera (true) or the off camera (false).
    void SetActive(bool isActive);
    // Canvas camera bindings made since the component was created.
    std::int32_t Rebinds() const { return m_rebinds; }

    engine::Ref<engine::Transform> LegionNameContainer;
    engine::Ref<engine::Transform> LegionContainer;
    engine::Ref<engine::Transform> HeadContainer;
    engine::Ref<engine::Transform> HeadMyContainer;
    engine::Ref<engine::Transform> HurtGrayTextContainer;
    engine::Ref<engine::Transform> HurtRedTextContainer;
    engine::Ref<engine::Transform> HurtGreenTextContainer;
    engine::Ref<engine::Camera> MainCamera_Null;
    std::map<eHurtTextTypeMB, engine::Ref<engine::Transform>> HurtContainers;

private:
    static inline engine::Ref<WorldMapBattleUI> _Inst;
    std::int32_t m_rebinds = 0;
};
