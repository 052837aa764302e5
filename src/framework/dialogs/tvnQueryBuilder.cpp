#include "framework/dialogs/tvnQueryBuilder.h"

#include "framework/controls/DataAwareBinding.h"
#include "platform/data/DataSet.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/Field.h"

#include <QPlainTextEdit>
#include <QTextEdit>

namespace {

TtvnQueryBuilder::TEngineFactory& Factory() {
    static TtvnQueryBuilder::TEngineFactory factory;
    return factory;
}

bool IsSeparator(QChar c) { return c == u'/' || c == u'\\'; }

QString WithoutLeadingSeparators(const QString& name) {
    qsizetype i = 0;
    while (i < name.size() && IsSeparator(name.at(i)))
        ++i;
    return name.mid(i);
}

}  // namespace

IQueryBuilderEngine::~IQueryBuilderEngine() = default;

void TtvnQueryBuilder::SetEngineFactory(TEngineFactory factory) { Factory() = std::move(factory); }

TtvnQueryBuilder::TtvnQueryBuilder() = default;
TtvnQueryBuilder::~TtvnQueryBuilder() = default;

IQueryBuilderEngine* TtvnQueryBuilder::Engine() {
    if (!engine_ && Factory())
        engine_ = Factory()(*this);
    return engine_.get();
}

namespace {
IQueryBuilderEngine& Require(IQueryBuilderEngine* engine) {
    if (!engine)
        throw EDatabaseError(QStringLiteral("The query designer is not available."));
    return *engine;
}
}  // namespace

bool TtvnQueryBuilder::Activate(const QString& fileName) { return Require(Engine()).Activate(fileName); }
bool TtvnQueryBuilder::MakeAndSaveQuery(const QString& fileName) { return Require(Engine()).MakeAndSaveQuery(fileName); }
QString TtvnQueryBuilder::GetSQLText() { return Require(Engine()).GetSQLText(); }
void TtvnQueryBuilder::GetSQLStrings(QStringList& lines) { Require(Engine()).GetSQLStrings(lines); }
bool TtvnQueryBuilder::TestQuerySQL() { return Require(Engine()).TestQuerySQL(); }

// --- the file-name rules

QString TtvnQueryBuilder::JoinFolder(const QString& folder, const QString& name) {
    if (name.isEmpty() || folder.isEmpty())
        return name;
    const QString rest = WithoutLeadingSeparators(name);
    if (IsSeparator(folder.back()))
        return folder + rest;
    // A folder written with backslashes only keeps its kind of separator.
    const QChar separator = folder.contains(u'\\') && !folder.contains(u'/') ? u'\\' : u'/';
    return folder + separator + rest;
}

QString TtvnQueryBuilder::ActivateFileName(const QString& fileName) const {
    QString name = fileName;
    if (name.isEmpty())
        name = FileNameControl && !FileNameControl->text().isEmpty() ? FileNameControl->text() : fileName_;
    return UsePathInFilename ? name : JoinFolder(QueryFolder, name);
}

QString TtvnQueryBuilder::SQLFileName() const {
    if (FileNameControl && !FileNameControl->text().isEmpty())
        return UsePathInFilename ? FileNameControl->text() : JoinFolder(QueryFolder, FileNameControl->text());
    return fileName_;
}

QString TtvnQueryBuilder::TypedQueryFileName(const QString& typed, const QString& folder) {
    QString name = typed.trimmed();
    const qsizetype cut = std::max(name.lastIndexOf(u'/'), name.lastIndexOf(u'\\'));
    name = name.mid(cut + 1);
    if (name.isEmpty())
        return QString();
    const qsizetype dot = name.lastIndexOf(u'.');
    name = (dot > 0 ? name.left(dot) : name) + QStringLiteral(".mpq");
    return JoinFolder(folder, name);
}

QString TtvnQueryBuilder::ControlFileName(const QString& savedFile) const {
    if (UsePathInFilename || QueryFolder.isEmpty() || !savedFile.startsWith(QueryFolder, Qt::CaseInsensitive))
        return savedFile;
    const QString rest = savedFile.mid(QueryFolder.size());
    const bool startsWithSeparator = !rest.isEmpty() && IsSeparator(rest.front());
    // "/q/sub" is not inside "/q/s": the folder must end where a separator follows.
    if (!IsSeparator(QueryFolder.back()) && !startsWithSeparator)
        return savedFile;
    return startsWithSeparator ? rest.mid(1) : rest;
}

void TtvnQueryBuilder::WriteIntoControl(QWidget* control, const QString& text) {
    if (!control)
        return;
    TDataBinding binding;
    if (ReadDataBinding(control, binding)) {
        if (TField* field = binding.Field()) {
            TDataSet* data = binding.DataSet();
            if (data->State() != dsEdit && data->State() != dsInsert)
                data->Edit();
            field->SetAsString(text);
            return;
        }
    }
    if (auto* line = qobject_cast<QLineEdit*>(control))
        line->setText(text);
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(control))
        plain->setPlainText(text);
    else if (auto* rich = qobject_cast<QTextEdit*>(control))
        rich->setPlainText(text);
    else
        control->setProperty("text", text);
}
