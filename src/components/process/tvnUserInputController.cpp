/*
 * Builds a fresh popup for each Execute, fills it from the questions, runs it modally and turns
 * its result into either true or an abort.
 */
#include "components/process/tvnUserInputController.h"

#include "components/prompts/ValidatedPopup.h"
#include "platform/data/DatabaseError.h"

#include <memory>

TtvnUserQuestion::TtvnUserQuestion(QObject* owner) : TtvnCustomIndexedSheepComponent(owner) {}

TtvnUserInputController::TtvnUserInputController(QObject* owner) : TtvnCustomIndexedComponentShepherd(owner) {}

bool TtvnUserInputController::Execute() {
    auto popup = std::make_unique<TfrmValidatedPopup>();
    popup->setWindowTitle(Title);
    popup->OnCloseQuery = OnFormClose;
    for (TtvnUserQuestion* question : SheepInOrder<TtvnUserQuestion>())
        if (question->WinControl())
            popup->AddQuestion(question->Caption, question->WinControl());
    inputForm_ = popup.get();
    // Clears InputForm() on every way out, including an exception from OnFormShow or Abort, so
    // that it holds no pointer to a freed popup once Execute has ended.
    struct Forget {
        TfrmValidatedPopup*& form;
        ~Forget() { form = nullptr; }
    } forget{inputForm_};
    if (OnFormShow)
        OnFormShow(this);
    const int result = popup->ShowModal();
    popup.reset();
    if (result != QDialog::Accepted)
        Abort();
    return true;
}
