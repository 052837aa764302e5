/*
 * Builds the yearly tax statement dialog and runs its report through the main window. Both output
 * buttons share one run: the report is opened, the year's filter is set, then either one member is
 * picked or the conditions for all members are set, the year goes into the report's label, and the
 * result is previewed or printed. The order matters, since the filters and the label act on the
 * report opened first. The member lookup hands its pick back through a field of the form, which
 * the run clears beforehand.
 */
#include "reports/dialogs/CustTaxStatement.h"

#include "components/controls/tvnRadioGroup.h"
#include "components/search/tvnDBLookupDlg.h"
#include "db/connection/ProgramDatabaseName.h"
#include "platform/data/DataSet.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/Field.h"
#include "platform/dialogs/MessageDialogs.h"
#include "querywriter/model/QueryStep.h"
#include "querywriter/viewer/MarlViewer.h"
#include "querywriter/vocabulary/mpqTypes.h"
#include "shell/mainwindow/CustMAIN.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

const QString kReportFile = QStringLiteral("TaxStatement.mrw");

// Gives a reference, so RunStatement needs no null check: without a main window it throws, and the
// clicked button's wrapper shows the text.
TCustomMainForm& StatementMainForm() {
    TCustomMainForm* main = TCustomMainForm::Instance();
    if (!main)
        throw EDatabaseError(QStringLiteral("Reports are run from the main window, which is not open."));
    return *main;
}

}  // namespace

TCustTaxForm::TCustTaxForm(QWidget* parent) : TScaledForm(parent) {
    setObjectName(QStringLiteral("CustTaxForm"));
    setWindowTitle(QStringLiteral("Tax Statements"));
    YearEdit = new QSpinBox(this);
    YearEdit->setObjectName(QStringLiteral("YearEdit"));
    YearEdit->setRange(1900, 9999);
    YearEdit->setValue(DefaultTaxYear(QDate::currentDate()));
    rgTarget = new TtvnRadioGroup(this);
    rgTarget->setObjectName(QStringLiteral("rgTarget"));
    rgTarget->setTitle(QStringLiteral("Target:"));
    rgTarget->SetItems({QStringLiteral("Single Member"), QStringLiteral("All Members")});
    rgTarget->SetItemIndex(0);
    bbPreview = new QPushButton(QStringLiteral("Preview"), this);
    bbPreview->setObjectName(QStringLiteral("bbPreview"));
    bbPrint = new QPushButton(QStringLiteral("Print"), this);
    bbPrint->setObjectName(QStringLiteral("bbPrint"));
    bbClose = new QPushButton(QStringLiteral("Close"), this);
    bbClose->setObjectName(QStringLiteral("bbClose"));
    MemberSearchDlg = new TtvnDBLookupDlg(this);
    MemberSearchDlg->setObjectName(QStringLiteral("MemberSearchDlg"));
    MemberSearchDlg->SearchFormType = sfMember;
    MemberSearchDlg->SearchAction = saDoNothing;
    // RunStatement reads the picked id right after Execute returns, so the lookup has to be
    // finished by then.
    MemberSearchDlg->DialogType = dtModal;
    MemberSearchDlg->DataBaseName = ProgramDatabaseName();
    MemberSearchDlg->OnAfterRecordSelection = [this](QObject*, TDataSet& row) {
        TargetMemberTableID = row.FieldByName(QStringLiteral("Member_Table_ID"))->AsInteger();
    };

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Year:"), YearEdit);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(bbPreview);
    buttons->addWidget(bbPrint);
    buttons->addStretch();
    buttons->addWidget(bbClose);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(rgTarget);
    layout->addLayout(buttons);
    // A small dialog of a fixed size.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // A failure is shown and the dialog stays open.
    const auto guarded = [this](void (TCustTaxForm::*handler)()) {
        // Captures the handler by value, because `guarded` is gone once the constructor ends while
        // the connections stay. The catch also keeps these exceptions out of Qt's event loop,
        // which does not support them leaving a slot.
        return [this, handler] {
            try {
                (this->*handler)();
            } catch (const std::exception& e) {
                MessageDlg(QString::fromUtf8(e.what()), mtError, TMsgDlgButtons(mbOK));
            }
        };
    };
    connect(bbPreview, &QPushButton::clicked, this, guarded(&TCustTaxForm::bbPreviewClick));
    connect(bbPrint, &QPushButton::clicked, this, guarded(&TCustTaxForm::bbPrintClick));
    connect(bbClose, &QPushButton::clicked, this, [this] { done(Rejected); });
}

// Any day of 2025 gives 2024: 10 March 2025 goes back to 10 March 2024. The step is a count of
// days, not a calendar year, so 31 December of the leap year 2024 goes back to 1 January 2024 and
// gives 2024 too.
int TCustTaxForm::DefaultTaxYear(const QDate& today) { return today.addDays(-365).year(); }

QStringList TCustTaxForm::TaxYearBounds(int year) {
    return {QStringLiteral("01/01/%1").arg(year), QStringLiteral("12/31/%1").arg(year)};
}

QString TCustTaxForm::UpdateMessage(const QString& standardFolder) {
    return QStringLiteral("Please contact Tessaline for an updated version of the tax summary report.") + u'\r' +
           QStringLiteral("Path: ") + standardFolder;
}

// A refused filter and an EmpqError both come back as false; other exceptions pass on to the
// button's wrapper.
bool TCustTaxForm::SetTaxYearFilter(TCustomMainForm& main) {
    const QString field = QStringLiteral("transaction_date");
    try {
        if (!main.SetMarloxFilter(field, 1, mrwIsBetween, TaxYearBounds(YearEdit->value())))
            return false;
    } catch (const EmpqError&) {
        return false;
    }
    // The year's last day counts whole, and New Year's Day of the next year not at all: the bounds
    // compare with the date part of the transaction's date.
    if (TMarlViewerForm* viewer = MarlViewerForm(); viewer && viewer->mrwReport1.GetQueryCount() > 0) {
        // Just the first query is adjusted. Without a viewer or a query the filter stays as it was
        // set, and the result is still true.
        TmpqQuery& step = *viewer->mrwReport1.Query(0);
        for (int v = 0; v < step.GetValueCount(); ++v) {
            TmpqQueryValue& value = *step.Value(v);
            if (value.IsDeleted || value.ValueAlias().compare(field, Qt::CaseInsensitive) != 0)
                continue;
            // Picks the filters at position 1, the number given to SetMarloxFilter above. A
            // transaction of 12/31/2024 at 3 PM then compares as 12/31/2024 and meets the upper
            // bound of 2024.
            for (int i = 0; i < value.GetFilterCount(); ++i)
                if (TmpqQueryFilter* f = value.Filter(i); !f->IsDeleted && f->Position == 1)
                    f->TruncateDates = true;
        }
    }
    return true;
}

bool TCustTaxForm::RunStatement(bool preview) {
    TCustomMainForm& main = StatementMainForm();
    if (!main.InitializeMarloxReport(kReportFile, false, QStringLiteral("Reports"), false))
        return false;
    // A failed year filter brings a warning, not a stop: after the message the run goes on to the
    // choice of members.
    if (!SetTaxYearFilter(main)) {
        QString standard, custom, added;
        main.GetReportDirectories(standard, custom, added);
        MessageDlg(UpdateMessage(standard), mtWarning, TMsgDlgButtons(mbOK));
    }
    if (rgTarget->ItemIndex() == 0) {
        // Cleared first, so that a member picked in an earlier run cannot be taken again. A value
        // still 0 after Execute means that no row was selected, and the run ends without output.
        TargetMemberTableID = 0;
        if (!MemberSearchDlg->Execute() || TargetMemberTableID == 0)
            return false;
        main.SetMarloxFilter(QStringLiteral("member_table_id"), 1, mrwIsEqual, QString::number(TargetMemberTableID));
    } else {
        // With all members there is no id to filter on; these conditions narrow the report
        // instead.
        main.SetMarloxFilter(QStringLiteral("item_amount"), 1, mrwIsNotEqual, QStringList{}, QStringLiteral("0|BLANK|"));
        main.SetMarloxFilter(QStringLiteral("ADDRESS_1"), 1, mrwIsNotEqual, QStringLiteral("@BLANK_OR_NULL"));
    }
    main.EditReportLabel(QStringLiteral("YearLabel"), QString::number(YearEdit->value()));
    return main.DisplayOrPrintMRWReport(preview, false, true, false, false);
}

void TCustTaxForm::bbPreviewClick() { RunStatement(true); }

void TCustTaxForm::bbPrintClick() { RunStatement(false); }
