/*
 * Takes comparable pictures of a device's vault, in memory and on disk, and builds sealed copies,
 * whole or broken, to plant at a sync target.
 */
#include "tests/sync/switch/vault_picture.h"

#include <stdexcept>

#include "tests/vault/sample_entries.h"

namespace keyfold {

VaultPicture::VaultPicture(VaultRig& device)
    : record(device.Record()),
      entries(ValuesOf(device.Entries())),
      stored_record(device.OnDisk().settings.Current()),
      stored_entries(ValuesOf(device.OnDisk().entries.entries)),
      upload_pending(device->pending.IsUploadPending()) {
    // Save times are made equal, so an operation that saved and then rolled back still matches the
    // picture from before.
    record.last_saved = stored_record.last_saved = kMinTimestamp;
}

Bytes SealedCopy(SealedBlob& sealer, AppRecord record, const EntryList& entries) {
    VaultStores stores{{.records = {std::move(record)}}, {.entries = entries}};
    return VaultFormat::BuildSaveBlob(std::move(stores), sealer).blob;
}

Bytes UnopenedCopy(const SealedBlob& reader, const std::function<Bytes()>& draw) {
    constexpr int kDraws = 20;
    for (int i = 0; i < kDraws; ++i) {
        Bytes copy = draw();
        const VaultStatus status = VaultFormat::Load(copy, reader).status;
        if (status == VaultStatus::ChecksumMismatch || status == VaultStatus::ContainerUnreadable)
            return copy;
    }
    // At about one chance in 256 per draw, twenty in a row mean that `draw` does not break the
    // copy.
    throw std::logic_error("the copy is opened every time it is drawn");
}

}  // namespace keyfold
