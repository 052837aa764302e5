/*
 * Connects the member screen with the dues calculator. The adapter copies the program's settings
 * into its calculator when it is constructed, then answers each question by passing the member's
 * facts on and repacking the result. For the detail list the calculator calls back into
 * ShowDetailGrid, a modal dialog that can also print the list as a report. InstallMemberDuesCalc
 * registers the factory through which these adapters are made.
 */
#include "entry/member/MemberDuesCalcAdapter.h"

#include "entry/member/CurrentMemberChargesReport.h"

#include "framework/options/OptionLookup.h"
#include "platform/data/DatabaseError.h"
#include "platform/dialogs/MessageDialogs.h"
#include "records/entry/RecordScreenHost.h"
#include "shell/datamodule/MainFormSettings.h"

#include <QApplication>
#include <algorithm>
#include <QDialog>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// The list of outstanding dues and fees, a grid the user reads and closes.
void ShowDetailGrid(const QString& caption, const QString& prompt, const QString& memberLine,
                    const std::vector<dues::TDuesOwedDetailRow>& rows) {
    // Lives on the stack and runs modally; the widgets created below are its children and are
    // destroyed with it.
    QDialog dialog(QApplication::activeWindow());
    dialog.setObjectName(QStringLiteral("DuesOwedDetailDlg"));
    dialog.setWindowTitle(caption);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(new QLabel(prompt, &dialog));
    auto* member = new QLabel(memberLine, &dialog);
    member->setObjectName(QStringLiteral("ppLabel6"));
    layout->addWidget(member);
    auto* grid = new QTableWidget(int(rows.size()), 4, &dialog);
    grid->setObjectName(QStringLiteral("DuesOwedDetailGrid"));
    grid->setHorizontalHeaderLabels({QStringLiteral("Description"), QStringLiteral("Period"),
                                     QStringLiteral("Quantity"), QStringLiteral("Amount")});
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    for (int r = 0; r < int(rows.size()); ++r) {
        const dues::TDuesOwedDetailRow& row = rows[size_t(r)];
        grid->setItem(r, 0, new QTableWidgetItem(row.Description));
        grid->setItem(r, 1, new QTableWidgetItem(row.Period.isValid() ? row.Period.toString(QStringLiteral("MM/yyyy"))
                                                                       : QString()));
        grid->setItem(r, 2, new QTableWidgetItem(QString::number(row.Quantity)));
        grid->setItem(r, 3, new QTableWidgetItem(row.Amount.ToString(2)));
    }
    grid->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(grid);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, &dialog);
    // The list prints as the "Current Member Charges" report.
    QPushButton* print = buttons->addButton(QStringLiteral("Print"), QDialogButtonBox::ActionRole);
    print->setObjectName(QStringLiteral("PrintButton"));
    // The rows and the member line are captured by copy. The action role does not close the
    // dialog, so the list stays open after printing, and errors are shown here because they must
    // not leave the slot.
    QObject::connect(print, &QPushButton::clicked, &dialog, [rows, memberLine] {
        try {
            PrintCurrentMemberCharges(memberLine, rows);
        } catch (const std::exception& e) {
            ShowMessage(ExceptionMessage(e));
        }
    });
    // Close has the reject role, so it arrives as rejected and not as a click handler of its own.
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);
    // The size is meant for 96 dpi and grows with the screen's resolution: at 144 dpi the scale is
    // 1.5 and the dialog is 615 by 487.
    const double scale = dialog.logicalDpiX() / 96.0;
    dialog.resize(int(410 * scale), int(325 * scale));
    dialog.exec();
}

}  // namespace

// The settings are read once, here. An adapter that already exists does not notice a later change
// of the local number, pay rate source or options; a new one does.
TMemberDuesCalcAdapter::TMemberDuesCalcAdapter() {
    TRecordScreenHost& host = RecordScreenHost();
    calc_.LocalNumber = host.LocalNumber();
    calc_.DoSystemCouncil = host.DoSystemCouncil();
    calc_.PayRateSourceLetter = PayRateSourceLetter(host.PayRateSource());
    // Monthly handling applies when the option is not set, since false is the default.
    calc_.QuarterlyBasicDues = GetBooleanOption(QStringLiteral("QuarterlyBasicDues"), false);
}

TMemberOwed TMemberDuesCalcAdapter::DuesOwed(const TMemberDuesFacts& m) {
    const dues::TChargeOwedRecord owed =
        calc_.GetDuesOwedInfo(m.PaidThru, m.JobClass, m.SystemCouncil, m.MemberType, TMoney(), 0, m.MemberTableID);
    // The third value is a current count, which the dues calculation does not supply;
    // DeathBenefitsOwed below fills it.
    return {owed.QuantityOwed, owed.AmountOwed, 0};
}

TMoney TMemberDuesCalcAdapter::BasicDuesOf(const TMemberDuesFacts& m, int months) {
    // The spinner's count travels as a 16-bit number.
    const int count = std::clamp(months, 0, 32767);
    return calc_.GetMeBasicDuesOwed(m.PaidThru, m.JobClass, m.SystemCouncil, m.MemberType, TMoney(), 0, count,
                                    m.MemberTableID)
        .TotalAmount;
}

TMemberOwed TMemberDuesCalcAdapter::DeathBenefitsOwed(int paidCount) {
    const dues::TDBOwedInfo owed = calc_.GetDBsOwedInfo(paidCount);
    return {owed.QuantityOwed, owed.AmountOwed, owed.CurrentCount};
}

TMoney TMemberDuesCalcAdapter::DeathBenefitsAmount(int paidCount, int quantity) {
    return calc_.GetDBsChargeAmount(paidCount, quantity);
}

void TMemberDuesCalcAdapter::ShowDuesOwedDetail(const TMemberDuesFacts& m, int monthsOwed, int dbCount, bool doDBs,
                                                TMoney creditBalance, const QString& caption) {
    // Must be set before the call below, which delivers the rows through it. The caption is
    // captured by copy because the function stays in calc_ after this method returns. It becomes
    // the member line in the dialog, while the window's title comes from the calculator.
    calc_.DetailViewer = [caption](const QString& title, const QString& prompt,
                                   const std::vector<dues::TDuesOwedDetailRow>& rows) {
        ShowDetailGrid(title, prompt, caption, rows);
    };
    calc_.ShowMeDuesOwedDetail(m.PaidThru, m.JobClass, m.SystemCouncil, m.MemberType, TMoney(), 0, m.MemberTableID,
                               monthsOwed, dbCount, doDBs, QDate(), creditBalance);
}

void InstallMemberDuesCalc() {
    // Registers a function, not an adapter: the screen host is asked for its settings when the
    // factory runs, not at this point.
    SetMemberDuesCalcFactory([] { return std::make_unique<TMemberDuesCalcAdapter>(); });
}
