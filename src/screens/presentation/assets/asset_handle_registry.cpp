/*
 * Counts the users of each key, so that many requests share one load. Request adds a user and
 * starts the load if the record is new; Complete stores the result and calls those waiting;
 * ReleaseKey drops the record with its last user. A release during a load only marks the record,
 * because Complete still has to find it.
 */
#include "screens/presentation/assets/asset_handle_registry.h"

#include <algorithm>

#include "scene/stage.h"
#include "screens/presentation/assets/sprite_atlas_registry.h"
#include "uikit/coroutine_runner.h"
#include "uikit/diagnostics/debug_console_access.h"

namespace keyfold {
namespace {

constexpr Duration kDebugDelay = 2s;
constexpr const char* kDumpCategory = "Assets";

QString NameOf(AssetLoadStatus status) {
    // The names follow the order of the enum: Loading has the value 1 and picks the second. A new
    // status needs its name at the same place.
    return QStringList{"None", "Loading", "Loaded"}.at(static_cast<qsizetype>(status));
}

// Splits the key at its last space, which keeps a path with spaces whole: "big icons ns::Sprite"
// gives "big icons" and "Sprite".
QString Describe(const QString& key, const AssetHandleRecord& record) {
    return QString("%1 %2(%3) %4, load %5, delivery %6")
        .arg(key.section(' ', 0, -2), key.section(' ', -1).section("::", -1),
             QString::number(record.ref_count), NameOf(record.status), record.load_time,
             record.delivery_time);
}

}  // namespace

int AssetHandleRegistry::CountLoading() const {
    return std::ranges::count(records_, AssetLoadStatus::Loading,
                              [](const auto& item) { return item.second.status; });
}

void AssetHandleRegistry::MarkDefaults() {
    marked_.insert({SpriteAtlasRegistry::kAddress, "icons", "logo"});
}

Task<> AssetHandleRegistry::DelayAsync() const {
    return loader_.GetScheduler().Delay(kDebugDelay);
}

void AssetHandleRegistry::StartDump(CoroutineRunner& runner) const {
    runner.Run(Dump(runner.Instance().GetStage()));
}

Routine AssetHandleRegistry::Dump(Stage& stage) const {
    DebugConsoleAccess console(stage);
    console.AddCategory(kDumpCategory);
    for (;; co_await stage.NextFrameWithoutHurry()) {
        // Set and reset with no suspension in between, so that other coroutines on this thread do
        // not log under this category.
        console.SetUntaggedCategory(kDumpCategory);
        for (const auto& [key, record] : records_)
            console.Log(Describe(key, record));
        console.ResetUntaggedCategory();
    }
}

void AssetHandleRegistry::Request(const QString& key, const std::function<Task<std::any>()>& start,
                                  Delivery deliver) {
    AssetHandleRecord& record = records_[key];
    ++record.ref_count;
    // Takes over a load that had been given up: Complete will now keep its result.
    record.release_pending = false;
    if (record.status == AssetLoadStatus::Loaded)
        return Deliver(record, {std::move(deliver)});

    // Queued before the load starts, so that a load which ends at once still finds this callback.
    record.waiting.push_back(std::move(deliver));
    if (std::exchange(record.status, AssetLoadStatus::Loading) == AssetLoadStatus::None) {
        record.started = loader_.GetScheduler().Now();
        Complete(key, start());
    }
}

// The key is held by value, since a reference could dangle once the coroutine suspends.
Task<> AssetHandleRegistry::Complete(QString key, Task<std::any> load) {
    std::any result = co_await std::move(load);
    // The record still exists, because ReleaseKey erases only loaded ones.
    AssetHandleRecord& record = records_.at(key);
    if (record.release_pending) {
        records_.erase(key);
        co_return;
    }
    record.result = std::move(result);
    record.status = AssetLoadStatus::Loaded;
    record.load_time = TimeSince(record.started);
    // The list is moved out first, so a callback that releases the record does not destroy the
    // list being walked.
    Deliver(record, std::exchange(record.waiting, {}));
}

void AssetHandleRegistry::Deliver(AssetHandleRecord& record, const std::vector<Delivery>& deliveries) const {
    // The clock stopped when the load ended.
    record.delivery_time = record.load_time;
    // A copy, because a callback may release the record.
    const std::any result = record.result;
    for (const Delivery& deliver : deliveries)
        deliver(result);
}

void AssetHandleRegistry::ReleaseKey(const QString& key) {
    const auto found = records_.find(key);
    // With two users the first release takes the count from 2 to 1 and stops here; the second
    // reaches 0 and goes on. Testing release_pending before the decrement keeps the count from
    // falling below zero.
    if (found == records_.end() || found->second.release_pending || --found->second.ref_count > 0)
        return;
    if (found->second.status == AssetLoadStatus::Loaded) {
        records_.erase(found);
    } else {
        found->second.release_pending = true;
        found->second.waiting.clear();
    }
}

QString AssetHandleRegistry::TimeSince(Duration start) const {
    return QString::number(ToSeconds(loader_.GetScheduler().Now() - start), 'f', 3) + " s";
}

}  // namespace keyfold
