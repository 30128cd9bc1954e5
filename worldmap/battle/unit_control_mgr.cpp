/*
 * Keeps units by index, steps them once a frame and decides which of them are shown. An index
 * stands in m_byIndex for lookups and in mControls for walks, and adding, removing and lending
 * change both together. These operations then call AddControlChanged or RemoveControlChanged,
 * where the two variants keep their own lists, and tell notify when it is set. One variant ranks
 * units and shows the first AllControlMaxCount; the other moves them between a main and a free
 * container. Both wait until the units have stepped in FrameUpdate before they redo the choice,
 * driven by IsChangedControl.
 */
#include "worldmap/battle/unit_control_mgr.h"

#include <algorithm>

#include "assets/class_obj_pool.h"
#include "foundation/patch/patch_hook.h"
#include "platform/core/time.h"
#include "worldmap/battle/map_battle_config.h"
#include "worldmap/battle/map_battle_controller.h"
#include "worldmap/battle/unit_info.h"

namespace {

// Marks a pass over a registry's controls for its length (also when a step throws).
struct UnitMgrWalkScope {
    bool& flag;
    // The value found on entry is put back at the end, so an inner scope does not take down the
    // mark of an outer pass still running.
    bool outer;
    explicit UnitMgrWalkScope(bool& f) : flag(f), outer(f) { flag = true; }
    ~UnitMgrWalkScope() { flag = outer; }
};

// The player's units and cities are kept out of the competition for places: the variants show them
// without counting them against the maximum. A control without a model counts as neither.
bool UnitMgrIsPlayerOrCity(const UnitControl& control) {
    const UnitModel* model = control.Model();
    return model && (model->roleId == MBattleData::roleId || model->IsCityModel);
}

}  // namespace

UnitControlMgr::UnitControlMgr(BattleLogic* battleLogic_) : battleLogic(battleLogic_) {}

UnitControlMgr::~UnitControlMgr() = default;

UnitControlMgr* UnitControlMgr::MarchControlMgr() {
    RW_PATCH_STATIC(UnitControlMgr, MarchControlMgr);
    return MapBattleController::MarchControlMgr();
}

UnitControl* UnitControlMgr::GetControlById(std::int32_t index) const {
    RW_PATCH(UnitControlMgr, GetControlById, index);
    const auto it = m_byIndex.find(index);
    return it == m_byIndex.end() ? nullptr : it->second;
}

bool UnitControlMgr::TryGetControlById(std::int32_t index, UnitControl*& control) const {
    RW_PATCH(UnitControlMgr, TryGetControlById, index, control);
    control = GetControlById(index);
    return control != nullptr;
}

// An index already present is left as it is and the new control is not taken in. branch is set to
// 1 before the hook, because the hook may replace it: the branch variant can leave a 3 for a free
// unit, and the test after it then skips the announcement. The other registries keep the 1 and
// announce at once.
void UnitControlMgr::AddControl(UnitControl& control) {
    RW_PATCH_OVERLOAD(UnitControlMgr, AddControl, 0, control);
    if (m_byIndex.contains(control.index())) return;
    m_byIndex.emplace(control.index(), &control);
    mControls.Add(control.index(), &control);
    control.branch = 1;
    AddControlChanged(control);
    if (control.branch <= 2 && notify) notify->NotifyAddObject(control);
}

UnitControl* UnitControlMgr::AddControl(BattleLogic* logic, const UnitInfo& info) {
    RW_PATCH_OVERLOAD(UnitControlMgr, AddControl, 1, logic, info);
    // A record for a known index refreshes the model in place and returns the same control, so its
    // running states and its class stay as they were.
    if (UnitControl* known = GetControlById(info.index)) {
        if (known->Model()) known->Model()->SetModel(info);
        if (notify) notify->NotifyChangedObject(info.index);
        return known;
    }
    UnitControl* control = nullptr;
    // The class decides how hits work later: a WorldBossControl does not enter Death, a
    // MonsterUnitControl can mark boss hp changes, and types not named here become armies.
    switch (info.UnitType()) {
        case SpriteType::BossSprite:
            control = Pool::ClassObjPool<WorldBossControl>::Get();
            break;
        case SpriteType::CityBossSprite:
        case SpriteType::LittleSprite:
            control = Pool::ClassObjPool<MonsterUnitControl>::Get();
            break;
        default:
            control = Pool::ClassObjPool<ArmyUnitControl>::Get();
            break;
    }
    ArmyUnitModel* model = Pool::ClassObjPool<ArmyUnitModel>::Get();
    model->SetModel(info);
    // The order matters: SetControl needs the logic to register a city boss, and AddControl needs
    // the index that SetControl stores.
    control->SetLogic(logic);
    control->SetControl(model, info.index);
    AddControl(*control);
    return control;
}

void UnitControlMgr::AddControl(BattleLogic* logic, const std::vector<const UnitInfo*>& infos) {
    RW_PATCH_OVERLOAD(UnitControlMgr, AddControl, 2, logic, infos);
    for (const UnitInfo* info : infos)
        if (info) AddControl(logic, *info);
}

void UnitControlMgr::RemoveControl(UnitControl& control) {
    RW_PATCH_OVERLOAD(UnitControlMgr, RemoveControl, 0, control);
    const auto it = m_byIndex.find(control.index());
    // The pointer is compared too, so a control that merely shares an index with a registered one
    // cannot push that one out.
    if (it == m_byIndex.end() || it->second != &control) return;
    // The unit leaves both maps before the hook and the release, so a lookup made during either
    // does not find it and a repeated removal returns at the test above.
    m_byIndex.erase(it);
    mControls.Remove(control.index());
    RemoveControlChanged(control);
    control.Release();
    if (notify) notify->NotifyRemoveObject(control);
}

void UnitControlMgr::RemoveControl(std::int32_t index) {
    RW_PATCH_OVERLOAD(UnitControlMgr, RemoveControl, 1, index);
    if (UnitControl* control = GetControlById(index)) RemoveControl(*control);
}

// Moves a living unit to another room's registry, or to the march layer when logic is null. There
// is no Release, so its states and model go along. On failure control is null; when it fails for
// want of another registry, the unit stays registered here.
bool UnitControlMgr::BorrowControl(BattleLogic* logic, std::int32_t index, UnitControl*& control) {
    RW_PATCH(UnitControlMgr, BorrowControl, logic, index, control);
    control = GetControlById(index);
    if (!control) return false;
    UnitControlMgr* target = logic ? &logic->ControlMgr() : MarchControlMgr();
    if (!target || target == this) {
        control = nullptr;
        return false;
    }
    m_byIndex.erase(index);
    mControls.Remove(index);
    // This has to run before the target takes the unit: the hook finds the container through
    // control.branch, which AddControl of the target overwrites.
    RemoveControlChanged(*control);
    control->SetLogic(logic);
    if (notify) notify->NotifyBorrowObject(logic, index, *control);
    target->AddControl(*control);
    return true;
}

void UnitControlMgr::ForeachControls(const std::function<void(UnitControl&)>& action) {
    RW_PATCH(UnitControlMgr, ForeachControls, action);
    if (m_walking) {
        // A pass inside a pass (a step that asks for every unit): over a copy.
        std::vector<UnitControl*> all;
        all.reserve(m_byIndex.size());
        for (const auto& [index, control] : mControls.Coms())
            all.push_back(control);
        // An earlier action may have removed a unit of the copy or put another control under its
        // index; comparing pointers skips both.
        for (UnitControl* control : all)
            if (GetControlById(control->index()) == control) action(*control);
        return;
    }
    UnitMgrWalkScope scope(m_walking);
    // The lookup by index guards the direct walk in the same way: a control that is no longer the
    // registered one is passed over.
    mControls.Foreach([this, &action](std::int32_t index, UnitControl* control) {
        if (GetControlById(index) == control) action(*control);
    });
}

void UnitControlMgr::FrameUpdate(float dt) {
    RW_PATCH(UnitControlMgr, FrameUpdate, dt);
    if (m_walking) {
        // Reached when a step inside a running pass asks for a frame; the copying branch of
        // ForeachControls serves it, so the outer walk is not entered twice.
        ForeachControls([dt](UnitControl& control) { control.FrameUpdate(dt); });
        return;
    }
    // The walk skips what leaves during it (a death, a loan) and takes in new units after it.
    UnitMgrWalkScope scope(m_walking);
    mControls.Foreach([dt](std::int32_t, UnitControl* control) { control->FrameUpdate(dt); });
}

// Counts armies alone; boss and monster controls fail the cast. Squares are compared, so no root
// is needed, and the edge is excluded: with r = 5, an army at an offset of (3, 0, 4) has 25
// against 25 and is not counted.
std::int32_t UnitControlMgr::GetPositionCount(engine::Vector3 worldPosition, float r) const {
    RW_PATCH(UnitControlMgr, GetPositionCount, worldPosition, r);
    std::int32_t count = 0;
    const float r2 = r * r;
    for (const auto& [index, control] : m_byIndex)
        if (dynamic_cast<const ArmyUnitControl*>(control) &&
            (control->Position() - worldPosition).SqrMagnitude() < r2)
            ++count;
    return count;
}

// True means shown. This registry has no limit, so it says so for any index, known or not.
bool UnitControlMgr::IsCullControl(std::int32_t index) const {
    RW_PATCH(UnitControlMgr, IsCullControl, index);
    return true;
}

// Neither RemoveControlChanged nor notify is called on this path, so the variants have to empty
// their own lists in their overrides.
void UnitControlMgr::OnRelease() {
    RW_PATCH(UnitControlMgr, OnRelease);
    // The registry is empty before the first control goes back: a release that looks a unit up
    // (a death leaving, a legion dropping its army) finds none of them.
    std::vector<UnitControl*> all;
    all.reserve(m_byIndex.size());
    for (const auto& [index, control] : mControls.Coms())
        all.push_back(control);
    m_byIndex.clear();
    mControls.Clear();
    for (UnitControl* control : all)
        control->Release();
}

// Hook for the variants. It runs when the control is already in both maps and before the add is
// announced, so an override can still change the branch.
void UnitControlMgr::AddControlChanged(UnitControl& control) {
    RW_PATCH(UnitControlMgr, AddControlChanged, control);
}

// Hook for the variants. It runs when the control is out of both maps but not yet released, so
// overrides can still read its model and branch.
void UnitControlMgr::RemoveControlChanged(UnitControl& control) {
    RW_PATCH(UnitControlMgr, RemoveControlChanged, control);
}

UnitSortControlMgr::UnitSortControlMgr(BattleLogic* battleLogic_) : UnitControlMgr(battleLogic_) {
    comparisonList.reserve(64);
    cullDict.reserve(64);
}

void UnitSortControlMgr::AddControlChanged(UnitControl& control) {
    RW_PATCH(UnitSortControlMgr, AddControlChanged, control);
    if (UnitMgrIsPlayerOrCity(control)) {
        cullDict[control.index()] = true;
    } else {
        // Starts as not shown and waits for the next sort. The list entry copies role and maximum
        // hp as they are now, so later changes to the model do not move the unit in the ranking.
        cullDict[control.index()] = false;
        const UnitModel* model = control.Model();
        comparisonList.push_back({control.index(), model ? model->roleId : 0,
                                  static_cast<float>(engine::Time::RealtimeSinceStartup()) + 10.0f,
                                  model ? model->maxHp : 0, false});
    }
    // A mark instead of a sort at once: many units added in one frame cost a single sort.
    IsChangedControl = true;
}

void UnitSortControlMgr::RemoveControlChanged(UnitControl& control) {
    RW_PATCH(UnitSortControlMgr, RemoveControlChanged, control);
    cullDict.erase(control.index());
    const UnitModel* model = control.Model();
    // The player's units got no entry in comparisonList, so their leaving frees no place and needs
    // no new sort.
    if (model && model->roleId == MBattleData::roleId && !model->IsCityModel) return;
    const auto it = std::find_if(comparisonList.begin(), comparisonList.end(),
                                 [&control](const UnitComparison& c) { return c.index == control.index(); });
    if (it != comparisonList.end()) comparisonList.erase(it);
    // A ranked unit may have held a shown place; the next sort gives it to the unit behind.
    IsChangedControl = true;
}

void UnitSortControlMgr::FrameUpdate(float dt) {
    RW_PATCH(UnitSortControlMgr, FrameUpdate, dt);
    UnitControlMgr::FrameUpdate(dt);
    if (!IsChangedControl) return;
    // Cleared before sorting, so an add or remove set off by the notifications raises it again and
    // is dealt with in the next frame.
    IsChangedControl = false;
    SortControl();
}

void UnitSortControlMgr::SortControl() {
    RW_PATCH(UnitSortControlMgr, SortControl);
    const std::int64_t me = MBattleData::roleId;
    std::sort(comparisonList.begin(), comparisonList.end(),
              [me](const UnitComparison& a, const UnitComparison& b) {
                  const bool aMine = a.roleId == me;
                  const bool bMine = b.roleId == me;
                  if (aMine != bMine) return bMine;
                  // Stronger units come first. With equal owners, units 4, 2 and 3 of strength
                  // 500, 900 and 500 end up as 2, 3, 4.
                  if (a.strength != b.strength) return a.strength > b.strength;
                  return a.index < b.index;  // ties: by index, so every client shows the same units
              });
    UpdateCullState(true);
}

// Entries before the limit are shown and the rest hidden, so the list must be sorted by now. With
// a maximum of 2 and three entries, the first two get true and the third false. Without isNotify
// just the dictionary changes.
void UnitSortControlMgr::UpdateCullState(bool isNotify) {
    RW_PATCH(UnitSortControlMgr, UpdateCullState, isNotify);
    if (comparisonList.empty()) return;
    // The maximum is raised to at least 0 before the cast, as a negative number would turn into a
    // huge unsigned one and show everything.
    const std::size_t shown = std::min(
        comparisonList.size(), static_cast<std::size_t>(std::max(0, MBattleData::AllControlMaxCount)));
    for (std::size_t i = 0; i < comparisonList.size(); ++i) {
        const bool show = i < shown;
        const std::int32_t index = comparisonList[i].index;
        cullDict[index] = show;
        if (!isNotify || !notify) continue;
        UnitControl* control = GetControlById(index);
        if (!control) continue;
        // Compares with isRender so that just a change is announced: a unit already on display
        // gets no second add, and one without a render no remove.
        if (show && !control->isRender)
            notify->NotifyAddObject(*control);
        else if (!show && control->isRender)
            notify->NotifyRemoveObject(*control);
    }
}

bool UnitSortControlMgr::IsCullControl(std::int32_t index) const {
    RW_PATCH(UnitSortControlMgr, IsCullControl, index);
    const auto it = cullDict.find(index);
    // An index that is not in the dictionary counts as hidden, unlike in the base registry.
    return it != cullDict.end() && it->second;
}

void UnitSortControlMgr::OnRelease() {
    RW_PATCH(UnitSortControlMgr, OnRelease);
    UnitControlMgr::OnRelease();
    comparisonList.clear();
    cullDict.clear();
}

UnitBranchControlContainer::UnitBranchControlContainer(std::int32_t branch_, bool IsSort)
    : branch(branch_), m_isSort(IsSort) {}

bool UnitBranchControlContainer::Contains(std::int32_t index) const {
    RW_PATCH(UnitBranchControlContainer, Contains, index);
    return mHasControls.contains(index);
}

// Stamps the container's branch on the unit, which is how a later removal finds its way back here.
// An index already present is ignored and its place kept.
void UnitBranchControlContainer::AddControl(UnitControl& control) {
    RW_PATCH(UnitBranchControlContainer, AddControl, control);
    if (Contains(control.index())) return;
    mHasControls[control.index()] = true;
    control.branch = branch;
    // Unsorted containers keep the order of arrival. Sorted ones rise by Strength: 200 added to
    // 100 and 300 goes between them. The binary search below relies on that order already holding.
    if (!m_isSort) {
        mControls.push_back(&control);
        return;
    }
    // After the members of equal strength.
    const auto at = std::upper_bound(mControls.begin(), mControls.end(), control.Strength(),
                                     [](std::int64_t s, const UnitControl* c) { return s < c->Strength(); });
    mControls.insert(at, &control);
}

void UnitBranchControlContainer::RemoveControl(UnitControl& control) {
    RW_PATCH(UnitBranchControlContainer, RemoveControl, control);
    // The index map is asked first, so a unit kept in another container costs no search through
    // the list.
    if (!mHasControls.erase(control.index())) return;
    std::erase(mControls, &control);
}

UnitControl* UnitBranchControlContainer::GetControl(std::int32_t idx) const {
    RW_PATCH(UnitBranchControlContainer, GetControl, idx);
    return idx >= 0 && idx < Count() ? mControls[static_cast<std::size_t>(idx)] : nullptr;
}

UnitControl* UnitBranchControlContainer::lastControl() const {
    RW_PATCH(UnitBranchControlContainer, lastControl);
    // In a sorted container this is the unit with the greatest Strength, in an unsorted one the
    // latest to arrive.
    return mControls.empty() ? nullptr : mControls.back();
}

void UnitBranchControlContainer::Clear() {
    RW_PATCH(UnitBranchControlContainer, Clear);
    mHasControls.clear();
    mControls.clear();
}

UnitBranchControlMgr::UnitBranchControlMgr(BattleLogic* battleLogic_) : UnitControlMgr(battleLogic_) {
    // The order is fixed by the branch numbers: GetContainer subtracts 1, so 1 is normal, 2 main
    // and 3 free.
    mContainers = {&NormalContainer, &MainContainer, &FreeContainer};
}

UnitBranchControlContainer* UnitBranchControlMgr::GetContainer(std::int32_t branch) {
    RW_PATCH(UnitBranchControlMgr, GetContainer, branch);
    // Other numbers give null, among them the 0 of a control that has not been registered yet, and
    // the caller then skips the container step.
    return branch >= 1 && branch <= 3 ? mContainers[static_cast<std::size_t>(branch - 1)] : nullptr;
}

const std::vector<UnitControl*>& UnitBranchControlMgr::NormalBranchControls() const {
    RW_PATCH(UnitBranchControlMgr, NormalBranchControls);
    return NormalContainer.Controls();
}

const std::vector<UnitControl*>& UnitBranchControlMgr::MainBranchControls() const {
    RW_PATCH(UnitBranchControlMgr, MainBranchControls);
    return MainContainer.Controls();
}

// Visits the normal units, then the main ones; those in the free container are left out. The
// lookup skips units that an earlier action has taken out of the registry.
void UnitBranchControlMgr::ForeachControls(const std::function<void(UnitControl&)>& action) {
    RW_PATCH(UnitBranchControlMgr, ForeachControls, action);
    // Over copies: the action may move units between the containers.
    const std::vector<UnitControl*> normal = NormalContainer.Controls();
    const std::vector<UnitControl*> main = MainContainer.Controls();
    for (UnitControl* control : normal)
        if (GetControlById(control->index()) == control) action(*control);
    for (UnitControl* control : main)
        if (GetControlById(control->index()) == control) action(*control);
}

// The player's units and cities go to normal whatever the maximum is; others go to main while it
// has room. The container sets the branch, and AddControl announces the unit afterwards just when
// that is 2 or lower.
void UnitBranchControlMgr::AddControlChanged(UnitControl& control) {
    RW_PATCH(UnitBranchControlMgr, AddControlChanged, control);
    const std::int32_t max = MBattleData::AllControlMaxCount;
    if (UnitMgrIsPlayerOrCity(control)) {
        NormalContainer.AddControl(control);
    } else if (MainContainer.Count() < max) {
        MainContainer.AddControl(control);
    } else {
        const UnitControl* last = MainContainer.lastControl();
        if (last && last->Strength() < control.Strength())
            MainContainer.AddControl(control);
        else
            FreeContainer.AddControl(control);
    }
}

void UnitBranchControlMgr::RemoveControlChanged(UnitControl& control) {
    RW_PATCH(UnitBranchControlMgr, RemoveControlChanged, control);
    if (UnitBranchControlContainer* container = GetContainer(control.branch))
        container->RemoveControl(control);
    // Removing from the container leaves control.branch as it was, so it can still be read here. A
    // leaving main unit opens a place; one from normal or free does not.
    if (control.branch == 2) IsChangedControl = true;
}

void UnitBranchControlMgr::FrameUpdate(float dt) {
    RW_PATCH(UnitBranchControlMgr, FrameUpdate, dt);
    // Every unit steps, the unshown ones too.
    UnitControlMgr::FrameUpdate(dt);
    if (!IsChangedControl) return;
    IsChangedControl = false;
    const std::int32_t max = MBattleData::AllControlMaxCount;
    if (MainContainer.Count() < max && FreeContainer.Count() > 0) {
        // Limited by the open places and by the waiting units: with a maximum of 20, 17 in main
        // and 5 in free, 3 move. This also ensures that GetControl(0) finds a unit each time, as
        // the next one slides to the front after a removal.
        const std::int32_t moves = std::min(max - MainContainer.Count(), FreeContainer.Count());
        for (std::int32_t i = 0; i < moves; ++i) {
            UnitControl* control = FreeContainer.GetControl(0);
            FreeContainer.RemoveControl(*control);
            MainContainer.AddControl(*control);
            if (notify) notify->NotifyAddObject(*control);
        }
    }
    // As given: this also runs right after a refill, and leaves main one below the maximum.
    if (MainContainer.Count() >= max) {
        // Goes from the back, so a removal does not shift the positions still to be visited. The
        // test for i >= 0 ends the loop when the maximum is 0 or less.
        for (std::int32_t i = MainContainer.Count() - 1; i >= max - 1 && i >= 0; --i) {
            UnitControl* control = MainContainer.GetControl(i);
            MainContainer.RemoveControl(*control);
            if (notify) notify->NotifyRemoveObject(*control);
            FreeContainer.AddControl(*control);
        }
    }
}

void UnitBranchControlMgr::OnRelease() {
    RW_PATCH(UnitBranchControlMgr, OnRelease);
    UnitControlMgr::OnRelease();
    // The containers still point at the controls that were just released, so they are emptied
    // here.
    for (UnitBranchControlContainer* container : mContainers)
        container->Clear();
}
