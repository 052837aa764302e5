/*
 * Builds the detail form and keeps its query controls in step with two fields of the edited
 * record, one for a query file name and one for custom SQL text. The controls are not bound to the
 * fields: handlers write the field and then call RefreshQueryControls to copy it back. The button
 * and memo handlers leave the record in edit state, and closing settles it. CloseQuery posts or
 * cancels first, then FormClose checks that the chosen query source fits the fields and can keep
 * the form open.
 */
#include "framework/forms/DetailEntry.h"

#include "db/datasets/tvnSQLDataset.h"
#include "framework/dialogs/CustMemoEdit.h"
#include "framework/scaling/DPIUtil.h"
#include "framework/genutil/GenUtilFiles.h"
#include "framework/controls/RadioGroup.h"
#include "platform/data/DataSet.h"
#include "platform/data/DataSource.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/Field.h"
#include "platform/dialogs/MessageDialogs.h"

#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {
// Tells a full path from a bare name such as "a.mpq", which belongs in the query folder. The
// answer also sets the builder's UsePathInFilename.
bool HasFolder(const QString& name) { return name.contains(u'/') || name.contains(u'\\'); }

// Opens the custom query editor on a double click of the read-only memo.
class DoubleClickFilter : public QObject {
public:
    DoubleClickFilter(QObject* parent, std::function<void()> action) : QObject(parent), action_(std::move(action)) {}
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonDblClick) {
            action_();
            // Returning true keeps the double click from the memo, which would otherwise select
            // the word under the mouse.
            return true;
        }
        return false;
    }

private:
    std::function<void()> action_;
};
}  // namespace

TDetailEntryForm::TDetailEntryForm(QWidget* owner)
    : TEntryForm(owner), detailEditSource_(std::make_unique<TDataSource>()) {
    setObjectName(QStringLiteral("DetailEntryForm"));
    // The form owns this data source; registering it also makes it known to the base form.
    AddDataSource(detailEditSource_.get());
    auto* layout = new QVBoxLayout(this);
    topPanel_ = new QWidget(this);
    topPanel_->setObjectName(QStringLiteral("TopPanel"));
    topPanel_->setFixedHeight(33);
    auto* topLayout = new QHBoxLayout(topPanel_);
    topLayout->setContentsMargins(8, 0, 0, 0);
    dbText1_ = new QLabel(topPanel_);
    dbText1_->setObjectName(QStringLiteral("DBText1"));
    dbText2_ = new QLabel(topPanel_);
    dbText2_->setObjectName(QStringLiteral("DBText2"));
    topLayout->addWidget(dbText1_);
    topLayout->addWidget(dbText2_);
    topLayout->addStretch(1);
    // The two buttons are children of the panel but not part of its layout; FormShow places them
    // by hand.
    bitBtn1_ = new QPushButton(QStringLiteral("Cancel"), topPanel_);
    bitBtn1_->setObjectName(QStringLiteral("BitBtn1"));
    bitBtn2_ = new QPushButton(QStringLiteral("&Close"), topPanel_);
    bitBtn2_->setObjectName(QStringLiteral("BitBtn2"));
    layout->addWidget(topPanel_);

    pageControl1_ = new QTabWidget(this);
    pageControl1_->setObjectName(QStringLiteral("PageControl1"));
    basicSheet_ = new QWidget(pageControl1_);
    basicSheet_->setObjectName(QStringLiteral("BasicSheet"));
    pageControl1_->addTab(basicSheet_, QStringLiteral("&Basic"));
    layout->addWidget(pageControl1_, 1);
    auto* sheetLayout = new QVBoxLayout(basicSheet_);

    queryGroup_ = new QGroupBox(QStringLiteral("Query"), basicSheet_);
    queryGroup_->setObjectName(QStringLiteral("QueryGroup"));
    // Hidden until a descendant shows it. While it is hidden, InitializeQuerySource and
    // ValidateQuerySource do nothing, so forms without a query are not questioned about one.
    queryGroup_->setVisible(false);
    sheetLayout->addWidget(queryGroup_);
    sheetLayout->addStretch(1);
    auto* grid = new QGridLayout(queryGroup_);
    querySourceGroup_ = new TRadioGroup(queryGroup_);
    querySourceGroup_->setObjectName(QStringLiteral("QuerySourceGroup"));
    querySourceGroup_->setTitle(QStringLiteral("Source"));
    // The order of the captions must match qsQueryBuilder and qsCustom, since the item index is
    // compared with those values.
    querySourceGroup_->SetItems({QStringLiteral("Query Builder"), QStringLiteral("Custom/Manual")});
    querySourceGroup_->SetItemIndex(qsQueryBuilder);
    grid->addWidget(querySourceGroup_, 0, 0, 1, 4);
    auto* fileLabel = new QLabel(QStringLiteral("Query File"), queryGroup_);
    fileLabel->setObjectName(QStringLiteral("QueryFileLabel"));
    grid->addWidget(fileLabel, 1, 0);
    queryFileEdit_ = new QLineEdit(queryGroup_);
    queryFileEdit_->setObjectName(QStringLiteral("QueryFileEdit"));
    queryFileEdit_->setReadOnly(true);
    grid->addWidget(queryFileEdit_, 1, 1, 1, 3);
    auto button = [&](const QString& name, const QString& text, const QString& hint, int column) {
        auto* b = new QPushButton(text, queryGroup_);
        b->setObjectName(name);
        b->setToolTip(hint);
        grid->addWidget(b, 2, column);
        return b;
    };
    browseQueryButton_ = button(QStringLiteral("BrowseQueryButton"), QStringLiteral("Browse"),
                                QStringLiteral("Choose an existing query file"), 1);
    newQueryButton_ = button(QStringLiteral("NewQueryButton"), QStringLiteral("New"),
                             QStringLiteral("Create a new query"), 2);
    editQueryButton_ = button(QStringLiteral("EditQueryButton"), QStringLiteral("Edit"), QString(), 3);
    customQueryLabel_ = new QLabel(QStringLiteral("Custom Query (double-click to edit)"), queryGroup_);
    customQueryLabel_->setObjectName(QStringLiteral("CustomQueryLabel"));
    customQueryLabel_->setVisible(false);
    grid->addWidget(customQueryLabel_, 3, 0, 1, 4);
    customQueryMemo_ = new QPlainTextEdit(queryGroup_);
    customQueryMemo_->setObjectName(QStringLiteral("CustomQueryMemo"));
    customQueryMemo_->setReadOnly(true);
    customQueryMemo_->setVisible(false);
    // Mouse events of a text edit go to its viewport, so the filter has to sit there. The memo is
    // its parent and deletes it.
    customQueryMemo_->viewport()->installEventFilter(
        new DoubleClickFilter(customQueryMemo_, [this] { CustomQueryMemoDblClick(); }));
    grid->addWidget(customQueryMemo_, 4, 0, 1, 4);
    // The builder reads the file name from this edit before its own FileName, so the edit must
    // show the field's present value whenever the builder is called.
    QueryBuilder.FileNameControl = queryFileEdit_;

    // This and the next function are replaceable members, which lets the handlers run without
    // their dialogs. An empty result means that no file was chosen.
    ChooseQueryFile = [this](const QString& folder) {
        return QFileDialog::getOpenFileName(this, QStringLiteral("Choose Query File"), folder,
                                            QStringLiteral("Queries (*.mpq)"));
    };
    EditCustomQueryText = [this](QString& text) {
        auto* sqlDataSet = dynamic_cast<TtvnCustomSQLDataset*>(Record());
        // The editor gets the database name of the record's own data set when that is an SQL data
        // set, else an empty name.
        const QString alias = sqlDataSet ? sqlDataSet->DatabaseName() : QString();
        return EditMemoText(text, QStringLiteral("Edit Custom Query"), alias, true);
    };
    // Connected last, so no handler can run before the controls it touches exist.
    querySourceGroup_->OnClick = [this](QObject*) { QuerySourceGroupClick(); };
    connect(bitBtn1_, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(bitBtn2_, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
    connect(browseQueryButton_, &QPushButton::clicked, this, [this] { BrowseQueryButtonClick(); });
    connect(newQueryButton_, &QPushButton::clicked, this, [this] { NewQueryButtonClick(); });
    connect(editQueryButton_, &QPushButton::clicked, this, [this] { EditQueryButtonClick(); });
}

TDetailEntryForm::~TDetailEntryForm() = default;

TDataSet* TDetailEntryForm::Record() const { return detailEditSource_->DataSet(); }

// Null when there is no record or no field name was set. Callers take null to mean that the form
// has no such field and leave that part out.
TField* TDetailEntryForm::QueryFileField() const {
    return Record() && !QueryFileFieldName.isEmpty() ? Record()->FindField(QueryFileFieldName) : nullptr;
}

TField* TDetailEntryForm::CustomQueryField() const {
    return Record() && !CustomQueryFieldName.isEmpty() ? Record()->FindField(CustomQueryFieldName) : nullptr;
}

// Must follow a change to either field, or the controls go on showing the old value. A missing
// field shows as empty text.
void TDetailEntryForm::RefreshQueryControls() {
    auto show = [this](QLabel* label, const QString& name) {
        TField* field = Record() && !name.isEmpty() ? Record()->FindField(name) : nullptr;
        label->setText(field ? field->DisplayText() : QString());
    };
    show(dbText1_, DBText1FieldName);
    show(dbText2_, DBText2FieldName);
    queryFileEdit_->setText(QueryFileField() ? QueryFileField()->AsString() : QString());
    customQueryMemo_->setPlainText(CustomQueryField() ? CustomQueryField()->AsString() : QString());
}

// Posts at once, unlike the button handlers, because it serves ValidateQuerySource, which runs
// after the closing form has already settled the record. The caller must make sure that the record
// and the field exist; an invalid QVariant clears the field.
void TDetailEntryForm::SetFieldAndPost(TField* field, const QVariant& value) {
    TDataSet* record = Record();
    if (record->State() != dsEdit && record->State() != dsInsert)
        record->Edit();
    field->SetValue(value);
    record->Post();
    RefreshQueryControls();
}

void TDetailEntryForm::FormShow(QObject* sender) {
    TEntryForm::FormShow(sender);
    QueryDirectory = QueryBuilder.QueryFolder;
    // Ends the folder with a separator so that names can simply be appended: "C:/q" becomes
    // "C:/q/", while a folder that already ends in either kind is kept. An empty folder stays
    // empty and does not turn into the root.
    if (!QueryDirectory.isEmpty() && !QueryDirectory.endsWith(u'/') && !QueryDirectory.endsWith(u'\\'))
        QueryDirectory += u'/';
    const int width = topPanel_->width();
    // Places the buttons from the right edge with equal gaps. With a panel 600 wide, buttons 80
    // wide and no scaling, Cancel starts at 600 - 80 - 10 = 510 and Close at 600 - 80 - 80 - 20 =
    // 420, which leaves 10 between them.
    bitBtn1_->move(width - bitBtn1_->width() - ScaleToZoom(10), bitBtn1_->y());
    bitBtn2_->move(width - bitBtn1_->width() - bitBtn2_->width() - ScaleToZoom(20), bitBtn2_->y());
    RefreshQueryControls();
    InitializeQuerySource();
}

void TDetailEntryForm::InitializeQuerySource() {
    // isHidden tells whether the group itself was hidden. isVisible would also be false while the
    // group's tab or window is not on screen.
    if (queryGroup_->isHidden() || !QueryFileField() || !CustomQueryField())
        return;
    RefreshQueryControls();
    // Any custom text selects the custom source, even when a file name is present as well.
    querySourceGroup_->SetItemIndex(CustomQueryField()->AsString().isEmpty() ? qsQueryBuilder : qsCustom);
    // Called directly to bring the controls into line with the choice. It changes no field here:
    // custom is chosen only when the custom text is filled, and then the conversion below is
    // skipped.
    QuerySourceGroupClick();
}

// Switches the controls to the chosen source. On a change to custom with a file name present and
// no custom text, it also loads the file's SQL into the custom field as a starting point. Changing
// back to the builder leaves both fields alone.
void TDetailEntryForm::QuerySourceGroupClick() {
    const bool custom = querySourceGroup_->ItemIndex() == qsCustom;
    customQueryMemo_->setVisible(custom);
    customQueryLabel_->setVisible(custom);
    customQueryMemo_->setEnabled(custom);
    for (QWidget* w : {static_cast<QWidget*>(queryFileEdit_), static_cast<QWidget*>(browseQueryButton_),
                       static_cast<QWidget*>(newQueryButton_), static_cast<QWidget*>(editQueryButton_)})
        w->setEnabled(!custom);
    TField* fileField = QueryFileField();
    TField* customField = CustomQueryField();
    if (!custom || !fileField || !customField || fileField->AsString().isEmpty() || !customField->AsString().isEmpty())
        return;
    TDataSet* record = Record();
    try {
        if (record->State() != dsEdit && record->State() != dsInsert)
            record->Edit();
        const QString name = fileField->AsString();
        QueryBuilder.UsePathInFilename = HasFolder(name);
        const QString full = QueryBuilder.UsePathInFilename ? name : QueryDirectory + name;
        try {
            if (QFileInfo::exists(full)) {
                // GetSQLText prefers the name in the file edit, which still shows the old value
                // because the refresh comes last. UsePathInFilename therefore has to be right
                // before this call.
                QueryBuilder.SetFileName(name);
                customField->SetAsString(QueryBuilder.GetSQLText());
            }
        } catch (const std::exception&) {
            // a query file that cannot be read leaves the custom text empty
        }
        // Reached also when the file is missing or cannot be read, so a record switched to custom
        // no longer names a file. The change is not posted here; CheckBrowseMode does that on
        // closing.
        fileField->Clear();
    } catch (const std::exception&) {
        // switching the source never fails the screen
    }
    RefreshQueryControls();
}

void TDetailEntryForm::BrowseQueryButtonClick() {
    const QString chosen = ChooseQueryFile ? ChooseQueryFile(QueryDirectory) : QString();
    if (chosen.isEmpty() || !QueryFileField())
        return;
    TDataSet* record = Record();
    if (record->State() != dsEdit && record->State() != dsInsert)
        record->Edit();
    QString name = chosen;
    // A file in the query folder is stored by its bare name: with "C:/q/", the choice "C:/Q/a.mpq"
    // becomes "a.mpq". The folder's closing separator keeps "C:/q2/a.mpq" from matching. A file
    // elsewhere keeps its full path, which HasFolder later recognizes.
    if (!QueryDirectory.isEmpty() && chosen.startsWith(QueryDirectory, Qt::CaseInsensitive))
        name = chosen.mid(QueryDirectory.size());
    QueryFileField()->SetAsString(name);
    RefreshQueryControls();
}

// Clears the field, the edit and the builder's own name, so that Activate finds no name in any of
// them and starts without a file.
void TDetailEntryForm::NewQueryButtonClick() {
    if (!QueryFileField())
        return;
    QueryBuilder.UsePathInFilename = false;
    TDataSet* record = Record();
    if (record->State() != dsEdit && record->State() != dsInsert)
        record->Edit();
    QueryFileField()->Clear();
    // The designer takes the name from the file edit: it must show the cleared field.
    RefreshQueryControls();
    QueryBuilder.SetFileName(QString());
    QueryBuilder.Activate();
    // The name was emptied before the call, so one found now comes from a save in the designer. It
    // is a full path, which ControlFileName shortens when the file lies in the query folder. If
    // nothing was saved, the field stays cleared.
    if (!QueryBuilder.FileName().isEmpty())
        QueryFileField()->SetAsString(QueryBuilder.ControlFileName(QueryBuilder.FileName()));
    RefreshQueryControls();
}

void TDetailEntryForm::EditQueryButtonClick() {
    if (!QueryFileField())
        return;
    const QString name = QueryFileField()->AsString();
    // Set anew for each file, since the last one opened may have been of the other kind: a full
    // path is opened as it stands, a bare name in the query folder.
    QueryBuilder.UsePathInFilename = HasFolder(name);
    QueryBuilder.SetFileName(QString());
    QueryBuilder.SetFileName(name);
    QueryBuilder.Activate();
}

// The person edits a copy of the text. The record is put into edit state only after the editor is
// accepted, so cancelling leaves it untouched.
void TDetailEntryForm::CustomQueryMemoDblClick() {
    TField* field = CustomQueryField();
    if (!field || !EditCustomQueryText)
        return;
    QString text = field->AsString();
    if (!EditCustomQueryText(text))
        return;
    TDataSet* record = Record();
    if (record->State() != dsEdit && record->State() != dsInsert)
        record->Edit();
    field->SetAsString(text);
    RefreshQueryControls();
}

// Checks that the chosen source has something to run and that the other source's field is empty.
// It works on field values, so edits must be settled before the call. Abort raises EAbort, which
// FormClose turns into a form that stays open.
void TDetailEntryForm::ValidateQuerySource() {
    TField* fileField = QueryFileField();
    if (queryGroup_->isHidden() || !fileField)
        return;
    TField* customField = CustomQueryField();
    if (querySourceGroup_->ItemIndex() == qsCustom) {
        if (customField && customField->AsString().isEmpty() &&
            MessageDlg(QStringLiteral("You have specified a custom query, but there is no query text. Close this form anyway?"),
                       mtWarning, TMsgDlgButtons(mbYes) | mbCancel) == mrCancel)
            Abort();
        // An empty text that is not null is set to null without asking. A real file name is put to
        // the person: Yes clears it, No closes with both fields filled, Cancel stops the closing.
        if (!fileField->IsNull()) {
            if (!fileField->AsString().isEmpty()) {
                const TModalResult answer = MessageDlg(
                    QStringLiteral("You have specified a custom query, but there is still a file name in the Query File "
                                   "field. Clear the query file field (no queries will be deleted)?"),
                    mtWarning, mbYesNoCancel);
                if (answer == mrCancel)
                    Abort();
                if (answer == mrYes)
                    SetFieldAndPost(fileField, QVariant());
            } else {
                SetFieldAndPost(fileField, QVariant());
            }
        }
        return;
    }
    const QString name = fileField->AsString();
    const QString full = HasFolder(name) ? name : QueryDirectory + name;
    // isFile also turns down a name that leads to a folder. An empty name brings the same warning.
    if ((name.isEmpty() || !QFileInfo(full).isFile()) &&
        MessageDlg(QStringLiteral("You have specified a query file that does not exist. Close this form anyway?"),
                   mtWarning, TMsgDlgButtons(mbYes) | mbCancel) == mrCancel)
        Abort();
    // The same rule as above with the roles exchanged: empty text becomes null silently, real text
    // is deleted only on Yes.
    if (customField && !customField->IsNull()) {
        if (!customField->AsString().isEmpty()) {
            const TModalResult answer = MessageDlg(
                QStringLiteral("You have specified a query file, but there is still text in the Custom Query Field. "
                               "Delete the query text?"),
                mtWarning, mbYesNoCancel);
            if (answer == mrCancel)
                Abort();
            if (answer == mrYes)
                SetFieldAndPost(customField, QVariant());
        } else {
            SetFieldAndPost(customField, QVariant());
        }
    }
}

// Takes the record out of edit state. An edit or insert without changes is cancelled and not
// posted, so opening a new record and closing it again stores nothing. Calling it twice does no
// harm, as the second call finds no edit in progress.
void TDetailEntryForm::CheckBrowseMode() {
    TDataSet* record = Record();
    if (!record || !record->Active())
        return;
    if (record->State() == dsEdit || record->State() == dsInsert) {
        if (record->Modified())
            record->Post();
        else
            record->Cancel();
    }
}

void TDetailEntryForm::BitBtn1Click() {
    // The cancel must come before close, because closing runs CheckBrowseMode, which would post
    // the changes the person wants to drop.
    if (TDataSet* record = Record(); record && record->Active() &&
                                     (record->State() == dsEdit || record->State() == dsInsert))
        record->Cancel();
    close();
}

void TDetailEntryForm::BitBtn2Click() {
    if (IsClosed)
        return;
    IsClosed = true;
    close();
}

bool TDetailEntryForm::CloseQuery() {
    // Runs before the base's own check, so that check meets a record whose edits are already
    // posted or cancelled.
    CheckBrowseMode();
    return TEntryForm::CloseQuery();
}

void TDetailEntryForm::FormClose(QObject* sender, TCloseAction& action) {
    TEntryForm::FormClose(sender, action);
    // When the base has already refused to close, nothing is posted and no questions are asked.
    if (action == caNone)
        return;
    try {
        CheckBrowseMode();
        ValidateQuerySource();
    } catch (const EAbort&) {
        action = caNone;  // the silent abort keeps the form open with its record
    }
}
