#include "uikit/file_storage.h"

#include <QStringDecoder>

#include "platform/files.h"

namespace keyfold {

std::optional<Bytes> FileStorage::ReadAllBytes(const std::filesystem::path& file,
                                               std::size_t most_bytes) const {
    return enabled_ ? std::optional(Files::Read(file, most_bytes)) : std::nullopt;
}

std::optional<QString> FileStorage::ReadAllText(const std::filesystem::path& file,
                                                std::size_t most_bytes) const {
    try {
        if (const std::optional<Bytes> bytes = ReadAllBytes(file, most_bytes)) {
            QStringDecoder decoder(QStringDecoder::encodingForData(*bytes).value_or(QStringDecoder::Utf8));
            return QString(decoder(*bytes));
        }
        return std::nullopt;
    } catch (const std::filesystem::filesystem_error&) {
        return std::nullopt;
    }
}

void FileStorage::WriteAllBytes(const std::filesystem::path& file, ByteView bytes) const {
    if (enabled_)
        Files::WriteAtomically(file, bytes);
}

void FileStorage::WriteAllText(const std::filesystem::path& file, const QString& text) const {
    WriteAllBytes(file, AsBytes(text.toStdString()));
}

}  // namespace keyfold
