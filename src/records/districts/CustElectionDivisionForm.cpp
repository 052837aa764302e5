/*
 * Runs a two-pane editor in which the right grid lists the districts of the division type current
 * in the left one. Moving among the types drives it: BeforeScroll posts a district still being
 * typed, and AfterScroll calls ReadDistricts, which copies the three type keys into the district
 * query and runs it again. Both Add buttons append a row with the known keys filled in and leave
 * it unposted for typing. Removing a stored district goes through TPoliticalDivisions and not
 * through the data set, so the rows are read again afterwards.
 */
#include "records/districts/CustElectionDivisionForm.h"

#include "components/grid/tvnDBGrid.h"
#include "components/grid/tvnDBNav.h"
#include "db/access/NoBDE.h"
#include "db/connection/ProgramDatabaseName.h"
#include "db/datasets/tvnSQLDataset.h"
#include "platform/data/DataSetModel.h"
#include "platform/data/DataSource.h"
#include "platform/data/Field.h"
#include "platform/dialogs/MessageDialogs.h"
#include "records/controls/ClickGuard.h"
#include "records/districts/PoliticalDivisions.h"
#include "records/entry/RecordScreenHost.h"
#include "records/options/RecordsOptions.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QPushButton* Button(QWidget* parent, const QString& name, const QString& caption, const QString& hint = {}) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    if (!hint.isEmpty())
        button->setToolTip(hint);
    return button;
}

// Each entry of columns holds a field name, a number and a heading parted by tabs; the field name
// has to be one that the data set's query returns.
TtvnDBGrid* Grid(QWidget* parent, const QString& name, TDataSource* source, const QStringList& columns) {
    auto* grid = new TtvnDBGrid(parent);
    grid->setObjectName(name);
    grid->SetDataSource(source);
    grid->SetSelected(columns);
    grid->Loaded();
    return grid;
}

// Puts the focus on a field of the grid's current row, ready for typing.
void FocusOnField(TtvnDBGrid* grid, const QString& field) {
    grid->setFocus();
    const int column = grid->ColumnOfFieldName(field);
    auto* model = dynamic_cast<TDataSetModel*>(grid->model());
    // If the field has no column, the model is of another type or no row is current, the grid just
    // keeps the focus it was given above.
    if (column >= 0 && model && model->CurrentRow() >= 0)
        grid->setCurrentIndex(model->index(model->CurrentRow(), column));
}

bool Editing(TDataSet& dataSet) { return dataSet.State() == dsInsert || dataSet.State() == dsEdit; }

}  // namespace

TCustElectionDivisionForm::TCustElectionDivisionForm(QWidget* parent)
    : TScaledForm(parent), types_(std::make_unique<TtvnSQLDataSet>()), districts_(std::make_unique<TtvnSQLDataSet>()),
      typeSource_(std::make_unique<TDataSource>(types_.get())),
      districtSource_(std::make_unique<TDataSource>(districts_.get())) {
    setObjectName(QStringLiteral("ElectionDivisionForm"));
    setWindowTitle(QStringLiteral("Political Division Entry"));

    types_->SetName(QStringLiteral("DivisionTypeSDS"));
    types_->SetDatabaseName(ProgramDatabaseName());
    types_->SetSQLText(DivisionTypeSQL());
    districts_->SetName(QStringLiteral("DivisionSDS"));
    districts_->SetDatabaseName(ProgramDatabaseName());
    districts_->SetSQLText(DivisionSQL());
    // The districts follow the current type; one being typed is written before the type changes.
    types_->BeforeScroll = [this](TDataSet&) {
        // An inactive data set is left alone, as the types can move before the districts were
        // first read.
        if (districts_->Active() && Editing(*districts_))
            districts_->Post();
    };
    types_->AfterScroll = [this](TDataSet&) { ReadDistricts(); };

    auto* layout = new QGridLayout(this);
    auto* left = new QVBoxLayout;
    auto* typesHeading = new QLabel(QStringLiteral("Political Divisions"), this);
    typesHeading->setObjectName(QStringLiteral("DivisionTypeLabel"));
    left->addWidget(typesHeading);
    // The country has no column here, so the user cannot type it; AddTypeClick fills it in.
    DivisionTypeGrid = Grid(this, QStringLiteral("DivisionTypeGrid"), typeSource_.get(),
                            {QStringLiteral("STATE_CODE\t11\tState/Prov"), QStringLiteral("DIVISION_TYPE_CODE\t14\tDivision Type"),
                             QStringLiteral("DESCRIPTION\t20\tDescription")});
    left->addWidget(DivisionTypeGrid, 1);
    DivisionTypeNavigator = new TtvnDBNavigator(this);
    DivisionTypeNavigator->setObjectName(QStringLiteral("DivisionTypeNavigator"));
    DivisionTypeNavigator->SetVisibleButtons(TtvnButtonSet{nbFirst, nbPrior, nbNext, nbLast});
    DivisionTypeNavigator->SetDataSource(typeSource_.get());
    auto* typeButtons = new QHBoxLayout;
    typeButtons->addWidget(DivisionTypeNavigator);
    AddTypeButton = Button(this, QStringLiteral("AddTypeButton"), QStringLiteral("Add"), QStringLiteral("Add a new group code"));
    RemoveTypeButton = Button(this, QStringLiteral("RemoveTypeButton"), QStringLiteral("Remove"));
    typeButtons->addWidget(AddTypeButton);
    typeButtons->addWidget(RemoveTypeButton);
    typeButtons->addStretch();
    left->addLayout(typeButtons);

    auto* right = new QVBoxLayout;
    auto* districtsHeading = new QLabel(QStringLiteral("Political Districts for each Division Type"), this);
    districtsHeading->setObjectName(QStringLiteral("DivisionLabel"));
    right->addWidget(districtsHeading);
    DivisionGrid = Grid(this, QStringLiteral("DivisionGrid"), districtSource_.get(),
                        {QStringLiteral("DIVISION_CODE\t20\tPolitical District Code"), QStringLiteral("DESCRIPTION\t25\tDescription")});
    DivisionGrid->SetSortButtons(true);
    right->addWidget(DivisionGrid, 1);
    auto* districtButtons = new QHBoxLayout;
    AddDivisionButton = Button(this, QStringLiteral("AddDivisionButton"), QStringLiteral("Add"),
                               QStringLiteral("Add a Political District (e.g., House District)"));
    RemoveDivisionButton = Button(this, QStringLiteral("RemoveDivisionButton"), QStringLiteral("Remove"));
    districtButtons->addWidget(AddDivisionButton);
    districtButtons->addWidget(RemoveDivisionButton);
    districtButtons->addStretch();
    right->addLayout(districtButtons);

    layout->addLayout(left, 0, 0);
    layout->addLayout(right, 0, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    CloseButton = Button(this, QStringLiteral("CloseButton"), QStringLiteral("Close"));
    bottom->addWidget(CloseButton);
    layout->addLayout(bottom, 1, 0, 1, 2);
    layout->setColumnStretch(0, 1);
    layout->setColumnStretch(1, 1);
    resize(720, 420);

    // Passes each of the four add and remove handlers through ShowingErrors. The member pointer is
    // captured by value, since it is used long after this constructor has returned.
    const auto guarded = [this](void (TCustElectionDivisionForm::*click)()) {
        return ShowingErrors([this, click] { (this->*click)(); });
    };
    connect(AddTypeButton, &QPushButton::clicked, this, guarded(&TCustElectionDivisionForm::AddTypeClick));
    connect(RemoveTypeButton, &QPushButton::clicked, this, guarded(&TCustElectionDivisionForm::RemoveTypeClick));
    connect(AddDivisionButton, &QPushButton::clicked, this, guarded(&TCustElectionDivisionForm::AddDivisionClick));
    connect(RemoveDivisionButton, &QPushButton::clicked, this, guarded(&TCustElectionDivisionForm::RemoveDivisionClick));
    connect(CloseButton, &QPushButton::clicked, this, &QWidget::close);
}

// The three widgets are children of the form, and Qt would delete them only in the base
// destructor, after the sources and data sets held as members are gone. Deleting them here takes
// them off the parent's list, so they are not deleted twice.
TCustElectionDivisionForm::~TCustElectionDivisionForm() {
    // The grids let go of the sources before the data sets go.
    delete DivisionGrid;
    delete DivisionTypeGrid;
    delete DivisionTypeNavigator;
}

QString TCustElectionDivisionForm::DivisionTypeSQL() {
    // The stored country and state: a type of another state shows, and is written back, as itself.
    return QStringLiteral("SELECT p.COUNTRY_CODE, p.STATE_CODE, p.DIVISION_TYPE_CODE, p.DESCRIPTION\n"
                          "FROM POLITICAL_DIVISION_TYPE p\n"
                          "ORDER BY p.COUNTRY_CODE, p.STATE_CODE, p.DIVISION_TYPE_CODE");
}

// The parameters carry the names of the type fields, which lets ReadDistricts use one name for
// both sides. The key columns are selected though the district grid does not show them, because
// adding and removing a district set or read them.
QString TCustElectionDivisionForm::DivisionSQL() {
    return QStringLiteral("SELECT COUNTRY_CODE, STATE_CODE, DIVISION_TYPE_CODE, DIVISION_CODE, DESCRIPTION\n"
                          "FROM POLITICAL_DIVISION p\n"
                          "WHERE COUNTRY_CODE = :COUNTRY_CODE\n"
                          "AND STATE_CODE = :STATE_CODE\n"
                          "AND DIVISION_TYPE_CODE = :DIVISION_TYPE_CODE\n"
                          "ORDER BY COUNTRY_CODE, STATE_CODE, DIVISION_TYPE_CODE, DIVISION_CODE");
}

void TCustElectionDivisionForm::FormCreate(QObject* sender) {
    TScaledForm::FormCreate(sender);
    OpenDataSets();
}

// Can be called again at any time: what is open stays as it is. The types come first because
// ReadDistricts takes its keys from them; if opening them has already fired AfterScroll, the
// districts are active and are not read twice.
void TCustElectionDivisionForm::OpenDataSets() {
    if (!types_->Active())
        types_->Open();
    if (!districts_->Active())
        ReadDistricts();
}

void TCustElectionDivisionForm::ReadDistricts() {
    // Without a current type there is no key to copy, so the parameters get an empty text instead
    // of keeping the keys of the last type.
    const bool onType = types_->Active() && !types_->IsEmpty();
    for (const char* key : {"COUNTRY_CODE", "STATE_CODE", "DIVISION_TYPE_CODE"}) {
        const QString name = QString::fromLatin1(key);
        TParam& param = districts_->QueryParams().ParamByName(name);
        if (onType)
            param.SetAsString(types_->FieldByName(name)->AsString());
        else
            param.SetAsString(QString());
    }
    // New parameter values count only when the query runs again, hence the close and open.
    districts_->Close();
    districts_->Open();
}

void TCustElectionDivisionForm::AddTypeClick() {
    OpenDataSets();
    types_->Append();
    types_->FieldByName(QStringLiteral("COUNTRY_CODE"))
        ->SetAsString(RecordScreenHost().IsCanada() ? QStringLiteral("CAN") : QStringLiteral("USA"));
    types_->FieldByName(QStringLiteral("STATE_CODE"))->SetAsString(RecordsOption(QStringLiteral("State")));
    FocusOnField(DivisionTypeGrid, QStringLiteral("DIVISION_TYPE_CODE"));
}

void TCustElectionDivisionForm::RemoveTypeClick() {
    if (!types_->Active())
        return;
    // Checked before IsEmpty: a row in insert state was never stored, so cancelling it is enough
    // and nothing is deleted.
    if (types_->State() == dsInsert)
        types_->Cancel();
    else if (!types_->IsEmpty())
        types_->Delete();
}

void TCustElectionDivisionForm::AddDivisionClick() {
    OpenDataSets();
    // A type still being typed is written first: its districts hang on its stored keys.
    if (Editing(*types_)) {
        types_->Post();
        // The districts may still be those read before the keys were typed, so they are read again
        // for the stored type.
        ReadDistricts();
    }
    // Comes after the post, so a first type that was just typed counts.
    if (types_->IsEmpty()) {
        ShowMessage(QStringLiteral("You must enter State/Country Political Divisions before adding Districts"));
        return;
    }
    // Add pressed twice keeps the first district: it is posted before a new row is appended.
    if (districts_->State() == dsInsert)
        districts_->Post();
    const QString country = types_->FieldByName(QStringLiteral("COUNTRY_CODE"))->AsString();
    const QString state = types_->FieldByName(QStringLiteral("STATE_CODE"))->AsString();
    const QString type = types_->FieldByName(QStringLiteral("DIVISION_TYPE_CODE"))->AsString();
    districts_->Append();
    // DivisionSQL filters on these three keys and the grid does not show them; a row stored
    // without them would not come back under this type.
    districts_->FieldByName(QStringLiteral("COUNTRY_CODE"))->SetAsString(country);
    districts_->FieldByName(QStringLiteral("STATE_CODE"))->SetAsString(state);
    districts_->FieldByName(QStringLiteral("DIVISION_TYPE_CODE"))->SetAsString(type);
    FocusOnField(DivisionGrid, QStringLiteral("DIVISION_CODE"));
}

void TCustElectionDivisionForm::RemoveDivisionClick() {
    if (!districts_->Active() || (districts_->IsEmpty() && districts_->State() != dsInsert))
        return;
    if (MessageDlg(QStringLiteral("This will permanently remove the selected political district, and remove this district "
                                  "from any member records.  Proceed?"),
                   mtConfirmation, mbYes | mbNo) != mrYes)
        return;
    // This district was never stored, so dropping the typed row is enough and the database is not
    // touched.
    if (districts_->State() == dsInsert) {
        districts_->Cancel();
        return;
    }
    // Puts the stored values back before the keys are read. If DIVISION_CODE 12 was being changed
    // to 13, the removal must look for 12, the code the table holds.
    if (districts_->State() == dsEdit)
        districts_->Cancel();
    TDatabase* database = Session().FindDatabase(ProgramDatabaseName());
    if (!database)
        throw EDatabaseError(QStringLiteral("The database is not open."));
    const auto value = [this](const char* field) { return districts_->FieldByName(QString::fromLatin1(field))->AsString(); };
    TPoliticalDivisions(*database).RemoveDistrict(
        {value("COUNTRY_CODE"), value("STATE_CODE"), value("DIVISION_TYPE_CODE"), value("DIVISION_CODE")});
    // RemoveDistrict works on the database and not on this data set, so the removed row would
    // otherwise still show.
    ReadDistricts();
}
