#pragma once
// TCustomtvnMemberSearchForm: the member search of every screen. Members are found by government
// number, name, middle initial or the quick-search box; "Search &All" includes inactive members
// (otherwise every search adds "INACTIVE_RECORD=F", once); "by S&ound" searches the last name by its
// sound-alike code where the office switched sound search on; "Search Partial SSN" finds a number
// by up to four of its digits anywhere in it. Where the office keeps the numbers enciphered, that
// search needs the full-SSN right and reads the numbers deciphered, for its own transaction only,
// from the attachment's private table.
#include "components/ComponentsExport.h"
#include "components/search/CusttvnSearchMemberGeneric.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TDBPictureEdit;

class OSTRIVO_COMPONENTS_EXPORT TCustomtvnMemberSearchForm : public TTCustomtvnMemberGenericSearchForm {
    Q_OBJECT
public:
    explicit TCustomtvnMemberSearchForm(TtvnDBLookupDlg* owner);

    bool MetaphoneEnabled = false;
    QString ActiveRecordFilter = QStringLiteral("INACTIVE_RECORD=F");
    bool SSNTempTableCreated = false;

    QLabel* SSNLabel;
    TDBPictureEdit* IDEdit;
    TDBPictureEdit* LastNameEdit;
    TDBPictureEdit* FirstNameEdit;
    TDBPictureEdit* MIEdit;
    TDBPictureEdit* SuffixEdit;
    QLineEdit* QuickSearchEdit;
    QCheckBox* SearchAllCBX;
    QCheckBox* SoundCBX;
    QCheckBox* PartialSSNCBX;
    QPushButton* AltInsertButton;
    QPushButton* NoMainGrievantButton;

    // The member set-up, at the end of every show: sound search, masks and quick searches.
    virtual void SetupMemberSearch();
    void SearchBtnClick() override;
    // The SSN edit's mask while "Search Partial SSN" is offered: up to four digits when it is ticked,
    // the full forms otherwise.
    void UpdateSSNMask();

    static inline const QString kFullSSNMask = QStringLiteral("{###-##-####,### ### ###,xxx-xx-####}");
    static inline const QString kPartialSSNMask = QStringLiteral("{#[#][#][#]}");
    static inline const QString kPartialSSNRefusal =
        QStringLiteral("Full SSN Authorization is required to use the \"Search Partial SSN Anywhere\" option");

protected:
    void FormShow() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The member query's SELECT, one column per line.
    void SetMemberStatement(const QStringList& lines);

private:
    // Runs the framework's search with the deciphered numbers in MEMBER_GOV_ID, all in one
    // transaction of the search's connection.
    void SearchWithDecipheredNumbers();
};
