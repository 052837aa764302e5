/*
 * Keeps the chosen sort order as a word rather than a number, through a property saver made afresh
 * for each call. Loading and storing build the same section from the owner's object name, so a
 * stored mode is found again only while that name stays the same. Exceptions derived from
 * std::exception end here: loading answers rsmNone, and storing gives up.
 */
#include "reports/catalogue/ReportSortStore.h"

#include "framework/properties/csPropertySaver.h"

#include <memory>

namespace {

// A name's position is the number of its mode: one function indexes with the mode, another casts
// the index back. Keep the order in step with TtvnReportSortMode, and the loop bound of 4 with the
// length.
const char* const kNames[] = {"rsmNone", "rsmName", "rsmDescription", "rsmFileName"};

std::unique_ptr<TcsPropertySaver> Saver(QObject& owner) {
    auto saver = std::make_unique<TcsPropertySaver>(&owner);
    saver->setObjectName(QStringLiteral("csPropertySaver1"));
    saver->SetAppCompany(QStringLiteral("TVN"));
    saver->SetAppFamily(QStringLiteral("Ostrivo"));
    saver->SetAppName(QStringLiteral("General"));
    saver->SetAutoLoad(csPropertySaverEnums::alNone);
    saver->SetAutoStore(csPropertySaverEnums::asNone);
    return saver;
}

// An owner named "Main" gives the section "Main\tvnReportControl1".
QString Section(QObject& owner) { return owner.objectName() + QStringLiteral("\\tvnReportControl1"); }

}  // namespace

QString ReportSortModeName(TtvnReportSortMode mode) { return QString::fromLatin1(kNames[int(mode)]); }

TtvnReportSortMode LoadReportSortMode(QObject& owner) {
    auto saver = Saver(owner);
    QString text;
    try {
        saver->OpenRegistry();
        saver->ReadProperty(Section(owner), QStringLiteral("ReportSortMode"), text, QString());
        saver->CloseRegistry();
    } catch (const std::exception&) {
        saver->CloseRegistry();
        return rsmNone;
    }
    // Case is ignored; a text matching no name, the empty default included, falls through to
    // rsmNone.
    for (int i = 0; i < 4; ++i)
        if (text.compare(QString::fromLatin1(kNames[i]), Qt::CaseInsensitive) == 0)
            return TtvnReportSortMode(i);
    return rsmNone;
}

void StoreReportSortMode(QObject& owner, TtvnReportSortMode mode) {
    auto saver = Saver(owner);
    try {
        saver->OpenRegistry();
        saver->WriteProperty(Section(owner), QStringLiteral("ReportSortMode"), ReportSortModeName(mode));
        saver->CloseRegistry();
    } catch (const std::exception&) {
        // An unwritable store costs only the remembered order.
        saver->CloseRegistry();
    }
}
