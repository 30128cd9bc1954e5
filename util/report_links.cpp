/*
 * Keeps one error reporter and one statistics sink, each in the slot for its interface type, with
 * empty base methods as the default. The getters return an owning pointer, so an object still in
 * use survives being replaced.
 */
#include "util/report_links.h"

#include <utility>

#include "util/link_slot.h"

void IErrorReporter::ReportError(std::string_view) {}

void IErrorReporter::PostException(std::string_view, std::string_view, std::string_view, std::string_view) {}

void IDotStatistics::CVDotstatistics(std::string_view, std::string_view, std::string_view, std::string_view) {
}

using detail_link_slot::Install;
using detail_link_slot::Slot;

void ReportLinks::SetErrorReporter(std::shared_ptr<IErrorReporter> reporter) {
    Install(std::move(reporter));
}

void ReportLinks::SetStatistics(std::shared_ptr<IDotStatistics> statistics) {
    Install(std::move(statistics));
}

std::shared_ptr<IErrorReporter> ReportLinks::ErrorReporter() {
    return Slot<IErrorReporter>();
}

std::shared_ptr<IDotStatistics> ReportLinks::Statistics() {
    return Slot<IDotStatistics>();
}
