// The height of the unpaid charges' panel is kept per user: a property saver on the screen stores
// it when the screen is hidden or closed and reads it back at the first show. The window reaches its
// own saved size only after that, so the height waits until the splitter has room for it under its
// rule; moving the splitter by hand drops a height still waiting.
#include "entry/payment/CustDuesActivityForm.h"

#include "framework/properties/csPropertySaver.h"

#include <QEvent>
#include <QSplitter>
#include <QTimer>

namespace {

class TPanelHeightKeeper : public QObject {
public:
    TPanelHeightKeeper(TCustDuesActivityForm& form, TcsPropertySaver& saver)
        : QObject(&form), form_(form), saver_(saver) {
        setObjectName(QStringLiteral("UnpaidPanelKeeper"));
        form_.installEventFilter(this);
        form_.ChargeSplitter->installEventFilter(this);
        connect(form_.ChargeSplitter, &QSplitter::splitterMoved, this, [this] { form_.waitingUnpaidHeight_ = 0; });
    }

    // The screen is going while still shown: its height is kept as a hide would keep it.
    void StoreIfShown() {
        if (loaded_ && form_.isVisible())
            Quietly([this] { saver_.Store(); });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == form_.ChargeSplitter) {
            // The splitter shares out its new height after its filters have seen the event.
            if (event->type() == QEvent::Resize && form_.waitingUnpaidHeight_ > 0)
                QTimer::singleShot(0, this, [this] { form_.ApplyWaitingUnpaidPanelHeight(); });
            return false;
        }
        if (watched != &form_)
            return false;
        if (event->type() == QEvent::Show && !loaded_) {
            loaded_ = true;
            // After the layout has given the splitter its height.
            QTimer::singleShot(0, this, [this] { Quietly([this] { saver_.Load(); }); });
        } else if (event->type() == QEvent::Hide && loaded_) {
            Quietly([this] { saver_.Store(); });
        }
        return false;
    }

private:
    // A store that cannot be read or written leaves the default height; it is no reason to bother
    // the clerk.
    template <typename F> static void Quietly(F&& work) {
        try {
            work();
        } catch (...) {
        }
    }
    TCustDuesActivityForm& form_;
    TcsPropertySaver& saver_;
    bool loaded_ = false;
};

}  // namespace

int TCustDuesActivityForm::UnpaidPanelHeight() const {
    const QList<int> sizes = ChargeSplitter->sizes();
    return sizes.size() == 2 ? sizes[0] : UnpaidChargePanel->height();
}

void TCustDuesActivityForm::SetUnpaidPanelHeight(int height) {
    const QList<int> sizes = ChargeSplitter->sizes();
    if (height <= 0 || sizes.size() != 2)
        return;
    const int total = sizes[0] + sizes[1];
    if (!ChargeSplitAllowed(height, total - height))
        return;
    ChargeSplitter->setSizes({height, total - height});
    lastChargeSplit_ = ChargeSplitter->sizes();
}

void TCustDuesActivityForm::RestoreUnpaidPanelHeight(int height) {
    waitingUnpaidHeight_ = height > 0 ? height : 0;
    ApplyWaitingUnpaidPanelHeight();
}

void TCustDuesActivityForm::ApplyWaitingUnpaidPanelHeight() {
    const int height = waitingUnpaidHeight_;
    if (height <= 0)
        return;
    SetUnpaidPanelHeight(height);
    if (UnpaidPanelHeight() == height)
        waitingUnpaidHeight_ = 0;
}

void TCustDuesActivityForm::InstallPanelHeightSaver() {
    auto* saver = new TcsPropertySaver(this);
    saver->setObjectName(QStringLiteral("UnpaidPanelSaver"));
    saver->SetAutoLoad(alNone);
    saver->SetAutoStore(asNone);
    saver->SetItems({QStringLiteral("UnpaidPanelHeight")});
    new TPanelHeightKeeper(*this, *saver);
}

void TCustDuesActivityForm::RemovePanelHeightSaver() {
    // The keeper goes while the screen is whole: the base's destruction hides and resizes the screen and
    // its splitter, and the keeper's filter must not read a half-destroyed screen then.
    if (auto* keeper = findChild<QObject*>(QStringLiteral("UnpaidPanelKeeper"), Qt::FindDirectChildrenOnly)) {
        static_cast<TPanelHeightKeeper*>(keeper)->StoreIfShown();
        delete keeper;
    }
}
