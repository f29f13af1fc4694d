// velmora-view-bench: what reading a template costs in the page view: laying it
// out on its pages, and one zoom step (the new zoom and one full repaint of the
// view) on the largest template, against the 16.7 ms of a frame at 60 Hz; in
// the window-wide column the lines rewrap once the steps stop (BM_Rewrap).
#include "page_view.h"
#include "paged_document.h"
#include "rich_text_builder.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QTextDocument>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

QByteArray Template(const std::string& name) {
    QFile file(QStringLiteral(VELMORA_DOCUMENTS "/") + QString::fromStdString(name) + QStringLiteral(".rtf"));
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll();
}

QTextDocument* Build(const QByteArray& rtf) {
    return velmora::BuildRichTextDocument(std::string_view(rtf.constData(), rtf.size()), nullptr);
}

void LayOutPages(benchmark::State& state, const std::string& name) {
    const QByteArray rtf = Template(name);
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<QTextDocument> document(Build(rtf));
        state.ResumeTiming();
        velmora::PagedDocument paged(document.get());
        paged.layOut(velmora::PagedDocument::Flow::Pages);
        benchmark::DoNotOptimize(paged.pages().size());
    }
}

// What the window-wide column costs once the zoom steps stop: the lines rewrapped.
void Rewrap(benchmark::State& state, const std::string& name) {
    const std::unique_ptr<QTextDocument> document(Build(Template(name)));
    velmora::PagedDocument paged(document.get());
    bool wide = true;
    for (auto _ : state) {
        paged.layOut(velmora::PagedDocument::Flow::WindowWidth, wide ? 900 : 810);
        wide = !wide;
        benchmark::DoNotOptimize(paged.pages().front().size);
    }
}

// One step of the zoom keys, up and down by turns, and the frame it shows.
void ZoomStep(benchmark::State& state, const std::string& name, velmora::PageView::Layout layout) {
    velmora::PageView view;
    view.setLayoutMode(layout);
    view.resize(1000, 760);
    view.setDocument(Build(Template(name)));
    view.setZoom(1);
    QImage frame(view.viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    bool in = true;
    for (auto _ : state) {
        if (in) view.zoomIn();
        else view.zoomOut();
        in = !in;
        view.viewport()->render(&frame);
        benchmark::DoNotOptimize(frame.constBits());
    }
}

benchmark::internal::Benchmark* WithMin(benchmark::internal::Benchmark* b) {
    return b->ComputeStatistics("min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); })
        ->Unit(benchmark::kMillisecond);
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    for (const std::string name : {"T_28", "T_3"}) {
        WithMin(benchmark::RegisterBenchmark(("BM_LayOutPages/" + name).c_str(), LayOutPages, name));
        WithMin(benchmark::RegisterBenchmark(("BM_ZoomStep/Pages/" + name).c_str(), ZoomStep, name,
                                             velmora::PageView::Layout::Pages));
        WithMin(benchmark::RegisterBenchmark(("BM_ZoomStep/WindowWidth/" + name).c_str(), ZoomStep, name,
                                             velmora::PageView::Layout::WindowWidth));
        WithMin(benchmark::RegisterBenchmark(("BM_Rewrap/" + name).c_str(), Rewrap, name));
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
