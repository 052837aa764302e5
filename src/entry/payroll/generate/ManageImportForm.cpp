/*
 * Lets the import specifications and their field positions be edited in two linked grids, each fed
 * by its own dataset. The constructor sets up the SQL, column titles, link field and widgets, and
 * reads the charge codes, but opens neither editable set. Showing the form opens them, links the
 * positions to the current specification, and then gives two position columns their pick lists.
 * The data sources have no owner but the form, so its destructor unhooks the widgets before
 * deleting them.
 */
#include "entry/payroll/generate/ManageImportForm.h"

#include "components/grid/tvnDBGrid.h"
#include "components/grid/tvnDBNav.h"
#include "db/access/NoBDE.h"
#include "db/datasets/tvnDataSource.h"
#include "db/datasets/tvnSQLTableList.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/Field.h"
#include "platform/dialogs/MessageDialogs.h"
#include "shell/options/SetupColumns.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace {

// A grid column whose value is chosen from a list; a typed value stays possible, as the list is an
// offer, not a rule.
class TPickListDelegate : public QStyledItemDelegate {
public:
    TPickListDelegate(QStringList items, QObject* parent) : QStyledItemDelegate(parent), items_(std::move(items)) {}
    // The view calls this for each edit and owns the editor through its parent. The two functions
    // below cast the editor to QComboBox, so they depend on the type made here.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override {
        auto* combo = new QComboBox(parent);
        combo->setEditable(true);
        combo->addItems(items_);
        return combo;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        // On an editable combo this sets the edit text even when the stored value is not in the
        // list, so an unlisted value survives opening and leaving the cell.
        static_cast<QComboBox*>(editor)->setCurrentText(index.data(Qt::EditRole).toString());
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override {
        model->setData(index, static_cast<QComboBox*>(editor)->currentText(), Qt::EditRole);
    }

private:
    QStringList items_;
};

// Turns key generation off for the tables in the set's table list, as the key values of these rows
// are entered by the user or taken from the master row. InitTables comes first because the loop
// works on that list.
void WritesItsTable(TtvnSQLDataSet& dataSet) {
    dataSet.InitTables();
    for (int i = 0; i < dataSet.TableList().Count(); ++i)
        dataSet.TableList().Items(i)->SetGeneratorType(gtNoGenerator);
}

// The navigator belongs to its Qt parent, but the source does not; the form must detach it before
// the source goes.
TtvnDBNavigator* Navigator(QWidget* parent, const char* name, TDataSource* source, TtvnButtonSet buttons) {
    auto* navigator = new TtvnDBNavigator(parent);
    navigator->setObjectName(QString::fromLatin1(name));
    navigator->SetDataSource(source);
    navigator->SetVisibleButtons(buttons);
    return navigator;
}

TtvnDBGrid* Grid(QWidget* parent, const char* name, TDataSource* source) {
    auto* grid = new TtvnDBGrid(parent);
    grid->setObjectName(QString::fromLatin1(name));
    grid->SetDataSource(source);
    grid->SetReadOnly(false);
    grid->setMinimumHeight(140);
    return grid;
}

}  // namespace

// Built on first use and kept for the rest of the program, so the returned reference stays valid.
// The names are an offer in the grid and are not enforced there.
const QStringList& TManageImportForm::TargetFieldNames() {
    static const QStringList names = {
            QStringLiteral("MEMBER_ID"),           QStringLiteral("AMOUNT"),
            QStringLiteral("PAYMENT_QUANTITY"),    QStringLiteral("GROSS_WAGES"),
            QStringLiteral("HOURS"),               QStringLiteral("WORKING_DUES_RECEIVED"),
            QStringLiteral("BASIC_DUES_RECEIVED"), QStringLiteral("EMPLOYER_CODE"),
            QStringLiteral("JOB_CLASS_CODE"),      QStringLiteral("PAY_RATE"),
            QStringLiteral("CHARGE_1_AMT"),        QStringLiteral("CHARGE_2_AMT"),
            QStringLiteral("CHARGE_3_AMT"),        QStringLiteral("CHARGE_4_AMT"),
            QStringLiteral("WORK_PERIOD"),         QStringLiteral("NAME"),
            QStringLiteral("DB_AMT")};
    return names;
}

// Both sources point at datasets that are members of the form and exist before these initialisers
// run. The sets stay closed here, so a failure to open them is reported when the form is shown.
TManageImportForm::TManageImportForm(const QString& alias, QWidget* parent)
    : QDialog(parent),
      SpecificationSource(new TtvnDataSource(&SpecificationSDS)),
      DetailSource(new TtvnDataSource(&DetailSDS)) {
    setObjectName(QStringLiteral("ManageImportForm"));
    setWindowTitle(QStringLiteral("Manage Imports"));
    resize(1000, 560);

    SpecificationSDS.SetName(QStringLiteral("SpecificationSDS"));
    SpecificationSDS.SetDatabaseName(alias);
    SpecificationSDS.SetSQL(
            {QStringLiteral("select * from IMPORT_SPECIFICATION"), QStringLiteral("order by IMPORT_NAME")});
    WritesItsTable(SpecificationSDS);
    // Runs after every opening, so the titles and the choice of columns are set again if the set
    // is closed and reopened.
    SpecificationSDS.AfterOpen = [](TDataSet& data) {
        ShowSetupColumns(data, {{"IMPORT_NAME", "Import Name"},
                                {"SKIP_LINE_COUNT", "Skip Line Count"},
                                {"APPLY_EXCESS_CODE", "Apply Excess"},
                                {"ALLOW_MULTIPLE_PAYMENTS", "Allow Multiple Paymnts"},
                                {"DELIMITOR", "Delimitor"},
                                {"USE_EMPLOYEE_ID", "Use EMP ID"},
                                {"SORT_ORDER", "Sort"},
                                {"DEPOSIT_ONLY", "Deposit Only"},
                                {"CHARGE_ONLY", "Charge Only"},
                                {"SKIP_RECEIPTS", "Skip Recpts"},
                                {"SET_EMPLOYER_CODE", "Set Emp Code"},
                                {"RESTRICT_EMPLOYER_CODE", "Restrict Emp Code"},
                                {"DO_INSERT", "Do Insert"},
                                {"DO_UPDATE", "Do Update"},
                                {"AMOUNT_FIELD_COUNT", "Amt Fld Count"}});
    };
    DetailSDS.SetName(QStringLiteral("DetailSDS"));
    DetailSDS.SetDatabaseName(alias);
    DetailSDS.SetSQL({QStringLiteral("select * from IMPORT_SPECIFICATION_DETAIL"),
                      QStringLiteral("order by IMPORT_NAME, FIELD_POSITION")});
    WritesItsTable(DetailSDS);
    DetailSDS.AfterOpen = [](TDataSet& data) {
        ShowSetupColumns(data, {{"IMPORT_NAME", "Import Name"},
                                {"FIELD_POSITION", "Field Position"},
                                {"TARGET_FIELD_NAME", "Target Field Name"},
                                {"CHARGE_CODE", "OVX Charge Code"}});
    };
    // The positions follow the specification chosen above them; a new one takes its name.
    DetailSDS.SetMasterFields(QStringLiteral("IMPORT_NAME"));
    // The link fills the name in quietly; set here, it is also written with the new row.
    DetailSDS.OnNewRecord = [this](TDataSet& data) {
        // Without a current specification there is no name to give, and the field is left as it
        // is.
        if (SpecificationSDS.Active() && !SpecificationSDS.IsEmpty())
            data.FieldByName(QStringLiteral("IMPORT_NAME"))
                    ->SetAsString(SpecificationSDS.FieldByName(QStringLiteral("IMPORT_NAME"))->AsString());
    };

    // Read once per form: a charge code activated while the form is open is not offered until the
    // form is made again. This query also runs before the widgets exist, so an error here leaves
    // the constructor and reaches whoever creates the form.
    TQuery charges;
    charges.SetDatabaseName(alias);
    charges.SetSQL({QStringLiteral("Select CHARGE_CODE from CHARGE_TYPE C"),
                    QStringLiteral("where ACTIVE_CHARGE = 'T'"), QStringLiteral("and CHARGE_CODE <> 'D'")});
    charges.Open();
    for (; !charges.Eof(); charges.Next())
        chargeCodes_ << charges.Fields()[0]->AsString();
    charges.Close();

    auto* layout = new QVBoxLayout(this);
    SpecificationNavigator = Navigator(this, "SpecificationNavigator", SpecificationSource,
                                       TtvnButtonSet{nbInsert, nbDelete, nbPost, nbCancel});
    SpecificationGrid = Grid(this, "SpecificationGrid", SpecificationSource);
    DetailNavigator = Navigator(this, "DetailNavigator", DetailSource, TtvnButtonSet{nbInsert, nbDelete, nbPost});
    DetailGrid = Grid(this, "DetailGrid", DetailSource);
    layout->addWidget(SpecificationNavigator);
    layout->addWidget(SpecificationGrid, 1);
    layout->addWidget(DetailNavigator);
    layout->addWidget(DetailGrid, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    CloseButton = new QPushButton(QStringLiteral("Close"), this);
    CloseButton->setObjectName(QStringLiteral("CloseButton"));
    buttons->addWidget(CloseButton);
    layout->addLayout(buttons);
    connect(CloseButton, &QPushButton::clicked, this, &QDialog::accept);
}

// The child widgets are destroyed by the QWidget base, after this body and after the form's own
// members. They would then still hold pointers to deleted sources, so each is detached first.
TManageImportForm::~TManageImportForm() {
    SpecificationNavigator->SetDataSource(nullptr);
    DetailNavigator->SetDataSource(nullptr);
    SpecificationGrid->SetDataSource(nullptr);
    DetailGrid->SetDataSource(nullptr);
    // DetailSDS outlives this body as a member, so its link to SpecificationSource has to be cut
    // before that source is deleted.
    DetailSDS.SetMasterSource(nullptr);
    delete DetailSource;
    delete SpecificationSource;
}

// Called on every show; sets that are already open keep their position and edits. The link is made
// once both are open, and the pick lists come last because they look up grid columns by field
// name.
void TManageImportForm::OpenSets() {
    if (!SpecificationSDS.Active())
        SpecificationSDS.Open();
    if (!DetailSDS.Active())
        DetailSDS.Open();
    DetailSDS.SetMasterSource(SpecificationSource);
    OfferChoices();
}

void TManageImportForm::OfferChoices() {
    // A negative index means the grid has no such column, and the list is then left out. The view
    // does not take ownership of a column delegate, so the grid is given as its parent to have it
    // freed.
    const int target = DetailGrid->ColumnOfFieldName(QStringLiteral("TARGET_FIELD_NAME"));
    if (target >= 0)
        DetailGrid->setItemDelegateForColumn(target, new TPickListDelegate(TargetFieldNames(), DetailGrid));
    const int charge = DetailGrid->ColumnOfFieldName(QStringLiteral("CHARGE_CODE"));
    if (charge >= 0)
        DetailGrid->setItemDelegateForColumn(charge, new TPickListDelegate(chargeCodes_, DetailGrid));
}

// An exception must not pass through Qt's event handling, so a failed opening is shown as a
// message and the form stays up for the user to close.
void TManageImportForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    try {
        OpenSets();
    } catch (const std::exception& e) {
        MessageDlg(ExceptionMessage(e), mtError, mbOK);
    }
}
