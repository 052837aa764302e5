#pragma once
// The lookup dialogs' search forms of the set-up screens: "Find Job Classification" over the active
// job classes by code and description, and the contract search by code and description. Each screen
// keeps its own dialog; the forms are registered by class name the first time a screen makes one.
#include "entry/EntryExport.h"
#include "components/search/tvnSearchForm.h"

class TDBPictureEdit;
class TtvnDBLookupDlg;

class OSTRIVO_ENTRY_EXPORT TtvnJobClassSearchForm : public TtvnSearchForm {
    Q_OBJECT
public:
    explicit TtvnJobClassSearchForm(TtvnDBLookupDlg* owner);
    TDBPictureEdit *CodeEdit, *DescriptionEdit;
};

class OSTRIVO_ENTRY_EXPORT TtvnContractSearchForm : public TtvnSearchForm {
    Q_OBJECT
public:
    explicit TtvnContractSearchForm(TtvnDBLookupDlg* owner);
    TDBPictureEdit *CodeEdit, *DescriptionEdit;
};

// A lookup dialog of `screen` that runs the named form and only reports the row chosen.
OSTRIVO_ENTRY_EXPORT TtvnDBLookupDlg* MakeJobClassFindDialog(QObject* screen);
OSTRIVO_ENTRY_EXPORT TtvnDBLookupDlg* MakeContractFindDialog(QObject* screen);
// Runs the dialog; the chosen row's value of `keyField`, empty when nothing was chosen.
OSTRIVO_ENTRY_EXPORT QString RunFindDialog(TtvnDBLookupDlg* dialog, const QString& keyField);
