#pragma once
// Managers release what a component holds (pooled or cached data) through this.

class IMemoryClear {
public:
    virtual ~IMemoryClear() = default;
    virtual void ClearMemory() = 0;
};
