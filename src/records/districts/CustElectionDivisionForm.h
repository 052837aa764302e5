#pragma once
// "Political Division Entry": the office's division types (a state house, say) on the left and, for
// the current type, its districts on the right. Both lists write each posted or deleted row at once.
// Types are shown and written with their own stored country and state, so a type of another state
// is edited as itself. Removing a district also removes it from the members who had it, in one
// database transaction, as the question promises.
#include "records/RecordsExport.h"
#include "framework/forms/tvnScaledForm.h"

#include <memory>

class QPushButton;
class TDataSource;
class TtvnSQLDataSet;
class TtvnDBGrid;
class TtvnDBNavigator;

class OSTRIVO_RECORDS_EXPORT TCustElectionDivisionForm : public TScaledForm {
    Q_OBJECT
public:
    explicit TCustElectionDivisionForm(QWidget* parent = nullptr);
    ~TCustElectionDivisionForm() override;

    // The statements of the two lists.
    static QString DivisionTypeSQL();
    static QString DivisionSQL();

    TtvnSQLDataSet* DivisionTypeSDS() const { return types_.get(); }
    TtvnSQLDataSet* DivisionSDS() const { return districts_.get(); }

    TtvnDBGrid* DivisionTypeGrid;
    TtvnDBGrid* DivisionGrid;
    TtvnDBNavigator* DivisionTypeNavigator;
    QPushButton* AddTypeButton;
    QPushButton* RemoveTypeButton;
    QPushButton* AddDivisionButton;
    QPushButton* RemoveDivisionButton;
    QPushButton* CloseButton;

    void AddTypeClick();
    void RemoveTypeClick();
    void AddDivisionClick();
    void RemoveDivisionClick();

protected:
    void FormCreate(QObject* sender) override;

private:
    void OpenDataSets();
    // The districts of the current type, read again.
    void ReadDistricts();

    std::unique_ptr<TtvnSQLDataSet> types_;
    std::unique_ptr<TtvnSQLDataSet> districts_;
    std::unique_ptr<TDataSource> typeSource_;
    std::unique_ptr<TDataSource> districtSource_;
};
