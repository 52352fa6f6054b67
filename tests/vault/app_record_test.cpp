#include "vault/app_record.h"

#include <gmock/gmock.h>

#include "tests/vault/vault_rig.h"
#include "vault/password_util.h"
#include "vault/remote/vault_names.h"

namespace keyfold {
namespace {

TEST(AppRecordTest, OnlyAChangeMakesItDirty) {
    AppRecord record{.name = "name"};
    record.SetName("name");
    record.SetSyncProviderA(false);
    record.SetLockMode(LockMode::EmailCode);
    record.SetAutoLockIndex(0);
    record.NewVaultId();
    EXPECT_FALSE(record.IsDirty());
    EXPECT_EQ(record.vault_id.size(), 30);
    EXPECT_FALSE(record.SameVaultId(""));
    EXPECT_TRUE(AppRecord().SameVaultId(""));

    record.SetSecretText("");
    record.SetName("name");
    EXPECT_TRUE(record.IsDirty());
}

TEST(AppRecordTest, LockModeThatCannotWorkBecomesTheEmailedCode) {
    const std::vector<std::tuple<LockMode, std::optional<std::string>, LockMode>> cases = {
        {LockMode::AppPassword, "password", LockMode::AppPassword},
        {LockMode::AppPassword, "", LockMode::EmailCode},
        {LockMode::AppPassword, std::nullopt, LockMode::EmailCode},
        {LockMode::External, "password", LockMode::EmailCode},
    };
    for (const auto& [stored, password, effective] : cases) {
        AppRecord record{stored, password};
        EXPECT_EQ(record.GetLockMode(), effective);
        EXPECT_EQ(record, (AppRecord{effective, password}));
    }
}

TEST(AppStateTest, ActiveProviderFollowsTheFlagsInTheirOrder) {
    VaultRig rig;
    const SyncProvider* provider_a = &rig.Fake(SyncMode::TargetA);
    rig->state.EnsureProviders();
    EXPECT_EQ(&rig->state.GetActiveProvider(), provider_a);

    rig.Open();
    EXPECT_FALSE(rig.Record().AnySyncTarget());
    for (const auto& [set, target] : {std::pair(&AppRecord::SetSyncProviderA, SyncMode::TargetA),
                                      std::pair(&AppRecord::SetSyncRemoteFolder, SyncMode::TargetFolder),
                                      std::pair(&AppRecord::SetSyncProviderC, SyncMode::TargetC),
                                      std::pair(&AppRecord::SetSyncProviderB, SyncMode::TargetB)}) {
        (rig.Record().*set)(true);
        EXPECT_TRUE(rig.Record().AnySyncTarget());
        EXPECT_EQ(&rig->state.GetActiveProvider(), &rig.Fake(target));
    }
}

TEST(VaultNamesTest, RemoteNamesIgnoreCaseAndBlanksAndFallBackWithoutAnAccount) {
    const AppRecord owner{.name = " Owner@Example.ORG\t"};
    EXPECT_EQ(VaultNames::GetDataFileName(&owner), "keyfold-9057178f1b2d7232.dat");
    EXPECT_EQ(VaultNames::GetExportFileName(&owner), "keyfold-9057178f1b2d7232.xlsx");

    const AppRecord nobody{.name = " "};
    EXPECT_EQ(VaultNames::GetDataFileName(&nobody), "vault.dat");
    EXPECT_EQ(VaultNames::GetExportFileName(nullptr), "vault.xlsx");
}

TEST(GenerateTest, EachLevelHasItsLengthAndItsShareOfEachSet) {
    using namespace PasswordUtil;
    struct Shape {
        int level, length, most_second, most_third;
    };
    for (const Shape shape : {Shape{0, 10, 0, 0}, {1, 12, 4, 0}, {2, 14, 4, 3}, {10, 30, 4, 3}}) {
        int most_second = 0;
        int most_third = 0;
        for (int i = 0; i < 300; ++i) {
            const std::string text = Generate(shape.level);
            const auto count = [&](std::string_view set) -> int {
                return std::ranges::count_if(text, [&](char c) { return set.find(c) != set.npos; });
            };
            ASSERT_EQ(text.size(), shape.length);
            ASSERT_EQ(count(kBaseSet) + count(kSecondSet) + count(kThirdSet), shape.length);
            most_second = std::max(most_second, count(kSecondSet));
            most_third = std::max(most_third, count(kThirdSet));
        }
        EXPECT_EQ(most_second, shape.most_second);
        EXPECT_EQ(most_third, shape.most_third);
    }
}

}  // namespace
}  // namespace keyfold
