/*
 * Lets the person enter one criterion per field and turns these into conditions added to the
 * query's WHERE. Execute lists the data fields, runs the window and takes its criteria;
 * ApplyFilter then builds the new statement, swaps it in while the query is closed and runs it.
 * Each rebuild starts from OriginalSQL, not from the last filtered text, so repeated filtering
 * replaces conditions instead of piling them up. Inside the window a single set of edits serves
 * every field, and its contents are copied to and from the per-field list as the selection moves.
 */
#include "components/filter/wwFilterDialog.h"

#include "components/search/tvnSearchCommon.h"
#include "db/access/QuoteRepair.h"
#include "db/access/SqlIdentifier.h"
#include "db/sql/SqlParsingService.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/DataSet.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// One bound is enough for a range. FilterValue is ignored for a range, and the bounds are ignored
// for the other matches.
bool HasValue(const TFieldFilterInfo& c) {
    return c.MatchType == ffmRange ? !(c.MinValue.isEmpty() && c.MaxValue.isEmpty()) : !c.FilterValue.isEmpty();
}

}  // namespace

QString FilterCriterionCondition(const TFieldFilterInfo& c, const QString& column) {
    if (!HasValue(c))
        return {};
    // Without CaseSensitive both sides go to upper case: smi at the start of NAME becomes
    // UPPER(NAME) STARTING WITH 'SMI'.
    const QString left = c.CaseSensitive ? column : QStringLiteral("UPPER(%1)").arg(column);
    auto value = [&](const QString& v) { return QuotedSqlText(c.CaseSensitive ? v : v.toUpper()); };
    QString condition;
    switch (c.MatchType) {
    case ffmStartOfField: condition = QStringLiteral("%1 STARTING WITH %2").arg(left, value(c.FilterValue)); break;
    case ffmAnywhere: condition = QStringLiteral("%1 CONTAINING %2").arg(left, value(c.FilterValue)); break;
    case ffmExact: condition = QStringLiteral("%1 = %2").arg(left, value(c.FilterValue)); break;
    case ffmRange: {
        // A range compares the column itself: numbers and dates are ranged by value, not as text.
        QStringList parts;
        if (!c.MinValue.isEmpty())
            parts << QStringLiteral("%1 >= %2").arg(column, QuotedSqlText(c.MinValue));
        if (!c.MaxValue.isEmpty())
            parts << QStringLiteral("%1 <= %2").arg(column, QuotedSqlText(c.MaxValue));
        // With only a minimum of 10 there is one part and no AND; with 10 and 20 both comparisons
        // are joined.
        condition = parts.join(QStringLiteral(" AND "));
        break;
    }
    }
    // The brackets make NOT cover a whole range: NOT (N >= '10' AND N <= '20') keeps the values
    // outside it, whereas a bare NOT would bind to the first comparison alone.
    if (c.NonMatching)
        condition = QStringLiteral("NOT (%1)").arg(condition);
    return condition;
}

QString BuildFilteredSQL(const QStringList& originalSQL, const TFieldFilterList& criteria, TDataSet* fieldSource) {
    TSqlParsingService parser(false);
    parser.SetSql(originalSQL.join(u'\n'));
    // The two lists run in parallel: the alias at an index belongs to the table name at the same
    // index.
    QStringList names, aliases;
    parser.FillTableList(&names, false);
    parser.FillTableList(&aliases, true);
    for (const TFieldFilterInfo& c : criteria) {
        QString column = c.FieldName;
        if (fieldSource)
            if (const TField* f = fieldSource->FindField(c.FieldName)) {
                const QString origin = f->Origin();
                const int dot = origin.indexOf(u'.');
                // Only an origin with a table part before the dot replaces the field name. For the
                // origin CUSTOMER.NAME in a statement that reads FROM CUSTOMER C, the dot is at 8,
                // the table matches CUSTOMER, and the column becomes C.NAME, because SQL expects
                // the alias once one is given.
                if (dot > 0 && origin.compare(QStringLiteral("NONE"), Qt::CaseInsensitive) != 0) {
                    column = origin;
                    for (int i = 0; i < names.size() && i < aliases.size(); ++i)
                        if (names[i].compare(origin.left(dot), Qt::CaseInsensitive) == 0)
                            column = aliases[i] + origin.mid(dot);
                }
            }
        // The column goes into the statement as bare text, unlike the quoted values, so anything
        // but a plain reference is refused. The check also runs for a criterion without a value.
        if (!IsSqlColumnReference(column))
            throw EDatabaseError(QStringLiteral("Not a plain column name: %1").arg(column));
        const QString condition = FilterCriterionCondition(c, column);
        if (!condition.isEmpty())
            parser.AddCriteria(condition, whereAnd);
    }
    return parser.FixSql();
}

// ---------------------------------------------------------------------------------------------------

TwwFilterDialogForm::TwwFilterDialogForm(QStringList fieldNames, QStringList displayLabels, TFieldFilterList criteria,
                                         TwwFilterDialogOptions options, QWidget* parent)
    : QDialog(parent), names_(std::move(fieldNames)), labels_(std::move(displayLabels)) {
    setWindowTitle(QStringLiteral("Filter"));
    setObjectName(QStringLiteral("wwFilterDialogForm"));
    // Builds all_ in the order of the names, so a row of the list widget is also an index into
    // all_. A criterion whose field is not among the names is dropped.
    for (int i = 0; i < names_.size(); ++i) {
        TFieldFilterInfo info;
        info.FieldName = names_[i];
        info.DisplayLabel = i < labels_.size() ? labels_[i] : names_[i];
        for (const TFieldFilterInfo& c : criteria)
            if (c.FieldName.compare(names_[i], Qt::CaseInsensitive) == 0) {
                info = c;
                // The match ignores case, so the name is put back to the field's own spelling.
                info.FieldName = names_[i];
            }
        all_.push_back(info);
    }

    fields_ = new QListWidget(this);
    fields_->setObjectName(QStringLiteral("FieldList"));
    for (const TFieldFilterInfo& i : all_)
        fields_->addItem(i.DisplayLabel.isEmpty() ? i.FieldName : i.DisplayLabel);
    match_ = new QComboBox(this);
    match_->setObjectName(QStringLiteral("MatchType"));
    // KeepField casts the chosen index straight to TFieldFilterMatch, so the order of these items
    // must follow that enumeration. Range comes last, so leaving it out does not shift the others.
    match_->addItems({QStringLiteral("Start of field"), QStringLiteral("Anywhere in field"), QStringLiteral("Exact match")});
    if (options.Contains(fdShowValueRangeTab))
        match_->addItem(QStringLiteral("Range"));
    value_ = new QLineEdit(this);
    value_->setObjectName(QStringLiteral("ValueEdit"));
    min_ = new QLineEdit(this);
    min_->setObjectName(QStringLiteral("MinEdit"));
    max_ = new QLineEdit(this);
    max_->setObjectName(QStringLiteral("MaxEdit"));
    case_ = new QCheckBox(QStringLiteral("Case sensitive"), this);
    nonMatching_ = new QCheckBox(QStringLiteral("Non-matching records"), this);
    nonMatching_->setVisible(options.Contains(fdShowNonMatching));

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Match:"), match_);
    form->addRow(QStringLiteral("Value:"), value_);
    form->addRow(QStringLiteral("From:"), min_);
    form->addRow(QStringLiteral("To:"), max_);
    form->addRow(case_);
    form->addRow(nonMatching_);
    auto* clear = new QPushButton(QStringLiteral("Clear"), this);
    clear->setObjectName(QStringLiteral("ClearButton"));
    form->addRow(clear);
    auto* row = new QHBoxLayout;
    row->addWidget(fields_);
    row->addLayout(form);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setVisible(options.Contains(fdShowOKCancel));
    auto* outer = new QVBoxLayout(this);
    outer->addLayout(row);
    outer->addWidget(buttons);

    // Saves the edits before closing, since Criteria reads all_ and not the widgets.
    connect(buttons, &QDialogButtonBox::accepted, this, [this] { KeepField(); accept(); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(clear, &QPushButton::clicked, this, &TwwFilterDialogForm::ClearAll);
    // current_ still holds the previous row when KeepField runs, so the old field is saved before
    // ShowField moves on to the new one.
    connect(fields_, &QListWidget::currentRowChanged, this, [this](int r) { KeepField(); ShowField(r); });
    auto keep = [this] { KeepField(); };
    connect(match_, &QComboBox::currentIndexChanged, this, keep);
    connect(match_, &QComboBox::currentIndexChanged, this, [this] { EnableValueEdits(); });
    connect(value_, &QLineEdit::textChanged, this, keep);
    connect(min_, &QLineEdit::textChanged, this, keep);
    connect(max_, &QLineEdit::textChanged, this, keep);
    connect(case_, &QCheckBox::toggled, this, keep);
    connect(nonMatching_, &QCheckBox::toggled, this, keep);
    // Selected only after the connections are made, so that the row handler loads the first field.
    // Its KeepField does nothing here, because current_ is still -1.
    if (!all_.empty())
        fields_->setCurrentRow(0);
    // Needed even after the selection: setting the match box to the index it already has emits no
    // signal, and with no fields nothing is selected.
    EnableValueEdits();
}

void TwwFilterDialogForm::EnableValueEdits() {
    // A range is typed into From and To, every other match into Value.
    const bool range = match_->currentIndex() == ffmRange;
    value_->setEnabled(!range);
    min_->setEnabled(range);
    max_->setEnabled(range);
}

void TwwFilterDialogForm::ShowField(int row) {
    current_ = row;
    if (row < 0 || row >= int(all_.size()))
        return;
    // Filling the widgets fires their change signals. Without this flag the first of them would
    // make KeepField write the previous field's texts into the new row, and the lines below would
    // then show those. EnableValueEdits does not look at the flag and still follows the match box.
    showing_ = true;
    const TFieldFilterInfo& c = all_[size_t(row)];
    // Capped at the last item, because a stored range has no entry when the Range item was left
    // out.
    match_->setCurrentIndex(std::min(int(c.MatchType), match_->count() - 1));
    value_->setText(c.FilterValue);
    min_->setText(c.MinValue);
    max_->setText(c.MaxValue);
    case_->setChecked(c.CaseSensitive);
    nonMatching_->setChecked(c.NonMatching);
    showing_ = false;
}

void TwwFilterDialogForm::KeepField() {
    // A current_ of -1 means no field is chosen, so there is nowhere to save to.
    if (showing_ || current_ < 0 || current_ >= int(all_.size()))
        return;
    TFieldFilterInfo& c = all_[size_t(current_)];
    c.MatchType = TFieldFilterMatch(std::max(0, match_->currentIndex()));
    c.FilterValue = value_->text();
    c.MinValue = min_->text();
    c.MaxValue = max_->text();
    c.CaseSensitive = case_->isChecked();
    c.NonMatching = nonMatching_->isChecked();
}

void TwwFilterDialogForm::ClearAll() {
    for (TFieldFilterInfo& c : all_) {
        c.MatchType = ffmStartOfField;
        c.FilterValue.clear();
        c.MinValue.clear();
        c.MaxValue.clear();
        c.CaseSensitive = false;
        c.NonMatching = false;
    }
    // Reloads the edits from the emptied entry; otherwise the old texts would stay visible and the
    // next change would save them back.
    ShowField(current_);
}

TFieldFilterList TwwFilterDialogForm::Criteria() const {
    TFieldFilterList out;
    for (const TFieldFilterInfo& c : all_)
        if (HasValue(c))
            out.push_back(c);
    return out;
}

// ---------------------------------------------------------------------------------------------------

TwwFilterDialog::TwwFilterDialog(QObject* owner) : QObject(owner) {}

bool TwwFilterDialog::Execute() {
    if (!dataSet_)
        throw EDatabaseError(QStringLiteral("The filter dialog has no data set"));
    QStringList names, labels;
    TDataSet* source = FieldSource();
    for (int i = 0; i < source->FieldCount(); ++i) {
        const TField* f = source->Fields()[i];
        // Calculated and lookup fields have no column of their own in the statement, so they are
        // not offered.
        if (f->FieldKind() != fkData)
            continue;
        names << f->FieldName();
        labels << f->DisplayLabel();
    }
    TwwFilterDialogForm form(names, labels, FieldInfo, Options);
    if (OnShowForm)
        OnShowForm(form);
    // Cancel leaves FieldInfo and the statement untouched.
    if (form.exec() != QDialog::Accepted)
        return false;
    // The list may be empty, in which case ApplyFilter puts the original statement back.
    FieldInfo = form.Criteria();
    ApplyFilter();
    return true;
}

void TwwFilterDialog::ClearFilter() { FieldInfo.clear(); }

void TwwFilterDialog::ApplyFilter() {
    if (!dataSet_)
        throw EDatabaseError(QStringLiteral("The filter dialog has no data set"));
    const TDataSetType type = SearchDataSetType(dataSet_);
    // Taken once and then kept: filtering on A and later on B gives the original plus B, not plus
    // both.
    if (OriginalSQL.isEmpty())
        OriginalSQL = SearchCurrentSQL(*dataSet_);
    // Built before the query is closed, so a refused column name leaves the query as it was.
    const QString filtered =
        FieldInfo.empty() ? OriginalSQL.join(u'\n') : BuildFilteredSQL(OriginalSQL, FieldInfo, FieldSource());
    // A copy of the parameter values, taken before the statement is replaced and assigned
    // afterwards, so the filtered statement runs with the same values.
    const TParams kept(SearchParams(*dataSet_, type));
    dataSet_->Close();
    SetSearchSQL(*dataSet_, filtered.split(u'\n'));
    SearchParams(*dataSet_, type).AssignValues(kept);
    // Only EAbort is swallowed; any other failure of the run reaches the caller.
    try {
        if (OnExecuteSQL)
            OnExecuteSQL(*this);
        else
            dataSet_->Open();
    } catch (const EAbort&) {
        // the handler took over the rest of the work
    }
}
