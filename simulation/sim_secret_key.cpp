// Sealing the simulator's access key.

#include "simulation/sim_secret_key.h"

#include <exception>

#include "util/sealed_pref.h"

namespace SimSecretKey {

// Keeps the access key as one sealed preference. Save lets its errors through, while Load turns a
// std::exception into an empty result.
void Save(std::string_view secret) {
    Rw::Crypto::SaveSealedPref(kPrefKey, secret);
}

std::optional<std::string> Load() {
    try {
        return Rw::Crypto::LoadSealedPref(kPrefKey, "access key");
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

}  // namespace SimSecretKey
