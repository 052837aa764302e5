/*
 * Prepares a chosen report for running by turning the visible criteria sheet into filters, labels
 * and sorts on the report loaded in the viewer. The base class set-up goes first, and the file
 * name it returns decides which sheet is read. Some branches then load a different file, such as a
 * label layout, and this has to happen before criteria are written, since they go to whatever the
 * viewer holds. Member searches and selection dialogs may interrupt the set-up. The returned path
 * names the report to run, and an empty one ends the run.
 */
#include "reports/forms/ReportManager.h"

#include "components/lookup/tvnDBLookupComboDlg.h"
#include "components/search/tvnDBLookupDlg.h"
#include "db/connection/ProgramDatabaseName.h"
#include "db/connection/tvnDatabase.h"
#include "framework/periods/Periods.h"
#include "querywriter/viewer/MarlViewer.h"
#include "records/dialogs/MemberDialogs.h"
#include "reports/dialogs/CustomMemberSelect.h"
#include "reports/standard/SheetReportSetups.h"
#include "shell/datamodule/data.h"
#include "shell/mainwindow/CustMAIN.h"
#include "shell/mainwindow/NotInThisBuild.h"
#include "shell/referral/RegistrationServices.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFileInfo>
#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>

// The set-up of a run: the criteria sheet of the report's file, written into the loaded report (or
// another file of it) before it runs.

QString TReportManagerForm::OpenSwitchedReport(TReportRun& run, const QString& fileName) {
    // Resolves the bare name through the same folder rules as a listed report. Callers must take
    // the returned path as their new result, or the run would go on under the file that was
    // replaced.
    const QString full = GetReportFileName(fileName);
    if (!run.Settings().Viewer().OpenMarloxReport(full, QStringLiteral("Reports"), true, false))
        return QString();
    return full;
}

QString TReportManagerForm::LocalNumber() const {
    TCustomMainForm* main = TCustomMainForm::Instance();
    // Without a main window the local number is empty, and the labels are set from that empty
    // text.
    return main ? main->LocalNumber : QString();
}

std::optional<TReportManagerForm::TFoundMember> TReportManagerForm::SearchMember() {
    if (RunMemberSearch)
        return RunMemberSearch();
    TtvnDBLookupDlg search(this);
    search.SearchFormClassName = QStringLiteral("TtvnMemberSearchForm");
    search.Caption = QStringLiteral("Select Member");
    // The search window takes no action of its own on the chosen row; the handler below picks up
    // what is needed.
    search.SearchAction = saDoNothing;
    search.DataBaseName = ApplicationDatabase ? ApplicationDatabase->DatabaseName : ProgramDatabaseName();
    search.DefaultMatchType = dmtBeginning;
    std::optional<TFoundMember> found;
    // The handler writes to a local by reference, which holds because it is called while that
    // local is still in scope. Both keys are copied out here, as some reports filter on the member
    // id and others on the table id.
    search.OnAfterRecordSelection = [&found](QObject*, TDataSet& row) {
        TFoundMember member;
        member.MemberId = row.FieldByName(QStringLiteral("MEMBER_ID"))->AsString().trimmed();
        member.MemberTableId = row.FieldByName(QStringLiteral("MEMBER_TABLE_ID"))->AsInteger();
        found = member;
    };
    if (!search.Execute())
        return std::nullopt;
    // Can still be empty after a successful search if no record was handed to the handler, so
    // callers test the optional and not just for Cancel.
    return found;
}

std::optional<TCustomMemberSelection> TReportManagerForm::AskCustomSelection() {
    TCustomMemberSelectForm dialog(this);
    const bool ok = RunMemberSelect ? RunMemberSelect(dialog) : dialog.exec() == QDialog::Accepted;
    if (!ok)
        return std::nullopt;
    // The dialog is closed but still alive here, so its controls can be read directly. Most values
    // are copied whether or not their box is ticked; the flag beside each one tells whether it
    // counts.
    TCustomMemberSelection selection;
    selection.Status = dialog.cbStatus->isChecked();
    selection.Statuses = dialog.StatusComboDlg->MarloxFilterArray();
    selection.Local = dialog.cbLocal->isChecked();
    selection.LocalText = dialog.LocalNumberEdit->text();
    selection.Type = dialog.cbType->isChecked();
    selection.Types = dialog.TypeComboDlg->MarloxFilterArray();
    selection.PaidThru = dialog.cbPTD->isChecked();
    selection.PaidThruOperator = dialog.Values().PaidThruOperator;
    selection.PaidThruPeriod = dialog.Values().PaidThruPeriod;
    selection.Zip = dialog.cbZip->isChecked();
    selection.ZipThru = dialog.cbZipThru->isChecked();
    selection.ZipFrom = dialog.ZipFromEdit->text();
    selection.ZipTo = dialog.ZipToEdit->text();
    selection.Employer = dialog.cbEmployer->isChecked();
    selection.Employers = dialog.EmpComboDlg->MarloxFilterArray();
    selection.Class = dialog.cbClass->isChecked();
    selection.Classes = dialog.ClassComboDlg->MarloxFilterArray();
    selection.ReportCode = dialog.cbReportCode->isChecked();
    // Unlike the other criteria, this condition is only built when its box is ticked, and
    // otherwise keeps its default.
    if (selection.ReportCode)
        selection.ReportCodeCondition = dialog.ReportCodeComboDlg->WhereCondition();
    selection.ExcludeArchived = dialog.cbExcludeArchivedRecords->isChecked();
    return selection;
}

// An empty message means the choice was made. On true the caller has to return an empty file name,
// because the user has already been told and the focus is on the control to fill in.
bool TReportManagerForm::RequiredChoiceMissing(const QString& message, QWidget* control) {
    if (message.isEmpty())
        return false;
    ShowMessage(message);
    control->setFocus();
    return true;
}

QString TReportManagerForm::SetupReport(TReportRun& run, const QString& fullName) {
    TtvnReportListItem* item = run.CurrentReportListItem;
    // Stops before the base set-up, so nothing is loaded or changed for this item. The item may be
    // null, hence the test here and in the last branch.
    if (item && item->Name() == u"Yearly Summary")
        throw ENotInThisBuild(NotInThisBuildText(QStringLiteral("The per-capita preparation of the yearly summary")));
    QString result = TCustomReportManagerForm::SetupReport(run, fullName);
    // The criteria below only fit Marlox reports; other types, and runs the base set-up has ended,
    // pass through unchanged.
    if (result.isEmpty() || run.CurrentReportType != rtMarlox)
        return result;
    // Taken from the base set-up's result, not from the requested name. Upper case makes the match
    // ignore case: a path ending in "MemFin.mrw" selects the MEMFIN.MRW branch. The value stays
    // fixed when a branch later switches to a label file, so that branch still applies.
    const QString file = QFileInfo(result).fileName().toUpper();
    TMarlViewerForm& viewer = run.Settings().Viewer();
    const QString periodType = OptionText(QStringLiteral("PeriodTypeStr")).trimmed();
    // Written for every Marlox report before the branches; an unset period type option counts as
    // monthly.
    viewer.EditReportLabel(QStringLiteral("PeriodLabel"),
                           QStringLiteral("Period: ") +
                               PeriodToString(periodType.isEmpty() ? ptMonthly : PeriodTypeFromString(periodType), CurrentPeriod));
    const QString local = LocalNumber();
    // The date editors yield a full date, but these reports work by month, so the day picked
    // within the month should not matter.
    auto monthEnd = [](const QDateEdit* edit) { return PeriodEndDate(ptMonthly, edit->date()); };
    if (file == u"ELIGIBLEVOTERS.MRW") {
        ApplyEligibleVotersCriteria(viewer, monthEnd(PaidThruMinimumSpinner), local);
    } else if (file == u"ADDRESSCHANGE.MRW" || file == u"SSNCHANGE.MRW") {
        ApplyAddressChangeCriteria(viewer, monthEnd(AddSSNDatePicker), file == u"SSNCHANGE.MRW", local);
    } else if (file == u"MEMNOTES.MRW") {
        SetLocalUnionLabel(viewer, local);
        ApplyNotesSort(viewer, NotesPrimarySortCombo->currentIndex());
        // With neither of the first two choices set, no member filter is added and the notes of
        // all members remain.
        if (NotesSingleMemberRadio->isChecked()) {
            const std::optional<TFoundMember> member = SearchMember();
            if (!member)
                return QString();
            viewer.SetMarloxFilter(QStringLiteral("SSN"), 1, mrwIsEqual, member->MemberId, QString(), false);
        } else if (NotesCustomGroupRadio->isChecked()) {
            const std::optional<TCustomMemberSelection> selection = AskCustomSelection();
            if (!selection)
                return QString();
            ApplyCustomMemberSelection(viewer, *selection);
        }
    } else if (file == u"MEMBERIOCLASS.MRW" || file == u"ACTIVECONTRACTORLIST.MRW" || file == u"IOCLASS.MRW") {
        SetLocalUnionLabel(viewer, local);
    } else if (file == u"MEMFIN.MRW") {
        TFinStmtAnswers answers;
        answers.Labels = FinLabelsRadio->isChecked();
        answers.LabelFormat = FinLabelFormatCombo->currentIndex();
        // The label file is opened before the sheet's criteria are applied; filters set on the
        // statement first would not be on the report that runs.
        if (answers.Labels) {
            result = OpenSwitchedReport(run, FinancialStatementLabelFile(answers.LabelFormat));
            if (result.isEmpty())
                return result;
        }
        // The payment codes the statement includes stay with their dialog.
        if (RunPaymentCodeSelection)
            RunPaymentCodeSelection();
        else
            ShowSelectCodesDialog();
        answers.Sort = FinSortCombo->currentIndex();
        answers.Selection = FinSelectionCombo->currentIndex();
        answers.RangeOfDates = FinRangeRadio->isChecked();
        answers.StartDate = FinStartDate->date();
        answers.EndDate = FinEndDate->date();
        answers.LocalNumber = local;
        answers.Secretary = OptionText(QStringLiteral("FinancialSecretary"));
        answers.Address1 = OptionText(QStringLiteral("Address1"));
        answers.Address2 = OptionText(QStringLiteral("Address2"));
        answers.City = OptionText(QStringLiteral("City"));
        answers.State = OptionText(QStringLiteral("State"));
        answers.Zip = OptionText(QStringLiteral("Zip"));
        ApplyFinancialStatementCriteria(viewer, answers);
        // Selection 0 is the single member choice. The search comes after the other criteria, and
        // cancelling it drops the whole run. This filter uses the numeric table id, where the
        // notes and member reports use the member id.
        if (answers.Selection == 0) {
            const std::optional<TFoundMember> member = SearchMember();
            if (!member)
                return QString();
            viewer.SetMarloxFilter(QStringLiteral("MEMBER_TABLE_ID"), 1, mrwIsEqual, QString::number(member->MemberTableId),
                                   QString(), false);
        }
    } else if (file == u"SERVPIN.MRW") {
        if (WDLabelsRadio->isChecked()) {
            result = OpenSwitchedReport(run, ServicePinLabelFile(WDLabelFormatCombo->currentIndex()));
            if (result.isEmpty())
                return result;
        }
        ApplyServicePinCriteria(viewer, TargetDatePicker->date(), local);
    } else if (file == u"REGLIST.MRW" || file == u"REGLISTDETAIL.MRW") {
        TRegListAnswers answers;
        answers.Book = RegListBookLookup->currentData().toString();
        answers.SingleBookNumber = RegListSingleNumberRadio->isChecked();
        answers.BookNumber = RegListBookNumberLookup->currentData().toStringList().value(1);
        // Focus goes to the first gap: the book when none is chosen, otherwise the book number.
        if (RequiredChoiceMissing(RegistrationListMissing(answers),
                                  answers.Book.isEmpty() ? RegListBookLookup : RegListBookNumberLookup))
            return QString();
        // Brings the registrations up to date before the list is read, unless the stored reorder
        // date is today or later. With a stored date of 3 March, a run on 3 March skips the update
        // and one on 4 March does it; a missing or unreadable date also triggers it.
        const QDate reordered = OptionDate(QStringLiteral("LastBookReorder"));
        if (!reordered.isValid() || QDate::currentDate() > reordered)
            if (TDataForm* data = DataForm())
                TRegistrationServices(*data).UpdateRegistrationStuff(false);
        answers.Applicants = RegListApplicantsCombo->currentIndex();
        answers.Sort = RegListSortCombo->currentIndex();
        answers.OpenRequests = OpenJobRequests(*ApplicationDatabase, answers.Book);
        answers.LocalNumber = local;
        ApplyRegistrationListCriteria(viewer, answers);
    } else if (file == u"REQUEST.MRW") {
        const QString book = JobsBookLookup->currentData().toString();
        // The left side is tested first, so a run for all books never complains about an empty
        // book.
        if (JobsOneBookRadio->isChecked() &&
            RequiredChoiceMissing(book.isEmpty() ? QStringLiteral("Book Name is required for this report.") : QString(), JobsBookLookup))
            return QString();
        ApplyJobsAvailableCriteria(viewer, JobsOneBookRadio->isChecked(), book, local);
    } else if (file == u"REREG.MRW") {
        ApplyReRegistrationCriteria(viewer, ReRegNumPast->value(), local);
    } else if (file == u"EMPLEE.MRW") {
        ApplyEmployerRequestCriteria(viewer, ReqDlg->currentData().toString(), EmpleeSort->currentIndex(), local);
    } else if (file == u"SHORTCALL.MRW") {
        TShortCallAnswers answers;
        // Target 0 covers all books, 1 one book and 2 one book number. For 0 both the book and the
        // number stay empty.
        answers.Target = ShortCallSingleBookRadio->isChecked() ? 1 : ShortCallSingleNumberRadio->isChecked() ? 2 : 0;
        if (answers.Target == 1) {
            answers.Book = ShortCallBookLookup->currentData().toString();
        } else if (answers.Target == 2) {
            // Each entry carries the book and its number as a pair; with nothing selected, value()
            // gives empty strings instead of failing.
            const QStringList number = ShortCallBookNumberLookup->currentData().toStringList();
            answers.Book = number.value(0);
            answers.BookNumber = number.value(1);
        }
        answers.GraceDays = ShortCallGraceDaysEdit->value();
        answers.MaxShortCallDays = MaxShortCallDays;
        answers.LocalNumber = local;
        ApplyShortCallCriteria(viewer, answers);
    } else if (file == u"EMPLOYEE.MRW") {
        const QString employer = EmployeeEmployerLookup->currentData().toString();
        // The lookup holds the employer code, so the name is found by reading the employer list.
        // It stays empty when no row has that code.
        QString name;
        for (const auto& [code, employerName] :
             CodeRows(QStringLiteral("select employer_code, employer_name from employer")))
            if (code == employer)
                name = employerName;
        ApplyEmployeeCriteria(viewer, employer, name, EmployeeSortCombo->currentIndex(), local);
    } else if (file == u"VOTEELIG.MRW") {
        TVoterSheetAnswers answers;
        answers.Labels = VoterLabelsRadio->isChecked();
        // As with the other label layouts, the switch precedes the criteria and sorts so that they
        // land on the label report.
        if (answers.Labels) {
            result = OpenSwitchedReport(run, LabelFormatFile(VoterLabelFormatCombo->currentIndex()));
            if (result.isEmpty())
                return result;
        }
        answers.DuesPaidThru = PeriodEndDate(ptMonthly, DuesPaidThruPeriodSpin->date());
        answers.IncludeClasses = VoterIncludeRadio->isChecked();
        answers.Classes = ClassStringList;
        answers.Statuses = StatusStringList;
        answers.MemberSelection = VoterMemberSelectionCombo->currentIndex();
        answers.PrimarySort = VoterPrimarySortCombo->currentIndex();
        answers.SecondarySort = VoterSecondarySortCombo->currentIndex();
        ApplyVoterCriteria(viewer, answers);
        ApplyVoterSorts(viewer, answers);
        // The local union label is only written on the report form, not on the labels.
        if (!answers.Labels)
            SetLocalUnionLabel(viewer, local);
    } else if (file == u"MEMBER.MRW") {
        const TMemberSheetAnswers answers = MemberAnswers();
        const QString switched = MemberReportFile(answers);
        // An empty name means the loaded MEMBER.MRW already suits the answers and stays open.
        if (!switched.isEmpty()) {
            result = OpenSwitchedReport(run, switched);
            if (result.isEmpty())
                return result;
        }
        // A working copy, because the custom selection below may override one of the sheet's
        // answers.
        TMemberSheetAnswers applied = answers;
        if (answers.Type == mrtSelectedMember) {
            if (SingleMemberRadio->isChecked()) {
                const std::optional<TFoundMember> member = SearchMember();
                if (!member)
                    return QString();
                viewer.SetMarloxFilter(QStringLiteral("SSN"), 1, mrwIsEqual, member->MemberId, QString(), false);
                if (!answers.Labels)
                    viewer.EditReportLabel(QStringLiteral("MemberLabel"), QStringLiteral("Single Member"));
            } else {
                const std::optional<TCustomMemberSelection> selection = AskCustomSelection();
                if (!selection)
                    return QString();
                ApplyCustomMemberSelection(viewer, *selection);
                // For a report, the dialog's archived choice replaces the sheet's; for labels the
                // sheet's own choice stands.
                if (!answers.Labels)
                    applied.ExcludeArchived = selection->ExcludeArchived;
            }
        }
        // Runs last so that it sees the final archived choice.
        ApplyMemberReportCriteria(viewer, applied);
    } else if (item && item->Name() == u"Monthly Membership Summary") {
        // Recognised by its name in the list and not by its file, and only reached when no file
        // name above has matched.
        ApplyMonthlySummaryCriteria(viewer, monthEnd(WhatMonthSpinner));
    }
    return result;
}

