// velmora-selection-bench: what the main window's work costs, measured in the
// real window at its own size (offscreen).
//
// BM_SelectionToPaint/T_N: the entry selected in the list, as a click or an
// arrow key does (r.rtf extracted, read, built, shown in the page view; its Kazakh
// text through k.rtf and its guidance shown on their pages too), to its first
// screen painted. In each iteration the same document is also shown in a
// plain QTextEdit of the view's size (bench/plain_text_edit.h): the counters
// `plain_ms` and `ratio` compare the two from the same run. Goals: a 60 Hz frame
// (16.7 ms) and at most 1.2 times the plain view.
// BM_SelectionSettled/T_N: the same until the whole document (and its Kazakh
// text and guidance) is laid out and the scroll bar is final.
// BM_SelectionToPaint/kk/T_N, BM_SelectionSettled/kk/T_N: the same with the
// «Казахский» page chosen: the Russian document on its page and the Kazakh text
// built, the Kazakh page painted (`plain_ms` is the plain view of the Russian one).
// BM_TypeQuery/...: a query typed letter by letter into the search field, each
// key to the list (and the view, when its marks change) repainted, against a
// naive filter (each caption's `contains`) of a list of the same captions in the
// same run: `per_key_ms`, `naive_ms` and `ratio` per key. Goals: at most 1.2
// times the naive filter, and half a frame (8.3 ms) with the largest template shown.
// BM_PrebuildMemory: what building the selected entry's neighbours ahead keeps.
#include "document_library.h"
#include "main_window.h"
#include "page_view.h"
#include "plain_text_edit.h"
#include "rich_text_builder.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QScrollBar>
#include <QSettings>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QVBoxLayout>

#ifdef __GLIBC__
#include <malloc.h>  // mallinfo2, for the prebuild's memory
#endif

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

class NoOpener final : public velmora::IFileOpener {
public:
    bool OpenWithRegisteredApplication(const std::filesystem::path&) override { return true; }
};

double Milliseconds(const QElapsedTimer& timer) { return static_cast<double>(timer.nsecsElapsed()) / 1e6; }

struct Window {
    QTemporaryDir folder;
    TForm1 form{velmora::WorkFolder(std::filesystem::path(folder.path().toStdString()) / "XELD"),
                std::make_unique<NoOpener>()};
    velmora::PageView* view = form.findChild<velmora::PageView*>("RichEdit1");
    velmora::PageView* kazakhView = form.findChild<velmora::PageView*>("RichEdit2");
    velmora::PageView* guidanceView = form.findChild<velmora::PageView*>("RichEdit3");
    QTreeWidget* list = form.findChild<QTreeWidget*>("TreeView1");
    QLineEdit* search = form.findChild<QLineEdit*>("SearchEdit");
    QImage screen;

    // The plain view, beside it at the same size.
    velmora::bench::ScaledTextEdit plain;
    velmora::bench::TextEditView plainView{&plain};
    velmora::WorkFolder plainFolder{std::filesystem::path(folder.path().toStdString()) / "plain"};

    Window() {
        form.show();
        QCoreApplication::processEvents();
        screen = QImage(view->viewport()->size(), QImage::Format_ARGB32_Premultiplied);
        plain.setReadOnly(true);
        plain.resize(view->size());
        plain.show();
        velmora::PrepareWorkFolder(plainFolder);
        QCoreApplication::processEvents();
    }

    void Select(int position) { list->setCurrentItem(list->topLevelItem(position)); }
    void SelectPlain(int position) { velmora::ShowDocumentAt(position, plainView, plainFolder); }
    void Paint(QWidget* viewport) {
        QPainter painter(&screen);
        viewport->render(&painter);
    }
    // Until the views have nothing more to do: the whole document laid out, its
    // Kazakh text and guidance too.
    bool LayingOut() const {
        return view->isLayingOut() || kazakhView->isLayingOut() || guidanceView->isLayingOut();
    }
    void Settle() {
        for (int round = 0; round < 1000 && LayingOut(); ++round)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QCoreApplication::processEvents();
    }
};

// One window for the whole run, left to the end of the process: it must not
// outlive the application object.
Window& TheWindow() {
    static Window* window = new Window;
    return *window;
}

void SelectionToPaint(benchmark::State& state, int position, bool settle, bool kazakh) {
    Window& window = TheWindow();
    // The entry before it is on screen, as when the user moves down the list.
    const int before = position == 0 ? 1 : position - 1;
    window.Select(before);
    // The page the user reads stays chosen from one entry to the next.
    auto* pages = window.form.findChild<QTabWidget*>("PageControl1");
    QWidget* page = window.form.findChild<QWidget*>(kazakh ? "TabSheet2" : "TabSheet1");
    if (kazakh) window.Select(position);
    pages->setCurrentWidget(page);
    window.Select(before);
    velmora::PageView* shown = kazakh ? window.kazakhView : window.view;
    window.SelectPlain(before);
    window.Settle();
    double ours = 0, plain = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        window.Select(position);
        window.Paint(shown->viewport());
        if (settle) {
            window.Settle();
            benchmark::DoNotOptimize(shown->verticalScrollBar()->maximum());
        }
        const double elapsed = Milliseconds(timer);
        state.SetIterationTime(elapsed / 1000);
        ours += elapsed;

        timer.restart();
        window.SelectPlain(position);
        window.Paint(window.plain.viewport());
        plain += Milliseconds(timer);

        window.Select(before);
        window.SelectPlain(before);
        window.Settle();
    }
    if (!settle && state.iterations() > 0) {
        state.counters["plain_ms"] = plain / static_cast<double>(state.iterations());
        state.counters["ratio"] = ours / plain;
    }
}

// A list of the same captions filtered the naive way, for comparison.
struct NaiveList {
    QWidget panel;
    QLineEdit* field = new QLineEdit(&panel);
    QTreeWidget* list = new QTreeWidget(&panel);

    explicit NaiveList(const QTreeWidget* like) {
        auto* layout = new QVBoxLayout(&panel);
        layout->addWidget(field);
        layout->addWidget(list);
        list->setHeaderHidden(true);
        list->setRootIsDecorated(false);
        for (const velmora::TCatalogEntry& entry : velmora::DocumentCatalog())
            new QTreeWidgetItem(list, {QString::fromUtf8(entry.caption.data(), static_cast<qsizetype>(entry.caption.size()))});
        QObject::connect(field, &QLineEdit::textChanged, list, [this](const QString& query) {
            for (int row = 0; row < list->topLevelItemCount(); ++row) {
                QTreeWidgetItem* item = list->topLevelItem(row);
                item->setHidden(!item->text(0).contains(query.trimmed(), Qt::CaseInsensitive));
            }
        });
        panel.resize(like->width(), like->height() + field->sizeHint().height());
        panel.show();
    }
};

void TypeLetters(QWidget* field, const QString& query, double& total) {
    for (const QChar letter : query) {
        QElapsedTimer timer;
        timer.start();
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(letter));
        QApplication::sendEvent(field, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(letter));
        QApplication::sendEvent(field, &release);
        QCoreApplication::processEvents();  // the repaint the key asked for
        total += Milliseconds(timer);
    }
}

void TypeQuery(benchmark::State& state, const QString& query, int shown) {
    Window& window = TheWindow();
    static NaiveList* naive = new NaiveList(window.list);
    window.search->clear();
    if (shown >= 0) window.Select(shown);
    window.Settle();
    window.search->setFocus();
    double ours = 0, plain = 0;
    for (auto _ : state) {
        double typed = 0;
        TypeLetters(window.search, query, typed);
        state.SetIterationTime(typed / 1000);
        ours += typed;
        TypeLetters(naive->field, query, plain);
        window.search->clear();
        naive->field->clear();
        QCoreApplication::processEvents();
    }
    if (state.iterations() > 0) {
        const double keys = static_cast<double>(state.iterations() * query.size());
        state.counters["per_key_ms"] = ours / keys;
        state.counters["naive_ms"] = plain / keys;
        state.counters["ratio"] = ours / plain;
    }
    window.search->clear();
}

#ifdef __GLIBC__
// What the prebuild of the neighbours keeps: the heap a built, not yet laid
// out document takes, for each template (counters in KiB: the largest, the
// mean, and the two largest together, the most the window keeps).
void PrebuildMemory(benchmark::State& state) {
    std::vector<double> sizes;
    for (auto _ : state) {
        sizes.clear();
        for (int position = 0; position < velmora::kDocumentCount; ++position) {
            const auto stored = velmora::StoredDocumentAt(position);
            const std::size_t before = mallinfo2().uordblks;
            std::unique_ptr<QTextDocument> built(velmora::BuildShownDocument(
                std::string_view(reinterpret_cast<const char*>(stored->data()), stored->size()), nullptr));
            sizes.push_back(static_cast<double>(mallinfo2().uordblks - before) / 1024);
        }
    }
    std::sort(sizes.begin(), sizes.end());
    double total = 0;
    for (double size : sizes) total += size;
    state.counters["largest_kib"] = sizes.back();
    state.counters["mean_kib"] = total / static_cast<double>(sizes.size());
    state.counters["two_largest_kib"] = sizes.back() + sizes[sizes.size() - 2];
}
#endif

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    // Not the user's settings: the window's geometry and view mode from a clean slate.
    QApplication::setOrganizationName(QStringLiteral("VelmoraBench"));
    QSettings().clear();
    for (int position = 0; position < velmora::kDocumentCount; ++position) {
        const std::string name = "T_" + std::to_string(position + 1);
        benchmark::RegisterBenchmark(("BM_SelectionToPaint/" + name).c_str(), SelectionToPaint, position, false, false)
            ->Unit(benchmark::kMillisecond)
            ->UseManualTime();
        benchmark::RegisterBenchmark(("BM_SelectionSettled/" + name).c_str(), SelectionToPaint, position, true, false)
            ->Unit(benchmark::kMillisecond)
            ->UseManualTime();
        if (!velmora::HasKazakhText(position)) continue;
        benchmark::RegisterBenchmark(("BM_SelectionToPaint/kk/" + name).c_str(), SelectionToPaint, position, false, true)
            ->Unit(benchmark::kMillisecond)
            ->UseManualTime();
        benchmark::RegisterBenchmark(("BM_SelectionSettled/kk/" + name).c_str(), SelectionToPaint, position, true, true)
            ->Unit(benchmark::kMillisecond)
            ->UseManualTime();
    }
    const QString query = QStringLiteral("увольнение");
    benchmark::RegisterBenchmark("BM_TypeQuery/nothing_shown", TypeQuery, query, -1)
        ->Unit(benchmark::kMillisecond)
        ->UseManualTime();
    benchmark::RegisterBenchmark("BM_TypeQuery/T_28_shown", TypeQuery, query, 27)
        ->Unit(benchmark::kMillisecond)
        ->UseManualTime();
#ifdef __GLIBC__
    benchmark::RegisterBenchmark("BM_PrebuildMemory", PrebuildMemory)->Unit(benchmark::kMillisecond)->Iterations(1);
#endif
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
