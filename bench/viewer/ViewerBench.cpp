// One full repaint of the text area: DrawComparison in the Both view with line numbers, on an
// offscreen image with the real fonts, for comparisons of 100 and of 1,000,000 lines. A repaint
// visits only the rows that fit, so the two medians should be close (within 2x); in-line
// differences off and on (the window's default) should cost about the same there.
//
// Then a screen of 40 changed rows (every line of a block replaced, a word or two changed in each)
// without in-line differences, with them as a repaint draws them (worked out once, then kept), and
// with them worked out afresh on every paint, as the first paint of those rows does.
//
//   viewer_bench --benchmark_repetitions=15 --benchmark_report_aggregates_only=true

#include "DrawComparison.h"
#include "InlineMarks.h"
#include "TDisplayModel.h"
#include "TQPainterCanvas.h"
#include "TViewChoices.h"
#include "TViewSettings.h"

#include "RowInlineCache.h"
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

// A pair of text files of the given length where about one line in a hundred differs, or with
// changedWords, where every line differs in a word or two (lines of words, 60 to 90 characters).
class TBenchPair {
public:
    explicit TBenchPair(int lines, bool changedWords = false) {
        std::mt19937 rng(12345);
        std::uniform_int_distribution<int> letter('a', 'z');
        std::uniform_int_distribution<int> length(20, 90);
        std::uniform_int_distribution<int> edit(0, 99);
        std::ofstream one(Path("one.txt"), std::ios::binary);
        std::ofstream two(Path("two.txt"), std::ios::binary);
        for (int i = 0; i < lines; ++i) {
            if (changedWords) {
                WriteChangedWords(rng, one, two);
                continue;
            }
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
    static void WriteChangedWords(std::mt19937& rng, std::ofstream& one, std::ofstream& two) {
        std::uniform_int_distribution<int> letter('a', 'z');
        std::uniform_int_distribution<int> wordLength(2, 9);
        std::uniform_int_distribution<int> length(60, 90);
        std::uniform_int_distribution<int> coin(0, 2);
        std::string line1, line2;
        const auto target = static_cast<std::size_t>(length(rng));
        while (line1.size() < target) {
            std::string word(static_cast<std::size_t>(wordLength(rng)), ' ');
            for (char& c : word)
                c = static_cast<char>(letter(rng));
            const std::string separator = line1.empty() ? "" : " ";
            line1 += separator + word;
            if (coin(rng) == 0 && line2.size() > target / 3 && line2.size() < 2 * target / 3)
                word[0] = static_cast<char>(letter(rng)); // one word changed
            line2 += separator + word;
        }
        line2 += " more"; // and a word added at the end
        one << line1 << '\n';
        two << line2 << '\n';
    }

    std::string Path(const char* name) const {
        return FFolder.filePath(QString::fromLatin1(name)).toStdString();
    }

    QTemporaryDir FFolder;
    TKELFileDiff FDiff;
};

const TBenchPair& Pair(int lines, bool changedWords = false) {
    static std::map<std::pair<int, bool>, std::unique_ptr<TBenchPair>> pairs;
    auto& pair = pairs[{lines, changedWords}];
    if (!pair)
        pair = std::make_unique<TBenchPair>(lines, changedWords);
    return *pair;
}

void BM_RepaintBothViewWithLineNumbers(benchmark::State& state) {
    const int lines = static_cast<int>(state.range(0));
    const TBenchPair& pair = Pair(lines);
    TViewChoices choices;
    choices.LineNos = true;
    choices.InlineDiff = state.range(1) != 0;
    const TDisplayModel model(pair.Diff(), choices);
    const TViewSettings settings;

    QImage image(1280, 900, QImage::Format_ARGB32_Premultiplied);
    TDrawRequest request;
    request.Area = QRect(0, 0, image.width(), image.height());
    request.ProportionalFont = {settings.ProportionalFontName, settings.ProportionalFontSize};
    request.FixedFont = {settings.FixedFontName, settings.FixedFontSize};
    request.Colours = ScreenDrawColours(settings, QGuiApplication::palette());
    request.ExpandTabs = settings.ExpandTabs;
    const std::unique_ptr<TInlineCache> cache = MakeRowInlineCache();
    request.Inline = choices.InlineDiff ? cache.get() : nullptr;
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

enum class TInlineMode { Off = 0, Kept = 1, Afresh = 2 };

// Both view, 40 rows of changed pairs.
void BM_RepaintFortyChangedRows(benchmark::State& state) {
    const auto mode = static_cast<TInlineMode>(state.range(0));
    const TBenchPair& pair = Pair(100, true);
    TViewChoices choices;
    const TDisplayModel model(pair.Diff(), choices);
    const TViewSettings settings;
    const std::unique_ptr<TInlineCache> cache = MakeRowInlineCache();

    QImage image(1280, 900, QImage::Format_ARGB32_Premultiplied);
    TDrawRequest request;
    request.FixedFont = {settings.FixedFontName, settings.FixedFontSize};
    request.Colours = ScreenDrawColours(settings, QGuiApplication::palette());
    request.ExpandTabs = settings.ExpandTabs;
    request.Inline = mode == TInlineMode::Off ? nullptr : cache.get();
    {
        QPainter painter(&image);
        TQPainterCanvas canvas(painter);
        canvas.SetFont(request.FixedFont.Face, request.FixedFont.Size);
        const int rowHeight = canvas.TextHeight(QStringLiteral("X"));
        request.Area = QRect(0, 0, image.width(), rowHeight * 40 + rowHeight / 2);
    }

    int drawn = 0;
    int strong = 0;
    for (auto _ : state) {
        if (mode == TInlineMode::Afresh)
            cache->Clear();
        QPainter painter(&image);
        TQPainterCanvas canvas(painter);
        TWrapState wrap;
        TDrawRows rows{10, 0, 0, 0, 0};
        DrawComparison(canvas, model, request, wrap, rows);
        drawn = rows.LastRow - rows.TopRow + 1;
        benchmark::DoNotOptimize(rows);
    }
    for (int r = 10; r < 10 + drawn; ++r) {
        const TLineKind kind = model.LeftRowInfo(r).Kind;
        strong += kind == TLineKind::lkChanged ? 1 : 0;
    }
    state.counters["rows_drawn"] = drawn;
    state.counters["rows_changed"] = strong;
}

} // namespace

BENCHMARK(BM_RepaintFortyChangedRows)
    ->ArgName("inline")
    ->Arg(static_cast<int>(TInlineMode::Off))
    ->Arg(static_cast<int>(TInlineMode::Kept))
    ->Arg(static_cast<int>(TInlineMode::Afresh))
    ->Unit(benchmark::kMicrosecond)
    ->MinWarmUpTime(0.2);

// With in-line differences off and on (the window's default).
BENCHMARK(BM_RepaintBothViewWithLineNumbers)
    ->ArgNames({"lines", "inline"})
    ->ArgsProduct({{100, 1'000'000}, {0, 1}})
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
