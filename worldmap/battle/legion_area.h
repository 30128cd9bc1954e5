#pragma once
// The head widget over a march in sight ("WorldLegionHead"): a range ring sized by the army's
// strength title, a state icon, the leader's head, a frame or badge by march kind and camp, and
// the march's name, drawn in the map-battle HUD (the widget under its legion container, the name
// under its name container). It follows the march on screen after every frame and shrinks
// towards the top of the screen.
//
// The march entity (LegionPlayer) answers ILegionAreaEntity: it binds the widget with
// SetElement(this) when the template arrives, calls SetZoom on resize, UpdateInfo on a change,
// SetActive by zoom, and OnRecive(false) when it hands the widget back.

#include <cstdint>
#include <map>
#include <string>

#include "platform/core/mono_behaviour.h"
#include "platform/core/ref.h"
#include "platform/math/vector2.h"

class ScriptBinder;
class UIWidget;
class LegionUnitControl;
struct LegionPlayerVO;

namespace engine {
class CanvasGroup;
class RectTransform;
class Text;
class Transform;
}  // namespace engine

enum class eLegionPlayerType : std::int32_t { Player = 0, SiegeVehicle = 1, Blazers = 2, RebelArmy = 3 };

class ILegionAreaEntity {
public:
    virtual ~ILegionAreaEntity() = default;
    // The march's legion control, null while the entity has no data or control.
    virtual LegionUnitControl* LegionAreaControl() const = 0;
    // The march record, null without data.
    virtual const LegionPlayerVO* LegionAreaRecord() const = 0;
    // The entity data's status (5: stopped).
    virtual std::int32_t LegionAreaStatus() const = 0;
    virtual bool LegionAreaInSight() const = 0;
};

class LegionArea : public engine::MonoBehaviour {
public:
    struct UI_KEY {
        static constexpr int Img_LegionArea_RectTransform = 0;
        static constexpr int WorldLegionHead_Scene3DUIButton = 1;
        static constexpr int Img_LegionArea_Image = 2;
        static constexpr int Img_State_Image = 3;
        static constexpr int HeadImg_Image = 4;
        static constexpr int HeadTypeImg_Image = 5;
        static constexpr int ImgConsumeBox_Image = 6;
        static constexpr int ImgConsume_Image = 7;
        static constexpr int SiegeVehicleImg_ImageCache = 11;
    };

    LegionArea() = default;
    LegionArea(const LegionArea& other) = default;

    static const std::map<eLegionPlayerType, std::string>& legionAreaUrls();

    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

    void SetParent();
    void ResetUI();
    void SetElement(ILegionAreaEntity* legion_);
    void UpdateInfo();
    void SetActive(bool isActive);
    void SetArea(float area);
    void SetZoom(float size);
    void ResetSize();
    void OnRecive(bool isDestroy);

    static void BindScript(ScriptBinder& b);

    engine::Ref<UIWidget> widget;
    engine::Ref<engine::RectTransform> legionTrans;
    engine::Ref<engine::RectTransform> Zoom_LegionArea;
    engine::Ref<engine::RectTransform> Img_LegionArea;
    engine::Ref<engine::Text> Txt_PlayName;
    engine::Ref<engine::RectTransform> PlayNameNode;
    engine::Ref<engine::RectTransform> Img_State;
    engine::Ref<engine::CanvasGroup> Mc_SiegeVehicleImg;
    engine::Ref<engine::CanvasGroup> Mc_HeadTypeImg;
    eLegionPlayerType legionType = eLegionPlayerType::Player;
    ILegionAreaEntity* legion = nullptr;
    engine::Ref<engine::Transform> HeadContainer;
    engine::Vector2 offset{};
    float PosY = 0.0f;
    float ZoomSize = 1.0f;
    float AreaSize = 1.0f;

private:
    bool Bound() const;
};
