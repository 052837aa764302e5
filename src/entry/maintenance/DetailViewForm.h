#pragma once
// TDetailViewForm ("View Details"): one data set shown read-only in a grid, modal. Its caller sets the
// data set of DataSource1, the caption and the size, then calls ShowModal.
#include "entry/EntryExport.h"
#include "framework/forms/tvnScaledForm.h"

class QPushButton;
class TtvnDataSource;
class TtvnDBGrid;

class OSTRIVO_ENTRY_EXPORT TDetailViewForm : public TScaledForm {
    Q_OBJECT
public:
    explicit TDetailViewForm(QWidget* parent = nullptr);
    ~TDetailViewForm() override;

    TtvnDataSource* DataSource1;
    TtvnDBGrid* DetailGrid;
    QPushButton* CloseButton;
};
