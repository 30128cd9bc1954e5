/*
 * Collects table classes during static initialisation and turns them into one lazily built
 * registry of type-erased objects keyed by type. Instance passes the collected list to the
 * constructor, where autoReg makes the objects. Lookups afterwards only read the map, so a class
 * added after the first Instance call is not picked up.
 */
#include "config/table_manager.h"

#include <filesystem>
#include <stdexcept>

#include "platform/base/application.h"

namespace VexaLib::Data {

namespace {

// A function-local static exists from the first call, so registrations from other .cpp files work
// in whatever order their static objects are initialised.
std::vector<TableInjection>& InjectionList() {
    static std::vector<TableInjection> list;
    return list;
}

}  // namespace

void TableInjections::Add(TableInjection injection) {
    InjectionList().push_back(std::move(injection));
}

const std::vector<TableInjection>& TableInjections::All() {
    return InjectionList();
}

TableManager& TableManager::Instance() {
    if (!_instance) {
        auto made = std::make_unique<TableManager>(TableInjections::All());
        // Assigned only once construction has succeeded; an exception from a maker leaves
        // _instance null.
        _instance = std::move(made);
    }
    return *_instance;
}

const std::string& TableManager::TablePath() {
    static const std::string path = engine::Application::PersistentDataPath();
    return path;
}

TableManager::TableManager(std::span<const TableInjection> injections) {
    autoReg(injections);
}

void TableManager::autoReg(std::span<const TableInjection> injections) {
    for (const TableInjection& injection : injections) {
        if (injection.isAbstract || !injection.make) continue;
        const std::string path =
            (std::filesystem::path(TablePath()) / "Dt" / injection.attribute.Path()).string();
        // Assignment, not insertion: if a type is listed twice, the later entry's table replaces
        // the earlier one.
        tables[injection.type] = injection.make(path, injection.attribute.Option());
    }
}

VexaLib::ServiceObject TableManager::GetServiceObject(std::type_index serviceType) const {
    auto it = tables.find(serviceType);
    if (it == tables.end()) return {};
    return {it->second, it->first};
}

std::shared_ptr<void> TableManager::GetService(std::type_index serviceType, std::string_view typeName) const {
    auto it = tables.find(serviceType);
    if (it == tables.end()) throw std::runtime_error("No Fild Tb " + std::string(typeName) + " !");
    return it->second;
}

std::string_view TableManager::ShortName(std::string_view cppName) {
    const auto colon = cppName.rfind("::");
    return colon == std::string_view::npos ? cppName : cppName.substr(colon + 2);
}

}  // namespace VexaLib::Data
