/*
 * Keeps a list of sheets and shows the one picked on a tab strip. The list holds hidden sheets
 * too; ReloadPages rebuilds the tabs from its visible ones, and ShowCurrentPage matches sheets to
 * the current tab by caption, so tab indexes are not list indexes. Tab changes made by the person
 * go through TabChanged, which asks OnChange first. Changes made by the code clear loaded_ or set
 * restoring_ around them, so that TabChanged ignores the strip's signal.
 */
#include "querywriter/controls/MpqPageControl.h"

#include <QTabBar>

TmpqPageSheet::TmpqPageSheet(TmpqPageControl* pageControl) : QWidget(pageControl) {
    hide();
    if (pageControl) pageControl->LoadPage(this);
}

TmpqPageSheet::~TmpqPageSheet() {
    // Takes the sheet off the list so that no dangling pointer stays there. The control clears
    // pageControl_ before it deletes a sheet itself, which skips this call.
    if (pageControl_) pageControl_->Forget(this);
}

void TmpqPageSheet::SetCaption(const QString& caption) {
    caption_ = caption;
    if (loaded_ && pageControl_) {
        // Reloading goes back to the first tab, so the sheet has to be selected again afterwards.
        pageControl_->ReloadPages();
        pageControl_->SelectPage(caption);
    }
}

TmpqPageControl::TmpqPageControl(QWidget* parent) : QWidget(parent) {
    setGeometry(0, 0, 289, 193);
    tabs_ = new QTabBar(this);
    tabs_->setObjectName(QStringLiteral("TabStrip"));
    tabs_->setExpanding(false);
    connect(tabs_, &QTabBar::currentChanged, this, &TmpqPageControl::TabChanged);
    loaded_ = true;
}

TmpqPageControl::~TmpqPageControl() {
    // The order matters: signals are cut first, then the list is emptied and the back pointers
    // cleared, so that no sheet's destructor calls back into a control that is being destroyed.
    disconnect(tabs_, nullptr, this, nullptr);
    const auto sheets = sheets_;
    sheets_.clear();
    for (auto* sheet : sheets) sheet->pageControl_ = nullptr;
    qDeleteAll(sheets);
}

QRect TmpqPageControl::PageArea() const {
    const int top = tabs_->sizeHint().height();
    return QRect(0, top, width(), std::max(0, height() - top));
}

void TmpqPageControl::resizeEvent(QResizeEvent*) {
    tabs_->setGeometry(0, 0, width(), tabs_->sizeHint().height());
    for (auto* sheet : sheets_) sheet->setGeometry(PageArea());
}

void TmpqPageControl::LoadPage(TmpqPageSheet* page) {
    if (page->parentWidget() != this) page->setParent(this);
    page->pageControl_ = this;
    page->setGeometry(PageArea());
    if (!sheets_.contains(page)) sheets_.append(page);
    page->loaded_ = true;
    ReloadPages();
}

void TmpqPageControl::Forget(TmpqPageSheet* sheet) {
    sheets_.removeAll(sheet);
}

void TmpqPageControl::ReloadPages() {
    // Removing and adding tabs moves the current index; with loaded_ false those moves do not
    // reach OnChange or OnClick.
    loaded_ = false;
    while (tabs_->count() > 0) tabs_->removeTab(0);
    for (auto* sheet : sheets_)
        if (sheet->pageVisible_) tabs_->addTab(sheet->caption_);
    if (tabs_->count() > 0) tabs_->setCurrentIndex(0);
    // Stays -1 when no sheet is visible.
    lastIndex_ = tabs_->currentIndex();
    loaded_ = true;
    ShowCurrentPage();
}

void TmpqPageControl::ShowCurrentPage() {
    const int index = tabs_->currentIndex();
    const QString caption = index >= 0 ? tabs_->tabText(index) : QString();
    for (auto* sheet : sheets_) {
        // The index test matters for an empty strip: caption is then empty and would match a sheet
        // without a caption.
        const bool current = index >= 0 && sheet->caption_ == caption;
        sheet->setVisible(current);
        if (current) sheet->raise();
    }
    activePage_ = caption;
}

void TmpqPageControl::TabChanged(int index) {
    if (!loaded_ || restoring_) return;
    // What was shown before the change.
    previousPageIndex_ = lastIndex_;
    // activePage_ still names the old page, because ShowCurrentPage has not run yet. Both previous
    // values are set before OnChange so that the handler can read them.
    previousActivePage_ = activePage_;
    bool allow = true;
    if (OnChange) OnChange(index, allow);
    if (allow) {
        lastIndex_ = index;
        ShowCurrentPage();
        if (OnClick) OnClick();
        return;
    }
    // Refused: going from tab 0 to tab 2 puts the strip back on 0. That raises currentChanged
    // again, and restoring_ stops it from asking OnChange a second time.
    restoring_ = true;
    tabs_->setCurrentIndex(previousPageIndex_);
    restoring_ = false;
    lastIndex_ = previousPageIndex_;
    ShowCurrentPage();
    previousActivePage_ = activePage_;
}

TmpqPageSheet* TmpqPageControl::AddPage(const QString& caption) {
    // Starts after the number of sheets and moves on while the name or default caption is in use.
    // With sheets 1 and 3 left, it tries 3, finds it taken and settles on 4.
    int n = PageCount() + 1;
    auto taken = [this](int number) {
        const QString name = QStringLiteral("mpqPageSheet%1").arg(number);
        const QString page = QStringLiteral("Page %1").arg(number);
        for (auto* sheet : sheets_)
            if (sheet->objectName().compare(name, Qt::CaseInsensitive) == 0 ||
                sheet->caption_.compare(page, Qt::CaseInsensitive) == 0)
                return true;
        return false;
    };
    while (taken(n)) ++n;
    // Made without a control, so that its name and caption are set before LoadPage builds the tab.
    auto* sheet = new TmpqPageSheet(nullptr);
    sheet->setObjectName(QStringLiteral("mpqPageSheet%1").arg(n));
    sheet->caption_ = caption.trimmed().isEmpty() ? QStringLiteral("Page %1").arg(n) : caption;
    LoadPage(sheet);
    SelectPage(sheet->caption_);
    return sheet;
}

int TmpqPageControl::PageIndex() const { return tabs_->currentIndex(); }

void TmpqPageControl::SetPageIndex(int index) {
    // An index outside the strip is ignored. A valid one is shown without calling OnChange or
    // OnClick, and the previous-page values stay as they were.
    if (index < 0 || index >= tabs_->count()) return;
    loaded_ = false;
    tabs_->setCurrentIndex(index);
    loaded_ = true;
    lastIndex_ = index;
    ShowCurrentPage();
}

QStringList TmpqPageControl::Pages() const {
    QStringList captions;
    for (int i = 0; i < tabs_->count(); ++i) captions << tabs_->tabText(i);
    return captions;
}

int TmpqPageControl::PageCount() const { return static_cast<int>(sheets_.size()); }

void TmpqPageControl::NextPage() {
    if (tabs_->count() == 0) return;
    SetPageIndex((PageIndex() + 1) % tabs_->count());
}

void TmpqPageControl::PreviousPage() {
    if (tabs_->count() == 0) return;
    // Adding the count keeps the left side of % from going negative: on the first of 3 tabs, (0 -
    // 1 + 3) % 3 gives 2, the last.
    SetPageIndex((PageIndex() - 1 + tabs_->count()) % tabs_->count());
}

TmpqPageSheet* TmpqPageControl::PageByCaption(const QString& caption) const {
    if (caption.trimmed().isEmpty()) return GetCurrentPage();
    // Searches the list, not the tabs, so hidden sheets are found as well; ShowPage relies on
    // this.
    for (auto* sheet : sheets_)
        if (sheet->caption_ == caption) return sheet;
    return nullptr;
}

TmpqPageSheet* TmpqPageControl::GetCurrentPage() const {
    for (auto* sheet : sheets_)
        if (sheet->pageVisible_ && sheet->caption_ == activePage_ && !activePage_.isEmpty()) return sheet;
    return nullptr;
}

void TmpqPageControl::HidePage(const QString& caption) {
    if (auto* sheet = PageByCaption(caption)) {
        // The tabs are rebuilt, so the first visible page becomes current, whichever page was
        // hidden.
        sheet->pageVisible_ = false;
        ReloadPages();
    }
}

void TmpqPageControl::ShowPage(const QString& caption) {
    if (auto* sheet = PageByCaption(caption)) {
        sheet->pageVisible_ = true;
        ReloadPages();
        SelectPage(sheet->caption_);
    }
}

void TmpqPageControl::DeletePage(const QString& caption) {
    if (auto* sheet = PageByCaption(caption)) {
        // Unlisted and detached before the delete, since ReloadPages walks the list and must not
        // meet a freed sheet.
        sheets_.removeAll(sheet);
        sheet->pageControl_ = nullptr;
        delete sheet;
        ReloadPages();
    }
}

bool TmpqPageControl::SelectPage(const QString& caption) {
    // Looks at the tabs alone, so a hidden sheet gives false.
    for (int i = 0; i < tabs_->count(); ++i)
        if (tabs_->tabText(i) == caption) {
            SetPageIndex(i);
            return true;
        }
    return false;
}
