#pragma once
// A process-wide registry of table objects, handed out by their class: every class marked for
// injection is made once, on a path under the persistent data folder ("<data>/Dt/<path>") with
// the marked option. Classes mark themselves in their .cpp with
//
//   RW_TABLE_INJECT(LangTable, "lang", VexaLib::Data::TableOption::LoadAll);
//
// which adds them to the injection list before main runs. An abstract class is listed but never
// made. Made once, on first use, from the main thread; read-only afterwards.

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

#include "foundation/patch/patch_hook.h"
#include "foundation/serialize/i_service_provider_extensions.h"

namespace VexaLib::Data {

enum class TableOption : std::uint8_t { None = 0, AutoSave = 1, LoadAll = 2 };

// Marks a class as a table the registry makes, with the path and option it is made with.
class TableInjectAttribute {
public:
    TableInjectAttribute(std::string path, TableOption option) : m_path(std::move(path)), m_option(option) {}

    const std::string& Path() const { return m_path; }
    void SetPath(std::string path) { m_path = std::move(path); }
    TableOption Option() const { return m_option; }
    void SetOption(TableOption option) { m_option = option; }

private:
    std::string m_path;
    TableOption m_option;
};

// One class marked for injection.
struct TableInjection {
    std::type_index type;
    std::string name;  // the class's own name, for messages
    bool isAbstract = false;
    TableInjectAttribute attribute;
    // Makes the table with (path, option); throws when the class cannot be made that way.
    std::function<std::shared_ptr<void>(const std::string& path, TableOption option)> make;

    template <class T>
    static TableInjection Of(TableInjectAttribute attribute);
};

// The classes marked for injection in this program, in the order they registered.
class TableInjections {
public:
    static void Add(TableInjection injection);
    static const std::vector<TableInjection>& All();
};

class TableManager : public VexaLib::IServiceProvider {
public:
    // The registry of every class marked in this program; made by the first call. When making a
    // table fails, the failure leaves this call and no registry is kept (the next call tries again).
    static TableManager& Instance();
    // The persistent data folder, as it was when the registry was first used.
    static const std::string& TablePath();

    // A registry of exactly these classes (abstract ones are skipped), made at once.
    explicit TableManager(std::span<const TableInjection> injections);
    TableManager(const TableManager&) = delete;
    TableManager& operator=(const TableManager&) = delete;
    ~TableManager() override = default;

    // The table of that class; a class that is not registered fails with the general error
    // "No Fild Tb <name> !".
    virtual std::shared_ptr<void> GetService(std::type_index serviceType, std::string_view typeName) const;
    template <class T>
    T& GetService() const {
        return *static_cast<T*>(
            GetService(std::type_index(typeid(T)), ShortName(Rw::Patch::CppTypeName<T>())).get());
    }

    // The provider's form: the table of that class, or an empty object (no error) when none is.
    VexaLib::ServiceObject GetServiceObject(std::type_index serviceType) const override;

    std::size_t Count() const { return tables.size(); }

    // "VexaLib::Data::LangTable" -> "LangTable".
    static std::string_view ShortName(std::string_view cppName);

private:
    void autoReg(std::span<const TableInjection> injections);

    static inline std::unique_ptr<TableManager> _instance;
    std::unordered_map<std::type_index, std::shared_ptr<void>> tables;
};

template <class T>
TableInjection TableInjection::Of(TableInjectAttribute attribute) {
    TableInjection injection{std::type_index(typeid(T)),
                             std::string(TableManager::ShortName(Rw::Patch::CppTypeName<T>())),
                             std::is_abstract_v<T>, std::move(attribute), nullptr};
    if constexpr (!std::is_abstract_v<T>) {
        injection.make = [name = injection.name](const std::string& path,
                                                 TableOption option) -> std::shared_ptr<void> {
            if constexpr (std::is_constructible_v<T, const std::string&, TableOption>) {
                return std::make_shared<T>(path, option);
            } else {
                throw std::runtime_error("The table " + name + " has no constructor (path, option)");
            }
        };
    }
    return injection;
}

template <class T>
struct TableInjectRegistration {
    TableInjectRegistration(std::string path, TableOption option) {
        TableInjections::Add(TableInjection::Of<T>(TableInjectAttribute(std::move(path), option)));
    }
};

}  // namespace VexaLib::Data

#define RW_TABLE_INJECT(Class, path, option)                                             \
    static const ::VexaLib::Data::TableInjectRegistration<Class> rwTableInject_##Class { \
        path, option                                                                     \
    }
