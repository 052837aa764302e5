#pragma once
// The rows of one rights page of the security form, shown in a Qt view: the rights rows of the page's
// object and sub-object (all of TVN_ROLE_DATA that the form read), restricted to one role (with
// "DEFAULT", and on the Objects page the parent of a sub-role) when the form shows one role, in the
// page's order. Text columns edit the row's role and object; each check box column is one bit of
// FLAGS, and ticking one rebuilds FLAGS from the row's boxes. Every change is written at once through
// the rights data set.
#include "shell/ShellExport.h"
#include "shell/security/RightFlags.h"

#include <QAbstractTableModel>
#include <QString>
#include <vector>

class TQuery;

// What the form shows of the rights: every role or one, and the Objects page's special rows.
struct OSTRIVO_SHELL_EXPORT TRightsView {
    QString oneRole;          // empty: all roles
    QString parentOfOneRole;  // the parent when the one role is a sub-role
    bool hideSpecialItems = true;
};

class OSTRIVO_SHELL_EXPORT TRightsPageModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // `applicationType` is written into new rows ("DUES", ...; empty for none); `hasSuperObjectInt`
    // tells whether the table has SUPEROBJECT_INT.
    TRightsPageModel(TQuery& rights, const TRightsPage& page, const TRightsView& view, const QString& applicationType,
                     bool hasSuperObjectInt, QObject* parent = nullptr);

    const TRightsPage& Page() const { return page_; }
    // Reads the rows again from the data set (after the view or the data changed).
    void Reload();

    // The row's value of a column of the table (ROLE_NAME, OBJECT_NAME, SUBOBJECT_NAME, FLAGS).
    QVariant Value(int row, const QString& column) const;
    // Adds a row of the page (for the one role shown, else `role`) and returns its row, or -1 when it
    // is not shown.
    int AddRow(const QString& role = {}, const QString& objectName = {});
    void DeleteRow(int row);
    // Ticks or clears one box of a row (as a click on it does).
    void SetBox(int row, const QString& boxName, bool ticked);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

private:
    struct Row {
        qint64 bookmark;
        QString role, object, subObject;
        int flags;
    };
    bool Accepts(const Row& row) const;
    QString ColumnOfText(const QString& textColumn) const;
    void WriteField(int row, const QString& column, const QVariant& value);
    int RowOfBookmark(qint64 bookmark) const;

    TQuery& rights_;
    const TRightsPage& page_;
    const TRightsView& view_;
    QString applicationType_;
    bool hasSuperObjectInt_;
    std::vector<Row> rows_;
};

// The ordinal of an application type's text ("DUES" 1, "REFERRAL" 2, "APPRENTICE" 3, else 0).
OSTRIVO_SHELL_EXPORT int ApplicationTypeOrdinal(const QString& applicationType);
