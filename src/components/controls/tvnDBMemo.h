#pragma once
// TtvnDBMemo: a memo bound to one text field of a data source that can open its text in a large
// window ("Edit Memo Field", half the screen) for comfortable editing; the large window edits the same
// field, and what it leaves is taken back into the memo.
#include "components/ComponentsExport.h"
#include "framework/periods/PeriodFieldLink.h"

#include <QPlainTextEdit>
#include <QPointer>
#include <functional>

class TDataSource;
class TField;

class OSTRIVO_COMPONENTS_EXPORT TtvnDBMemo : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit TtvnDBMemo(QWidget* parent = nullptr);
    ~TtvnDBMemo() override;

    TDataSource* DataSource() const { return link_.DataSource(); }
    void SetDataSource(TDataSource* source);
    const QString& DataField() const { return link_.FieldName(); }
    void SetDataField(const QString& name);
    TField* Field() const { return link_.Field(); }

    // Opens the large editing window (only with a data source that has a data set).
    void Edit();
    // The large window while it is shown.
    QDialog* EditWindow() const { return editWindow_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void DataChange();
    void WriteField();
    TPeriodFieldLink link_;
    QPointer<QDialog> editWindow_;
    bool showing_ = false;
};
