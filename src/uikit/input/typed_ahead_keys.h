#pragma once

#include <functional>

#include <QObject>
#include <QPointer>
#include <QWindow>

class QKeyEvent;

namespace keyfold {

/// Keeps what is typed into a window for an input that cannot take it yet, from its making until it goes.
/// It takes only keys that type a printable text without a shortcut's modifier, and Backspace, which is held
/// as `TextField::kBackspace` for the input to apply; every other key passes on.
class TypedAheadKeys : public QObject {
    Q_OBJECT

public:
    /// Whether it may take a key now. Without one, it always may.
    using Condition = std::function<bool()>;

    explicit TypedAheadKeys(QWindow& window, Condition takes_keys = {});
    ~TypedAheadKeys() override;
    TypedAheadKeys(const TypedAheadKeys&) = delete;
    TypedAheadKeys& operator=(const TypedAheadKeys&) = delete;

    /// What the key types, as `TextField::TypeAhead` takes it; empty for a key that an input would not take.
    [[nodiscard]] static QString Typed(const QKeyEvent& key);

    /// What was typed so far, which it forgets.
    [[nodiscard]] QString Take() { return std::exchange(typed_, {}); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWindow> window_;
    Condition takes_keys_;
    QString typed_;
};

}  // namespace keyfold
