/*
 * Lists up to four phone numbers in a grid and lets the user pick one to dial, with a message box
 * in place of a call. ShowPhoneDialer sets the options, fills the grid through SetNumbers and then
 * runs the dialog, so showEvent finds both ready when it looks for the preferred row. The grid is
 * the only store of the numbers: CurrentNumber reads the chosen one back, and DialCurrent formats
 * that text for the Dialled list alone. The caller therefore gets the number as it was entered,
 * not the formatted one.
 */
#include "referral/dispatch/PhoneDialerDlg.h"

#include "platform/dialogs/MessageDialogs.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

QString FormatPhoneNumber(const QString& number, bool useCanonicalFormat) {
    if (!useCanonicalFormat)
        return number;
    // Punctuation and spaces are dropped before counting, so "555.010.0142" becomes ten digits and
    // gives "+1 (555) 010-0142".
    QString digits;
    for (QChar c : number)
        if (c >= u'0' && c <= u'9')
            digits += c;
    if (digits.size() == 7)
        return QStringLiteral("+1 ") + digits.left(3) + u'-' + digits.mid(3);
    if (digits.size() == 10)
        return QStringLiteral("+1 (") + digits.left(3) + QStringLiteral(") ") + digits.mid(3, 3) + u'-' + digits.mid(6);
    // Any other count returns the input untouched, punctuation included; "1-555-010-0142" has
    // eleven digits and so stays as typed.
    return number;
}

// These texts are also the key by which showEvent finds the preferred row, so they must differ
// from one another.
QString TPhoneDialerDlg::TypeDescription(TPhoneType type) {
    switch (type) {
        case ptHome:
            return QStringLiteral("Home Phone");
        case ptMobile:
            return QStringLiteral("Mobile Phone");
        case ptTemp:
            return QStringLiteral("Temp Phone");
        case ptWork:
            return QStringLiteral("Work Phone");
        default:
            return QString();
    }
}

TPhoneDialerDlg::TPhoneDialerDlg(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("PhoneDialerDlg"));
    setWindowTitle(QStringLiteral("Phone Dialer"));
    auto* layout = new QVBoxLayout(this);
    Grid = new QTableWidget(0, 2, this);
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->setHorizontalHeaderLabels({QStringLiteral("Description"), QStringLiteral("Phone #")});
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid->setSelectionMode(QAbstractItemView::SingleSelection);
    Grid->verticalHeader()->hide();
    Grid->horizontalHeader()->setStretchLastSection(true);
    Grid->setMinimumSize(320, 140);
    layout->addWidget(Grid);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    DialBtn = new QPushButton(QStringLiteral("Dial"), this);
    DialBtn->setObjectName(QStringLiteral("DialBtn"));
    CancelBtn = new QPushButton(QStringLiteral("Cancel"), this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    buttons->addWidget(DialBtn);
    buttons->addWidget(CancelBtn);
    layout->addLayout(buttons);
    // The dialog accepts even when DialCurrent finds no number; ShowPhoneDialer then returns an
    // empty string, the same as after Cancel.
    connect(DialBtn, &QPushButton::clicked, this, [this] {
        DialCurrent();
        accept();
    });
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(Grid, &QTableWidget::cellDoubleClicked, this, [this](int, int) { DialCurrent(); });
}

void TPhoneDialerDlg::SetNumbers(const QString& home, const QString& mobile, const QString& temp, const QString& work) {
    Grid->setRowCount(0);
    const std::pair<TPhoneType, QString> numbers[] = {{ptHome, home}, {ptMobile, mobile}, {ptTemp, temp}, {ptWork, work}};
    // A blank number gets no row, so a row index does not tell the phone type: with only mobile
    // and work given, work is row 1.
    for (const auto& [type, number] : numbers) {
        if (number.trimmed().isEmpty())
            continue;
        const int row = Grid->rowCount();
        Grid->insertRow(row);
        Grid->setItem(row, 0, new QTableWidgetItem(TypeDescription(type)));
        Grid->setItem(row, 1, new QTableWidgetItem(number));
    }
    // Starting on the first row gives Dial a number to work with before the user has clicked
    // anything.
    if (Grid->rowCount() > 0)
        Grid->setCurrentCell(0, 0);
}

QString TPhoneDialerDlg::CurrentNumber() const {
    const int row = Grid->currentRow();
    // The current row is -1 while nothing is selected, and a cell may have no item, so both are
    // checked before the text is read.
    return row >= 0 && Grid->item(row, 1) ? Grid->item(row, 1)->text() : QString();
}

void TPhoneDialerDlg::DialCurrent() {
    const QString number = CurrentNumber();
    if (number.isEmpty())
        return;
    Dialled << FormatPhoneNumber(number, UseCanonicalFormat);
    // No telephony here: the person dials by hand.
    MessageDlg(QStringLiteral("Dialling is not available on this system."), mtInformation, TMsgDlgButtons(mbOK));
}

void TPhoneDialerDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (PreferredType == ptNone)
        return;
    // Rows carry no type of their own, so the match is made on the description; if the preferred
    // type has no row, the selection made by SetNumbers stays.
    const QString wanted = TypeDescription(PreferredType);
    for (int row = 0; row < Grid->rowCount(); ++row)
        if (Grid->item(row, 0)->text() == wanted) {
            Grid->setCurrentCell(row, 0);
            if (AutoDial && !CurrentNumber().isEmpty())
                DialBtn->click();
            return;
        }
}

QString ShowPhoneDialer(const QString& homePhone, const QString& mobilePhone, const QString& tempPhone, bool /*debug*/,
                        bool autoDial, TPhoneType preferredType, bool useCanonicalFormat, const QString& workPhone) {
    TPhoneDialerDlg dialog;
    dialog.PreferredType = preferredType;
    dialog.UseCanonicalFormat = useCanonicalFormat;
    dialog.AutoDial = autoDial;
    dialog.SetNumbers(homePhone, mobilePhone, tempPhone, workPhone);
    if (dialog.exec() != QDialog::Accepted)
        return QString();
    // The dialog is only hidden after exec, so its grid can still be read here.
    return dialog.CurrentNumber();
}
