#pragma once

#include <map>

#include "tests/app/device.h"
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
    /// The whole first run, joining the target, up to the entry list.
    void FirstRun(Device& device, SyncMode target);
    /// From the entry list and back to it.
    void Switch(Device& device, SyncMode target);

    [[nodiscard]] CloudStandIn& Cloud(SyncMode target) { return clouds_.at(target); }
    [[nodiscard]] ApachePeer& Folder() { return folder_.value(); }

    [[nodiscard]] Contents FilesAt(SyncMode target);
    void Write(SyncMode target, const std::string& name, ByteView content);
    /// Throws when there is no copy, or it does not load.
    [[nodiscard]] VaultStores CopyAt(SyncMode target);
    /// Sorted.
    [[nodiscard]] Titles TitlesAt(SyncMode target) { return SortedTitlesOf(CopyAt(target).entries.entries); }

    const std::string copy_name;
    const std::string workbook_name;

private:
    World& world_;
    std::map<SyncMode, CloudStandIn> clouds_;
    std::optional<ApachePeer> folder_;
};

}  // namespace keyfold
