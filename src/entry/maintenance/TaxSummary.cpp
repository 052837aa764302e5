#include "entry/maintenance/TaxSummary.h"

#include "platform/data/DatabaseError.h"
#include "platform/dialogs/MessageDialogs.h"
#include "shell/mainwindow/CustMAIN.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

TTaxYearRange TaxYearRange(int year) { return {QDate(year, 1, 1), QDate(year + 1, 1, 1)}; }

TORVUTaxSummaryDlg::TORVUTaxSummaryDlg(QWidget* parent) : TScaledForm(parent) {
    setObjectName(QStringLiteral("TaxSummaryDlg"));
    setWindowTitle(QStringLiteral("Tax Summary"));
    auto* label = new QLabel(QStringLiteral("Summary for Tax Year:"), this);
    YearSpinEdit = new QSpinBox(this);
    YearSpinEdit->setObjectName(QStringLiteral("YearSpinEdit"));
    YearSpinEdit->setRange(1900, 9999);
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
    connect(bbStatement, &QPushButton::clicked, this, [this] {
        try {
            bbStatementClick();
        } catch (const std::exception& e) {
            MessageDlg(QString::fromUtf8(e.what()), mtError, mbOK);
        }
    });
}

void TORVUTaxSummaryDlg::bbStatementClick() {
    TCustomMainForm* main = TCustomMainForm::Instance();
    if (!main)
        throw EDatabaseError(QStringLiteral("Reports are run from the main window, which is not open."));
    const int year = YearSpinEdit->value();
    if (!main->InitializeMarloxReport(QStringLiteral("TaxStatement.mrw"), false, QStringLiteral("Reports"), false))
        return;
    // A range includes both ends: it closes on 31 December, so that 1 January is on one year's
    // statement only.
    const TTaxYearRange range = TaxYearRange(year);
    try {
        main->SetMarloxFilter(QStringLiteral("transaction_date"), 1, mrwIsBetween,
                              QStringList{range.First.toString(QStringLiteral("MM/dd/yyyy")),
                                          range.BeforeNext.addDays(-1).toString(QStringLiteral("MM/dd/yyyy"))});
    } catch (const std::exception&) {
        ShowMessage(QStringLiteral("Your tax summary report (TaxStatement.mrw) is out of date. Please contact Tessaline for "
                                   "an updated version of the tax report file."));
    }
    main->SetMarloxFilter(QStringLiteral("member_table_id"), 1, mrwIsEqual, QString::number(fMemberTableID));
    main->SetMarloxFilter(QStringLiteral("item_amount"), 1, mrwIsNotEqual, QStringLiteral("0"));
    main->EditReportLabel(QStringLiteral("YearLabel"), QString::number(year));
    main->DisplayOrPrintMRWReport(true, false, true, false, false);
}

void ShowTaxSummary(int memberTableID) {
    TTaxSummaryDlg dialog(QApplication::activeWindow());
    dialog.fMemberTableID = memberTableID;
    dialog.ShowModal();
}
