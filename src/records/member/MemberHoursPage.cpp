/*
 * Shows a member's work-hours rows in a read-only grid and lets the user insert, edit and delete
 * them, with new and changed values entered in dialogs. Refresh stores the member key, charge code
 * and job class and opens the dataset that the grid and the commands share. The buttons, the
 * double click and the check box go through Run, which shows an exception as a message and drops
 * EAbort. The click methods themselves let exceptions pass, so a direct caller has to handle them.
 */
#include "records/member/MemberHoursPage.h"

#include "components/grid/tvnDBGrid.h"
#include "components/grid/tvnGridModel.h"
#include "db/connection/tvnDatabase.h"
#include "db/datasets/tvnSQLDataset.h"
#include "platform/data/DatabaseError.h"
#include "platform/dialogs/MessageDialogs.h"
#include "records/dialogs/HoursWorkedDetailDlg.h"
#include "records/features/MemberFormFeatures.h"
#include "records/features/MemberHoursDataSet.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace {

// The selection covers a row's own background: a selected row of a colour of its own shows it in its
// text instead.
class TRowColourTextWhenSelected : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // A row that is not selected, or has no colour of its own, is painted as usual. Only a
    // selected row with a valid BackgroundRole colour gets that colour as its text.
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const QColor own = index.data(Qt::BackgroundRole).value<QColor>();
        if (!(option.state & QStyle::State_Selected) || !own.isValid()) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        // The option comes in const, so the changed palette goes into a copy and other cells keep
        // their normal highlight text.
        QStyleOptionViewItem selected(option);
        selected.palette.setColor(QPalette::HighlightedText, own);
        QStyledItemDelegate::paint(painter, selected, index);
    }
};

}  // namespace

TMemberHoursPage::TMemberHoursPage(QWidget& page, QVBoxLayout& layout, const QString& alias)
    : MemberHoursSDS(std::make_unique<TtvnSQLDataSet>()), page_(page) {
    MemberHours::Setup(*MemberHoursSDS, alias);
    MemberHoursSource.SetDataSet(MemberHoursSDS.get());
    HoursGrid = new TtvnDBGrid(&page);
    HoursGrid->setObjectName(QStringLiteral("HoursGrid"));
    HoursGrid->SetDataSource(&MemberHoursSource);
    // Each entry holds the field name, a width and the column title, parted by tabs.
    HoursGrid->SetSelected({QStringLiteral("PAID_THRU_DATE\t10\tWork Period"), QStringLiteral("HOURS\t8\tHours"),
                            QStringLiteral("GROSS\t10\tGross Wages"), QStringLiteral("RATE\t8\tPay Rate"),
                            QStringLiteral("JOB_CLASS_DESCRIPTION\t20\tJob Classification"),
                            QStringLiteral("EMPLOYER_NAME\t24\tEmployer"), QStringLiteral("CHARGE_DATE\t10\tDate Entered")});
    HoursGrid->Loaded();
    HoursGrid->SetReadOnly(true);
    HoursGrid->GridModel()->RowColor = [this](int row) { return RowColor(row); };
    HoursGrid->setItemDelegate(new TRowColourTextWhenSelected(HoursGrid));
    // The double click does not look at whether the Edit button is enabled; the checks inside
    // EditClick decide.
    connect(HoursGrid, &QAbstractItemView::doubleClicked, this, [this] { Run([this] { EditClick(); }); });
    auto* buttons = new QHBoxLayout();
    cbHideZeroHours = new QCheckBox(QStringLiteral("Hide Zero Hour records"), &page);
    cbHideZeroHours->setObjectName(QStringLiteral("cbHideZeroHours"));
    connect(cbHideZeroHours, &QCheckBox::toggled, this,
            [this](bool hide) { Run([this, hide] { MemberHours::HideZeroHours(*MemberHoursSDS, hide); }); });
    buttons->addWidget(cbHideZeroHours);
    buttons->addStretch();
    // The tuples hold the addresses of the button fields, so the loop fills the fields themselves.
    // The connects below need them set.
    for (auto [button, name, caption] : {std::tuple{&HoursInsertButton, "HoursInsertButton", "Insert"},
                                         std::tuple{&HoursEditButton, "HoursEditButton", "Edit"},
                                         std::tuple{&HoursDeleteButton, "HoursDeleteButton", "Delete"}}) {
        *button = new QPushButton(QString::fromLatin1(caption), &page);
        (*button)->setObjectName(QString::fromLatin1(name));
        buttons->addWidget(*button);
    }
    connect(HoursInsertButton, &QPushButton::clicked, this, [this] { Run([this] { InsertClick(); }); });
    connect(HoursEditButton, &QPushButton::clicked, this, [this] { Run([this] { EditClick(); }); });
    connect(HoursDeleteButton, &QPushButton::clicked, this, [this] { Run([this] { DeleteClick(); }); });
    // Both inserts use index 0, so the grid, inserted second, ends up above the buttons. Its
    // stretch of 1 gives it the spare height.
    layout.insertLayout(0, buttons);
    layout.insertWidget(0, HoursGrid, 1);
}

// The grid is a child of the page widget, not of this object, and may live on, so it is detached
// before the source and dataset go. It must still exist when this runs.
TMemberHoursPage::~TMemberHoursPage() {
    HoursGrid->SetDataSource(nullptr);
    MemberHoursSource.SetDataSet(nullptr);
}

// EAbort is caught ahead of the general handler so that a cancelled dialog or a declined question
// ends without a message.
void TMemberHoursPage::Run(const std::function<void()>& command) {
    try {
        command();
    } catch (const EAbort&) {
    } catch (const std::exception& e) {
        MessageDlg(QString::fromStdString(e.what()), mtError, mbOK);
    }
}

// An unset Connection and one that returns null are treated alike: Abort leaves the command, so
// callers never receive a reference made from null.
TDatabase& TMemberHoursPage::Database() {
    TDatabase* database = Connection ? Connection() : nullptr;
    if (!database)
        Abort();
    return *database;
}

void TMemberHoursPage::Refresh(int memberTableID, const QString& hoursChargeCode, const QString& jobClassCode) {
    member_ = memberTableID;
    chargeCode_ = hoursChargeCode;
    jobClass_ = jobClassCode;
    // Keys of 0 or less become -1: both 0 and -7 open the set for -1, which replaces the former
    // member's rows.
    MemberHours::Open(*MemberHoursSDS, memberTableID > 0 ? memberTableID : -1, hoursChargeCode);
    // Applied again after the open so that the new rows follow the box as it stands, without
    // waiting for a toggle.
    MemberHours::HideZeroHours(*MemberHoursSDS, cbHideZeroHours->isChecked());
    for (QPushButton* button : {HoursInsertButton, HoursEditButton, HoursDeleteButton})
        button->setEnabled(memberTableID > 0 && !hoursChargeCode.isEmpty());
}

// Grid rows count from 0 and PeekRecord from 1, so row 0 reads record 1. With a ViewCount of 5,
// rows 0 to 4 are looked up and row 5 gets no colour.
QColor TMemberHoursPage::RowColor(int row) const {
    TtvnSQLDataSet& rows = *MemberHoursSDS;
    if (!rows.Active() || row < 0 || row >= rows.ViewCount())
        return QColor();
    bool handEntered = false;
    rows.PeekRecord(row + 1, [&] { handEntered = TMemberHoursRules::IsHandEntered(rows); });
    return handEntered ? HandEnteredColor() : QColor();
}

void TMemberHoursPage::InsertClick() {
    if (member_ <= 0 || chargeCode_.isEmpty())
        Abort();
    EnterHandHours(Database(), *MemberHoursSDS, member_, chargeCode_, jobClass_, Now(), &page_);
}

// The row check and the connection come before Edit, so a refusal from either leaves the dataset
// out of edit state. The dialog works on the edited row itself, which is why a rejected dialog
// must Cancel before it aborts.
void TMemberHoursPage::EditClick() {
    TMemberHoursRules::CheckCanEdit(*MemberHoursSDS);
    TDatabase& database = Database();
    MemberHoursSDS->Edit();
    THoursWorkedDetailDlg dialog(database, *MemberHoursSDS, &page_);
    if (dialog.exec() != QDialog::Accepted) {
        MemberHoursSDS->Cancel();
        Abort();
    }
    MemberHoursSDS->Post();
}

void TMemberHoursPage::DeleteClick() {
    TMemberHoursRules::CheckCanDelete(*MemberHoursSDS);
    // No is the default answer, so confirming the dialog without choosing keeps the row.
    if (MessageDlgDefault(QStringLiteral("Confirm"), QStringLiteral("Delete this hours record?"), mtConfirmation, 0, mrNo,
                          mbYesNo) != mrYes)
        Abort();
    MemberHoursSDS->Delete();
}
