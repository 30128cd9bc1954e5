/*
 * Checks how versions are compared and where the internal resource version comes from. The lookup
 * asks the linked resource component first, then a cached number, then the head of
 * GafrexVersion.dat in the component's folder, or in the persistent folder if no component is
 * linked. Link and cache are global and outlive a test, so the fixture resets them before and
 * after each one. It also gives each test its own folder, into which the test writes the list
 * bytes it needs.
 */
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/base/format_exception.h"
#include "platform/base/application.h"
#include "util/game_utility.h"
#include "util/game_utility_links.h"
#include "util/updatable_version_list.h"

namespace fs = std::filesystem;

namespace {

// Missing parts count as zero, so 1.2 equals 1.2.0, and 1.10 beats 1.9 because 10 > 9. Each pair
// is also compared the other way round, which must give exactly the negated result.
TEST(GameUtilityCompareVersion, ComparesPartsAsNumbers) {
    struct Case {
        const char* a;
        const char* b;
        char s;
        int expected;
    };
    const Case cases[] = {
        {"1.2", "1.2.0", '.', 0}, {"1.10", "1.9", '.', 1},
        {"2", "10", '.', -1},     {"1.2.3", "1.2.4", '.', -1},
        {"1.0.0", "1", '.', 0},   {"1.0.1", "1", '.', 1},
        {"3_1", "3_0", '_', 1},   {"-1", "0", '.', -1},
        {" 1.2 ", "1.2", '.', 0},  // surrounding white space of a part is allowed
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GameUtility::CompareVersion(c.a, c.b, c.s), c.expected) << c.a << " vs " << c.b;
        EXPECT_EQ(GameUtility::CompareVersion(c.b, c.a, c.s), -c.expected) << c.b << " vs " << c.a;
    }
}

// Every part is parsed, even one without a partner on the other side. With ',' as separator "1.2"
// is a single part and no integer, and the empty part in "1..2" is refused rather than read as
// zero. 99999999999 is a number but too large, hence the different exception.
TEST(GameUtilityCompareVersion, APartThatIsNotANumberFailsTheWholeComparison) {
    EXPECT_THROW(GameUtility::CompareVersion("1.a", "1.0", '.'), Rw::FormatException);
    EXPECT_THROW(GameUtility::CompareVersion("1..2", "1.0.2", '.'), Rw::FormatException);
    EXPECT_THROW(GameUtility::CompareVersion("", "1", '.'), Rw::FormatException);
    EXPECT_THROW(GameUtility::CompareVersion("1.2", "1.2", ','), Rw::FormatException);
    // The first pair already differs: still no partial answer.
    EXPECT_THROW(GameUtility::CompareVersion("2.x", "1.0", '.'), Rw::FormatException);
    EXPECT_THROW(GameUtility::CompareVersion("1", "1.99999999999", '.'), Rw::OverflowException);
}

TEST(GameUtilityResourceVersion, PackageBaseVersionIsStored) {
    GameUtility::SetPackageBaseResourceVersion(118);
    EXPECT_EQ(GameUtility::GetPackageBaseResourceVersion(), 118);
    // The value is static, so it is put back to zero for whatever test runs next.
    GameUtility::SetPackageBaseResourceVersion(0);
}

// The fields are public so that a test can change the version after the component has been linked.
class FakeResource : public IGameResource {
public:
    std::int32_t InternalResourceVersion() const override { return version; }
    std::string ReadWritePath() const override { return path; }
    std::int32_t version = 0;
    std::string path;
};

class GameUtilityInternalVersion : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("rw_version_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Removing the folder first clears anything left by a run that stopped before its
        // TearDown.
        fs::remove_all(dir);
        fs::create_directories(dir);
        resource->path = dir.string();
        GameUtilityLinks::SetResource(resource);
        GameUtility::SetInternelResourceVersion(0);
    }
    // The link is dropped before the folder it points to is deleted. The application reset is
    // needed for the test that sets the persistent data path.
    void TearDown() override {
        GameUtilityLinks::SetResource(nullptr);
        GameUtility::SetInternelResourceVersion(0);
        engine::Application::Reset();
        fs::remove_all(dir);
    }

    // Binary mode keeps the bytes as given, and truncation lets a test replace its list several
    // times without old bytes showing behind a shorter one.
    void WriteList(const std::vector<unsigned char>& bytes) const {
        std::ofstream out(dir / "GafrexVersion.dat", std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    // Builds the eight-byte head: three signature letters, the format, then the version with its
    // lowest byte first, so 0x01020304 is stored as 04 03 02 01. The unsigned cast makes the
    // shifts well defined for negative versions too.
    static std::vector<unsigned char> List(unsigned char format, std::int32_t version) {
        const auto v = static_cast<std::uint32_t>(version);
        return {'G',
                'V',
                'L',
                format,
                static_cast<unsigned char>(v),
                static_cast<unsigned char>(v >> 8),
                static_cast<unsigned char>(v >> 16),
                static_cast<unsigned char>(v >> 24)};
    }

    fs::path dir;
    std::shared_ptr<FakeResource> resource = std::make_shared<FakeResource>();
};

// File, component and cache hold 5, 7 and 3, so the result tells which source answered. A
// component version of 0 means that it has none, and the lookup moves on.
TEST_F(GameUtilityInternalVersion, TheResourceComponentsVersionComesFirst) {
    WriteList(List(0, 5));
    resource->version = 7;
    EXPECT_EQ(GameUtility::GetInternalResourceVersion(), 7);
    resource->version = 0;
    GameUtility::SetInternelResourceVersion(3);
    EXPECT_EQ(GameUtility::GetInternalResourceVersion(), 3);  // the cache before the file
}

// Zero is not kept as an answer: the two early calls must not stop the third from finding the new
// file.
TEST_F(GameUtilityInternalVersion, MissingFileGivesZeroUntilAVersionAppears) {
    EXPECT_EQ(GameUtility::GetInternalResourceVersion(), 0);
    EXPECT_EQ(GameUtility::GetInternalResourceVersion(), 0);
    WriteList(List(1, 42));
    EXPECT_EQ(GameUtility::GetInternalResourceVersion(), 42);
    // Cached from now on: the file is not read again.
    fs::remove(dir / "GafrexVersion.dat");
    EXPECT_EQ(GameUtility::GetInternalResourceVersion(), 42);
    EXPECT_EQ(GameUtility::m_internelResourceVersion, 42);
}

TEST_F(GameUtilityInternalVersion, ReadsTheHeadOfEveryKnownFormatLittleEndian) {
    for (unsigned char format : {0, 1, 2}) {
        // Without this reset the first format's version would be served from the cache and the
        // other formats never read.
        GameUtility::SetInternelResourceVersion(0);
        auto bytes = List(format, 0x01020304);
        EXPECT_EQ(bytes[4], 0x04);
        bytes.insert(bytes.end(), {9, 9, 9, 9, 9});  // the resource entries behind the head
        WriteList(bytes);
        EXPECT_EQ(GameUtility::GetInternalResourceVersion(), 0x01020304) << int(format);
    }
}

// The cache staying at zero matters between rows as well, since a cached value would hide the rows
// after it.
TEST_F(GameUtilityInternalVersion, CorruptListsGiveZeroAndLeaveTheCacheEmpty) {
    const std::vector<std::vector<unsigned char>> corrupt = {
        {},                               // empty
        {'G', 'V', 'L', 0, 42, 0, 0},     // cut inside the version
        {'G', 'V', 'X', 0, 42, 0, 0, 0},  // another kind of file
        {'G', 'V', 'L', 3, 42, 0, 0, 0},  // unknown format
        {'I', 'n', 't', 'e', 'r', 'n', 'a', 'l', 'R', 'e', 's'},
    };
    for (const auto& bytes : corrupt) {
        WriteList(bytes);
        EXPECT_EQ(GameUtility::GetInternalResourceVersion(), 0) << bytes.size();
        EXPECT_EQ(GameUtility::m_internelResourceVersion, 0);
    }
}

// The path exists but cannot be read as a file, so finding the name is not enough; the failed read
// must end in zero, not in an exception.
TEST_F(GameUtilityInternalVersion, AFolderInPlaceOfTheFileGivesZero) {
    fs::create_directories(dir / "GafrexVersion.dat");
    EXPECT_EQ(GameUtility::GetInternalResourceVersion(), 0);
}

TEST_F(GameUtilityInternalVersion, WithoutAResourceComponentTheListIsReadFromThePersistentFolder) {
    GameUtilityLinks::SetResource(nullptr);
    engine::Application::SetPersistentDataPath(dir.string());
    WriteList(List(2, 118));
    EXPECT_EQ(GameUtility::GetInternalResourceVersion(), 118);
}

// The reader itself reports a missing file as an empty result, which stays distinct from a stored
// version 0; GetInternalResourceVersion is what turns it into zero.
TEST(UpdatableVersionList, MissingFileHasNoVersion) {
    EXPECT_FALSE(UpdatableVersionList::ReadInternalResourceVersion(fs::temp_directory_path() /
                                                                   "rw_no_such_dir" / "GafrexVersion.dat"));
}

}  // namespace
