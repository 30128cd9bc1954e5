#pragma once
// The control of the city's locate arrow (its template path is registered with the controller).
// The arrow itself lives with the world map, which installs the hook that runs its load and data
// steps; without a hook they are the base steps. Both stay open to script patches.

#include <any>
#include <memory>

#include "assets/base_prefab_control.h"

class CityLocateArrowControl : public BasePrefabControl {
public:
    // The world map's share of the two steps, given the loaded instance (and the data).
    class IArrowHook {
    public:
        virtual ~IArrowHook() = default;
        virtual void OnLoad(CityLocateArrowControl& control) = 0;
        virtual void OnData(CityLocateArrowControl& control, const std::any& data) = 0;
    };
    // Null removes it.
    static void SetArrowHook(std::shared_ptr<IArrowHook> hook);

    void OnLoadCallback() override;
    void OnDataCallback() override;

    // The arrow component of the loaded instance, set by the hook's load step.
    engine::Ref<engine::Component> m_cityLocateArrow;
};
