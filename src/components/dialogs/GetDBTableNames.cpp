#include "components/dialogs/GetDBTableNames.h"

#include "db/access/NoBDESession.h"
#include "db/access/SqlIdentifier.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

TGetTableNamesDlg::TGetTableNamesDlg(QWidget* parent) : TScaledLibraryForm(parent) {
    setObjectName(QStringLiteral("GetTableNamesDlg"));
    setWindowTitle(QStringLiteral("Choices Dialog"));
    SrcLabel = new QLabel(QStringLiteral("Source List:"), this);
    DstLabel = new QLabel(QStringLiteral("Destination List:"), this);
    SrcList = new QListWidget(this);
    SrcList->setObjectName(QStringLiteral("SrcList"));
    SrcList->setSortingEnabled(true);
    SrcList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    DstList = new QListWidget(this);
    DstList->setObjectName(QStringLiteral("DstList"));
    DstList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    SrcLabel->setBuddy(SrcList);
    DstLabel->setBuddy(DstList);
    auto button = [this](const char* name, const QString& caption) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        return b;
    };
    IncludeBtn = button("IncludeBtn", QStringLiteral(">"));
    IncAllBtn = button("IncAllBtn", QStringLiteral(">>"));
    ExcludeBtn = button("ExcludeBtn", QStringLiteral("<"));
    ExAllBtn = button("ExAllBtn", QStringLiteral("<<"));
    OKBtn = button("OKBtn", QStringLiteral("OK"));
    OKBtn->setDefault(true);
    CancelBtn = button("CancelBtn", QStringLiteral("Cancel"));
    HelpBtn = button("HelpBtn", QStringLiteral("Help"));
    auto* moves = new QVBoxLayout;
    moves->addStretch(1);
    for (QPushButton* b : {IncludeBtn, IncAllBtn, ExcludeBtn, ExAllBtn})
        moves->addWidget(b);
    moves->addStretch(1);
    auto* lists = new QGridLayout;
    lists->addWidget(SrcLabel, 0, 0);
    lists->addWidget(DstLabel, 0, 2);
    lists->addWidget(SrcList, 1, 0);
    lists->addLayout(moves, 1, 1);
    lists->addWidget(DstList, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);
    buttons->addWidget(HelpBtn);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(lists, 1);
    layout->addLayout(buttons);
    connect(IncludeBtn, &QPushButton::clicked, this, [this] { IncludeBtnClick(); });
    connect(IncAllBtn, &QPushButton::clicked, this, [this] { IncAllBtnClick(); });
    connect(ExcludeBtn, &QPushButton::clicked, this, [this] { ExcludeBtnClick(); });
    connect(ExAllBtn, &QPushButton::clicked, this, [this] { ExAllBtnClick(); });
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    SetButtons();
}

void TGetTableNamesDlg::SetTableNames(const QString& databaseName) {
    SrcList->clear();
    for (const QString& name : Session().GetTableNames(databaseName))
        if (IsPlainSqlIdentifier(name))
            SrcList->addItem(name);
    SetButtons();
}

namespace {
QStringList Texts(const QListWidget* list) {
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->item(i)->text();
    return texts;
}
}  // namespace

QStringList TGetTableNamesDlg::SourceNames() const { return Texts(SrcList); }
QStringList TGetTableNamesDlg::DestinationNames() const { return Texts(DstList); }

void TGetTableNamesDlg::SelectAfterMove(QListWidget* list, int index) {
    list->clearSelection();
    if (list->count() == 0)
        return;
    const int at = std::clamp(index, 0, list->count() - 1);
    list->setCurrentRow(at);
    list->item(at)->setSelected(true);
    list->setFocus();
}

void TGetTableNamesDlg::MoveSelected(QListWidget* from, QListWidget* to) {
    int first = -1;
    for (int i = 0; i < from->count(); ++i)
        if (from->item(i)->isSelected()) {
            first = i;
            break;
        }
    if (first < 0)
        return;
    for (int i = from->count() - 1; i >= 0; --i)
        if (from->item(i)->isSelected()) {
            QListWidgetItem* item = from->takeItem(i);
            item->setSelected(false);
            to->addItem(item);  // the item keeps its attached object
        }
    SelectAfterMove(from, first);
    SetButtons();
}

void TGetTableNamesDlg::MoveAll(QListWidget* from, QListWidget* to) {
    while (from->count() > 0)
        to->addItem(from->takeItem(0));
    SelectAfterMove(to, 0);
    SetButtons();
}

void TGetTableNamesDlg::IncludeBtnClick() { MoveSelected(SrcList, DstList); }
void TGetTableNamesDlg::ExcludeBtnClick() { MoveSelected(DstList, SrcList); }
void TGetTableNamesDlg::IncAllBtnClick() { MoveAll(SrcList, DstList); }
void TGetTableNamesDlg::ExAllBtnClick() { MoveAll(DstList, SrcList); }

void TGetTableNamesDlg::SetButtons() {
    const bool sourceHas = SrcList->count() > 0;
    const bool destinationHas = DstList->count() > 0;
    IncludeBtn->setEnabled(sourceHas);
    IncAllBtn->setEnabled(sourceHas);
    ExcludeBtn->setEnabled(destinationHas);
    ExAllBtn->setEnabled(destinationHas);
}
