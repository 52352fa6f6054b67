#include <stdexcept>
#include <thread>

#include <QCoreApplication>

#include "tests/bench/bench.h"
#include "tests/support/test_authority.h"
#include "tests/sync/folder/folder_rig.h"
#include "tests/sync/sync_device.h"
#include "tests/vault/sample_entries.h"

namespace keyfold {
namespace {

/// Apache gives a file that changed within the last second a weak validator, which never skips a read.
constexpr auto kStrongValidatorAfter = std::chrono::milliseconds(1100);
/// The two uploads differ by a round trip on the loopback, a hundredth of either, while one reading varies
/// from the next by a tenth or more on a busy machine, and the best of each comes from moments of their own.
constexpr int kRuns = 21;

void Require(bool holds) {
    if (!holds)
        throw std::runtime_error("an operation failed");
}

/// Counts the bytes of the vault's copy that go to the folder and come from it.
class CountingProvider final : public SyncProvider {
public:
    CountingProvider(std::shared_ptr<SyncProvider> inner, std::size_t& moved)
        : inner_(std::move(inner)), moved_(moved) {}

    [[nodiscard]] std::string_view Kind() const override { return inner_->Kind(); }
    void SetTokenCallback(TokenCallback callback) override { inner_->SetTokenCallback(std::move(callback)); }
    void SetTokens(std::string access, std::string refresh) override {
        inner_->SetTokens(std::move(access), std::move(refresh));
    }
    void SignOut() override { inner_->SignOut(); }
    Task<AsyncResult<bool>> EnsureSignedInAsync(bool interactive) override {
        return inner_->EnsureSignedInAsync(interactive);
    }
    Task<AsyncResult<bool>> UploadAsync(Bytes data, std::string name) override {
        moved_ += data.size();
        return inner_->UploadAsync(std::move(data), std::move(name));
    }
    Task<AsyncResult<Bytes>> DownloadAsync(std::string name) override {
        AsyncResult<Bytes> read = co_await inner_->DownloadAsync(std::move(name));
        moved_ += read.Succeeded() ? read.Value().size() : 0;
        co_return read;
    }
    Task<AsyncResult<bool>> DeleteAsync(std::string name) override {
        return inner_->DeleteAsync(std::move(name));
    }
    Task<AsyncResult<FileRead>> ReadIfChangedAsync(std::string name, std::string known_etag) override {
        AsyncResult<FileRead> read =
            co_await inner_->ReadIfChangedAsync(std::move(name), std::move(known_etag));
        moved_ += read.Succeeded() ? read.Value().data.size() : 0;
        co_return read;
    }

private:
    std::shared_ptr<SyncProvider> inner_;
    std::size_t& moved_;
};

/// The folder on Apache, through a provider that counts.
class CountedFolder final : public TargetRig {
public:
    explicit CountedFolder(const TestAuthority& authority) : folder_(authority) {}

    [[nodiscard]] SyncMode Target() const override { return SyncMode::TargetFolder; }
    [[nodiscard]] std::shared_ptr<SyncProvider> MakeProvider(const ProviderSurroundings& device) override {
        return std::make_shared<CountingProvider>(folder_.MakeProvider(device), moved);
    }
    void Configure(const ProviderSurroundings& device) override { folder_.Configure(device); }
    [[nodiscard]] std::optional<Bytes> ReadStored(const std::string& name) override {
        return folder_.ReadStored(name);
    }
    void Store(const std::string& name, ByteView content) override { folder_.Store(name, content); }
    void RevokeAccess() override { folder_.RevokeAccess(); }
    void SetOutOfOrder(bool out_of_order) override { folder_.SetOutOfOrder(out_of_order); }

    std::size_t moved = 0;

private:
    FolderRig folder_;
};

/// An edit that leaves something owed to the copy.
void Edit(SyncDevice& device) {
    EntryPtr& entry = device.Vault().Entries().front();
    entry->memo += "+";
    entry->Stamp(device.Vault().time.Now());
    device->pending.SetPendingUpload(true);
}

int Run(int argc, char** argv) {
    const TestAuthority authority;
    CountedFolder folder(authority);
    SyncDevice device(folder, authority.CaFile());
    Require(device.SignIn().Succeeded());
    device.Vault().Entries() = SampleEntries(10'000);
    Require(device.Vault().Save() == VaultStatus::Ok);
    Require(device.Await(device->remote.UploadIfPendingAsync()) == VaultStatus::Ok);

    Bench bench;
    // Both uploads start from the same state: after the same pause, in which other work takes the caches,
    // and with the copy just read. Only what each upload does then tells them apart.
    const auto ready = [&] {
        std::this_thread::sleep_for(kStrongValidatorAfter);
        Require(device.Await(device->remote.ReadCopyAsync()) == VaultStatus::Ok);
        Require(!device->pending.MergedEtag().empty());
        Edit(device);
    };
    const auto measure = [&](const std::string& name, const std::function<SyncResult()>& upload) {
        ready();
        folder.moved = 0;
        const double milliseconds = MillisecondsOf([&] { Require(upload() == VaultStatus::Ok); });
        bench.Record(name, milliseconds);
        bench.Record(name + ", bytes", static_cast<double>(folder.moved));
        return milliseconds;
    };
    const auto alone = [&] {
        return measure("upload alone", [&] {
            return device.Await([](SyncDevice* on) -> Task<SyncResult> {
                const auto hold = co_await (*on)->remote.HoldUploads();
                co_return co_await (*on)->remote.ReplaceCopyAsync(hold);
            }(&device));
        });
    };
    const auto after_read = [&] {
        return measure("upload after a read that still matches",
                       [&] { return device.Await(device->remote.UploadIfPendingAsync()); });
    };
    // Side by side, and each first in turn, so that what slows the machine for a while slows both.
    bool alone_first = true;
    bench.Trial(
        "uploads side by side",
        [&] {
            const double first = alone_first ? alone() : after_read();
            const double second = alone_first ? after_read() : alone();
            bench.Record("upload after a read / alone", alone_first ? second / first : first / second);
            alone_first = !alone_first;
        },
        kRuns);

    bench.Median("upload after a matching read / the upload alone: time", "upload after a read / alone",
                 AtMost(1.1));
    bench.Ratio("upload after a matching read / the upload alone: bytes",
                "upload after a read that still matches, bytes", "upload alone, bytes", AtMost(1.1));
    return bench.Run(argc, argv);
}

}  // namespace
}  // namespace keyfold

int main(int argc, char** argv) {
    const QCoreApplication application(argc, argv);
    return keyfold::Run(argc, argv);
}
