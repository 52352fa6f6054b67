// The linker sends this program's `open` through the wrapper at the end of this file.

#include <cerrno>
#include <mutex>

#include <fcntl.h>
#include <gmock/gmock.h>

#include "platform/files.h"
#include "platform/preference_store.h"
#include "sealing/compression_util.h"
#include "tests/app/device.h"
#include "tests/sealing/test_tables.h"
#include "tests/support/fixtures.h"
#include "vault/format/vault_format.h"
#include "vault/remote/owed_upload.h"

namespace keyfold {
namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

/// While it lives, the first opening of a file of that name fails, on whichever thread it comes.
class FaultyOpen {
public:
    // `OutOfMemory` comes out of the opening as `std::bad_alloc`, `Denied` as an ordinary failed
    // `open` with `EACCES`.
    enum class Fault { OutOfMemory, Denied };

    // One fault can be armed at a time: a second object would replace the first one's, and the end
    // of either would disarm both.
    FaultyOpen(std::string name, Fault fault) {
        const std::scoped_lock lock(mutex);
        armed.emplace(std::move(name), fault);
    }
    // Disarms a fault that never struck, so that it cannot hit a later opening.
    ~FaultyOpen() {
        const std::scoped_lock lock(mutex);
        armed.reset();
    }
    // A copy would disarm the shared fault when it died, while the first object still lives.
    FaultyOpen(const FaultyOpen&) = delete;
    FaultyOpen& operator=(const FaultyOpen&) = delete;

    /// True, with `errno` set, when this opening is denied; throws when it runs out of memory.
    static bool Strikes(const char* path) {
        const std::scoped_lock lock(mutex);
        // Compares the last part of the path alone: `vault.dat` matches in whatever folder it
        // lies, but a longer name that merely contains it does not.
        if (!armed || fs::path(path).filename() != armed->first)
            return false;
        const Fault fault = armed->second;
        // Disarmed before the fault is raised, so the next opening of the same name goes through.
        armed.reset();
        if (fault == Fault::OutOfMemory)
            throw std::bad_alloc();
        errno = EACCES;
        return true;
    }

private:
    static inline std::mutex mutex;
    static inline std::optional<std::pair<std::string, Fault>> armed;
};

// Starts from a saved vault with two entries, which the tests then make unreadable, or surround
// with bad side files, between two starts.
class UnreadVault : public testing::Test {
protected:
    void SetUp() override {
        device_.FirstRun();
        device_.AddEntry("bank");
        device_.AddEntry("broker");
    }

    // The order of a directory listing is unspecified, so tests check that there is one such file
    // before they look at the first.
    [[nodiscard]] std::vector<fs::path> KeptAside() const {
        std::vector<fs::path> kept;
        for (const fs::path& file : fs::directory_iterator(device_.DataFolder())) {
            if (file.filename().string().starts_with("vault-unreadable-"))
                kept.push_back(file);
        }
        return kept;
    }

    [[nodiscard]] std::string Log() { return ReadText(device_->vault.log.Path()); }

    // Declared before the device, which is built from it and must be destroyed first.
    World world_;
    Device device_{world_};
};

// Each round ends with the kept file back in place as the vault, so the next one starts from the
// same two entries.
TEST_F(UnreadVault, IsKeptAsideAndNamedBeforeTheFirstRunSavesAndCanBeTakenBack) {
    const std::vector<std::pair<const char*, FaultyOpen::Fault>> cases = {
        {OwedUpload::kFileName, FaultyOpen::Fault::OutOfMemory},
        {"vault.dat", FaultyOpen::Fault::OutOfMemory},
        {"vault.dat", FaultyOpen::Fault::Denied},
    };
    for (const auto& [name, fault] : cases) {
        SCOPED_TRACE(std::string(name) + (fault == FaultyOpen::Fault::Denied ? " denied" : " out of memory"));
        device_.WaitForUpload();
        const Bytes intact = ReadBytes(device_->vault.file.Path());
        // Armed before the restart, since the start is what opens the files. The `optional` lets
        // it be disarmed midway, and builds it in place because it cannot be copied.
        std::optional<FaultyOpen> faulty(std::in_place, name, fault);
        device_.Restart();
        device_.WaitUntil([&] { return device_.Message().has_value(); }, "a message");
        // Answers whichever message came; what counts is that its text names the kept file, which
        // is compared below.
        const QString message = device_.Answer(*device_.Message());
        // Disarmed before the first run, which must be able to save its new vault.
        faulty.reset();

        device_.FirstRun();
        EXPECT_THAT(device_.SavedTitles(), IsEmpty());
        const std::vector<fs::path> kept = KeptAside();
        ASSERT_EQ(kept.size(), 1);
        EXPECT_EQ(ReadBytes(kept[0]), intact);
        EXPECT_THAT(message.toStdString(), HasSubstr(kept[0].string()));

        // Replaces the empty vault that the first run has just saved, and leaves nothing aside.
        fs::rename(kept[0], device_->vault.file.Path());
        device_.Restart();
        device_.Unlock();
        EXPECT_THAT(device_.ListedTitles(), ElementsAre("bank", "broker"));
        EXPECT_THAT(KeptAside(), IsEmpty());
    }
}

TEST_F(UnreadVault, DamageIsToldApartFromOtherTablesAndTheFileKeepsOneNameAcrossStarts) {
    device_.WaitForUpload();
    const Bytes intact = ReadBytes(device_->vault.file.Path());
    // The last byte of the file is the checksum, and the sealed container is what comes before it:
    // of 101 bytes, the first 100 are opened.
    const Bytes compressed = device_->sealer.Open(ByteView(intact).first(intact.size() - 1)).value();
    const auto checked = [](Bytes container) {
        VaultFormat::AppendChecksum(container);
        return container;
    };
    const auto sealed = [&](ByteView plain) { return checked(device_->sealer.Seal(plain).value()); };

    // Where the check byte sees it: elsewhere, a flip may as well break the container, which then reads as
    // one that other tables sealed.
    Bytes flipped = intact;
    // The last byte of the container, just before the checksum: index 99 of 101 bytes. One bit
    // changes and the checksum stays, so the two no longer agree.
    flipped[flipped.size() - 2] ^= 0x10;
    Bytes garbled = compressed;
    // Changed beneath the seal and sealed anew, so the container opens and its checksum is right;
    // the damage shows only in what is inside.
    garbled[garbled.size() / 2] ^= 0xff;
    SealingTables tables = TestTables();
    tables.magic[0] ^= 1;
    tables.mask_table[0] ^= 1;
    const Bytes fixed(16, 7);
    // Whole and with a right checksum, but not to be opened with the device's tables, which is why
    // another message is expected. The fixed inputs make the bytes the same on every run.
    const Bytes other_tables = checked(SealedBlob(tables).SealWith(compressed, fixed, fixed, fixed).value());

    const std::vector<std::tuple<const char*, Bytes, MessageId>> cases = {
        {"a byte flipped", flipped, MessageId::VaultDamaged},
        {"compressed data garbled under a right checksum", sealed(garbled), MessageId::VaultDamaged},
        {"no vault inside", sealed(CompressionUtil::Compress(AsBytes("{\"Entries\": ["))),
         MessageId::VaultDamaged},
        {"sealed under other tables", other_tables, MessageId::VaultKeptAside},
    };
    for (const auto& [what, content, expected] : cases) {
        SCOPED_TRACE(what);
        Files::WriteAtomically(device_->vault.file.Path(), content);
        // If the second start kept the file under a new name, two files would be counted here.
        for (int start = 0; start < 2; ++start) {
            device_.Restart();
            device_.WaitUntil([&] { return device_.Message().has_value(); }, "a message");
            ASSERT_EQ(device_.Message(), expected);
            // Looked up before the message is answered: the file must already be aside when the
            // owner reads of it.
            const std::vector<fs::path> kept = KeptAside();
            ASSERT_EQ(kept.size(), 1);
            EXPECT_THAT(device_.Answer(expected).toStdString(), HasSubstr(kept[0].string()));
            EXPECT_EQ(ReadBytes(kept[0]), content);
        }
        // The next case must again count one file.
        fs::remove(KeptAside().front());
    }
}

TEST_F(UnreadVault, SideFilesBeyondTheirBoundsAreRefusedWithTheReasonAndTheVaultOpens) {
    // Pads a valid record with spaces, which JSON allows at its end, to one byte more than the
    // bound: a bound of 100 gives 101 bytes. Size is then the one reason to refuse it. The record
    // must itself be no longer than the bound.
    const auto beyond = [](std::string_view record, std::size_t bound) {
        std::string text(record);
        text.resize(bound + 1, ' ');
        return text;
    };
    Files::WriteAtomically(device_->vault.file.OwedPath(),
                           AsBytes(beyond(R"({"Target":"","Owed":true})", OwedUpload::kLargestFile)));
    Files::WriteAtomically(
        device_.DataFolder() / "preferences.json",
        AsBytes(beyond(R"({"Keyfold.Preferences.KeyfoldVault.DarkMode":1})", PreferenceStore::kLargestFile)));
    device_.Restart();
    device_.Unlock();

    EXPECT_THAT(device_.ListedTitles(), ElementsAre("bank", "broker"));
    // The padded file asks for dark mode, so a light theme shows that its content was not taken
    // over.
    EXPECT_FALSE(device_->presentation.theme.IsDark());
    const std::string log = Log();
    for (const char* file : {"upload-owed.json", "preferences.json"})
        EXPECT_THAT(log, HasSubstr(std::string("File too large [") + (device_.DataFolder() / file).string()));
}

}  // namespace

// The linker's `--wrap=open` binds this name to the real `open`. C linkage gives both functions
// their plain symbol names in spite of the namespace.
extern "C" int __real_open(const char* path, int flags, mode_t mode);
// `Strikes` has set `errno` by the time -1 is returned; its `bad_alloc` passes through to the
// caller of `open`.
extern "C" int __wrap_open(const char* path, int flags, mode_t mode) {
    return FaultyOpen::Strikes(path) ? -1 : __real_open(path, flags, mode);
}

}  // namespace keyfold
