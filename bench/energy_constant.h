#pragma once
// The skills read the energy constant when each is made, and a skill without it stays inert: the
// benchmark battles answer it as the demo table does, for as long as they stand.
#include <string>

#include "config/data_manager.h"
#include "foundation/patch/patch_hook.h"

namespace bench {

class EnergyConstant {
public:
    EnergyConstant() {
        Slot()->Set<std::string(DataManager*, const std::string&)>([](DataManager*, const std::string& name) {
            return name == "heroEnergyCs" ? "300" : std::string();
        });
    }
    ~EnergyConstant() { Slot()->Clear(); }
    EnergyConstant(const EnergyConstant&) = delete;
    EnergyConstant& operator=(const EnergyConstant&) = delete;

private:
    static Rw::Patch::SlotBase* Slot() {
        return Rw::Patch::Registry::Instance().Find("DataManager", "GetConstantByName");
    }
};

}  // namespace bench
