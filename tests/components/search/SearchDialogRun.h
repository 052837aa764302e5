#pragma once
// Runs a search dialog from a test: `drive` acts on the form once its loop runs (a form of another
// class than `Form` fails the test and is cancelled). A form left open is cancelled after a while so
// that a failing test cannot hang. The run's timers live only as long as the run, so they never reach
// a later run of the same, reused form.
#include "components/search/tvnDBLookupDlg.h"
#include "components/search/tvnSearchForm.h"

#include <QPointer>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <type_traits>

template <class Form>
bool RunSearchDialog(TtvnDBLookupDlg& dlg, std::type_identity_t<std::function<void(Form*)>> drive) {
    QObject run;
    const auto show = [drive, run = &run](QObject*, TtvnSearchForm* shown) {
        QPointer<TtvnSearchForm> guarded(shown);
        auto* form = dynamic_cast<Form*>(shown);
        if (!form)
            ADD_FAILURE() << "the search form is a " << shown->metaObject()->className();
        QTimer::singleShot(0, run, [guarded, form, drive] {
            if (!guarded)
                return;
            if (form)
                drive(form);
            else
                guarded->CancelClick();
        });
        QTimer::singleShot(10000, run, [guarded] {
            if (guarded && guarded->isVisible())
                guarded->CancelClick();
        });
    };
    struct ShowHandlers {
        TtvnDBLookupDlg& dlg;
        ~ShowHandlers() {
            dlg.OnShow = nullptr;
            if (dlg.SearchForm())
                dlg.SearchForm()->OnShow = nullptr;
        }
    } handlers{dlg};
    dlg.OnShow = show;
    if (dlg.SearchForm())
        dlg.SearchForm()->OnShow = show;
    return dlg.Execute();
}
