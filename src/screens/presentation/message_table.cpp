#include "screens/presentation/message_table.h"

#include "screens/presentation/language/localization.h"
#include "screens/texts.h"

namespace keyfold {
namespace {

constexpr int kWarning = MessageOption::kWarningColor;

MessageEntry Notice(const char* text, const char* icon = "warning") {
    return {text, {{MessageChoice::Second, Texts::kOk}}, icon};
}

MessageEntry Question(const char* text, const char* icon, const char* action,
                      int color = MessageOption::kDefaultColor) {
    return {text, {{MessageChoice::First, action, color}, {MessageChoice::Second, Texts::kCancel}}, icon};
}

MessageTable UntranslatedMessages() {
    using enum MessageId;
    using namespace Texts;
    return {
        {ConfirmDelete, Question(kConfirmDelete, "delete", kDeleteAction, kWarning)},
        {CodeNotSent, Notice(kCodeNotSent, "mail")},
        {RemoteCopyUnusable, Notice(kRemoteCopyUnusable)},
        {StartupSyncFailed, Notice(kStartupSyncFailed, "no-sync")},
        {LocalFileFailed, Notice(kLocalFileFailed)},
        {TransferFailed, Notice(kTransferFailed, "no-sync")},
        {RemoteCopyDamaged, Notice(kRemoteCopyDamaged)},
        {NoSyncTarget, Notice(kNoSyncTarget, "cloud")},
        {WorkbookNotFound, Notice(kWorkbookNotFound, "search")},
        {WorkbookUnreadable, Notice(kWorkbookUnreadable)},
        {WorkbookNotBuilt, Notice(kWorkbookNotBuilt)},
        {ConfirmExport, Question(kConfirmExport, "export", kExportAction)},
        {ExportFinished, Notice(kExportFinished, "check")},
        {ConfirmImport, Question(kConfirmImport, "import", kImportAction)},
        {ImportFinished, Notice(kImportFinished, "check")},
        {RemoteMerged, Notice(kRemoteMerged, "sync")},
        {ConfirmOverwrite, Question(kConfirmOverwrite, "warning", kOverwrite, kWarning)},
        {ImportOrOverwrite,
         {kImportOrOverwrite,
          {{MessageChoice::First, kImportAction}, {MessageChoice::Second, kDiscard, kWarning}},
          "cloud"}},
        {RemoteMuchSmaller, Notice(kRemoteMuchSmaller, "shield")},
        {AlreadyUpToDate, Notice(kAlreadyUpToDate, "check")},
        {ConfirmSignOut, Question(kConfirmSignOut, "sign-out", kSignOut, kWarning)},
        {ConfirmNewVaultId, Question(kConfirmNewVaultId, "renew", kRenew, kWarning)},
        {VaultIdRenewed, Notice(kVaultIdRenewed, "check")},
        {ForeignVault, Notice(kForeignVault, "sign-out")},
        {ForeignAccount, Notice(kForeignAccount)},
        {ConfirmWeakPassword, Question(kConfirmWeakPassword, "key", kOk, kWarning)},
        {AutoLocked, Notice(kAutoLocked, "lock")},
        {ExternalUnlockFailed, Notice(kExternalUnlockFailed)},
        {ConnectionSucceeded, Notice(kConnectionSucceeded, "check")},
        {ConnectionFailed, Notice(kConnectionFailed, "no-sync")},
        {VaultFull, Notice(kVaultFull)},
        {ImportOverfills, Notice(kImportOverfills, "import")},
        {SyncOverfills, Notice(kSyncOverfills, "sync")},
        {VaultKeptAside, Notice(kVaultKeptAside)},
        {VaultDamaged, Notice(kVaultDamaged)},
        {FolderNotMoved, Notice(kFolderNotMoved, "no-sync")},
        {SignOutFileKept, Notice(kSignOutFileKept)},
    };
}

}  // namespace

MessageTable MakeMessageTable(const Localization& localization) {
    MessageTable table = UntranslatedMessages();
    for (auto& [id, entry] : table) {
        entry.text = localization.Translate(entry.text);
        for (MessageOption& option : entry.options)
            option.label = localization.Translate(option.label);
    }
    return table;
}

}  // namespace keyfold
