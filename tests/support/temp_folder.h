#pragma once

#include <filesystem>

#include <QTemporaryDir>

namespace keyfold {

/// An empty folder that goes, with all in it, when the test ends.
class TempFolder {
public:
    [[nodiscard]] std::filesystem::path Path() const { return folder_.path().toStdString(); }
    [[nodiscard]] std::filesystem::path operator/(const std::filesystem::path& name) const {
        return Path() / name;
    }

private:
    QTemporaryDir folder_;
};

}  // namespace keyfold
