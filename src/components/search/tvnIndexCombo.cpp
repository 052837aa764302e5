/*
 * Fills a combo box with the field names of a data set and tags each item FAST or SLOW under
 * PictureRole. Filling is lazy: changing the data source or ShowOnlyFast merely clears filled_,
 * and the next popup rebuilds the list through InitCombo. Until then the old items stay. Derived
 * boxes rely on filling_ to tell index changes made by the refill from the person's own.
 */
#include "components/search/tvnIndexCombo.h"

#include "db/datasets/SQLTextSource.h"
#include "framework/scaling/DPIUtil.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/DataSource.h"

#include <QAbstractItemView>
#include <QPainter>
#include <QPixmap>

namespace {

// The item pictures: a green mark for an indexed field, a red one for the others.
QIcon Picture(bool fast) {
    // Built on the first call and then shared by every combo box; a QPixmap needs the running GUI
    // application, so these cannot be globals.
    static const QIcon fastIcon = [] {
        QPixmap p(12, 12);
        p.fill(Qt::transparent);
        QPainter painter(&p);
        painter.setBrush(QColor(0, 160, 0));
        painter.setPen(Qt::NoPen);
        painter.drawEllipse(1, 1, 10, 10);
        return QIcon(p);
    }();
    static const QIcon slowIcon = [] {
        QPixmap p(12, 12);
        p.fill(Qt::transparent);
        QPainter painter(&p);
        painter.setBrush(QColor(200, 0, 0));
        painter.setPen(Qt::NoPen);
        painter.drawRect(2, 2, 8, 8);
        return QIcon(p);
    }();
    return fast ? fastIcon : slowIcon;
}

}  // namespace

TtvnIndexCombo::TtvnIndexCombo(QWidget* parent) : QComboBox(parent) {}

void TtvnIndexCombo::SetDataSource(TDataSource* dataSource) {
    dataSource_ = dataSource;
    filled_ = false;
}

void TtvnIndexCombo::Notification(TDataSource* removed) {
    if (removed && removed == dataSource_) {
        dataSource_ = nullptr;
        filled_ = false;
    }
}

void TtvnIndexCombo::SetShowOnlyFast(bool on) {
    showOnlyFast_ = on;
    filled_ = false;
}

bool TtvnIndexCombo::SelectedFast() const {
    // The role is asked, not the icon, since a fast-only list has no icons.
    return currentIndex() >= 0 && itemData(currentIndex(), PictureRole).toString() == QLatin1String("FAST");
}

TDataSet* TtvnIndexCombo::DataSet() const { return dataSource_ ? dataSource_->DataSet() : nullptr; }

TDataSetType TtvnIndexCombo::GetDataSetType(TDataSet* dataSet) {
    return ClassifyTvnDataSet(dataSet, QStringLiteral("tvnSearch must use a tvnDataSet"));
}

bool TtvnIndexCombo::InitCombo() {
    TDataSet* ds = DataSet();
    if (!ds)
        throw EDatabaseError(QStringLiteral("No datasource or dataset associated with ") +
                             QString::fromLatin1(metaObject()->className()));
    // Set before clear(), which can already change the current index. Both ways out below reset
    // it, or later choices would be ignored.
    filling_ = true;
    clear();
    try {
        dataSetType_ = GetDataSetType(ds);
        ItvnSQLStatement* statement = SQLStatementOf(ds);
        if (!statement)
            throw EDatabaseError(QStringLiteral("tvnClientDataSets must have an associated Query for indexdropdowns"));
        // A client data set's query has the fields while it is open; otherwise the client data set has
        // the same.
        TDataSet* fieldSource = statement->StatementDataSet().FieldCount() > 0 ? &statement->StatementDataSet() : ds;
        // Take ID (indexed), NAME (plain) and AGE (calculated, not indexed): the list shows ID as
        // FAST and NAME as SLOW and leaves AGE out. With ShowOnlyFast just ID remains.
        const QStringList indexed = statement->IndexedFieldNames();
        for (int i = 0; i < fieldSource->FieldCount(); ++i) {
            const TField* f = fieldSource->Fields()[i];
            const bool fast = indexed.contains(f->FieldName(), Qt::CaseInsensitive);
            if (fast) {
                if (showOnlyFast_)
                    addItem(f->FieldName());
                else
                    addItem(Picture(true), f->FieldName());
                setItemData(count() - 1, QStringLiteral("FAST"), PictureRole);
            } else if (!showOnlyFast_ && f->FieldKind() == fkData) {
                addItem(Picture(false), f->FieldName());
                setItemData(count() - 1, QStringLiteral("SLOW"), PictureRole);
            }
        }
        filled_ = true;
        // Runs with filling_ still true, so an item selected by an override does not count as the
        // person's choice.
        AfterInit();
    } catch (...) {
        filling_ = false;
        throw;
    }
    filling_ = false;
    return true;
}

void TtvnIndexCombo::showPopup() {
    // An empty list is tried again at each opening, even when the last fill succeeded.
    if (!filled_ || count() == 0)
        InitCombo();
    view()->setMinimumWidth(ScaleToZoom(200));
    QComboBox::showPopup();
}
