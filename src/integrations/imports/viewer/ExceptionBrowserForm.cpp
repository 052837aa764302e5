/*
 * Shows exception rows and source records in two grids tied together as master and detail on
 * Member_Table_ID. The caller sets the data set pointers, GroupBy and Sorting, then calls
 * InitializeViewMode, which drops the old links, sets captions, indexes and the new link, and only
 * then builds the grid models. A click in the master grid moves that data set's cursor through its
 * model, and the detail data set follows through the shared data source. The form borrows the data
 * sets but owns the data sources and models.
 */
#include "integrations/imports/viewer/ExceptionBrowserForm.h"

#include "platform/data/ClientDataSet.h"
#include "platform/data/DataSetModel.h"
#include "platform/data/DatabaseError.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QRadioButton>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>

namespace {

QTableView* Grid(QWidget* parent, bool readOnly) {
    auto* grid = new QTableView(parent);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    if (readOnly)
        grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->verticalHeader()->hide();
    return grid;
}

// The two radio buttons exclude each other because they share the box as parent; the first one
// starts checked.
QGroupBox* Choice(const QString& title, const QString& a, const QString& b, QWidget* parent) {
    auto* box = new QGroupBox(title, parent);
    auto* row = new QHBoxLayout(box);
    auto* first = new QRadioButton(a, box);
    first->setChecked(true);
    row->addWidget(first);
    row->addWidget(new QRadioButton(b, box));
    return box;
}

// Shows the field with a caption and width, or hides it.
void Column(TClientDataSet& ds, const char* name, const char* caption, int width) {
    // A field the data set lacks is skipped, so stored data with fewer columns still displays. A
    // null caption hides the field and leaves its label and width alone, which is why hidden
    // columns pass 0.
    if (TField* f = ds.FindField(QString::fromLatin1(name))) {
        f->SetVisible(caption != nullptr);
        if (caption) {
            f->SetDisplayLabel(QString::fromLatin1(caption));
            f->SetDisplayWidth(width);
        }
    }
}

// The data set's cursor follows the grid's current row (the detail grid follows the cursor).
void Follow(QTableView* grid, TDataSetModel* model) {
    // Call this only after setModel, which gives the grid the selection model connected here. The
    // model is the connection's context object, so the connection ends when the model is
    // destroyed. When the current index is cleared, the row passed on is -1.
    QObject::connect(grid->selectionModel(), &QItemSelectionModel::currentRowChanged, model,
                     [model](const QModelIndex& current) { model->SetCurrentRow(current.row()); });
}

}  // namespace

TExceptionBrowserForm::TExceptionBrowserForm(QWidget* parent) : TScaledLibraryForm(parent) {
    setObjectName(QStringLiteral("ExceptionBrowserForm"));
    setWindowTitle(QStringLiteral("Exception Browser"));
    resize(760, 520);
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    GroupByBox = Choice(QStringLiteral("Group By:"), QStringLiteral("Exception Records"), QStringLiteral("Source Records"), this);
    SortingBox = Choice(QStringLiteral("Member_Sorting:"), QStringLiteral("Name"), QStringLiteral("SSN"), this);
    GroupByBox->hide();
    SortingBox->hide();
    // Sorting applies to the source records alone, so the box stays disabled until
    // InitializeViewMode groups by them.
    SortingBox->setEnabled(false);
    top->addWidget(GroupByBox);
    top->addWidget(SortingBox);
    layout->addLayout(top);
    Splitter = new QSplitter(Qt::Vertical, this);
    ExceptionPanel = new QGroupBox(QStringLiteral("Exceptions"), Splitter);
    ExceptionGrid = Grid(ExceptionPanel, true);
    (new QVBoxLayout(ExceptionPanel))->addWidget(ExceptionGrid);
    SourcePanel = new QGroupBox(QStringLiteral("Source Records"), Splitter);
    SourceGrid = Grid(SourcePanel, true);
    (new QVBoxLayout(SourcePanel))->addWidget(SourceGrid);
    layout->addWidget(Splitter);
}

TExceptionBrowserForm::~TExceptionBrowserForm() {
    // The models are members and are destroyed before the base class deletes the child grids, so
    // the grids let go of them first.
    ExceptionGrid->setModel(nullptr);
    SourceGrid->setModel(nullptr);
}

void TExceptionBrowserForm::ShowColumns() {
    if (ExceptionDataSet) {
        TClientDataSet& e = *ExceptionDataSet;
        // The number column is shown only when grouping by source records, where it tells apart
        // the exceptions listed under one member.
        Column(e, "Exception_Number", GroupBy == gbSourceRecords ? "Excep #" : nullptr, 8);
        Column(e, "Exception_Type", "Exception Type", 20);
        Column(e, "Exception_Description", "Exception Description", 50);
        Column(e, "Exception_Details", "Exception Details", 50);
        // The key stays in the data set although hidden, since the master link and the indexes use
        // it.
        Column(e, "Member_Table_ID", nullptr, 0);
        Column(e, "Exception_Code", nullptr, 0);
        Column(e, "Record_Description", nullptr, 0);
    }
    if (SourceDataSet) {
        TClientDataSet& s = *SourceDataSet;
        Column(s, "Member_ID", "SSN", 11);
        Column(s, "Last_Name", "Last Name", 20);
        Column(s, "First_Name", "First Name", 15);
        Column(s, "MI", "MI", 2);
        Column(s, "Name_Suffix", "SX", 5);
        Column(s, "Member_Status_Code", "Status", 8);
        Column(s, "Member_Table_ID", nullptr, 0);
    }
}

void TExceptionBrowserForm::InitializeViewMode() {
    // The grids are detached before their models are freed, so a second call never leaves a grid
    // on a deleted model.
    ExceptionGrid->setModel(nullptr);
    SourceGrid->setModel(nullptr);
    exceptionModel_.reset();
    sourceModel_.reset();
    exceptionSource_.SetDataSet(ExceptionDataSet);
    sourceSource_.SetDataSet(SourceDataSet);
    if (ExceptionDataSet) {
        // Both old links are cleared before a new one is made. Otherwise a change of grouping
        // would leave each data set as the master of the other.
        ExceptionDataSet->SetMasterSource(nullptr);
        ExceptionDataSet->SetMasterFields(QString());
    }
    if (SourceDataSet) {
        SourceDataSet->SetMasterSource(nullptr);
        SourceDataSet->SetMasterFields(QString());
        // Only the source is opened here; the exception data set is used in whatever state the
        // caller left it.
        if (!SourceDataSet->Active()) {
            try {
                SourceDataSet->Open();
            } catch (const std::exception& e) {
                throw EDatabaseError(QStringLiteral("Source dataset not available. ") + ExceptionMessage(e));
            }
        }
    }
    ShowColumns();
    if (GroupBy == gbExceptionRecords) {
        // The exceptions fill the window; the member of the current exception shows below.
        if (ExceptionDataSet)
            ExceptionDataSet->SetIndexFieldNames(QStringLiteral("Exception_Code;Exception_Number;Member_Table_ID"));
        // The link needs both data sets; with one missing, the other is shown unlinked. The
        // detail's index starts with the field it is linked on.
        if (SourceDataSet && ExceptionDataSet) {
            SourceDataSet->SetIndexFieldNames(QStringLiteral("Member_Table_ID"));
            SourceDataSet->SetMasterSource(&exceptionSource_);
            SourceDataSet->SetMasterFields(QStringLiteral("Member_Table_ID"));
        }
        // Inserting a panel the splitter already holds moves it to the top. The sizes go by
        // position, so they are set afterwards: at a height of 520 the master gets 420 and the
        // detail 100.
        Splitter->insertWidget(0, ExceptionPanel);
        Splitter->setSizes({height() - 100, 100});
    } else {
        // Member_Table_ID ends both sort orders, so members with equal names keep a fixed order.
        if (SourceDataSet)
            SourceDataSet->SetIndexFieldNames(Sorting == msName ? QStringLiteral("LAST_NAME;FIRST_NAME;MI;Member_Table_ID")
                                                                : QStringLiteral("Member_ID;Member_Table_ID"));
        if (ExceptionDataSet && SourceDataSet) {
            ExceptionDataSet->SetIndexFieldNames(QStringLiteral("Member_Table_ID;Exception_Number"));
            ExceptionDataSet->SetMasterSource(&sourceSource_);
            ExceptionDataSet->SetMasterFields(QStringLiteral("Member_Table_ID"));
        }
        SortingBox->setEnabled(true);
        Splitter->insertWidget(0, SourcePanel);
        Splitter->setSizes({height() - 100, 100});
    }
    // The models are built last, so they start on data sets already ordered, linked and captioned.
    if (ExceptionDataSet) {
        exceptionModel_ = std::make_unique<TDataSetModel>();
        exceptionModel_->SetDataSource(&exceptionSource_);
        ExceptionGrid->setModel(exceptionModel_.get());
        Follow(ExceptionGrid, exceptionModel_.get());
    }
    if (SourceDataSet) {
        sourceModel_ = std::make_unique<TDataSetModel>();
        sourceModel_->SetDataSource(&sourceSource_);
        SourceGrid->setModel(sourceModel_.get());
        Follow(SourceGrid, sourceModel_.get());
    }
}
