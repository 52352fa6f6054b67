/*
 * Finds the user's folders for configuration and data, and gives the version.
 */
#include "platform/product.h"

#include <QFile>
#include <QStandardPaths>

namespace keyfold::Product {
namespace {

std::filesystem::path FolderIn(QStandardPaths::StandardLocation location) {
    // The generic locations carry no application name, so kName is appended. encodeName gives the
    // path in the bytes that the file system uses.
    const QByteArray base = QFile::encodeName(QStandardPaths::writableLocation(location));
    return std::filesystem::path(base.toStdString()) / kName;
}

}  // namespace

std::string_view Version() {
    return KEYFOLD_VERSION;
}

std::filesystem::path ConfigFolder() {
    return FolderIn(QStandardPaths::GenericConfigLocation);
}

std::filesystem::path DataFolder() {
    return FolderIn(QStandardPaths::GenericDataLocation);
}

}  // namespace keyfold::Product
