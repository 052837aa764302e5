/*
 * Shows the possible answers to an offer and collects the chosen one with its strike flag, start
 * date, rate and comments. Fill loads the controls and keeps a copy of the data, which
 * OfferLookupComboCloseUp needs later to look up the strike default for whichever outcome is
 * picked. Read copies the controls back into the caller's data, so Fill has to come first and Read
 * after the dialog closes. The outcome code travels as hidden item data in the drop-down, separate
 * from the text the user sees.
 */
#include "referral/dispatch/RecordOfferForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TRecordOfferForm::TRecordOfferForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("RecordOfferForm"));
    setWindowTitle(QStringLiteral("Record Offer"));
    auto* layout = new QVBoxLayout(this);
    auto* top = new QFormLayout;
    OfferLookupCombo = new QComboBox(this);
    OfferLookupCombo->setObjectName(QStringLiteral("OfferLookupCombo"));
    OfferLookupCombo->setMinimumWidth(300);
    top->addRow(QStringLiteral("Offer Response"), OfferLookupCombo);
    ApplyStrikeCB = new QCheckBox(QStringLiteral("Apply Strike"), this);
    ApplyStrikeCB->setObjectName(QStringLiteral("ApplyStrikeCB"));
    top->addRow(QString(), ApplyStrikeCB);
    ApplicantLabel = new QLabel(this);
    ApplicantLabel->setObjectName(QStringLiteral("ApplicantLabel"));
    top->addRow(QStringLiteral("FOR:"), ApplicantLabel);
    layout->addLayout(top);

    // The offer details sit in a widget of their own so that one setVisible call shows or hides
    // the labels and fields together.
    DetailPanel = new QWidget(this);
    DetailPanel->setObjectName(QStringLiteral("DetailPanel"));
    DetailPanel->setMinimumWidth(105);
    auto* detail = new QFormLayout(DetailPanel);
    detail->setContentsMargins(0, 0, 0, 0);
    RequestLabel = new QLabel(DetailPanel);
    RequestLabel->setObjectName(QStringLiteral("RequestLabel"));
    detail->addRow(QStringLiteral("WITH:"), RequestLabel);
    LocationLabel = new QLabel(DetailPanel);
    LocationLabel->setObjectName(QStringLiteral("LocationLabel"));
    detail->addRow(QStringLiteral("AT:"), LocationLabel);
    StartDateEdit = new QDateEdit(DetailPanel);
    StartDateEdit->setObjectName(QStringLiteral("StartDateEdit"));
    StartDateEdit->setCalendarPopup(true);
    StartDateEdit->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
    detail->addRow(QStringLiteral("Start Date"), StartDateEdit);
    RateEdit = new QLineEdit(DetailPanel);
    RateEdit->setObjectName(QStringLiteral("RateEdit"));
    // The limit also applies to text set by Fill: a longer rate is cut to its first seven
    // characters.
    RateEdit->setMaxLength(7);
    detail->addRow(QStringLiteral("Rate"), RateEdit);
    layout->addWidget(DetailPanel);

    auto* comments = new QFormLayout;
    Comment1Edit = new QLineEdit(this);
    Comment1Edit->setObjectName(QStringLiteral("Comment1Edit"));
    Comment2Edit = new QLineEdit(this);
    Comment2Edit->setObjectName(QStringLiteral("Comment2Edit"));
    comments->addRow(QStringLiteral("Comments"), Comment1Edit);
    comments->addRow(QString(), Comment2Edit);
    layout->addLayout(comments);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    OKBtn = new QPushButton(QStringLiteral("OK"), this);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    OKBtn->setDefault(true);
    CancelBtn = new QPushButton(QStringLiteral("Cancel"), this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);
    layout->addLayout(buttons);
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    // The activated signal comes only from a choice by the user, not from setCurrentIndex, which
    // is why Fill calls the handler itself for a preset. It also fires when the same entry is
    // picked again, which resets a strike box changed by hand.
    connect(OfferLookupCombo, qOverload<int>(&QComboBox::activated), this, [this](int) { OfferLookupComboCloseUp(); });
}

// With index -1 the item data is an invalid QVariant, which turns into an empty string.
QString TRecordOfferForm::OutcomeCode() const { return OfferLookupCombo->currentData().toString(); }

void TRecordOfferForm::Fill(const TOfferDialogData& data) {
    // The copy must be in place before the handler runs at the end, because the handler asks data_
    // for the strike default.
    data_ = data;
    OfferLookupCombo->clear();
    for (const TOutcomeRow& outcome : data.Outcomes)
        OfferLookupCombo->addItem(outcome.Description + QStringLiteral("    Strike Eligible: ") +
                                      (outcome.ApplyPenalty == QLatin1String("T") ? QStringLiteral("Yes") : QStringLiteral("No")),
                                  outcome.Code);
    // A combo box selects its first item by itself when items are added to an empty list, so -1 is
    // set to leave the outcome open. A preset code that is not in the list also gives -1 from
    // findData.
    OfferLookupCombo->setCurrentIndex(data.PresetOutcome.isEmpty() ? -1 : OfferLookupCombo->findData(data.PresetOutcome));
    ApplicantLabel->setText(data.ApplicantName);
    RequestLabel->setText(data.EmployerName);
    LocationLabel->setText(data.WorksiteCode);
    StartDateEdit->setDate(data.StartDate);
    RateEdit->setText(data.Rate);
    Comment1Edit->clear();
    Comment2Edit->clear();
    // The strike box and the panel go back to a neutral state first, so nothing from an earlier
    // Fill remains when there is no preset.
    ApplyStrikeCB->setChecked(false);
    DetailPanel->setVisible(false);
    if (!data.PresetOutcome.isEmpty())
        OfferLookupComboCloseUp();
}

void TRecordOfferForm::OfferLookupComboCloseUp() {
    const QString code = OutcomeCode();
    DetailPanel->setVisible(TOfferDialogData::IsAccepted(code));
    // Without a code there is no default to look up, and the box keeps its state. With one, the
    // default replaces whatever was ticked, yet the user can still change it before OK.
    if (!code.isEmpty())
        ApplyStrikeCB->setChecked(data_.StrikeFor(code));
}

// Only the answer fields are written, and the rest of the caller's data is left alone. Start date
// and rate are copied even while the detail panel is hidden, so for other outcomes they carry the
// values from Fill. The rate is trimmed, the comments are not.
void TRecordOfferForm::Read(TOfferDialogData& data) const {
    data.OutcomeCode = OutcomeCode();
    data.ApplyStrike = ApplyStrikeCB->isChecked();
    data.StartDate = StartDateEdit->date();
    data.Rate = RateEdit->text().trimmed();
    data.Comment1 = Comment1Edit->text();
    data.Comment2 = Comment2Edit->text();
}
