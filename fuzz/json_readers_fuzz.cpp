// The JSON readers: GameUtility's ListFromJson and DicFromJson, JsonMapperExtend's typed and
// generic reads (the saved team records), Serialization<T> and the foundation's JSON value nodes.
// Only their documented errors may come out (Rw::FormatException for malformed text, the JSON
// library's exception for the wrong shape, Rw::ArgumentException for a repeated key); what was
// read writes back to JSON that reads the same.
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "foundation/base/argument_exception.h"
#include "foundation/base/format_exception.h"
#include "foundation/base/reflection_exception.h"
#include "foundation/serialize/json_value.h"
#include "foundation/serialize/serialization.h"
#include "fuzz/fuzz_common.h"
#include "platform/base/main_thread.h"
#include "util/fight_team_data.h"
#include "util/game_utility_content.h"
#include "util/json_mapper_extend.h"

namespace {

// The selector byte modulo kModes, which is 8, picks the reader: 10 picks IntDic. Seeds hold these
// numbers, so reordering the modes would feed saved seeds to another reader.
enum Mode : std::uint8_t { Ints, Slots, IntDic, TextDic, SaveData, Wrapper, ValueTree, MapperTree, kModes };

// Drains the main thread's queue while it waits, because this thread is busy here and work a task
// posts there could otherwise never run. The result is a reference, so callers copy it or use it
// within the same statement, while a temporary task is still alive.
template <class T>
const T& Await(const JsonTask<T>& task) {
    while (!task.IsCompleted()) {
        engine::MainThread::Drain();
        std::this_thread::sleep_for(std::chrono::microseconds(20));
    }
    return task.Result();  // rethrows the task's failure
}

// Reads the text, writes the result, reads that back and compares. A refusal leaves by exception
// and is caught in LLVMFuzzerTestOneInput; a difference ends the run in ExpectSame.
void Run(std::uint8_t mode, const std::string& text) {
    switch (mode) {
        case Ints: {
            const auto list = GameUtility::ListFromJson<int>(text);
            fuzz::ExpectSame(GameUtility::ListFromJson<int>(GameUtility::ListToJson(list)), list,
                             "ListFromJson<int>");
            break;
        }
        case Slots: {
            const auto team = GameUtility::ListFromJson<FightTeamSlotData>(text);
            fuzz::ExpectSame(GameUtility::ListFromJson<FightTeamSlotData>(GameUtility::TeamDataToJson(team)),
                             team, "the team's slots");
            break;
        }
        case IntDic: {
            const auto dic = GameUtility::DicFromJson<int, std::string>(text);
            fuzz::ExpectSame(GameUtility::DicFromJson<int, std::string>(GameUtility::DicToJson(dic)), dic,
                             "DicFromJson");
            break;
        }
        case TextDic: {
            // Floats are compared exactly, so the writer must give enough digits: 0.1f has to come
            // back as the same float.
            const auto dic = GameUtility::DicFromJson<std::string, float>(text);
            fuzz::ExpectSame(GameUtility::DicFromJson<std::string, float>(GameUtility::DicToJson(dic)), dic,
                             "DicFromJson");
            break;
        }
        case SaveData: {
            // Plain auto drops the reference, so save is a copy that outlives the temporary task.
            const auto save = Await(JsonMapperExtend::AsyToObject<FightTeamSaveData>(text));
            nlohmann::ordered_json back = save;
            fuzz::ExpectSame(Await(JsonMapperExtend::AsyToObject<FightTeamSaveData>(back.dump())), save,
                             "the saved team");
            break;
        }
        case Wrapper: {
            // parse throws on malformed text and get on the wrong shape; both errors derive from
            // nlohmann::json::exception.
            const auto list = nlohmann::json::parse(text).get<Serialization<std::int32_t>>().target;
            const nlohmann::json back = Serialization<std::int32_t>(list);
            fuzz::ExpectSame(back.get<Serialization<std::int32_t>>().target, list, "Serialization<int32>");
            break;
        }
        case ValueTree: {
            // Compares the first writing with the second, not with the input, whose spacing need
            // not survive.
            const std::string written = Rw::Tool::ValueToJson(Rw::Tool::JsonToValue(text));
            fuzz::ExpectSame(Rw::Tool::ValueToJson(Rw::Tool::JsonToValue(written)), written,
                             "a JSON value tree");
            break;
        }
        // Only MapperTree gets here, as the caller passes the selector modulo kModes. Four tasks
        // run in turn, each awaited before the next starts.
        default: {
            const auto tree = Await(JsonMapperExtend::AsyToObject(text));
            const std::string written = Await(JsonMapperExtend::AsyToJson(tree));
            fuzz::ExpectSame(
                Await(JsonMapperExtend::AsyToJson(Await(JsonMapperExtend::AsyToObject(written)))), written,
                "JsonMapperExtend's tree");
        }
    }
}

void Seeds(const fuzz::AddSeed& add) {
    auto seed = [&](const char* name, std::uint8_t mode, const std::string& text) {
        add(name, fuzz::WithSelector(mode, fuzz::AsBytes(text)));
    };
    // 2147483647 is the largest 32-bit int, so one more would not fit.
    seed("ints", Ints, GameUtility::ListToJson(std::vector<int>{7, -7, 2147483647}));
    std::vector<FightTeamSlotData> team(2);
    // The two slots each set a different field; the rest keep their defaults.
    team[0].id = 4;
    team[1]._soldierLv = 30;
    seed("slots", Slots, GameUtility::TeamDataToJson(team));
    SerializableDictionary<int, std::string> dic;
    dic.emplace(3, "三");
    dic.emplace(-1, "");
    seed("int_dic", IntDic, GameUtility::DicToJson(dic));
    SerializableDictionary<std::string, float> floats;
    floats.emplace("a", 0.1f);
    seed("text_dic", TextDic, GameUtility::DicToJson(floats));
    // The team goes in as text that is already JSON, so dump escapes its quotes and the seed holds
    // JSON inside a JSON string.
    nlohmann::ordered_json save = FightTeamSaveData{1700000000, GameUtility::TeamDataToJson(team)};
    seed("save_data", SaveData, save.dump());
    seed("wrapper", Wrapper, nlohmann::json(Serialization<int>({1, 2, 3})).dump());
    // -9223372036854775808 is the smallest signed 64-bit integer; its digits without the sign do
    // not fit that type.
    const std::string tree = R"({"a":[1,2.5,"x",null,true],"b":{"c":-9223372036854775808}})";
    seed("value_tree", ValueTree, tree);
    seed("mapper_tree", MapperTree, tree);
}
RW_FUZZ_SEEDS(Seeds);

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // An empty input runs Ints on an empty text.
    const auto [selector, rest] = fuzz::SplitSelector(data, size);
    try {
        Run(selector % kModes, std::string(fuzz::AsText(rest)));
    } catch (const Rw::FormatException&) {
    } catch (const Rw::ArgumentException&) {
    } catch (const nlohmann::json::exception&) {
    }
    return 0;
}
