/*
 * Edits one worksite record through controls bound to WorksiteSDS by way of Source. Address fields
 * are turned into capitals twice: while the user types, in Bind, and again when OK is pressed,
 * just before the record is posted. The dialog closes with acceptance only if the post succeeds.
 * Since the controls hold on to Source, the destructor detaches them before deleting it.
 * TEditWorksiteForm adds the inactive check box to the layout built by the base constructor.
 */
#include "records/employer/EditWorksiteForm.h"

#include "components/edits/DBPictureEdit.h"
#include "platform/data/DataSource.h"
#include "platform/data/Field.h"
#include "platform/dialogs/MessageDialogs.h"
#include "records/controls/DBControls.h"
#include "records/controls/DBLookupCombo.h"
#include "records/entry/RecordScreenHost.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Names the edit and ties it to a field. With upper set, typed text is changed to capitals at
// once. The edit is also the context of the connection, so the handler goes away with it.
void Bind(TDBPictureEdit* edit, TDataSource* source, const QString& field, const QString& name, bool upper) {
    edit->setObjectName(name);
    edit->SetDataSource(source);
    edit->SetDataField(field);
    if (upper)
        QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString& text) {
            // Text already in capitals is left alone, which spares a needless setText. The setText
            // below does not start this handler again, because textEdited is emitted for user
            // edits only.
            if (text != text.toUpper()) {
                // setText moves the caret to the end, so it is saved and put back. Typing "b"
                // after the "MA" of "MAIN" gives "MAbIN" with the caret at 3, and it is still at 3
                // in "MABIN".
                const int caret = edit->cursorPosition();
                edit->setText(text.toUpper());
                edit->setCursorPosition(caret);
            }
        });
}

// Capitals are off unless asked for, as for the worksite code, the description, the phone numbers
// and the dates.
TDBPictureEdit* Bound(QWidget* parent, TDataSource* source, const QString& field, const QString& name, bool upper = false) {
    auto* edit = new TDBPictureEdit(parent);
    Bind(edit, source, field, name, upper);
    return edit;
}

// A location field looked up in its code table, typed in capitals like the rest of the address.
TDBLookupCombo* Looked(QWidget* parent, TDataSource* source, const QString& field, const QString& name,
                       const QString& table, const QString& codeField, const QString& lookupName) {
    auto* combo = new TDBLookupCombo(table, codeField, QString(), parent);
    // Two object names are in play: the combo gets lookupName, and the edit inside it gets name,
    // as a plain bound edit would.
    combo->setObjectName(lookupName);
    Bind(combo->Edit(), source, field, name, true);
    return combo;
}

}  // namespace

// The base class is constructed first, so WorksiteSDS already exists when Source is attached to
// it.
TCustEditWorksiteForm::TCustEditWorksiteForm(QWidget* parent) : TWorksiteDialog(parent), Source(new TDataSource(&WorksiteSDS)) {
    setObjectName(QStringLiteral("EditWorksiteForm"));
    setWindowTitle(QStringLiteral("Edit Worksite Form"));
    // With no close button in the title bar, the user is led to leave through OK or Cancel.
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint & ~Qt::WindowCloseButtonHint);
    auto* layout = new QVBoxLayout(this);
    auto* group = new QGroupBox(QStringLiteral("Worksite Location Details"), this);
    Form = new QFormLayout(group);
    EmployerEdit = Bound(group, Source, QStringLiteral("EMPLOYER_NAME"), QStringLiteral("EmployerEdit"));
    // The employer is shown for reference and can't be changed here.
    EmployerEdit->setEnabled(false);
    Form->addRow(QStringLiteral("Employer"), EmployerEdit);
    WorksiteCodeEdit = Bound(group, Source, QStringLiteral("WORKSITE_CODE"), QStringLiteral("WorksiteCodeEdit"));
    Form->addRow(QStringLiteral("Worksite Code"), WorksiteCodeEdit);
    DescriptionEdit = Bound(group, Source, QStringLiteral("WORKSITE_DESCRIPTION"), QStringLiteral("DescriptionEdit"));
    Form->addRow(QStringLiteral("Worksite Description"), DescriptionEdit);
    Address1Edit = Bound(group, Source, QStringLiteral("ADDRESS_1"), QStringLiteral("Address1Edit"), true);
    Form->addRow(QStringLiteral("Physical Address / P.O. Box"), Address1Edit);
    Address2Edit = Bound(group, Source, QStringLiteral("ADDRESS_2"), QStringLiteral("Address2Edit"), true);
    Form->addRow(QStringLiteral("Apt. / Suite / Bldg. #"), Address2Edit);
    CityEdit = Bound(group, Source, QStringLiteral("CITY"), QStringLiteral("CityEdit"), true);
    Form->addRow(QStringLiteral("City"), CityEdit);
    StateLookup = Looked(group, Source, QStringLiteral("STATE_PROV"), QStringLiteral("StateEdit"), QStringLiteral("STATE"),
                         QStringLiteral("STATE_CODE"), QStringLiteral("StateLookup"));
    StateLookup->SetListOrder(QStringLiteral("COUNTRY_CODE, STATE_CODE"));
    StateLookup->SetColumns({QStringLiteral("STATE_CODE\t6\tState"), QStringLiteral("COUNTRY_CODE\t10\tCountry")});
    // StateEdit is the edit inside the combo and not a separate control, so it lives as long as
    // StateLookup. CountyEdit below is the same.
    StateEdit = StateLookup->Edit();
    StateLabel = new QLabel(QStringLiteral("State"), group);
    Form->addRow(StateLabel, StateLookup);
    ZipEdit = Bound(group, Source, QStringLiteral("ZIP_POSTAL_CODE"), QStringLiteral("ZipEdit"), true);
    ZipLabel = new QLabel(QStringLiteral("Zip"), group);
    Form->addRow(ZipLabel, ZipEdit);
    CountyLookup = Looked(group, Source, QStringLiteral("COUNTY"), QStringLiteral("CountyEdit"), QStringLiteral("COUNTY"),
                          QStringLiteral("COUNTY"), QStringLiteral("CountyLookup"));
    CountyLookup->SetColumns({QStringLiteral("COUNTY\t30\tCounty")});
    CountyEdit = CountyLookup->Edit();
    Form->addRow(QStringLiteral("County"), CountyLookup);
    PhoneEdit = Bound(group, Source, QStringLiteral("PHONE"), QStringLiteral("PhoneEdit"));
    Form->addRow(QStringLiteral("Contact Phone"), PhoneEdit);
    FaxEdit = Bound(group, Source, QStringLiteral("FAX"), QStringLiteral("FaxEdit"));
    Form->addRow(QStringLiteral("Fax"), FaxEdit);
    StartDateEdit = Bound(group, Source, QStringLiteral("WORKSITE_START_DATE"), QStringLiteral("StartDateEdit"));
    Form->addRow(QStringLiteral("Worksite Start Date"), StartDateEdit);
    EndDateEdit = Bound(group, Source, QStringLiteral("WORKSITE_END_DATE"), QStringLiteral("EndDateEdit"));
    Form->addRow(QStringLiteral("Worksite End Date"), EndDateEdit);
    layout->addWidget(group);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    OKButton = new QPushButton(QStringLiteral("OK"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    OKButton->setDefault(true);
    CancelButton = new QPushButton(QStringLiteral("Cancel"), this);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    buttons->addWidget(OKButton);
    buttons->addWidget(CancelButton);
    layout->addLayout(buttons);
    connect(OKButton, &QPushButton::clicked, this, [this] {
        // Errors are caught inside the slot, because Qt does not support exceptions passing
        // through its event loop. After the message the dialog stays open, as accept was not
        // reached, and the user can correct the entry.
        try {
            // Posting makes sense only while a record is being inserted or edited. In any other
            // state OK just closes the dialog. The pass over the address fields is needed even
            // with Bind in place, since textEdited does not fire for text set by the program.
            if (WorksiteSDS.State() == dsInsert || WorksiteSDS.State() == dsEdit) {
                // The location is kept in capitals, however it was typed.
                for (const char* name : {"ADDRESS_1", "ADDRESS_2", "CITY", "STATE_PROV", "ZIP_POSTAL_CODE", "COUNTY"})
                    if (TField* field = WorksiteSDS.FindField(QString::fromLatin1(name)); field && !field->IsNull())
                        field->SetAsString(field->AsString().toUpper());
                WorksiteSDS.Post();
            }
            accept();
        } catch (const std::exception& e) {
            MessageDlg(QString::fromUtf8(e.what()), mtError, TMsgDlgButtons{mbOK});
        }
    });
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
    // Has to come after the labels are created, since it sets their text.
    SetCanada(RecordScreenHost().IsCanada());
}

// The child controls are destroyed later, by the QWidget destructor, when Source is already gone.
// Each one is detached here so that it does not keep a pointer to a deleted source. findChildren
// searches all levels, so it also reaches the edits inside the group box.
TCustEditWorksiteForm::~TCustEditWorksiteForm() {
    for (TDBPictureEdit* edit : findChildren<TDBPictureEdit*>())
        edit->SetDataSource(nullptr);
    // The check box is added by a descendant, but it is still a living child at this point and is
    // found by its type.
    for (TDBCheckBox* check : findChildren<TDBCheckBox*>())
        check->SetDataSource(nullptr);
    // Deleted here, before the base destructor runs, so that it goes while WorksiteSDS still
    // exists.
    delete Source;
}

// Changes the two captions only; the bound fields STATE_PROV and ZIP_POSTAL_CODE are the same for
// both countries.
void TCustEditWorksiteForm::SetCanada(bool canada) {
    StateLabel->setText(canada ? QStringLiteral("PROVINCE") : QStringLiteral("State"));
    ZipLabel->setText(canada ? QStringLiteral("POSTAL CODE") : QStringLiteral("Zip"));
}

// Form and Source are ready once the base constructor has run, so the new row goes below the end
// date.
TEditWorksiteForm::TEditWorksiteForm(QWidget* parent) : TCustEditWorksiteForm(parent) {
    InactiveCheck = new TDBCheckBox(QStringLiteral("Inactive"), this);
    InactiveCheck->setObjectName(QStringLiteral("InactiveCheck"));
    // Bound to the shared Source, so the flag is posted together with the rest of the record and
    // is detached by the base destructor.
    InactiveCheck->SetDataSource(Source);
    InactiveCheck->SetDataField(QStringLiteral("INACTIVE_RECORD"));
    Form->addRow(QString(), InactiveCheck);
}
