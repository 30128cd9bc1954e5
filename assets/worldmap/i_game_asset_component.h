#pragma once
// The plain-object components a world-map asset can carry: each implements any of the eight
// lifecycle contracts below (the marker IGameAssetComponent is their shared virtual base), and the
// asset's component register calls them at the asset's matching moments.

// The recycle contract the register also answers is the pools library's.
#include "assets/pools/i_scene_element_recycle.h"

class IGameAssetComponent {
public:
    virtual ~IGameAssetComponent() = default;
};

class IGameAssetComponentUpdata : public virtual IGameAssetComponent {
public:
    virtual void OnUpdata() = 0;
};
class IGameAssetComponentAwake : public virtual IGameAssetComponent {
public:
    virtual void Awake() = 0;
};
class IGameAssetComponentStart : public virtual IGameAssetComponent {
public:
    virtual void Start() = 0;
};
class IGameAssetComponentDestroy : public virtual IGameAssetComponent {
public:
    virtual void OnDestroy() = 0;
};
class IGameAssetComponentEnable : public virtual IGameAssetComponent {
public:
    virtual void OnEnable() = 0;
};
class IGameAssetComponentDisable : public virtual IGameAssetComponent {
public:
    virtual void OnDisable() = 0;
};
class IGameAssetComponentOnInit : public virtual IGameAssetComponent {
public:
    virtual void OnInit() = 0;
};
class IGameAssetComponentRecycle : public virtual IGameAssetComponent {
public:
    virtual void Recycle() = 0;
};
