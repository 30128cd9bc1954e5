// The table service registry, the table declarations and the language table.

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "config/language_table.h"
#include "config/table_attributes.h"
#include "config/table_manager.h"
#include "foundation/serialize/type_of.h"

namespace VexaLib::Data {

// Registered for this program: the registry of Instance() makes it.
class LangTable {
public:
    // The registry builds a table from exactly this pair, a path and an option. Both are kept so
    // that the tests can see what was passed.
    LangTable(const std::string& path, TableOption option) : path(path), option(option) {}
    std::string path;
    TableOption option;
};
// Adds the class to the list behind TableManager::Instance(). Registries built from an explicit
// list in the tests below do not depend on it.
RW_TABLE_INJECT(LangTable, "lang", TableOption::LoadAll);

// Marked like a real table in one test, but the pure virtual Save means no object can be made. The
// registry leaves such a class out without an error.
class AbstractTableBase {
public:
    virtual ~AbstractTableBase() = default;
    virtual void Save() = 0;
};

// Concrete but without the path and option constructor. Unlike an abstract class, this makes
// building the registry fail.
class NoPathConstructor {
public:
    NoPathConstructor() = default;
};

// Has the right constructor, which throws, to show how an error from the table itself reaches
// whoever builds the registry.
class FailingTable {
public:
    FailingTable(const std::string&, TableOption) { throw std::runtime_error("disk full"); }
};

class NotRegistered {};

}  // namespace VexaLib::Data

namespace {

using namespace VexaLib::Data;

// Turns the message of a std::runtime_error into a string for comparison. Exceptions of other
// types are not caught and fail the calling test.
std::string NoFindMessage(const std::function<void()>& f) {
    try {
        f();
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return "no error";
}

// A registry with no entries is valid to build; only the requests fail. The message carries the
// bare class name without its namespace.
TEST(TableManager, AnEmptyRegistryAnswersEveryRequestWithNoFildTb) {
    TableManager empty(std::span<const TableInjection>{});
    EXPECT_EQ(empty.Count(), 0u);
    EXPECT_EQ(NoFindMessage([&] { empty.GetService<LangTable>(); }), "No Fild Tb LangTable !");
    EXPECT_EQ(NoFindMessage([&] { empty.GetService<NotRegistered>(); }), "No Fild Tb NotRegistered !");
}

TEST(TableManager, MakesEachConcreteMarkedClassOnItsPath) {
    const std::vector<TableInjection> list = {
        TableInjection::Of<LangTable>(TableInjectAttribute("lang", TableOption::LoadAll)),
        TableInjection::Of<AbstractTableBase>(TableInjectAttribute("base", TableOption::None)),
    };
    TableManager registry(list);
    EXPECT_EQ(registry.Count(), 1u) << "the abstract class is not registered";
    LangTable& lang = registry.GetService<LangTable>();
    // The path given to the table is the registry's root, then "Dt", then the name from the
    // attribute. Building the expected value with std::filesystem keeps the separator right on
    // each platform.
    EXPECT_EQ(lang.path, (std::filesystem::path(TableManager::TablePath()) / "Dt" / "lang").string());
    EXPECT_EQ(lang.option, TableOption::LoadAll);
    // Comparing addresses shows that GetService hands out a reference to one stored object and
    // does not build a new table per call.
    EXPECT_EQ(&registry.GetService<LangTable>(), &lang) << "the same object on every call";
    EXPECT_EQ(NoFindMessage([&] { registry.GetService<AbstractTableBase>(); }),
              "No Fild Tb AbstractTableBase !");
}

TEST(TableManager, AClassThatCannotBeMadeFailsTheRegistry) {
    const std::vector<TableInjection> noCtor = {
        TableInjection::Of<NoPathConstructor>(TableInjectAttribute("x", TableOption::None))};
    EXPECT_THROW(TableManager{noCtor}, std::runtime_error);
    const std::vector<TableInjection> failing = {
        TableInjection::Of<FailingTable>(TableInjectAttribute("y", TableOption::AutoSave))};
    // The text arrives unchanged, so the constructor's own message is not replaced by a general
    // one from the registry.
    EXPECT_EQ(NoFindMessage([&] { TableManager{failing}; }), "disk full");
}

TEST(TableManager, InstanceHoldsTheClassesThisProgramMarked) {
    TableManager& registry = TableManager::Instance();
    EXPECT_EQ(&TableManager::Instance(), &registry);
    EXPECT_EQ(registry.GetService<LangTable>().option, TableOption::LoadAll);
    EXPECT_THROW(registry.GetService<NotRegistered>(), std::runtime_error);
}

TEST(TableAttributes, RejectAbsentArguments) {
    try {
        // The constructor must throw before the next line is reached; FAIL would report and return
        // from the test. The parameter name is checked so that a refusal for some other argument
        // does not pass.
        NameMapAttribute bad("");
        FAIL() << "an empty name is refused";
    } catch (const Rw::ArgumentNullException& e) {
        EXPECT_EQ(e.ParamName(), "mapName");
    }
    EXPECT_EQ(NameMapAttribute("Id").Name(), "Id");
    try {
        // std::nullopt stands for separators that were not given at all, which is different from a
        // list that holds some.
        SplitAttribute bad(std::nullopt);
        FAIL() << "absent separators are refused";
    } catch (const Rw::ArgumentNullException& e) {
        EXPECT_EQ(e.ParamName(), "args");
    }
    SplitAttribute split(std::vector<char>{'|'});
    EXPECT_EQ(split.SplitArray(), std::vector<char>{'|'});
    EXPECT_EQ(split.Type(), nullptr);
    // Type starts as null and stores the pointer it is given. The comparison by address works
    // because TypeOf returns the same object for a type each time.
    split.SetType(&Rw::Reflection::TypeOf<std::uint8_t>());
    EXPECT_EQ(split.Type(), &Rw::Reflection::TypeOf<std::uint8_t>());

    TableInjectAttribute inject("lang", TableOption::None);
    inject.SetPath("other");
    inject.SetOption(TableOption::AutoSave);
    EXPECT_EQ(inject.Path(), "other");
    EXPECT_EQ(inject.Option(), TableOption::AutoSave);
    EXPECT_EQ(static_cast<int>(TableOption::LoadAll), 2);
    EXPECT_STREQ(TableException("bad table").what(), "bad table");
}

TEST(TableAttributes, WorldMapDeclarations) {
    int tags = 0;
    std::string slotName;
    for (const ColumnDeclaration& d : WorldMapColumnDeclarations()) {
        tags += d.kind == ColumnDeclaration::Kind::TableTag;
        // Looks for the declaration by record and field together, since a field name alone could
        // occur in several records. If more than one matched, the last would win.
        if (d.recordType == "Game.DB.map_slot" && d.field == "nameId") slotName = d.value;
    }
    EXPECT_EQ(tags, 9);
    EXPECT_EQ(slotName, "name");
}

TEST(LanguageTable, KeysRowsByIdAndRefusesARepeatedOne) {
    auto row = [](std::int32_t id, const char* text) {
        LanguageCfg cfg;
        cfg.id = id;
        cfg.content = text;
        return cfg;
    };
    // Item takes the id and not the position: Item(2) finds the second row, though its index in
    // the list is 1.
    LanguageTable table({row(1, "确定"), row(2, "取消")});
    EXPECT_EQ(table.Local(), LanguageType::zh_cn);
    EXPECT_EQ(table.Item(2).Content(), "取消");
    EXPECT_EQ(table.Count(), 2u);
    table.SetLocal(LanguageType::zh_cn);
    // A repeated id is refused while the table is built, so neither row silently replaces the
    // other. The exception type is left open on purpose by EXPECT_ANY_THROW.
    EXPECT_ANY_THROW(LanguageTable({row(1, "a"), row(1, "b")}));
}

}  // namespace
