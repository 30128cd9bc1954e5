#pragma once
// The node paths inside element models by the integer keys the scripts define (their
// MapNodeConfig.CfgKey), filled by the scripts.

#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

class ElementConfig {
public:
    ElementConfig() = delete;

    // Adds every pair. A pair already held is silent; a key given a new path is reported and the
    // new path wins (nothing is left half done).
    static void SetConfig(const std::vector<std::pair<std::int32_t, std::string>>& table);
    // False, with the report "无法找到key:<key>对应的节点 请检查lua MapNodeConfig.CfgKey", when absent.
    static bool TryNodePath(std::int32_t key, std::string& path);
    static void Clear();

private:
    static std::unordered_map<std::int32_t, std::string>& Paths();
};
