#pragma once
// Where the recorder sends exception texts of a recorded battle: the peak PVP service's exception
// report (PeakPVPMgr.RequestReport). The default drops them until the simulation library fills it.

#include <memory>
#include <string>

class IRecordReport {
public:
    virtual ~IRecordReport() = default;
    virtual void RequestReport(const std::string& text);

    // Null puts the default back; never null.
    static void Set(std::shared_ptr<IRecordReport> report);
    static IRecordReport& Get();
};
