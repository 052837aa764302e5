/*
 * Builds the organising group box, binds its controls to fields of MemberUnionSource and keeps
 * them in step with the Organized choice. The constructor connects that combo to
 * IMHLoadOrganizedCombo last, so filling its list does not run the method. Each run sets which
 * details are enabled and, with Yes, takes the job class from the member row and the stored
 * answers from the union row.
 */
#include "records/member/MemberOrganizingPage.h"

#include "components/edits/DBPictureEdit.h"
#include "db/connection/tvnDatabase.h"
#include "db/datasets/tvnDataSource.h"
#include "db/datasets/tvnSQLDataset.h"
#include "platform/data/DataSet.h"
#include "platform/data/DataSource.h"
#include "platform/data/Field.h"
#include "records/controls/DBControls.h"
#include "records/controls/DBLookupCombo.h"
#include "records/member/ORVUExpMemberForm.h"
#include "records/member/OrganizedContractors.h"
#include "shell/datamodule/data.h"
#include "shell/edition/JobClassOrganizing.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// Gives an empty text for a null, closed or empty data set and for an unknown field, so callers
// compare the result without checks of their own. The trim lets a padded "T " still equal "T".
QString FieldText(TDataSet* ds, const char* name) {
    TField* field = ds && ds->Active() && !ds->IsEmpty() ? ds->FindField(QString::fromLatin1(name)) : nullptr;
    return field ? field->AsString().trimmed() : QString();
}

}  // namespace

TMemberOrganizingPage::TMemberOrganizingPage(TORVUExpMemberForm& form, QWidget& page) : QObject(&form), form_(form) {
    setObjectName(QStringLiteral("MemberOrganizingPage"));
    auto* layout = new QVBoxLayout(&page);
    auto* box = new QGroupBox(QStringLiteral("Organizing"), &page);
    box->setObjectName(QStringLiteral("gbOrganizing"));
    auto* rows = new QFormLayout(box);
    TDataSource* source = form.MemberUnionSource;
    // Like edit below, makes a control, binds it to a field of the union row and adds it as a
    // captioned row, so the order of the calls is the order on the page.
    const auto combo = [&](const char* name, const QString& caption, const char* field) {
        auto* c = new TDBComboBox(box);
        c->setObjectName(QString::fromLatin1(name));
        c->SetDataSource(source);
        c->SetDataField(QString::fromLatin1(field));
        rows->addRow(caption, c);
        return c;
    };
    const auto edit = [&](const char* name, const QString& caption, const char* field) {
        auto* e = new TDBPictureEdit(box);
        e->setObjectName(QString::fromLatin1(name));
        e->SetDataSource(source);
        e->SetDataField(QString::fromLatin1(field));
        rows->addRow(caption, e);
        return e;
    };
    IOOrganizedCombo = combo("IOOrganizedCombo", QStringLiteral("Organized"), "ORGANIZED");
    IOOrganizedCombo->MapList = true;
    IOOrganizedCombo->addItem(QString(), QString());
    IOOrganizedCombo->addItem(QStringLiteral("Yes"), QStringLiteral("T"));
    IOOrganizedCombo->addItem(QStringLiteral("No"), QStringLiteral("F"));
    OrganizedCombo = combo("OrganizedCombo", QStringLiteral("How Organized"), "HOW_ORGANIZED");
    TimeInTradeEdit = edit("TimeInTradeEdit", QStringLiteral("Time in Trade"), "TIME_IN_TRADE");
    ContractorEdit = new TDBLookupCombo(QString(), QStringLiteral("EMPLOYER_NAME"), QString(), box);
    ContractorEdit->setObjectName(QStringLiteral("ContractorEdit"));
    ContractorEdit->SetListStatement(OrganizedContractors::ListSelect());
    ContractorEdit->SetColumns({QStringLiteral("EMPLOYER_NAME\t35\tName")});
    ContractorEdit->Edit()->setObjectName(QStringLiteral("ContractorNameEdit"));
    ContractorEdit->Edit()->SetDataSource(source);
    ContractorEdit->Edit()->SetDataField(QStringLiteral("ORGANIZED_CONTRACTOR"));
    ContractorEdit->OnNotInList = [](const QString& name) {
        if (TDataForm* data = DataForm())
            OrganizedContractors::Add(data->Database(), name);
    };
    rows->addRow(QStringLiteral("Organized Contractor"), ContractorEdit);
    InactiveReasonCombo = combo("InactiveReasonCombo", QStringLiteral("Inactive Reason"), "INACTIVE_REASON");
    InactiveReasonCombo->MapList = true;
    for (const char* reason : {"Left the Industry", "Left the Union", "Retired", "Disabled", "Deceased", "Other", "Unknown"})
        InactiveReasonCombo->addItem(QString::fromLatin1(reason), QString::fromLatin1(reason));
    layout->addWidget(box);
    layout->addStretch();
    connect(IOOrganizedCombo, &QComboBox::currentIndexChanged, this, [this] { IMHLoadOrganizedCombo(); });
}

void TMemberOrganizingPage::IMHLoadOrganizedCombo() {
    if (loading_)
        return;
    // The setCurrentIndex below fires currentIndexChanged, which calls this method again; the flag
    // makes that inner call return at once. TDone clears it on every way out, early returns
    // included; a flag left set would turn the method off for good.
    loading_ = true;
    struct TDone {
        bool& flag;
        ~TDone() { flag = false; }
    } done{loading_};
    TDataSet* member = form_.MemberSDS.get();
    TDataSet* unionRow = form_.MemberUnionSource ? form_.MemberUnionSource->DataSet() : nullptr;
    // A blank combo over a stored "T" is moved to Yes: findData gives row 1, and the test below
    // then reads "Yes". A blank combo over a stored "F" stays blank, which disables the details
    // just as No does.
    if (IOOrganizedCombo->currentText().isEmpty() && FieldText(unionRow, "ORGANIZED") == u"T")
        IOOrganizedCombo->setCurrentIndex(IOOrganizedCombo->findData(QStringLiteral("T")));
    const bool yes = IOOrganizedCombo->currentText() == u"Yes";
    for (QWidget* detail : std::initializer_list<QWidget*>{OrganizedCombo, ContractorEdit, TimeInTradeEdit, InactiveReasonCombo})
        detail->setEnabled(yes);
    if (!yes)
        return;
    TDataForm* data = DataForm();
    if (!data)
        return;
    const QStringList choices = GetOrganizedItemsForJobClass(data->Database(), FieldText(member, "JOB_CLASS_CODE"));
    const QString current = FieldText(unionRow, "HOW_ORGANIZED");
    QStringList shown;
    for (int i = 0; i < OrganizedCombo->count(); ++i)
        shown << OrganizedCombo->itemText(i);
    // An unchanged list is left alone and keeps its selection. Otherwise the signals are blocked,
    // since clear and addItems move the index and would look like a choice. The stored value is
    // then selected again by its text; one that is not among the choices gives -1, so nothing is
    // selected.
    if (shown != choices) {
        const QSignalBlocker quiet(OrganizedCombo);
        OrganizedCombo->clear();
        OrganizedCombo->addItems(choices);
        OrganizedCombo->setCurrentIndex(OrganizedCombo->findText(current));
    }
}
