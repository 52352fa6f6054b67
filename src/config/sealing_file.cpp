#include "config/sealing_file.h"

#include "config/json_file.h"

namespace keyfold::SealingFile {
namespace {

constexpr char kMagic[] = "magic";
constexpr char kMaskTable[] = "maskTable";
constexpr char kRestore[] = "Restore the file from your backup or from another of your devices";
constexpr char kRestoreOrBeginAnew[] =
    "Restore the file from your backup or from another of your devices, or move the vault away to begin a "
    "new "
    "one";

Bytes ReadTable(const JsonFile::Section& root, std::string_view name, std::size_t size) {
    const std::optional<Bytes> table = FromBase64(root.RequiredText(name));
    if (!table || table->size() != size)
        root.Refuse(name, {"must be {0} bytes in Base64", {std::to_string(size)}});
    return *table;
}

Bytes ReadTripleTable(const JsonFile::Section& root, std::string_view name) {
    return root.Find(name) == nullptr ? Bytes() : ReadTable(root, name, SealingTables::kTripleTableSize);
}

/// Nothing when the installation is new.
std::optional<SealingTables> Find(const ConfigPaths& paths) {
    const std::optional<std::string> text = JsonFile::Read(paths.sealing_file, kLargestFile);
    if (!text) {
        std::error_code ignored;
        if (symlink_status(paths.vault_file, ignored).type() == std::filesystem::file_type::not_found)
            return std::nullopt;
        throw ConfigError(paths.sealing_file,
                          {"is missing, and the vault {0} opens only with it", {paths.vault_file.string()}},
                          kRestoreOrBeginAnew);
    }
    const Json::Document document = JsonFile::Parse(paths.sealing_file, *text, kRestore);
    const JsonFile::Section root(paths.sealing_file, document, kRestore);
    return SealingTables{.magic = ReadTable(root, kMagic, SealingTables::kMagicSize),
                         .mask_table = ReadTable(root, kMaskTable, SealingTables::kMaskTableSize),
                         .extra_table = ReadTripleTable(root, "extraTable"),
                         .key_table = ReadTripleTable(root, "keyTable"),
                         .iv_table = ReadTripleTable(root, "ivTable")};
}

}  // namespace

SealingTables Load(const ConfigPaths& paths) {
    std::optional<SealingTables> tables = Find(paths);
    if (!tables) {
        throw ConfigError(paths.sealing_file, "is missing",
                          "Copy it from your other device, or on your first one run `keyfold-setup init`");
    }
    return std::move(*tables);
}

Outcome Initialise(const ConfigPaths& paths) {
    if (Find(paths))
        return Outcome::Kept;
    const SealingTables tables = SealingTables::Draw();
    JsonFile::Editor editor;
    editor.SetText({kMagic}, ToBase64(tables.magic));
    editor.SetText({kMaskTable}, ToBase64(tables.mask_table));
    JsonFile::Write(paths.sealing_file, editor.Format(), JsonFile::IfPresent::Fail);
    return Outcome::Created;
}

}  // namespace keyfold::SealingFile
