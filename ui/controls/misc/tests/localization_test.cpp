// The localization kit: key codes against their worked values and an independent python3
// implementation, strategies by exact type (the last registered wins, known classes made on first
// use), and labels filled from their keys.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/testing/lifecycle_tracer.h"
#include "platform/testing/test_paths.h"
#include "platform/ui/text.h"
#include "ui/controls/misc/localization.h"

namespace {

using Rw::Localization::ILocalizationComponent;
using Rw::Localization::LocalizationMono;
using Rw::Localization::LocalizationUtility;

// Runs the python3 script once for the whole list and returns its output lines in the order of the
// keys. Each key goes between single quotes, so a key must not contain one, while an empty key
// still arrives as an empty argument. If the pipe can't be opened the list is empty, which the
// caller's size check catches.
std::vector<std::string> PythonCodes(const std::vector<std::string>& keys) {
    std::string command = "python3 '" + std::string(engine::test::SourceDir()) +
                          "/ui/controls/misc/tests/data/text_hash.py' --code";
    for (const std::string& k : keys)
        command += " '" + k + "'";
    std::vector<std::string> out;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return out;
    // A 64-bit code has at most 20 decimal digits, so a line fits with its newline.
    char line[64];
    while (std::fgets(line, sizeof line, pipe)) {
        std::string s(line);
        if (!s.empty() && s.back() == '\n') s.pop_back();
        out.push_back(s);
    }
    ::pclose(pipe);
    return out;
}

TEST(LocalizationCode, WorkedValues) {
    // The low half is the length combined with shifted characters: 3 | 0x61 << 3 | 0x62 << 4 |
    // 0x63 << 5 = 0xF6B.
    EXPECT_EQ(LocalizationUtility::TransCode("abc"), 0x418632AA00000F6Bull);
    // With no characters the low half is 0 and the high half is the hash of the empty text.
    EXPECT_EQ(LocalizationUtility::TransCode(""), 0x162A16FE00000000ull);
    EXPECT_EQ(LocalizationUtility::TransCode(std::string(256, 'x')) & 0xFFFFFFFFu, 0u)
        << "length 256 counts as 0";
    // 300 characters: n = 44, so only the first 44 are mixed in.
    std::string long300(300, 'a');
    std::string changedLate = long300;
    changedLate[100] = 'z';
    // Index 100 lies beyond the 44 characters mixed in. The mask leaves out the high half, which
    // is not under test here.
    EXPECT_EQ(LocalizationUtility::TransCode(long300) & 0xFFFFFFFFu,
              LocalizationUtility::TransCode(changedLate) & 0xFFFFFFFFu);
    // Position 29 shifts by 0 bits, position 30 by 1 (the others here are 0).
    std::string at29(29, '\0');
    // The zero characters add nothing, and 0x40 shares no bit with the lengths 30 and 31, so the
    // shift shows: 0x5E here and 0x9F for the next key.
    at29.push_back('\x40');
    EXPECT_EQ(LocalizationUtility::TransCode(at29) & 0xFFFFFFFFu, 30u | 0x40u);
    std::string at30(30, '\0');
    at30.push_back('\x40');
    EXPECT_EQ(LocalizationUtility::TransCode(at30) & 0xFFFFFFFFu, 31u | 0x80u);
}

TEST(LocalizationCode, RandomKeysMatchTheIndependentImplementation) {
    std::mt19937 random(3);
    std::vector<std::string> keys = {"abc", "", std::string(256, 'k'), std::string(300, 'q'),
                                     "\xE4\xB8\xAD\xE6\x96\x87"};
    // Random lengths run from 0 to 79, and the 48 characters include no quote that would break the
    // command line.
    while (keys.size() < 1000) {
        std::string k;
        const int n = static_cast<int>(random() % 80);
        for (int i = 0; i < n; ++i)
            k.push_back("abcdefghijklmnopqrstuvwxyzABCDEFGHIJ0123456789_."[random() % 48]);
        keys.push_back(k);
    }
    const std::vector<std::string> expected = PythonCodes(keys);
    // Stops the test when python3 gave too few lines, which the loop would otherwise index past.
    ASSERT_EQ(expected.size(), keys.size());
    for (std::size_t i = 0; i < keys.size(); ++i)
        EXPECT_EQ(std::to_string(LocalizationUtility::TransCode(keys[i])), expected[i]) << keys[i];
}

// Puts "<tag>:<text>" on a label.
class TaggingStrategy : public ILocalizationComponent {
public:
    explicit TaggingStrategy(std::string tag) : m_tag(std::move(tag)) {}
    std::type_index ComponentType() const override { return typeid(engine::Text); }
    // The cast is unchecked, so the component has to be a Text, as ComponentType announces.
    void Set(engine::Component* component, const std::string& text) override {
        static_cast<engine::Text*>(component)->SetText(m_tag + ":" + text);
    }

private:
    std::string m_tag;
};

class LocalizationLabelsTest : public engine::testing::PlayerTest {
protected:
    // Strategies are held statically, so they are dropped after each test, even one that stopped
    // early.
    ~LocalizationLabelsTest() override { LocalizationUtility::Reset(); }
};

TEST_F(LocalizationLabelsTest, TheLastStrategyOfATypeWinsAndBaseTypesAreNotSearched) {
    LocalizationUtility::Regist(typeid(engine::Text), std::make_shared<TaggingStrategy>("first"));
    LocalizationUtility::Regist(typeid(engine::Text), std::make_shared<TaggingStrategy>("second"));
    engine::Text* label = engine::GameObject::Create("Label")->AddComponent<engine::Text>();
    LocalizationUtility::GetLC(typeid(engine::Text))->Set(label, "x");
    EXPECT_EQ(label->text(), "second:x");
    EXPECT_EQ(LocalizationUtility::GetLC(typeid(engine::Graphic)), nullptr);
}

TEST_F(LocalizationLabelsTest, KnownStrategiesFillLabelsFromTheirKeys) {
    LocalizationUtility::RegisterKnownStrategy("TestTextStrategy",
                                               [] { return std::make_shared<TaggingStrategy>("known"); });
    // Comes after the registration, which outlasts it: the label below still gets "known:". Texts
    // are put into the dictionary only afterwards.
    LocalizationUtility::Reset();
    LocalizationUtility::dic()[LocalizationUtility::TransCode("hello")] = "你好";
    engine::Text* known = engine::GameObject::Create("Known")->AddComponent<engine::Text>();
    engine::Text* missing = engine::GameObject::Create("Missing")->AddComponent<engine::Text>();
    missing->SetText("old");
    engine::GameObject* holder = engine::GameObject::Create("Holder");
    // Inactive while the component is added, so that Awake waits until datas is filled.
    holder->SetActive(false);
    auto* mono = holder->AddComponent<LocalizationMono>();
    mono->datas = {{"hello", engine::Ref<engine::Component>(known)},
                   {"nokey", engine::Ref<engine::Component>(missing)}};
    holder->SetActive(true);  // Awake fills them
    EXPECT_EQ(known->text(), "known:你好");
    EXPECT_EQ(missing->text(), "known:") << "a key without a text empties the label";
    EXPECT_EQ(LocalizationUtility::Get("nokey"), "");
    // Reset keeps known registrations, so the test takes its own back here.
    LocalizationUtility::RegisterKnownStrategy("TestTextStrategy", nullptr);
}

}  // namespace
