#pragma once
// A guide step with plain fields, and recorders of the presenter and tags, for the framework's tests.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "guide/framework/guide_interfaces.h"

namespace guide_testing {

struct TestCfg : VexaLib::Guide::IGuideCfg {
    std::int32_t id = 0, group = 0, pointId = 0, maskColol = 0;
    std::string clickTag, maskTag;
    int isForce = 0;  // the worldMapGuide column's click mode

    std::int32_t ID() const override { return id; }
    std::int32_t Group() const override { return group; }
    std::int32_t Trigger() const override { return 0; }
    std::string ClickTag() const override { return clickTag; }
    std::string MaskTag() const override { return maskTag; }
    std::string TrggerCondition() const override { return {}; }
    std::string Describe() const override { return {}; }
    bool IsForce() const override { return isForce == 1; }
    bool IsArbitrarily() const override { return isForce == 2; }
    bool IsForceNotButton() const override { return isForce == 3; }
    bool IsBanClick() const override { return isForce == 4; }
    bool IsSuspendClick() const override { return isForce == 5; }
    std::int32_t StyleType() const override { return 0; }
    std::int32_t PointID() const override { return pointId; }
    std::int32_t SoundID() const override { return 0; }
    std::int32_t Direction() const override { return 0; }
    std::int32_t MaskCololVal() const override { return maskColol; }
    float Weight() const override { return 0.0f; }
    std::int32_t TiggerBeforeParam() const override { return 0; }
    std::int32_t AccomplishAfterParam() const override { return 0; }
    std::int32_t ForceStopGuideGroup() const override { return 0; }
    engine::Vector2 TipsOffsetPos() const override { return {}; }
    std::int32_t TiggerBeforeCmd() const override { return 0; }
    std::int32_t ReConnnectGuideId() const override { return 0; }
};

inline std::shared_ptr<TestCfg> Step(std::int32_t id, std::int32_t group, std::string click = "btn",
                                     std::string mask = "img", int isForce = 0) {
    auto cfg = std::make_shared<TestCfg>();
    cfg->id = id;
    cfg->group = group;
    cfg->clickTag = std::move(click);
    cfg->maskTag = std::move(mask);
    cfg->isForce = isForce;
    return cfg;
}

}  // namespace guide_testing
