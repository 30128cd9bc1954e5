/*
 * Places the children of a layout group along an arc by turning an angle into a point at the
 * radius. A setter stores its value and marks the group's rectangle for a rebuild; it moves
 * nothing itself. SetLayoutVertical does all the placing in one pass and asks ChildAngle for each
 * child's angle.
 */
#include "ui/controls/layout/circle_layout_group.h"

#include <algorithm>

#include "foundation/patch/patch_hook.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/math/quaternion.h"
#include "platform/math/vector3.h"
#include "platform/ui/layout_utility.h"

void CircleLayoutGroup::SetDirty() {
    RW_PATCH(CircleLayoutGroup, SetDirty);
    engine::LayoutRebuilder::MarkLayoutForRebuild(OwnRect());
}

void CircleLayoutGroup::SetRadius(float value) {
    RW_PATCH(CircleLayoutGroup, SetRadius, value);
    m_radius = value;
    SetDirty();
}

void CircleLayoutGroup::SetOffset(float value) {
    RW_PATCH(CircleLayoutGroup, SetOffset, value);
    m_offset = value;
    SetDirty();
}

void CircleLayoutGroup::SetAngle(float value) {
    RW_PATCH(CircleLayoutGroup, SetAngle, value);
    m_angle = value;
    SetDirty();
}

void CircleLayoutGroup::SetFill(bool value) {
    RW_PATCH(CircleLayoutGroup, SetFill, value);
    m_fill = value;
    SetDirty();
}

void CircleLayoutGroup::SetLookAt(bool value) {
    RW_PATCH(CircleLayoutGroup, SetLookAt, value);
    m_lookat = value;
    SetDirty();
}

void CircleLayoutGroup::SetCentre(bool value) {
    RW_PATCH(CircleLayoutGroup, SetCentre, value);
    m_centre = value;
    SetDirty();
}

// A filled arc has n - 1 gaps with children at both ends; otherwise there are n + 1 gaps and the
// ends stay empty. Centring shifts the arc back by half. With angle 180, offset 0, centring and
// three children, filled gives -90, 0, 90 and unfilled -45, 0, 45. The lower limit of 1 avoids
// dividing by zero for a single child.
float CircleLayoutGroup::ChildAngle(int i, int n) const {
    RW_PATCH(CircleLayoutGroup, ChildAngle, i, n);
    const float divisor = m_fill ? static_cast<float>(std::max(n - 1, 1)) : static_cast<float>(n + 1);
    const float step = static_cast<float>(m_fill ? i : i + 1);
    return m_offset + m_angle / divisor * step - (m_centre ? m_angle / 2.0f : 0.0f);
}

void CircleLayoutGroup::SetLayoutVertical() {
    RW_PATCH(CircleLayoutGroup, SetLayoutVertical);
    const int n = static_cast<int>(m_rectChildren.size());
    const engine::Vector3 centre = GetTransform()->LocalPosition();
    for (int i = 0; i < n; ++i) {
        engine::Transform* child = m_rectChildren[static_cast<std::size_t>(i)]->GetTransform();
        const engine::Vector3 dir =
            engine::Quaternion::Euler(0.0f, 0.0f, ChildAngle(i, n)) * engine::Vector3::Up();
        child->SetLocalPosition(centre + dir * m_radius);
        if (m_lookat) {
            // Taken from the placed position rather than from dir, so a negative radius still
            // turns the child away from the centre.
            const engine::Vector3 outwards = (child->LocalPosition() - centre).Normalized();
            child->SetRotation(engine::Quaternion::FromToRotation(engine::Vector3::Up(), outwards));
        }
    }
}
