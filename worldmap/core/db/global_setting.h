#pragma once
// Process-wide switches of the world map (read and set by the scripts).

class GlobalSetting {
public:
    GlobalSetting() = delete;
    // Roads and the terrain grid drawn by renderers on the graphics processor instead of one
    // element per road.
    static inline bool IsUseComputeShader = false;
};
