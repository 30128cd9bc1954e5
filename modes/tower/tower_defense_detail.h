#pragma once
// Names the tower defence's source files share (not for other code).

namespace tower_defense_detail {

// The script service the tower defence's requests go to.
inline constexpr const char* kService = "TowerDefenseService";

}  // namespace tower_defense_detail
