/*
 * Runs two modal question popups, one before a batch is prepared and one before its transactions
 * are created. A hidden widget owns the input controls; AskPrepare and AskCreate fill those whose
 * Ask flag is set, add them to a fresh popup and pass it to AskUntilValid. That loop reads the
 * controls into a copy, runs the caller's check and writes the answers back on success. The
 * controls outlive the popup, so an asked control is refilled first, while a question that is not
 * asked keeps its incoming answer.
 */
#include "activities/autoactivity/AutoActivityQuestions.h"

#include "components/prompts/ValidatedPopup.h"
#include "db/access/NoBDEDatabase.h"
#include "db/access/NoBDELiteQuery.h"
#include "framework/periods/Periods.h"
#include "platform/data/Field.h"
#include "platform/dialogs/MessageDialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QSpinBox>

namespace activities {

namespace {

// Fills a drop-down with the codes of a list (the code as the item's data, "code - name" shown).
void FillCodes(TDatabase& database, QComboBox* combo, const QString& sql) {
    // The same combo is filled again on a later asking, so the earlier items must go first or they
    // would appear twice.
    combo->clear();
    TLiteQuery q;
    q.SetDatabaseName(database.DatabaseName);
    q.SetSQLText(sql);
    q.Open();
    for (; !q.Eof(); q.Next()) {
        const QString code = q.Fields().Field(0)->AsString();
        const QString name = q.Fields().Field(1)->AsString();
        // Code "A1" with name "Acme" shows as "A1 - Acme" and carries "A1" as data; with an empty
        // name it shows as "A1" alone.
        combo->addItem(name.isEmpty() ? code : code + QStringLiteral(" - ") + name, code);
    }
    q.Close();
}

// Gives the bare code whether the person picked an item or typed one. In an editable combo the
// current index can still point at an earlier pick while other text has been typed, so the index
// counts only when its text matches. Picking "A1 - Acme" gives "A1"; overtyping that with " B2 "
// gives "B2". Typed text is not matched against the list here, so an unknown code is left to the
// caller's check.
QString ChosenCode(const QComboBox* combo) {
    const int at = combo->currentIndex();
    if (at >= 0 && combo->itemText(at) == combo->currentText())
        return combo->itemData(at).toString();
    return combo->currentText().trimmed();
}

// Makes a month-and-year editor. The date inside still has a day that the person cannot see, which
// is why the answers are passed through PeriodEndDate when they are read.
QDateEdit* PeriodEdit(QWidget* parent, const char* name) {
    auto* edit = new QDateEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setDisplayFormat(QStringLiteral("MM/yyyy"));
    edit->setCalendarPopup(false);
    edit->hide();
    return edit;
}

// Shows the popup until its answers pass the check or the person cancels.
template <class TAnswers>
bool AskUntilValid(TfrmValidatedPopup& popup, TAnswers& answers, const std::function<void(TAnswers&)>& read,
                   const std::function<QString(const TAnswers&)>& check) {
    for (;;) {
        if (popup.ShowModal() != QDialog::Accepted)
            return false;
        // Reading goes into a copy, so a cancel or a failed check leaves the caller's answers as
        // they were. The copy also brings along the Ask flags, which the read callback tests, and
        // the fields that were not asked.
        TAnswers typed = answers;
        read(typed);
        // An empty check function accepts whatever was entered; otherwise an empty string means
        // there is no problem.
        const QString problem = check ? check(typed) : QString();
        if (problem.isEmpty()) {
            answers = typed;
            return true;
        }
        // The loop then shows the same popup again without refilling the controls, so the person
        // corrects the earlier entries instead of starting over.
        MessageDlg(problem, mtError, mbOK);
    }
}

}  // namespace

TAutoActivityQuestionControls::TAutoActivityQuestionControls(TDatabase& database, QWidget* parent)
    : QWidget(parent), database_(database) {
    setObjectName(QStringLiteral("AutoActivityQuestionControls"));
    hide();
    BatchNameEdit = new QLineEdit(this);
    BatchNameEdit->setObjectName(QStringLiteral("BatchNameEdit"));
    // Batch names are kept in upper case.
    connect(BatchNameEdit, &QLineEdit::textEdited, BatchNameEdit, [this](const QString& text) {
        // setText moves the cursor to the end, so its place is taken before and put back after;
        // otherwise typing in the middle of a name would jump. setText does not emit textEdited,
        // so the handler does not call itself.
        const int at = BatchNameEdit->cursorPosition();
        BatchNameEdit->setText(text.toUpper());
        BatchNameEdit->setCursorPosition(at);
    });
    EmployerCombo = new QComboBox(this);
    EmployerCombo->setObjectName(QStringLiteral("EmployerCombo"));
    EmployerCombo->setEditable(true);
    CheckNumberEdit = new QLineEdit(this);
    CheckNumberEdit->setObjectName(QStringLiteral("CheckNumberEdit"));
    MonthsSpin = new QSpinBox(this);
    MonthsSpin->setObjectName(QStringLiteral("MonthsSpin"));
    // setValue clamps to this range: an incoming Months of 0 is shown, and read back, as 1.
    MonthsSpin->setRange(1, 99);
    JobClassCombo = new QComboBox(this);
    JobClassCombo->setObjectName(QStringLiteral("JobClassCombo"));
    JobClassCombo->setEditable(true);
    PaidThruPeriodEdit = PeriodEdit(this, "PaidThruPeriodEdit");
    BatchPeriodEdit = PeriodEdit(this, "BatchPeriodEdit");
    TransDateEdit = new QDateTimeEdit(this);
    TransDateEdit->setObjectName(QStringLiteral("TransDateEdit"));
    TransDateEdit->setDisplayFormat(QStringLiteral("MM/dd/yyyy hh:mm:ss"));
    SkipBAReceiptsCheck = new QCheckBox(QStringLiteral("Skip BA Receipts?:"), this);
    SkipBAReceiptsCheck->setObjectName(QStringLiteral("SkipBAReceiptsCheck"));
    ReturnPeriodEdit = PeriodEdit(this, "ReturnPeriodEdit");
    EffectiveDateEdit = new QDateEdit(this);
    EffectiveDateEdit->setObjectName(QStringLiteral("EffectiveDateEdit"));
    EffectiveDateEdit->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
    // Hides the controls not made by PeriodEdit, so none shows before a popup takes it. Going
    // deeper than direct children would also hide inner parts, such as a combo's line edit, and an
    // explicitly hidden child stays hidden when its parent is shown.
    for (QWidget* w : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        w->hide();
}

bool TAutoActivityQuestionControls::AskPrepare(TAutoActivityPrepareQuestions& questions,
                                               const std::function<QString(const TAutoActivityPrepareQuestions&)>& check) {
    TfrmValidatedPopup popup;
    popup.setObjectName(QStringLiteral("AutoActivityPrepareQuestions"));
    popup.setWindowTitle(questions.Caption);
    if (questions.AskBatchName) {
        BatchNameEdit->setText(questions.BatchName.toUpper());
        popup.AddQuestion(QStringLiteral("Batch Name:"), BatchNameEdit);
    }
    if (questions.AskEmployer) {
        FillCodes(database_, EmployerCombo,
                  QStringLiteral("select EMPLOYER_CODE, EMPLOYER_NAME from EMPLOYER order by EMPLOYER_CODE"));
        // Filling an empty combo selects its first item, which would look like an answer. Dropping
        // the selection also clears the edit text, so the incoming code must be set afterwards.
        // With index -1, ChosenCode returns that text as it stands.
        EmployerCombo->setCurrentIndex(-1);
        EmployerCombo->setEditText(questions.EmployerCode);
        popup.AddQuestion(QStringLiteral("Enter Employer Code:"), EmployerCombo);
    }
    if (questions.AskCheckNumber) {
        CheckNumberEdit->setText(questions.CheckNumber);
        popup.AddQuestion(QStringLiteral("Enter Check Number:"), CheckNumberEdit);
    }
    if (questions.AskMonths) {
        MonthsSpin->setValue(questions.Months);
        popup.AddQuestion(QStringLiteral("Enter # of Months:"), MonthsSpin);
    }
    if (questions.AskJobClass) {
        FillCodes(database_, JobClassCombo,
                  QStringLiteral("select JOB_CLASS_CODE, JOB_CLASS_DESCRIPTION from JOB_CLASS_CODE order by JOB_CLASS_CODE"));
        // Same order as for the employer: drop the automatic selection, then put in the incoming
        // code.
        JobClassCombo->setCurrentIndex(-1);
        JobClassCombo->setEditText(questions.JobClassCode);
        popup.AddQuestion(QStringLiteral("Enter Job Class Code:"), JobClassCombo);
    }
    if (questions.AskPaidThru) {
        PaidThruPeriodEdit->setDate(questions.PaidThruPeriod);
        popup.AddQuestion(QStringLiteral("Paid thru date on or before:"), PaidThruPeriodEdit);
    }
    return AskUntilValid<TAutoActivityPrepareQuestions>(
        popup, questions,
        [this](TAutoActivityPrepareQuestions& q) {
            if (q.AskBatchName)
                q.BatchName = BatchNameEdit->text().trimmed().toUpper();
            if (q.AskEmployer)
                q.EmployerCode = ChosenCode(EmployerCombo);
            if (q.AskCheckNumber)
                q.CheckNumber = CheckNumberEdit->text().trimmed();
            if (q.AskMonths)
                q.Months = MonthsSpin->value();
            if (q.AskJobClass)
                q.JobClassCode = ChosenCode(JobClassCombo);
            // The hidden day of the editor must not reach the answer, so the date is normalised to
            // its monthly period before the check sees it.
            if (q.AskPaidThru)
                q.PaidThruPeriod = PeriodEndDate(ptMonthly, PaidThruPeriodEdit->date());
        },
        check);
}

// Works as AskPrepare does, with the flags grouped: AskBase covers name, period and transaction
// date together, and AskReturn covers the check box and the return period. BatchNameEdit and the
// loop are shared with AskPrepare, so the two dialogs cannot be open at once.
bool TAutoActivityQuestionControls::AskCreate(TAutoActivityAnswers& answers,
                                              const std::function<QString(const TAutoActivityAnswers&)>& check) {
    TfrmValidatedPopup popup;
    popup.setObjectName(QStringLiteral("AutoActivityCreateQuestions"));
    popup.setWindowTitle(answers.Caption);
    if (answers.AskBase) {
        // Setting the text from code does not trigger the upper-casing handler, so an incoming
        // name keeps its case until the person edits it.
        BatchNameEdit->setText(answers.BatchName);
        popup.AddQuestion(QStringLiteral("Batch Name:"), BatchNameEdit);
        BatchPeriodEdit->setDate(answers.BatchPeriod);
        popup.AddQuestion(QStringLiteral("Batch Period:"), BatchPeriodEdit);
        TransDateEdit->setDateTime(answers.TransDate);
        popup.AddQuestion(QStringLiteral("Transaction Date:"), TransDateEdit);
    }
    if (answers.AskReturn) {
        SkipBAReceiptsCheck->setChecked(answers.SkipBAReceipts);
        popup.AddCheckBox(SkipBAReceiptsCheck);
        ReturnPeriodEdit->setDate(answers.ReturnPeriod);
        popup.AddQuestion(QStringLiteral("Return Period:"), ReturnPeriodEdit);
    }
    if (answers.AskEffectiveDate) {
        EffectiveDateEdit->setDate(answers.EffectiveDate);
        popup.AddQuestion(answers.EffectiveDateLabel, EffectiveDateEdit);
    }
    return AskUntilValid<TAutoActivityAnswers>(
        popup, answers,
        [this](TAutoActivityAnswers& a) {
            if (a.AskBase) {
                a.BatchName = BatchNameEdit->text().trimmed();
                a.BatchPeriod = PeriodEndDate(ptMonthly, BatchPeriodEdit->date());
                a.TransDate = TransDateEdit->dateTime();
            }
            if (a.AskReturn) {
                a.SkipBAReceipts = SkipBAReceiptsCheck->isChecked();
                a.ReturnPeriod = PeriodEndDate(ptMonthly, ReturnPeriodEdit->date());
            }
            // Unlike the period answers, this one keeps the exact day, which its editor shows.
            if (a.AskEffectiveDate)
                a.EffectiveDate = EffectiveDateEdit->date();
        },
        check);
}

}  // namespace activities
