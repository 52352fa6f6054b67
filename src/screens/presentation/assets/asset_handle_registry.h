#pragma once

#include <any>
#include <functional>
#include <map>
#include <set>

#include <QMetaType>

#include "scene/asset_loader.h"
#include "scene/routine.h"

namespace keyfold {

class CoroutineRunner;
class Stage;

enum class AssetLoadStatus { None, Loading, Loaded };

struct AssetHandleRecord {
    int ref_count = 0;
    AssetLoadStatus status = AssetLoadStatus::None;
    /// The last user has gone while the load was running.
    bool release_pending = false;
    /// A vector of the assets.
    std::any result;
    std::vector<std::function<void(const std::any&)>> waiting;
    Duration started{};
    QString load_time;
    QString delivery_time;
};

/// Shares one load among all who ask for the same path and type, and keeps the result until the last of them
/// has released it. A callback is called when the load ends, or at once when it has ended.
class AssetHandleRegistry {
public:
    explicit AssetHandleRegistry(AssetLoader& loader) : loader_(loader) {}

    template <class T>
    void Load(const QString& path, std::function<void(const T&)> on_loaded) {
        Request(
            KeyOf<T>(path), [&] { return AsResult(loader_.Load<T>(path)); },
            [on_loaded](const std::any& result) {
                const auto& assets = std::any_cast<const std::vector<T>&>(result);
                on_loaded(assets.empty() ? T() : assets.front());
            });
    }

    template <class T>
    void LoadAll(const QString& path, std::function<void(const std::vector<T>&)> on_loaded) {
        Request(
            KeyOf<T>(path), [&] { return AsResult(loader_.LoadAll<T>(path)); },
            [on_loaded](const std::any& result) { on_loaded(std::any_cast<const std::vector<T>&>(result)); });
    }

    /// When the last user releases a running load, nobody who has asked for it so far is called.
    template <class T>
    void Release(const QString& path) {
        ReleaseKey(KeyOf<T>(path));
    }

    template <class T>
    [[nodiscard]] bool IsLoaded(const QString& path) const {
        const auto record = records_.find(KeyOf<T>(path));
        return record != records_.end() && record->second.status == AssetLoadStatus::Loaded;
    }

    template <class T>
    [[nodiscard]] static QString KeyOf(const QString& path) {
        return path + ' ' + QMetaType::fromType<T>().name();
    }

    /// Aids to debugging.
    [[nodiscard]] int CountLoading() const;
    [[nodiscard]] bool IsMarked(const QString& key) const { return marked_.contains(key); }
    void MarkDefaults();
    [[nodiscard]] Task<> DelayAsync() const;
    /// From now on, lists every record under a tab of its own in the debug console.
    void StartDump(CoroutineRunner& runner) const;

private:
    using Delivery = std::function<void(const std::any&)>;

    template <class T>
    static Task<std::any> AsResult(Task<T> load) {
        co_return std::vector<T>{co_await std::move(load)};
    }
    template <class T>
    static Task<std::any> AsResult(Task<std::vector<T>> load) {
        co_return co_await std::move(load);
    }

    void Request(const QString& key, const std::function<Task<std::any>()>& start, Delivery deliver);
    Task<> Complete(QString key, Task<std::any> load);
    void Deliver(AssetHandleRecord& record, const std::vector<Delivery>& deliveries) const;
    void ReleaseKey(const QString& key);
    Routine Dump(Stage& stage) const;
    [[nodiscard]] QString TimeSince(Duration start) const;

    AssetLoader& loader_;
    std::map<QString, AssetHandleRecord> records_;
    std::set<QString> marked_;
};

}  // namespace keyfold
