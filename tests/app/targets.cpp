/*
 * Drives devices through their own screens to join, switch, export and import, and reads or writes
 * the files that the sync targets then hold. The constructor starts a server for the folder and
 * one for each cloud target it is given; calls that use the folder or a cloud throw if that target
 * was not among them. Both forms of `FirstRun` go through `Join`, which takes the choice of target
 * as a callback. Reading goes through `FilesAt`, on which `Export` and `CopyAt` build.
 */
#include "tests/app/targets.h"

#include <QUrl>

#include "tests/sealing/test_tables.h"
#include "tests/sync/cloud/test_browser.h"
#include "vault/format/vault_format.h"
#include "vault/remote/vault_names.h"

namespace keyfold {
namespace {

// Just the name is filled in: both file names below are derived from this record.
const AppRecord kOwner{.name = World::kAccount};

}  // namespace

Targets::Targets(World& world, const std::vector<SyncMode>& targets)
    : copy_name(VaultNames::GetDataFileName(&kOwner)),
      workbook_name(VaultNames::GetExportFileName(&kOwner)),
      world_(world) {
    TestSealedBlob sealer;
    for (const SyncMode target : targets) {
        if (target == SyncMode::TargetFolder) {
            folder_.emplace(world.authority.Issue());
        } else {
            clouds_.try_emplace(target, target, world.authority.Issue());
            Cloud(target).Describe(world.config.providers, sealer);
        }
    }
}

void Targets::Choose(Device& device, const RemoteFolderAccount& folder) {
    device.EnterFolder(folder);
    device.Answer(MessageId::ConnectionSucceeded);
    device.WaitFor("targetNone");
}

void Targets::Choose(Device& device, SyncMode target) {
    if (target == SyncMode::TargetNone) {
        device.Click("targetNone");
    } else if (target == SyncMode::TargetFolder) {
        Choose(device, Folder().Account());
        return;
    } else {
        // A letter `d` would give the button `targetD`.
        device.Click("target" + QString::fromStdString(CloudStandIn::LetterOf(target)).toUpper());
        // Taking the pages out leaves the list empty, so a later sign-in on the same device does
        // not visit them again.
        for (const QString& page : std::exchange(device.desktop.opened, {})) {
            VirtualScheduler& scheduler = device.GetScheduler();
            scheduler.Await(Browse(scheduler, QUrl(page).toEncoded().toStdString(), world_.config.ca_file));
        }
    }
    device.WaitFor("targetNone");
}

void Targets::FirstRun(Device& device, SyncMode target) {
    Join(device, [&] { Choose(device, target); });
}

void Targets::FirstRun(Device& device, const RemoteFolderAccount& folder) {
    Join(device, [&] { Choose(device, folder); });
}

void Targets::Join(Device& device, const std::function<void()>& choose) {
    device.BeginFirstRun();
    device.ChooseLockMode(LockMode::AppPassword);
    choose();
    device.Click("syncModeConfirm");
    device.WaitFor("entryList");
    device.WaitForUpload();
}

ScriptedServer& Targets::Front() {
    if (!front_) {
        // Made once and then kept, so replies that a test has scripted outlast further calls.
        front_.emplace(world_.authority.Issue());
        front_->PassOnTo(QUrl(QString::fromStdString(Folder().Account().url)).port());
    }
    return *front_;
}

RemoteFolderAccount Targets::FrontAccount() {
    RemoteFolderAccount account = Folder().Account();
    // The address alone changes; the credentials stay those of the folder, since the server behind
    // the front checks them.
    account.url = Front().Url("/") + ApachePeer::kFolder;
    return account;
}

Bytes Targets::Export(Device& device, SyncMode target) {
    device.OpenSettings();
    device.Click("settingsExport");
    device.Answer(MessageId::ConfirmExport, MessageChoice::First);
    device.Answer(MessageId::ExportFinished);
    device.LeaveSettings();
    // Throws when the export left no workbook under this name.
    return FilesAt(target).at(workbook_name);
}

QString Targets::Import(Device& device, SyncMode target, ByteView workbook) {
    // Must come before the import, which reads the workbook from the target and would otherwise
    // find an older one or none.
    Write(target, workbook_name, workbook);
    device.OpenSettings();
    device.Click("settingsImport");
    device.Answer(MessageId::ConfirmImport, MessageChoice::First);
    QString said = device.Answer(MessageId::ImportFinished);
    device.LeaveSettings();
    return said;
}

void Targets::Switch(Device& device, SyncMode target) {
    device.OpenSettings();
    device.Click("settingsSyncTarget");
    Choose(device, target);
    // Closes the sync-mode panel first, since `Choose` ends with that panel still open.
    device.Click("settingsBack");
    device.LeaveSettings();
}

Targets::Contents Targets::FilesAt(SyncMode target) {
    const bool is_folder = target == SyncMode::TargetFolder;
    Contents files;
    for (const std::string& name : is_folder ? Folder().List() : Cloud(target).Names()) {
        // Apache may not yet have removed the temporary file of an upload that broke off.
        if (!name.starts_with('.'))
            files[name] = (is_folder ? Folder().Read(name) : Cloud(target).Read(name)).value();
    }
    return files;
}

void Targets::Write(SyncMode target, const std::string& name, ByteView content) {
    if (target == SyncMode::TargetFolder)
        Folder().Write(name, content);
    else
        Cloud(target).Write(name, content);
}

VaultStores Targets::CopyAt(SyncMode target) {
    TestSealedBlob sealer;
    // The map is a temporary that lives to the end of this statement, so the bytes are loaded
    // within it and not held by reference.
    return VaultFormat::Load(FilesAt(target).at(copy_name), sealer).stores.value();
}

}  // namespace keyfold
