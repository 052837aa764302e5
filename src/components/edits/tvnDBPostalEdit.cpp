/*
 * Splits one typed text into a postal code and a plus-four part and keeps both in step with two
 * fields of one data source. Field changes arrive through the link callbacks, are cached in
 * postalCode_ and plusFour_, and are joined again into the shown text. Typing goes the other way:
 * a key press puts the data set in edit mode, and key release, leaving the edit or posting the
 * record calls WriteParts, which parses the text and stores the parts. The updating_ flag stops
 * the edit's own writes from coming back as field changes.
 */
#include "components/edits/tvnDBPostalEdit.h"

#include "platform/data/DataSource.h"
#include "platform/data/Field.h"

#include <QFocusEvent>
#include <QKeyEvent>

TtvnDBPostalEdit::TtvnDBPostalEdit(QWidget* parent) : TPictureMaskEdit(parent) {
    postalLink_.OnDataChange = [this] { PartChanged(postalLink_, postalCode_); };
    plusFourLink_.OnDataChange = [this] {
        if (UsesPlusFour())
            PartChanged(plusFourLink_, plusFour_);
    };
    // Read-only follows the postal field whenever the link becomes active, and an empty edit is
    // refilled from the cached parts.
    postalLink_.OnActiveChange = [this] {
        if (postalLink_.Active()) {
            setReadOnly(postalLink_.Field() && postalLink_.Field()->ReadOnly());
            if (text().isEmpty())
                RebuildText();
        } else {
            clear();
        }
    };
    SetPicture(MaskFor(postalCodeMode_, plusFourMode_));
}

TtvnDBPostalEdit::~TtvnDBPostalEdit() {
    // The hook has to come off first, because RemoveBeforePost compares the data set behind
    // postalLink_, which is gone once the links are detached. The callbacks are dropped before
    // detaching so that no notification reaches a half-destroyed edit.
    RemoveBeforePost();
    for (TPeriodFieldLink* link : {&postalLink_, &plusFourLink_}) {
        link->OnDataChange = nullptr;
        link->OnActiveChange = nullptr;
        link->SetDataSource(nullptr);
    }
}

void TtvnDBPostalEdit::SetDataSource(TDataSource* source) {
    postalLink_.SetDataSource(source);
    plusFourLink_.SetDataSource(source);
    UpdateLengthLimit();
}

void TtvnDBPostalEdit::UpdateLengthLimit() {
    const TField* postal = postalLink_.Field();
    int limit = postal ? postal->TextLimit() : 0;
    // With a 5-character postal field and a 4-character plus-four field the limit is 5 + 1 + 4 =
    // 10. If the plus-four field is missing or has no limit of its own, no total can be given and
    // the limit becomes 0.
    if (limit > 0 && UsesPlusFour() && postalCodeMode_ != pmCanada) {
        const TField* plusFour = plusFourLink_.Field();
        limit = plusFour && plusFour->TextLimit() > 0 ? limit + 1 + plusFour->TextLimit() : 0;
    }
    SetLengthLimit(limit, postal ? postal->DisplayName() : QString());
}

// Canadian mode ignores the plus-four mode. A value outside the enums falls through to an empty
// picture.
QString TtvnDBPostalEdit::MaskFor(TtvnPostalCodeMode postalMode, TtvnPlusFourMode plusFourMode) {
    switch (postalMode) {
    case pmCanada: return QStringLiteral("&#& #&#");
    case pmUSACanada:
        switch (plusFourMode) {
        case pfRequired: return QStringLiteral("{&#& #&#,#####-####}");
        case pfNone: return QStringLiteral("{&#& #&#,#####}");
        case pfOptional: return QStringLiteral("{&#& #&#,{#####[-####]}}");
        }
        break;
    case pmUSA:
        switch (plusFourMode) {
        case pfRequired: return QStringLiteral("#####-####");
        case pfNone: return QStringLiteral("#####");
        case pfOptional: return QStringLiteral("{#####[-####]}");
        }
        break;
    }
    return QString();
}

void TtvnDBPostalEdit::SetPostalCodeMode(TtvnPostalCodeMode mode) {
    postalCodeMode_ = mode;
    UpdateLengthLimit();
    SetPicture(MaskFor(postalCodeMode_, plusFourMode_));
    ShowParts();
}

void TtvnDBPostalEdit::SetPlusFourMode(TtvnPlusFourMode mode) {
    plusFourMode_ = mode;
    UpdateLengthLimit();
    SetPicture(MaskFor(postalCodeMode_, plusFourMode_));
    ShowParts();
}

void TtvnDBPostalEdit::ShowParts() {
    // Whether the plus-four part is shown depends on the modes: read both parts again.
    if (!postalLink_.Active())
        return;
    PartChanged(postalLink_, postalCode_);
    if (UsesPlusFour())
        PartChanged(plusFourLink_, plusFour_);
    else
        plusFour_.clear();
    // Needed after the clear above: the earlier rebuild still appended the old plus-four.
    RebuildText();
}

// Reloads one cached part from its field, or empties it when the link has no field. During
// WriteParts this must do nothing: storing the postal code could otherwise reload plusFour_ from
// its field before the typed value has been stored.
void TtvnDBPostalEdit::PartChanged(TPeriodFieldLink& link, QString& part) {
    if (updating_)
        return;
    part = link.Field() ? link.Field()->Text() : QString();
    RebuildText();
}

void TtvnDBPostalEdit::RebuildText() {
    QString shown = postalCode_;
    // A Canadian code stored without its blank ("K1A0B1") shows as typed: "K1A 0B1".
    if (postalCodeMode_ != pmUSA && shown.size() == 6 && shown[0].isLetter() && shown[1].isDigit() &&
        shown[2].isLetter() && shown[3].isDigit() && shown[4].isLetter() && shown[5].isDigit())
        shown = shown.left(3).toUpper() + u' ' + shown.mid(3).toUpper();
    // A plus-four holding a single blank counts as none, so no dangling dash is shown.
    if (!plusFour_.isEmpty() && plusFour_ != QStringLiteral(" "))
        shown += QStringLiteral("-") + plusFour_;
    // Text that already matches is left alone, so a field notification does not disturb the caret.
    if (text() != shown)
        setText(shown);
}

// Takes the parts by position: "80202-1234" gives "80202" from the first five characters and
// "1234" from index 6 on. Without a dash the plus-four is empty. In the combined mode a leading
// digit marks a US code; other text is kept whole as a Canadian one.
void TtvnDBPostalEdit::ReadText() {
    const QString t = text();
    plusFour_ = t.contains(u'-') ? t.mid(6, 11) : QString();
    switch (postalCodeMode_) {
    case pmUSA: postalCode_ = t.left(5); break;
    case pmCanada: postalCode_ = t; break;
    case pmUSACanada: postalCode_ = !t.isEmpty() && t[0].isDigit() ? t.left(5) : t; break;
    }
}

void TtvnDBPostalEdit::WriteParts() {
    ReadText();
    updating_ = true;
    try {
        // Comparing first keeps the record out of edit mode when someone merely tabs through.
        // Nothing is stored if the link refuses to edit.
        if (TField* field = postalLink_.Field(); field && field->Text() != postalCode_) {
            if (postalLink_.Edit())
                field->SetText(postalCode_);
        }
        if (UsesPlusFour() && postalCodeMode_ != pmCanada) {
            if (TField* field = plusFourLink_.Field()) {
                // An emptied plus-four is stored as null, not as empty text, and a field that is
                // already null is not touched.
                if (plusFour_.trimmed().isEmpty()) {
                    if (!field->IsNull()) {
                        if (plusFourLink_.Edit())
                            field->Clear();
                    }
                } else if (field->Text() != plusFour_) {
                    if (plusFourLink_.Edit())
                        field->SetText(plusFour_);
                }
            }
        }
    } catch (...) {
        // Left set, the flag would make the edit ignore every later field change.
        updating_ = false;
        throw;
    }
    updating_ = false;
}

// Called on each key press, but hooks only once and only when a data set is there.
void TtvnDBPostalEdit::InstallBeforePost() {
    TDataSet* dataSet = postalLink_.DataSet();
    if (beforePostInstalled_ || !dataSet)
        return;
    // Posting while the caret is still here must store what was typed.
    hookedDataSet_ = dataSet;
    previousBeforePost_ = dataSet->BeforePost;
    beforePostInstalled_ = true;
    // The replaced handler runs first, so it sees the fields as they were before this write.
    dataSet->BeforePost = [this](TDataSet& d) {
        if (previousBeforePost_)
            previousBeforePost_(d);
        WriteParts();
    };
}

void TtvnDBPostalEdit::RemoveBeforePost() {
    if (!beforePostInstalled_)
        return;
    // Only while the data set is still the one this edit hooked (and still alive behind the link).
    if (hookedDataSet_ && postalLink_.DataSet() == hookedDataSet_)
        hookedDataSet_->BeforePost = previousBeforePost_;
    beforePostInstalled_ = false;
    hookedDataSet_ = nullptr;
    previousBeforePost_ = nullptr;
}

void TtvnDBPostalEdit::keyPressEvent(QKeyEvent* event) {
    InstallBeforePost();
    UpdateLengthLimit();
    const bool printable = !event->text().isEmpty() && event->text().at(0).isPrint() &&
                           !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    const bool changesText = printable || event->key() == Qt::Key_Backspace;
    if (TDataSet* dataSet = postalLink_.DataSet()) {
        if (changesText || event->key() == Qt::Key_Delete) {
            // The key is swallowed when the data set cannot be modified; otherwise the text would
            // show a change that cannot be stored.
            if (!dataSet->CanModify()) {
                event->accept();
                return;
            }
            const TDataSource* source = postalLink_.DataSource();
            const bool mayEdit = !isReadOnly() || source->AutoEdit || source->State() == dsEdit ||
                                 source->State() == dsInsert;
            // Edit mode is requested before the base class changes the text.
            if (mayEdit)
                postalLink_.Edit();
        }
    }
    TPictureMaskEdit::keyPressEvent(event);
}

void TtvnDBPostalEdit::keyReleaseEvent(QKeyEvent* event) {
    TPictureMaskEdit::keyReleaseEvent(event);
    // The fields follow the text key by key, not just on leaving the edit.
    WriteParts();
}

void TtvnDBPostalEdit::focusOutEvent(QFocusEvent* event) {
    WriteParts();
    TPictureMaskEdit::focusOutEvent(event);
}
