#include "tests/fuzz/fuzz.h"
#include "tests/sealing/test_tables.h"
#include "vault/format/vault_format.h"

namespace keyfold {

void Fuzz(ByteView input) {
    static const TestSealedBlob sealer;
    // With the checksum put right as well, or hardly any change would get past it.
    Bytes mended(input.begin(), input.end() - (input.empty() ? 0 : 1));
    VaultFormat::AppendChecksum(mended);

    for (const ByteView blob : {input, ByteView(mended)}) {
        const VaultLoadResult loaded = VaultFormat::Load(blob, sealer);
        Check(loaded.stores.has_value() == (loaded.status == VaultStatus::Ok),
              "stores come with success alone");
        Check(!loaded.stores || !loaded.stores->settings.records.empty(), "a loaded vault has a record");
    }
}

}  // namespace keyfold
