#include "tests/fuzz/fuzz.h"
#include "vault/format/payload.h"
#include "vault/format/vault_json.h"

namespace keyfold {
namespace {

template <class Store>
void CheckJson(std::optional<Store> (*read)(std::string_view), std::string_view json) {
    const std::optional<Store> store = read(json);
    if (!store)
        return;
    const std::string written = VaultJson::Write(*store);
    const std::optional<Store> again = read(written);
    Check(again && VaultJson::Write(*again) == written, "what was read can be saved and read again");
}

}  // namespace

/// The input is tried as a whole payload and, since its lengths rarely survive a change, as bare JSON.
void Fuzz(ByteView input) {
    const std::optional<VaultStores> stores = VaultFormat::DeserializeStores(input);
    Check(!stores || !stores->settings.records.empty(), "a loaded vault has a record");
    CheckJson(VaultJson::ReadEntryStore, AsText(input));
    CheckJson(VaultJson::ReadAppDataStore, AsText(input));
}

}  // namespace keyfold
