// The seams' operation lists against the interfaces they list, and what they tell of an owner: an
// operation the owner declares is answered, any other is left to the neutral base.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "battle/units/seam_operations.h"
#include "platform/testing/test_paths.h"

namespace {

// The virtual operations an interface of a seam header declares, in order (its destructor left
// out), read from the header's text.
std::vector<std::string> DeclaredSeamOperations(const std::string& header, const std::string& seam) {
    // An unreadable header leaves the text empty. The class is then not found, the result is
    // empty, and ExpectListed stops on it.
    std::ifstream in(std::string(engine::test::SourceDir()) + "/battle/units/" + header);
    std::stringstream text;
    text << in.rdbuf();
    // Line comments are cut first, so that the word "virtual" in one is not taken for a
    // declaration. Block comments stay in.
    const std::string code = std::regex_replace(text.str(), std::regex("//[^\n]*"), "");
    // The name must be followed by a space and an opening brace, so a forward declaration such as
    // "class IReplayLinks;" is passed over.
    const std::size_t start = code.find("class " + seam + " {");
    // The class ends at the first "};" that starts a line; an indented one, closing a nested type,
    // does not end it. A class not found carries npos into end, so one check covers both failures.
    const std::size_t end = start == std::string::npos ? start : code.find("\n};", start);
    if (end == std::string::npos) return {};
    std::vector<std::string> names;
    const std::string inside = code.substr(start, end - start);
    // Captures the first word after "virtual" that stands before a bracket: "virtual bool
    // IsRecording() const" gives "IsRecording".
    const std::regex declaration("virtual\\s+[^;{]*?\\b(\\w+)\\s*\\(");
    // A virtual destructor matches with the bare class name, since "~" is no word character, so
    // names equal to the seam are dropped.
    for (auto it = std::sregex_iterator(inside.begin(), inside.end(), declaration);
         it != std::sregex_iterator(); ++it)
        if ((*it)[1] != seam) names.push_back((*it)[1]);
    return names;
}

template <class Seam>
std::vector<std::string> ListedSeamOperations() {
    std::vector<std::string> names;
    // The argument part of a label is cut: "GetIndex(Camera)" and "GetIndex(Transform)" both
    // become "GetIndex", as the header scan yields them, so overloads still count in number and
    // place. A label without a bracket stays whole.
    SeamOperations<Seam>::template Each<Seam>(
        [&names](std::string_view label, bool) { names.emplace_back(label.substr(0, label.find('('))); });
    return names;
}

template <class Seam>
void ExpectListed(const std::string& header) {
    const std::vector<std::string> declared =
        DeclaredSeamOperations(header, std::string(SeamOperations<Seam>::kName));
    // Without this stop a header that could not be read would compare equal to an empty operation
    // list.
    ASSERT_FALSE(declared.empty()) << header;
    EXPECT_EQ(ListedSeamOperations<Seam>(), declared)
        << "every operation of " << SeamOperations<Seam>::kName
        << " is listed in battle/units/seam_operations.h, in declaration order";
}

TEST(SeamOperationsTest, EverySeamListsEveryOperationItDeclares) {
    ExpectListed<IAudioLinks>("i_audio_links.h");
    ExpectListed<IBattleFlowLinks>("i_battle_flow_links.h");
    ExpectListed<IBootLinks>("i_boot_links.h");
    ExpectListed<IBuffsLinks>("i_buffs_links.h");
    ExpectListed<IPresentationLinks>("i_presentation_links.h");
    ExpectListed<IReplayLinks>("i_replay_links.h");
    ExpectListed<ISimulationLinks>("i_simulation_links.h");
    ExpectListed<ISkillsLinks>("i_skills_links.h");
    ExpectListed<ITargetingLinks>("i_targeting_links.h");
    ExpectListed<ITowerLinks>("i_tower_links.h");
    ExpectListed<ITroopFlowLinks>("i_troop_flow_links.h");
    ExpectListed<IUIControlsLinks>("i_ui_controls_links.h");
    ExpectListed<IUIFrameworkLinks>("i_ui_framework_links.h");
}

// An owner answering two operations itself, one of them const and one an overload, and one through
// a class between it and the seam.
class SeamOperationsReplayPart : public IReplayLinks {
public:
    bool IsRecording() const override { return true; }
    std::uint16_t GetIndex(engine::Camera*) override { return 1; }
};
class SeamOperationsReplayOwner : public SeamOperationsReplayPart {
public:
    void SetLastFrame() override {}
};

TEST(SeamOperationsTest, AnOwnerLeavesToTheBaseWhatItDoesNotDeclare) {
    const std::vector<std::string_view> neutral =
        NeutralSeamOperations<IReplayLinks, SeamOperationsReplayOwner>();
    const auto has = [&neutral](std::string_view name) {
        return std::find(neutral.begin(), neutral.end(), name) != neutral.end();
    };
    EXPECT_FALSE(has("IsRecording"));
    EXPECT_FALSE(has("SetLastFrame"));
    EXPECT_FALSE(has("GetIndex(Camera)"));
    EXPECT_TRUE(has("GetIndex(Transform)"));
    EXPECT_TRUE(has("RecordSlider"));
    // The three missing are IsRecording and GetIndex(Camera), inherited from the part, and
    // SetLastFrame, declared by the owner itself.
    EXPECT_EQ(neutral.size(), ListedSeamOperations<IReplayLinks>().size() - 3);
    const std::size_t all = NeutralSeamOperations<IReplayLinks, IReplayLinks>().size();
    EXPECT_EQ(all, ListedSeamOperations<IReplayLinks>().size()) << "the base answers everything neutrally";

    // Notes are found by the exact type: the part is a base of the noted owner, yet Find gives
    // null for it.
    NoteSeamOwner<IReplayLinks, SeamOperationsReplayOwner>();
    const SeamOwners::Owner* noted = SeamOwners::Find(typeid(SeamOperationsReplayOwner));
    ASSERT_NE(noted, nullptr);
    EXPECT_EQ(noted->seam, "IReplayLinks");
    EXPECT_EQ(noted->neutral, neutral);
    EXPECT_EQ(SeamOwners::Find(typeid(SeamOperationsReplayPart)), nullptr);
}

}  // namespace
