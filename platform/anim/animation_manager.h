#pragma once
// Stand-in for the battle presentation's animation manager: LoadTextAsset is an empty operation
// in the game (only a script patch gives it work); headless it counts the calls.

class AnimationManager {
public:
    static AnimationManager& Instance() {
        static AnimationManager instance;
        return instance;
    }
    void LoadTextAsset() { ++m_loads; }
    int LoadTextAssetCount() const { return m_loads; }

private:
    AnimationManager() = default;
    int m_loads = 0;
};
