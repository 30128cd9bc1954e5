#pragma once
// The handlers of the material and texture kinds of a replayed object, put into ReplayObject's
// table on its first use.

#include <cstdint>
#include <string>
#include <unordered_map>

#include "replay/replay_object.h"

namespace ReplayMaterialHandlers {

inline constexpr const char* kNiuMoWangMaterial = "Assets/Art/Materials/Enemy/NiuMoWang_b.mat";

// The part names of a model's look change: mode 1 the model's own, mode 2 those of its degree's
// low models; all empty for any other mode.
struct PartNames {
    std::string body, weapon, weapon2, head;
};
PartNames NamesOf(std::int32_t mode, const std::string& model, std::int32_t degree);

void Regist(std::unordered_map<ReplayObjectEventKind, ReplayObject::Handler>& table);

}  // namespace ReplayMaterialHandlers
