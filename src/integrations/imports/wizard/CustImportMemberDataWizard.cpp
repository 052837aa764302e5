/*
 * Leads the user from choosing an import definition, through its layout and the mapping of file
 * columns to destination fields, to running the import and accepting or rejecting the outcome. The
 * definition being edited is held in definition_; fields_ is the working mapping by column
 * position, and available_ holds the destination names not yet used in it. LoadPreview has to run
 * before BuildFieldLists, because the mapping is padded to the number of columns the preview
 * found. Next checks a page before moving on, and leaving the mapping page also saves the
 * definition. The run reports back through THost, and the same run object later receives the
 * accept or reject.
 */
#include "integrations/imports/wizard/CustImportMemberDataWizard.h"

#include "components/importexport/DelimitedFile.h"
#include "db/connection/tvnDatabase.h"
#include "integrations/imports/ImportScreenSupport.h"
#include "platform/data/DatabaseError.h"
#include "platform/dialogs/MessageDialogs.h"
#include "shell/mainwindow/CustMAIN.h"
#include "shell/mainwindow/FileChoice.h"
#include "shell/mainwindow/edition/ORVUMain.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

using importscreen::Guarded;
using importscreen::RequireDatabase;

// The destination fields, dragged by name.
class TFieldList final : public QListWidget {
public:
    // The list gives fields out but takes none back by dropping; a mapped field returns to it when
    // its column heading is double-clicked.
    explicit TFieldList(QWidget* parent) : QListWidget(parent) {
        setDragEnabled(true);
        setDragDropMode(QAbstractItemView::DragOnly);
    }

protected:
    // The drag carries the field name as plain text, which is what TSourceGrid looks for. Just the
    // first item is used, since one drop maps one column. With no items the data has no text, so
    // the grid will not take it.
    QMimeData* mimeData(const QList<QListWidgetItem*>& items) const override {
        auto* data = new QMimeData;
        if (!items.isEmpty())
            data->setText(items.front()->text());
        return data;
    }
};

// The source file's columns; a field dropped on a column maps it.
class TSourceGrid final : public QTableWidget {
public:
    // Called with the column under the drop and the dropped text. It may be left empty, in which
    // case a drop changes nothing.
    std::function<void(int column, const QString& field)> Dropped;
    explicit TSourceGrid(QWidget* parent) : QTableWidget(parent) {
        setAcceptDrops(true);
        // Drag events of a scroll area arrive at its viewport, so the viewport has to accept drops
        // as well as the grid itself.
        viewport()->setAcceptDrops(true);
        setEditTriggers(QAbstractItemView::NoEditTriggers);
    }

protected:
    void dragEnterEvent(QDragEnterEvent* event) override {
        if (event->mimeData()->hasText())
            event->acceptProposedAction();
    }
    // The move event needs its own acceptance: the item view's default handling judges the cell
    // under the cursor and could refuse a drag that was accepted on entry.
    void dragMoveEvent(QDragMoveEvent* event) override {
        if (event->mimeData()->hasText())
            event->acceptProposedAction();
    }
    void dropEvent(QDropEvent* event) override {
        // The position is in viewport coordinates, which columnAt expects, so horizontal scrolling
        // is already allowed for. To the right of the last column it returns -1 and nothing is
        // mapped. Text dragged from elsewhere can also arrive here; MapColumn checks it against
        // the available fields.
        const int column = columnAt(event->position().toPoint().x());
        if (column >= 0 && Dropped)
            Dropped(column, event->mimeData()->text());
        event->acceptProposedAction();
    }
};

// Pages are appended, so the order of the calls decides each page's index. Page() and ShowPage()
// convert directly between that index and TPage, so the calls and the enum must stay in the same
// order.
QWidget* AddPage(QStackedWidget* pages, const char* name) {
    auto* page = new QWidget(pages);
    page->setObjectName(QString::fromLatin1(name));
    pages->addWidget(page);
    return page;
}

// The parent owns the button and the row merely places it. The object name gives a fixed handle
// for finding the button, separate from its caption.
QPushButton* Button(QWidget* parent, QHBoxLayout* row, const char* name, const char* caption) {
    auto* button = new QPushButton(QString::fromLatin1(caption), parent);
    button->setObjectName(QString::fromLatin1(name));
    row->addWidget(button);
    return button;
}

}  // namespace

// Connects a running import to the dialog: log lines, progress, cancelling and questions. It keeps
// a plain reference, so it must not outlive the dialog that owns it.
class TCustImportWizardDlg::THost final : public IMemberImportHost {
public:
    explicit THost(TCustImportWizardDlg& dialog) : dialog_(dialog) {}
    void Log(const QString& line) override { dialog_.LogMemo->appendPlainText(line); }
    // The maximum is at least 1, because a progress bar with a range of 0 to 0 shows a busy
    // animation instead of a value. The value is capped because setValue ignores numbers out of
    // range: 7 of 5 is shown as 5 of 5, and 0 of 0 as 0 of 1. The maximum must be set first for
    // the same reason.
    void Progress(int done, int total) override {
        dialog_.Gauge->setMaximum(std::max(total, 1));
        dialog_.Gauge->setValue(std::min(done, std::max(total, 1)));
    }
    // The import runs on the GUI thread, so a click on the Messages page's Cancel button is
    // handled only when events are processed here. Other clicks get through as well, which is why
    // RunImport must disable the remaining buttons of that page before it starts.
    bool StopRequested() override {
        QApplication::processEvents();
        return dialog_.stop_;
    }
    bool Confirm(const QString& question) override {
        return MessageDlg(question, mtConfirmation, TMsgDlgButtons(mbYes) | mbNo) == mrYes;
    }
    // Wiping data takes a typed answer. Surrounding blanks are ignored but case counts: " YES " is
    // accepted, "yes" is not, and cancelling the prompt counts as a refusal.
    bool ConfirmWipe(const QString& question) override {
        QString answer;
        return InputQuery(QStringLiteral("Remove Any Existing Data"), question, answer) && answer.trimmed() == QLatin1String("YES");
    }
    // The leading :: selects the global dialog function; without it the method would call itself
    // without end.
    void ShowMessage(const QString& text) override { ::ShowMessage(text); }

private:
    TCustImportWizardDlg& dialog_;
};

// The host is created before any widget exists. That works because it just stores the reference;
// none of its methods may be called until the pages below have been built.
TCustImportWizardDlg::TCustImportWizardDlg(QWidget* parent) : TScaledForm(parent), host_(std::make_unique<THost>(*this)) {
    setObjectName(QStringLiteral("CustImportWizardDlg"));
    setWindowTitle(QStringLiteral("Import Wizard"));
    auto* layout = new QVBoxLayout(this);
    Pages = new QStackedWidget(this);
    Pages->setObjectName(QStringLiteral("Pages"));
    layout->addWidget(Pages, 1);

    {  // Intro
        QWidget* page = AddPage(Pages, "Intro");
        auto* form = new QVBoxLayout(page);
        UseExistingRadio = new QRadioButton(QStringLiteral("Use an Existing Import Definition"), page);
        UseExistingRadio->setObjectName(QStringLiteral("UseExistingRadio"));
        UseExistingRadio->setChecked(true);
        CreateNewRadio = new QRadioButton(QStringLiteral("Create a New Import Definition"), page);
        CreateNewRadio->setObjectName(QStringLiteral("CreateNewRadio"));
        CopyLabel = new QLabel(QStringLiteral("Copy the following Existing Definition as a starting point"), page);
        // Hidden by hand because the toggled signal connected below does not fire for the initial
        // state, in which the existing-definition choice is checked.
        CopyLabel->hide();
        DefinitionCombo = new QComboBox(page);
        DefinitionCombo->setObjectName(QStringLiteral("DefinitionCombo"));
        DefinitionCombo->setMinimumContentsLength(35);
        for (QWidget* widget : std::initializer_list<QWidget*>{UseExistingRadio, CreateNewRadio, CopyLabel, DefinitionCombo})
            form->addWidget(widget);
        form->addStretch();
        connect(CreateNewRadio, &QRadioButton::toggled, CopyLabel, &QLabel::setVisible);
    }
    {  // Layout
        QWidget* page = AddPage(Pages, "Layout");
        auto* form = new QFormLayout(page);
        LayoutNameEdit = new QLineEdit(page);
        LayoutNameEdit->setObjectName(QStringLiteral("LayoutNameEdit"));
        LayoutNameEdit->setMaxLength(35);
        DelimitorEdit = new QLineEdit(page);
        DelimitorEdit->setObjectName(QStringLiteral("DelimitorEdit"));
        // One character at most, since LoadPreview splits lines on a single separator character.
        DelimitorEdit->setMaxLength(1);
        UpdateExistingCheck = new QCheckBox(page);
        UpdateExistingCheck->setObjectName(QStringLiteral("UpdateExistingCheck"));
        LookupFieldCombo = new QComboBox(page);
        LookupFieldCombo->setObjectName(QStringLiteral("LookupFieldCombo"));
        // The caption is what the user sees; the item data is the column name stored in the
        // definition. FillLayoutPage selects these entries by position, 0 for MEMBER_ID and 1 for
        // CARD_NUMBER, so their order must not change without it.
        LookupFieldCombo->addItem(QStringLiteral("SSN"), QStringLiteral("MEMBER_ID"));
        LookupFieldCombo->addItem(QStringLiteral("CARD NUMBER"), QStringLiteral("CARD_NUMBER"));
        InsertNewCheck = new QCheckBox(page);
        InsertNewCheck->setObjectName(QStringLiteral("InsertNewCheck"));
        SkipFirstCheck = new QCheckBox(page);
        SkipFirstCheck->setObjectName(QStringLiteral("SkipFirstCheck"));
        auto* fileRow = new QHBoxLayout;
        FileNameEdit = new QLineEdit(page);
        FileNameEdit->setObjectName(QStringLiteral("FileNameEdit"));
        BrowseButton = new QPushButton(QStringLiteral("..."), page);
        BrowseButton->setObjectName(QStringLiteral("BrowseButton"));
        fileRow->addWidget(FileNameEdit, 1);
        fileRow->addWidget(BrowseButton);
        RemoveExistingCheck = new QCheckBox(QStringLiteral("Remove Any Existing Data in affected Tables"), page);
        RemoveExistingCheck->setObjectName(QStringLiteral("RemoveExistingCheck"));
        form->addRow(QStringLiteral("Layout Name:"), LayoutNameEdit);
        form->addRow(QStringLiteral("Delimitor Characater:"), DelimitorEdit);
        form->addRow(QStringLiteral("Update Existing Records:"), UpdateExistingCheck);
        form->addRow(QStringLiteral("Use this field to determine if a member record already exists:"), LookupFieldCombo);
        form->addRow(QStringLiteral("Insert New Records:"), InsertNewCheck);
        form->addRow(QStringLiteral("Skip First Line in File:"), SkipFirstCheck);
        form->addRow(QStringLiteral("File to be Imported:"), fileRow);
        form->addRow(RemoveExistingCheck);
    }
    {  // Field Layout
        QWidget* page = AddPage(Pages, "FieldLayout");
        auto* form = new QVBoxLayout(page);
        SourceLabel = new QLabel(page);
        SourceLabel->setObjectName(QStringLiteral("SourceLabel"));
        form->addWidget(SourceLabel);
        auto* row = new QHBoxLayout;
        auto* grid = new TSourceGrid(page);
        // A drop ends in MapColumn, which keeps fields_, available_, the list and the headings in
        // step. The grid itself changes none of them.
        grid->Dropped = [this](int column, const QString& field) { MapColumn(column, field); };
        SourceGrid = grid;
        SourceGrid->setObjectName(QStringLiteral("SourceGrid"));
        AvailableList = new TFieldList(page);
        AvailableList->setObjectName(QStringLiteral("AvailableList"));
        AvailableList->setMaximumWidth(260);
        row->addWidget(SourceGrid, 1);
        row->addWidget(AvailableList);
        form->addLayout(row, 1);
        auto* hint = new QLabel(QStringLiteral("Drag and Drop Fields from the Destination to the Source to indicate where "
                                               "source data should be imported"),
                                page);
        hint->setWordWrap(true);
        form->addWidget(hint);
        // Double-clicking a heading passes an empty field name, which MapColumn takes as a request
        // to clear that column and give its field back to the list.
        connect(SourceGrid->horizontalHeader(), &QHeaderView::sectionDoubleClicked, this,
                [this](int column) { MapColumn(column, QString()); });
    }
    {  // Final
        QWidget* page = AddPage(Pages, "Final");
        auto* form = new QVBoxLayout(page);
        form->addWidget(new QLabel(QStringLiteral("Special Processing:"), page));
        UpperToMixedCheck = new QCheckBox(QStringLiteral("Run Upper To Mixed Case Routine on Address Fields"), page);
        UpperToMixedCheck->setObjectName(QStringLiteral("UpperToMixedCheck"));
        MarkInactiveCheck = new QCheckBox(QStringLiteral("Mark inactive record for dropped members and travelers"), page);
        MarkInactiveCheck->setObjectName(QStringLiteral("MarkInactiveCheck"));
        MarkInactiveCheck->setChecked(true);
        auto* localRow = new QHBoxLayout;
        localRow->addWidget(new QLabel(QStringLiteral("Local Number (required)"), page));
        LocalNumberEdit = new QLineEdit(page);
        LocalNumberEdit->setObjectName(QStringLiteral("LocalNumberEdit"));
        // The mask allows up to four digits. Blank positions are left out of text(), so an
        // untouched field reads as an empty string.
        LocalNumberEdit->setInputMask(QStringLiteral("9999"));
        localRow->addWidget(LocalNumberEdit);
        localRow->addStretch();
        AddJobClassCheck = new QCheckBox(QStringLiteral("Add Job Class Codes to Code Table"), page);
        AddJobClassCheck->setObjectName(QStringLiteral("AddJobClassCheck"));
        AddJobClassCheck->setChecked(true);
        NoMailCheck = new QCheckBox(QStringLiteral("Mark \"No Mail\" for members with bad zip codes"), page);
        NoMailCheck->setObjectName(QStringLiteral("NoMailCheck"));
        NoMailCheck->setChecked(true);
        form->addWidget(UpperToMixedCheck);
        form->addWidget(MarkInactiveCheck);
        form->addLayout(localRow);
        form->addWidget(AddJobClassCheck);
        form->addWidget(NoMailCheck);
        form->addStretch();
    }
    {  // Messages
        QWidget* page = AddPage(Pages, "Messages");
        auto* form = new QVBoxLayout(page);
        LogMemo = new QPlainTextEdit(page);
        LogMemo->setObjectName(QStringLiteral("LogMemo"));
        LogMemo->setReadOnly(true);
        Gauge = new QProgressBar(page);
        Gauge->setObjectName(QStringLiteral("Gauge"));
        form->addWidget(LogMemo, 1);
        form->addWidget(Gauge);
        auto* row = new QHBoxLayout;
        StopButton = Button(page, row, "StopButton", "Cancel");
        AcceptButton = Button(page, row, "AcceptButton", "Accept");
        RejectButton = Button(page, row, "RejectButton", "Reject");
        StartOverButton = Button(page, row, "StartOverButton", "Start Over");
        CloseButton = Button(page, row, "CloseButton", "Close");
        form->addLayout(row);
    }
    auto* buttons = new QHBoxLayout;
    RefreshSourceButton = Button(this, buttons, "RefreshSourceButton", "Refresh Source");
    AutoMatchButton = Button(this, buttons, "AutoMatchButton", "Auto-Match");
    SaveDefinitionButton = Button(this, buttons, "SaveDefinitionButton", "Save Definition");
    buttons->addStretch();
    BackButton = Button(this, buttons, "BackButton", "Back");
    NextButton = Button(this, buttons, "NextButton", "Next");
    FinishButton = Button(this, buttons, "FinishButton", "Finish");
    CancelButton = Button(this, buttons, "CancelButton", "Cancel");
    layout->addLayout(buttons);
    resize(760, 520);

    // Handlers that reach the database or files, or raise errors, go through Guarded. Back,
    // Auto-Match and Start Over work on state already in memory and are connected directly.
    connect(NextButton, &QPushButton::clicked, this, [this] { Guarded([this] { NextClick(); }); });
    connect(BackButton, &QPushButton::clicked, this, [this] { BackClick(); });
    connect(FinishButton, &QPushButton::clicked, this, [this] { Guarded([this] { FinishClick(); }); });
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(AutoMatchButton, &QPushButton::clicked, this, [this] { AutoMatchClick(); });
    connect(SaveDefinitionButton, &QPushButton::clicked, this, [this] { Guarded([this] { SaveDefinitionClick(); }); });
    connect(RefreshSourceButton, &QPushButton::clicked, this, [this] { Guarded([this] { RefreshSourceClick(); }); });
    connect(BrowseButton, &QPushButton::clicked, this, [this] { Guarded([this] { BrowseClick(); }); });
    // The click just sets a flag. The import learns of it at its next call to StopRequested and
    // ends by itself.
    connect(StopButton, &QPushButton::clicked, this, [this] { stop_ = true; });
    connect(AcceptButton, &QPushButton::clicked, this, [this] { Guarded([this] { AcceptClick(); }); });
    connect(RejectButton, &QPushButton::clicked, this, [this] { Guarded([this] { RejectClick(); }); });
    connect(StartOverButton, &QPushButton::clicked, this, [this] { StartOverClick(); });
    connect(CloseButton, &QPushButton::clicked, this, &QDialog::accept);
    // This must come last, because SetButtons touches buttons and check boxes from several pages
    // and they all have to exist by now.
    ShowPage(pgIntro);
}

// Defined here, below THost, where that type is complete; a unique_ptr cannot delete an object of
// an incomplete type.
TCustImportWizardDlg::~TCustImportWizardDlg() = default;

// Centres the dialog across the main window and puts it 100 pixels below that window's top. With
// the main window at x 200 and 1000 wide, a 760 wide dialog goes to 200 + (1000 - 760) / 2 = 320.
void TCustImportWizardDlg::FormShow() {
    TScaledForm::FormShow();
    if (QWidget* main = TCustomMainForm::Instance())
        move(main->geometry().x() + (main->width() - width()) / 2, main->geometry().y() + 100);
    Guarded([this] { LoadDefinitions(); });
}

// Refills the list while keeping the selection by name. The blank first entry stands for no
// choice. If the earlier name is gone, findText gives -1, which is raised to 0 and so selects the
// blank.
void TCustImportWizardDlg::LoadDefinitions() {
    const QString current = DefinitionCombo->currentText();
    DefinitionCombo->clear();
    DefinitionCombo->addItem(QString());
    DefinitionCombo->addItems(TImportDefinitionStore(RequireDatabase()).Names());
    DefinitionCombo->setCurrentIndex(std::max(0, DefinitionCombo->findText(current)));
}

TCustImportWizardDlg::TPage TCustImportWizardDlg::Page() const { return static_cast<TPage>(Pages->currentIndex()); }

void TCustImportWizardDlg::ShowPage(TPage page) {
    Pages->setCurrentIndex(page);
    SetButtons();
}

// Derives the state of the navigation buttons from the current page alone, so it has to run after
// each page change; ShowPage sees to that. The Messages page has its own row of buttons, and the
// shared navigation row is hidden there so that nobody can leave in the middle of a run.
void TCustImportWizardDlg::SetButtons() {
    const TPage page = Page();
    const bool messages = page == pgMessages;
    BackButton->setVisible(!messages);
    NextButton->setVisible(!messages);
    FinishButton->setVisible(!messages);
    CancelButton->setVisible(!messages);
    BackButton->setEnabled(page != pgIntro);
    NextButton->setEnabled(page != pgFinal);
    FinishButton->setEnabled(page == pgFinal);
    AutoMatchButton->setVisible(page == pgFieldLayout);
    RefreshSourceButton->setVisible(page == pgLayout);
    SaveDefinitionButton->setVisible(page == pgLayout || page == pgFieldLayout);
    UpperToMixedCheck->setVisible(!EditionRules());
    for (QWidget* leafOnly : std::initializer_list<QWidget*>{LocalNumberEdit, AddJobClassCheck, NoMailCheck})
        leafOnly->setVisible(EditionRules());
}

// Copies the definition to the controls. LoadPreview reads the file name, separator and header
// choice from these controls and not from definition_, so this has to run before a preview of a
// newly loaded definition.
void TCustImportWizardDlg::FillLayoutPage() {
    LayoutNameEdit->setText(definition_.LayoutName);
    DelimitorEdit->setText(definition_.Delimitor);
    UpdateExistingCheck->setChecked(definition_.DoUpdate);
    LookupFieldCombo->setCurrentIndex(definition_.UpdateLookupField == QLatin1String("CARD_NUMBER") ? 1 : 0);
    InsertNewCheck->setChecked(definition_.DoInsert);
    SkipFirstCheck->setChecked(definition_.SkipFirst);
    FileNameEdit->setText(definition_.LastFileName);
    RemoveExistingCheck->setChecked(definition_.RemoveExistingData);
}

// The reverse of FillLayoutPage. The name and file are trimmed but the separator is not, because a
// blank or a tab can itself be the separator. The lookup field comes from the item data, so "CARD
// NUMBER" on screen is stored as CARD_NUMBER.
void TCustImportWizardDlg::ReadLayoutPage() {
    definition_.LayoutName = LayoutNameEdit->text().trimmed();
    definition_.Delimitor = DelimitorEdit->text();
    definition_.DoUpdate = UpdateExistingCheck->isChecked();
    definition_.UpdateLookupField = LookupFieldCombo->currentData().toString();
    definition_.DoInsert = InsertNewCheck->isChecked();
    definition_.SkipFirst = SkipFirstCheck->isChecked();
    definition_.LastFileName = FileNameEdit->text().trimmed();
    definition_.RemoveExistingData = RemoveExistingCheck->isChecked();
}

// Rebuilds the mapping from definition_.Fields and drops whatever fields_ held. A caller that
// wants to keep newer changes must first copy fields_ into the definition. MEMBER_TABLE_ID is
// never offered as a destination.
void TCustImportWizardDlg::BuildFieldLists() {
    available_.clear();
    for (const TDestinationField& field : MemberImportDestinations(RequireDatabase()))
        if (field.Name != QLatin1String("MEMBER_TABLE_ID"))
            available_ << field.Name;
    fields_ = definition_.Fields;
    for (const QString& field : fields_)
        available_.removeAll(field);
    // Columns the definition does not know are marked as skipped: 3 stored fields and a file of 5
    // columns give 2 skip entries. Without preview rows nothing is added, as the file's width is
    // not known. A mapping longer than the file is left as it is and is refused in NextClick.
    while (!rows_.empty() && fields_.size() < columnNames_.size())
        fields_ << QString::fromLatin1(kSkipField);
    AvailableList->clear();
    AvailableList->addItems(available_);
    ShowColumnTitles();
}

// Reads the whole file into rows_ and columnNames_ and shows it in the grid; false means there is
// no usable preview. A missing file is reported to the user only when force is set, so quiet calls
// leave the message to their caller. The headings are wiped here and come back through
// BuildFieldLists.
bool TCustImportWizardDlg::LoadPreview(bool force) {
    const QString file = FileNameEdit->text().trimmed();
    // A preview is reused as long as the path is the same and it has rows. Force reads the file
    // again even then, for instance after the separator was changed.
    if (!force && !rows_.empty() && file == previewFile_)
        return true;
    rows_.clear();
    columnNames_.clear();
    previewFile_.clear();
    SourceGrid->clear();
    SourceGrid->setRowCount(0);
    SourceGrid->setColumnCount(0);
    if (file.isEmpty() || !QFileInfo::exists(file)) {
        if (force)
            ShowMessage(QStringLiteral("File does not exist"));
        return false;
    }
    QStringList lines;
    if (!ReadDelimitedFileLines(file, lines))
        return false;
    // An empty separator box falls back to a comma, so a preview is possible before the layout
    // page has been checked.
    const QChar separator = DelimitorEdit->text().isEmpty() ? QChar(u',') : DelimitorEdit->text().at(0);
    QStringList values;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        ParseDelimitedLine(lines[i], values, separator, false, false);
        // The first line fixes the number of columns. If it is a header, its trimmed values become
        // the names and it is kept out of the rows; otherwise the columns are named "FIELD 0",
        // "FIELD 1" and so on, and the line also counts as data. A file of 10 lines therefore
        // gives 9 records or 10.
        if (i == 0) {
            for (qsizetype c = 0; c < values.size(); ++c)
                columnNames_ << (SkipFirstCheck->isChecked() ? values[c].trimmed() : QStringLiteral("FIELD %1").arg(c));
            if (SkipFirstCheck->isChecked())
                continue;
        }
        rows_.push_back(values);
    }
    // Recorded after the lines have been read, so a failed load does not pass for a cached preview
    // next time.
    previewFile_ = file;
    SourceGrid->setColumnCount(int(columnNames_.size()));
    SourceGrid->setRowCount(int(rows_.size()));
    // Rows may differ in length: values beyond the first line's width are not shown, and short
    // rows leave their last cells empty. The grid owns the items created here.
    for (int r = 0; r < int(rows_.size()); ++r)
        for (int c = 0; c < int(rows_[std::size_t(r)].size()) && c < int(columnNames_.size()); ++c)
            SourceGrid->setItem(r, c, new QTableWidgetItem(rows_[std::size_t(r)][c]));
    SourceLabel->setText(QStringLiteral("Source file: ") + QString::number(rows_.size()) + QStringLiteral(" Records"));
    return true;
}

void TCustImportWizardDlg::ShowColumnTitles() {
    for (int c = 0; c < SourceGrid->columnCount(); ++c) {
        // value() returns an empty string past the end of the list, so a mapping shorter than the
        // grid shows its remaining columns as not imported. A column "Town" mapped to CITY is
        // headed "Town~> CITY".
        const QString field = fields_.value(c);
        const bool mapped = !field.isEmpty() && field != QLatin1String(kSkipField);
        auto* title = new QTableWidgetItem(columnNames_.value(c) + QStringLiteral("~> ") +
                                           (mapped ? field : QStringLiteral("No import")));
        if (mapped) {
            title->setBackground(QColor(Qt::darkBlue));
            title->setForeground(QColor(Qt::yellow));
        }
        SourceGrid->setHorizontalHeaderItem(c, title);
    }
    SourceGrid->resizeColumnsToContents();
}

// Assigns a field to a column, or clears the column when the name is empty or not available. A
// field already used by another column is not in available_, so it cannot be mapped twice; trying
// it leaves the target column skipped.
void TCustImportWizardDlg::MapColumn(int column, const QString& field) {
    if (column < 0 || column >= SourceGrid->columnCount())
        return;
    while (fields_.size() <= column)
        fields_ << QString::fromLatin1(kSkipField);
    // The old field goes back to the list before the new one is checked. Dropping CITY on a column
    // that already holds CITY therefore finds it available and takes it again, instead of clearing
    // the column.
    const QString previous = fields_[column];
    if (!previous.isEmpty() && previous != QLatin1String(kSkipField) && !available_.contains(previous))
        available_ << previous;
    if (field.isEmpty() || !available_.contains(field)) {
        fields_[column] = QString::fromLatin1(kSkipField);
    } else {
        fields_[column] = field;
        available_.removeAll(field);
    }
    available_.sort();
    AvailableList->clear();
    AvailableList->addItems(available_);
    ShowColumnTitles();
}

// Maps columns whose name, in upper case, equals a free destination field: "City" takes CITY. Of
// two columns with the same name the first one wins, because the field is no longer available for
// the second. Columns without a match keep the mapping they had.
void TCustImportWizardDlg::AutoMatchClick() {
    for (int c = 0; c < int(columnNames_.size()); ++c) {
        const QString name = columnNames_[c].toUpper();
        if (available_.contains(name))
            MapColumn(c, name);
        else if (c >= fields_.size())
            fields_ << QString::fromLatin1(kSkipField);
    }
    ShowColumnTitles();
}

// Checks the current page, brings the state up to date and moves on. The checks rely on
// DatabaseError not returning: it must leave the method, so the page stays where it is when
// something is wrong.
void TCustImportWizardDlg::NextClick() {
    switch (Page()) {
    case pgIntro:
        if (UseExistingRadio->isChecked()) {
            if (DefinitionCombo->currentText().isEmpty())
                DatabaseError(QStringLiteral("Existing Import Definition must be selected"));
            definition_ = TImportDefinitionStore(RequireDatabase()).Load(DefinitionCombo->currentText());
            // The loaded name is kept apart from the edited one, so that Save can be told which
            // stored definition a renamed layout came from.
            originalName_ = definition_.LayoutName;
        } else {
            // Selected settings are taken from the chosen definition, but not its name, and
            // originalName_ is cleared below. Saving then passes an empty original name instead of
            // that of the model.
            TImportDefinition fresh;
            if (!DefinitionCombo->currentText().isEmpty()) {
                const TImportDefinition model = TImportDefinitionStore(RequireDatabase()).Load(DefinitionCombo->currentText());
                fresh.Fields = model.Fields;
                fresh.Delimitor = model.Delimitor;
                fresh.RemoveExistingData = model.RemoveExistingData;
                fresh.DoInsert = model.DoInsert;
                fresh.DoUpdate = model.DoUpdate;
                fresh.SkipFirst = model.SkipFirst;
                fresh.LastFileName = model.LastFileName;
            }
            definition_ = fresh;
            originalName_.clear();
        }
        // The order matters: the controls feed the preview, and the preview's column count feeds
        // the mapping. The preview result is ignored, since a file that has moved can still be
        // corrected on the page that follows.
        FillLayoutPage();
        LoadPreview(false);
        BuildFieldLists();
        ShowPage(pgLayout);
        break;
    case pgLayout: {
        const struct {
            QLineEdit* edit;
            const char* message;
        } checks[] = {{LayoutNameEdit, "Definition must have a name"},
                      {DelimitorEdit, "Definition must have a Delimitor"},
                      {FileNameEdit, "File Name must be specified"}};
        for (const auto& check : checks)
            if (check.edit->text().isEmpty()) {
                // The focus is set before the error is raised, because nothing after DatabaseError
                // would run.
                check.edit->setFocus();
                DatabaseError(QString::fromLatin1(check.message));
            }
        if (!QFileInfo::exists(FileNameEdit->text().trimmed())) {
            FileNameEdit->setFocus();
            DatabaseError(QStringLiteral("File name does not exist"));
        }
        ReadLayoutPage();
        // Keeps mappings made before the user went back to this page; BuildFieldLists below would
        // otherwise replace them with the older list in the definition.
        definition_.Fields = fields_;
        if (!LoadPreview(false))
            DatabaseError(QStringLiteral("Problem reading source file"));
        BuildFieldLists();
        ShowPage(pgFieldLayout);
        break;
    }
    case pgFieldLayout: {
        if (fields_.size() < 2)
            DatabaseError(QStringLiteral("A minimum of two fields must be selected"));
        // BuildFieldLists pads a short mapping but does not cut a long one, so a definition of 12
        // fields used with a file of 10 columns is stopped here.
        if (fields_.size() != columnNames_.size())
            DatabaseError(QStringLiteral("Number of Fields listed (") + QString::number(fields_.size()) +
                          QStringLiteral(") do not match the number of fields in source file (") +
                          QString::number(columnNames_.size()) + u')');
        definition_.Fields = fields_;
        // Updating finds the existing member through the lookup field, so that field has to be
        // among the imported columns. Imports that do not update are not held to this.
        if (definition_.DoUpdate && !fields_.contains(definition_.UpdateLookupField))
            DatabaseError(QStringLiteral("Lookup field (") + definition_.UpdateLookupField + QStringLiteral(") must be present, or the ") +
                          QStringLiteral("the import definition needs to be changed (Press the back button to change definition)."));
        SaveDefinitionClick();
        // Suggests the case conversion when an address line or the city is imported. It sets the
        // check box anew each time this page is left with Next, replacing an earlier choice.
        UpperToMixedCheck->setChecked(fields_.contains(QStringLiteral("ADDRESS_1")) || fields_.contains(QStringLiteral("ADDRESS_2")) ||
                                      fields_.contains(QStringLiteral("CITY")));
        ShowPage(pgFinal);
        break;
    }
    default:
        break;
    }
}

void TCustImportWizardDlg::BackClick() {
    if (Page() > pgIntro && Page() < pgMessages)
        ShowPage(static_cast<TPage>(Page() - 1));
}

// Saves from either the layout or the mapping page. The controls are read just on the layout page,
// and an empty mapping does not overwrite the fields in the definition.
void TCustImportWizardDlg::SaveDefinitionClick() {
    if (Page() == pgLayout)
        ReadLayoutPage();
    if (!fields_.isEmpty())
        definition_.Fields = fields_;
    TImportDefinitionStore(RequireDatabase()).Save(definition_, originalName_);
    // From here on the saved name is the original one, so a further rename starts from it. The
    // first page is then set to this existing definition, so going back and pressing Next loads
    // what was saved instead of beginning a new one.
    originalName_ = definition_.LayoutName;
    LoadDefinitions();
    UseExistingRadio->setChecked(true);
    DefinitionCombo->setCurrentText(definition_.LayoutName);
}

void TCustImportWizardDlg::RefreshSourceClick() {
    LoadPreview(true);
    BuildFieldLists();
}

void TCustImportWizardDlg::BrowseClick() {
    QString folder;
    if (QFileInfo::exists(definition_.LastFileName))
        folder = QFileInfo(definition_.LastFileName).absolutePath();
    const QString chosen = ChooseOpenFile(this, QStringLiteral("File to be Imported"), folder,
                                          QStringLiteral("CSV Files (*.csv);;Text Files (*.txt);;All Files (*)"));
    if (chosen.isEmpty())
        return;
    // The path must be in the edit box before saving, because on the layout page saving reads the
    // definition from the controls. Without a layout name the save is left out, but the preview is
    // still refreshed.
    FileNameEdit->setText(chosen);
    definition_.LastFileName = chosen;
    if (!LayoutNameEdit->text().trimmed().isEmpty())
        SaveDefinitionClick();
    LoadPreview(false);
    BuildFieldLists();
}

void TCustImportWizardDlg::FinishClick() {
    // This check comes before the page change, so a refusal leaves the user on the page where the
    // missing value can be entered.
    BeforeImport();
    ShowPage(pgMessages);
    // Cleared for every run; a cancel from an earlier run would otherwise stop this one at its
    // first query.
    stop_ = false;
    RunImport();
}

// Collects the options, runs the import and then sets the buttons by its outcome. The run object
// is kept in run_ after it returns, because Accept and Reject have to act on the same run.
void TCustImportWizardDlg::RunImport() {
    LogMemo->clear();
    StopButton->setEnabled(true);
    AcceptButton->setEnabled(false);
    RejectButton->setEnabled(false);
    StartOverButton->setEnabled(false);
    CloseButton->setEnabled(false);
    TMemberImportOptions options;
    options.UpperToMixed = UpperToMixedCheck->isChecked();
    options.MarkInactive = MarkInactiveCheck->isChecked();
    options.EditionRules = EditionRules();
    // The conversion is decimal, so leading zeros do no harm: "0042" becomes 42. An empty field
    // gives 0.
    options.LocalNumber = LocalNumberEdit->text().trimmed().toInt();
    options.AddJobClassCodes = AddJobClassCheck->isChecked();
    options.MarkNoMail = NoMailCheck->isChecked();
    // If the main form is absent or of another type the cast gives null, and the user counts as no
    // administrator.
    auto* main = dynamic_cast<TORVUMainForm*>(TCustomMainForm::Instance());
    options.Administrator = main && main->UserIsAdministrator();
    TtvnDatabase& database = RequireDatabase();
    if (!run_)
        run_ = std::make_unique<TMemberImportRun>(database);
    TMemberImportResult result;
    try {
        result = run_->Run(definition_, options, *host_);
    } catch (...) {
        // After a failure the user can still close or start over, while Accept and Reject stay
        // disabled from the start of the run. The exception is passed on to the Guarded wrapper
        // around the Finish click.
        StopButton->setEnabled(false);
        CloseButton->setEnabled(true);
        StartOverButton->setEnabled(true);
        throw;
    }
    StopButton->setEnabled(false);
    const bool pending = run_->Pending();
    // Accept needs pending work and either a success or a stopped run. With work pending and 12
    // successes, Accept and Reject are on while Close and Start Over are off, so the user decides
    // first. With nothing pending it is the other way round.
    AcceptButton->setEnabled(pending && (result.Successes > 0 || result.Stopped));
    RejectButton->setEnabled(pending);
    CloseButton->setEnabled(!AcceptButton->isEnabled());
    StartOverButton->setEnabled(!pending);
}

void TCustImportWizardDlg::AcceptClick() {
    if (!run_)
        DatabaseError(QStringLiteral("Nothing to Save"));
    // The shown result is settled by this call, and the buttons change after it. If it throws,
    // Accept and Reject stay enabled, so the user can still choose.
    run_->Accept(*host_);
    AcceptButton->setEnabled(false);
    RejectButton->setEnabled(false);
    CloseButton->setEnabled(true);
    StartOverButton->setEnabled(true);
}

void TCustImportWizardDlg::RejectClick() {
    if (!run_)
        DatabaseError(QStringLiteral("Nothing to Save"));
    run_->Reject(*host_);
    AcceptButton->setEnabled(false);
    RejectButton->setEnabled(false);
    CloseButton->setEnabled(true);
    StartOverButton->setEnabled(true);
}

// Emptying the rows and the remembered path makes the next preview read the file again, even when
// the same one is chosen.
void TCustImportWizardDlg::StartOverClick() {
    rows_.clear();
    previewFile_.clear();
    SourceGrid->setRowCount(0);
    SourceGrid->setColumnCount(0);
    ShowPage(pgIntro);
}

// The number is brought to exactly four digits to suit the input mask: "42" becomes "0042" and
// "12345" becomes "2345".
TImportWizardDlg::TImportWizardDlg(QWidget* parent) : TCustImportWizardDlg(parent) {
    setObjectName(QStringLiteral("ImportWizardDlg"));
    // The office's local number is the first guess.
    if (auto* main = TCustomMainForm::Instance())
        LocalNumberEdit->setText(main->LocalNumber.trimmed().rightJustified(4, u'0').right(4));
    // The base constructor has already shown this page, but virtual calls made there do not reach
    // overrides in this class. Repeating it here sets the controls again with this class in place.
    ShowPage(pgIntro);
}

void TImportWizardDlg::BeforeImport() {
    if (LocalNumberEdit->text().trimmed().isEmpty())
        DatabaseError(QStringLiteral("Local Number is required"));
}
