/*
 * Keeps three lists in step: a new industry row refills the categories, a new category row refills
 * the classifications, and each refill selects its first row. The items carry their codes under
 * kCodeRole, and Position and the Chosen methods work with those codes rather than with the texts.
 * OK or a double click on a classification accepts the dialog, after which the caller reads the
 * Chosen methods. An event filter on the lists moves the caption highlight along with the focus.
 */
#include "entry/setup/jobclasses/IOJobClassLookupDlg.h"

#include "entry/setup/jobclasses/DialogButtons.h"
#include "dues/setup/jobclasses/IODataForm.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Industry items hold a text code under this role, category and classification items a number;
// Position compares with the same types.
constexpr int kCodeRole = Qt::UserRole;

QListWidget* List(QWidget* parent, const char* name) {
    auto* list = new QListWidget(parent);
    list->setObjectName(QString::fromLatin1(name));
    return list;
}

QLabel* Caption(QWidget* parent, const QString& text) {
    auto* label = new QLabel(text, parent);
    // A label does not fill its background by default, so without this the blue set in
    // PaintCaptions would not show.
    label->setAutoFillBackground(true);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

}  // namespace

TIOJobClassLookupDlg::TIOJobClassLookupDlg(TIODataForm& data, QWidget* parent) : TScaledForm(parent), data_(data) {
    setObjectName(QStringLiteral("IOJobClassLookupDlg"));
    setWindowTitle(QStringLiteral("IO Job Classification Lookup"));
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    IndustryCaption = Caption(this, QStringLiteral("Industry"));
    CategoryCaption = Caption(this, QStringLiteral("Category"));
    ClassCaption = Caption(this, QStringLiteral("Job Classification"));
    IndustryList = List(this, "IndustryList");
    CategoryList = List(this, "CategoryList");
    ClassList = List(this, "ClassList");
    grid->addWidget(IndustryCaption, 0, 0);
    grid->addWidget(CategoryCaption, 0, 1);
    grid->addWidget(ClassCaption, 0, 2);
    grid->addWidget(IndustryList, 1, 0);
    grid->addWidget(CategoryList, 1, 1);
    grid->addWidget(ClassList, 1, 2);
    layout->addLayout(grid, 1);
    layout->addWidget(new QLabel(QStringLiteral("Hint: Double-Click on Job Classification to Select and Close form"), this));
    // The false keeps the helper from wiring OK straight to accept; OK is connected below with a
    // check that something is chosen.
    setup_screens::AddOkCancelRow(this, layout, OKButton, CancelButton, false);

    for (const TIOIndustry& industry : data_.Industries()) {
        auto* item = new QListWidgetItem(industry.Description, IndustryList);
        item->setData(kCodeRole, industry.Code);
    }
    connect(IndustryList, &QListWidget::currentRowChanged, this, [this] { FillCategories(); });
    connect(CategoryList, &QListWidget::currentRowChanged, this, [this] { FillClasses(); });
    connect(ClassList, &QListWidget::itemDoubleClicked, this, [this] { accept(); });
    connect(OKButton, &QPushButton::clicked, this, [this] {
        if (HasChoice())
            accept();
    });
    for (QListWidget* list : {IndustryList, CategoryList, ClassList})
        list->installEventFilter(this);
    // This selection fills the other two lists through the handlers, so it has to follow the
    // connects. With no industries all lists stay empty and OK does nothing.
    if (IndustryList->count() > 0)
        IndustryList->setCurrentRow(0);
    // No focus event has arrived yet, so the first highlight is painted by hand.
    PaintCaptions(IndustryList);
    resize(720, 360);
}

void TIOJobClassLookupDlg::FillCategories() {
    CategoryList->clear();
    if (QListWidgetItem* industry = IndustryList->currentItem())
        for (const TIOCategory& category : data_.Categories(industry->data(kCodeRole).toString())) {
            auto* item = new QListWidgetItem(category.Description, CategoryList);
            item->setData(kCodeRole, category.Code);
        }
    if (CategoryList->count() > 0)
        CategoryList->setCurrentRow(0);
    // An industry without categories leaves no row to select, so this call makes sure that the
    // classifications of the previous industry go away too.
    FillClasses();
}

void TIOJobClassLookupDlg::FillClasses() {
    ClassList->clear();
    QListWidgetItem* industry = IndustryList->currentItem();
    QListWidgetItem* category = CategoryList->currentItem();
    // While the categories are cleared or missing there is no current one, and the class list
    // stays empty.
    if (industry && category)
        for (const TIOClassification& c : data_.Classifications(industry->data(kCodeRole).toString(), category->data(kCodeRole).toInt())) {
            auto* item = new QListWidgetItem(c.Description, ClassList);
            item->setData(kCodeRole, c.Code);
        }
    if (ClassList->count() > 0)
        ClassList->setCurrentRow(0);
}

// Works from left to right, because each selection refills the next list before the next code is
// looked for. With industry "B", category 3 and class 7, choosing "B" loads its categories,
// choosing 3 loads its classes, and then 7 can be found. A code that is not found leaves the row
// as it was, which after a refill is the first one.
void TIOJobClassLookupDlg::Position(const QString& industry, int category, int classification) {
    if (industry.isEmpty())
        return;
    const auto select = [](QListWidget* list, const QVariant& code) {
        for (int i = 0; i < list->count(); ++i)
            if (list->item(i)->data(kCodeRole) == code) {
                list->setCurrentRow(i);
                return;
            }
    };
    select(IndustryList, industry);
    select(CategoryList, category);
    select(ClassList, classification);
}

// All three lists need a current row; otherwise the getters below answer with empty text or 0.
bool TIOJobClassLookupDlg::HasChoice() const { return IndustryList->currentItem() && CategoryList->currentItem() && ClassList->currentItem(); }
QString TIOJobClassLookupDlg::ChosenIndustry() const { return HasChoice() ? IndustryList->currentItem()->data(kCodeRole).toString() : QString(); }
int TIOJobClassLookupDlg::ChosenCategory() const { return HasChoice() ? CategoryList->currentItem()->data(kCodeRole).toInt() : 0; }
int TIOJobClassLookupDlg::ChosenClass() const { return HasChoice() ? ClassList->currentItem()->data(kCodeRole).toInt() : 0; }
// The description is asked from data_ by the three codes, not read off the list row.
QString TIOJobClassLookupDlg::ChosenDescription() const {
    return HasChoice() ? data_.Description(ChosenIndustry(), ChosenCategory(), ChosenClass()) : QString();
}

bool TIOJobClassLookupDlg::eventFilter(QObject* watched, QEvent* event) {
    // Just the arrival of focus counts, so the list entered last keeps its highlight when the
    // focus moves on to a button. The event is still passed on, and the list handles it as usual.
    if (event->type() == QEvent::FocusIn)
        PaintCaptions(qobject_cast<QListWidget*>(watched));
    return TScaledForm::eventFilter(watched, event);
}

void TIOJobClassLookupDlg::PaintCaptions(QListWidget* focused) {
    const std::pair<QLabel*, QListWidget*> pairs[] = {{IndustryCaption, IndustryList}, {CategoryCaption, CategoryList}, {ClassCaption, ClassList}};
    for (const auto& [caption, list] : pairs) {
        QPalette palette = caption->palette();
        const bool active = list == focused;
        // The Button colour is never changed here, so it can restore a caption that was blue
        // before.
        palette.setColor(QPalette::Window, active ? QColor(Qt::blue) : palette.color(QPalette::Button));
        palette.setColor(QPalette::WindowText, active ? QColor(Qt::white) : QColor(Qt::black));
        caption->setPalette(palette);
    }
}
