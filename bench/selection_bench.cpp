// velmora-selection-bench: what selecting a template costs, the way the window
// does it, for each of the 41: the display cycle (r.rtf extracted, read and
// built into a document) and the page view's first screen painted
// (BM_SelectionToPaint), then the whole document laid out so that the scroll
// bar is final (BM_SelectionSettled). Goals: a frame (16 ms) to the first
// screen, 33 ms to settled.
#include "document_library.h"
#include "document_view.h"
#include "page_view.h"

#include <benchmark/benchmark.h>

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextDocument>

#include <memory>
#include <string>

namespace {

struct Window {
    QTemporaryDir folder;
    velmora::WorkFolder workFolder{std::filesystem::path(folder.path().toStdString())};
    velmora::PageView view;
    velmora::DocumentView documents{&view};
    QImage screen{1000, 760, QImage::Format_ARGB32_Premultiplied};

    Window() {
        view.resize(screen.size());
        view.show();
        velmora::PrepareWorkFolder(workFolder);
    }

    // The selection of `position`, up to its first screen drawn.
    void Select(int position) {
        velmora::ShowDocumentAt(position, documents, workFolder);
        QPainter painter(&screen);
        view.viewport()->render(&painter);
    }
};

void SelectionToPaint(benchmark::State& state, int position, bool settle) {
    Window window;
    // The entry before it is on screen, as when the user moves down the list.
    window.Select(position == 0 ? 1 : position - 1);
    for (auto _ : state) {
        window.Select(position);
        if (settle) {
            QCoreApplication::processEvents();
            benchmark::DoNotOptimize(window.view.verticalScrollBar()->maximum());
        }
        state.PauseTiming();
        window.Select(position == 0 ? 1 : position - 1);
        state.ResumeTiming();
    }
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    for (int position = 0; position < velmora::kDocumentCount; ++position) {
        const std::string name = "T_" + std::to_string(position + 1);
        benchmark::RegisterBenchmark(("BM_SelectionToPaint/" + name).c_str(), SelectionToPaint, position, false)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BM_SelectionSettled/" + name).c_str(), SelectionToPaint, position, true)
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
