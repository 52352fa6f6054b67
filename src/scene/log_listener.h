#pragma once

#include <functional>

#include <QObject>

namespace keyfold {

enum class LogType { Message, Warning, Error };

/// While it lives, hears what Qt and the scene files log on any thread. The callback is called from the main
/// thread's event loop, so it may touch the scene. The messages still reach standard error.
class LogListener final : public QObject {
    Q_OBJECT

public:
    /// `trace` says where the message came from, as far as that is known.
    using Callback = std::function<void(const QString& message, const QString& trace, LogType type)>;

    explicit LogListener(Callback callback);
    ~LogListener() override;

private:
    static void Handle(QtMsgType type, const QMessageLogContext& context, const QString& message);

    Callback callback_;
};

}  // namespace keyfold
