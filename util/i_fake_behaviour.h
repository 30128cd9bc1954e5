#pragma once
// Components and the light behaviour objects of battle units answer whether they still exist.

class IFakeBehaviour {
public:
    virtual ~IFakeBehaviour() = default;
    virtual bool IsNull() = 0;
};
