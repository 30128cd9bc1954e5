#pragma once
// One recorded battle round: the header and its stored frames.

#include <cstdint>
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

    // The next frame (index = the new count, time = the current time); not added to frames.
    ReplayFrame NewFrame();

    static ReplayData Reader(Rw::Serialize::RwBinaryReader& r);
    static void Writer(Rw::Serialize::RwBinaryWriter& w, const ReplayData& v);
    std::string ToString() const override;
    void WriteText(std::ostream& out) const override;
    static void Reflect(Rw::Reflection::TypeBuilder<ReplayData>& t) { t.Name("ReplayData", "replay"); }
};
