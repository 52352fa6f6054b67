/*
 * Turns calls into Qt events for the stage's window and steps the virtual clock until their
 * effects can be seen. Pointer and key input enters through the window, which routes it to the
 * item concerned, while text outside ASCII goes straight to the focus object. Frames is the step
 * that the input methods share, and the larger gestures are built from Press, MoveTo and Release.
 * Positions are read after a Render, since a pending layout would make them stale.
 */
#include "tests/scene/stage_driver.h"

#include <QDir>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QTest>
#include <gtest/gtest.h>

namespace keyfold {

StageDriver::StageDriver(Stage& stage, VirtualScheduler& scheduler) : stage_(stage), scheduler_(scheduler) {
    stage.Window().show();
    stage.Window().requestActivate();
    // Activation comes from the platform some time after the request, and key input needs an
    // active window.
    EXPECT_TRUE(scheduler.WaitUntil([&] { return stage.Window().isActive(); }));
}

Node& StageDriver::Load(const QByteArray& qml) {
    QQmlComponent scene(&stage_.Engine());
    scene.setData(qml, {});
    return stage_.Instantiate(scene, stage_.Canvas());
}

void StageDriver::Frames(int count) {
    for (int frame = 0; frame < count; ++frame) {
        // Asked for before the clock moves, so that the frame cannot slip by. A failed assertion
        // leaves only this function; the calling test runs on.
        const Task<> next = stage_.NextFrame();
        ASSERT_TRUE(scheduler_.AdvanceUntil([&] { return next.IsDone(); }));
    }
}

int StageDriver::CountFramesOver(Duration duration) {
    constexpr Duration kStep = 100ms;
    int frames = 0;
    // A step counts as one frame at most, however many were drawn in it. A duration between steps
    // is rounded up: 250 ms passes 300 ms.
    for (Duration passed{}; passed < duration; passed += kStep) {
        const Task<> frame = stage_.NextFrameWithoutHurry();
        Advance(kStep);
        frames += frame.IsDone() ? 1 : 0;
    }
    return frames;
}

void StageDriver::Render() {
    // Sent rather than posted, so the window has handled it when this returns.
    QEvent request(QEvent::UpdateRequest);
    QCoreApplication::sendEvent(&stage_.Window(), &request);
}

QPoint StageDriver::CentreOf(const QQuickItem& item) {
    Render();
    return item.mapToScene(item.boundingRect().center()).toPoint();
}

QRectF StageDriver::RectOf(const QQuickItem& item, const QQuickItem* frame) {
    Render();
    return item.mapRectToItem(frame, item.boundingRect());
}

void StageDriver::MoveTo(QPoint point) {
    QTest::mouseMove(&stage_.Window(), point);
    Frames();
}

void StageDriver::Press(QPoint point) {
    QTest::mousePress(&stage_.Window(), Qt::LeftButton, {}, point);
    Frames();
}

void StageDriver::Release(QPoint point) {
    QTest::mouseRelease(&stage_.Window(), Qt::LeftButton, {}, point);
    Frames();
}

void StageDriver::Click(const QQuickItem& item) {
    const QPoint point = CentreOf(item);
    MoveTo(point);
    Press(point);
    Release(point);
}

QPoint StageDriver::Drag(QPoint from, QPoint step, int frames) {
    Press(from);
    // Starts at 1, as the press already was at `from`. From (100, 500) by (0, -16), five frames
    // end at (100, 420), which is where the release belongs.
    for (int frame = 1; frame <= frames; ++frame)
        MoveTo(from + step * frame);
    return from + step * frames;
}

void StageDriver::Wheel(const QQuickItem& item, int notches) {
    const QPoint point = CentreOf(item);
    // Qt counts a turn towards the user as negative, hence the sign: two notches give -240. The
    // pixel delta stays empty, as with a plain wheel.
    QWheelEvent event(point, stage_.Window().mapToGlobal(point), {},
                      QPoint(0, -notches * QWheelEvent::DefaultDeltasPerStep), Qt::NoButton, {},
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(&stage_.Window(), &event);
    Frames();
}

void StageDriver::PressKey(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    QTest::keyPress(&stage_.Window(), key, modifiers);
    Frames();
    QTest::keyRelease(&stage_.Window(), key, modifiers);
    Frames();
}

void StageDriver::Type(const QString& text) {
    constexpr char32_t kFirstNonAscii = 0x80;
    constexpr char32_t kDelete = 0x7F;
    // Goes by code points, so that an emoji, two units in UTF-16, is committed whole and not as
    // two halves.
    for (const char32_t character : text.toUcs4()) {
        if (character == kDelete) {
            // With the text that X gives it; Qt's test keyboard knows no character for it.
            QTest::sendKeyEvent(QTest::Click, &stage_.Window(), Qt::Key_Delete, QString(QChar(kDelete)), {});
        } else if (character < kFirstNonAscii) {
            QTest::keyClick(&stage_.Window(), static_cast<char>(character));
        } else {
            QInputMethodEvent event;
            event.setCommitString(QString::fromUcs4(&character, 1));
            // The focus object takes the text, so a field must have the focus before this is
            // called.
            QCoreApplication::sendEvent(stage_.Window().focusObject(), &event);
        }
        Frames();
    }
}

void StageDriver::Screenshot(const QString& name) {
    const QString folder = qEnvironmentVariable("KEYFOLD_SCREENSHOTS");
    if (!folder.isEmpty() && QDir().mkpath(folder))
        EXPECT_TRUE(stage_.Window().grabWindow().save(folder + "/" + name + ".png"));
}

}  // namespace keyfold
