/*
 * Turns the member row and its charge status into the input for TMemberChargesOwed, and shows the
 * resulting rows, total and editable quantity. IMHRefreshCurrentCharges has to run first, since it
 * makes calc_ and charges_; until then the grid stays empty and the spinner disabled. After a
 * refresh or a step, ShowRows redraws the grid, then the footer, then the spinner. The fields
 * settingSpinner_ and spinnerValue_ tell a user's change of the spinner from the panel's own.
 */
#include "records/member/MemberChargesPanel.h"

#include "platform/dialogs/MessageDialogs.h"
#include "records/helper/MemberMoneyRules.h"
#include "db/connection/ProgramDatabaseName.h"
#include "db/datasets/tvnSQLDataset.h"
#include "platform/data/Field.h"
#include "records/entry/RecordScreenHost.h"
#include "records/member/ORVUExpMemberForm.h"
#include "records/options/RecordsOptions.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// A null data set or an absent column gives empty text, so callers need no test for optional
// columns.
QString Text(TDataSet* ds, const char* name) {
    TField* f = ds ? ds->FindField(QString::fromLatin1(name)) : nullptr;
    return f ? f->AsString() : QString();
}

void ShowPanelError(const QString& text) { MessageDlg(text, mtError, TMsgDlgButtons(mbOK)); }

}  // namespace

TMemberChargesPanel::TMemberChargesPanel(TORVUExpMemberForm& form, QWidget* parent)
    : QGroupBox(QStringLiteral("Current Charges"), parent), form_(form) {
    setObjectName(QStringLiteral("gbCurrentCharges"));
    auto* layout = new QVBoxLayout(this);
    CurrentChargesGrid = new QTableWidget(0, 3, this);
    CurrentChargesGrid->setObjectName(QStringLiteral("CurrentChargesGrid"));
    CurrentChargesGrid->setHorizontalHeaderLabels(
        {QStringLiteral("Description"), QStringLiteral("Quantity"), QStringLiteral("Amount")});
    CurrentChargesGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    CurrentChargesGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    CurrentChargesGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    CurrentChargesGrid->verticalHeader()->hide();
    CurrentChargesGrid->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    layout->addWidget(CurrentChargesGrid);
    auto* footer = new QHBoxLayout();
    ChargeQuantitySpinEdit = new QSpinBox(this);
    ChargeQuantitySpinEdit->setObjectName(QStringLiteral("ChargeQuantitySpinEdit"));
    ChargeQuantitySpinEdit->setRange(0, 32767);
    footer->addWidget(ChargeQuantitySpinEdit);
    DuesOwedDetailButton = new QPushButton(QStringLiteral("Detail..."), this);
    DuesOwedDetailButton->setObjectName(QStringLiteral("DuesOwedDetailButton"));
    footer->addWidget(DuesOwedDetailButton);
    footer->addStretch();
    TotalOwedCaption = new QLabel(this);
    TotalOwedCaption->setObjectName(QStringLiteral("TotalOwedCaption"));
    TotalOwedLabel = new QLabel(this);
    TotalOwedLabel->setObjectName(QStringLiteral("TotalOwedLabel"));
    footer->addWidget(TotalOwedCaption);
    footer->addWidget(TotalOwedLabel);
    layout->addLayout(footer);

    connect(CurrentChargesGrid, &QTableWidget::currentCellChanged, this, [this] { FollowCurrentRow(); });
    connect(ChargeQuantitySpinEdit, &QSpinBox::valueChanged, this, [this](int value) {
        // setValue emits valueChanged too, so without this test showing another row's quantity
        // would count as a step.
        if (settingSpinner_)
            return;
        // Only the direction counts: going from 3 to 7 still gives a step of +1, and ShowRows then
        // puts the row's real quantity back into the spinner.
        const int step = value > spinnerValue_ ? 1 : -1;
        IMHAdjustChargeQuantity(step);
    });
    connect(DuesOwedDetailButton, &QPushButton::clicked, this, [this] { IMHGetDuesOwedDetail(); });
}

// Members are destroyed in reverse order of declaration, so charges_ goes before the calc_ it was
// given as a raw pointer.
TMemberChargesPanel::~TMemberChargesPanel() = default;

void TMemberChargesPanel::SetSpinnerEnabled(bool enabled) {
    spinnerEnabled_ = enabled;
    FollowCurrentRow();
}

// An absent or null balance, paid-thru date or count leaves the default of TMemberOwedInput in
// place. The system council comes from the form, not from the member row.
TMemberOwedInput TMemberChargesPanel::ReadMember(TDataSet& member) const {
    TMemberOwedInput in;
    in.Dues.MemberTableID = member.FieldByName(QStringLiteral("MEMBER_TABLE_ID"))->AsInteger();
    in.Dues.JobClass = Text(&member, "JOB_CLASS_CODE");
    in.Dues.SystemCouncil = form_.MemberSystemCouncil;
    in.Dues.MemberType = Text(&member, "MEMBER_TYPE_CODE");
    in.StatusCode = Text(&member, "MEMBER_STATUS_CODE");
    in.LocalCode = Text(&member, "LOCAL_CODE");
    if (TField* credit = member.FindField(QStringLiteral("CREDIT_BALANCE")); credit && !credit->IsNull())
        in.CreditBalance = credit->AsCurrency();
    TDataSet* status = form_.MemberChargeStatusBDS.get();
    if (status && status->Active() && !status->IsEmpty()) {
        if (TField* f = status->FindField(QStringLiteral("DUES_PAID_THRU_DATE")); f && !f->IsNull())
            in.Dues.PaidThru = f->AsDate();
        if (TField* f = status->FindField(QStringLiteral("DB_COUNT")); f && !f->IsNull())
            in.DBCount = f->AsInteger();
    }
    return in;
}

void TMemberChargesPanel::IMHRefreshCurrentCharges() {
    // Made once and kept for later refreshes; IMHGetDuesOwedDetail allows for a null result.
    if (!calc_)
        calc_ = MakeMemberDuesCalc();
    TRecordScreenHost& host = RecordScreenHost();
    // A new object for each refresh, so quantities stepped with the spinner do not carry over to
    // the next member.
    charges_ = std::make_unique<TMemberChargesOwed>(calc_.get(), host.LocalNumber(),
                                                    RecordScreenHost().DeathBenefitEnabled());
    TDataSet* member = form_.MemberSDS.get();
    if (!member || !member->Active() || member->IsEmpty()) {
        ShowRows();
        return;
    }
    TMemberOwedInput in = ReadMember(*member);
    // A death-benefit participant: the new field when the office uses it, else a member of the
    // office's local with a count.
    if (RecordsOptionIsOn(QStringLiteral("UseNewDBParticipantField"))) {
        TField* participant = member->FindField(QStringLiteral("DB_PARTICIPANT"));
        if (!participant)
            ShowPanelError(QStringLiteral(
                "DB_PARTICIPANT Field is missing from this database and is required when using related option."));
        // An absent column is reported and then counts as not participating; the refresh still
        // goes on.
        in.DBParticipant = participant && participant->AsString() == QLatin1String("T");
    } else {
        // With matching locals, a count of 12 makes a participant and -999 does not.
        in.DBParticipant = in.LocalCode == host.LocalNumber() && in.DBCount != -999;
    }
    try {
        // A refusal comes back as text and a failure as an exception; both are shown, and the grid
        // is redrawn either way.
        const QString refusal = charges_->Refresh(in, ProgramDatabaseName());
        if (!refusal.isEmpty())
            ShowPanelError(refusal);
    } catch (const std::exception& e) {
        ShowPanelError(QString::fromUtf8(e.what()));
    }
    ShowRows();
}

void TMemberChargesPanel::ShowRows() {
    // Read before setRowCount, which can move or clear the current row when the grid shrinks.
    const int current = CurrentChargesGrid->currentRow();
    // The conditional yields a temporary vector, which the reference keeps alive until the method
    // ends.
    const auto& rows = charges_ ? charges_->Rows() : std::vector<TMemberChargeRow>();
    CurrentChargesGrid->setRowCount(int(rows.size()));
    const int highlight = RecordsOptionInt(QStringLiteral("DuesMonthsOwedHighlight"));
    for (int r = 0; r < int(rows.size()); ++r) {
        const TMemberChargeRow& row = rows[size_t(r)];
        const QStringList cells = {row.Description, QString::number(row.Quantity), row.Amount.ToString(2)};
        for (int c = 0; c < cells.size(); ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            item->setData(Qt::UserRole, row.ChargeCode);
            if (c > 0)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // Dues months owed at or above the office's mark stand out.
            if (row.ChargeCode == QLatin1String("D") && row.Quantity >= highlight) {
                // With a mark of 3, a quantity of 3 is highlighted and 2 is not. The black text
                // stays readable on yellow even under a dark theme.
                item->setBackground(QColor(Qt::yellow));
                item->setForeground(QColor(Qt::black));
            }
            CurrentChargesGrid->setItem(r, c, item);
        }
    }
    // The row number is kept where possible: row 4 of a list now 3 long becomes row 2, and -1
    // becomes row 0. With no rows the bounds of the clamp would be reversed, hence the test.
    if (!rows.empty())
        CurrentChargesGrid->setCurrentCell(std::clamp(current, 0, int(rows.size()) - 1), 0);
    UpdateFooter();
    // Called directly, because currentCellChanged stays silent when the same cell remains current
    // with a new quantity.
    FollowCurrentRow();
}

void TMemberChargesPanel::UpdateFooter() {
    const bool hasRows = charges_ && !charges_->Rows().empty();
    TotalOwedCaption->setText(hasRows ? QStringLiteral("Total Owed:") : QString());
    TotalOwedLabel->setText(hasRows ? MemberMoney::TotalOwedText(charges_->TotalOwed(), true) : QString());
}

void TMemberChargesPanel::FollowCurrentRow() {
    const int row = CurrentChargesGrid->currentRow();
    // The bounds are tested because the grid can signal a row change while its rows and charges_
    // differ in number, as during setRowCount.
    const bool editable = charges_ && row >= 0 && row < int(charges_->Rows().size()) &&
                          TMemberChargesOwed::QuantityEditable(charges_->Rows()[size_t(row)].ChargeCode);
    settingSpinner_ = true;
    // Stored before setValue, as the base that the next step is compared with. A row whose
    // quantity is fixed shows 0.
    spinnerValue_ = editable ? charges_->Rows()[size_t(row)].Quantity : 0;
    ChargeQuantitySpinEdit->setValue(spinnerValue_);
    settingSpinner_ = false;
    ChargeQuantitySpinEdit->setEnabled(editable && spinnerEnabled_);
}

void TMemberChargesPanel::IMHAdjustChargeQuantity(int step) {
    if (!charges_)
        return;
    try {
        charges_->AdjustQuantity(CurrentChargesGrid->currentRow(), step);
    } catch (const std::exception& e) {
        ShowPanelError(QString::fromUtf8(e.what()));
    }
    // The redraw after a failed step also returns the spinner to the row's quantity.
    ShowRows();
}

void TMemberChargesPanel::IMHGetDuesOwedDetail() {
    if (!charges_ || charges_->Rows().empty())
        return;
    if (!calc_) {
        ShowPanelError(QStringLiteral("The dues and fees detail is not in this build yet."));
        return;
    }
    // Without a dues row this stays 0; with several, the last one counts.
    int months = 0;
    for (const TMemberChargeRow& row : charges_->Rows())
        if (row.ChargeCode == QLatin1String("D"))
            months = row.Quantity;
    TDataSet* member = form_.MemberSDS.get();
    const TMemberOwedInput in = ReadMember(*member);
    // The member as the list names him: the name and the last four digits of the SSN.
    const QString caption = Text(member, "LAST_NAME") + QStringLiteral(", ") + Text(member, "FIRST_NAME") +
                            QLatin1Char(' ') + Text(member, "MI") + QStringLiteral("  (xxx-xx-") +
                            Text(member, "MEMBER_ID").mid(7, 4) + QLatin1Char(')');
    try {
        calc_->ShowDuesOwedDetail(in.Dues, months, in.DBCount, RecordScreenHost().DeathBenefitEnabled(),
                                  in.CreditBalance, caption);
    } catch (const std::exception& e) {
        ShowPanelError(QString::fromUtf8(e.what()));
    }
}
