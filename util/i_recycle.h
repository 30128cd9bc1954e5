#pragma once
// Objects kept for reuse put themselves into their idle state through this.

class IRecycle {
public:
    virtual ~IRecycle() = default;
    virtual void Recycle() = 0;
};
