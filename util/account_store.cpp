#include "util/account_store.h"

#include "platform/io/player_prefs.h"
#include "util/sealed_pref.h"

void AccountStore::Save(std::string_view accountJson) {
    Rw::Crypto::SaveSealedPref(kPrefKey, accountJson);
}

std::optional<std::string> AccountStore::Load() {
    return Rw::Crypto::LoadSealedPref(kPrefKey, "account");
}

void AccountStore::Delete() {
    engine::PlayerPrefs::DeleteKey(kPrefKey);
}
