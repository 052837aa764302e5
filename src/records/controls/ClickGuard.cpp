/*
 * Moves a callable into a closure that can outlive this call and runs it behind two handlers,
 * EAbort ahead of std::exception.
 */
#include "records/controls/ClickGuard.h"

#include "platform/data/DatabaseError.h"
#include "platform/dialogs/MessageDialogs.h"

std::function<void()> ShowingErrors(std::function<void()> work) {
    return [work = std::move(work)] {
        try {
            work();
        } catch (const EAbort&) {
        } catch (const std::exception& e) {
            MessageDlg(ExceptionMessage(e), mtError, mbOK);
        }
    };
}
