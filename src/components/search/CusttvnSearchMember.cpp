#include "components/search/CusttvnSearchMember.h"

#include "components/edits/DBPictureEdit.h"
#include "components/search/SearchFormSupport.h"
#include "components/search/tvnDBLookupDlg.h"
#include "db/access/NoBDESession.h"
#include "db/access/TransactionScope.h"
#include "db/crypto/SSNUtils.h"
#include "db/sql/tvnQueryComponent.h"
#include "framework/genutil/GenUtilSSN.h"
#include "platform/dialogs/MessageDialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TCustomtvnMemberSearchForm::TCustomtvnMemberSearchForm(TtvnDBLookupDlg* owner)
    : TTCustomtvnMemberGenericSearchForm(owner) {
    // The sound-alike code is selected too: the sound search compares it (the grid hides it).
    SetMemberStatement({QStringLiteral("Select MEMBER.MEMBER_ID,"), QStringLiteral("MEMBER.LAST_NAME,"),
                        QStringLiteral("MEMBER.FIRST_NAME,"), QStringLiteral("MEMBER.MI,"),
                        QStringLiteral("MEMBER.CARD_NUMBER,"), QStringLiteral("MEMBER.MEMBER_TYPE_CODE,"),
                        QStringLiteral("MEMBER.MEMBER_STATUS_CODE,"), QStringLiteral("MEMBER.MEMBER_TABLE_ID,"),
                        QStringLiteral("MEMBER.NAME_SUFFIX,"), QStringLiteral("MEMBER.CITY,"),
                        QStringLiteral("MEMBER.INACTIVE_RECORD,"), QStringLiteral("MEMBER.METAPHONE_LAST_NAME"),
                        QStringLiteral("FROM MEMBER")});
    IDEdit = AddSearchEdit(SearchGroupBox, LocalSearchDataSource, QStringLiteral("SSN"), QStringLiteral("MEMBER_ID"), &SSNLabel);
    IDEdit->setObjectName(QStringLiteral("IDEdit"));
    LastNameEdit = AddSearchEdit(SearchGroupBox, LocalSearchDataSource, QStringLiteral("Last Name"), QStringLiteral("LAST_NAME"));
    FirstNameEdit = AddSearchEdit(SearchGroupBox, LocalSearchDataSource, QStringLiteral("First Name"), QStringLiteral("FIRST_NAME"));
    MIEdit = AddSearchEdit(SearchGroupBox, LocalSearchDataSource, QStringLiteral("MI"), QStringLiteral("MI"));
    SuffixEdit = AddSearchEdit(SearchGroupBox, LocalSearchDataSource, QStringLiteral("Suffix"), QStringLiteral("NAME_SUFFIX"));
    SetSearchRowVisible(SuffixEdit, false);
    // Members are looked up by name first: the form opens with the typing going there, until a
    // search names another control.
    FirstSearchControl = LastNameEdit;

    QuickSearchEdit = new QLineEdit(QuickSearchGroupBox);
    QuickSearchEdit->setObjectName(QStringLiteral("QuickSearchEdit"));
    QuickSearchEdit->setToolTip(QStringLiteral("Enter complete SSN, Book Number, or Last name"));
    static_cast<QFormLayout*>(QuickSearchGroupBox->layout())->addRow(QuickSearchEdit);
    QuickSearchGroupBox->show();

    auto* choices = new QWidget(SearchGroupBox);
    auto* row = new QHBoxLayout(choices);
    row->setContentsMargins(0, 0, 0, 0);
    SearchAllCBX = new QCheckBox(QStringLiteral("Search &All"), choices);
    SearchAllCBX->setObjectName(QStringLiteral("SearchAllCBX"));
    SearchAllCBX->setToolTip(QStringLiteral("Check to include inactive records in search"));
    SoundCBX = new QCheckBox(QStringLiteral("by S&ound"), choices);
    SoundCBX->setObjectName(QStringLiteral("SoundCBX"));
    SoundCBX->hide();
    PartialSSNCBX = new QCheckBox(QStringLiteral("Search Partial SSN"), choices);
    PartialSSNCBX->setObjectName(QStringLiteral("PartialSSNCBX"));
    PartialSSNCBX->hide();
    row->addWidget(SearchAllCBX);
    row->addWidget(SoundCBX);
    row->addWidget(PartialSSNCBX);
    row->addStretch(1);
    AddSearchRow(SearchGroupBox, choices);

    auto* buttons = new QWidget(SearchGroupBox);
    auto* buttonRow = new QHBoxLayout(buttons);
    buttonRow->setContentsMargins(0, 0, 0, 0);
    AltInsertButton = new QPushButton(QStringLiteral("&New"), buttons);
    AltInsertButton->setObjectName(QStringLiteral("AltInsertButton"));
    AltInsertButton->setToolTip(QStringLiteral("Insert a new record"));
    AltInsertButton->hide();
    NoMainGrievantButton = new QPushButton(QStringLiteral("No Main Grievant"), buttons);
    NoMainGrievantButton->setObjectName(QStringLiteral("NoMainGrievantButton"));
    NoMainGrievantButton->setToolTip(
        QStringLiteral("Click to indicate that this record is for multiple people and has no main grievant."));
    NoMainGrievantButton->hide();
    buttonRow->addWidget(AltInsertButton);
    buttonRow->addWidget(NoMainGrievantButton);
    buttonRow->addStretch(1);
    AddSearchRow(SearchGroupBox, buttons);

    connect(AltInsertButton, &QPushButton::clicked, this, [this] {
        try {
            InsertBtnClick();
        } catch (const std::exception& e) {
            ShowMessage(ExceptionMessage(e));
        }
    });
    connect(PartialSSNCBX, &QCheckBox::clicked, this, [this] { UpdateSSNMask(); });
    IDEdit->installEventFilter(this);
}

void TCustomtvnMemberSearchForm::SetMemberStatement(const QStringList& lines) {
    LocalSearchQuery->Close();
    LocalSearchQuery->BeginLoading();
    LocalSearchQuery->SetSQL(lines);
    LocalSearchQuery->OriginalSQL.clear();
    LocalSearchQuery->Loaded();
}

void TCustomtvnMemberSearchForm::FormShow() {
    AltInsertButton->setVisible(LookupDlg() && LookupDlg()->fSearchAndGo);
    TTCustomtvnMemberGenericSearchForm::FormShow();
    SetupMemberSearch();
}

void TCustomtvnMemberSearchForm::SetupMemberSearch() {
    MetaphoneEnabled = SearchBooleanOption(QStringLiteral("SoundSearchEnabled"), false);
    if (MetaphoneEnabled) {
        MetaphoneAuto = SearchBooleanOption(QStringLiteral("SoundSearchAuto"), false);
        NameDataField = QStringLiteral("LAST_NAME");
        MetaphoneDataField = QStringLiteral("METAPHONE_LAST_NAME");
    } else {
        // A form kept from an earlier run forgets a sound search the office has switched off since.
        MetaphoneAuto = false;
        MetaphoneManual = false;
    }
    SoundCBX->setVisible(MetaphoneEnabled);
    const QString memberIdMask = SearchTextOption(QStringLiteral("MemberIDMask"), QString());
    const QString cardMask = SearchTextOption(QStringLiteral("CardMask"), QString());
    // Each quick search once, however often the form is shown.
    for (const auto& [field, mask] : {std::pair{QStringLiteral("MEMBER_ID"), memberIdMask},
                                      std::pair{QStringLiteral("Card_NUMBER"), cardMask},
                                      std::pair{QStringLiteral("LAST_NAME"), QString()}}) {
        const int at = QuickSearches().IndexOf(field);
        if (at < 0)
            AddQuickSearch(field, mask);
        else
            QuickSearches().Item(at).FieldMask = mask;
    }
    UpdateSSNMask();
}

void TCustomtvnMemberSearchForm::UpdateSSNMask() {
    if (PartialSSNCBX->isHidden())
        return;
    IDEdit->SetPicture(PartialSSNCBX->isChecked() ? kPartialSSNMask : kFullSSNMask);
}

bool TCustomtvnMemberSearchForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == IDEdit && event->type() == QEvent::KeyPress && IDEdit->text().isEmpty())
        UpdateSSNMask();
    return TTCustomtvnMemberGenericSearchForm::eventFilter(watched, event);
}

void TCustomtvnMemberSearchForm::SearchBtnClick() {
    MetaphoneManual = MetaphoneEnabled && SoundCBX->isChecked();
    SetExtraCriterion(LookupDlg(), ActiveRecordFilter, !SearchAllCBX->isChecked());
    // Only this search looks for the digits anywhere; the next one without the box is an ordinary one.
    const bool partial = !IDEdit->text().isEmpty() && !PartialSSNCBX->isHidden() && PartialSSNCBX->isChecked();
    SearchPartialSSNAnywhere = partial;
    if (partial && EncryptedSSN) {
        if (!SSNUserIsFullSSNAuthorized()) {
            ShowMessage(kPartialSSNRefusal);
            return;
        }
        SearchWithDecipheredNumbers();
        return;
    }
    TTCustomtvnMemberGenericSearchForm::SearchBtnClick();
}

void TCustomtvnMemberSearchForm::SearchWithDecipheredNumbers() {
    TDatabase* database = Session().FindDatabase(LocalSearchQuery->DatabaseName());
    if (!database)
        throw EDatabaseError(QStringLiteral("The search has no connection named ") + LocalSearchQuery->DatabaseName());
    // The hourglass while the numbers are deciphered; the search itself shows its own.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    bool waiting = true;
    const auto endWait = [&waiting] {
        if (waiting)
            QApplication::restoreOverrideCursor();
        waiting = false;
    };
    try {
        // The numbers exist only inside this transaction: the search reads them before it ends.
        TTransactionScope scope(*database);
        SSNHelper().MakeSSNTable();
        SSNTempTableCreated = true;
        endWait();
        TTCustomtvnMemberGenericSearchForm::SearchBtnClick();
        scope.Commit();
    } catch (...) {
        endWait();
        throw;
    }
}
