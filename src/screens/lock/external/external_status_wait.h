#pragma once

#include <functional>

#include "scene/component.h"
#include "screens/lock/external/external_op_status.h"

Q_MOC_INCLUDE("screens/presentation/message_dialog.h")

namespace keyfold {

class MessageDialog;

/// Runs the external unlock to its end, for as long as the node that it is declared in stays active.
class ExternalStatusWait : public keyfold::Component {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(keyfold::MessageDialog* messageDialog MEMBER message_dialog_ REQUIRED)

public:
    using Callback = std::function<void(ExternalStatus)>;

    using Component::Component;

    /// Replaces a wait that is under way. The user has been told of a failure when `on_end` hears of it.
    void Begin(Callback on_end);

private:
    Routine Run(Callback on_end);

    MessageDialog* message_dialog_ = nullptr;

    Service<ExternalOpStatus> operation_{this};
    RoutineHandle routine_;
};

}  // namespace keyfold
