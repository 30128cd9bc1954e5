#pragma once
// What the shown-entity broadcasts ask of the element kinds that take them: fog-vision elements
// and fog stamps re-read the fog, cull grid cells re-check their local block, map grid cells check
// their connection. Those kinds implement them.

class IFogChangedElement {
public:
    virtual ~IFogChangedElement() = default;
    virtual void OnFogChanged() = 0;
};

class ILocalBlockElement {
public:
    virtual ~ILocalBlockElement() = default;
    virtual void OnCheckLocalBlockElement() = 0;
};

class IDisconnectionElement {
public:
    virtual ~IDisconnectionElement() = default;
    virtual void TryCheckDisconnection() = 0;
};
