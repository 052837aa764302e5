/*
 * Builds a dialog for correcting membership fields by hand and gives the result back as a row.
 * SetSpecialFields keeps the incoming row in given_ and shows it as text; SpecialFieldCDS starts
 * from given_ and reads the controls back, so SetSpecialFields has to run first. OK runs
 * BitBtn1Click, which reads the row, then checks the card number against the database, and closes
 * the dialog only when both succeed. Text that cannot be read travels as an exception to the OK
 * handler, which shows it.
 */
#include "records/iofields/IOFieldChange.h"

#include "db/access/OneStatement.h"
#include "platform/data/Money.h"
#include "platform/dialogs/MessageDialogs.h"
#include "records/options/RecordsOptions.h"

#include <QComboBox>
#include <QDate>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {
const char* const kDateFormat = "MM/dd/yyyy";
const char* const kPeriodFormat = "MM/yyyy";

// The parent has to be among args, because Qt then deletes the control together with the dialog.
// The object name lets findChild reach it.
template <class Control, class... Args>
Control* Named(const char* name, Args&&... args) {
    auto* control = new Control(std::forward<Args>(args)...);
    control->setObjectName(QString::fromLatin1(name));
    return control;
}

QString DateText(const QVariant& value, const char* format) {
    const QDate date = value.toDate();
    return value.isNull() || !date.isValid() ? QString() : date.toString(QString::fromLatin1(format));
}

QString MoneyText(const QVariant& value) {
    return value.isNull() || !value.isValid() ? QString() : value.value<TMoney>().ToString(2);
}
}  // namespace

TIOFieldChangeDlg::TIOFieldChangeDlg(TDatabase& database, int memberTableID, const QString& localNumber, QWidget* owner)
    : QDialog(owner), database_(database), memberTableID_(memberTableID) {
    setObjectName(QStringLiteral("IOFieldChangeDlg"));
    setWindowTitle(QStringLiteral("Change Membership Information"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout();
    layout->addLayout(form);
    CardNumberEdit = Named<QLineEdit>("CardNumberEdit", this);
    // textEdited reports typing, not setText, so the handler does not call itself. setText moves
    // the cursor to the end; without restoring it, a letter typed in the middle would send the
    // next one to the end.
    connect(CardNumberEdit, &QLineEdit::textEdited, this, [this](const QString& text) {
        const int at = CardNumberEdit->cursorPosition();
        CardNumberEdit->setText(text.toUpper());
        CardNumberEdit->setCursorPosition(at);
    });
    LocalEdit = Named<QLineEdit>("LocalEdit", this);
    connect(LocalEdit, &QLineEdit::editingFinished, this, [this] { LocalEdit->setText(PaddedLocalCode(LocalEdit->text())); });
    TypeComboBox = Named<QComboBox>("TypeComboBox", this);
    TypeComboBox->addItems({QStringLiteral("A"), QStringLiteral("BA"), QStringLiteral("FP"), QStringLiteral("SR"),
                            QStringLiteral("AP")});
    if (localNumber == QLatin1String("0048"))
        TypeComboBox->addItem(QStringLiteral("ASSOC"));
    MemberStatusLookupCombo = Named<QComboBox>("MemberStatusLookupCombo", this);
    // The code rides along as item data, and that is what SetSpecialFields looks up and
    // SpecialFieldCDS reads; the shown text, such as "Retired (R)", plays no part in it.
    for (const auto& [code, description] : {std::pair{"A", "Active"}, {"I", "Inactive"}, {"R", "Retired"}, {"D", "Deceased"}})
        MemberStatusLookupCombo->addItem(QString::fromLatin1(description) + QStringLiteral(" (") + QString::fromLatin1(code) +
                                             u')',
                                         QString::fromLatin1(code));
    InitiationDateEdit = Named<QLineEdit>("InitiationDateEdit", this);
    InitiationDateEdit->setPlaceholderText(QStringLiteral("mm/dd/yyyy"));
    DuesPdThruEdit = Named<QLineEdit>("DuesPdThruEdit", this);
    DuesPdThruEdit->setPlaceholderText(QStringLiteral("mm/yyyy"));
    WorkPaidThruEdit = Named<QLineEdit>("WorkPaidThruEdit", this);
    WorkPaidThruEdit->setPlaceholderText(QStringLiteral("mm/yyyy"));
    DBCountEdit = Named<QSpinBox>("DBCountEdit", this);
    DBCountEdit->setRange(-1, 32767);
    // A spin box has no empty state, so the minimum of -1 stands for no count and Qt shows this
    // text in its place. It is a blank because an empty string would switch the feature off and
    // show -1.
    DBCountEdit->setSpecialValueText(QStringLiteral(" "));
    InitFeeEdit = Named<QLineEdit>("InitFeeEdit", this);
    DiffFeeEdit = Named<QLineEdit>("DiffFeeEdit", this);
    PriorInitPaidEdit = Named<QLineEdit>("PriorInitPaidEdit", this);
    CommentEdit = Named<QLineEdit>("CommentEdit", this);
    InvisibleInactiveCombo = Named<QComboBox>("InvisibleInactiveCombo", this);
    InvisibleInactiveCombo->addItems({QStringLiteral("Left the Industry"), QStringLiteral("Left the Union"),
                                      QStringLiteral("Disabled"), QStringLiteral("Other"), QStringLiteral("Unknown")});
    InvisibleInactiveCombo->hide();

    form->addRow(QStringLiteral("IO Status Code"), MemberStatusLookupCombo);
    form->addRow(QStringLiteral("Card Number"), CardNumberEdit);
    form->addRow(QStringLiteral("Local Union #"), LocalEdit);
    form->addRow(QStringLiteral("Initiation Date"), InitiationDateEdit);
    form->addRow(QStringLiteral("Memb. Type"), TypeComboBox);
    form->addRow(QStringLiteral("Dues Pd Thru "), DuesPdThruEdit);
    form->addRow(QStringLiteral("Work Paid-Thru"), WorkPaidThruEdit);
    form->addRow(QStringLiteral("Dth Ben Ct."), DBCountEdit);
    form->addRow(QStringLiteral("Init Fee Paid"), InitFeeEdit);
    form->addRow(QStringLiteral("Diff In Fee Paid"), DiffFeeEdit);
    form->addRow(QStringLiteral("Prior Init Paid"), PriorInitPaidEdit);
    form->addRow(QStringLiteral("Comment"), CommentEdit);
    auto* text = new QLabel(QStringLiteral("The above information is normally changed using payments and/or membership "
                                           "activities.    Manual corrections can be made here.  Changes to a member's "
                                           "account balance must be made as a payment activity (enter an amount received "
                                           "with no charges)."),
                            this);
    text->setWordWrap(true);
    layout->addWidget(text);
    auto* buttons = new QHBoxLayout();
    buttons->addStretch();
    OKButton = Named<QPushButton>("OKButton", QStringLiteral("OK"), this);
    OKButton->setDefault(true);
    CancelButton = Named<QPushButton>("CancelButton", QStringLiteral("Cancel"), this);
    buttons->addWidget(OKButton);
    buttons->addWidget(CancelButton);
    layout->addLayout(buttons);
    // An exception must not leave a slot into Qt's event loop. Caught here, it becomes a message
    // and the dialog stays open with the entries intact, because accept() was not reached.
    connect(OKButton, &QPushButton::clicked, this, [this] {
        try {
            BitBtn1Click();
        } catch (const std::exception& e) {
            MessageDlg(QString::fromUtf8(e.what()), mtError, TMsgDlgButtons(mbOK));
        }
    });
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

// A code of four or more characters is returned whole, as rightJustified does not truncate by
// default: "48" gives "0048", "12345" stays. Empty text stays empty and does not become "0000".
QString TIOFieldChangeDlg::PaddedLocalCode(const QString& text) {
    return text.isEmpty() ? text : text.rightJustified(4, u'0');
}

void TIOFieldChangeDlg::SetSpecialFields(const TSpecialFieldRow& row) {
    given_ = row;
    OriginalMemberCardNumber = row.value(QStringLiteral("CARD_NUMBER")).toString();
    CardNumberEdit->setText(OriginalMemberCardNumber);
    LocalEdit->setText(row.value(QStringLiteral("LOCAL_CODE")).toString());
    const QString type = row.value(QStringLiteral("MEMBER_TYPE_CODE")).toString();
    // setCurrentText on a combo box that is not editable ignores a text missing from the list.
    // Without the added item the old selection would remain and be read back as a type nobody
    // chose.
    if (TypeComboBox->findText(type) < 0)
        TypeComboBox->addItem(type);
    TypeComboBox->setCurrentText(type);
    const QString status = row.value(QStringLiteral("MEMBER_STATUS_CODE")).toString();
    if (MemberStatusLookupCombo->findData(status) < 0)
        MemberStatusLookupCombo->addItem(status, status);
    MemberStatusLookupCombo->setCurrentIndex(MemberStatusLookupCombo->findData(status));
    InitiationDateEdit->setText(DateText(row.value(QStringLiteral("INITIATION_DATE")), kDateFormat));
    DuesPdThruEdit->setText(DateText(row.value(QStringLiteral("DUES_PAID_THRU_DATE")), kPeriodFormat));
    WorkPaidThruEdit->setText(DateText(row.value(QStringLiteral("WORK_PAID_THRU_DATE")), kPeriodFormat));
    const QVariant count = row.value(QStringLiteral("DB_COUNT"));
    DBCountEdit->setValue(count.isNull() || !count.isValid() ? -1 : count.toInt());
    InitFeeEdit->setText(MoneyText(row.value(QStringLiteral("INIT_PAID"))));
    DiffFeeEdit->setText(MoneyText(row.value(QStringLiteral("DIFF_PAID"))));
    PriorInitPaidEdit->setText(MoneyText(row.value(QStringLiteral("PRIOR_INIT_PAID"))));
    // A reason outside the list leaves the selection alone; the row still returns it, because
    // SpecialFieldCDS takes the reason from given_.
    if (InvisibleInactiveCombo->findText(row.value(QStringLiteral("INACTIVE_REASON")).toString()) >= 0)
        InvisibleInactiveCombo->setCurrentText(row.value(QStringLiteral("INACTIVE_REASON")).toString());
}

// Untouched text returns the stored value, which may hold more than the format shows: a dues date
// of 15 March 2024 appears as "03/2024" and comes back as the 15th. Parsing it again would give 31
// March and a change nobody made.
QVariant TIOFieldChangeDlg::DateOf(QLineEdit* edit, const char* field, bool monthOnly) const {
    const QVariant given = given_.value(QString::fromLatin1(field));
    const QString text = edit->text().trimmed();
    if (text == DateText(given, monthOnly ? kPeriodFormat : kDateFormat))
        return given;
    if (text.isEmpty())
        return QVariant(QMetaType::fromType<QDate>());
    // With the month format the day starts as 1, so "02/2024" is parsed as 1 February and moved
    // below to 29 February 2024.
    QDate date = QDate::fromString(text, QString::fromLatin1(monthOnly ? kPeriodFormat : kDateFormat));
    if (!date.isValid())
        throw std::runtime_error(QStringLiteral("\"%1\" is not a valid date.").arg(text).toStdString());
    // A paid-through period is paid to the end of its month.
    if (monthOnly)
        date = QDate(date.year(), date.month(), date.daysInMonth());
    return date;
}

// The text shows two decimals while the amount may hold four. A stored 12.3412 shown as "12.34"
// comes back as 12.3412 unless the text changes; parsing it would give 12.34 and report a
// difference.
QVariant TIOFieldChangeDlg::MoneyOf(QLineEdit* edit, const char* field) const {
    const QVariant given = given_.value(QString::fromLatin1(field));
    const QString text = edit->text().trimmed();
    if (text == MoneyText(given))
        return given;
    if (text.isEmpty())
        return QVariant(QMetaType::fromType<TMoney>());
    const std::optional<TMoney> amount = TMoney::Parse(text);
    if (!amount)
        throw std::runtime_error(QStringLiteral("\"%1\" is not a valid amount.").arg(text).toStdString());
    return QVariant::fromValue(*amount);
}

TSpecialFieldRow TIOFieldChangeDlg::SpecialFieldCDS() const {
    // Starting from the given row keeps entries that have no control here. The readers below throw
    // std::runtime_error for a date or amount they cannot read.
    TSpecialFieldRow row = given_;
    row[QStringLiteral("CARD_NUMBER")] = CardNumberEdit->text().trimmed();
    row[QStringLiteral("LOCAL_CODE")] = PaddedLocalCode(LocalEdit->text().trimmed());
    row[QStringLiteral("MEMBER_TYPE_CODE")] = TypeComboBox->currentText();
    row[QStringLiteral("MEMBER_STATUS_CODE")] = MemberStatusLookupCombo->currentData().toString();
    row[QStringLiteral("INITIATION_DATE")] = DateOf(InitiationDateEdit, "INITIATION_DATE", false);
    row[QStringLiteral("DUES_PAID_THRU_DATE")] = DateOf(DuesPdThruEdit, "DUES_PAID_THRU_DATE", true);
    row[QStringLiteral("WORK_PAID_THRU_DATE")] = DateOf(WorkPaidThruEdit, "WORK_PAID_THRU_DATE", true);
    // Turns the -1 of the blank spin box back into a null of type int; a count of 0 is a real
    // value and stays 0.
    row[QStringLiteral("DB_COUNT")] = DBCountEdit->value() < 0 ? QVariant(QMetaType::fromType<int>()) : QVariant(DBCountEdit->value());
    row[QStringLiteral("INIT_PAID")] = MoneyOf(InitFeeEdit, "INIT_PAID");
    row[QStringLiteral("DIFF_PAID")] = MoneyOf(DiffFeeEdit, "DIFF_PAID");
    row[QStringLiteral("PRIOR_INIT_PAID")] = MoneyOf(PriorInitPaidEdit, "PRIOR_INIT_PAID");
    // Handed on unchanged; PlanIOFieldChange sets a new reason when the status change calls for
    // one.
    row[QStringLiteral("INACTIVE_REASON")] = given_.value(QStringLiteral("INACTIVE_REASON"));
    return row;
}

QString TIOFieldChangeDlg::Comment() const { return CommentEdit->text().trimmed(); }

bool TIOFieldChangeDlg::CardNumberCheck(const QString& cardNumber) {
    const QString card = cardNumber.trimmed();
    // The member's own number has to pass here, as the count below does not exclude this member
    // and would find it. An empty number is accepted without a query.
    if (card == OriginalMemberCardNumber.trimmed() || card.isEmpty())
        return true;
    const int holders = SelectOne(database_, QStringLiteral("select count(*) from member where CARD_NUMBER = :thiscard"),
                                  {{QStringLiteral("thiscard"), card}})
                            .toInt();
    if (holders > 0) {
        MessageDlg(QStringLiteral("This card number you have entered (") + card +
                       QStringLiteral(") is currently assigned to another individual in the database and cannot be "
                                      "permitted.  ") +
                       QStringLiteral("  Please make sure the number you are assigning is unique."),
                   mtError, TMsgDlgButtons(mbOK));
        return false;
    }
    // An empty or malformed option gives an invalid date, and the query then falls back to 1
    // January 1900, so that batches of practically any period count as open.
    const QDate firstOpen =
        QDate::fromString(RecordsOption(QStringLiteral("FirstOpenPeriod")).trimmed(), QString::fromLatin1(kDateFormat));
    // Counts the member's official receipts in open batches, voided ones left out, whose recorded
    // card number differs from the new one. With a pending receipt under 1001, a change to 1002 is
    // refused.
    const int pending =
        SelectOne(database_,
                  QStringLiteral("select count(*) from member_transaction mt join transaction_Batch tb on "
                                 "mt.transaction_Batch_Table_ID = tb.transaction_batch_Table_ID where mt.MEMBER_TABLE_ID = "
                                 ":MTID and mt.official_receipt = 'T' and mt.Voided <> 'T' and tb.batch_period >= "
                                 ":ThisPeriod and mt.SNAP_CARD_NUMBER <> :ThisCardNumber"),
                  {{QStringLiteral("MTID"), memberTableID_},
                   {QStringLiteral("ThisPeriod"), firstOpen.isValid() ? QVariant(firstOpen) : QVariant(QDate(1900, 1, 1))},
                   {QStringLiteral("ThisCardNumber"), card}})
            .toInt();
    if (pending > 0) {
        MessageDlg(QStringLiteral("This member has one or more official transactions that are pending transmission to "
                                  "the international office using a different card number than the one entered.  The "
                                  "card number cannot be changed until these pending transactions have been sent during "
                                  "the month-end process.  Please call support if you have any questions."),
                   mtError, TMsgDlgButtons(mbOK));
        return false;
    }
    return true;
}

void TIOFieldChangeDlg::BitBtn1Click() {
    // The values are read once, so that a value that cannot be read stops the OK here.
    (void)SpecialFieldCDS();
    // The reading above comes first, so a bad date or amount is reported before any query runs. On
    // refusal only the card number is reset; the other entries stay and the dialog remains open.
    if (!CardNumberCheck(CardNumberEdit->text())) {
        CardNumberEdit->setText(OriginalMemberCardNumber);
        return;
    }
    accept();
}
