// Saving a recorded round: thinning, the serializer's whole-stream write through gzip, the file
// in the replays folder and the caller's callback; and the unthinned temporary copy.
#include "foundation/patch/patch_hook.h"
#include "foundation/serialize/byte_stream.h"
#include "foundation/serialize/gzip_stream.h"
#include "foundation/serialize/serialize_binary.h"
#include "replay/peak_pvp_file.h"
#include "replay/replay_data.h"
#include "replay/replay_serialize.h"

using Rw::Serialize::GzipOutputStream;
using Rw::Serialize::MemoryOutputStream;
using Rw::Serialize::SerializeBinary;

void ReplayData::ShirkKeys() {
    RW_PATCH(ReplayData, ShirkKeys);
    RecordPostionHistory postions;
    RecordRotationHistory rotations;
    RecordScaleHistory scales;
    // The histories live outside the loop because a key is judged against keys of earlier frames,
    // so frames must be visited in recorded order. Removal waits for a second pass, after all
    // flags are set.
    for (ReplayFrame& f : frames) {
        f.ProcesPostionsShirk(postions);
        f.ProcesRotationShirk(rotations);
        f.ProcesScalesShirk(scales);
    }
    for (ReplayFrame& f : frames)
        f.RemoveTransform();
}

std::vector<std::uint8_t> ReplayData::SaveBytes() const {
    RW_PATCH(ReplayData, SaveBytes);
    // Runs the registration once per process, before the first serializer call.
    static const bool registered = (ReplaySerialize::Regist(), true);
    (void)registered;
    MemoryOutputStream memory;
    GzipOutputStream gz(memory);
    try {
        // Despite its name, this call writes the replay into gz.
        SerializeBinary::Deserialize(*this, nullptr, gz);
        // Closing writes the gzip trailer, so it has to come before the bytes are taken from
        // memory.
        gz.Close();
    } catch (...) {
        gz.Close();
        memory.Close();
        throw;
    }
    memory.Close();
    return memory.TakeBytes();
}

std::string ReplayData::SaveName() const {
    RW_PATCH(ReplayData, SaveName);
    return game_Id + "_" + std::to_string(round);
}

void ReplayData::Save(const SaveCallback& callback) {
    RW_PATCH(ReplayData, Save, callback);
    // Thins the frames in place. A SaveTemp meant to hold all keys has to run before Save.
    ShirkKeys();
    const std::string name = SaveName();
    const std::vector<std::uint8_t> bytes = SaveBytes();
    PeakPVPFile::WriteRep(name, std::span<const std::uint8_t>(bytes));
    // Seconds become milliseconds: 12.5 is passed as 12500.
    if (callback) callback(name, bytes, time * 1000.0f);
}

void ReplayData::SaveTemp() const {
    RW_PATCH(ReplayData, SaveTemp);
    const std::string name = SaveName();
    PeakPVPFile::WriteRep("Temp/" + name, *this);
    PeakPVPFile::WriteRepTxt("/Temp/" + name, *this);
}
