#include "worldmap/battle/unit_control_mgr.h"

#include <cmath>

#include "foundation/patch/patch_hook.h"
#include "net/proto/game_proto_util.h"

void UnitControl::SetModel(const BattleArmyInfo& info) {
    RW_PATCH(UnitControl, SetModel, info);
    model = info;
    position = GameProtoUtil::ToVector3(info.position);
    hp = info.initHp;
}

void UnitControl::SetSpeed(float speed) {
    RW_PATCH(UnitControl, SetSpeed, speed);
    model.speed = speed;
}

void UnitControl::SetPower(std::int32_t power) {
    RW_PATCH(UnitControl, SetPower, power);
    model.power = power;
}

void UnitControl::SetBuff(const BuffResponse& buff, double curTime) {
    RW_PATCH(UnitControl, SetBuff, buff, curTime);
    buffInfos.push_back({buff.buffId, curTime + buff.RemianTime / 1000.0});
}

void UnitControl::StartMove(const std::vector<Position2D>& points) {
    RW_PATCH(UnitControl, StartMove, points);
    path.clear();
    for (const Position2D& p : points)
        path.push_back(GameProtoUtil::ToVector3(p));
}

void UnitControl::Hurt(const Target& target, std::int32_t attacker) {
    RW_PATCH(UnitControl, Hurt, target, attacker);
    hp = target.current;
    if (target.maxHp != 0) model.maxHp = target.maxHp;
    ++hurtCount;
}

void UnitControl::ResetControl() {
    RW_PATCH(UnitControl, ResetControl);
    path.clear();
}

void UnitControl::FrameUpdate(float dt) {
    RW_PATCH(UnitControl, FrameUpdate, dt);
    float step = model.speed;
    while (step > 0.0f && !path.empty()) {
        const engine::Vector3 to = path.front();
        const float dx = to.x - position.x;
        const float dz = to.z - position.z;
        const float dist = std::sqrt(dx * dx + dz * dz);
        if (dist <= step) {
            position = to;
            step -= dist;
            path.erase(path.begin());
        } else {
            position.x += dx / dist * step;
            position.z += dz / dist * step;
            step = 0.0f;
        }
    }
}

UnitControl* UnitControlMgr::AddControl(const BattleArmyInfo& info) {
    RW_PATCH(UnitControlMgr, AddControl, info);
    std::unique_ptr<UnitControl>& slot = m_controls[info.index];
    if (!slot) slot = std::make_unique<UnitControl>(info.index);
    slot->SetModel(info);
    slot->status = 2;
    return slot.get();
}

void UnitControlMgr::RemoveControl(std::int32_t index) {
    RW_PATCH(UnitControlMgr, RemoveControl, index);
    m_controls.erase(index);
}

UnitControl* UnitControlMgr::GetControlById(std::int32_t index) const {
    RW_PATCH(UnitControlMgr, GetControlById, index);
    const auto it = m_controls.find(index);
    return it == m_controls.end() ? nullptr : it->second.get();
}

void UnitControlMgr::ForeachControls(const std::function<void(UnitControl&)>& visit) const {
    RW_PATCH(UnitControlMgr, ForeachControls, visit);
    std::vector<UnitControl*> all;
    all.reserve(m_controls.size());
    for (const auto& [index, control] : m_controls)
        all.push_back(control.get());
    for (UnitControl* control : all)
        visit(*control);
}

void UnitControlMgr::FrameUpdate(float dt) {
    RW_PATCH(UnitControlMgr, FrameUpdate, dt);
    for (const auto& [index, control] : m_controls)
        control->FrameUpdate(dt);
}

void UnitControlMgr::OnRelease() {
    RW_PATCH(UnitControlMgr, OnRelease);
    m_controls.clear();
}
