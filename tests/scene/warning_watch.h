#pragma once

#include <QStringList>
#include <gtest/gtest.h>

#include "scene/log_listener.h"

namespace keyfold {

/// Fails the running test for each warning that Qt, a scene file or the program logs, on any thread.
class WarningWatch final : public QObject, public testing::EmptyTestEventListener {
public:
    WarningWatch();

    /// The running test must log a warning that contains `text`, and does not fail for it.
    static void Expect(const QString& text);

private:
    void OnTestEnd(const testing::TestInfo& test) override;
    void OnMessage(const QString& message, const QString& trace, LogType type);

    QStringList expected_;
    LogListener listener_;
};

}  // namespace keyfold
