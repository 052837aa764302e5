#pragma once
// The classification-code screen: the active job classes with their international-office
// classification, picked from the office's lists; for the first entry of many classes a panel repeats
// the last classification picked or applies it to several classes at once. The last classification
// is kept between openings of the screen.
#include "dues/setup/jobclasses/IODataForm.h"
#include "dues/setup/jobclasses/JobClassRules.h"
#include "entry/EntryExport.h"
#include "framework/forms/Entry.h"

#include <memory>
#include <vector>

class QCheckBox;
class QLabel;
class QPushButton;
class QTableWidget;
class TFieldHelp;
class TtvnDBLookupDlg;

// The classification picked last, kept for the next opening of the screen.
struct OSTRIVO_ENTRY_EXPORT TLastIOClass {
    QString Industry;
    int Category = 0, Class = 0;
    QString Description;
    bool IsSet() const { return !Industry.isEmpty() && Class != 0; }
};

class OSTRIVO_ENTRY_EXPORT TORVUIOJobClassCodeForm : public TEntryForm {
    Q_OBJECT
public:
    explicit TORVUIOJobClassCodeForm(QWidget* owner = nullptr);
    ~TORVUIOJobClassCodeForm() override;

    static const QString kMissingCodesQuestion;
    static TLastIOClass& LastIOClass();

    // True in this layer; the leaf answers from the table.
    virtual bool AllClassesHaveIOCode() { return true; }

    // --- commands
    // "Find": the lookup dialog over code and description; the class chosen becomes the current row.
    void FindClass();
    // The picker for the current class.
    void PickIOClass();
    void RepeatIOClass();
    void SetMultipleIOClasses();
    void ModeChanged();
    QString CurrentKeyValue() const;
    bool LocateClass(const QString& code);

    QPushButton* FindButton;
    QCheckBox* InitialEntryCheck;
    QWidget* InitialEntryPanel;
    QPushButton *RepeatButton, *SetMultipleButton;
    QLabel *LastIndustryLabel, *LastClassLabel;
    QTableWidget* ClassGrid;
    // "Find Job Classification".
    TtvnDBLookupDlg* FindDialog = nullptr;
    // "What is This Field?" on the grid and its classification lookup.
    TFieldHelp* FieldHelp = nullptr;

protected:
    bool CloseQuery() override;
    void LoadClasses();
    void ShowLastIOClass();
    void ApplyToRow(int row, const TLastIOClass& io);

    std::unique_ptr<TJobClassRules> rules_;
    std::unique_ptr<TIODataForm> io_;
    std::vector<TJobClass> classes_;
    bool fullRights_ = false;
};
