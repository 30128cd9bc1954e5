/*
 * Registers a reader and a writer with the binary serializer for each replay record type, during
 * ReplayStartup::Startup.
 */
#include "replay/replay_serialize.h"

#include "foundation/patch/patch_hook.h"
#include "foundation/serialize/serialize_binary.h"
#include "replay/record_object_path.h"
#include "replay/replay_data.h"

using Rw::Serialize::SerializeBinary;

namespace {
// T must have static Reader and Writer functions. Registering both in one step keeps a type from
// being readable but not writable, or the reverse.
template <class T>
void Pair() {
    SerializeBinary::RegistCustormReader<T>(SerializeBinary::TypedReader<T>(&T::Reader));
    SerializeBinary::RegistCustormWriter<T>(SerializeBinary::TypedWriter<T>(&T::Writer));
}
}  // namespace

void ReplaySerialize::Regist() {
    RW_PATCH_STATIC(ReplaySerialize, Regist);
    Pair<RecordObjectPath>();
    Pair<ReplayEventSingle>();
    Pair<ReplayEvent>();
    Pair<ReplayObjectEventFillAmount>();
    Pair<ReplayObjectEventSliderValue>();
    Pair<ReplayObjectEventSingle>();
    Pair<ReplayObjectEventSetParent>();
    Pair<ReplayObjectEventByte>();
    Pair<ReplayObjectEvent>();
    Pair<RecordPostion>();
    Pair<RecordScale>();
    Pair<RecordRotation>();
    Pair<ReplayFrame>();
    Pair<ReplayData>();
}
