/*
 * Shows a registrant's bids in an editable grid and hands the edited ranks to TApplicantBidRules,
 * which loads, sorts, checks and saves them. EditApplicantBids drives the path: Prepare loads and
 * fills, the person edits, OKClick reads the grid back and checks it, and Save runs after the
 * dialog has been accepted. The grid and the rules are joined by shown_, which maps a grid row to
 * an index in Rows. Typed ranks live in the cells until ReadGrid takes them over, so it has to run
 * before anything that sorts or refills.
 */
#include "referral/availability/ApplicantBidForm.h"

#include "platform/dialogs/MessageDialogs.h"
#include "platform/registry/RegistryStore.h"
#include "shell/datamodule/ShellContext.h"
#include "shell/datamodule/data.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Read when TApplicantBidForm is built and written when it closes.
const QString kKey = QStringLiteral("Software\\TVN\\Ostrivo\\Referral\\ApplicantBids");

// Sets the object name and returns the widget with its own type, so that creating, naming and
// storing it fit in one expression.
template <class T>
T* Named(T* widget, const char* name) {
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

}  // namespace

// rules_ is bound to *context_, so context_ has to stay declared before it, and without a context
// passed in DataForm() must supply one.
TCustApplicantBidForm::TCustApplicantBidForm(QWidget* parent, TShellContext* context)
    : QDialog(parent), context_(context ? context : static_cast<TShellContext*>(DataForm())), rules_(*context_) {
    setObjectName(QStringLiteral("ApplicantBidForm"));
    setWindowTitle(QStringLiteral("Applicant Bids"));
    auto* layout = new QVBoxLayout(this);
    TitleLabel = Named(new QLabel(QStringLiteral("Applicant Bids For"), this), "TitleLabel");
    QFont big = TitleLabel->font();
    big.setBold(true);
    TitleLabel->setFont(big);
    layout->addWidget(TitleLabel);
    // The column order is shared with the cells list in FillGrid, which also addresses columns 0
    // (rank) and 7 (short call) by number.
    Grid = Named(new QTableWidget(0, 9, this), "Grid");
    Grid->setHorizontalHeaderLabels({QStringLiteral("PRIORITY"), QStringLiteral("EMPLOYER"), QStringLiteral("WORKSITE"),
                                     QStringLiteral("COMMENT"), QStringLiteral("JOB CLASS"), QStringLiteral("BOOK"),
                                     QStringLiteral("POSITIONS"), QStringLiteral("SHORT CALL"), QStringLiteral("REQUEST ID")});
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(Grid);
    OwnBooksCheck = Named(new QCheckBox(QStringLiteral("Display Jobs on Applicant's Book(s) Only"), this), "OwnBooksCheck");
    layout->addWidget(OwnBooksCheck);
    PhonePanel = Named(new QWidget(this), "PhonePanel");
    auto* phone = new QHBoxLayout(PhonePanel);
    phone->setContentsMargins(0, 0, 0, 0);
    phone->addWidget(new QLabel(QStringLiteral("Current Phone Number"), PhonePanel));
    PhoneEdit = Named(new QLineEdit(PhonePanel), "PhoneEdit");
    PhoneEdit->setMaxLength(20);
    phone->addWidget(PhoneEdit);
    layout->addWidget(PhonePanel);
    auto* notes = new QHBoxLayout;
    notes->addWidget(new QLabel(QStringLiteral("Notes...."), this));
    NoteEdit = Named(new QLineEdit(this), "NoteEdit");
    NoteEdit->setMaxLength(100);
    notes->addWidget(NoteEdit);
    layout->addLayout(notes);
    SortPanel = Named(new QWidget(this), "SortPanel");
    auto* sort = new QHBoxLayout(SortPanel);
    sort->setContentsMargins(0, 0, 0, 0);
    sort->addWidget(new QLabel(QStringLiteral("Sort By"), SortPanel));
    SortEmployerRadio = Named(new QRadioButton(QStringLiteral("Priority, Employer"), SortPanel), "SortEmployerRadio");
    SortBookRadio = Named(new QRadioButton(QStringLiteral("Priority, Book, Employer"), SortPanel), "SortBookRadio");
    auto* sorts = new QButtonGroup(SortPanel);
    sorts->addButton(SortEmployerRadio);
    sorts->addButton(SortBookRadio);
    // Matches the order Load leaves the rows in. It is set before the signals are connected, so no
    // sort runs while the form is being built.
    SortBookRadio->setChecked(true);
    sort->addWidget(SortEmployerRadio);
    sort->addWidget(SortBookRadio);
    sort->addStretch();
    SortPanel->setVisible(false);
    layout->addWidget(SortPanel);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    OKButton = Named(new QPushButton(QStringLiteral("OK"), this), "OKButton");
    CancelButton = Named(new QPushButton(QStringLiteral("Cancel"), this), "CancelButton");
    buttons->addWidget(OKButton);
    buttons->addWidget(CancelButton);
    layout->addLayout(buttons);
    connect(OKButton, &QPushButton::clicked, this, [this] { OKClick(); });
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
    // Ranks are read first because FillGrid replaces both shown_ and the cells; the other way
    // round, anything typed since the last fill would be lost.
    connect(OwnBooksCheck, &QCheckBox::toggled, this, [this] {
        ReadGrid();
        FillGrid();
    });
    // Reading must also precede the sort: shown_ holds positions in Rows, and once the rows move
    // those positions point at other requests until FillGrid rebuilds them.
    auto resort = [this] {
        ReadGrid();
        rules_.Sort(SortEmployerRadio->isChecked() ? TBidSort::PriorityEmployer : TBidSort::PriorityBookEmployer);
        FillGrid();
    };
    // The two buttons exclude each other, so a switch either way toggles this one; connecting both
    // would sort twice.
    connect(SortEmployerRadio, &QRadioButton::toggled, this, resort);
    resize(760, 420);
}

void TCustApplicantBidForm::Prepare(int memberTableID, const QDate& day, const QString& name, const QString& phone,
                                    const QString& note) {
    TitleLabel->setText(QStringLiteral("Applicant Bids For") + u' ' + name.trimmed());
    PhoneEdit->setText(phone);
    NoteEdit->setText(note);
    // Load already sorts by priority, book and employer, so a further sort is needed just for the
    // other choice.
    rules_.Load(memberTableID, day);
    if (SortEmployerRadio->isChecked())
        rules_.Sort(TBidSort::PriorityEmployer);
    FillGrid();
}

// Rebuilds shown_ and the grid together. With shown_ {0, 3, 4}, grid row 1 shows Rows[3], and
// ReadGrid writes its rank back there.
void TCustApplicantBidForm::FillGrid() {
    shown_ = rules_.Visible(OwnBooksCheck->isChecked());
    Grid->setRowCount(int(shown_.size()));
    const QColor face = palette().color(QPalette::Button);
    for (int row = 0; row < int(shown_.size()); ++row) {
        const TBidEntryRow& r = rules_.Rows[size_t(shown_[size_t(row)])];
        const QStringList cells{QString::number(r.Priority), r.EmployerName, r.WorksiteCode, r.Comment, r.JobClassCode, r.BookName,
                                QString::number(r.PositionsOpen), QString(), QString::number(r.JobRequestID)};
        for (int c = 0; c < cells.size(); ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            // The rank is the one column that can be edited.
            if (c != 0)
                item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            // The short call box displays the request's state: it stays enabled to look normal,
            // but can't be ticked by the person.
            if (c == 7) {
                item->setFlags((item->flags() & ~Qt::ItemIsUserCheckable) | Qt::ItemIsEnabled);
                item->setCheckState(r.ShortCall ? Qt::Checked : Qt::Unchecked);
            }
            // Requests no longer open are greyed; a bid's rank stands out.
            if (!r.Active()) {
                item->setBackground(face);
                item->setForeground(Qt::black);
            }
            // Comes after the greying so that the rank's colour wins on a request that is no
            // longer open.
            if (c == 0 && r.Priority > 0)
                item->setBackground(QColor(0, 255, 255));
            Grid->setItem(row, c, item);
        }
    }
    Grid->resizeColumnsToContents();
}

// Covers the rows on display; requests hidden by the filter keep the rank they had in Rows.
void TCustApplicantBidForm::ReadGrid() {
    for (int row = 0; row < Grid->rowCount() && row < int(shown_.size()); ++row)
        if (QTableWidgetItem* item = Grid->item(row, 0)) {
            bool ok = false;
            const int value = item->text().trimmed().toInt(&ok);
            // "2" gives 2, a blank cell gives 0, meaning no bid, and "x" gives -1, which
            // CheckPriorities refuses.
            rules_.Rows[size_t(shown_[size_t(row)])].Priority = ok ? value : (item->text().trimmed().isEmpty() ? 0 : -1);
        }
}

void TCustApplicantBidForm::OKClick() {
    // Moving off the cell commits a rank still being typed.
    Grid->setCurrentItem(nullptr);
    ReadGrid();
    // The check runs over all of Rows, so a rank shown here can clash with one on a request the
    // filter hides.
    const QString refusal = rules_.CheckPriorities();
    if (!refusal.isEmpty()) {
        MessageDlg(refusal, mtError, TMsgDlgButtons(mbOK));
        return;
    }
    accept();
}

void TCustApplicantBidForm::done(int result) { QDialog::done(result); }

TApplicantBidForm::TApplicantBidForm(QWidget* parent, TShellContext* context) : TCustApplicantBidForm(parent, context) {
    PhonePanel->setVisible(false);
    SortPanel->setVisible(true);
    // The own-books filter is on unless a stored value says otherwise, also when the registry
    // can't be read.
    bool own = true;
    try {
        TRegistry registry;
        if (registry.OpenKeyReadOnly(kKey)) {
            if (registry.ValueExists(QStringLiteral("OwnBooksOnly")))
                own = registry.ReadBool(QStringLiteral("OwnBooksOnly"), true);
            // Checking the button fires the sort handler, which finds no rows yet; Prepare later
            // reads the button to choose the order.
            if (registry.ValueExists(QStringLiteral("SortByEmployer")) && registry.ReadBool(QStringLiteral("SortByEmployer")))
                SortEmployerRadio->setChecked(true);
        }
    } catch (const std::exception&) {
    }
    // Without the block the tick would run ReadGrid and FillGrid before Prepare has loaded
    // anything.
    const QSignalBlocker block(OwnBooksCheck);
    OwnBooksCheck->setChecked(own);
}

// QDialog sends both accept and reject through done, so the choices are remembered after Cancel
// too. A registry failure is swallowed so that the dialog still closes.
void TApplicantBidForm::done(int result) {
    try {
        TRegistry registry;
        if (registry.OpenKey(kKey, true)) {
            registry.WriteBool(QStringLiteral("OwnBooksOnly"), OwnBooksCheck->isChecked());
            registry.WriteBool(QStringLiteral("SortByEmployer"), SortEmployerRadio->isChecked());
        }
    } catch (const std::exception&) {
    }
    TCustApplicantBidForm::done(result);
}

bool EditApplicantBids(const QString& name, QString& phone, const QString& note, int memberTableID, const QDate& day,
                       bool& applicantUpdated, TShellContext* context) {
    // Cleared first, so the caller sees false after Cancel or when Save throws.
    applicantUpdated = false;
    TApplicantBidForm form(nullptr, context);
    form.Prepare(memberTableID, day, name, phone, note);
    if (form.exec() != QDialog::Accepted)
        return false;
    // Asks isHidden and not isVisible: after exec the dialog itself is hidden, so isVisible would
    // be false for a panel that had been on show.
    const bool phoneEditable = !form.PhonePanel->isHidden();
    const TBidSaveResult saved =
        form.Rules().Save(phone, form.PhoneEdit->text(), phoneEditable, note, form.NoteEdit->text());
    applicantUpdated = saved.ApplicantUpdated;
    // The caller's phone changes just when the applicant row was written with an editable phone,
    // and then in the trimmed form that was stored.
    if (saved.ApplicantUpdated && phoneEditable)
        phone = form.PhoneEdit->text().trimmed();
    return true;
}
