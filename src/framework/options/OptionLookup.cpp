/*
 * Resolves option names through one registered options form and always hands GetOption's caller an
 * item. KnownOption does the lookup; when it finds nothing, GetOption reports the name and returns
 * the shared fallback item.
 */
#include "framework/options/OptionLookup.h"

#include "framework/options/CustMainOption.h"
#include "platform/dialogs/MessageDialogs.h"

#include <QPointer>

namespace {

// The QPointer turns null by itself when the form is destroyed, so later lookups take the
// unknown-name path instead of using a dead form.
QPointer<TCustomMainOptionForm>& GlobalForm() {
    static QPointer<TCustomMainOptionForm> form;
    return form;
}

// The item handed out for unknown names: no owner, no container; emptied before each hand-out.
TtvnOptionItem& FallbackItem() {
    static TtvnOptionItem* item = new TtvnOptionItem(nullptr);
    return *item;
}

TtvnOptionItem* KnownOption(const QString& name) {
    TCustomMainOptionForm* form = GlobalForm();
    if (!form)
        return nullptr;
    // The qualified call goes straight to the base container's lookup, passing by the path check
    // and its messages in TtvnOptions::OptionByName.
    auto* item = qobject_cast<TtvnOptionItem*>(form->Options->TtvnNoFormOptions::OptionByName(name));
    return item ? form->OptionByName(name) : nullptr;
}

}  // namespace

void SetGlobalOptionForm(TCustomMainOptionForm* form) {
    GlobalForm() = form;
}

TCustomMainOptionForm* GlobalOptionForm() {
    return GlobalForm();
}

TtvnOptionItem* GetOption(const QString& name, bool refresh) {
    TtvnOptionItem* item = KnownOption(name);
    if (!item) {
        MessageDlg(QStringLiteral("Programmer error: TtvnOption named ") + name + QStringLiteral(" was not found."),
                   mtError, mbOK);
        TtvnOptionItem& fallback = FallbackItem();
        // The same object serves every unknown name, so whatever an earlier caller stored in it is
        // wiped here.
        fallback.LoadValue(QString());
        fallback.LoadCurrentDefault(QString());
        return &fallback;
    }
    if (refresh)
        item->RefreshCurrentDefault();
    return item;
}

TtvnOptionItem* FindOption(const QString& name) {
    return GetOption(name, false);
}

bool OptionExists(const QString& name) {
    TCustomMainOptionForm* form = GlobalForm();
    return form && form->Options->TtvnNoFormOptions::OptionByName(name);
}

bool GetBooleanOption(const QString& name, bool defaultValue) {
    // Asked first because FindOption would show the error message for an unknown name.
    if (!OptionExists(name))
        return defaultValue;
    return FindOption(name)->AsBoolean();
}
