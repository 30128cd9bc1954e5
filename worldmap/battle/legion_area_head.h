#pragma once
// The legion head widget as the march entity drives it: LegionPlayer::LegionAreaOf hands out
// this adapter for the LegionArea on a loaded head object, and the adapter answers the widget's
// questions from the entity (its data's control, record and status; shown as its element is).

#include <memory>

#include "platform/core/ref.h"
#include "worldmap/battle/legion_area.h"
#include "worldmap/battle/legion_player.h"

class LegionAreaHead : public ILegionArea, public ILegionAreaEntity, public engine::MonoBehaviour {
public:
    // The adapter on the head object (made with it on first request), or null without a LegionArea.
    static ILegionArea* Of(engine::GameObject* headObject);

    void OnRecive(bool isShow) override;
    void SetZoom(float size) override;
    void SetElement(LegionPlayer* element) override;
    void UpdateInfo() override;
    void SetActive(bool isActive) override;

    LegionUnitControl* LegionAreaControl() const override;
    const LegionPlayerVO* LegionAreaRecord() const override;
    std::int32_t LegionAreaStatus() const override;
    bool LegionAreaInSight() const override;

private:
    const LegionPlayerData* DataOf() const;
    engine::Ref<LegionArea> area;
    LegionPlayer* player = nullptr;
};
