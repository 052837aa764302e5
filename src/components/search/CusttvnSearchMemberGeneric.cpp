#include "components/search/CusttvnSearchMemberGeneric.h"

#include "db/crypto/SSNUtils.h"

#include <QApplication>
#include <QVariant>
#include <QWidget>

bool MainWindowEncryptedSSN() {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        const QVariant value = window->property("EncryptedSSN");
        if (value.isValid())
            return value.toBool();
    }
    return false;
}

TTCustomtvnMemberGenericSearchForm::TTCustomtvnMemberGenericSearchForm(TtvnDBLookupDlg* owner)
    : TtvnSearchForm(owner) {
    EncryptedSSN = MainWindowEncryptedSSN();
}

void TTCustomtvnMemberGenericSearchForm::EncodeSSNSearchValue(const QString& value, QString& encoded) const {
    encoded = EncryptedSSN && !value.isEmpty() ? SSNHelper().CoderSetSSN(value) : QString();
}
