#pragma once

#include <map>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace keyfold {

/// The content of a text resource.
struct TextAsset {
    QByteArray text;

    /// Empty when the resource cannot be read.
    [[nodiscard]] static TextAsset Read(const QString& path) {
        QFile file(path);
        return {file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray()};
    }
};

/// The rows of a JSON text of the form `{"Rows": [...]}`. A `Row` has an `id` and a static `FromJson`.
template <class Row>
class RowAsset {
public:
    [[nodiscard]] static std::shared_ptr<RowAsset> Create() { return std::make_shared<RowAsset>(); }

    /// Replaces the rows; a text that is not such JSON leaves none.
    void LoadJson(const QByteArray& json) {
        rows_.clear();
        by_id_.reset();
        for (const QJsonValue row : QJsonDocument::fromJson(json).object().value("Rows").toArray())
            rows_.push_back(Row::FromJson(row.toObject()));
    }

    [[nodiscard]] const std::vector<Row>& Entries() const { return rows_; }
    [[nodiscard]] int Count() const { return static_cast<int>(rows_.size()); }

    /// Both give null when there is no such row. Of rows with one id, the first counts.
    [[nodiscard]] const Row* GetAt(int index) const {
        return index >= 0 && index < Count() ? &rows_[index] : nullptr;
    }
    [[nodiscard]] const Row* GetById(int id) const {
        if (!by_id_) {
            by_id_.emplace();
            for (int index = 0; index < Count(); ++index)
                by_id_->emplace(rows_[index].id, index);
        }
        const auto found = by_id_->find(id);
        return found != by_id_->end() ? GetAt(found->second) : nullptr;
    }

private:
    std::vector<Row> rows_;
    mutable std::optional<std::map<int, int>> by_id_;
};

/// Holds the asset that a service currently reads its rows from. Without one it has no rows.
template <class Row>
class RowTable {
public:
    using Asset = RowAsset<Row>;
    using Source = std::variant<std::monostate, TextAsset, std::shared_ptr<Asset>>;

    explicit RowTable(Source own_source) : own_source_(std::move(own_source)) {}

    /// Makes the source given to the constructor the current one.
    void Awake() { SetSource(own_source_); }

    void SetSource(const Source& source) {
        const auto* asset = std::get_if<std::shared_ptr<Asset>>(&source);
        asset_ = asset != nullptr && *asset != nullptr ? *asset : Asset::Create();
        if (const auto* json = std::get_if<TextAsset>(&source))
            asset_->LoadJson(json->text);
    }

    [[nodiscard]] const std::vector<Row>& Entries() const { return asset_->Entries(); }
    [[nodiscard]] int Count() const { return asset_->Count(); }
    [[nodiscard]] const Row* GetAt(int index) const { return asset_->GetAt(index); }
    [[nodiscard]] const Row* GetById(int id) const { return asset_->GetById(id); }

private:
    Source own_source_;
    std::shared_ptr<Asset> asset_ = Asset::Create();
};

}  // namespace keyfold
