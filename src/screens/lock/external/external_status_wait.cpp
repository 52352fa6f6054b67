#include "screens/lock/external/external_status_wait.h"

#include "screens/presentation/message_dialog.h"

namespace keyfold {

void ExternalStatusWait::Begin(Callback on_end) {
    RestartRoutine(routine_, Run(std::move(on_end)));
}

Routine ExternalStatusWait::Run(Callback on_end) {
    operation_->Start();
    const ExternalStatus status = co_await operation_->Ended();
    if (status == ExternalStatus::Failed)
        co_await message_dialog_->ShowAndWait(MessageId::ExternalUnlockFailed);
    on_end(status);
}

}  // namespace keyfold
