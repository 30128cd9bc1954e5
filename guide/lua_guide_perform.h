#pragma once
// The guide canvas's presenter: the default presenter with script hooks ("Begin", "End"), a
// finger marker, sorting layers, and steps that point at a building of the player's city or an
// element of the world map (BuildIndex >= 1) instead of a tagged UI target.

#include <cstdint>
#include <memory>
#include <vector>

#include "guide/framework/default_guide_perform.h"
#include "guide/guide_cfg.h"
#include "platform/anim/position_constraint.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/core/transform.h"
#include "platform/render/renderer.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "script/lua/lua_ref.h"

class ScriptBinder;

namespace Game::Guide {

class LuaGuidePerform : public VexaLib::Guide::DefaultGuidePerform {
public:
    LuaGuidePerform() = default;
    LuaGuidePerform(const LuaGuidePerform& other);

    // The presenter of "UIRoot/GuideCanvas", found on first use; null without one.
    static LuaGuidePerform* Instance();
    // Binds the table's "Begin" and "End" once a presenter life ("重复初始化!" while bound; a nil
    // table is an argument error naming "table").
    static void Init(const lua::LuaRef& table);

    void Awake() override;
    void OnDestroy() override;
    // Nothing while isRun is false or a step shows; the first call enables the mask image and the
    // finger in any case.
    void Begin(const VexaLib::Guide::GuideCfgPtr& cfg) override;
    void Update() override;
    void End() override;

    void SetLayer(const GuideCfg& cfg);
    void SetWidget(float widget);

    static void BindScript(ScriptBinder& b);

    static inline std::int32_t SlotId = 0;
    static inline lua::LuaRef lua_Begin;
    static inline lua::LuaRef lua_End;

    bool m_firstRun = true;
    engine::Ref<engine::Image> mask_img;
    engine::Ref<engine::PositionConstraint> click_follow;
    bool isRun = false;
    engine::Ref<engine::RectTransform> m_maskLayer;
    engine::Ref<engine::PositionConstraint> LabBgConstraint;
    engine::Ref<engine::Canvas> thisCavnas;
    std::vector<engine::Ref<engine::Renderer>> RendererLayer;
    std::int32_t defLayer = 999;
    engine::ConstraintSource defSource;
    bool m_regCityClick = false;
    // The loaded entity object of the building or world element the step points at, and its
    // child "Center".
    engine::Ref<engine::GameObject> build;
    engine::Ref<engine::Transform> center;

private:
    void BeginGuide(const std::shared_ptr<GuideCfg>& cfg);
    void OnClcikCity();
    void OnClickEnity();
    // Lets go of the city's and the world's clicks of a world step.
    void DropWorldClicks();
    void PointAt(engine::GameObject* entity);
    void FindWorldTarget(const GuideCfg& cfg);
    void SetFollowSource(const engine::ConstraintSource& source);

    static inline engine::Ref<LuaGuidePerform> _Instance;
    std::int64_t m_cityClickId = 0;
    std::uint64_t m_entityClickId = 0;
};

}  // namespace Game::Guide
