/*
 * Asks for two dates in a modal dialog. The constructor builds the controls and ties each button
 * to a result code; SelectDateRange makes a dialog for one call, fills it, shows it and reads the
 * pickers back after OK. The dates come back as picked, without being compared with each other.
 */
#include "components/utilities/SelectDateRange.h"

#include "framework/forms/ShellServices.h"
#include "platform/dialogs/ModalResult.h"

#include <QDateEdit>
#include <QLabel>
#include <QPushButton>
#include <memory>

// SelectDateRange passes no parent, so its dialog belongs to the main form. The customised window
// hints ask for a title bar alone, without a close button.
TSelectDateRangeDlg::TSelectDateRangeDlg(QWidget* parent)
    : TScaledForm(parent ? parent : ShellServices().MainForm(), Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName(QStringLiteral("SelectDateRangeDlg"));
    setWindowTitle(QStringLiteral("Select Range of Dates:"));
    setFixedSize(360, 150);
    CaptionLabel = new QLabel(QStringLiteral("Select Date Range to be included:"), this);
    CaptionLabel->setObjectName(QStringLiteral("CaptionLabel"));
    CaptionLabel->setGeometry(16, 14, 328, 20);
    auto makeDate = [this](const char* name, int left) {
        auto* edit = new QDateEdit(this);
        edit->setObjectName(QString::fromLatin1(name));
        edit->setCalendarPopup(true);
        // Month and day show without leading zeros: 3 July 2024 reads 7/3/2024.
        edit->setDisplayFormat(QStringLiteral("M/d/yyyy"));
        edit->setGeometry(left, 48, 130, 26);
        return edit;
    };
    StartDate = makeDate("StartDate", 16);
    auto* thru = new QLabel(QStringLiteral("Thru"), this);
    thru->setAlignment(Qt::AlignCenter);
    thru->setGeometry(150, 48, 60, 26);
    EndDate = makeDate("EndDate", 214);
    OKButton = new QPushButton(QStringLiteral("OK"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    OKButton->setDefault(true);
    OKButton->setGeometry(168, 104, 80, 28);
    CancelButton = new QPushButton(QStringLiteral("Cancel"), this);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    CancelButton->setGeometry(264, 104, 80, 28);
    connect(OKButton, &QPushButton::clicked, this, [this] { done(mrOk); });
    connect(CancelButton, &QPushButton::clicked, this, [this] { done(mrCancel); });
}

bool SelectDateRange(QDate& startDate, QDate& endDate, const QString& caption) {
    auto dialog = std::make_unique<TSelectDateRangeDlg>();
    if (!caption.isEmpty())
        dialog->CaptionLabel->setText(caption);
    // An invalid date is not passed on: the picker keeps the date it starts with, and OK returns
    // that one.
    if (startDate.isValid())
        dialog->StartDate->setDate(startDate);
    if (endDate.isValid())
        dialog->EndDate->setDate(endDate);
    if (dialog->ShowModal() != mrOk)
        return false;
    startDate = dialog->StartDate->date();
    endDate = dialog->EndDate->date();
    return true;
}
