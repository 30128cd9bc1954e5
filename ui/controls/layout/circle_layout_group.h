#pragma once
// A layout group that puts its children on a circle or an arc around its own local position:
// angle 0 straight up, positive angles counter-clockwise, each child optionally turned to face
// outwards. With the whole arc filled and 360 degrees the first and last child share a place.

#include <vector>

#include "platform/ui/layout_group.h"

class ScriptBinder;

class CircleLayoutGroup : public engine::LayoutGroup {
public:
    CircleLayoutGroup() = default;
    CircleLayoutGroup(const CircleLayoutGroup&) = default;

    // Each setter stores the value and asks for the group to be laid out again.
    float Radius() const { return m_radius; }
    void SetRadius(float value);
    float Offset() const { return m_offset; }
    void SetOffset(float value);
    float Angle() const { return m_angle; }
    void SetAngle(float value);
    bool Fill() const { return m_fill; }
    void SetFill(bool value);
    bool LookAt() const { return m_lookat; }
    void SetLookAt(bool value);
    bool Centre() const { return m_centre; }
    void SetCentre(bool value);

    // The angle in degrees of child i of n.
    float ChildAngle(int i, int n) const;

    void CalculateLayoutInputVertical() override {}
    void SetLayoutHorizontal() override {}
    // Places the children.
    void SetLayoutVertical() override;

    float m_radius = 0.0f;
    float m_offset = 0.0f;
    float m_angle = 360.0f;
    bool m_fill = true;
    bool m_lookat = true;
    bool m_centre = true;

private:
    void SetDirty();
};
