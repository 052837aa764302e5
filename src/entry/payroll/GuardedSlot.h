#pragma once
// Wraps a control's handler so that its error is shown to the person and never reaches the event
// loop; a silent abort ends it quietly. A handler may take the signal's arguments or none.
#include "platform/data/DatabaseError.h"
#include "platform/dialogs/MessageDialogs.h"

#include <type_traits>
#include <utility>

template <class F>
auto Guarded(F f) {
    return [f](auto&&... args) {
        try {
            if constexpr (std::is_invocable_v<F, decltype(args)...>)
                f(std::forward<decltype(args)>(args)...);
            else
                f();
        } catch (const EAbort&) {
        } catch (const std::exception& e) {
            MessageDlg(ExceptionMessage(e), mtError, mbOK);
        }
    };
}
