// The report layout surface: one full paint of a page of 300 objects in 10 bands, and one mouse-move
// event while a selection of 50 is dragged (the focus rectangles of all 50 erased and drawn again).
// Goals: a paint under 10 ms, a move event under 2 ms.
#include "BenchSupport.h"

#include "framework/scaling/DPIUtil.h"
#include "querywriter/layout/MrwLayout.h"
#include "querywriter/preview/MrwPaintBox.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>

namespace {

// Ten bands of 90 pixels, thirty objects in each: labels, memos, rectangles and lines.
std::unique_ptr<TMrwLayout> MakeLayout() {
    auto layout = std::make_unique<TMrwLayout>();
    layout->resize(900, 700);
    layout->ResetLayout(false);
    layout->AutoSelect = false;
    for (int band = 0; band < 10; ++band)
        layout->AddSection(band == 0 ? mrwReport : band < 9 ? mrwGroup : mrwDetail, mrwHeader,
                           band == 0 || band == 9 ? QString() : QStringLiteral("F%1").arg(band), 90);
    for (int i = 0; i < 300; ++i) {
        const int band = i / 30, k = i % 30;
        const int left = 10 + (k % 10) * 78, top = band * 90 + 5 + (k / 10) * 28;
        switch (i % 4) {
        case 0: layout->PlaceLabel(QString(), QStringLiteral("Member %1 dues").arg(i), left, top, 18, 74); break;
        case 1: layout->PlaceMemo(QString(), {QStringLiteral("Local 42\r\n"), QStringLiteral("paid")}, left, top, 24, 74); break;
        case 2: layout->PlaceRectangle(QString(), left, top, 24, 74); break;
        default: layout->PlaceLine(QString(), left, top, 4, 74); break;
        }
    }
    return layout;
}

void PaintPage(benchmark::State& state) {
    auto layout = MakeLayout();
    QImage image(layout->PixelWidth(), layout->PixelHeight(), QImage::Format_RGB32);
    for (auto _ : state) {
        QImage page = layout->GrabPage();
        benchmark::DoNotOptimize(page.constBits());
    }
}

void MoveSelection(benchmark::State& state) {
    auto layout = MakeLayout();
    const auto objects = layout->Objects();
    for (int i = 0; i < 50; ++i) layout->SelectObject(objects[size_t(i)]->ObjectName);
    QWidget* page = layout->PagePaintBox();
    const auto send = [&](QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons) {
        QMouseEvent event(type, QPointF(at), page->mapToGlobal(QPointF(at)), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(page, &event);
    };
    for (auto _ : state) {
        state.PauseTiming();
        // The drag moves the selection a little each round: press where the first one now is.
        const QPoint start(objects[0]->Left + 5, objects[0]->Top + 5);
        send(QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
        if (layout->Action() != mrwLayoutMoveMultiple) {
            state.SkipWithError("the press did not start a move of the selection");
            break;
        }
        state.ResumeTiming();
        for (int step = 1; step <= 100; ++step)
            send(QEvent::MouseMove, start + QPoint(step % 7, step % 5), Qt::NoButton, Qt::LeftButton);
        if (layout->FocusRects().size() != 50) state.SkipWithError("the selection's rectangles were not drawn");
        state.PauseTiming();
        send(QEvent::MouseButtonRelease, start, Qt::LeftButton, Qt::NoButton);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * 100);
}

}  // namespace

BENCHMARK(PaintPage)->Name("LayoutPaint300")->Unit(benchmark::kMillisecond);
BENCHMARK(MoveSelection)->Name("LayoutMove50x100Events")->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ZoomPixelsPerInch = 96;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
