#include "vault/workbook/workbook_transfer.h"

#include <unordered_set>

#include "platform/worker.h"
#include "vault/format/vault_json.h"
#include "vault/remote/status_guard.h"
#include "vault/remote/vault_names.h"
#include "vault/workbook/entry_spreadsheet.h"

namespace keyfold {
namespace {

/// How many entries a merge of `incoming` into `local` may add: all with a title but those that take over a
/// local entry, one for each identifier.
std::size_t MostAdded(const EntryList& local, const EntryList& incoming) {
    std::unordered_set<std::string_view> unclaimed;
    unclaimed.reserve(local.size());
    for (const EntryPtr& entry : local)
        unclaimed.insert(entry->id);
    unclaimed.erase(std::string_view());
    return std::ranges::count_if(incoming, [&](const EntryPtr& entry) {
        return !entry->title.empty() && unclaimed.erase(entry->id) == 0;
    });
}

}  // namespace

WorkbookTransfer::WorkbookTransfer(Scheduler& scheduler, AppState& state, LocalVault& local,
                                   EntryMerger& merger, FileLog& log)
    : scheduler_(scheduler), state_(state), local_(local), merger_(merger), log_(log) {}

Task<VaultStatus> WorkbookTransfer::ExportSpreadsheetAsync() {
    return Guarded(Export(), VaultStatus::ExportUploadFailed, log_);
}

Task<VaultStatus> WorkbookTransfer::ImportSpreadsheetAsync() {
    return Guarded(Import(), VaultStatus::ImportFailed, log_);
}

bool WorkbookTransfer::HasTarget() {
    const AppRecord* record = state_.GetRecord();
    return record != nullptr && record->AnySyncTarget();
}

Task<VaultStatus> WorkbookTransfer::Export() {
    if (!HasTarget())
        co_return VaultStatus::NoSyncTarget;
    SyncProvider& provider = state_.GetActiveProvider();
    const std::string name = VaultNames::GetExportFileName(state_.GetRecord());

    EntrySpreadsheet::Outcome<Bytes> workbook = co_await RunOnWorker(
        scheduler_,
        [entries = DeepCopy(state_.Entries()->entries)] { return EntrySpreadsheet::Export(entries); });
    if (!workbook.value) {
        log_.Write("Export failed: " + workbook.reason);
        co_return VaultStatus::ExportFailed;
    }
    const AsyncResult<bool> uploaded = co_await provider.UploadAsync(std::move(*workbook.value), name);
    co_return uploaded.Succeeded() ? VaultStatus::Ok : VaultStatus::ExportUploadFailed;
}

Task<VaultStatus> WorkbookTransfer::Import() {
    if (!HasTarget())
        co_return VaultStatus::NoSyncTarget;
    SyncProvider& provider = state_.GetActiveProvider();
    std::string name = VaultNames::GetExportFileName(state_.GetRecord());

    AsyncResult<Bytes> workbook = co_await provider.DownloadAsync(name);
    if (IsNotFound(workbook) && name != VaultNames::kFallbackWorkbook) {
        name = VaultNames::kFallbackWorkbook;
        workbook = co_await provider.DownloadAsync(name);
    }
    if (!workbook.Succeeded())
        co_return IsNotFound(workbook) ? VaultStatus::RemoteNotFound : VaultStatus::ImportDownloadFailed;

    const EntrySpreadsheet::Outcome<EntryStore> imported = co_await RunOnWorker(
        scheduler_, [bytes = std::move(workbook).Value()] { return EntrySpreadsheet::Import(bytes); });
    if (!imported.value) {
        log_.Write("Import failed: " + imported.reason);
        co_return VaultStatus::ImportFailed;
    }
    EntryStore* entries = state_.Entries();
    if (entries == nullptr)
        co_return VaultStatus::ImportFailed;
    // A spreadsheet program saves a sheet emptied by mistake as readily as any other, and merging it would
    // remove every entry here and, through the next upload, on every other device.
    if (imported.value->entries.empty() && !entries->entries.empty()) {
        log_.Write("Import refused: the workbook holds no entry");
        co_return VaultStatus::ImportFailed;
    }
    if (VaultJson::WouldOverfill(entries->entries.size(),
                                 MostAdded(entries->entries, imported.value->entries))) {
        log_.Write("Import refused: the vault would hold more entries than it may");
        co_return VaultStatus::VaultFull;
    }
    if (!co_await merger_.Merge([state = &state_] { return state->Entries(); }, *imported.value))
        co_return VaultStatus::ImportFailed;
    SortEntries(state_.Entries());

    if (co_await local_.SaveAsync() != VaultStatus::Ok)
        co_return VaultStatus::SaveFailed;
    co_await provider.DeleteAsync(name);
    co_return VaultStatus::Ok;
}

}  // namespace keyfold
