#include "db/sql/tvnQueryComponent.h"

#include "platform/data/DatabaseError.h"
#include "platform/dialogs/MessageDialogs.h"

#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QMetaProperty>

namespace {

bool HasScreen() { return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr; }

// The screen cursor for the length of a scope, put back also when the scope ends by an error.
// Without a screen (a tool or a test without a GUI application) it does nothing.
class TScreenCursorScope {
public:
    explicit TScreenCursorScope(Qt::CursorShape shape) : active_(HasScreen()) {
        if (active_)
            QGuiApplication::setOverrideCursor(QCursor(shape));
    }
    ~TScreenCursorScope() {
        if (active_)
            QGuiApplication::restoreOverrideCursor();
    }
    TScreenCursorScope(const TScreenCursorScope&) = delete;
    TScreenCursorScope& operator=(const TScreenCursorScope&) = delete;

private:
    bool active_;
};

// Sets a Boolean published property of a control known only by name (names compare without regard
// to case); a control without it is left alone.
void SetBoolPropertyByName(QObject* control, const char* name, bool value) {
    if (!control)
        return;
    const QMetaObject* meta = control->metaObject();
    const QString wanted = QString::fromLatin1(name);
    for (int i = 0; i < meta->propertyCount(); ++i) {
        QMetaProperty property = meta->property(i);
        if (wanted.compare(QLatin1String(property.name()), Qt::CaseInsensitive) == 0) {
            property.write(control, value);
            return;
        }
    }
}

}  // namespace

TtvnQuery::TtvnQuery(QObject* owner) : QObject(owner) {
    tableInfo_.SqlText = [this] { return SQL().join(QLatin1Char('\n')); };
    tableInfo_.DatabaseName = [this] { return DatabaseName(); };
    tableInfo_.StateAllowsLoading = [this] { return componentState_.IsEmpty(); };
    // The hourglass while the catalog is read; the table info calls back with false also after an
    // error.
    tableInfo_.BusyCursor = [](bool busy) {
        if (!HasScreen())
            return;
        if (busy)
            QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
        else
            QGuiApplication::restoreOverrideCursor();
    };
}

TtvnQuery::~TtvnQuery() { componentState_.Include(csDestroying); }

void TtvnQuery::Loaded() {
    componentState_.Exclude(csLoading);
    SaveMissingOriginals();
}

void TtvnQuery::SetDesigning(bool designing) {
    if (designing)
        componentState_.Include(csDesigning);
    else
        componentState_.Exclude(csDesigning);
}

void TtvnQuery::SetDoReset(bool reset) {
    if (reset && componentState_.Contains(csDesigning))
        Resetall();
}

void TtvnQuery::SaveMissingOriginals() {
    if (OriginalSQL.isEmpty())
        SaveOriginalSQL();
    if (OriginalParams.Count() == 0 && ParamCount() > 0)
        SaveOriginalParams();
}

void TtvnQuery::DoBeforeOpen() {
    if (DoNotOpen)
        Abort();
    SaveMissingOriginals();
    TQuery::DoBeforeOpen();
}

int TtvnQuery::GetSQLRecordCount() {
    // Every connection of the program is an SQL connection, so the server always counts.
    TScreenCursorScope cursor(Qt::BusyCursor);
    return CountSQLRecords(DatabaseName(), SQL().join(QLatin1Char('\n')), ParamCount() > 0 ? &Params() : nullptr);
}

bool TtvnQuery::RegisterSearch(QObject* searchControl) {
    if (searchOn_) {
        if (searchControl == searchComponent_)
            return true;
        MessageDlg(QStringLiteral("Table is already being searched by another control on this application\r"
                                  "Please clear or use the other search"),
                   mtError, mbOK);
        return false;
    }
    searchComponent_ = searchControl;
    searchOn_ = true;
    return true;
}

bool TtvnQuery::RegisterSort(QObject* sortControl) {
    sortObject_ = sortControl;
    sortOn_ = true;
    return true;
}

void TtvnQuery::SetSearchOn(bool on) {
    if (on) {
        searchOn_ = true;
        return;
    }
    // The control may answer EndSearch by switching the search off itself; that inner call has
    // nothing left to do.
    if (endingSearch_)
        return;
    if (searchComponent_) {
        endingSearch_ = true;
        struct Reset {
            bool& flag;
            ~Reset() { flag = false; }
        } reset{endingSearch_};
        SetBoolPropertyByName(searchComponent_, "EndSearch", false);
    }
    // Also without a control (set on directly, or the control is gone): a search that cannot be
    // switched off would refuse every later control.
    searchOn_ = false;
    searchComponent_ = nullptr;
}

void TtvnQuery::SetSortOn(bool on) {
    if (on == sortOn_)
        return;
    sortOn_ = on;
    sortObject_ = nullptr;
}

void TtvnQuery::SetFilterInfo(TFieldFilterList& criteria) const {
    criteria.insert(criteria.end(), savedFilter_.begin(), savedFilter_.end());
}

void TtvnQuery::SetQueryTypeOrdinal(int type) {
    if (type >= int(qtPrimary) && type <= int(qtIntermediate))
        queryType_ = TQueryType(type);
}

void TtvnQuery::SetVisibleRecordTypesBits(int bits) {
    TUpdateStatusSet types;
    for (TUpdateStatus status : {usUnmodified, usModified, usInserted, usDeleted})
        if (bits & (1 << int(status)))
            types.Include(status);
    visibleRecordTypes_ = types;
}
