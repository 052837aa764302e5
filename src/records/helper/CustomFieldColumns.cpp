/*
 * Works out where custom-field groups stand and lets the user change how many columns a page
 * shows. PlaceCustomFieldColumns depends on its arguments alone, while ChangeColumnCountOnTab
 * asks, checks, stores the option and then updates the caller's count.
 */
#include "records/helper/CustomFieldColumns.h"

#include "platform/dialogs/MessageDialogs.h"
#include "records/options/RecordsOptions.h"

namespace {
constexpr int kColumnWidth = 186;
constexpr int kMaxColumns = 8;
}  // namespace

std::vector<TCustomFieldPlace> PlaceCustomFieldColumns(const std::vector<int>& controls, int onBasic, int onLocal,
                                                       int basicStart, int localStart) {
    std::vector<TCustomFieldPlace> places(controls.size());
    // Next free column per page, indexed by the enum value, so Basic, Local and Spare must stay
    // the first three in that order.
    int used[3] = {0, 0, 0};
    for (size_t i = 0; i < controls.size(); ++i) {
        if (controls[i] <= 1)
            continue;  // hidden
        // The number counts hidden groups too, so hiding one does not push a later group to
        // another page.
        const int number = int(i) + 1;
        const TCustomFieldPage page = number <= onBasic             ? TCustomFieldPage::Basic
                                      : number <= onBasic + onLocal ? TCustomFieldPage::Local
                                                                    : TCustomFieldPage::Spare;
        const int start = page == TCustomFieldPage::Basic ? basicStart + 6 : page == TCustomFieldPage::Local ? localStart + 6 : 8;
        int& column = used[int(page)];
        // With basicStart 10 the second visible basic group gets column 1 and Left 10 + 6 + 186 =
        // 202.
        places[i] = {page, column, start + column * kColumnWidth};
        ++column;
    }
    return places;
}

bool ChangeColumnCountOnTab(int& count, const QString& tabCaption, const QString& optionName) {
    QString value = QString::number(count);
    if (!InputQuery(QStringLiteral("Change number of Custom field Columns"),
                    QStringLiteral("Number of columns to display on ") + tabCaption + QStringLiteral(" Tab:"), value))
        return false;
    // Empty text or "2.5" leaves this false and is refused instead of being taken as 0.
    bool whole = false;
    const int wanted = value.trimmed().toInt(&whole);
    if (!whole || wanted < 0 || wanted > kMaxColumns) {
        MessageDlg(QStringLiteral("The number of columns must be a whole number from 0 to 8."), mtError, TMsgDlgButtons(mbOK));
        return false;
    }
    if (wanted == count)
        return false;
    SetRecordsOption(optionName, QString::number(wanted));
    count = wanted;
    return true;
}
