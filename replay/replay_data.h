#pragma once
// One recorded battle round: the header and its stored frames.

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "foundation/serialize/type_builder.h"
#include "replay/replay_data_base.h"
#include "replay/replay_frame.h"

class ReplayData : public ReplayDataBase {
public:
    std::string version;
    std::string version2;
    std::string game_Id;
    std::int32_t round = 0;
    std::string at;
    std::string scene;
    std::uint16_t count = 0;
    float time = 0;
    std::vector<ReplayFrame> frames;

    ReplayData() = default;
    ReplayData(std::string version, std::string version2, std::string game_Id, std::int32_t round,
               std::string at, std::string scene);

    // (file name without folder and extension, compressed bytes, recorded milliseconds).
    using SaveCallback = std::function<void(const std::string&, std::span<const std::uint8_t>, float)>;

    // The next frame (index = the new count, time = the current time); not added to frames.
    ReplayFrame NewFrame();

    // Thins the keys of every frame (histories run across frames), writes the replay file as
    // game_Id + "_" + round + ".rep" in the replays folder and hands it to the callback (may be
    // empty). A serializer or file error reaches the caller, the streams closed; the callback is
    // then not called.
    void Save(const SaveCallback& callback);
    // The thinning step of Save alone: flags the keys to drop, then drops them.
    void ShirkKeys();
    // The stream of Save: the serializer's whole-stream write through gzip into memory.
    std::vector<std::uint8_t> SaveBytes() const;
    // The file name of Save: "{game_Id}_{round}".
    std::string SaveName() const;
    // The unthinned replay under "Temp/" with its text dump; the frames stay as they are.
    void SaveTemp() const;

    static ReplayData Reader(Rw::Serialize::RwBinaryReader& r);
    static void Writer(Rw::Serialize::RwBinaryWriter& w, const ReplayData& v);
    std::string ToString() const override;
    void WriteText(std::ostream& out) const override;
    static void Reflect(Rw::Reflection::TypeBuilder<ReplayData>& t) { t.Name("ReplayData", "replay"); }
};
