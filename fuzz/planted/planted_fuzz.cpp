// A harness that crashes on one input of its own seeds: the check that tools/fuzz fails a run
// whose harness crashes and keeps the input. It reads no outside bytes and is not in "all".
#include <cstring>
#include <memory>

#include "fuzz/fuzz_common.h"

namespace {

constexpr std::string_view kPlanted = "planted crash";

void Seeds(const fuzz::AddSeed& add) {
    add("plain", fuzz::AsBytes("nothing to see"));
    add("planted", fuzz::AsBytes(kPlanted));
}
RW_FUZZ_SEEDS(Seeds);

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (fuzz::AsText({data, size}) == kPlanted) {
        // A heap over-read: AddressSanitizer stops the run here.
        auto buffer = std::make_unique<char[]>(size);
        std::memcpy(buffer.get(), data, size);
        volatile char past = buffer[size];
        (void)past;
    }
    return 0;
}
