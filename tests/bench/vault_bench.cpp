#include <algorithm>
#include <ctime>
#include <ranges>
#include <stdexcept>

#include <QCoreApplication>
#include <QTimer>

#include "platform/files.h"
#include "platform/random.h"
#include "sealing/compression_util.h"
#include "sealing/crypto.h"
#include "tests/bench/bench.h"
#include "tests/support/fixtures.h"
#include "tests/vault/sample_entries.h"
#include "tests/vault/vault_rig.h"
#include "vault/format/payload.h"
#include "vault/format/vault_json.h"
#include "vault/remote/vault_names.h"

namespace keyfold {
namespace {

/// Two frames at 60 per second: one may be missed, not more.
constexpr double kLongestFrameMilliseconds = 33;

void Require(bool holds) {
    if (!holds)
        throw std::runtime_error("an operation failed");
}

double ThreadMilliseconds() {
    timespec used{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &used);
    return 1000 * ToSeconds(std::chrono::seconds(used.tv_sec) + Duration(used.tv_nsec));
}

/// Records an operation's whole time, and the main thread's part of it.
void TimeOperation(Bench& bench, const std::string& name, const std::function<VaultStatus()>& operation) {
    const double before = ThreadMilliseconds();
    bench.Record(name, MillisecondsOf([&] { Require(operation() == VaultStatus::Ok); }));
    bench.Record(name + ", main thread", ThreadMilliseconds() - before);
}

/// The longest that the main thread stays away from its events while `operation` runs, as a frame would wait.
double LongestFrame(VaultRig& rig, const std::function<Task<VaultStatus>()>& operation) {
    using Clock = std::chrono::steady_clock;
    Clock::time_point last = Clock::now();
    double longest = 0;
    const auto tick = [&] {
        const Clock::time_point now = Clock::now();
        longest = std::max(longest, std::chrono::duration<double, std::milli>(now - last).count());
        last = now;
    };
    QTimer ticks;
    QObject::connect(&ticks, &QTimer::timeout, tick);
    ticks.start(0);
    last = Clock::now();
    Require(rig.Await(operation()) == VaultStatus::Ok);
    tick();
    return longest;
}

/// The same entries as another device has them: of each hundred, one edited, one deleted and one added.
EntryStore Diverged(const EntryList& entries) {
    EntryStore other{.entries = DeepCopy(entries)};
    for (std::size_t i = 0; i < other.entries.size(); i += 100) {
        other.entries[i]->memo += "edited";
        other.entries[i]->modified += 1s;
        other.entries[i + 1]->AssignNewId();
    }
    return other;
}

/// The copy of another device that deleted every tenth entry.
EntryStore WithMarkers(const EntryList& entries, std::size_t markers) {
    EntryStore other{.entries = DeepCopy(entries)};
    for (std::size_t i = 0; i < markers; ++i) {
        EntryPtr& deleted = other.entries[i * (entries.size() / markers)];
        other.markers.push_back(MarkerFor(*deleted, deleted->modified + 1s));
        deleted = nullptr;
    }
    std::erase(other.entries, nullptr);
    return other;
}

/// The merge backup as it stands after `count` removals today.
std::string BackupOf(int count, Timestamp now) {
    std::vector<VaultJson::RemovedEntry> removed;
    for (const EntryPtr& entry : SampleEntries(count))
        removed.push_back({.removed = now, .entry = *entry});
    return VaultJson::Write(removed);
}

/// The vault as another device has uploaded it after deleting `deleted`.
Bytes CopyWithout(VaultRig& rig, const EntryPtr& deleted) {
    VaultStores copy{.settings = *rig->state.Settings(), .entries = *rig->state.Entries()};
    std::erase(copy.entries.entries, deleted);
    copy.entries.markers.push_back(MarkerFor(*deleted, deleted->modified + 1s));
    return VaultFormat::BuildSaveBlob(std::move(copy), rig.sealer).blob;
}

void AddTrials(Bench& bench, VaultRig& rig, const std::string& size, int count) {
    rig.Open(SyncMode::TargetA);
    rig.Entries() = SampleEntries(count);
    Require(rig.Save() == VaultStatus::Ok);

    bench.Trial("save " + size,
                [&, size] { TimeOperation(bench, "save " + size, [&] { return rig.Save(); }); });
    bench.Trial("save " + size + ", longest frame", [&, size] {
        bench.Record("save " + size + ", longest frame",
                     LongestFrame(rig, [&] { return rig->local.SaveAsync(); }));
    });
    bench.Time("load " + size, [&] { Require(rig.Load() == VaultStatus::Ok); });
    bench.Time("search " + size, [&] { Require(!rig->state.Entries()->Search("銀行 1").empty()); });
    // A merge adds what it removes to the backup of the month, which a bench that merges again and again
    // would fill as no user does.
    bench.Trial("merge " + size, [&, size, other = Diverged(rig.Entries())] {
        std::filesystem::remove(rig->merger.BackupPath());
        EntryStore local = *rig->state.Entries();
        bench.Record("merge " + size, MillisecondsOf([&] {
                         Require(rig.Await(rig->merger.Merge([&] { return &local; }, other)));
                     }));
    });
}

/// What no vault could go below: the same payload through the bare libraries and the disk.
void AddFloors(Bench& bench, VaultRig& rig) {
    const Bytes key = Random::Draw(Crypto::kAes128KeySize);
    const std::filesystem::path file = rig.folder / "floor";
    const auto save = [=, payload = VaultFormat::SerializeStores(rig.OnDisk())] {
        Files::WriteAtomically(file, Crypto::Encrypt(CompressionUtil::Compress(payload), key, key));
    };
    save();
    bench.Time("save floor", save);
    bench.Time("load floor", [=] {
        Require(!CompressionUtil::Decompress(Crypto::Decrypt(ReadBytes(file), key, key)).empty());
    });
}

int Run(int argc, char** argv) {
    Bench bench;
    VaultRig small;
    VaultRig large;
    AddTrials(bench, small, "small", 10'000);
    AddTrials(bench, large, "large", 100'000);
    AddFloors(bench, small);
    bench.Trial("merge of a copy with 1,000 markers", [&, other = WithMarkers(small.Entries(), 1'000)] {
        std::filesystem::remove(small->merger.BackupPath());
        EntryStore local = *small->state.Entries();
        bench.Record("merge of a copy with 1,000 markers", MillisecondsOf([&] {
                         Require(small.Await(small->merger.MergeCopy([&] { return &local; }, other,
                                                                     EntryMerger::Objects::Updated)) ==
                                 MergeOutcome::Merged);
                     }));
    });
    bench.Trial("sync merge beside a backup of 20,000, longest frame", [&, backup = BackupOf(
                                                                               20'000, small.time.Now())] {
        Files::WriteAtomically(small->merger.BackupPath(), AsBytes(backup));
        const EntryPtr deleted = small.AddEntry("deleted elsewhere");
        (*small.Fake().files)[VaultNames::GetDataFileName(&small.Record())] = CopyWithout(small, deleted);
        // The copy is another device's, however alike their stamps.
        small->pending.SetUploadedStamp(std::nullopt);
        bench.Record("sync merge beside a backup of 20,000, longest frame",
                     LongestFrame(small, [&] { return StatusOf(small->remote.ReadCopyAsync()); }));
        Require(std::ranges::find(small.Entries(), deleted) == small.Entries().end());
        small.Await(small->local.WaitForSaves());
    });
    bench.Trial("upload", [&] {
        // Something the copy lacks, or the read before the upload would find nothing to send. A newer time
        // on an old entry need not be that, once another trial has loaded the vault again.
        small.AddEntry("new");
        const std::size_t calls = small.Fake().calls.size();
        TimeOperation(bench, "upload",
                      [&] { return small.Await(StatusOf(small->remote.MarkAndUploadAsync())); });
        const auto uploads =
            std::ranges::count_if(small.Fake().calls | std::views::drop(calls),
                                  [](const std::string& call) { return call.starts_with("upload "); });
        Require(uploads == 1);
    });

    bench.Ratio("save / (deflate + AES + write and flush)", "save small", "save floor", AtMost(1.35));
    bench.Ratio("load / (read + AES + inflate)", "load small", "load floor", AtMost(3.5));
    bench.Ratio("main thread's share of a save", "save small, main thread", "save small", AtMost(0.1));
    bench.Ratio("main thread's share of an upload", "upload, main thread", "upload", AtMost(0.1));
    bench.Ratio("search / load", "search small", "load small", AtMost(0.15));
    bench.Ratio("merge / load", "merge small", "load small", AtMost(1));
    bench.Ratio("merge of a copy with 1,000 markers / load", "merge of a copy with 1,000 markers",
                "load small", AtMost(1));
    bench.Value("longest frame while a save runs, 100,000 entries", "save large, longest frame", "ms",
                AtMost(kLongestFrameMilliseconds));
    bench.Value("longest frame while a sync merge removes one entry beside a backup of 20,000",
                "sync merge beside a backup of 20,000, longest frame", "ms",
                AtMost(kLongestFrameMilliseconds));
    for (const std::string work : {"save", "load", "search", "merge"})
        bench.Ratio(work + ": 100,000 entries / 10,000", work + " large", work + " small", AtMost(15));
    return bench.Run(argc, argv);
}

}  // namespace
}  // namespace keyfold

int main(int argc, char** argv) {
    const QCoreApplication application(argc, argv);
    return keyfold::Run(argc, argv);
}
