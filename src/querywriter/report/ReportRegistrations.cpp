#include "querywriter/report/ReportRegistrations.h"

#include "querywriter/schema/PersistentObject.h"
#include "querywriter/vocabulary/WordLists.h"

namespace {

// The classes of each start-up step, in order: the writer's controls, the query model, the data
// model, the query editors, the layout surface and the report document.
const char* const kControls[] = {"TmpqSpinEdit", "TmpqSpinButton", "TmpqGauge", "TmpqPageSheet", "TmpqPageControl"};
const char* const kQueryModel[] = {"TmpqJoin",  "TmpqJoinField",   "TmpqDataModelField", "TmpqDataModelTable",
                                   "TmpqModel", "TmpqQuery",       "TmpqQueryTable",     "TmpqQueryValue",
                                   "TmpqQueryFilter", "TmpqPowerQuery"};
const char* const kDataModel[] = {"TmpqDataModel"};
const char* const kEditors[] = {"TmpqJoinsEditor", "TmpqQueryEditor"};
const char* const kLayout[] = {"TMrwLabel", "TMrwMemo", "TMrwShape", "TMrwImage", "TMrwSection", "TMrwGuide", "TMrwLayout"};
const char* const kReport[] = {"TmpqLabel", "TmpqMemo", "TmpqShape", "TmpqImage", "TmpqSection", "TmrwReport"};

QStringList& Names() {
    static QStringList names;
    return names;
}

template <size_t N>
void Register(const char* const (&classes)[N]) {
    for (const char* name : classes) {
        const QString className = QString::fromLatin1(name);
        RegisterClassName(className);
        if (!Names().contains(className))
            Names() << className;
    }
}

QStringList LoadWords(const char* resource) {
    QStringList words;
    LoadWordList(QString::fromLatin1(resource), 0, &words, nullptr);
    return words;
}

}  // namespace

void RegisterReportClasses() {
    static const bool done = [] {
        for (const char* name : kReport)
            RegisterClassName(QString::fromLatin1(name));
        // Named data sets are this system's own addition to the report file, read by the report alone.
        RegisterClassName(QStringLiteral("TmrwPipeline"));
        return true;
    }();
    (void)done;
}

const QStringList& ReportObjectWords() {
    static const QStringList words = LoadWords(kObjectsResource);
    return words;
}

const QStringList& ReportPropertyWords() {
    static const QStringList words = LoadWords(kPropertiesResource);
    return words;
}

void StartQueryWriter() {
    static const bool started = [] {
        Register(kControls);
        Register(kQueryModel);
        // The messages window is made on its first use.
        Keywords();
        Register(kDataModel);
        Register(kEditors);
        Register(kLayout);
        Register(kReport);
        ReportObjectWords();
        ReportPropertyWords();
        return true;
    }();
    (void)started;
}

const QStringList& StartupClassNames() { return Names(); }
