#pragma once
// The map camera's zoom records, filled in the scene: one view per zoom level (its key in the
// scripts' "UserInfoMgr", the zoom object's depth at that level and the element scales read by
// the resize manager) and the jump targets of the focus moves (a level and an extra depth).

#include <cstdint>
#include <string>

struct CameraAngleOfView {
    std::string m_ZoomName;         // key of the level in the script table
    float m_ZoomCurve = 0.0f;       // the zoom object's local depth: negative, more negative is farther
    float m_ZoomScale = 1.0f;       // scale of inner-city elements at this level
    float m_FieldZoomScale = 1.0f;  // scale of field elements at this level
    std::string m_Tooltip;          // editor note
};

struct CameraJumpAngleOfView {
    std::string m_ZoomName;
    float m_offset = 0.0f;   // extra depth added to the level's curve
    std::int32_t m_key = 0;  // the zoom level
};
