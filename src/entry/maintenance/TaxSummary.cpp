/*
 * Lets the user pick a tax year and opens one member's dues statement for it. ShowTaxSummary puts
 * the member's ID into the dialog before running it modally, and the Statement button passes that
 * ID with the year in the spin box to the report. OK just closes the dialog.
 */
#include "entry/maintenance/TaxSummary.h"

#include "entry/maintenance/TaxStatementReport.h"
#include "platform/dialogs/MessageDialogs.h"
#include "shell/mainwindow/reports/ReportWriter.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

// The range is half open: 2023 gives 2023-01-01 and 2024-01-01, so test a date with >= First and <
// BeforeNext.
TTaxYearRange TaxYearRange(int year) { return {QDate(year, 1, 1), QDate(year + 1, 1, 1)}; }

TORVUTaxSummaryDlg::TORVUTaxSummaryDlg(QWidget* parent) : TScaledForm(parent) {
    setObjectName(QStringLiteral("TaxSummaryDlg"));
    setWindowTitle(QStringLiteral("Tax Summary"));
    auto* label = new QLabel(QStringLiteral("Summary for Tax Year:"), this);
    YearSpinEdit = new QSpinBox(this);
    YearSpinEdit->setObjectName(QStringLiteral("YearSpinEdit"));
    YearSpinEdit->setRange(1900, 9999);
    // Starts on the year before the current one: opened during 2025, the box shows 2024.
    YearSpinEdit->setValue(QDate::currentDate().year() - 1);
    label->setBuddy(YearSpinEdit);
    OKBtn = new QPushButton(QStringLiteral("OK"), this);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    bbStatement = new QPushButton(QStringLiteral("Statement"), this);
    bbStatement->setObjectName(QStringLiteral("bbStatement"));
    auto* row = new QHBoxLayout;
    row->addWidget(label);
    row->addWidget(YearSpinEdit);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(bbStatement);
    buttons->addWidget(OKBtn);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addLayout(buttons);
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    // An exception must not leave a Qt slot, so a failing report ends here as a message and the
    // dialog stays open.
    connect(bbStatement, &QPushButton::clicked, this, [this] {
        try {
            bbStatementClick();
        } catch (const std::exception& e) {
            MessageDlg(QString::fromUtf8(e.what()), mtError, mbOK);
        }
    });
}

void TORVUTaxSummaryDlg::bbStatementClick() {
    // The statement's filters (the member, the year's range, non-zero items) need the report viewer:
    // without it say so rather than show an unfiltered report.
    ITaxStatementReport* report = TaxStatementReport();
    if (!report) {
        ShowMessage(ReportWriterNotInThisBuildText());
        return;
    }
    // The year is read at the click, so further years can be opened from the same dialog.
    report->Show({fMemberTableID, YearSpinEdit->value()});
}

void ShowTaxSummary(int memberTableID) {
    TTaxSummaryDlg dialog(QApplication::activeWindow());
    dialog.fMemberTableID = memberTableID;
    dialog.ShowModal();
}
