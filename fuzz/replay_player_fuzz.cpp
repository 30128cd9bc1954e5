// The replay player on outside bytes: the input (a raw replay stream, gzipped here as a file
// would be) is started and its frames played with every handler; nothing may escape and nothing
// may crash, whatever the events' parameters and indices say.
#include <optional>

#include "foundation/serialize/byte_stream.h"
#include "foundation/serialize/gzip_stream.h"
#include "fuzz/fuzz_common.h"
#include "platform/core/player.h"
#include "replay/record_object_path.h"
#include "replay/replay_file.h"
#include "replay/replay_manager.h"
#include "replay/replay_serialize.h"

namespace {

using Rw::Reflection::Value;
using Rw::Reflection::ValueList;
using K = ReplayEventKind;

// Close ends the gzip stream and the scope then destroys gz, both before TakeBytes empties the
// buffer it writes to.
fuzz::Bytes Gzip(std::span<const std::uint8_t> raw) {
    Rw::Serialize::MemoryOutputStream out;
    {
        Rw::Serialize::GzipOutputStream gz(out);
        gz.Write(raw.data(), raw.size());
        gz.Close();
    }
    return out.TakeBytes();
}

// The events lean on each other by index: 30001 is created first, then named by TempPrefab, Enable
// and a position. The second frame recycles it and still gives it a position, so the seed also
// covers a pose for an object already given back.
void Seeds(const fuzz::AddSeed& add) {
    ReplayData d("v3", "1", "seed", 1, "", "Map11");
    // The cast fixes the type held in the Value as a 16-bit unsigned integer; a plain int would be
    // stored as another type.
    const auto index = [](int i) { return Value::From(static_cast<std::uint16_t>(i)); };
    ReplayFrame a(0, 0.1f);
    a.AddEvent(ReplayEvent::Create(K::NewGameObject, ValueList{index(30001), Value::From(std::uint8_t{1})}));
    a.AddEvent(ReplayEvent::Create(K::CacheObject,
                                   ValueList{index(1), Value::From(RecordObjectPath(0, "Root", "", {0}))}));
    a.AddEvent(ReplayEvent::Create(K::TempPrefab, ValueList{index(30002), index(30001), index(1)}));
    a.AddEvent(ReplayObjectEventSingle::Create(30001, ReplayObjectEventKind::Enable));
    a.AddPostion(30001, 1, 2, 3);
    a.AddPostion(30002, 4, 5, 6);
    ReplayFrame b(1, 1.5f);
    b.AddEvent(ReplayEvent::Create(K::LoadObject,
                                   ValueList{index(30003), Value::From(std::string("Assets/none.prefab"))}));
    b.AddEvent(ReplayEvent::Create(K::AllocObject, ValueList{index(30004), Value::From(std::uint16_t{7})}));
    b.AddEvent(ReplayEvent::Create(K::RecyleObject, ValueList{index(30001)}));
    b.AddEvent(ReplayEvent::Create(K::InitOver, {}));
    b.AddEvent(ReplayEventSingle::Create(K::End));
    b.AddPostion(30001, 7, 8, 9);
    d.frames.push_back(std::move(a));
    d.frames.push_back(std::move(b));
    add("objects", ReplayFile::WriteRaw(d));
}
RW_FUZZ_SEEDS(Seeds);

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The comma expression runs Regist and yields true, so the static's initializer registers once
    // per process, before the first replay starts.
    static const bool once = (ReplaySerialize::Regist(), true);
    (void)once;
    // The fuzzer mutates the raw stream and it is zipped afterwards; mutating gzip bytes would
    // mostly end at a failed checksum and seldom reach the player.
    const fuzz::Bytes file = Gzip({data, size});
    engine::Player::Settings settings;
    settings.fixedDeltaTime = 0.5;
    settings.maximumDeltaTime = 1.0;
    // The optional lets the player be destroyed at a chosen point, after the last
    // ReplayManager::Reset and not at the end of the scope.
    std::optional<engine::Player> player(std::in_place, settings);
    ReplayManager::Reset();
    // Calls loaded at once and ignores the scene name, so no scene has to exist and no start waits
    // for one.
    ReplayManager::SetSceneEntry([](const std::string&, const std::function<void()>& loaded) { loaded(); });
    if (ReplayManager::StartReplay(file)) {
        // Stops at 40 frames even if the stream has thousands, which bounds the time per input;
        // the two-frame seed ends through HasNextFrame.
        for (int i = 0; i < 40 && ReplayManager::HasNextFrame(); ++i)
            player->RunFrame();
        // The cap can stop a replay with frames still left, so it is exited explicitly.
        ReplayManager::Exit();
    }
    ReplayManager::Reset();
    player.reset();
    return 0;
}
