/*
 * Builds the member screen's referral page in code and carries out its commands. Four data sets
 * follow the member shown through Member_Table_ID links and feed the grids. A button click goes
 * through Run to a handler; a writing handler first calls RequireWritable. The registration and
 * book handlers then leave the change to a TMemberRegistrationRules object, re-read the sets with
 * IMHRefreshRegActivity and, where a place on a book may change, flag the dispatch board. Notes
 * are typed straight into their own data set, so SetWritable has to lock that set as well as the
 * buttons.
 */
#include "records/member/MemberReferralPage.h"

#include "components/grid/tvnDBNav.h"
#include "shell/datamodule/data.h"

#include "components/assistants/MasterParamsLink.h"
#include "components/grid/tvnDBGrid.h"
#include "components/grid/tvnGridModel.h"
#include "db/connection/ProgramDatabaseName.h"
#include "db/connection/tvnDatabase.h"
#include "db/datasets/tvnDataSource.h"
#include "db/datasets/tvnSQLDataset.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/Field.h"
#include "platform/dialogs/MessageDialogs.h"
#include "records/entry/RecordScreenHost.h"
#include "records/member/MemberPageParts.h"
#include "records/member/ORVUExpMemberForm.h"
#include "records/outputs/MemberOutputs.h"
#include "records/referral/JREditRegistrationForm.h"
#include "records/referral/MemberRegistrationRules.h"
#include "records/referral/ReferralHost.h"
#include "records/referral/ReferralLegendDlg.h"
#include "records/referral/SkillConditionEntryDlg.h"
#include "db/access/NoBDE.h"
#include "db/access/OneStatement.h"
#include "shell/mainwindow/ScreenInterfaces.h"
#include "shell/datamodule/data.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Each column string holds field name, width and heading, split by tabs: "BOOK_NAME\t14\tBook"
// shows BOOK_NAME at width 14 under "Book". The grid belongs to its parent widget. It starts
// read-only, and of the four grids only the notes grid is opened for typing later, by SetWritable.
TtvnDBGrid* MakeGrid(QWidget* parent, const QString& name, TDataSource* source, const QStringList& columns) {
    auto* grid = new TtvnDBGrid(parent);
    grid->setObjectName(name);
    grid->SetDataSource(source);
    grid->SetSelected(columns);
    grid->SetReadOnly(true);
    grid->Loaded();
    return grid;
}

// Reads a cell of the row being painted, which need not be the data set's current record. A grid
// without that column gives an invalid QVariant, which callers turn into an empty string, 0 or an
// invalid date.
QVariant CellValue(TtvnDBGrid* grid, int row, const QString& field) {
    const int column = grid->ColumnOfFieldName(field);
    if (column < 0)
        return {};
    TtvnGridModel* model = grid->GridModel();
    return model->data(model->index(row, column), Qt::EditRole);
}

// A missing field and a null one both come back as an invalid QDateTime. ActivityColor relies on
// this: an invalid inactive date means that the registration is still running.
QDateTime FieldMoment(TDataSet& ds, const char* name) {
    TField* f = ds.FindField(QString::fromLatin1(name));
    return f && !f->IsNull() ? f->AsDateTime() : QDateTime();
}

}  // namespace

// The class declares dialogHost_ before host_, so the dialog host already exists when host_ takes
// its pointer. Swapping the two declarations would break this.
TMemberReferralPage::TMemberReferralPage(TORVUExpMemberForm& form, QWidget& page)
    : QObject(&form), form_(form), dialogHost_(std::make_unique<TDialogReferralHost>()), host_(dialogHost_.get()) {
    setObjectName(QStringLiteral("MemberReferralPage"));
    AppRegSDS = ReadOnlyPageSet(QStringLiteral("AppRegSDS"), RegistrationSelect());
    RegistrationActivitySDS = ReadOnlyPageSet(QStringLiteral("RegistrationActivitySDS"), ActivitySelect());
    QualifiedBookSDS = ReadOnlyPageSet(QStringLiteral("QualifiedBookSDS"),
                                       {QStringLiteral("Select * from QUALIFIED_BOOKS"), QStringLiteral("where Member_Table_ID=:Member_Table_ID"),
                                        QStringLiteral("order by BOOK_NAME, BOOK_PRIORITY_NUMBER")});
    qualifiedSource_ = std::make_unique<TtvnDataSource>(QualifiedBookSDS.get());
    // This set is put together by hand instead of with ReadOnlyPageSet because its rows are edited
    // in the grid.
    ApplicantNoteSDS = std::make_unique<TtvnSQLDataSet>();
    ApplicantNoteSDS->SetName(QStringLiteral("ApplicantNoteSDS"));
    ApplicantNoteSDS->SetDatabaseName(ProgramDatabaseName());
    ApplicantNoteSDS->SetSQL({QStringLiteral("Select * from APPLICANT_NOTE"), QStringLiteral("where Member_Table_ID=:Member_Table_ID"),
                              QStringLiteral("order by NOTE_DATE desc, NOTE_TABLE_ID desc")});
    ApplicantNoteSDS->InitTables();
    // APPLICANT_NOTE is the only table in the statement, hence item 0.
    // IMHApplicantNoteSDSNewRecord gives no NOTE_TABLE_ID, so the key is left to the generator
    // chosen here.
    ApplicantNoteSDS->TableList().Items(0)->SetGeneratorType(gtPositiveGenerator);
    ApplicantNoteSDS->OnNewRecord = [this](TDataSet&) { IMHApplicantNoteSDSNewRecord(); };
    noteSource_ = std::make_unique<TtvnDataSource>(ApplicantNoteSDS.get());
    AppRegSource = new TtvnDataSource(AppRegSDS.get());
    AppRegSource->SetName(QStringLiteral("AppRegSource"));
    RegistrationActivitySource = new TtvnDataSource(RegistrationActivitySDS.get());
    RegistrationActivitySource->SetName(QStringLiteral("RegistrationActivitySource"));
    // Every one of these statements has a :Member_Table_ID parameter, which its link fills from
    // the form's primary data source.
    for (TtvnSQLDataSet* detail : {AppRegSDS.get(), RegistrationActivitySDS.get(), QualifiedBookSDS.get(), ApplicantNoteSDS.get()})
        links_.push_back(std::make_unique<TMasterParamsLink>(*detail, form.PrimaryDataSource,
                                                             QStringList{QStringLiteral("Member_Table_ID")}));

    auto* layout = new QVBoxLayout(&page);
    layout->addWidget(new QLabel(QStringLiteral("Registrations"), &page));
    RegGrid = MakeGrid(&page, QStringLiteral("RegGrid"), AppRegSource,
                       {QStringLiteral("BOOK_NAME\t14\tBook"), QStringLiteral("BOOK_PRIORITY_NUMBER\t4\t#"),
                        QStringLiteral("REGISTRATION_DATE\t18\tRegistered"), QStringLiteral("REGISTRATION_NUMBER\t8\tReg #"),
                        QStringLiteral("ACTIVE_REGISTRATION\t3\tActive"), QStringLiteral("INACTIVE_DATE\t10\tInactive"),
                        QStringLiteral("INACTIVE_REASON_CODE\t10\tReason"), QStringLiteral("CHECKMARK_TOTAL\t5\tStrikes")});
    layout->addWidget(RegGrid, 1);
    auto* bar = new QHBoxLayout();
    RegAddBtn = PageButton(&page, bar, "RegAddBtn", "Add");
    RegEditBtn = PageButton(&page, bar, "RegEditBtn", "Edit");
    RegReregBtn = PageButton(&page, bar, "RegReregBtn", "Rereg");
    RegStrikeBtn = PageButton(&page, bar, "RegStrikeBtn", "Strike");
    ReferralStatusBtn = PageButton(&page, bar, "ReferralStatusBtn", "Status...");
    RegCardBtn = PageButton(&page, bar, "RegCardBtn", "Card");
    RegReportBtn = PageButton(&page, bar, "RegReportBtn", "Receipt");
    bar->addStretch();
    HistReportBtn = PageButton(&page, bar, "HistReportBtn", "Detail");
    RegHistLegendBtn = PageButton(&page, bar, "RegHistLegendBtn", "Legend");
    layout->addLayout(bar);
    layout->addWidget(new QLabel(QStringLiteral("Registration History"), &page));
    RegActivityHistoryGrid =
        MakeGrid(&page, QStringLiteral("RegActivityHistoryGrid"), RegistrationActivitySource,
                 {QStringLiteral("ACTIVITY_DATE\t18\tDate"), QStringLiteral("REGISTRATION_TABLE_ID\t6\tReg"),
                  QStringLiteral("REGISTRATION_ACTION_CODE\t16\tAction"), QStringLiteral("DESCRIPTION\t24\tDescription"),
                  QStringLiteral("COMMENT\t20\tComment"), QStringLiteral("PROCESSED_BY\t8\tBy")});
    layout->addWidget(RegActivityHistoryGrid, 2);
    auto* books = new QHBoxLayout();
    QualifiedBookGrid = MakeGrid(&page, QStringLiteral("QualifiedBookGrid"), qualifiedSource_.get(),
                                 {QStringLiteral("BOOK_NAME\t20\tQualified Book"), QStringLiteral("BOOK_PRIORITY_NUMBER\t4\t#")});
    QualifiedBookGrid->setMaximumHeight(110);
    books->addWidget(QualifiedBookGrid, 1);
    auto* bookButtons = new QVBoxLayout();
    QualBookAddBtn = PageButton(&page, bookButtons, "QualBookAddBtn", "Add Book");
    QualBookDeleteBtn = PageButton(&page, bookButtons, "QualBookDeleteBtn", "Delete Book");
    bookButtons->addStretch();
    books->addLayout(bookButtons);
    layout->addLayout(books);
    // Despite their names, these two handlers are run by the buttons and not by events of
    // QualifiedBookSDS. That set is read-only, and its rows change only through the rules.
    connect(QualBookAddBtn, &QPushButton::clicked, this, [this] { Run(&TMemberReferralPage::IMHQualifiedBookSDSAfterInsert); });
    connect(QualBookDeleteBtn, &QPushButton::clicked, this,
            [this] { Run(&TMemberReferralPage::IMHQualifiedBookSDSBeforeDelete); });
    layout->addWidget(new QLabel(QStringLiteral("Applicant Notes"), &page));
    ApplicantNoteGrid = MakeGrid(&page, QStringLiteral("ApplicantNoteGrid"), noteSource_.get(),
                                 {QStringLiteral("NOTE_DATE\t10\tDate"), QStringLiteral("STAFF_CODE\t8\tBy"),
                                  QStringLiteral("APPLICANT_NOTE\t40\tNote"), QStringLiteral("HOT\t4\tHot"),
                                  QStringLiteral("SHOW_AT_REGISTRATION\t6\tAt Reg."),
                                  QStringLiteral("SHOW_AT_DISPATCH\t6\tAt Disp.")});
    ApplicantNoteGrid->setMaximumHeight(110);
    layout->addWidget(ApplicantNoteGrid, 1);
    ApplicantNoteNavigator = new TtvnDBNavigator(&page);
    ApplicantNoteNavigator->setObjectName(QStringLiteral("ApplicantNoteNavigator"));
    ApplicantNoteNavigator->SetDataSource(noteSource_.get());
    // The navigator has no buttons for moving between records; the user picks the note in the
    // grid.
    ApplicantNoteNavigator->SetVisibleButtons(TtvnButtonSet{nbInsert, nbDelete, nbPost, nbCancel});
    layout->addWidget(ApplicantNoteNavigator, 0, Qt::AlignLeft);
    auto* skills = new QHBoxLayout();
    skills->addWidget(new QLabel(QStringLiteral("Skills"), &page));
    SkillCustomEdit = new QLineEdit(&page);
    SkillCustomEdit->setObjectName(QStringLiteral("SkillCustomEdit"));
    SkillCustomEdit->setReadOnly(true);
    // The edit is read-only, so typing cannot change its text. The filter sees the key presses
    // first and can open the check list instead.
    SkillCustomEdit->installEventFilter(this);
    skills->addWidget(SkillCustomEdit, 1);
    SkillEditBtn = PageButton(&page, skills, "SkillEditBtn", "...");
    layout->addLayout(skills);
    connect(SkillEditBtn, &QPushButton::clicked, this, [this] { Run(&TMemberReferralPage::IMHSkillCustomEditButtonClick); });
    // The skills follow the member shown.
    AppRegSDS->AfterOpen = [this](TDataSet&) { RefreshSkills(); };

    RegGrid->GridModel()->RowColor = [this](int row) {
        return RegistrationColor(CellValue(RegGrid, row, QStringLiteral("ACTIVE_REGISTRATION")).toString());
    };
    RegActivityHistoryGrid->GridModel()->RowColor = [this](int row) {
        // With no current registration there is nothing to compare the activities with, so all
        // rows stay uncoloured and no field of an empty set is read.
        if (!AppRegSDS->Active() || AppRegSDS->IsEmpty())
            return QColor();
        return ActivityColor(CellValue(RegActivityHistoryGrid, row, QStringLiteral("REGISTRATION_TABLE_ID")).toInt(),
                             CellValue(RegActivityHistoryGrid, row, QStringLiteral("ACTIVITY_DATE")).toDateTime(),
                             CurrentRegistrationTableID(), FieldMoment(*AppRegSDS, "REGISTRATION_DATE"),
                             FieldMoment(*AppRegSDS, "INACTIVE_DATE"));
    };
    // Moving to another registration repaints the activities in its colours.
    AppRegSDS->AfterScroll = [this](TDataSet&) { RegActivityHistoryGrid->viewport()->update(); };

    connect(RegAddBtn, &QPushButton::clicked, this, [this] { Run(&TMemberReferralPage::IMHRegNavigatorButtonAddClick); });
    connect(RegEditBtn, &QPushButton::clicked, this, [this] { Run(&TMemberReferralPage::IMHRegNavigatorButtonEditClick); });
    connect(RegReregBtn, &QPushButton::clicked, this, [this] { Run(&TMemberReferralPage::IMHRegNavigatorButtonReregClick); });
    connect(RegStrikeBtn, &QPushButton::clicked, this, [this] { Run(&TMemberReferralPage::IMHRegNavigatorButtonStrikeClick); });
    connect(ReferralStatusBtn, &QPushButton::clicked, this,
            [this] { Run(&TMemberReferralPage::IMHReferralStatusEditButtonClick); });
    connect(RegCardBtn, &QPushButton::clicked, this, [this] { Run(&TMemberReferralPage::IMHRegNavigatorButtonCardClick); });
    connect(RegReportBtn, &QPushButton::clicked, this,
            [this] { Run(&TMemberReferralPage::IMHRegNavigatorReportButtonClick); });
    connect(HistReportBtn, &QPushButton::clicked, this, [this] { Run(&TMemberReferralPage::IMHHistReportNavButtonClick); });
    connect(RegHistLegendBtn, &QPushButton::clicked, this, [this] { Run(&TMemberReferralPage::IMHRegHistLegendBtnClick); });
}

// The key comes last in the order so that registrations with the same date keep a steady sequence.
// ActivitySelect does the same with its own key.
QStringList TMemberReferralPage::RegistrationSelect() {
    return {QStringLiteral("Select * from JOB_REFERRAL_REGISTRATION"), QStringLiteral("where Member_Table_ID=:Member_Table_ID"),
            QStringLiteral("order by REGISTRATION_DATE, REGISTRATION_TABLE_ID")};
}

QStringList TMemberReferralPage::ActivitySelect() {
    return {QStringLiteral("Select * from REGISTRATION_ACTIVITY"), QStringLiteral("where Member_Table_ID=:Member_Table_ID"),
            QStringLiteral("order by ACTIVITY_DATE, REGISTRATION_ACTIVITY_TABLE_ID")};
}

TMemberReferralPage::~TMemberReferralPage() {
    // The links and sources refer to the data sets, which are members and are destroyed only after
    // this body has run. The links go first, so that none of them acts on a set while the sources
    // are being taken down. The last two sources are held by raw pointers and need an explicit
    // delete.
    links_.clear();
    qualifiedSource_.reset();
    noteSource_.reset();
    delete AppRegSource;
    delete RegistrationActivitySource;
}

// These are the same four sets that the constructor links to the member, so a new set must be
// added in both places. The page keeps ownership; the pointers are good only while it lives.
std::vector<TtvnCustomSQLDataset*> TMemberReferralPage::DataSets() const {
    return {AppRegSDS.get(), RegistrationActivitySDS.get(), QualifiedBookSDS.get(), ApplicantNoteSDS.get()};
}

namespace {

using TBookPlaces = QList<QPair<QString, int>>;

// The books and numbers the member is actively registered on, as the dispatch board lists them.
TBookPlaces ActiveBookPlaces(TDatabase& database, int memberTableID) {
    // Key 0 means that no member is shown, so the query is skipped.
    if (memberTableID == 0)
        return {};
    // One statement returns all the places as a single text. Character 31 parts book from number
    // and character 30 parts the places, so commas or blanks in a book name do no harm: A, 31, 1,
    // 30, B, 31, 2 becomes (A, 1) and (B, 2). A null name or number makes its whole entry null,
    // and list leaves nulls out. With no active registration the text is empty and so is the
    // result.
    const QString joined = SelectOne(database,
                                     QStringLiteral("select list(trim(BOOK_NAME) || ascii_char(31) || BOOK_PRIORITY_NUMBER, "
                                                    "ascii_char(30)) from JOB_REFERRAL_REGISTRATION where MEMBER_TABLE_ID = "
                                                    ":MEMBER and ACTIVE_REGISTRATION = 'T'"),
                                     {{QStringLiteral("MEMBER"), memberTableID}})
                               .toString();
    TBookPlaces places;
    for (const QString& item : joined.split(QChar(30), Qt::SkipEmptyParts)) {
        const QStringList parts = item.split(QChar(31));
        if (parts.size() == 2)
            places.append({parts[0], parts[1].toInt()});
    }
    return places;
}

// Marks the open dispatch board for a refresh when it shows one of the books the member was or now is on.
void FlagBoardForPlaces(const TBookPlaces& before, const TBookPlaces& after) {
    // Joins both lists without duplicates. With A 1 and B 2 before, and B 2 and C 1 after, it
    // flags A 1, B 2 and C 1 once each. Places that did not change are flagged too, since the
    // member's entry there may look different now.
    TBookPlaces all = before;
    for (const auto& place : after)
        if (!all.contains(place))
            all.append(place);
    for (const auto& [book, number] : all)
        FlagDispatchBoardRefresh(book, number, false);
}

}  // namespace

// Null brings back the page's own dialog host. A host passed in is not owned and must stay alive
// while it is set. Each command builds its rules object anew from host_, so a change takes effect
// with the next command.
void TMemberReferralPage::SetHost(IReferralHost* host) { host_ = host ? host : dialogHost_.get(); }

// Only an exact "F" gives grey. Any other value, an empty one included, is coloured as active.
QColor TMemberReferralPage::RegistrationColor(const QString& active) {
    return active == QLatin1String("F") ? QColor(240, 240, 240) : QColor(0, 255, 255);
}

// Take registration 7 as current, active from 1 to 31 March. An activity of registration 7 is aqua
// whatever its date, and one of registration 5 has no colour even in March. An activity with
// registration 0 is green on 10 March and uncoloured on 2 April. Both ends of the span count as
// inside, and without a valid inactive date the span has no end.
QColor TMemberReferralPage::ActivityColor(int activityRegistration, const QDateTime& activityDate,
                                          int currentRegistration, const QDateTime& regDate,
                                          const QDateTime& inactiveDate) {
    // The test for 0 matters because 0 also stands for "no current registration". Without it,
    // applicant-level activities would match and turn aqua.
    if (activityRegistration != 0 && activityRegistration == currentRegistration)
        return QColor(0, 255, 255);
    if (activityRegistration != 0)
        return QColor();
    // An applicant-level activity while the current registration was active: money green.
    if (activityDate.isValid() && regDate.isValid() && regDate <= activityDate &&
        (!inactiveDate.isValid() || inactiveDate >= activityDate))
        return QColor(0xC0, 0xDC, 0xC0);
    return QColor();
}

void TMemberReferralPage::SetWritable(bool writable) {
    writable_ = writable;
    // The card, receipt, detail and legend buttons are left out because their commands write
    // nothing. Disabling SkillEditBtn does not stop keys typed in the skills edit; RequireWritable
    // in IMHEditSkills does that.
    for (QPushButton* button : {RegAddBtn, RegEditBtn, RegReregBtn, RegStrikeBtn, ReferralStatusBtn, SkillEditBtn,
                                QualBookAddBtn, QualBookDeleteBtn})
        button->setEnabled(writable);
    // Notes do not pass through RequireWritable, so the lock has to sit on the data set, the grid
    // and the navigator. MakeGrid left the grid read-only, so notes can be typed only after a call
    // with true.
    ApplicantNoteSDS->SetReadOnly(!writable);
    ApplicantNoteGrid->SetReadOnly(!writable);
    ApplicantNoteNavigator->setEnabled(writable);
}

// The where clause only filters the notes, so a new row needs its member key set here or it would
// not belong to the member shown. Without a data module the staff code stays empty. The note text
// and HOT are left to the user.
void TMemberReferralPage::IMHApplicantNoteSDSNewRecord() {
    TDataSet& note = *ApplicantNoteSDS;
    note.FieldByName(QStringLiteral("MEMBER_TABLE_ID"))->SetAsInteger(CurrentMemberTableID());
    note.FieldByName(QStringLiteral("NOTE_DATE"))->SetAsDate(QDate::currentDate());
    TDataForm* data = DataForm();
    note.FieldByName(QStringLiteral("STAFF_CODE"))->SetAsString(data ? data->CurrentUserID() : QString());
    note.FieldByName(QStringLiteral("SHOW_AT_DISPATCH"))->SetAsString(QStringLiteral("F"));
    note.FieldByName(QStringLiteral("SHOW_AT_REGISTRATION"))->SetAsString(QStringLiteral("F"));
}

// Throwing spares each handler a test of its own, but the call must come before anything is read
// or changed. The handlers do not catch EAbort, so code that calls one directly, without Run or
// RunPageCommand, receives it.
void TMemberReferralPage::RequireWritable() const {
    if (!writable_)
        throw EAbort();
}

int TMemberReferralPage::CurrentMemberTableID() const { return form_.CurrentMemberTableID(); }

// Returns 0 when the set is closed or empty. Callers take this as "nothing selected".
int TMemberReferralPage::CurrentRegistrationTableID() const {
    if (!AppRegSDS->Active() || AppRegSDS->IsEmpty())
        return 0;
    return AppRegSDS->FieldByName(QStringLiteral("REGISTRATION_TABLE_ID"))->AsInteger();
}

// Every button handler enters through here, so that RunPageCommand surrounds the whole command,
// including an EAbort thrown by RequireWritable.
void TMemberReferralPage::Run(void (TMemberReferralPage::*action)()) {
    RunPageCommand([this, action] { (this->*action)(); });
}

void TMemberReferralPage::IMHRefreshRegActivity() {
    // The key must be taken before the sets are closed, because closing loses the position.
    const int current = CurrentRegistrationTableID();
    // ApplicantNoteSDS is not closed here, although its link is queried again with the others
    // below.
    for (TtvnSQLDataSet* ds : {AppRegSDS.get(), RegistrationActivitySDS.get(), QualifiedBookSDS.get()}) {
        if (ds->Active())
            ds->Close();
    }
    for (auto& link : links_)
        link->Requery();
    // Puts the user back on the same registration after the re-read. Handlers that act on the
    // selected row depend on this, since otherwise the next click could hit another registration.
    if (current != 0)
        AppRegSDS->Locate(QStringLiteral("REGISTRATION_TABLE_ID"), current);
}

void TMemberReferralPage::IMHRegNavigatorButtonAddClick() {
    RequireWritable();
    TMemberRegistrationRules rules(DataForm()->Database(), DataForm()->Registration, *host_);
    // The places must be read before the rules write. The query finds active registrations only,
    // so a place given up by the change would be missing afterwards and its board would not be
    // flagged.
    const TBookPlaces before = ActiveBookPlaces(DataForm()->Database(), CurrentMemberTableID());
    // False skips both the re-read and the board.
    if (rules.AddRegistration(CurrentMemberTableID())) {
        IMHRefreshRegActivity();
        FlagBoardForPlaces(before, ActiveBookPlaces(DataForm()->Database(), CurrentMemberTableID()));
    }
}

void TMemberReferralPage::IMHRegNavigatorButtonEditClick() {
    RequireWritable();
    const int reg = CurrentRegistrationTableID();
    if (reg == 0)
        return;
    TMemberRegistrationRules rules(DataForm()->Database(), DataForm()->Registration, *host_);
    // The editor starts from the row as stored in the database now, not from the copy in the grid.
    // No row means the registration is gone, and the command ends without a message.
    const std::optional<TRegistrationRow> row = TMemberRegistrationRules::ReadRegistration(DataForm()->Database(), reg);
    if (!row)
        return;
    // Whether the editor may reactivate is settled by the rules before the dialog opens. The
    // dialog only collects values; nothing is written until it is accepted.
    TJREditRegistrationForm editor(*row, rules.MayReactivateInEditor(reg), &form_);
    if (editor.exec() != QDialog::Accepted)
        return;
    rules.EditRegistration(reg, editor.Values());
    IMHRefreshRegActivity();
    FlagDispatchBoardRefresh(row->BookName, row->BookPriorityNumber, false);
}

void TMemberReferralPage::IMHRegNavigatorButtonReregClick() {
    RequireWritable();
    TMemberRegistrationRules rules(DataForm()->Database(), DataForm()->Registration, *host_);
    const TBookPlaces before = ActiveBookPlaces(DataForm()->Database(), CurrentMemberTableID());
    // Reregister takes the member and not the registration selected in the grid, so no row needs
    // to be current. Adding and changing the status work the same way, while Edit and Strike need
    // a selected row.
    if (rules.Reregister(CurrentMemberTableID())) {
        IMHRefreshRegActivity();
        FlagBoardForPlaces(before, ActiveBookPlaces(DataForm()->Database(), CurrentMemberTableID()));
    }
}

void TMemberReferralPage::IMHRegNavigatorButtonStrikeClick() {
    RequireWritable();
    // The key is read once, before the rules ask anything, so the strike goes to the row that was
    // selected at the click.
    const int reg = CurrentRegistrationTableID();
    if (reg == 0)
        return;
    TMemberRegistrationRules rules(DataForm()->Database(), DataForm()->Registration, *host_);
    const TBookPlaces before = ActiveBookPlaces(DataForm()->Database(), CurrentMemberTableID());
    if (rules.Strike(reg)) {
        IMHRefreshRegActivity();
        FlagBoardForPlaces(before, ActiveBookPlaces(DataForm()->Database(), CurrentMemberTableID()));
    }
}

void TMemberReferralPage::IMHReferralStatusEditButtonClick() {
    RequireWritable();
    TMemberRegistrationRules rules(DataForm()->Database(), DataForm()->Registration, *host_);
    // Here the list only tells whether the member holds an active place. With none, the board is
    // not flagged.
    const TBookPlaces before = ActiveBookPlaces(DataForm()->Database(), CurrentMemberTableID());
    if (rules.ChangeStatus(CurrentMemberTableID())) {
        IMHRefreshRegActivity();
        // A new status changes how the member shows on every book he is on: the board refreshes whatever it shows.
        if (!before.isEmpty())
            FlagDispatchBoardRefresh(QString(), 0, true);
    }
}

void TMemberReferralPage::IMHRegHistLegendBtnClick() {
    TReferralLegendDlg legend(&form_);
    // The page is chosen before exec, because exec returns only after the dialog is closed.
    legend.ShowPage(QStringLiteral("Registration History Grid"));
    legend.exec();
}

void TMemberReferralPage::IMHQualifiedBookSDSAfterInsert() {
    RequireWritable();
    TMemberRegistrationRules rules(DataForm()->Database(), DataForm()->Registration, *host_);
    // Qualifying for a book does not register the member on it, so the grids are re-read but the
    // board is not flagged.
    if (rules.AddQualifiedBook(CurrentMemberTableID()))
        IMHRefreshRegActivity();
}

void TMemberReferralPage::IMHQualifiedBookSDSBeforeDelete() {
    RequireWritable();
    // The fields of the current row are read below, which needs an open set with at least one row.
    if (!QualifiedBookSDS->Active() || QualifiedBookSDS->IsEmpty())
        return;
    TMemberRegistrationRules rules(DataForm()->Database(), DataForm()->Registration, *host_);
    // The book is identified by member, name and number together, taken from the row selected in
    // the grid.
    if (rules.DeleteQualifiedBook(CurrentMemberTableID(), QualifiedBookSDS->FieldByName(QStringLiteral("BOOK_NAME"))->AsString(),
                                  QualifiedBookSDS->FieldByName(QStringLiteral("BOOK_PRIORITY_NUMBER"))->AsInteger()))
        IMHRefreshRegActivity();
}

void TMemberReferralPage::RefreshSkills() {
    QStringList codes;
    // Without a member the list stays empty and the edit is cleared, so the previous member's
    // skills do not linger.
    if (CurrentMemberTableID() > 0) {
        TQuery skills;
        skills.SetDatabaseName(ProgramDatabaseName());
        skills.SetSQLText(QStringLiteral("select JOB_SKILL_CODE from APPLICANT_SKILL where MEMBER_TABLE_ID = :MEM order by JOB_SKILL_CODE"));
        skills.ParamByName(QStringLiteral("MEM")).SetAsInteger(CurrentMemberTableID());
        skills.Open();
        for (skills.First(); !skills.Eof(); skills.Next())
            codes << skills.Fields()[0]->AsString();
    }
    // eventFilter takes the first skill back out of this text by cutting at the first comma, so
    // the separator must keep its comma.
    SkillCustomEdit->setText(codes.join(QStringLiteral(", ")));
}

// A null key comes from the button; a key press passes the character that opens the list. The
// edited skills appear in none of the grids, so RefreshSkills is enough afterwards.
void TMemberReferralPage::IMHEditSkills(QChar key) {
    RequireWritable();
    const int member = CurrentMemberTableID();
    if (member <= 0)
        return;
    // FULL_NAME is looked up with FindField, so a member set without that field gives an empty
    // name instead of an error.
    TField* name = form_.MemberSDS->FindField(QStringLiteral("FULL_NAME"));
    EditApplicantSkills(DataForm()->Database(), member, name ? name->AsString() : QString(), key, &form_);
    RefreshSkills();
}

void TMemberReferralPage::IMHSkillCustomEditButtonClick() { IMHEditSkills(QChar()); }

bool TMemberReferralPage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == SkillCustomEdit && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // With the text "AB, CD" this gives "AB"; an empty edit gives an empty string.
        const QString first = SkillCustomEdit->text().section(u',', 0, 0).trimmed();
        const QChar opening = CheckListOpeningKey(key->text(), key->key() == Qt::Key_Backspace,
                                                  key->modifiers() & (Qt::ControlModifier | Qt::AltModifier), first);
        // A null character means that the key does not open the list. The event then goes on to
        // the edit as usual.
        if (!opening.isNull()) {
            // The key opens the editor and never reaches the edit.
            RunPageCommand([this, opening] { IMHEditSkills(opening); });
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

// The card is for one registration, so nothing happens when none is selected. Like the other
// reports it only reads and needs no writable page.
void TMemberReferralPage::IMHRegNavigatorButtonCardClick() {
    const int reg = CurrentRegistrationTableID();
    if (reg != 0)
        MemberReportViewer().Run(MemberOutputs::RegistrationCard(reg, RecordScreenHost().LocalNumber()));
}

void TMemberReferralPage::IMHRegNavigatorReportButtonClick() {
    if (CurrentMemberTableID() <= 0)
        return;
    // Only a member is required here. Without a selected registration the receipt is called with
    // registration 0.
    MemberReportViewer().Run(MemberOutputs::RegistrationReceipt(CurrentMemberTableID(), CurrentRegistrationTableID(),
                                                                RecordScreenHost().LocalNumber()));
}

void TMemberReferralPage::IMHHistReportNavButtonClick() {
    if (CurrentMemberTableID() <= 0)
        return;
    // Stays empty when no registration is current; the report then gets a null pointer and still
    // runs for the member.
    std::optional<TReportedRegistration> shown;
    if (const int reg = CurrentRegistrationTableID()) {
        TDataSet& r = *AppRegSDS;
        TReportedRegistration row;
        row.RegistrationTableID = reg;
        row.MemberTableID = r.FieldByName(QStringLiteral("MEMBER_TABLE_ID"))->AsInteger();
        row.BookName = r.FieldByName(QStringLiteral("BOOK_NAME"))->AsString();
        row.BookPriorityNumber = r.FieldByName(QStringLiteral("BOOK_PRIORITY_NUMBER"))->AsInteger();
        row.RegistrationDate = FieldMoment(r, "REGISTRATION_DATE");
        row.RegistrationNumber = r.FieldByName(QStringLiteral("REGISTRATION_NUMBER"))->AsInteger();
        row.Active = r.FieldByName(QStringLiteral("ACTIVE_REGISTRATION"))->AsString();
        // An invalid moment gives an invalid date, so a registration without an inactive date
        // passes none on.
        row.InactiveDate = FieldMoment(r, "INACTIVE_DATE").date();
        shown = row;
    }
    TField* name = form_.MemberSDS->FindField(QStringLiteral("FULL_NAME"));
    // The pointer leads into the local optional, so it is good only until this method returns.
    MemberReportViewer().Run(MemberOutputs::RegistrationDetail(shown ? &*shown : nullptr, CurrentMemberTableID(),
                                                               name ? name->AsString() : QString(), QDate::currentDate()));
}
