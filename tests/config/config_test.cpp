/*
 * Checks how the configuration file and the file of sealing tables are loaded, initialised and
 * edited, with most cases on bad input. Each test puts files into the fixture's installation,
 * calls the loader or editor on its paths, and looks at the result or the error. Errors are
 * matched by one shared matcher, which fixes their shape as well as their words. The tests that
 * run through lists of faults also check that a refused file keeps its text.
 */
#include <gmock/gmock.h>

#include "config/config_file.h"
#include "config/sealing_file.h"
#include "tests/config/test_installation.h"
#include "tests/sealing/test_tables.h"
#include "tests/support/fixtures.h"

namespace keyfold {
namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;
using testing::HasSubstr;

// Matches a call that throws a ConfigError whose message starts with the file's path and a colon,
// holds `words` and stays on one line.
auto FailsNaming(const fs::path& file, const std::string& words) {
    return testing::ThrowsMessage<ConfigError>(
        AllOf(testing::StartsWith(file.string() + ": "), HasSubstr(words), Not(HasSubstr("\n"))));
}

/// A sound provider B, but for `overrides`: of two members of one name the first counts.
std::string ProviderB(const std::string& overrides) {
    // `overrides` goes in front so that it wins over the sound member of the same name. A comma
    // follows it, so it cannot be empty: a caller with nothing to change passes a harmless member
    // instead.
    return R"({"providers": {"b": {)" + overrides + R"(, "authorizeUrl": "https://b.test/auth?x=1",
        "tokenUrl": "https://b.test/token", "uploadUrl": "https://b.test/up", "downloadUrl": "https://b.test/down",
        "deleteUrl": "https://127.0.0.1:8443/delete", "argumentHeader": "Call-Arg", "clientId": "id",
        "loopbackPorts": [1, 2, 65535]}}})";
}

class ConfigTest : public testing::Test, public TestInstallation {
protected:
    // These two are members without the braces around them, so a test can append more before it
    // closes the object. The second is built from the first and has to be declared after it.
    const std::string magic = R"("magic": ")" + VectorText("tables", "magic") + '"';
    const std::string sound_tables = magic + R"(, "maskTable": ")" + VectorText("tables", "maskTable") + '"';
    const EncipheredMailSettings mail{"text", "long enough", "password"};
};

TEST_F(ConfigTest, LoadsTheTablesThatTheFileSupplies) {
    const Bytes keys(SealingTables::kTripleTableSize, 7);
    Write(paths.sealing_file, "{" + sound_tables + R"(, "keyTable": ")" + ToBase64(keys) + R"("})");
    const SealingTables tables = SealingFile::Load(paths);
    // Opening a known container shows that the magic and the mask table have arrived. The key
    // table is compared directly, and the IV table, which the file leaves out, stays empty.
    EXPECT_TRUE(SealedBlob(tables).Open(VectorBytes("sealedContainer", "container")));
    EXPECT_EQ(tables.key_table, keys);
    EXPECT_EQ(tables.iv_table, Bytes());
}

TEST_F(ConfigTest, DamagedTablesAreNamedAndNeverReplaced) {
    // An empty file counts as damaged, not as missing. "AAAA" is sound Base64 but gives three
    // bytes, one too few for the magic.
    const std::pair<std::string, std::string> cases[] = {
        {"", "line 1 is not valid JSON"},
        {"[]", "does not hold a JSON object"},
        {R"({"magic": 4})", R"("magic" must be a text)"},
        {R"({"magic": "AAAA"})", R"("magic" must be 4 bytes)"},
        {"{" + magic + "}", R"("maskTable" is missing. Restore the file)"},
        {"{" + magic + R"(, "maskTable": "!"})", R"("maskTable" must be 100 bytes)"},
        {"{" + sound_tables + R"(, "ivTable": "AAAA"})", R"("ivTable" must be 16384 bytes)"},
    };
    for (const auto& [text, words] : cases) {
        Write(paths.sealing_file, text);
        EXPECT_THAT([&] { (void)SealingFile::Load(paths); }, FailsNaming(paths.sealing_file, words));
        // Initialising must refuse as well, since it would otherwise write new tables over a file
        // that may still be repaired.
        EXPECT_THAT([&] { SealingFile::Initialise(paths); }, FailsNaming(paths.sealing_file, words));
        EXPECT_EQ(ReadText(paths.sealing_file), text);
    }
}

TEST_F(ConfigTest, TheAdviceForMissingTablesDependsOnWhetherAVaultExists) {
    const auto load = [&] { (void)SealingFile::Load(paths); };
    EXPECT_THAT(load, FailsNaming(paths.sealing_file, "keyfold-setup init"));
    // The file only has to exist for the advice to change; its content is no real vault.
    Write(paths.vault_file, "vault");
    EXPECT_THAT(load, FailsNaming(paths.sealing_file, "Restore the file"));
}

TEST_F(ConfigTest, AFileThatCannotBeReadIsNotTakenForAMissingOne) {
    const auto expect_refused = [&] {
        EXPECT_THAT([&] { (void)ConfigFile::Load(paths); }, FailsNaming(paths.config_file, "cannot be read"));
        EXPECT_THAT([&] { SealingFile::Initialise(paths); },
                    FailsNaming(paths.sealing_file, "cannot be read"));
    };
    // A folder can be opened but not read as a file. The link leads nowhere, so opening it reports
    // that nothing is there, although the name itself exists.
    Files::CreateFolder(paths.config_file);
    fs::create_symlink(home / "unmounted/sealing.json", paths.sealing_file);
    expect_refused();

    // Neither waits for a writer.
    fs::remove(paths.config_file);
    // This removes the link itself, not what it points to, and so frees the name for the pipe.
    fs::remove(paths.sealing_file);
    // Opening a pipe for reading normally blocks until someone writes, so a loader that did this
    // would hang the test.
    MakePipe(paths.config_file);
    MakePipe(paths.sealing_file);
    expect_refused();
}

TEST_F(ConfigTest, AFileBeyondWhatItCanHoldIsRefusedAsDamaged) {
    const auto beyond = [](std::string object, std::size_t bound) {
        // Trailing spaces keep the JSON valid, so only the size, one byte over the bound, can
        // cause the refusal.
        object.resize(bound + 1, ' ');
        return object;
    };
    Write(paths.config_file, beyond("{}", ConfigFile::kLargestFile));
    Write(paths.sealing_file, beyond("{" + sound_tables + "}", SealingFile::kLargestFile));
    EXPECT_THAT([&] { (void)ConfigFile::Load(paths); }, FailsNaming(paths.config_file, "damaged"));
    EXPECT_THAT([&] { (void)SealingFile::Load(paths); }, FailsNaming(paths.sealing_file, "damaged"));
}

TEST_F(ConfigTest, AMissingFileMeansDefaultsUnlessTheUserNamedIt) {
    const Config config = ConfigFile::Load(paths);
    EXPECT_FALSE(config.providers.a.IsConfigured());
    EXPECT_EQ(config.providers.c.display_name, "Provider C");
    EXPECT_EQ(config.time_servers.size(), 5);
    EXPECT_EQ(config.ca_file, "");
    // Loading defaults leaves nothing on the disk, not even the folder.
    EXPECT_FALSE(fs::exists(paths.config_file.parent_path()));

    paths.config_file_is_named = true;
    EXPECT_THAT([&] { (void)ConfigFile::Load(paths); }, FailsNaming(paths.config_file, "KEYFOLD_CONFIG"));
}

TEST_F(ConfigTest, ReadsWhatAPersonWrote) {
    // The file names the authority relative to its own folder, and the authority has to exist, or
    // loading would fail.
    const fs::path authority = paths.config_file.parent_path() / "ca.pem";
    Write(authority, "");
    Write(
        paths.config_file,
        R"({"mail": null, "caFile": "ca.pem", "timeServers": ["time.test", "127.0.0.1:1123", "[::1]:123"]})");
    EXPECT_EQ(ConfigFile::Load(paths).ca_file, authority);
    EXPECT_THAT(ConfigFile::Load(paths).time_servers,
                ElementsAre("time.test", "127.0.0.1:1123", "[::1]:123"));

    // An empty list is a choice of its own and does not bring back the five default servers.
    Write(paths.config_file, R"({"timeServers": []})");
    EXPECT_THAT(ConfigFile::Load(paths).time_servers, ElementsAre());

    // An unknown member is ignored, and a provider without a display name gets the default one.
    Write(paths.config_file, ProviderB(R"("comment": 1)"));
    const CloudSettings providers = ConfigFile::Load(paths).providers;
    EXPECT_TRUE(providers.b.IsConfigured());
    EXPECT_FALSE(providers.c.IsConfigured());
    EXPECT_EQ(providers.b.display_name, "Provider B");
    EXPECT_THAT(providers.b.loopback_ports, ElementsAre(1, 2, 65535));
}

TEST_F(ConfigTest, EachFaultIsNamedAndBlocksEditing) {
    const std::pair<std::string, std::string> cases[] = {
        {"{\n\n,}", "line 3 is not valid JSON"},
        {"{\"x\": \"\xff\"}", "not valid JSON in UTF-8"},
        {"{\n\"x\": 0.000000000000000001e-2147483639}", "line 2 is not valid JSON"},
        {R"({"providers": []})", R"("providers" must be an object)"},
        {R"({"providers": {"c": {}}})", "is missing. Correct it, or run `keyfold-setup provider c`"},
        {ProviderB(R"("tokenUrl": "http://b.test/token")"), R"("providers.b.tokenUrl" must be an https)"},
        {ProviderB(R"("uploadUrl": "https:///up")"), R"("providers.b.uploadUrl" must be an https)"},
        {ProviderB(R"("argumentHeader": "A\r\nB")"), R"("providers.b.argumentHeader" must be the name)"},
        {ProviderB(R"("displayName": "two\nlines")"), R"("providers.b.displayName" must be one line)"},
        {ProviderB(R"("clientId": "")"), R"("providers.b.clientId" is missing)"},
        {ProviderB(R"("loopbackPorts": [1, 2])"), R"("providers.b.loopbackPorts" must be)"},
        {ProviderB(R"("loopbackPorts": [1, 2, 65536])"), R"("providers.b.loopbackPorts" must be)"},
        {R"({"timeServers": "time.test"})", R"("timeServers" must be a list)"},
        {R"({"timeServers": ["time.test:70000"]})", R"("timeServers" must be a list)"},
        {R"({"timeServers": [123]})", R"("timeServers" must be a list)"},
        {R"({"caFile": "gone.pem"})", R"("caFile" must name a file)"},
    };
    for (const auto& [text, words] : cases) {
        Write(paths.config_file, text);
        EXPECT_THAT([&] { (void)ConfigFile::Load(paths); }, FailsNaming(paths.config_file, words));
        // The mail settings to be stored are sound; the fault elsewhere in the file is enough to
        // refuse the edit.
        EXPECT_THAT([&] { ConfigFile::StoreMail(paths, mail); }, FailsNaming(paths.config_file, words));
        EXPECT_EQ(ReadText(paths.config_file), text);
    }
}

TEST_F(ConfigTest, EditingRepairsItsOwnMemberAndKeepsTheOthers) {
    // The only fault is the short salt, inside the member that the edit replaces, so loading fails
    // while storing works.
    Write(
        paths.config_file,
        R"({"note": {"é": [1.5]}, "mail": {"salt": "short", "x": 1, "settings": "s", "password": "p"}, "z": null})");
    EXPECT_THAT([&] { (void)ConfigFile::Load(paths); },
                FailsNaming(paths.config_file, R"("mail.salt" must be)"));

    ConfigFile::StoreMail(paths, mail);
    std::string text = ReadText(paths.config_file);
    // Layout is not compared. This also takes the space out of the salt "long enough", which is
    // why "longenough" is expected below.
    std::erase_if(text, [](char c) { return c == ' ' || c == '\n'; });
    // The unknown "x" inside the mail member survives too, as do the order of members, the null
    // and the unescaped letter.
    EXPECT_EQ(text, R"({"note":{"é":[1.5]},"mail":{"salt":"longenough","x":1,"settings":"text",)"
                    R"("password":"password"},"z":null})");
}

}  // namespace
}  // namespace keyfold
