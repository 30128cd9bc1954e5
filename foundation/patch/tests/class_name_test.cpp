#include "foundation/patch/class_name.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <typeindex>
#include <vector>

struct NameProbePlain {};
struct NameProbeAbcd {};  // the same length as another probe's name
struct NameProbeWxyz {};

namespace NameProbe {
struct Inner {};
struct Outer {
    struct Nested {};
};
template <class T>
struct Box {};
}  // namespace NameProbe

namespace {

struct Case {
    std::type_index type;
    std::string name;
};

std::vector<Case> Cases() {
    return {
        {typeid(NameProbePlain), "NameProbePlain"},
        {typeid(NameProbeAbcd), "NameProbeAbcd"},
        {typeid(NameProbeWxyz), "NameProbeWxyz"},
        {typeid(NameProbe::Inner), "Inner"},
        {typeid(NameProbe::Outer::Nested), "Nested"},
        {typeid(NameProbe::Box<NameProbe::Inner>), "Box<NameProbe::Inner>"},
        {typeid(NameProbe::Box<NameProbe::Outer::Nested>), "Box<NameProbe::Outer::Nested>"},
        {typeid(int), "int"},
    };
}

// Asks for every name in `order` (indexes into Cases) and checks each answer.
void ExpectNames(const std::vector<std::size_t>& order) {
    const auto cases = Cases();
    for (std::size_t i : order) {
        SCOPED_TRACE(cases[i].name);
        EXPECT_EQ(Rw::Tool::ClassName(cases[i].type), cases[i].name);
    }
}

}  // namespace

TEST(ClassName, EachTypeGetsItsOwnNameWhateverWasAskedBefore) {
    // Forwards, backwards and interleaved: a name kept for one type never answers for another,
    // and a name asked again is the one worked out the first time.
    ExpectNames({0, 1, 2, 3, 4, 5, 6, 7});
    ExpectNames({7, 6, 5, 4, 3, 2, 1, 0});
    ExpectNames({2, 1, 2, 6, 5, 6, 0, 3, 4, 3});
}

TEST(ClassName, BothOverloadsAgree) {
    EXPECT_EQ(Rw::Tool::ClassName(typeid(NameProbe::Outer::Nested)), "Nested");
    EXPECT_EQ(Rw::Tool::ClassName(std::type_index(typeid(NameProbe::Outer::Nested))), "Nested");
    EXPECT_EQ(Rw::Tool::ClassName(typeid(NameProbe::Box<int>)), "Box<int>");
    EXPECT_EQ(Rw::Tool::ClassName(std::type_index(typeid(NameProbe::Box<int>))), "Box<int>");
}

TEST(ClassName, AnotherThreadWorksOutTheSameNames) {
    ExpectNames({0, 3, 5});
    std::thread other([] { ExpectNames({5, 4, 3, 2, 1, 0, 7, 6}); });
    other.join();
    ExpectNames({6, 7, 1});
}
