/*
 * Turns typed characters into a growing search text and moves the data set's current row to match
 * it, with a one-shot timer that ends the text after a pause. The search owns its timer and only
 * borrows the rows, which must outlive it. Each printable key other than a space restarts the
 * timer, so the pause counts from the last key.
 */
#include "records/dialogs/TypeAheadSearch.h"

#include "platform/data/DataSet.h"
#include "platform/data/Field.h"

#include <QTimer>

namespace {
class TQtTypeAheadTimer : public ITypeAheadTimer {
public:
    TQtTypeAheadTimer() {
        timer_.setSingleShot(true);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            if (OnTimeout)
                OnTimeout();
        });
    }
    void Start(int ms) override { timer_.start(ms); }
    void Stop() override { timer_.stop(); }

private:
    QTimer timer_;
};
}  // namespace

std::unique_ptr<ITypeAheadTimer> MakeQtTypeAheadTimer() { return std::make_unique<TQtTypeAheadTimer>(); }

TTypeAheadSearch::TTypeAheadSearch(TDataSet& rows, QString codeField, QString toggleField,
                                   std::unique_ptr<ITypeAheadTimer> timer)
    : rows_(rows), codeField_(std::move(codeField)), toggleField_(std::move(toggleField)), timer_(std::move(timer)) {
    timer_->OnTimeout = [this] { currentSearch_.clear(); };
}

bool TTypeAheadSearch::KeyTyped(QChar key) {
    // Tested before isPrint, which also accepts a space; so a space toggles and can never be part
    // of the search.
    if (key == u' ' || key == u'\r' || key == u'\n') {
        Toggle();
        timer_->Stop();
        currentSearch_.clear();
        return true;
    }
    if (!key.isPrint())
        return false;
    currentSearch_ += key;
    timer_->Stop();
    timer_->Start(kForgetMs);
    MoveToNearest();
    return true;
}

void TTypeAheadSearch::Toggle() {
    if (!rows_.Active() || rows_.IsEmpty())
        return;
    TField* field = rows_.FieldByName(toggleField_);
    if (rows_.State() == dsBrowse)
        rows_.Edit();
    field->SetAsBoolean(!field->AsBoolean());
    rows_.Post();
}

void TTypeAheadSearch::MoveToNearest() {
    if (!rows_.Active() || rows_.IsEmpty())
        return;
    // The rows are in code order: the first code at or after the search, else the last row.
    const QString wanted = currentSearch_.toUpper();
    // With A10, B20 and C30, typing b stops at B20, the first not below B; typing d runs off the
    // end and lands on C30.
    for (rows_.First(); !rows_.Eof(); rows_.Next())
        if (rows_.FieldByName(codeField_)->AsString().toUpper() >= wanted)
            return;
    rows_.Last();
}
