/*
 * Gives the inherited code screen its own name and title, and answers true for the code check when
 * there are no rules.
 */
#include "entry/setup/jobclasses/IOJobClassCodesForm.h"

TIOJobClassCodesForm::TIOJobClassCodesForm(QWidget* owner) : TORVUIOJobClassCodeForm(owner) {
    setObjectName(QStringLiteral("IOJobClassCodesForm"));
    setWindowTitle(QStringLiteral("International Job Classifications"));
}

bool TIOJobClassCodesForm::AllClassesHaveIOCode() { return !rules_ || rules_->AllClassesHaveIOCode(); }
