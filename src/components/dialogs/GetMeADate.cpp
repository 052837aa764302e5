/*
 * Provides a small date dialog and a function that runs it modally. The function sets the prompt,
 * title, format and starting date on the dialog's public controls, waits for it to close, and
 * writes the picker's date back to the caller.
 */
#include "components/dialogs/GetMeADate.h"

#include "components/edits/TwoDigitYearDateEdit.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TGetMeADateDlg::TGetMeADateDlg(QWidget* parent) : TScaledLibraryForm(parent) {
    setObjectName(QStringLiteral("GetMeADateDlg"));
    setWindowTitle(QStringLiteral("Enter a Date...."));
    PromptLabel = new QLabel(QStringLiteral("Enter a date:"), this);
    PromptLabel->setObjectName(QStringLiteral("PromptLabel"));
    DatePicker = new TTwoDigitYearDateEdit(this);
    DatePicker->setObjectName(QStringLiteral("DatePicker"));
    DatePicker->setCalendarPopup(true);
    DatePicker->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
    // As the label's buddy, the picker gets the focus when a prompt contains an ampersand shortcut
    // and that key is pressed with Alt.
    PromptLabel->setBuddy(DatePicker);
    OKButton = new QPushButton(QStringLiteral("OK"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    OKButton->setDefault(true);
    CancelButton = new QPushButton(QStringLiteral("Cancel"), this);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(OKButton);
    buttons->addWidget(CancelButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PromptLabel);
    layout->addWidget(DatePicker);
    layout->addLayout(buttons);
    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
    // Its own designed size, not the library form's: the rows' height, and wider as a longer prompt
    // needs (the layout sees to that).
    resize(300, sizeHint().height());
}

bool GetMeADate(QDate& date, const QString& prompt, const QString& caption, const QString& displayFormat) {
    TGetMeADateDlg dialog;
    dialog.PromptLabel->setText(prompt.isEmpty() ? QStringLiteral("Enter a date:") : prompt);
    // An empty caption keeps the title set by the constructor.
    if (!caption.isEmpty())
        dialog.setWindowTitle(caption);
    if (!displayFormat.isEmpty())
        dialog.DatePicker->setDisplayFormat(displayFormat);
    // An invalid date, such as a default QDate, starts the picker at today.
    dialog.DatePicker->setDate(date.isValid() ? date : QDate::currentDate());
    const bool ok = dialog.exec() == QDialog::Accepted;
    // Written whatever the result: if an invalid date is passed in and the person cancels at once,
    // `date` comes back as today. Callers must test the return value, not the date's validity.
    date = dialog.DatePicker->date();
    return ok;
}
