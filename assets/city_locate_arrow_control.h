#pragma once
// The control of the city's locate arrow (its template path is registered with the controller).
// The arrow's own load and data steps belong to the city layer; here they are the base steps,
// open to script patches.

#include "assets/base_prefab_control.h"

class CityLocateArrowControl : public BasePrefabControl {
public:
    void OnLoadCallback() override;
    void OnDataCallback() override;
};
