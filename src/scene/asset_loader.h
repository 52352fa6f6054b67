#pragma once

#include <vector>

#include <QDir>

#include "platform/scheduler.h"

namespace keyfold {

/// Loads assets by key, which is their path below a root folder, once the event loop has had its turn. An
/// asset is made from its path and tests false when there was nothing to read, as a `Sprite` or a
/// `SpriteAtlas` does. Dropping the task releases what it has loaded.
class AssetLoader {
public:
    AssetLoader(Scheduler& scheduler, const QString& root) : scheduler_(scheduler), root_(root) {}

    [[nodiscard]] Scheduler& GetScheduler() const { return scheduler_; }

    template <class T>
    Task<T> Load(QString key) {
        co_await scheduler_.Delay({});
        co_return T(root_.filePath(key));
    }

    /// The assets of this type in the folder that the key names, in the order of their names.
    template <class T>
    Task<std::vector<T>> LoadAll(QString key) {
        co_await scheduler_.Delay({});
        std::vector<T> assets;
        const QDir folder(root_.filePath(key));
        for (const QString& name : folder.entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name)) {
            if (T asset(folder.filePath(name)); asset)
                assets.push_back(std::move(asset));
        }
        co_return assets;
    }

private:
    Scheduler& scheduler_;
    QDir root_;
};

}  // namespace keyfold
