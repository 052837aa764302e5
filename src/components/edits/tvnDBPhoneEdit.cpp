/*
 * Handles phone number entry in two forms and offers a dial item in the context menu. One edit
 * shows a single field and builds its picture from the area code mode; the other joins separate
 * area code, prefix, body and extension fields into one text and splits it again when a key is
 * released or focus leaves. Masks are built only after Loaded, which showing the edit calls, so
 * settings made earlier are just stored. The dialer exists only while dialling is enabled.
 */
#include "components/edits/tvnDBPhoneEdit.h"

#include "components/edits/PhoneDialer.h"
#include "platform/data/DataSource.h"
#include "platform/data/Field.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMenu>

namespace {

QString ExtensionHint(int length) {
    return QStringLiteral("For extension, enter x and up to ") + QString::number(length) + QStringLiteral(" digits.");
}

// North American area codes begin with 2 to 9. The size test comes first, so the empty text of a
// cursor or function key never reaches typed[0].
bool IsAreaCodeStartDigit(const QString& typed) {
    return typed.size() == 1 && typed[0] >= u'2' && typed[0] <= u'9';
}

bool IsPrintableKey(const QKeyEvent* event) {
    return !event->text().isEmpty() && event->text().at(0).isPrint() &&
           !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
}

}  // namespace

// --- the dial item

TPhoneDialSupport::~TPhoneDialSupport() {
    SetEnabled(false, {});
}

// Enabling a second time keeps the existing menu and the first number function. The number is
// passed as a function so that it is read when the item is chosen, not when the menu is built.
void TPhoneDialSupport::SetEnabled(bool enabled, std::function<QString()> number) {
    if (enabled) {
        if (menu_)
            return;
        dialer_ = std::make_unique<TPhoneDialer>();
        menu_ = new QMenu(edit_);
        QAction* item = menu_->addAction(QStringLiteral("Dial this number"));
        TPhoneDialer* dialer = dialer_.get();
        // The action holds a bare pointer to the dialer, so the menu must go before the dialer
        // does; the disabling branch below keeps that order.
        QObject::connect(item, &QAction::triggered, menu_, [dialer, number] { dialer->Dial(number()); });
        edit_->setContextMenuPolicy(Qt::CustomContextMenu);
        QMenu* menu = menu_;
        QWidget* edit = edit_;
        popupConnection_ = QObject::connect(edit_, &QWidget::customContextMenuRequested, menu_,
                                            [menu, edit](const QPoint& at) { menu->exec(edit->mapToGlobal(at)); });
        return;
    }
    if (popupConnection_)
        QObject::disconnect(popupConnection_);
    popupConnection_ = {};
    if (menu_) {
        edit_->setContextMenuPolicy(Qt::DefaultContextMenu);
        delete menu_.data();
    }
    dialer_.reset();
}

// --- the phone mask edit

TtvnDBPhoneMaskEdit::TtvnDBPhoneMaskEdit(QWidget* parent) : TDBPictureEdit(parent) {}

TtvnDBPhoneMaskEdit::~TtvnDBPhoneMaskEdit() = default;

void TtvnDBPhoneMaskEdit::SetAreaCodeMode(TtvnAreaCodeMode mode) {
    areaCodeMode_ = mode;
    BuildMask();
}

void TtvnDBPhoneMaskEdit::SetDefaultAreaCode(const QString& areaCode) {
    defaultAreaCode_ = areaCode;
    BuildMask();
}

void TtvnDBPhoneMaskEdit::SetUseExtension(bool use) {
    useExtension_ = use;
    BuildMask();
}

void TtvnDBPhoneMaskEdit::SetDialingEnabled(bool enabled) {
    // The bound field's text is preferred to what the edit shows; the edit's own text serves only
    // when there is no field.
    dial_.SetEnabled(enabled, [this] { return Field() ? Field()->Text() : text(); });
}

void TtvnDBPhoneMaskEdit::DialNumber() {
    if (dial_.Dialer())
        dial_.Dialer()->Dial(Field() ? Field()->Text() : text());
}

void TtvnDBPhoneMaskEdit::Loaded() {
    if (loaded_)
        return;
    // The picture must be saved before BuildMask replaces it, and loaded_ must be set first
    // because BuildMask returns at once without it.
    designPicture_ = Picture();
    loaded_ = true;
    BuildMask();
}

void TtvnDBPhoneMaskEdit::showEvent(QShowEvent* event) {
    Loaded();
    TDBPictureEdit::showEvent(event);
}

void TtvnDBPhoneMaskEdit::FieldBindingChanged() {
    // The extension part depends on the bound field's size.
    BuildMask();
}

// Formats a stored number only when it is plainly ten digits; otherwise it is returned unchanged.
// "12125551234x56" loses its leading 1 and becomes "(212) 555-1234x56", while seven digits, or a
// letter before the "x", leave the stored text as it is.
QString TtvnDBPhoneMaskEdit::ShownText(const QString& stored) const {
    if (!autoMaskEnabled_ || areaCodeMode_ == amNone || stored.isEmpty())
        return stored;
    // Ten digits (after an optional leading 1), then an optional extension after an "x".
    const int x = int(stored.indexOf(u'x', 0, Qt::CaseInsensitive));
    const QString number = x < 0 ? stored : stored.left(x);
    QString digits;
    for (QChar c : number) {
        if (c.isDigit())
            digits += c;
        else if (!QStringLiteral(" ()-.").contains(c))
            return stored;
    }
    if (digits.size() == 11 && digits.startsWith(u'1'))
        digits.remove(0, 1);
    if (digits.size() != 10)
        return stored;
    QString shown = QStringLiteral("(%1) %2-%3").arg(digits.left(3), digits.mid(3, 3), digits.mid(6));
    if (x >= 0)
        shown += QStringLiteral("x") + stored.mid(x + 1).trimmed();
    return shown;
}

void TtvnDBPhoneMaskEdit::BuildMask() {
    if (!loaded_ || !autoMaskEnabled_)
        return;
    QString mask = areaCodeMode_ == amNone ? QStringLiteral("###-####") : QStringLiteral("{1 (,(}###) ###-####");
    extensionLength_ = 0;
    if (useExtension_ && Field() && Field()->Size() >= 16) {
        // "(212) 555-1234" takes 14 characters and the "x" one more, so a field of size 20 leaves
        // room for 5 extension digits. Size 16 is the smallest that holds even one, hence the test
        // above.
        extensionLength_ = Field()->Size() - 15;
        mask += QStringLiteral("[x*") + QString::number(extensionLength_) + QStringLiteral("[#]]");
    }
    SetPicture(mask);

    QString hint;
    switch (areaCodeMode_) {
    case amManualRequired:
        hint = QStringLiteral("Enter 10 digits (###) ###-####. ") +
               QStringLiteral("Area code is required, parentheses and spaces are not required. Initial 1 is optional. ");
        break;
    case amAutoDefault:
        hint = QStringLiteral("Enter 7 digits ###-####, dashes optional. ") + QStringLiteral("(Area code ") +
               defaultAreaCode_ + QStringLiteral(" will be entered automatically). ");
        break;
    case amOptionalDefault:
        hint = QStringLiteral("Enter either 7 digits ###-#### ") + QStringLiteral("(area code ") + defaultAreaCode_ +
               QStringLiteral(" will be automatic), or ") +
               QStringLiteral("use \"(\" or spacebar to start manual area code entry. ");
        break;
    case amNone: hint = QStringLiteral("Enter 7 digits ###-####. Area code not allowed. "); break;
    }
    if (useExtension_)
        hint += ExtensionHint(extensionLength_);
    setToolTip(hint);
}

// Replaces the whole text without going through TypeText, so TextTyped has to be called here. When
// the edit cannot enter editing, the text and caret stay as they were.
void TtvnDBPhoneMaskEdit::TypeReplacement(const QString& newText, int caret) {
    if (!EnsureEditing())
        return;
    setText(newText);
    setCursorPosition(caret);
    TextTyped();
}

void TtvnDBPhoneMaskEdit::keyPressEvent(QKeyEvent* event) {
    if (!autoMaskEnabled_ || areaCodeMode_ == amNone) {
        TDBPictureEdit::keyPressEvent(event);
        return;
    }
    const QString typed = event->text();
    const bool withDefault = areaCodeMode_ == amAutoDefault || areaCodeMode_ == amOptionalDefault;
    if (areaCodeMode_ == amManualRequired) {
        if (IsBlank() && IsAreaCodeStartDigit(typed)) {
            event->accept();
            // The bracket is supplied with the first digit: typing 2 gives "(2" with the caret at
            // 2, behind the digit.
            TypeReplacement(QStringLiteral("(") + typed, 2);
            return;
        }
        TDBPictureEdit::keyPressEvent(event);
        return;
    }
    // The default area code modes.
    if (withDefault && event->key() == Qt::Key_Backspace && !text().isEmpty() && selectedText() == text()) {
        // The base class sees Delete in place of Backspace when the whole text is selected. It
        // receives only this copy, so the original event is accepted here.
        QKeyEvent asDelete(QEvent::KeyPress, Qt::Key_Delete, event->modifiers());
        TDBPictureEdit::keyPressEvent(&asDelete);
        event->accept();
        return;
    }
    // The automatic mode also starts afresh when the whole text is selected; the optional mode
    // does so only when the text is empty.
    const bool startsWithDefault = areaCodeMode_ == amAutoDefault ? IsBlank() : text().isEmpty();
    if (startsWithDefault) {
        const QString areaPart = QStringLiteral("(") + defaultAreaCode_ + QStringLiteral(") ");
        if (IsAreaCodeStartDigit(typed)) {
            event->accept();
            TypeReplacement(areaPart + typed, int(areaPart.size() + 1));
            return;
        }
        // In the automatic mode a blank edit can start only with the default area code: a digit
        // from 2 to 9 follows it, a space writes it alone, and other printable keys are swallowed.
        // The optional mode passes those keys on, so "(" can begin an area code typed by hand.
        if (areaCodeMode_ == amAutoDefault) {
            if (typed == QStringLiteral(" ")) {
                event->accept();
                TypeReplacement(areaPart, int(areaPart.size()));
                return;
            }
            if (IsPrintableKey(event)) {
                event->accept();
                return;
            }
        }
    }
    // Both values are taken before the base class handles the key, as the change could not be
    // recognised afterwards. An area part such as "(212) " is six characters long, so a digit
    // typed at 6 leaves the caret at 7.
    const int caretBefore = cursorPosition();
    const QString textBefore = text();
    TDBPictureEdit::keyPressEvent(event);
    // Right after the filled-in area code the caret moves on past what was typed.
    if ((caretBefore == 6 || caretBefore == 7) && text() != textBefore)
        setCursorPosition(qMin(caretBefore + 1, int(text().size())));
}

// --- the multi-field phone edit

TtvnDBPhoneEdit::TtvnDBPhoneEdit(QWidget* parent) : TPictureMaskEdit(parent) {
    // A change in any of the four part fields updates its stored part and rebuilds the whole text.
    // The display link gets no such handler: its field is written from the parts and never read
    // back into the text.
    areaLink_.OnDataChange = [this] { PartChanged(areaLink_, areaCode_); };
    prefixLink_.OnDataChange = [this] { PartChanged(prefixLink_, prefix_); };
    bodyLink_.OnDataChange = [this] { PartChanged(bodyLink_, body_); };
    extensionLink_.OnDataChange = [this] { PartChanged(extensionLink_, extension_); };
    // The display field decides whether the edit is read-only while its data set is active; when
    // it is not, the edit is emptied.
    displayLink_.OnActiveChange = [this] {
        if (displayLink_.Active())
            setReadOnly(displayLink_.Field() && displayLink_.Field()->ReadOnly());
        else
            clear();
    };
    // The right mask depends on whether the text is empty, so it is chosen again at each change.
    // Setting a picture leaves the text alone, so this does not call itself.
    connect(this, &QLineEdit::textChanged, this, [this] { ChooseMask(); });
}

TtvnDBPhoneEdit::~TtvnDBPhoneEdit() {
    // The handlers refer to this edit, so they are removed before the source is detached;
    // otherwise detaching could call into an object being destroyed.
    for (int i = 0; i < 5; ++i) {
        PartLinks(i)->OnDataChange = nullptr;
        PartLinks(i)->OnActiveChange = nullptr;
        PartLinks(i)->SetDataSource(nullptr);
    }
}

TPeriodFieldLink* TtvnDBPhoneEdit::PartLinks(int i) {
    // The order is a contract: 0 to 3 match the parts array in WriteParts and the loop in
    // SetDataSource, and 4 is the display link, which has its own source.
    TPeriodFieldLink* links[] = {&areaLink_, &prefixLink_, &bodyLink_, &extensionLink_, &displayLink_};
    return links[i];
}

void TtvnDBPhoneEdit::SetDataSource(TDataSource* source) {
    for (int i = 0; i < 4; ++i)
        PartLinks(i)->SetDataSource(source);
    UpdateLengthLimit();
}

// With an extension field limited to 5 characters the text may hold 12 + 1 + 5 = 18. An extension
// field without a limit lifts the limit altogether, as does having neither a display nor an area
// code field to name in the refusal.
void TtvnDBPhoneEdit::UpdateLengthLimit() {
    // "aaa-ppp-bbbb", then "x" and the extension: what ReadText splits into the parts.
    constexpr int kNumberLength = 12;
    const TField* extension = extensionLink_.Field();
    int limit = kNumberLength;
    if (useExtension_ && extension)
        limit = extension->TextLimit() > 0 ? kNumberLength + 1 + extension->TextLimit() : 0;
    const TField* named = displayLink_.Field() ? displayLink_.Field() : areaLink_.Field();
    if (!named)
        limit = 0;
    SetLengthLimit(limit, named ? named->DisplayName() : QString());
}

void TtvnDBPhoneEdit::SetDisplayDataSource(TDataSource* source) {
    displayLink_.SetDataSource(source);
}

void TtvnDBPhoneEdit::SetDataFieldExtension(const QString& name) {
    extensionLink_.SetFieldName(name);
}

void TtvnDBPhoneEdit::SetAreaCodeMode(TtvnAreaCodeMode mode) {
    if (!loaded_ && !modeFromDescription_) {
        // Read from the screen description: the hint given there leads the built one.
        modeFromDescription_ = true;
        designHint_ = toolTip();
    }
    areaCodeMode_ = mode;
    if (loaded_)
        BuildMasks();
}

void TtvnDBPhoneEdit::SetUseExtension(bool use) {
    useExtension_ = use;
    UpdateLengthLimit();
    if (loaded_)
        BuildMasks();
}

void TtvnDBPhoneEdit::SetDialingEnabled(bool enabled) {
    dial_.SetEnabled(enabled, [this] { return displayText_; });
}

void TtvnDBPhoneEdit::DialNumber() {
    if (dial_.Dialer())
        dial_.Dialer()->Dial(displayText_);
}

void TtvnDBPhoneEdit::Loaded() {
    if (loaded_)
        return;
    loaded_ = true;
    BuildMasks();
}

void TtvnDBPhoneEdit::showEvent(QShowEvent* event) {
    Loaded();
    TPictureMaskEdit::showEvent(event);
}

// Only string fields have a size that counts characters. For others the mask gets -1, which leaves
// the count out of the picture, while the hint gets 15 because it must print a number.
int TtvnDBPhoneEdit::ExtensionFieldSize(bool forHint) const {
    const TField* field = extensionLink_.Field();
    if (field && (field->DataType() == TFieldType::ftString || field->DataType() == TFieldType::ftWideString ||
                  field->DataType() == TFieldType::ftFixedChar))
        return field->Size();
    return forHint ? 15 : -1;
}

// Prepares two pictures: the edit mask for a full dashed number and the insert mask for what may
// be typed in a new one. In the automatic mode with an extension size of 5 the insert mask is
// "###-####[x*5[#]]".
void TtvnDBPhoneEdit::BuildMasks() {
    editMask_ = QStringLiteral("###-###-####");
    switch (areaCodeMode_) {
    case amAutoDefault: insertMask_ = QStringLiteral("###-####"); break;
    case amOptionalDefault: insertMask_ = QStringLiteral("[(###) ]###-####"); break;
    default: insertMask_ = QStringLiteral("###-###-####"); break;
    }
    if (useExtension_ && extensionLink_.Field()) {
        const int size = ExtensionFieldSize(false);
        const QString part = QStringLiteral("[x*") + (size < 0 ? QString() : QString::number(size)) + QStringLiteral("[#]]");
        editMask_ += part;
        insertMask_ += part;
    }
    SetPicture(editMask_);
    ChooseMask();
}

// False when both masks are the same, since the picture then says nothing about a shorter form
// being typed.
bool TtvnDBPhoneEdit::UsingInsertMask() const {
    return Picture() == insertMask_ && insertMask_ != editMask_;
}

void TtvnDBPhoneEdit::ChooseMask() {
    if (!loaded_)
        return;
    const TDataSet* dataSet = areaLink_.DataSet();
    const bool inserting = dataSet && dataSet->State() == dsInsert;
    // An empty text or a lone "(" also selects the insert mask, because the bracket that opens a
    // manual area code has no place in the edit mask.
    const bool useInsert = inserting || text().isEmpty() || text() == QStringLiteral("(");
    const QString& wanted = useInsert ? insertMask_ : editMask_;
    if (Picture() != wanted)
        SetPicture(wanted);
    // The hint depends on the picture now in force, so it is built after the choice.
    BuildHint();
}

void TtvnDBPhoneEdit::BuildHint() {
    QString hint;
    if (Picture() == editMask_ || areaCodeMode_ == amManualRequired)
        hint = QStringLiteral("Enter 10 digits ###-###-####, dashes optional. ");
    else if (areaCodeMode_ == amAutoDefault)
        hint = QStringLiteral("Enter 7 digits ###-####, dashes optional. ") + QStringLiteral("(Area code ") +
               defaultAreaCode_ + QStringLiteral(" will be entered automatically). ");
    else if (areaCodeMode_ == amOptionalDefault)
        hint = QStringLiteral("Enter either 7 digits ###-#### ") + QStringLiteral("(area code ") + defaultAreaCode_ +
               QStringLiteral(" will be automatic), or ") + QStringLiteral("use ( to start manual area code entry. ");
    if (useExtension_)
        hint += ExtensionHint(ExtensionFieldSize(true));
    // The hint from the screen description comes first, with a full stop added if it lacks one:
    // "Home phone" becomes "Home phone. " before the built text.
    if (modeFromDescription_ && !designHint_.isEmpty())
        hint = designHint_ + (designHint_.endsWith(u'.') ? QString() : QStringLiteral(". ")) + hint;
    setToolTip(hint);
}

void TtvnDBPhoneEdit::PartChanged(TPeriodFieldLink& link, QString& part) {
    // While WriteParts is storing the parts, a field's notification must not rebuild the text from
    // a mixture of new and old values.
    if (updating_)
        return;
    part = link.Field() ? link.Field()->Text() : QString();
    RebuildText();
}

void TtvnDBPhoneEdit::RebuildText() {
    QString shown = areaCode_;
    if (!prefix_.isEmpty())
        shown += QStringLiteral("-") + prefix_;
    if (!body_.isEmpty())
        shown += QStringLiteral("-") + body_;
    if (useExtension_ && !extension_.isEmpty())
        shown += QStringLiteral("x") + extension_;
    // Setting an equal text would still send the caret to the end, so it is skipped.
    if (text() != shown)
        setText(shown);
}

// Cuts by fixed positions, stepping over the dashes at 3 and 7 and the "x" at 12:
// "212-555-1234x56" gives "212", "555", "1234" and "56". Parts beyond the end of a shorter text
// come out empty.
void TtvnDBPhoneEdit::ReadText() {
    const QString t = text();
    areaCode_ = t.mid(0, 3);
    prefix_ = t.mid(4, 3);
    body_ = t.mid(8, 4);
    extension_ = t.mid(13);
}

// Brings a number typed under the insert mask into the dashed form ReadText expects. With default
// 212, "555-1234" becomes "212-555-1234"; in the optional mode "(415) 555-1234" keeps its own code
// and becomes "415-555-1234". Without a default, "000" stands in.
void TtvnDBPhoneEdit::ApplyDefaultAreaCode() {
    const QString areaCode = defaultAreaCode_.isEmpty() ? QStringLiteral("000") : defaultAreaCode_;
    const QString t = text();
    if (t.isEmpty())
        return;
    if (areaCodeMode_ == amAutoDefault) {
        setText(areaCode + QStringLiteral("-") + t);
    } else if (areaCodeMode_ == amOptionalDefault && UsingInsertMask()) {
        if (!t.startsWith(u'('))
            setText(areaCode + QStringLiteral("-") + t);
        else
            setText(t.mid(1, 3) + QStringLiteral("-") + t.mid(6));
    }
}

void TtvnDBPhoneEdit::WriteParts() {
    ReadText();
    updating_ = true;
    try {
        const QString parts[] = {areaCode_, prefix_, body_, extension_};
        for (int i = 0; i < 4; ++i) {
            TPeriodFieldLink* link = PartLinks(i);
            TField* field = link->Field();
            // Equal values are passed over before Edit is called, so a number that has not changed
            // does not put the data set into editing.
            if (!field || field->Text() == parts[i])
                continue;
            if (link->Edit())
                field->SetText(parts[i]);
        }
        if (TField* display = displayLink_.Field()) {
            // The display field is written only from a complete 3-3-4 number; with a partial one
            // it and displayText_ keep their last values.
            if (areaCode_.size() == 3 && prefix_.size() == 3 && body_.size() == 4) {
                QString formatted = QStringLiteral("(") + areaCode_ + QStringLiteral(") ") + prefix_ +
                                    QStringLiteral("-") + body_;
                if (useExtension_)
                    formatted += QStringLiteral(" x") + extension_;
                displayText_ = formatted;
                if (display->Text() != formatted) {
                    if (displayLink_.Edit())
                        display->SetText(formatted);
                }
            }
        }
    } catch (...) {
        // The flag has to be cleared before the exception goes on, or later field changes would no
        // longer reach the text.
        updating_ = false;
        throw;
    }
    updating_ = false;
}

void TtvnDBPhoneEdit::keyPressEvent(QKeyEvent* event) {
    // Fields can be bound or change after the last computation, so the limit is refreshed before
    // the key is judged against it.
    UpdateLengthLimit();
    if (IsPrintableKey(event) || event->key() == Qt::Key_Backspace) {
        const TDataSource* source = areaLink_.DataSource();
        const bool mayEdit = !isReadOnly() || (source && (source->AutoEdit || source->State() == dsEdit ||
                                                          source->State() == dsInsert));
        // Editing is requested through the area code link before the base class changes the text;
        // the four part links share one source.
        if (mayEdit && source)
            areaLink_.Edit();
    }
    TPictureMaskEdit::keyPressEvent(event);
}

void TtvnDBPhoneEdit::keyReleaseEvent(QKeyEvent* event) {
    TPictureMaskEdit::keyReleaseEvent(event);
    if (text().isEmpty())
        ChooseMask();
    // The press has already changed the text by now, so the fields follow the typing key by key.
    WriteParts();
}

void TtvnDBPhoneEdit::focusOutEvent(QFocusEvent* event) {
    // The area code must be in place before the text is split: "555-1234" cut as it stands would
    // put "555" into the area code.
    ApplyDefaultAreaCode();
    WriteParts();
    TPictureMaskEdit::focusOutEvent(event);
}
