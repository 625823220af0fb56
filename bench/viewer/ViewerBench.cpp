// One full repaint of the text area: DrawComparison in the Both view with line numbers, on an
// offscreen image with the real fonts, for comparisons of 100 and of 1,000,000 lines. A repaint
// visits only the rows that fit, so the two medians should be close (within 2x).
//
//   viewer_bench --benchmark_repetitions=15 --benchmark_report_aggregates_only=true

#include "DrawComparison.h"
#include "TDisplayModel.h"
#include "TQPainterCanvas.h"
#include "TViewChoices.h"
#include "TViewSettings.h"

#include "TKELFileDiff.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>

namespace {

// A pair of text files of the given length where about one line in a hundred differs.
class TBenchPair {
public:
    explicit TBenchPair(int lines) {
        std::mt19937 rng(12345);
        std::uniform_int_distribution<int> letter('a', 'z');
        std::uniform_int_distribution<int> length(20, 90);
        std::uniform_int_distribution<int> edit(0, 99);
        std::ofstream one(Path("one.txt"), std::ios::binary);
        std::ofstream two(Path("two.txt"), std::ios::binary);
        for (int i = 0; i < lines; ++i) {
            std::string line(static_cast<std::size_t>(length(rng)), ' ');
            for (char& c : line)
                c = static_cast<char>(letter(rng));
            one << line << '\n';
            if (edit(rng) == 0)
                line += " changed";
            two << line << '\n';
        }
        one.close();
        two.close();
        FDiff.SetDiffMode(TDiffMode::dmText);
        if (!FDiff.CompareFiles(Path("one.txt"), Path("two.txt")))
            throw std::runtime_error("comparison did not complete");
    }

    const TKELFileDiff& Diff() const { return FDiff; }

private:
    std::string Path(const char* name) const {
        return FFolder.filePath(QString::fromLatin1(name)).toStdString();
    }

    QTemporaryDir FFolder;
    TKELFileDiff FDiff;
};

const TBenchPair& Pair(int lines) {
    static std::map<int, std::unique_ptr<TBenchPair>> pairs;
    auto& pair = pairs[lines];
    if (!pair)
        pair = std::make_unique<TBenchPair>(lines);
    return *pair;
}

void BM_RepaintBothViewWithLineNumbers(benchmark::State& state) {
    const int lines = static_cast<int>(state.range(0));
    const TBenchPair& pair = Pair(lines);
    TViewChoices choices;
    choices.LineNos = true;
    const TDisplayModel model(pair.Diff(), choices);
    const TViewSettings settings;

    QImage image(1280, 900, QImage::Format_ARGB32_Premultiplied);
    TDrawRequest request;
    request.Area = QRect(0, 0, image.width(), image.height());
    request.ProportionalFont = {settings.ProportionalFontName, settings.ProportionalFontSize};
    request.FixedFont = {settings.FixedFontName, settings.FixedFontSize};
    request.Colours = ScreenDrawColours(settings, QGuiApplication::palette());
    request.ExpandTabs = settings.ExpandTabs;
    const int middle = model.RowCount() / 2;

    int drawn = 0;
    for (auto _ : state) {
        QPainter painter(&image);
        TQPainterCanvas canvas(painter);
        TWrapState wrap;
        TDrawRows rows{middle, 0, 0, 0, 0};
        DrawComparison(canvas, model, request, wrap, rows);
        drawn = rows.LastRow - rows.TopRow + 1;
        benchmark::DoNotOptimize(rows);
    }
    state.counters["rows_drawn"] = drawn;
    state.counters["rows_total"] = model.RowCount();
}

} // namespace

BENCHMARK(BM_RepaintBothViewWithLineNumbers)
    ->Arg(100)
    ->Arg(1'000'000)
    ->Unit(benchmark::kMicrosecond)
    ->MinWarmUpTime(0.2);

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
