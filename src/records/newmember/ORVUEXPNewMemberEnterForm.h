#pragma once
// TORVUEXPNewMemberEnterForm: the second edition layer of the new-member entry. With duplicate
// numbers allowed a partial SSN (zeros and the last four digits) is enough, and a person who may
// already be on the roll is found by the number's key with the first three letters of each name and
// the birth date; such a possible duplicate flashes and is asked about at OK. It also makes mock
// numbers and knows Canada's SIN.
#include "records/RecordsExport.h"
#include "records/newmember/ORVUNewMemberEnterForm.h"

#include <optional>

class OSTRIVO_RECORDS_EXPORT TORVUEXPNewMemberEnterForm : public TORVUNewMemberEnterForm {
    Q_OBJECT
public:
    TORVUEXPNewMemberEnterForm(TDatabase& database, QWidget* parent = nullptr);

    QLabel* NoteLabel = nullptr;
    QAction* GenerateMockSSNAction = nullptr;

    // The menu item "Generate Mock SSN" of the SSN edit.
    void GenerateMockSSN();
    // The name that `CreateMockSSN` is asked with; unset, the framework's routine.
    std::function<QString(const QString& memberType, bool isSIN)> CreateMockSSNFunction;

    void ShowDuplicateNotice() override;
    bool ConfirmPossibleDuplicate() override;
    bool NeedsDuplicateConfirmation() override;
    void SetStatus() override;
    void ValidateSSN(const QString& text) override;
    void ValidateValue(const QString& value, QWidget* control) override;
    bool UsesSIN() override;
    QString GetDuplicateMessage() override { return QStringLiteral("Possible duplicate member found."); }
    bool IsRequiredControl(QWidget* control) override;

protected:
    void CreateControls() override;
    void PrepareShow() override;
    // The member shown by a possible duplicate: the last-name match, else the first-name match.
    const std::optional<TFoundMember>& DuplicateShown() const;

    QString key_;
    std::optional<TFoundMember> keyFound_;
    std::optional<TFoundMember> lastNameFound_;
    std::optional<TFoundMember> firstNameFound_;
    std::optional<TFoundMember> birthDateFound_;
};
