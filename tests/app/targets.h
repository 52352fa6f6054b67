#pragma once

#include <map>

#include "tests/app/device.h"
#include "tests/support/scripted_server.h"
#include "tests/sync/cloud/cloud_stand_in.h"
#include "tests/sync/folder/apache_peer.h"

namespace keyfold {

/// The servers behind some of a world's sync targets, and what they hold of its account. Make it before the
/// devices, which read the providers' addresses when they start.
class Targets {
public:
    /// By file name.
    using Contents = std::map<std::string, Bytes>;

    Targets(World& world, const std::vector<SyncMode>& targets);

    /// In the open sync-mode panel: chooses the target, signs in to it and waits for the switch to end.
    void Choose(Device& device, SyncMode target);
    void Choose(Device& device, const RemoteFolderAccount& folder);
    /// The whole first run, joining the target, up to the entry list.
    void FirstRun(Device& device, SyncMode target);
    /// The same, joining the folder at that address.
    void FirstRun(Device& device, const RemoteFolderAccount& folder);
    /// From the entry list and back to it.
    void Switch(Device& device, SyncMode target);

    [[nodiscard]] CloudStandIn& Cloud(SyncMode target) { return clouds_.at(target); }
    [[nodiscard]] ApachePeer& Folder() { return folder_.value(); }
    /// A stand-in in front of the folder, which passes every request on to it but those that a test makes
    /// fail. Made when first asked for.
    [[nodiscard]] ScriptedServer& Front();
    /// The folder's account, through the stand-in.
    [[nodiscard]] RemoteFolderAccount FrontAccount();

    /// From the entry list and back to it: the workbook that the export leaves on the target.
    [[nodiscard]] Bytes Export(Device& device, SyncMode target);
    /// From the entry list and back to it: puts the workbook on the target, imports it and gives the text of
    /// the message that tells how it went.
    QString Import(Device& device, SyncMode target, ByteView workbook);

    [[nodiscard]] Contents FilesAt(SyncMode target);
    void Write(SyncMode target, const std::string& name, ByteView content);
    /// Throws when there is no copy, or it does not load.
    [[nodiscard]] VaultStores CopyAt(SyncMode target);
    /// Sorted.
    [[nodiscard]] Titles TitlesAt(SyncMode target) { return SortedTitlesOf(CopyAt(target).entries.entries); }

    const std::string copy_name;
    const std::string workbook_name;

private:
    void Join(Device& device, const std::function<void()>& choose);

    World& world_;
    std::map<SyncMode, CloudStandIn> clouds_;
    std::optional<ApachePeer> folder_;
    std::optional<ScriptedServer> front_;
};

}  // namespace keyfold
