#include "tests/app/targets.h"

#include "tests/sealing/test_tables.h"
#include "tests/sync/cloud/test_browser.h"
#include "vault/format/vault_format.h"
#include "vault/vault_names.h"

namespace keyfold {
namespace {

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

void Targets::Choose(Device& device, SyncMode target) {
    if (target == SyncMode::TargetNone) {
        device.Click("targetNone");
    } else if (target == SyncMode::TargetFolder) {
        device.EnterFolder(Folder().Account());
        device.Answer(MessageId::ConnectionSucceeded);
    } else {
        device.Click("target" + QString::fromStdString(CloudStandIn::LetterOf(target)).toUpper());
        for (const QString& page : std::exchange(device.desktop.opened, {})) {
            VirtualScheduler& scheduler = device.GetScheduler();
            scheduler.Await(Browse(scheduler, QUrl(page).toEncoded().toStdString(), world_.config.ca_file));
        }
    }
    device.WaitFor("targetNone");
}

void Targets::FirstRun(Device& device, SyncMode target) {
    device.BeginFirstRun();
    device.ChooseLockMode(LockMode::AppPassword);
    Choose(device, target);
    device.Click("syncModeConfirm");
    device.WaitFor("entryList");
    device.WaitForUpload();
}

void Targets::Switch(Device& device, SyncMode target) {
    device.OpenSettings();
    device.Click("settingsSyncTarget");
    Choose(device, target);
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
    return VaultFormat::Load(FilesAt(target).at(copy_name), sealer).stores.value();
}

}  // namespace keyfold
