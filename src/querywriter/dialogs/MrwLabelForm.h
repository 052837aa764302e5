#pragma once
// "Choose Label Format": the label stock of one category from "MrwLabel.mlf", of which the user picks
// one. The grid shows the names; its hidden columns hold the category and the record's eight values.
#include "querywriter/QuerywriterExport.h"

#include <QDialog>
#include <QStringList>
#include <functional>

class QComboBox;
class QTableWidget;
class QPushButton;

class OSTRIVO_QUERYWRITER_EXPORT TfrmMrwLabel : public QDialog {
    Q_OBJECT
public:
    explicit TfrmMrwLabel(QWidget* parent = nullptr);

    // The folders searched for the stock file, in order: the program's folder, then the help folder.
    static QStringList& SearchFolders();
    // Shows help topic 43 of the report help (set by the setup form).
    std::function<void()> OnHelp;

    // Reads the chosen category's stock into the grid.
    void CategoryChanged();
    int Category() const;
    void SetCategory(int category);
    // The current stock's row: name, category and the eight values as shown; empty when none is chosen.
    QStringList CurrentRow() const;

    QComboBox* cmbCategory;
    QTableWidget* grdLabels;
    QPushButton* btnOK;
    QPushButton* btnCancel;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
};
