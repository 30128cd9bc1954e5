#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/base/debug_log.h"
#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "platform/framework/component_registry.h"
#include "platform/framework/procedure_component.h"
#include "util/game_entry.h"
#include "util/game_utility_content_links.h"

namespace {

// Callbacks named by a letter; what each does when called is set per case.
struct EntryProbe {
    std::string journal;
    std::function<void(char)> action;
    void Call(char name) {
        journal += name;
        if (action) action(name);
    }
    void A(float) { Call('a'); }
    void B(float) { Call('b'); }
    void C(float) { Call('c'); }
    void D(float) { Call('d'); }
};

struct FrameListCase {
    const char* name;
    // Adds to the list and sets the probe's action; the walks then run twice.
    std::function<void(EntryProbe&, bool late)> arrange;
    const char* journal;  // both walks
    std::size_t left;     // entries after
};

void Add(EntryProbe& p, void (EntryProbe::*fn)(float), bool late) {
    if (late)
        GameEntry::AddLateUpdateEvent(LateUpdateEvent(&p, fn));
    else
        GameEntry::AddUpdateEvent(UpdateEvent(&p, fn));
}

void Remove(EntryProbe& p, void (EntryProbe::*fn)(float), bool late) {
    if (late)
        GameEntry::RemoveLateUpdateEvent(LateUpdateEvent(&p, fn));
    else
        GameEntry::RemoveUpdateEvent(UpdateEvent(&p, fn));
}

class GameEntryComponent : public ::testing::Test {
protected:
    void SetUp() override { GameEntry::ResetForTests(); }
    void TearDown() override { GameEntry::ResetForTests(); }
};

TEST_F(GameEntryComponent, FrameListsTable) {
    const std::vector<FrameListCase> cases = {
        {"double add keeps one",
         [](EntryProbe& p, bool late) {
             Add(p, &EntryProbe::A, late);
             Add(p, &EntryProbe::A, late);
             Add(p, &EntryProbe::B, late);
         },
         "abab", 2},
        {"self-removal skips the next entry for that walk",
         [](EntryProbe& p, bool late) {
             Add(p, &EntryProbe::A, late);
             Add(p, &EntryProbe::B, late);
             Add(p, &EntryProbe::C, late);
             p.action = [&p, late](char n) {
                 if (n == 'a') Remove(p, &EntryProbe::A, late);
             };
         },
         "acbc", 2},
        {"null entry is skipped",
         [](EntryProbe& p, bool late) {
             if (late)
                 GameEntry::AddLateUpdateEvent(LateUpdateEvent());
             else
                 GameEntry::AddUpdateEvent(UpdateEvent());
             Add(p, &EntryProbe::A, late);
         },
         "aa", 1},
        {"added mid-walk runs in the same walk",
         [](EntryProbe& p, bool late) {
             Add(p, &EntryProbe::A, late);
             p.action = [&p, late](char n) {
                 if (n == 'a') Add(p, &EntryProbe::D, late);
             };
         },
         "adad", 2},
        {"a throw is logged and the walk goes on",
         [](EntryProbe& p, bool late) {
             Add(p, &EntryProbe::A, late);
             Add(p, &EntryProbe::B, late);
             p.action = [](char n) {
                 if (n == 'a') throw std::runtime_error("frame callback failed");
             };
         },
         "abab", 2},
        {"removing one not listed does nothing",
         [](EntryProbe& p, bool late) {
             Add(p, &EntryProbe::A, late);
             Remove(p, &EntryProbe::B, late);
         },
         "aa", 1},
    };
    for (bool late : {false, true}) {
        for (const FrameListCase& c : cases) {
            GameEntry::ResetForTests();
            EntryProbe probe;
            engine::LogCapture log;
            c.arrange(probe, late);
            for (int walk = 0; walk < 2; ++walk) {
                if (late)
                    GameEntry::RunLateUpdateEvents(0.1f);
                else
                    GameEntry::RunUpdateEvents(0.1f);
            }
            EXPECT_EQ(probe.journal, c.journal) << c.name << (late ? " (late)" : "");
            EXPECT_EQ(late ? GameEntry::LateUpdateEventCount() : GameEntry::UpdateEventCount(), c.left)
                << c.name;
            if (std::string(c.name).rfind("a throw", 0) == 0) {
                EXPECT_EQ(log.CountContaining("frame callback failed"), 2u);
            }
            GameEntry::ResetForTests();
        }
    }
}

TEST_F(GameEntryComponent, ComponentRunsBothListsAndFillsFromTheRegistry) {
    engine::Player::Settings settings;
    settings.fixedDeltaTime = 0.1;
    engine::Player player(settings);
    engine::ComponentRegistry::Reset();
    auto procedure = std::make_shared<engine::ProcedureComponent>();
    engine::ComponentRegistry::Register(procedure);
    auto builtin = std::make_shared<int>(7);
    engine::ComponentRegistry::RegisterNamed("Vornis.BuiltinDataComponent", builtin);
    engine::GameObject* go = engine::GameObject::Create("GameEntry");
    GameEntry* entry = go->AddComponent<GameEntry>();
    EXPECT_EQ(GameEntry::Instance(), entry);
    EXPECT_EQ(GameUtilityContentLinks::GameEntry()->Instance(), entry);
    EntryProbe probe;
    GameEntry::AddUpdateEvent(UpdateEvent(&probe, &EntryProbe::A));
    GameEntry::AddLateUpdateEvent(LateUpdateEvent(&probe, &EntryProbe::B));
    player.RunFrames(2);
    EXPECT_EQ(probe.journal, "abab");  // once each a frame: the stand-in runner stays idle
    EXPECT_EQ(GameEntry::Procedure(), procedure.get());
    EXPECT_EQ(GameEntry::BuiltinData(), builtin);
    EXPECT_EQ(GameEntry::Config(), nullptr);
    EXPECT_EQ(GameEntry::Debugger(), nullptr);
    engine::ComponentRegistry::Reset();
    GameUtilityContentLinks::SetGameEntry(nullptr);
}

TEST_F(GameEntryComponent, RequestAtlasWithoutLoaderAnswersNull) {
    engine::Player player;
    GameEntry* entry = engine::GameObject::Create("GameEntry")->AddComponent<GameEntry>();
    bool answered = false;
    entry->RequestAtlas("Common", [&](engine::SpriteAtlas* atlas) {
        answered = true;
        EXPECT_EQ(atlas, nullptr);
    });
    EXPECT_TRUE(answered);
    std::string asked;
    GameEntry::SetAtlasLoader([&](const std::string& path, GameEntry::AtlasCallback cb) {
        asked = path;
        cb(nullptr);
    });
    entry->RequestAtlas("Common", [](engine::SpriteAtlas*) {});
    EXPECT_NE(asked.find("Common"), std::string::npos);
    GameUtilityContentLinks::SetGameEntry(nullptr);
}

}  // namespace
