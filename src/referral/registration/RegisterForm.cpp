/*
 * Lets a person move qualified books into a member's registrations and saves them in one step.
 * GetApplicant fills applicant_ and switches to the register page; RegisterCurrent and
 * UnregisterCurrent then move books between applicant_.Qualified and chosen_, and ShowApplicant
 * redraws both grids from those two. Buttons, keys and drops all end in the same pair of methods,
 * which work on the grids' current rows. OKClick hands chosen_ to the rules and offers mail and
 * receipt before Reset clears everything. The page index doubles as the state: while the register
 * page is shown, the form refuses to close.
 */
#include "referral/registration/RegisterForm.h"

#include "framework/forms/WindowPlacement.h"
#include "platform/data/DatabaseError.h"
#include "records/outputs/MemberReportViewer.h"
#include "components/search/tvnDBLookupDlg.h"
#include "db/connection/ProgramDatabaseName.h"
#include "platform/data/Field.h"
#include "referral/registration/RegistrationMailer.h"
#include "shell/datamodule/ShellContext.h"
#include "shell/options/ShellOptions.h"
#include "shell/datamodule/data.h"
#include "shell/referral/RegistrationServices.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDialog>
#include <QDialogButtonBox>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Used both to show a date and to read it back, so the two directions must stay in one format:
// 14:05:09 on 3 March 2024 is shown and parsed as "03/03/2024 02:05:09 PM".
const QString kDateFormat = QStringLiteral("MM/dd/yyyy hh:mm:ss AP");

// A grid whose rows may be dragged onto the other grid when CanDrag allows the row. The drag carries
// the grid's name and the row, so the drop knows where it came from.
class TRegistrationGrid : public QTableWidget {
public:
    TRegistrationGrid(int columns, QWidget* parent) : QTableWidget(0, columns, parent) {}
    std::function<bool(int row)> CanDrag;

protected:
    QStringList mimeTypes() const override { return {TRegisterForm::kRowMimeType}; }
    // A null result keeps Qt from starting the drag, which is how CanDrag refuses a row. The first
    // item is enough to find the row, since the grids select whole rows, one at a time.
    QMimeData* mimeData(const QList<QTableWidgetItem*>& items) const override {
        if (items.isEmpty() || !CanDrag || !CanDrag(items.first()->row()))
            return nullptr;
        auto* data = new QMimeData;
        // Row 3 of the qualified grid travels as "QualifiedGrid:3"; eventFilter splits the text at
        // the colon, so a grid's object name must not contain one.
        data->setData(TRegisterForm::kRowMimeType, (objectName() + u':' + QString::number(items.first()->row())).toUtf8());
        return data;
    }
};

// The result is really a TRegistrationGrid, and the constructor casts it back to set CanDrag. The
// object name is also the grid's identity in a drag, so the two grids need different names.
QTableWidget* MakeGrid(QWidget* parent, const QString& name, const QStringList& titles) {
    auto* grid = new TRegistrationGrid(int(titles.size()), parent);
    grid->setObjectName(name);
    grid->setHorizontalHeaderLabels(titles);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->verticalHeader()->hide();
    grid->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    grid->setMinimumWidth(520);
    return grid;
}

QTableWidgetItem* Cell(const QString& text, bool editable = false) {
    auto* item = new QTableWidgetItem(text);
    // A new table item is editable by default, so the flag has to be taken away from cells that
    // are display only.
    if (!editable)
        item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    return item;
}

}  // namespace

// Anything but an explicit Yes, closing the dialog included, counts as No.
bool TDialogRegistrationHost::Ask(const QString& text, TMsgDlgType type) {
    return MessageDlg(text, type, mbYesNo) == mrYes;
}

void TDialogRegistrationHost::Tell(const QString& text, TMsgDlgType type) { MessageDlg(text, type, TMsgDlgButtons(mbOK)); }

// The list is not editable, so the answer is one of the offered texts, and its position is found
// by comparing text; the texts should therefore differ. After Cancel, or with an empty list,
// chosen is -1 and the result false.
bool TDialogRegistrationHost::ChooseBook(const QStringList& books, int& chosen) {
    bool ok = false;
    const QString choice = QInputDialog::getItem(nullptr, QStringLiteral("Select Book Name and Number"),
                                                 QStringLiteral("BOOK NAME AND NUMBER"), books, 0, false, &ok);
    chosen = ok ? int(books.indexOf(choice)) : -1;
    return ok && chosen >= 0;
}

// Writes memberTableID only on success; after a cancelled search it keeps the caller's value.
bool TDialogRegistrationHost::ChooseMember(int& memberTableID) {
    TtvnDBLookupDlg search;
    search.SearchFormClassName = QStringLiteral("TtvnMemberSearchForm");
    search.DataBaseName = ProgramDatabaseName();
    search.Caption = QStringLiteral("Select Applicant");
    search.SearchAction = saDoNothing;
    // Zero stands for "nothing picked": it remains when no row was selected or the row has no
    // MEMBER_TABLE_ID field, and the test after Execute turns it into false.
    int chosen = 0;
    search.OnAfterRecordSelection = [&chosen](QObject*, TDataSet& row) {
        if (TField* key = row.FindField(QStringLiteral("MEMBER_TABLE_ID")))
            chosen = key->AsInteger();
    };
    if (!search.Execute() || chosen <= 0)
        return false;
    memberTableID = chosen;
    return true;
}

// The dialog offers OK only and its result code is not looked at, so the number in the box is
// returned however the dialog ends; left alone, that is the expected number.
int TDialogRegistrationHost::NextRegistrationNumber(const QString& text, int expected) {
    QDialog dialog;
    dialog.setObjectName(QStringLiteral("NextRegNumDlgForm"));
    dialog.setWindowTitle(QStringLiteral("Next Registration Number"));
    auto* layout = new QVBoxLayout(&dialog);
    auto* message = new QLabel(text, &dialog);
    message->setWordWrap(true);
    layout->addWidget(message);
    layout->addWidget(new QLabel(QStringLiteral("Next Assigned Registration Number"), &dialog));
    auto* spin = new QSpinBox(&dialog);
    spin->setObjectName(QStringLiteral("NextNumberSpin"));
    // The range is set before the value, because a spin box clamps its value to the range in force
    // and starts with 0 to 99: an expected 1500 set first would become 99.
    spin->setRange(0, 999999999);
    spin->setValue(expected);
    layout->addWidget(spin);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    layout->addWidget(buttons);
    dialog.exec();
    return spin->value();
}

// Without a context the program's data module is used. If that is null too, services_ stays empty
// and GetApplicant refuses to load anyone, which is why the methods working on a loaded applicant
// use context_ and rules_ unchecked.
TRegisterForm::TRegisterForm(QWidget* owner, TShellContext* context)
    : TEntryForm(owner), context_(context ? context : static_cast<TShellContext*>(DataForm())) {
    setObjectName(QStringLiteral("RegisterForm"));
    setWindowTitle(QStringLiteral("Register Applicants to Books"));
    auto* layout = new QVBoxLayout(this);
    // The order of the pages matters: index 0 is the waiting label, index 1 the register page, and
    // Registering, GetApplicant and Reset rely on these numbers.
    Pages = new QStackedWidget(this);
    WaitingLabel = new QLabel(QStringLiteral("Press Select Member Button to Initiate Registration Process"), Pages);
    WaitingLabel->setAlignment(Qt::AlignCenter);
    Pages->addWidget(WaitingLabel);
    auto* registerPage = new QWidget(Pages);
    registerPage->setObjectName(QStringLiteral("RegisterPage"));
    auto* pageLayout = new QVBoxLayout(registerPage);
    MemberLabel = new QLabel(registerPage);
    pageLayout->addWidget(MemberLabel);
    pageLayout->addWidget(new QLabel(QStringLiteral("Currently Registered to:"), registerPage));
    RegisteredGrid = MakeGrid(registerPage, QStringLiteral("RegisteredGrid"),
                              {QStringLiteral("Book Name"), QStringLiteral("Book #"), QStringLiteral("Reg. Date"),
                               QStringLiteral("Reg.. #"), QStringLiteral("Position")});
    pageLayout->addWidget(RegisteredGrid);
    auto* arrows = new QHBoxLayout;
    RegisterBtn = new QToolButton(registerPage);
    RegisterBtn->setObjectName(QStringLiteral("RegisterBtn"));
    RegisterBtn->setArrowType(Qt::UpArrow);
    RegisterBtn->setToolTip(QStringLiteral("Use Ctrl-Up Arrow for Shortcut"));
    UnregisterBtn = new QToolButton(registerPage);
    UnregisterBtn->setObjectName(QStringLiteral("UnregisterBtn"));
    UnregisterBtn->setArrowType(Qt::DownArrow);
    UnregisterBtn->setToolTip(QStringLiteral("Use Ctrl-Down Arrow for Shortcut"));
    arrows->addWidget(RegisterBtn);
    arrows->addWidget(UnregisterBtn);
    arrows->addStretch();
    pageLayout->addLayout(arrows);
    pageLayout->addWidget(new QLabel(QStringLiteral("Applicant is Qualified for:"), registerPage));
    QualifiedGrid = MakeGrid(registerPage, QStringLiteral("QualifiedGrid"),
                             {QStringLiteral("Book Name"), QStringLiteral("Book #"), QStringLiteral("REG. DATE"),
                              QStringLiteral("REG. #"), QStringLiteral("Postion"), QStringLiteral("Hours")});
    pageLayout->addWidget(QualifiedGrid);
    Pages->addWidget(registerPage);
    layout->addWidget(Pages);

    auto* buttons = new QHBoxLayout;
    auto button = [&](const char* name, const QString& caption) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        buttons->addWidget(b);
        return b;
    };
    SelectMemberBtn = button("SelectMemberBtn", QStringLiteral("&Select Member"));
    RegisterAllBtn = button("RegisterAllBtn", QStringLiteral("Register &All"));
    AddQualificationBtn = button("AddQualificationBtn", QStringLiteral("Add &Qualification"));
    CancelBtn = button("CancelBtn", QStringLiteral("&Cancel"));
    OKBtn = button("OKBtn", QStringLiteral("&OK"));
    CloseBtn = button("CloseBtn", QStringLiteral("Close"));
    AutoCloseCB = new QCheckBox(QStringLiteral("Auto Close"), this);
    AutoCloseCB->setObjectName(QStringLiteral("AutoCloseCB"));
    AutoCloseCB->setChecked(true);
    buttons->addWidget(AutoCloseCB);
    layout->addLayout(buttons);

    connect(RegisterBtn, &QToolButton::clicked, this, &TRegisterForm::RegisterCurrent);
    connect(UnregisterBtn, &QToolButton::clicked, this, &TRegisterForm::UnregisterCurrent);
    connect(RegisterAllBtn, &QPushButton::clicked, this, &TRegisterForm::RegisterAll);
    connect(OKBtn, &QPushButton::clicked, this, &TRegisterForm::OKClick);
    connect(CancelBtn, &QPushButton::clicked, this, &TRegisterForm::CancelClick);
    connect(CloseBtn, &QPushButton::clicked, this, &QWidget::close);
    // The lambda is needed to pass -1, which asks for the member search. Connected directly, the
    // button's checked flag would arrive as the ID, as 0.
    connect(SelectMemberBtn, &QPushButton::clicked, this, [this] { GetApplicant(-1); });
    // A free qualified book is dragged up to be registered; a new registration down to be taken back.
    auto* qualified = static_cast<TRegistrationGrid*>(QualifiedGrid);
    // Grid rows and applicant_.Qualified run in the same order, so the row is the index. AutoSign
    // "F" marks a book already taken, which cannot be dragged again.
    qualified->CanDrag = [this](int row) {
        return row >= 0 && row < int(applicant_.Qualified.size()) && applicant_.Qualified[size_t(row)].AutoSign != QLatin1String("F");
    };
    auto* registered = static_cast<TRegistrationGrid*>(RegisteredGrid);
    registered->CanDrag = [this](int row) {
        // The registered grid lists the existing registrations first and the new ones after them.
        // With 3 existing, row 4 is chosen_[1], while row 2 gives -1 and may not be dragged.
        const int chosen = row - int(applicant_.Registered.size());
        return chosen >= 0 && chosen < int(chosen_.size());
    };
    for (QTableWidget* grid : {QualifiedGrid, RegisteredGrid}) {
        grid->setDragEnabled(true);
        grid->setDragDropMode(QAbstractItemView::DragDrop);
        grid->setDefaultDropAction(Qt::MoveAction);
        grid->viewport()->setAcceptDrops(true);
        // Qt delivers an item view's drag and drop events to its viewport, so the filter has to
        // sit there; key presses go to the grid itself, hence the separate filter for Delete.
        grid->viewport()->installEventFilter(this);
    }
    // The qualified grid's Delete key removes a qualification, after its confirmation.
    QualifiedGrid->installEventFilter(this);
    connect(AddQualificationBtn, &QPushButton::clicked, this, &TRegisterForm::AddQualificationClick);

    if (context_) {
        DisableRegNumbers = context_->Options().IsOn(QStringLiteral("DisableRegNumbers"));
        services_ = std::make_unique<TRegistrationServices>(*context_);
    }
    // Runs last because it touches the grids, pages and buttons made above. The form is not
    // visible yet, so the automatic closing in Reset does not happen here.
    Reset();
}

// Defined here because the header only declares TRegistrationServices, and the unique_ptr needs
// the complete type to delete it. Members go in reverse order of declaration: rules_ before the
// services_ and Host it was built on.
TRegisterForm::~TRegisterForm() = default;

bool TRegisterForm::Registering() const { return Pages->currentIndex() == 1; }

// With -1 the member search writes its choice into targetID. A cancelled search, another negative
// ID, missing services, a member the rules do not load and an exception all end in Reset and
// false, so the form never stays on a half-loaded applicant.
bool TRegisterForm::GetApplicant(int targetID) {
    if (targetID == -1 && !Host->ChooseMember(targetID))
        targetID = -1;
    if (!services_ || targetID < 0) {
        Reset();
        return false;
    }
    // Made for each applicant, on the host the screen has now.
    rules_ = std::make_unique<TRegistrationRules>(*context_, *services_, *Host);
    rules_->DisableRegNumbers = DisableRegNumbers;
    try {
        if (!rules_->LoadApplicant(targetID, applicant_)) {
            Reset();
            return false;
        }
    } catch (const std::exception& e) {
        Host->Tell(ExceptionMessage(e), mtError);
        Reset();
        return false;
    }
    chosen_.clear();
    Pages->setCurrentIndex(1);
    for (QPushButton* b : {RegisterAllBtn, AddQualificationBtn, OKBtn, CancelBtn})
        b->setEnabled(true);
    // Select Member and Close are off while an applicant is open, the other buttons on; Reset
    // turns both groups round again.
    SelectMemberBtn->setEnabled(false);
    CloseBtn->setEnabled(false);
    ShowApplicant();
    if (applicant_.Qualified.size() > 1) {
        // The registration date of the first free book is where a person starts.
        for (int row = 0; row < int(applicant_.Qualified.size()); ++row)
            if (applicant_.Qualified[size_t(row)].AutoSign != QLatin1String("F")) {
                // Column 2 is the registration date, one of the cells that can be edited.
                QualifiedGrid->setCurrentCell(row, 2);
                break;
            }
        QualifiedGrid->setFocus();
    }
    return true;
}

// Both grids are emptied and refilled from applicant_ and chosen_, so a change is made there first
// and then shown by calling this.
void TRegisterForm::ShowApplicant() {
    MemberLabel->setText(applicant_.FullName);
    RegisteredGrid->setRowCount(0);
    auto addRegistered = [&](const QString& name, int number, const QDateTime& date, int regNumber, int position, bool isNew) {
        const int row = RegisteredGrid->rowCount();
        RegisteredGrid->insertRow(row);
        // A registration number of 0 means none and is shown as an empty cell.
        const QStringList cells{name, QString::number(number), date.toString(kDateFormat),
                                regNumber ? QString::number(regNumber) : QString(), QString::number(position)};
        for (int c = 0; c < cells.size(); ++c) {
            QTableWidgetItem* item = Cell(cells[c]);
            if (isNew)
                item->setBackground(QColor(Qt::cyan));
            RegisteredGrid->setItem(row, c, item);
        }
    };
    // Existing registrations must come before the new ones: UnregisterCurrent and the drag check
    // subtract the size of applicant_.Registered to find the index in chosen_.
    for (const TCurrentRegistration& r : applicant_.Registered)
        addRegistered(r.BookName, r.BookNumber, r.RegistrationDate, r.RegistrationNumber, r.Position, false);
    for (const TQualifiedBook& b : chosen_)
        addRegistered(b.BookName, b.BookNumber, b.RegistrationDate, b.RegistrationNumber, b.EstimatedPosition, true);
    QualifiedGrid->setRowCount(0);
    for (const TQualifiedBook& b : applicant_.Qualified) {
        const int row = QualifiedGrid->rowCount();
        QualifiedGrid->insertRow(row);
        const bool free = b.AutoSign != QLatin1String("F");
        const QStringList cells{b.BookName, QString::number(b.BookNumber),
                                free ? b.RegistrationDate.toString(kDateFormat) : QString(),
                                free && b.RegistrationNumber ? QString::number(b.RegistrationNumber) : QString(),
                                free ? QString::number(b.EstimatedPosition) : QString(), QString()};
        for (int c = 0; c < cells.size(); ++c) {
            // Only a free book can be edited: its date in column 2 and, unless numbers are
            // disabled, its registration number in column 3. RegisterCurrent reads exactly these
            // two cells back.
            QTableWidgetItem* item = Cell(cells[c], free && (c == 2 || (c == 3 && !DisableRegNumbers)));
            if (!free) {
                item->setBackground(palette().color(QPalette::Button));
                item->setFlags(item->flags() & ~Qt::ItemIsSelectable);
            }
            QualifiedGrid->setItem(row, c, item);
        }
    }
}

// Takes the typed number and date from the current row into the book, then marks it taken and adds
// a copy to chosen_. Nothing reaches the database until OK. A bad date is told and leaves the book
// free.
void TRegisterForm::RegisterCurrent() {
    const int row = QualifiedGrid->currentRow();
    if (!Registering() || row < 0 || row >= int(applicant_.Qualified.size()))
        return;
    TQualifiedBook& book = applicant_.Qualified[size_t(row)];
    if (book.AutoSign == QLatin1String("F"))
        return;
    // An empty cell or text that is no number gives 0, shown again as empty.
    if (QTableWidgetItem* typed = QualifiedGrid->item(row, 3); typed && !DisableRegNumbers)
        book.RegistrationNumber = typed->text().trimmed().toInt();
    if (QTableWidgetItem* typed = QualifiedGrid->item(row, 2)) {
        const QString text = typed->text().trimmed();
        // Comparing the text lets an untouched date keep its exact value, as the shown format
        // drops the milliseconds, and calls the rules only when the person really changed it.
        if (text != book.RegistrationDate.toString(kDateFormat)) {
            const QDateTime moment = QDateTime::fromString(text, kDateFormat);
            if (!moment.isValid()) {
                Host->Tell(QStringLiteral("'%1' is not a valid registration date (%2).").arg(text, QStringLiteral("mm/dd/yyyy hh:mm:ss AM/PM")),
                           mtError);
                return;
            }
            try {
                rules_->ChangeRegistrationDate(book, moment);
            } catch (const std::exception& e) {
                Host->Tell(ExceptionMessage(e), mtError);
                return;
            }
        }
    }
    // The book stays in applicant_.Qualified as a greyed row instead of being removed, so row
    // numbers do not shift. The copy is taken last, so that it carries the typed number and date.
    book.AutoSign = QStringLiteral("F");
    chosen_.push_back(book);
    ShowApplicant();
}

void TRegisterForm::UnregisterCurrent() {
    // Negative for a registration the member already had, so only books added on this screen can
    // be taken back: with 2 existing, row 1 gives -1 and row 2 gives chosen_[0].
    const int row = RegisteredGrid->currentRow() - int(applicant_.Registered.size());
    if (!Registering() || row < 0 || row >= int(chosen_.size()))
        return;
    // Copied, not referenced, because the next line erases the element it comes from.
    const QString name = chosen_[size_t(row)].BookName;
    chosen_.erase(chosen_.begin() + row);
    for (TQualifiedBook& b : applicant_.Qualified)
        if (b.BookName == name)
            b.AutoSign = QStringLiteral("T");
    ShowApplicant();
}

// Goes through RegisterCurrent by moving the current row, so typed values and checks apply as for
// a single book. Counting up works although the grid is rebuilt each time, since registering keeps
// the rows and their order. Taken books are skipped, and one with a refused date does not stop the
// rest.
void TRegisterForm::RegisterAll() {
    for (int row = 0; row < int(applicant_.Qualified.size()); ++row) {
        QualifiedGrid->setCurrentCell(row, 0);
        RegisterCurrent();
    }
}

// With nothing chosen, a No keeps the screen open and a Yes ends it without saving.
void TRegisterForm::OKClick() {
    if (!Registering())
        return;
    if (chosen_.empty() && !Host->Ask(QStringLiteral("No registrations have been added, continue anyway?"), mtConfirmation))
        return;
    if (!chosen_.empty()) {
        // An empty result from Save means nothing was saved, so there is no signal and no offers.
        const bool saved = !rules_->Save(applicant_, chosen_).empty();
        NewResignDeadline = rules_->NewResignDeadline;
        if (saved) {
            // Mail and receipt read applicant_ and chosen_, so both offers must come before Reset
            // empties them.
            emit Saved();
            OfferEmail();
            OfferReceipt();
        }
    }
    Reset();
}

// The option is tested first, so with it off the person is not asked at all. EAbort is caught
// ahead of the general handler to end the sending without a message.
void TRegisterForm::OfferEmail() {
    if (!context_->Options().IsOn(QStringLiteral("EmailApplicantUponRegistration")) ||
        !Host->Ask(QStringLiteral("Would you like to email the applicant?"), mtConfirmation))
        return;
    const std::shared_ptr<IRegistrationMailer> mailer = RegistrationMailer();
    if (!mailer) {
        Host->Tell(QStringLiteral("E-mail is not in this build yet."), mtInformation);
        return;
    }
    // The registrations are committed already: a mail that fails is told, and nothing is taken back.
    try {
        mailer->Send(applicant_.HomeEmail,
                     TRegistrationRules::EmailSubject(context_->Options().Value(QStringLiteral("LocalNumber")).trimmed()),
                     TRegistrationRules::EmailBody(chosen_));
    } catch (const EAbort&) {
    } catch (const std::exception& e) {
        Host->Tell(ExceptionMessage(e), mtError);
    }
}

void TRegisterForm::OfferReceipt() {
    // An option that does not exist reads as off.
    if (!context_->Options().IsOn(QStringLiteral("PrintReferralRegistrationReceipt")) ||
        !Host->Ask(QStringLiteral("Registration has been completed.  ") + u'\r' + QStringLiteral("Print registration receipt?"),
                   mtConfirmation))
        return;
    // As with the mail, an abort is silent and any other failure is only told, so OKClick still
    // reaches Reset.
    try {
        DoAutoReceipt(0, false);
    } catch (const EAbort&) {
    } catch (const std::exception& e) {
        Host->Tell(ExceptionMessage(e), mtError);
    }
}

// Static, so a receipt request can be built for a member without an open form. The single filter
// limits the report to that MEMBER_TABLE_ID.
TReportRequest TRegisterForm::ReceiptRequest(int memberTableID) {
    TReportRequest request;
    request.ReportFile = QStringLiteral("REGISTRATION_RECEIPT.mrw");
    request.JobType = QStringLiteral("Registration Card");
    request.AddLabels = false;
    TReportFilter member;
    member.Field = QStringLiteral("MEMBER_TABLE_ID");
    member.Value = memberTableID;
    request.Filters = {member};
    return request;
}

void TRegisterForm::DoAutoReceipt(int, bool) { MemberReportViewer().Run(ReceiptRequest(applicant_.MemberTableID)); }

// The grid row is passed on as the index into applicant_.Qualified, which holds because
// ShowApplicant fills the grid in that order.
void TRegisterForm::RemoveQualificationClick() {
    const int row = QualifiedGrid->currentRow();
    if (!Registering() || row < 0 || row >= int(applicant_.Qualified.size()))
        return;
    if (!Host->Ask(QStringLiteral("Delete record?"), mtConfirmation))
        return;
    try {
        rules_->RemoveQualification(applicant_, row);
    } catch (const std::exception&) {
        // Told by the rules; the row stays.
        return;
    }
    ShowApplicant();
}

// Handles Delete on the qualified grid and the drags over both viewports. The handled events
// return true, so the table widgets do not run their own drop code and move cells about; the rest
// goes to the base class.
bool TRegisterForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == QualifiedGrid && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
        RemoveQualificationClick();
        return true;
    }
    const bool qualified = watched == QualifiedGrid->viewport();
    if (!qualified && watched != RegisteredGrid->viewport())
        return TEntryForm::eventFilter(watched, event);
    const QString target = qualified ? QualifiedGrid->objectName() : RegisteredGrid->objectName();
    // Gives the dragged row, or -1 for data from elsewhere, and sets source to the name of the
    // grid it left: "RegisteredGrid:2" yields 2 and "RegisteredGrid".
    const auto sourceRow = [&](const QMimeData* data, QString& source) {
        if (!data || !data->hasFormat(kRowMimeType))
            return -1;
        const QString text = QString::fromUtf8(data->data(kRowMimeType));
        source = text.section(u':', 0, 0);
        return text.section(u':', 1).toInt();
    };
    QString source;
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        // The enter and move events both derive from QDropEvent, so one cast serves the two cases.
        auto* drag = static_cast<QDropEvent*>(event);
        // A row over its own grid is refused, so only a move between the two grids can be dropped.
        if (sourceRow(drag->mimeData(), source) >= 0 && source != target) {
            drag->setDropAction(Qt::MoveAction);
            drag->accept();
        } else {
            drag->ignore();
        }
        return true;
    }
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        const int row = sourceRow(drop->mimeData(), source);
        if (row < 0 || source == target) {
            drop->ignore();
            return true;
        }
        drop->setDropAction(Qt::MoveAction);
        drop->accept();
        // The row was dragged from the other grid: registered when dropped on the registered grid,
        // taken back when dropped on the qualified one.
        if (qualified) {
            // The row belongs to the source grid, and UnregisterCurrent works on that grid's
            // current row, so it is made current first; the other branch does the same for
            // RegisterCurrent.
            RegisteredGrid->setCurrentCell(row, 0);
            UnregisterCurrent();
        } else {
            QualifiedGrid->setCurrentCell(row, 0);
            RegisterCurrent();
        }
        return true;
    }
    default:
        return TEntryForm::eventFilter(watched, event);
    }
}

void TRegisterForm::AddQualificationClick() {
    if (!Registering())
        return;
    try {
        // The grids are redrawn only when the rules report a qualification was added.
        if (rules_->AddQualification(applicant_))
            ShowApplicant();
    } catch (const std::exception&) {
        // Told by the rules; the rest of the screen's work stays as it was.
    }
}

void TRegisterForm::CancelClick() { Reset(); }

// Back to the waiting page with no applicant, used after OK, Cancel and a failed load. With Auto
// Close checked, a visible form closes as well.
void TRegisterForm::Reset() {
    chosen_.clear();
    applicant_ = TApplicant();
    RegisteredGrid->setRowCount(0);
    QualifiedGrid->setRowCount(0);
    // Must come before close() below: closeEvent refuses while the register page is current.
    Pages->setCurrentIndex(0);
    for (QPushButton* b : {RegisterAllBtn, AddQualificationBtn, OKBtn, CancelBtn})
        b->setEnabled(false);
    SelectMemberBtn->setEnabled(true);
    CloseBtn->setEnabled(true);
    if (AutoCloseCB->isChecked() && isVisible())
        close();
}

// Closed is emitted only once the base class has accepted the event, since Run ends its loop on
// that signal.
void TRegisterForm::closeEvent(QCloseEvent* event) {
    if (Registering()) {
        Host->Tell(QStringLiteral("Registration must be completed  by pressing OK or Cancel before this form can be closed."),
                   mtWarning);
        event->ignore();
        return;
    }
    TEntryForm::closeEvent(event);
    if (event->isAccepted())
        emit Closed();
}

bool TRegisterForm::Run(int memberTableID, TShellContext* context) {
    std::unique_ptr<TRegisterForm> form = std::make_unique<TRegisterForm>(nullptr, context);
    // Loaded before the form is shown, so a cancelled search or failed load returns false without
    // the window appearing.
    if (!form->GetApplicant(memberTableID))
        return false;
    bool saved = false;
    QEventLoop loop;
    // The flag is set once and not cleared: with Auto Close off, several members can be handled in
    // one run, and the result is true if any of them was saved.
    connect(form.get(), &TRegisterForm::Saved, &loop, [&saved] { saved = true; });
    connect(form.get(), &TRegisterForm::Closed, &loop, &QEventLoop::quit);
    form->setWindowModality(Qt::ApplicationModal);
    PlaceNewWindow(*form);
    form->show();
    // Blocks until Closed. The form is owned here and freed on return, so the caller gets only the
    // flag.
    loop.exec();
    return saved;
}

void TRegisterForm::keyPressEvent(QKeyEvent* event) {
    // Alt works as well as Ctrl, and both keys act on the current row just as the arrow buttons
    // do.
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) {
        if (event->key() == Qt::Key_Up) {
            RegisterCurrent();
            return;
        }
        if (event->key() == Qt::Key_Down) {
            UnregisterCurrent();
            return;
        }
    }
    TEntryForm::keyPressEvent(event);
}
