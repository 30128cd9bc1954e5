#pragma once
// The report seams every layer shares: the error report that the script HTTP service sends home
// and the host's statistics points. The owners install theirs at start-up; until then the base
// classes below do nothing, so a report is only what the caller also logs. Main thread only.

#include <memory>
#include <string_view>

// The error-report path: errors the player's session should send home.
class IErrorReporter {
public:
    virtual ~IErrorReporter() = default;
    // A failure the table loader names in one message.
    virtual void ReportError(std::string_view message);
    // LuaWebMgr.PostException(data, type, subtype, content).
    virtual void PostException(std::string_view data, std::string_view type, std::string_view subtype,
                               std::string_view content);
};

// SDKManager.CVDotstatistics: one statistics point for the host application.
class IDotStatistics {
public:
    virtual ~IDotStatistics() = default;
    virtual void CVDotstatistics(std::string_view actentryid, std::string_view subactid,
                                 std::string_view materialid, std::string_view type);
};

class ReportLinks {
public:
    ReportLinks() = delete;

    // Null puts the do-nothing default back.
    static void SetErrorReporter(std::shared_ptr<IErrorReporter> reporter);
    static void SetStatistics(std::shared_ptr<IDotStatistics> statistics);

    // Never null.
    static std::shared_ptr<IErrorReporter> ErrorReporter();
    static std::shared_ptr<IDotStatistics> Statistics();
};
