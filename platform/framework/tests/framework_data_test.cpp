/*
 * Checks the typed reads of NamedData, how LocalizationComponent picks its language and takes
 * texts, and how ComponentRegistry replaces by type. There is no shared fixture: each test builds
 * its own objects, while the setting and the registry live outside them and are set up in the test
 * that needs them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/base/settings.h"
#include "platform/framework/component_registry.h"
#include "platform/framework/localization_component.h"
#include "platform/framework/named_data.h"

namespace {

TEST(NamedDataTest, TypedValuesReadOnlyAsTheirType) {
    engine::NamedData data;
    data.SetData("VersionUrl", std::string("http://x/"));
    // The braced type picks the variant alternative: storing an int32 here is what makes the
    // GetLong read below absent.
    data.SetData("IsStartDownloadZip", std::int32_t{1});
    // Above the int32 maximum of 2,147,483,647, so a cut to 32 bits would show.
    data.SetData("UpdateResourceTotalCompressedLength", std::int64_t{5'000'000'000});
    data.SetData("NeedUpdateVersion", true);
    EXPECT_EQ(data.GetString("VersionUrl"), "http://x/");
    EXPECT_EQ(data.GetInt("IsStartDownloadZip"), 1);
    EXPECT_EQ(data.GetLong("UpdateResourceTotalCompressedLength"), 5'000'000'000);
    EXPECT_EQ(data.GetBool("NeedUpdateVersion"), true);
    EXPECT_FALSE(data.GetInt("VersionUrl").has_value());
    EXPECT_FALSE(data.GetLong("IsStartDownloadZip").has_value());
    data.SetData("IsStartDownloadZip", std::int32_t{0});
    EXPECT_EQ(data.GetInt("IsStartDownloadZip"), 0);
    // Still four: writing IsStartDownloadZip again replaced its value and added no entry.
    EXPECT_EQ(data.Count(), 4u);
    EXPECT_TRUE(data.RemoveData("IsStartDownloadZip"));
    EXPECT_FALSE(data.RemoveData("IsStartDownloadZip"));
    EXPECT_FALSE(data.HasData("IsStartDownloadZip"));
}

TEST(LocalizationTest, LanguageFromSettingAndDictionaryOfThatLanguage) {
    struct Case {
        const char* setting;
        engine::Language language;
    };
    for (const Case& c :
         {Case{"", engine::Language::ChineseSimplified}, Case{"English", engine::Language::English},
          Case{"Korean", engine::Language::Korean}, Case{"Klingon", engine::Language::ChineseSimplified}}) {
        // Set before the component is made, because GetLanguage only returns a member.
        engine::ScopedSetting setting("app.language", c.setting);
        EXPECT_EQ(engine::LocalizationComponent().GetLanguage(), c.language) << c.setting;
    }
    engine::ScopedSetting setting("app.language", "English");
    engine::LocalizationComponent localization;
    const std::string xml =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Dictionaries>"
        "<Dictionary Language=\"ChineseSimplified\"><String Key=\"Ok\" Value=\"确定\"/></Dictionary>"
        "<Dictionary Language=\"English\"><String Key=\"Ok\" Value=\"OK\"/><String Key=\"Ok\" "
        "Value=\"again\"/>"
        "<String Value=\"no key\"/><String Key=\"Retry\" Value=\"Retry\"/></Dictionary></Dictionaries>";
    ASSERT_TRUE(localization.ParseData(xml));
    EXPECT_EQ(localization.GetString("Ok"), "OK");
    EXPECT_EQ(localization.GetString("Retry"), "Retry");
    EXPECT_EQ(localization.GetString("Gone"), "<NoKey>Gone");
    // The English dictionary has four String elements; the second Ok and the one without a key add
    // nothing, which leaves Ok and Retry.
    EXPECT_EQ(localization.DictionaryCount(), 2u);
}

TEST(LocalizationTest, MalformedDictionaryAddsNothing) {
    engine::LocalizationComponent localization;
    for (const char* bad : {"", "<Dictionaries><Dictionary", "<Other/>", "\xff\xfe"}) {
        EXPECT_FALSE(localization.ParseData(bad)) << bad;
    }
    // Checked after the loop on the one shared component, so a text kept from any of the inputs
    // would be counted.
    EXPECT_EQ(localization.DictionaryCount(), 0u);
}

TEST(ComponentRegistryTest, ByTypeReplacedAndReset) {
    struct Base {
        int value = 0;
    };
    // The registry is static, so components registered elsewhere in the process would upset the
    // count below.
    engine::ComponentRegistry::Reset();
    EXPECT_EQ(engine::ComponentRegistry::GetComponent<Base>(), nullptr);
    engine::ComponentRegistry::Register(std::make_shared<Base>(Base{1}));
    engine::ComponentRegistry::Register(std::make_shared<Base>(Base{2}));
    EXPECT_EQ(engine::ComponentRegistry::GetComponent<Base>()->value, 2);
    EXPECT_EQ(engine::ComponentRegistry::Count(), 1u);
    engine::ComponentRegistry::Reset();
    EXPECT_EQ(engine::ComponentRegistry::Count(), 0u);
}

}  // namespace
