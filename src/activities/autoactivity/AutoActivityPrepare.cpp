/*
 * Shows the prepared rows of a batch in a grid where a clerk can edit, sort, total, print and save
 * them, then choose how to leave. The form works directly on the caller's data set, which the
 * grid, the navigator buttons and the report all share, so a change made in one is seen by the
 * others. Inserting a row first asks for a member and then fills the row from that member's
 * records. Saving is left to the OnSave callback, and the final decision is only recorded in
 * choice_ for the caller to act on.
 */
#include "activities/autoactivity/AutoActivityPrepare.h"

#include "activities/autoactivity/AutoActivityPreparation.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/DataSetModel.h"
#include "platform/data/DataSource.h"
#include "platform/data/Field.h"
#include "components/printing/ComponentPrintHooks.h"
#include "components/printing/Prtgrid.h"
#include "db/access/NoBDELiteQuery.h"
#include "db/connection/tvnDatabase.h"
#include "platform/data/DatabaseError.h"
#include "platform/dialogs/MessageDialogs.h"

#include <QHBoxLayout>
#include <algorithm>
#include <functional>
#include <optional>
#include <stdexcept>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

// Keeps a reference to rows, which must outlive the form because the destructor still uses it. The
// event handlers set below replace any the data set had.
TAutoActivityPrepareForm::TAutoActivityPrepareForm(TClientDataSet& rows, const QString& description, QWidget* parent)
    : TScaledForm(parent), rows_(rows), source_(std::make_unique<TDataSource>()) {
    setObjectName(QStringLiteral("AutoActivityPrepareForm"));
    setWindowTitle(description);
    auto* layout = new QVBoxLayout(this);
    HeadingLabel = new QLabel(description, this);
    HeadingLabel->setObjectName(QStringLiteral("HeadingLabel"));
    layout->addWidget(HeadingLabel);
    // The member's key is for the run, not the clerk.
    if (TField* key = rows_.FindField(QStringLiteral("MEMBER_TABLE_ID")))
        key->SetVisible(false);
    source_->SetDataSet(&rows_);
    // The rows' navigator: first, prior, next, last, insert, delete, edit, post, cancel.
    PrepareNavigator = new QWidget(this);
    PrepareNavigator->setObjectName(QStringLiteral("PrepareNavigator"));
    {
        auto* strip = new QHBoxLayout(PrepareNavigator);
        strip->setContentsMargins(0, 0, 0, 0);
        struct TNavStep {
            const char* name;
            const char* text;
            const char* hint;
            std::function<void()> run;
        };
        // Each entry ties a button to its action. Post and Cancel do nothing unless a row is being
        // edited, and Delete does nothing on an empty set and otherwise asks first.
        const TNavStep steps[] = {
            {"NavFirst", "|<", "First record", [this] { rows_.First(); }},
            {"NavPrior", "<", "Prior record", [this] { rows_.Prior(); }},
            {"NavNext", ">", "Next record", [this] { rows_.Next(); }},
            {"NavLast", ">|", "Last record", [this] { rows_.Last(); }},
            {"NavInsert", "+", "Insert record", [this] { rows_.Insert(); }},
            {"NavDelete", "-", "Delete record",
             [this] {
                 if (!rows_.IsEmpty() && MessageDlg(QStringLiteral("Delete record?"), mtConfirmation, mbOKCancel) == mrOk)
                     rows_.Delete();
             }},
            {"NavEdit", "^", "Edit record", [this] { rows_.Edit(); }},
            {"NavPost", "\u2713", "Post edit", [this] { if (rows_.IsEditing()) rows_.Post(); }},
            {"NavCancel", "x", "Cancel edit", [this] { if (rows_.IsEditing()) rows_.Cancel(); }},
        };
        for (const TNavStep& step : steps) {
            auto* button = new QToolButton(PrepareNavigator);
            button->setObjectName(QString::fromLatin1(step.name));
            // The check mark of NavPost lies outside Latin-1, so the button texts are read as
            // UTF-8, while the names and hints are plain ASCII.
            button->setText(QString::fromUtf8(step.text));
            button->setToolTip(QString::fromLatin1(step.hint));
            strip->addWidget(button);
            // The action is copied into the handler, because the table of steps is gone once this
            // block of the constructor ends.
            connect(button, &QToolButton::clicked, this, [this, run = step.run] {
                // EAbort is the quiet cancel, raised for example when the member search is
                // cancelled, so it shows nothing. Other errors become a message and do not escape
                // into Qt's event loop.
                try {
                    run();
                    ShowTotal();
                } catch (const EAbort&) {
                } catch (const std::exception& e) {
                    MessageDlg(QString::fromUtf8(e.what()), mtError, mbOK);
                }
            });
        }
        strip->addStretch();
    }
    layout->addWidget(PrepareNavigator);
    // A new row is a member: the search comes first, and cancelling it cancels the insert.
    rows_.BeforeInsert = [this](TDataSet&) {
        int member = 0;
        // An insert needs a chosen member: without a ChooseMember callback, after a cancelled
        // search or with the number 0, Abort ends it before a row exists.
        if (!ChooseMember || !ChooseMember(member) || member == 0)
            Abort();
        // Carries the choice from this event to AfterInsert, where the new row exists and can be
        // filled.
        chosenMember_ = member;
    };
    rows_.AfterInsert = [this](TDataSet&) {
        const int member = chosenMember_;
        // Cleared before the row is filled, so that one choice serves one row even if the filling
        // throws.
        chosenMember_ = 0;
        if (member != 0)
            FillRowFromMember(member);
    };
    RowsGrid = new QTableView(this);
    RowsGrid->setObjectName(QStringLiteral("RowsGrid"));
    // The model belongs to the grid, so Qt deletes it together with the grid.
    model_ = new TDataSetModel(RowsGrid);
    model_->SetDataSource(source_.get());
    RowsGrid->setModel(model_);
    // The columns' display widths are in characters; a title never gets less room than it needs.
    const int charWidth = RowsGrid->fontMetrics().averageCharWidth();
    // With a display width of 12 and characters 7 pixels wide, a column gets 12 * 7 + 12 = 96
    // pixels, or more if its title needs it.
    for (int column = 0; column < model_->columnCount(); ++column)
        if (TField* f = model_->FieldForColumn(column))
            RowsGrid->setColumnWidth(column, std::max(f->DisplayWidth() * charWidth + 12,
                                                      RowsGrid->horizontalHeader()->sectionSizeHint(column)));
    RowsGrid->horizontalHeader()->setSectionsClickable(true);
    // A click on a column's header sorts the rows by it (a name by last then first name); the order
    // is kept with the batch.
    connect(RowsGrid->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int section) {
        TField* f = model_->FieldForColumn(section);
        if (!f)
            return;
        // A click on LAST_NAME gives "LAST_NAME;FIRST_NAME" when the rows have both columns, and
        // just the clicked field's name otherwise.
        QString order = f->FieldName();
        if (order.compare(QLatin1String("LAST_NAME"), Qt::CaseInsensitive) == 0 && rows_.FindField(QStringLiteral("FIRST_NAME")))
            order += QStringLiteral(";FIRST_NAME");
        // The order is set on the shared data set, where TAutoActivityPreparation::Save reads it
        // through IndexFieldNames.
        rows_.SetIndexFieldNames(order);
        rows_.First();
    });
    layout->addWidget(RowsGrid);
    TotalLabel = new QLabel(this);
    TotalLabel->setObjectName(QStringLiteral("TotalLabel"));
    layout->addWidget(TotalLabel);
    auto* buttons = new QHBoxLayout;
    SummaryButton = new QPushButton(QStringLiteral("Summary"), this);
    SummaryButton->setObjectName(QStringLiteral("SummaryButton"));
    ReportButton = new QPushButton(QStringLiteral("Report"), this);
    ReportButton->setObjectName(QStringLiteral("ReportButton"));
    SaveButton = new QPushButton(QStringLiteral("Save"), this);
    SaveButton->setObjectName(QStringLiteral("SaveButton"));
    buttons->addWidget(SummaryButton);
    buttons->addWidget(ReportButton);
    buttons->addWidget(SaveButton);
    connect(SummaryButton, &QPushButton::clicked, this, [this] {
        try {
            MessageDlg(SummaryText(), mtInformation, mbOK);
        } catch (const std::exception& e) {
            MessageDlg(QString::fromUtf8(e.what()), mtError, mbOK);
        }
    });
    connect(ReportButton, &QPushButton::clicked, this, [this] {
        try {
            PrintReport();
        } catch (const EAbort&) {
        } catch (const std::exception& e) {
            MessageDlg(QString::fromUtf8(e.what()), mtError, mbOK);
        }
    });
    connect(SaveButton, &QPushButton::clicked, this, [this] {
        try {
            // A row still being edited is posted before the callback runs, so that the clerk's
            // last entry is part of what is saved. If the post fails, OnSave is not called.
            if (rows_.IsEditing())
                rows_.Post();
            if (OnSave)
                OnSave();
            ShowTotal();
        } catch (const EAbort&) {
        } catch (const std::exception& e) {
            MessageDlg(QString::fromUtf8(e.what()), mtError, mbOK);
        }
    });
    FinishButton = new QPushButton(QStringLiteral("&Finish"), this);
    FinishButton->setObjectName(QStringLiteral("FinishButton"));
    LeaveButton = new QPushButton(QStringLiteral("&Leave"), this);
    LeaveButton->setObjectName(QStringLiteral("LeaveButton"));
    DeleteButton = new QPushButton(QStringLiteral("&Delete"), this);
    DeleteButton->setObjectName(QStringLiteral("DeleteButton"));
    buttons->addWidget(FinishButton);
    buttons->addStretch();
    buttons->addWidget(LeaveButton);
    buttons->addWidget(DeleteButton);
    layout->addLayout(buttons);
    connect(FinishButton, &QPushButton::clicked, this, [this] {
        // Finish, Leave and Delete all close the form through accept(), so the dialog result
        // cannot tell them apart. The choice is set first, for the caller to read.
        choice_ = chFinish;
        accept();
    });
    connect(LeaveButton, &QPushButton::clicked, this, [this] {
        choice_ = chLeave;
        accept();
    });
    DeleteButton->setToolTip(QStringLiteral("Delete this batch without creating transactions"));
    // Cancel of the question keeps the batch: it is stored as on leaving.
    connect(DeleteButton, &QPushButton::clicked, this, [this] {
        // Nothing is deleted here. Yes records chDelete, any other answer records chLeave, and the
        // form closes in both cases.
        choice_ = MessageDlg(QStringLiteral("You are about to delete a prepared batch. This work cannot be recovered. "
                                            "Continue?"),
                             mtWarning, TMsgDlgButtons(mbYes) | mbCancel) == mrYes
                      ? chDelete
                      : chLeave;
        accept();
    });
    // Comes after the layout is complete, because it writes to TotalLabel.
    ShowTotal();
    resize(760, 420);
}

// The data set lives on after the form, and its handlers hold a pointer to this form, so they are
// removed first. The grid and the source are detached here because source_ is destroyed before the
// base class deletes the child widgets.
TAutoActivityPrepareForm::~TAutoActivityPrepareForm() {
    rows_.BeforeInsert = nullptr;
    rows_.AfterInsert = nullptr;
    RowsGrid->setModel(nullptr);
    source_->SetDataSet(nullptr);
}

void TAutoActivityPrepareForm::ShowTotal() {
    // Counting walks the rows, which would end a row being edited; the total follows its post.
    if (rows_.IsEditing())
        return;
    // Rows without an AMOUNT column belong to a definition without payment, so only the number of
    // members is shown.
    if (!rows_.FindField(QStringLiteral("AMOUNT"))) {
        TotalLabel->setText(QStringLiteral("%1 members").arg(rows_.RecordCount()));
        return;
    }
    TotalLabel->setText(QStringLiteral("%1 members, Total Amount %2")
                            .arg(rows_.RecordCount())
                            .arg(activities::TAutoActivityPreparation::TotalAmount(rows_).ToDisplayString(2)));
}

namespace {

// The value of an aggregate: "Sum(<column>)" adds the column up; any other expression, or a column
// the rows lack, has no value.
std::optional<TMoney> AggregateValue(TClientDataSet& rows, const QString& expression) {
    const QString text = expression.trimmed();
    if (!text.startsWith(QLatin1String("Sum("), Qt::CaseInsensitive) || !text.endsWith(u')'))
        return std::nullopt;
    // Cuts the column's name out of the expression: "Sum(Amount)" has 11 characters, so 6 are
    // taken from position 4, giving "Amount".
    TField* column = rows.FindField(text.mid(4, text.size() - 5).trimmed());
    if (!column)
        return std::nullopt;
    TMoney total;
    // Empty values are skipped. The walk moves the cursor and ends on the first row, so a row
    // being edited must be posted beforehand, as SummaryText does.
    for (rows.First(); !rows.Eof(); rows.Next())
        if (!column->IsNull())
            total += column->AsCurrency();
    rows.First();
    return total;
}

}  // namespace

// Posts a pending edit first, so that the record count and the sums include it. A post that fails
// throws, and the Summary button shows the message.
QString TAutoActivityPrepareForm::SummaryText() {
    if (rows_.IsEditing())
        rows_.Post();
    QStringList lines{QStringLiteral("Total Records: ") + QString::number(rows_.RecordCount())};
    for (const TDataSetPacketAggregate& aggregate : Aggregates) {
        // The "Total Amount" made by PrepareAggregates is hidden, so it does not appear here; the
        // form shows that sum in TotalLabel instead.
        if (!aggregate.Visible)
            continue;
        const std::optional<TMoney> value = AggregateValue(rows_, aggregate.Expression);
        // An aggregate that cannot be worked out still gets its line, with 0.00 as its value.
        lines << aggregate.Name + QStringLiteral(": ") + (value ? value->ToDisplayString(2) : QStringLiteral("0.00"));
    }
    return lines.join(QStringLiteral("\r\n"));
}

// Prints from the same source as the grid, so the report follows the current sort order and edits.
// A pending edit is posted first, and the cursor is put on the first row afterwards, wherever
// printing left it.
void TAutoActivityPrepareForm::PrintReport() {
    if (rows_.IsEditing())
        rows_.Post();
    TPrintGrid grid;
    ConfigurePrintGrid1(grid);
    grid.SetGridDataSource(source_.get());
    grid.SetHeader(windowTitle());
    grid.SetPrompts(PrintPrompts);
    grid.PrintDialog();
    rows_.First();
}

// Copies by column name: for each column of the new row the member's record is tried first, then
// Member_Union. A column found in neither, such as a computed one, keeps its value. The member's
// key is filled the same way.
void TAutoActivityPrepareForm::FillRowFromMember(int memberTableID) {
    if (!MemberDatabase)
        throw std::runtime_error("The member cannot be read: no database is given to the review.");
    auto read = [&](const char* sql) {
        // The queries are returned open and must stay alive through the loop below, because the
        // fields it reads from belong to them.
        auto query = std::make_unique<TLiteQuery>();
        query->SetDatabaseName(MemberDatabase->DatabaseName);
        query->SetSQLText(QString::fromLatin1(sql));
        query->ParamByName(QStringLiteral("Member_table_ID")).SetAsInteger(memberTableID);
        query->Open();
        return query;
    };
    const auto member = read("Select * from Member Where Member_Table_ID=:Member_table_ID");
    const auto memberUnion = read("Select * from Member_Union Where Member_Table_ID=:Member_table_ID");
    for (TField* f : rows_.Fields()) {
        // At Eof there is no record to read, so the lookup moves on to Member_Union. An empty
        // value in Member still counts as found and is copied.
        TField* from = member->Eof() ? nullptr : member->FindField(f->FieldName());
        if (!from && !memberUnion->Eof())
            from = memberUnion->FindField(f->FieldName());
        if (!from)
            continue;
        // The run's own columns are read-only to the clerk, not to the member's record.
        const bool readOnly = f->ReadOnly();
        // The protection is lifted for this one assignment and put back on both paths, so a value
        // that is refused does not leave the column open to the clerk.
        f->SetReadOnly(false);
        try {
            f->SetValue(from->Value());
        } catch (...) {
            f->SetReadOnly(readOnly);
            throw;
        }
        f->SetReadOnly(readOnly);
    }
}
