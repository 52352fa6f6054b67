#pragma once

#include <QQuickWindow>

#include "platform/virtual_scheduler.h"
#include "scene/node.h"
#include "scene/stage.h"

namespace keyfold {

/// Uses a stage as a person would, with real pointer, key and input-method events, on the virtual clock.
/// Each action is followed by a frame.
class StageDriver {
public:
    /// Shows the stage's window.
    StageDriver(Stage& stage, VirtualScheduler& scheduler);

    /// Creates a scene from QML text on the canvas.
    Node& Load(const QByteArray& qml);

    /// The object with this `objectName`, inside `root` or anywhere. Throws when there is none.
    template <class T = Node>
    [[nodiscard]] T& Find(const QString& name, const QObject* root = nullptr) const {
        T* found = (root != nullptr ? root : &stage_.Canvas())->findChild<T*>(name);
        if (found == nullptr)
            throw std::runtime_error("the scene has no such object: " + name.toStdString());
        return *found;
    }

    void Frames(int count = 1);
    void Advance(Duration duration) { scheduler_.Advance(duration); }
    /// Lets `duration` pass without input and counts the frames in it, to the nearest tenth of a second.
    [[nodiscard]] int CountFramesOver(Duration duration);

    /// Lays the scene out and draws what has changed, as the window does by itself in real time.
    void Render();

    /// The item's centre in the window.
    [[nodiscard]] QPoint CentreOf(const QQuickItem& item);
    /// The item's rectangle in the window, or in another item's units.
    [[nodiscard]] QRectF RectOf(const QQuickItem& item, const QQuickItem* frame = nullptr);
    void MoveTo(QPoint point);
    void Press(QPoint point);
    void Release(QPoint point);
    /// Clicks where the item is; whatever lies on top there gets the click.
    void Click(const QQuickItem& item);
    /// Presses at `from` and moves by `step` in each of `frames` frames. Returns where the button is held.
    QPoint Drag(QPoint from, QPoint step, int frames);
    /// Turns the wheel over the item; a positive count scrolls down.
    void Wheel(const QQuickItem& item, int notches);

    void PressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = {});
    /// Types ASCII key by key and commits every other character through the input method. "\b" is Backspace,
    /// and "\x7f" Delete.
    void Type(const QString& text);

    /// Saves the window as `<name>.png` in the folder named by `KEYFOLD_SCREENSHOTS`, if that is set.
    void Screenshot(const QString& name);

private:
    Stage& stage_;
    VirtualScheduler& scheduler_;
};

}  // namespace keyfold
