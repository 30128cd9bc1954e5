#include "assets/city_locate_arrow_control.h"

void CityLocateArrowControl::OnLoadCallback() {
    RW_PATCH(CityLocateArrowControl, OnLoadCallback);
    BasePrefabControl::OnLoadCallback();
}

void CityLocateArrowControl::OnDataCallback() {
    RW_PATCH(CityLocateArrowControl, OnDataCallback);
    BasePrefabControl::OnDataCallback();
}
