/*
 * Asks the run-time questions of a document in one dialog, a line for each row, with an input
 * control chosen by the row's kind and a "Show All" tick. AskParamsInPrompt fills Rows and
 * DatabaseName before the dialog runs, because the controls are built from them at the first show.
 * Rows, controls_ and checks_ run parallel, so one index reaches a question's data, input and
 * tick. OK reads the controls back into Rows through Answer and checks them; the caller receives
 * them only when IsOK is set. A property saver carries the answers from one run to the next.
 */
#include "querywriter/dialogs/MpqParamsForm.h"

#include "querywriter/dialogs/MpqParamChoices.h"
#include "querywriter/dialogs/MpqParamDateEdit.h"
#include "querywriter/dialogs/MpqParamValueGrid.h"
#include "components/lookup/tvnDBLookupComboDlg.h"
#include "db/access/NoBDEDataSets.h"
#include "db/access/SqlIdentifier.h"
#include "framework/periods/tvnDBPeriodSpin.h"
#include "framework/properties/csPropertySaver.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/Field.h"
#include "platform/data/FormatSettings.h"
#include "querywriter/model/Model.h"
#include "querywriter/sql/PowerQuery.h"
#include "querywriter/vocabulary/MessageBoxes.h"
#include "querywriter/vocabulary/SqlLiterals.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QSpinBox>
#include <QTableWidget>

namespace {

// The period kinds whose answer is a date. "C" is also asked in the period control, but its value
// is passed on as text and not turned into a date.
const QString kPeriodLetters = QStringLiteral("MQ4YFWBS");
const QDate kNoDate = TMpqParamDateEdit::NoDate();
constexpr int kMargin = 3;

bool IsPeriodLetter(const QString& letter) { return letter.size() == 1 && (kPeriodLetters.contains(letter) || letter == u"C"); }
// Several values of these kinds are typed line by line; "L" and "P" questions with several choices
// get a lookup with ticks instead.
bool IsGridKind(const TtvnParamStructure& row) {
    return row.MultipleChoices && (row.ControlType == u"T" || row.ControlType == u"N" || row.ControlType == u"I" ||
                                   row.ControlType == u"D");
}

}  // namespace

TfrmMpqParams::TfrmMpqParams(TmpqPowerQuery* document, QWidget* parent) : TMrwScaledForm(parent), document_(document) {
    setObjectName(QStringLiteral("frmMpqParams"));
    setWindowTitle(QStringLiteral(" Filter Values"));
    setWindowFlags(Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    auto* outer = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    auto* title = new QLabel(QStringLiteral("Enter or accept the following values:"), this);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    left->addWidget(title);
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("ScrollBox"));
    scroll->setWidgetResizable(true);
    auto* panel = new QWidget(scroll);
    panel->setObjectName(QStringLiteral("ControlPanel"));
    rowsLayout_ = new QVBoxLayout(panel);
    rowsLayout_->setContentsMargins(0, 0, 0, 0);
    rowsLayout_->setSpacing(2);
    scroll->setWidget(panel);
    left->addWidget(scroll, 1);
    outer->addLayout(left, 1);

    auto* buttons = new QVBoxLayout;
    const auto button = [&](const QString& text, const char* name, void (TfrmMpqParams::*slot)(), const QString& hint = QString()) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QLatin1String(name));
        b->setToolTip(hint);
        // In a dialog Qt makes an auto-default button the default one while it has the focus; with
        // this off, Enter stays with OK.
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, slot);
        return b;
    };
    QPushButton* ok = button(QStringLiteral("&OK"), "cmdOk", &TfrmMpqParams::cmdOkClick);
    ok->setDefault(true);
    buttons->addWidget(ok);
    buttons->addWidget(button(QStringLiteral("&Cancel"), "cmdCancel", &TfrmMpqParams::cmdCancelClick));
    auto* help = new QPushButton(QStringLiteral("&Help"), this);
    help->setObjectName(QStringLiteral("cmdHelp"));
    help->setAutoDefault(false);
    connect(help, &QPushButton::clicked, this, [this] {
        if (document_ && document_->DataModel)
            document_->DataModel->ShowHelp(mpqHelpQuery, 19);
    });
    buttons->addWidget(help);
    auto* values = new QGroupBox(QStringLiteral("Values: "), this);
    auto* valuesLayout = new QVBoxLayout(values);
    valuesLayout->addWidget(button(QStringLiteral("Defaults"), "cmdReset", &TfrmMpqParams::cmdResetClick,
                                   QStringLiteral("Reset values to original defaults in report template")));
    valuesLayout->addWidget(button(QStringLiteral("Previous"), "cmdPrevious", &TfrmMpqParams::cmdPreviousClick,
                                   QStringLiteral("Use values from the last time you ran this report")));
    valuesLayout->addWidget(button(QStringLiteral("Clear"), "cmdClear", &TfrmMpqParams::cmdClearClick, QStringLiteral("Clear all values")));
    buttons->addWidget(values);
    buttons->addStretch(1);
    outer->addLayout(buttons);

    saver_ = new TcsPropertySaver(this);
    saver_->setObjectName(QStringLiteral("ParamPropertySaver"));
    saver_->SetAppCompany(QStringLiteral("TVN"));
    saver_->SetAppFamily(QStringLiteral("Ostrivo"));
    saver_->SetAppName(QStringLiteral("General"));
    // Loading and storing are both done by hand: the controls do not exist yet at this point, so
    // cmdPreviousClick loads once they are built and the destructor stores.
    saver_->SetAutoLoad(alNone);
    saver_->SetAutoStore(asNone);
    resize(560, 320);
}

TfrmMpqParams::~TfrmMpqParams() {
    // The answers as they stand are the next run's "Previous", after OK and Cancel alike.
    if (built_) {
        // Store reads the properties of the controls, so it has to come before they are deleted. A
        // failure is dropped here because an exception must not leave a destructor.
        try {
            saver_->Store();
        } catch (const std::exception&) {
        }
    }
    // The multi-select lookups go before the private tables they show.
    for (QWidget* control : controls_)
        delete control;
}

// The name is the key under which the saver finds an answer again, so it must come out the same on
// each run. The file name is part of it to keep equally named questions of different documents
// apart. Other characters than ASCII letters, digits and "_" are dropped, as is a digit at the
// very start: "2nd Date" with "a.rpt" gives "ndDatearpt".
QString TfrmMpqParams::ControlNameFor(const QString& paramName, const QString& fileName) {
    const QString text = paramName + fileName;
    QString name;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        const bool letter = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
        if (letter || c == u'_' || (i > 0 && c >= u'0' && c <= u'9'))
            name += c;
    }
    return name;
}

void TfrmMpqParams::FormShow() {
    TMrwScaledForm::FormShow();
    // A later show keeps the controls and what was entered in them.
    if (!built_)
        BuildControls();
}

void TfrmMpqParams::keyPressEvent(QKeyEvent* event) {
    // The key is used up only when there is a data model to show the help; otherwise the base form
    // gets it.
    if (event->key() == Qt::Key_F1 && document_ && document_->DataModel) {
        document_->DataModel->ShowHelp(mpqHelpQuery, 19);
        return;
    }
    TMrwScaledForm::keyPressEvent(event);
}

QWidget* TfrmMpqParams::PlainEdit(const QString& text) {
    auto* edit = new QLineEdit(text);
    return edit;
}

// Null tells BuildControl to fall back to a plain edit. That happens when the table or code field
// is missing or the rows cannot be read. If only the multi-select version fails, LookupSeveral
// returns null and the question goes on as a single-choice list with the rows already read.
QWidget* TfrmMpqParams::LookupList(TtvnParamStructure& row) {
    std::vector<std::pair<QString, QString>> items;
    if (row.TableName.isEmpty() || row.Field1.isEmpty() || !OpenParamLookup(row, DatabaseName, items))
        return nullptr;
    if (row.MultipleChoices) {
        if (auto* several = LookupSeveral(row))
            return several;
    }
    auto* combo = new QComboBox;
    combo->setEditable(false);
    // Without an order from the author the list is sorted here by description; otherwise the order
    // of the query's rows stays.
    if (row.OrderByClause.isEmpty())
        std::sort(items.begin(), items.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
    // The blank entry at index 0 means no answer. A default that is not among the codes makes
    // findData return -1, which the max below turns into this entry.
    combo->addItem(QString(), QString());
    // The list shows the description but carries the code as item data, which is what Answer
    // returns.
    for (const auto& [code, description] : items)
        combo->addItem(row.Field2.isEmpty() ? code : description, code);
    combo->setCurrentIndex(std::max(0, combo->findData(row.ParamValue)));
    return combo;
}

// A table passed in is handed over: callers release their pointer, and tables_ keeps it for the
// life of the form. Null means that the caller will name a database table instead.
TtvnDBLookupComboDlg* TfrmMpqParams::NewSeveral(TClientDataSet* table) {
    auto* several = new TtvnDBLookupComboDlg;
    several->Caption = QStringLiteral("Choose Value(s)");
    several->SetDatabaseName(DatabaseName);
    if (table) {
        several->SetLookupTable(table);
        tables_.emplace_back(table);
    }
    return several;
}

QWidget* TfrmMpqParams::PickSeveral(const TtvnParamStructure& row) {
    TtvnDBLookupComboDlg* several = NewSeveral(MakeChoiceTable(SplitChoiceList(row.ValueList)).release());
    // The key field set below has to be the "Choice" column that MakeChoiceTable creates.
    several->SetKeyFieldName(QStringLiteral("Choice"));
    several->Selected() = QStringList{QStringLiteral("Choice\t35\tChoice\tF"), QStringLiteral("Include\t5\tInclude\tF")};
    several->SetText(row.ParamValue);
    return several;
}

QWidget* TfrmMpqParams::LookupSeveral(TtvnParamStructure& row) {
    TClientDataSet* table = nullptr;
    // A private copy of the rows is needed only for a condition or an order, which the lookup is
    // not given when it reads a table by name.
    if (!row.WhereClause.trimmed().isEmpty() || !row.OrderByClause.trimmed().isEmpty()) {
        try {
            table = CopyLookupRows(row, DatabaseName).release();
        } catch (const std::exception& e) {
            ShowParamLookupProblem(QString::fromUtf8(e.what()), ParamLookupSql(row));
            // The row has to stop being a multiple choice before null is returned, because the
            // caller then builds a list that yields one code.
            AskForOneValue(row);
            return nullptr;
        }
    }
    TtvnDBLookupComboDlg* several = NewSeveral(table);
    several->SetKeyFieldName(row.Field1);
    several->SetDescriptionFieldName(row.Field2);
    if (!row.Field2.isEmpty())
        several->SetDisplayMode(ldmDescription);
    if (table) {
        QStringList& columns = several->Selected();
        if (!row.Field2.isEmpty())
            columns << row.Field2 + QStringLiteral("\t35\tDescription\tF");
        columns << row.Field1 + QStringLiteral("\t15\tCode\tF") << QStringLiteral("Include\t5\tInclude\tF");
    } else {
        // No condition and no order: the lookup reads the table itself.
        several->SetTableName(row.TableName);
    }
    several->SetText(row.ParamValue);
    return several;
}

// Switches both sides to a single value: the row, which decides how the answer is checked, and the
// filters of the document's first query. The filters are changed in the document itself, not in a
// copy.
void TfrmMpqParams::AskForOneValue(TtvnParamStructure& row) {
    row.MultipleChoices = false;
    if (!document_ || document_->GetQueryCount() == 0)
        return;
    // The query itself then asks for one value: its filters of this question lose their "//M".
    TmpqQuery& step = *document_->Query(0);
    // The closing bracket is part of the match, so "[Region]" does not touch a filter on
    // "[Region2]". A filter "[Region]//M" becomes "[Region]".
    const QString head = u'[' + row.ParamName + u']';
    for (int i = 0; i < step.GetValueCount(); ++i)
        for (int k = 0; k < step.Value(i)->GetFilterCount(); ++k) {
            TmpqQueryFilter& filter = *step.Value(i)->Filter(k);
            if (filter.Filter().startsWith(head))
                filter.SetFilter(QString(filter.Filter()).remove(QStringLiteral("//M"), Qt::CaseInsensitive));
        }
}

// Creates the control for one question, sets its default and connects its change signal to Untick.
// `property` must name the property of the chosen class that holds the answer, since the saver
// stores and loads through it. The grid test comes first because "I", "D" and "N" have
// single-value branches further down. The row itself may change here when a lookup fails.
QWidget* TfrmMpqParams::BuildControl(TtvnParamStructure& row, int index) {
    QWidget* control = nullptr;
    QString property = QStringLiteral(".text");
    const QString& kind = row.ControlType;
    if (IsGridKind(row)) {
        auto* grid = new TMpqParamValueGrid(kind);
        connect(grid, &QTableWidget::cellChanged, this, [this, index] { Untick(index); });
        control = grid;
        property = QStringLiteral(".GridChanges");
    } else if (kind == u"L" || (kind == u"P" && row.MultipleChoices)) {
        control = kind == u"P" ? PickSeveral(row) : LookupList(row);
        if (auto* several = qobject_cast<TtvnDBLookupComboDlg*>(control)) {
            connect(several->Edit(), &QLineEdit::textChanged, this, [this, index] { Untick(index); });
            property = QStringLiteral(".Text");
        } else if (auto* combo = qobject_cast<QComboBox*>(control)) {
            connect(combo, &QComboBox::currentIndexChanged, this, [this, index] { Untick(index); });
            property = QStringLiteral(".currentIndex");
        }
    } else if (kind == u"P") {
        auto* combo = new QComboBox;
        combo->setEditable(true);
        combo->addItems(SplitChoiceList(row.ValueList));
        combo->setCurrentText(row.ParamValue);
        connect(combo, &QComboBox::currentTextChanged, this, [this, index] { Untick(index); });
        control = combo;
        property = QStringLiteral(".currentText");
    } else if (kind == u"I") {
        auto* spin = new QSpinBox;
        // A spin box runs from 0 to 99 unless told otherwise and would cut larger or negative
        // defaults to that range.
        spin->setRange(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
        spin->setSingleStep(10);
        // Empty text or text that is no whole number gives 0.
        spin->setValue(row.ParamValue.trimmed().toInt());
        connect(spin, &QSpinBox::valueChanged, this, [this, index] { Untick(index); });
        control = spin;
        property = QStringLiteral(".value");
    } else if (kind == u"D") {
        auto* date = new TMpqParamDateEdit;
        date->SetDateText(row.ParamValue);
        connect(date, &QDateEdit::dateChanged, this, [this, index] { Untick(index); });
        control = date;
        property = QStringLiteral(".DateText");
    } else if (IsPeriodLetter(kind)) {
        auto* spin = new TtvnDBPeriodSpin;
        spin->SetPeriodType(PeriodTypeFromString(kind));
        // With no default the control keeps the value it starts with, and so it does when the text
        // cannot be read as a date.
        if (!row.ParamValue.trimmed().isEmpty()) {
            if (kind == u"C")
                spin->SetValue(row.ParamValue.trimmed());
            else if (const auto date = TextToDate(row.ParamValue.trimmed()))
                spin->SetPeriodDate(*date);
        }
        connect(spin, &QLineEdit::textChanged, this, [this, index] { Untick(index); });
        control = spin;
        property = QStringLiteral(".Value");
    } else if (kind == u"N") {
        auto* edit = new QLineEdit(row.ParamValue);
        // Allows a sign, digits and one point or comma, as in "-12,5". An empty text or a lone
        // sign fits the pattern too, so the answer is still checked at OK.
        edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[-+]?[0-9]*[.,]?[0-9]*")), edit));
        // textEdited comes from the user's typing only; a setText from the program does not raise
        // it.
        connect(edit, &QLineEdit::textEdited, this, [this, index] { Untick(index); });
        control = edit;
    }
    if (!control) {
        // Any other kind, "H" and a lookup that cannot be read are asked in a plain edit.
        auto* edit = new QLineEdit(kind == u"L" ? QString() : row.ParamValue);
        connect(edit, &QLineEdit::textEdited, this, [this, index] { Untick(index); });
        control = edit;
        property = QStringLiteral(".text");
        if (kind == u"L") {
            // From here on the question is an ordinary text, and OK checks it as one. `kind`
            // refers to this same string and changes with it, so nothing below may still test it
            // for "L".
            row.ControlType = QStringLiteral("T");
            row.MultipleChoices = false;
        }
    }
    // The name has to be set before the saver entry below and before BuildControls derives the
    // tick's name from it.
    control->setObjectName(ControlNameFor(row.ParamName, document_ ? document_->FileName : QString()));
    control->setProperty("tag", index);
    if (!property.isEmpty()) {
        QStringList items = saver_->Items();
        // An entry reads object name, dot, property, such as "ndDatearpt.DateText".
        items << control->objectName() + property;
        saver_->SetItems(items);
    }
    return control;
}

// Builds the lines in the order of Rows and then lays the remembered answers over the defaults.
// built_ is set first; it lets the destructor store and keeps FormShow from building twice.
void TfrmMpqParams::BuildControls() {
    built_ = true;
    for (size_t i = 0; i < Rows.size(); ++i) {
        TtvnParamStructure& row = Rows[i];
        auto* line = new QWidget;
        auto* layout = new QHBoxLayout(line);
        layout->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
        auto* label = new QLabel(row.ParamName, line);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        label->setFixedWidth(198);
        label->setContentsMargins(2 * kMargin, 0, 2 * kMargin, 0);
        QWidget* control = BuildControl(row, int(i));
        control->setParent(line);
        auto* check = new QCheckBox(QStringLiteral("Show All"), line);
        check->setObjectName(QStringLiteral("cb") + control->objectName());
        check->setToolTip(QStringLiteral("Show all values of this field."));
        check->setChecked(row.ShowAll);
        // The same flag decides later whether the message about a blank answer mentions "Show
        // All".
        check->setEnabled(!row.HideShowAll);
        check->setFixedWidth(82);
        QStringList items = saver_->Items();
        items << check->objectName() + QStringLiteral(".checked");
        saver_->SetItems(items);
        layout->addWidget(label);
        layout->addWidget(control, 1);
        layout->addWidget(check);
        rowsLayout_->addWidget(line);
        // Both lists grow once per row, together, which keeps their indexes equal to those of
        // Rows. As the tick is added last, a change signal during building finds no entry for its
        // index and Untick ignores it.
        controls_.push_back(control);
        checks_.push_back(check);
    }
    rowsLayout_->addStretch(1);
    // Comes last because loading needs the finished controls and the full list of saver entries.
    cmdPreviousClick();
}

// Giving a value takes back "Show All", which would otherwise stand beside it. Changes made by the
// program are left out through inShow_, so a loaded or reset tick survives.
void TfrmMpqParams::Untick(int index) {
    if (!built_ || inShow_ || index < 0 || size_t(index) >= checks_.size())
        return;
    checks_[size_t(index)]->setChecked(false);
}

void TfrmMpqParams::FocusFirst() {
    if (!controls_.empty())
        controls_.front()->setFocus();
}

// The order of the tests matters: the period control is also a line edit, so it must be recognised
// before the general QLineEdit case, which would return its text without turning it into a date.
// An empty result means that no answer was given.
QString TfrmMpqParams::Answer(int index) const {
    const TtvnParamStructure& row = Rows[size_t(index)];
    QWidget* control = controls_[size_t(index)];
    if (auto* grid = qobject_cast<TMpqParamValueGrid*>(control)) {
        const QString joined = grid->JoinGridValues();
        // The joined list is also put into GridChanges, the property the saver stores for a grid.
        // Typing in the cells does not update it.
        grid->SetGridChanges(joined);
        return joined;
    }
    if (auto* several = qobject_cast<TtvnDBLookupComboDlg*>(control))
        return several->InParameter();
    if (auto* spin = qobject_cast<TtvnDBPeriodSpin*>(control)) {
        if (spin->text().trimmed().isEmpty())
            return QString();
        return row.ControlType == u"C" ? spin->text().trimmed() : DateToText(spin->PeriodDate());
    }
    if (auto* date = qobject_cast<QDateEdit*>(control))
        return date->date() == kNoDate ? QString() : DateToText(date->date());
    if (auto* spin = qobject_cast<QSpinBox*>(control))
        return QString::number(spin->value());
    // A pick list that allows typing answers with its text, a lookup list with the code behind the
    // chosen entry.
    if (auto* combo = qobject_cast<QComboBox*>(control))
        return combo->isEditable() ? combo->currentText() : combo->currentData().toString();
    if (auto* edit = qobject_cast<QLineEdit*>(control))
        return edit->text();
    return QString();
}

// Grids and multi-select lookups are left alone here; ClearControl empties those by their own
// calls and uses this method with an empty text for the rest.
void TfrmMpqParams::SetFromText(int index, const QString& value) {
    QWidget* control = controls_[size_t(index)];
    const TtvnParamStructure& row = Rows[size_t(index)];
    if (qobject_cast<QTableWidget*>(control) || qobject_cast<TtvnDBLookupComboDlg*>(control))
        return;
    if (auto* spin = qobject_cast<TtvnDBPeriodSpin*>(control)) {
        // An empty text becomes "0" for a "C" period. Other periods are left blank, which Answer
        // reads as no answer, and a text that is no date leaves them unchanged.
        if (row.ControlType == u"C")
            spin->SetValue(value.isEmpty() ? QStringLiteral("0") : value);
        else if (value.trimmed().isEmpty())
            spin->setText(QString());
        else if (const auto date = TextToDate(value.trimmed()))
            spin->SetPeriodDate(*date);
    } else if (auto* date = qobject_cast<QDateEdit*>(control)) {
        // Unlike a period, the date picker falls back to no date when the text cannot be read.
        date->setDate(TextToDate(value.trimmed()).value_or(kNoDate));
    } else if (auto* spin = qobject_cast<QSpinBox*>(control)) {
        // A spin box has no blank state, so clearing it gives 0 and its answer is then "0".
        spin->setValue(value.trimmed().toInt());
    } else if (auto* combo = qobject_cast<QComboBox*>(control)) {
        if (combo->isEditable())
            combo->setCurrentText(value);
        else
            combo->setCurrentIndex(std::max(0, combo->findData(value)));
    } else if (auto* edit = qobject_cast<QLineEdit*>(control)) {
        edit->setText(value);
    }
}

void TfrmMpqParams::ClearControl(int index) {
    QWidget* control = controls_[size_t(index)];
    if (auto* grid = qobject_cast<QTableWidget*>(control)) {
        grid->clearContents();
    } else if (auto* several = qobject_cast<TtvnDBLookupComboDlg*>(control)) {
        several->ClearAll();
    } else {
        SetFromText(index, QString());
    }
}

// Takes the questions in order and stops at the first that fails, with the focus on it and the
// dialog still open. A blank answer passes only with "Show All" ticked or when the question has no
// name. The check by kind is left out for "Show All" and for multiple choices, whose answer is a
// whole list and not one value. What is written to Rows on the way stays in the form until IsOK is
// set.
void TfrmMpqParams::cmdOkClick() {
    for (size_t i = 0; i < Rows.size(); ++i) {
        TtvnParamStructure& row = Rows[i];
        try {
            row.ParamValue = Answer(int(i));
        } catch (const std::exception&) {
            // An answer that cannot be read counts as blank and so meets the test below.
            row.ParamValue.clear();
        }
        row.ShowAll = checks_[i]->isChecked();
        if (!IsBlank(row.ParamName) && IsBlank(row.ParamValue) && !row.ShowAll) {
            MessageDlgOnTop(checks_[i]->isEnabled()
                                ? QStringLiteral("Error: The [") + row.ParamName +
                                      QStringLiteral("] parameter cannot be blank unless you check \"Show All\".")
                                : QStringLiteral("Error: The [") + row.ParamName + QStringLiteral("] parameter cannot be blank."),
                            mtError, TMsgDlgButtons(mbOK));
            controls_[i]->setFocus();
            return;
        }
        // An answer must read as its kind before it reaches the statement.
        if (!row.ShowAll && !row.MultipleChoices && !CheckParamValue(row.ParamValue.trimmed(), ParamAnswerType(row.ControlType))) {
            controls_[i]->setFocus();
            return;
        }
    }
    IsOK = true;
    accept();
}

void TfrmMpqParams::cmdCancelClick() {
    IsOK = false;
    reject();
}

void TfrmMpqParams::cmdResetClick() {
    inShow_ = true;
    for (size_t i = 0; i < Rows.size(); ++i) {
        SetFromText(int(i), Rows[i].ParamValue);
        checks_[i]->setChecked(Rows[i].ShowAll);
    }
    inShow_ = false;
    FocusFirst();
}

void TfrmMpqParams::cmdPreviousClick() {
    // Loading sets values and ticks alike. Without this flag, a value loaded after its tick would
    // clear it again through Untick.
    inShow_ = true;
    try {
        saver_->Load();
        // The saver brings back only the GridChanges text of a grid; the lines have to be filled
        // from it afterwards.
        for (QWidget* control : controls_)
            if (auto* grid = qobject_cast<TMpqParamValueGrid*>(control))
                grid->RestoreGridValues();
    } catch (const std::exception&) {
    }
    // Reached after a failed load as well, so that typing can clear the ticks again; the controls
    // then keep what they hold.
    inShow_ = false;
    FocusFirst();
}

// Clears the ticks too, so most questions must be answered anew or set to "Show All" before OK
// accepts them.
void TfrmMpqParams::cmdClearClick() {
    inShow_ = true;
    for (size_t i = 0; i < Rows.size(); ++i) {
        ClearControl(int(i));
        checks_[i]->setChecked(false);
    }
    inShow_ = false;
    FocusFirst();
}

// The form works on its own copy of the rows, so after a cancel the caller's rows are as before,
// including any lookup that was turned into a plain text question. The answers are stored for the
// next run when the form is destroyed on return, whichever way it was closed.
bool AskParamsInPrompt(TmpqPowerQuery& document, std::vector<TtvnParamStructure>& rows) {
    TfrmMpqParams form(&document);
    form.DatabaseName = document.DatabaseName;
    form.Rows = rows;
    form.exec();
    if (form.IsOK)
        rows = form.Rows;
    return form.IsOK;
}
