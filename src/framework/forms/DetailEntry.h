#pragma once
// The base of the screens that edit one record opened from a list or tree. Descendants add the
// record's controls to BasicSheet. A descendant whose record names its rows of people or items by a
// query shows QueryGroup and binds the two query fields: either a saved query file designed with the
// query builder or custom SQL typed by the user, and the form keeps the two from both being filled.
#include "framework/FrameworkExport.h"
#include "framework/forms/Entry.h"
#include "framework/dialogs/tvnQueryBuilder.h"

#include <functional>
#include <memory>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QWidget;
class TDataSet;
class TDataSource;
class TField;
class TRadioGroup;

class OSTRIVO_FRAMEWORK_EXPORT TDetailEntryForm : public TEntryForm {
    Q_OBJECT
public:
    explicit TDetailEntryForm(QWidget* owner = nullptr);
    ~TDetailEntryForm() override;

    enum { qsQueryBuilder = 0, qsCustom = 1 };

    TDataSource& DetailEditSource() { return *detailEditSource_; }
    // The record's query file name and custom SQL fields (empty: not bound).
    QString QueryFileFieldName;
    QString CustomQueryFieldName;
    // The record's key and name fields shown in the top panel.
    QString DBText1FieldName;
    QString DBText2FieldName;
    TtvnQueryBuilder QueryBuilder;
    QString QueryDirectory;  // ends in "/" when not empty
    bool IsClosed = false;
    // Picks a query file in QueryDirectory (filter "Queries (*.mpq)"); empty when cancelled.
    std::function<QString(const QString& folder)> ChooseQueryFile;
    // Edits the custom SQL text; returns false when cancelled.
    std::function<bool(QString& text)> EditCustomQueryText;

    QWidget* TopPanel() const { return topPanel_; }
    QLabel* DBText1() const { return dbText1_; }
    QLabel* DBText2() const { return dbText2_; }
    QPushButton* BitBtn1() const { return bitBtn1_; }
    QPushButton* BitBtn2() const { return bitBtn2_; }
    QTabWidget* PageControl1() const { return pageControl1_; }
    QWidget* BasicSheet() const { return basicSheet_; }
    QGroupBox* QueryGroup() const { return queryGroup_; }
    TRadioGroup* QuerySourceGroup() const { return querySourceGroup_; }
    QLineEdit* QueryFileEdit() const { return queryFileEdit_; }
    QPushButton* BrowseQueryButton() const { return browseQueryButton_; }
    QPushButton* NewQueryButton() const { return newQueryButton_; }
    QPushButton* EditQueryButton() const { return editQueryButton_; }
    QLabel* CustomQueryLabel() const { return customQueryLabel_; }
    QPlainTextEdit* CustomQueryMemo() const { return customQueryMemo_; }

    // --- new virtual operations
    virtual void InitializeQuerySource();
    virtual void ValidateQuerySource();

    // --- handlers
    void QuerySourceGroupClick();
    void BrowseQueryButtonClick();
    void NewQueryButtonClick();
    void EditQueryButtonClick();
    void CustomQueryMemoDblClick();
    void BitBtn1Click();
    void BitBtn2Click();
    // Shows the key, name and query fields' values in their controls.
    void RefreshQueryControls();

protected:
    void FormShow(QObject* sender) override;
    bool CloseQuery() override;
    void FormClose(QObject* sender, TCloseAction& action) override;
    // Posts a pending edit that changed something, cancels one that did not.
    void CheckBrowseMode();

private:
    TDataSet* Record() const;
    TField* QueryFileField() const;
    TField* CustomQueryField() const;
    void SetFieldAndPost(TField* field, const QVariant& value);

    std::unique_ptr<TDataSource> detailEditSource_;
    QWidget* topPanel_ = nullptr;
    QLabel* dbText1_ = nullptr;
    QLabel* dbText2_ = nullptr;
    QPushButton* bitBtn1_ = nullptr;
    QPushButton* bitBtn2_ = nullptr;
    QTabWidget* pageControl1_ = nullptr;
    QWidget* basicSheet_ = nullptr;
    QGroupBox* queryGroup_ = nullptr;
    TRadioGroup* querySourceGroup_ = nullptr;
    QLineEdit* queryFileEdit_ = nullptr;
    QPushButton* browseQueryButton_ = nullptr;
    QPushButton* newQueryButton_ = nullptr;
    QPushButton* editQueryButton_ = nullptr;
    QLabel* customQueryLabel_ = nullptr;
    QPlainTextEdit* customQueryMemo_ = nullptr;
};
