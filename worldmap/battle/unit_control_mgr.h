#pragma once
// A fight room's (or the march layer's) unit controls by unit index: made from unit records,
// stepped every frame, given back to their pools on removal, lent between a room and the marches,
// and announced to a listener (the render registry) when they are to be shown. The sorting and the
// branch registries limit how many units of other players are shown (MBattleData's
// AllControlMaxCount): the strongest first.

#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

#include "platform/math/vector3.h"
#include "util/iter_dictionary.h"
#include "worldmap/battle/unit_control.h"

class BattleLogic;
class UnitInfo;

class IControlNotify {
public:
    virtual ~IControlNotify() = default;
    virtual void NotifyAddObject(UnitControl& control) = 0;
    virtual void NotifyRemoveObject(UnitControl& control) = 0;
    virtual void NotifyChangedObject(std::int32_t index) = 0;
    virtual void NotifyBorrowObject(BattleLogic* logic, std::int32_t index, UnitControl& control) = 0;
};

class UnitControlMgr {
public:
    explicit UnitControlMgr(BattleLogic* battleLogic);
    virtual ~UnitControlMgr();
    UnitControlMgr(const UnitControlMgr&) = delete;
    UnitControlMgr& operator=(const UnitControlMgr&) = delete;

    // The march layer's registry; null while no controller runs marches.
    static UnitControlMgr* MarchControlMgr();

    void SetNotify(IControlNotify* notify_) { notify = notify_; }
    IterDictionary<std::int32_t, UnitControl*>& Controls() { return mControls; }
    UnitControl* GetControlById(std::int32_t index) const;
    bool TryGetControlById(std::int32_t index, UnitControl*& control) const;
    void AddControl(UnitControl& control);
    UnitControl* AddControl(BattleLogic* logic, const UnitInfo& info);
    void AddControl(BattleLogic* logic, const std::vector<const UnitInfo*>& infos);
    void RemoveControl(UnitControl& control);
    void RemoveControl(std::int32_t index);
    bool BorrowControl(BattleLogic* logic, std::int32_t index, UnitControl*& control);
    virtual void ForeachControls(const std::function<void(UnitControl&)>& action);
    virtual void FrameUpdate(float dt);
    std::int32_t GetPositionCount(engine::Vector3 worldPosition, float r) const;
    virtual bool IsCullControl(std::int32_t index) const;
    virtual void OnRelease();
    std::size_t Count() const { return static_cast<std::size_t>(mControls.Count()); }
    BattleLogic* Logic() const { return battleLogic; }

    bool IsChangedControl = false;

protected:
    virtual void AddControlChanged(UnitControl& control);
    virtual void RemoveControlChanged(UnitControl& control);

    IterDictionary<std::int32_t, UnitControl*> mControls;
    // The same controls for look-ups: a removal during a pass is seen at once here, while the
    // walk of mControls applies it at the pass's end.
    std::unordered_map<std::int32_t, UnitControl*> m_byIndex;
    bool m_walking = false;
    IControlNotify* notify = nullptr;
    BattleLogic* battleLogic;
    std::function<void(UnitControl&)> foreachAction;
};

struct UnitComparison {
    std::int32_t index = 0;
    std::int64_t roleId = 0;
    float timestamp = 0.0f;
    std::int64_t strength = 0;
    bool isCull = false;
};

class UnitSortControlMgr : public UnitControlMgr {
public:
    explicit UnitSortControlMgr(BattleLogic* battleLogic);

    void FrameUpdate(float dt) override;
    bool IsCullControl(std::int32_t index) const override;
    void OnRelease() override;
    void SortControl();
    void UpdateCullState(bool isNotify);

    std::vector<UnitComparison> comparisonList;
    std::unordered_map<std::int32_t, bool> cullDict;
    float nextSortTime = 0.0f;

protected:
    void AddControlChanged(UnitControl& control) override;
    void RemoveControlChanged(UnitControl& control) override;
};

class UnitBranchControlContainer {
public:
    UnitBranchControlContainer(std::int32_t branch, bool IsSort);

    bool Contains(std::int32_t index) const;
    void AddControl(UnitControl& control);
    void RemoveControl(UnitControl& control);
    UnitControl* GetControl(std::int32_t idx) const;
    UnitControl* lastControl() const;
    std::int32_t Count() const { return static_cast<std::int32_t>(mControls.size()); }
    const std::vector<UnitControl*>& Controls() const { return mControls; }
    void Clear();

    std::int32_t branch;

private:
    bool m_isSort;
    std::unordered_map<std::int32_t, bool> mHasControls;
    std::vector<UnitControl*> mControls;
};

class UnitBranchControlMgr : public UnitControlMgr {
public:
    explicit UnitBranchControlMgr(BattleLogic* battleLogic);

    void ForeachControls(const std::function<void(UnitControl&)>& action) override;
    void FrameUpdate(float dt) override;
    void OnRelease() override;
    virtual UnitBranchControlContainer* GetContainer(std::int32_t branch);
    virtual const std::vector<UnitControl*>& NormalBranchControls() const;
    virtual const std::vector<UnitControl*>& MainBranchControls() const;

    UnitBranchControlContainer NormalContainer{1, false};
    UnitBranchControlContainer MainContainer{2, true};
    UnitBranchControlContainer FreeContainer{3, true};
    std::vector<UnitBranchControlContainer*> mContainers;

protected:
    void AddControlChanged(UnitControl& control) override;
    void RemoveControlChanged(UnitControl& control) override;
};
