#pragma once
// Marks what a scene touch may hit: the touch dispatchers collect these from the objects a ray
// meets, and their listeners pick them out by their concrete type.

class ITouch3DElement {
public:
    virtual ~ITouch3DElement() = default;
};
