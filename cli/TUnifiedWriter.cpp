#include "TUnifiedWriter.h"

#include "EngineError.h"
#include "TKELFileDiff.h"
#include "TResultList.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

namespace {

// The file's lines with their line feeds; a last line without one is a line too.
std::vector<std::string_view> RawLines(std::string_view bytes) {
    std::vector<std::string_view> lines;
    while (!bytes.empty()) {
        const auto feed = bytes.find('\n');
        const std::size_t length = feed == std::string_view::npos ? bytes.size() : feed + 1;
        lines.push_back(bytes.substr(0, length));
        bytes.remove_prefix(length);
    }
    return lines;
}

// "@@ -a,c": a lines before the hunk, c lines in it; diff writes a lone line without its count
// and an empty range at the line before it.
std::string Range(std::int32_t before, std::int32_t count) {
    if (count == 1)
        return std::to_string(before + 1);
    return std::to_string(count == 0 ? before : before + 1) + "," + std::to_string(count);
}

} // namespace

std::string TUnifiedWriter::TimeText(std::int64_t seconds, std::int64_t nanoseconds) {
    const auto when = static_cast<std::time_t>(seconds);
    std::tm local{};
    ::localtime_r(&when, &local);
    char text[64];
    const std::size_t date = std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    char zone[16];
    std::strftime(zone, sizeof zone, "%z", &local);
    std::snprintf(text + date, sizeof text - date, ".%09lld %s",
                  static_cast<long long>(nanoseconds), zone);
    return text;
}

std::string TUnifiedWriter::QuotedName(std::string_view name) {
    const auto plain = [](unsigned char c) {
        return c > ' ' && c <= 0x7f && c != '"' && c != '\\';
    };
    if (std::all_of(name.begin(), name.end(), plain))
        return std::string(name);
    static constexpr std::string_view Controls = "\a\b\t\n\v\f\r";
    static constexpr std::string_view Letters = "abtnvfr";
    std::string quoted = "\"";
    for (const char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            quoted += '\\';
            quoted += c;
        } else if (const auto control = Controls.find(c); control != std::string_view::npos) {
            quoted += '\\';
            quoted += Letters[control];
        } else if (byte < ' ' || byte > 0x7f) {
            char octal[5];
            std::snprintf(octal, sizeof octal, "\\%03o", byte);
            quoted += octal;
        } else {
            quoted += c;
        }
    }
    return quoted + "\"";
}

std::vector<TUnifiedWriter::TStep> TUnifiedWriter::Steps(const TKELFileDiff& diff) const {
    std::vector<TStep> steps;
    std::vector<TStep> inserts; // a change shows all its old lines, then all its new ones
    const auto flush = [&] {
        steps.insert(steps.end(), inserts.begin(), inserts.end());
        inserts.clear();
    };
    const auto remove = [&](std::int32_t line, bool ignored = false) {
        steps.push_back({TOp::Delete, line, -1, ignored});
    };
    const auto insert = [&](std::int32_t line, bool ignored = false) {
        inserts.push_back({TOp::Insert, -1, line, ignored});
    };
    // With ignore options, lines the comparison calls equal are context, shown from file 1, and a
    // blank line that -B let pass is shown only inside a hunk of other changes, as diff does.
    const bool ignoring = diff.ResultOptions().Any();
    const TResultList& side1 = diff.Diff1();
    const TResultList& side2 = diff.Diff2();
    for (std::int32_t row = 0; row < side1.Count(); ++row) {
        const TLineInfo info1 = side1.Info(row);
        const TLineInfo info2 = side2.Info(row);
        if (info1.Kind == TLineKind::lkSame && (info1.LineNo == 0 || info2.LineNo == 0)) {
            if (info1.LineNo > 0)
                remove(info1.LineNo - 1, true);
            if (info2.LineNo > 0)
                insert(info2.LineNo - 1, true);
            continue;
        }
        if (info1.Kind != TLineKind::lkSame) {
            if (info1.LineNo > 0)
                remove(info1.LineNo - 1);
            if (info2.LineNo > 0)
                insert(info2.LineNo - 1);
            continue;
        }
        const std::int32_t line1 = info1.LineNo - 1;
        const std::int32_t line2 = info2.LineNo - 1;
        if (!ignoring &&
            FLines1[static_cast<std::size_t>(line1)] != FLines2[static_cast<std::size_t>(line2)]) {
            remove(line1);
            insert(line2);
            continue;
        }
        flush();
        steps.push_back({TOp::Equal, line1, line2});
    }
    // Bytes the line reading stops at (after a Ctrl-Z) are still part of the files.
    for (auto line = static_cast<std::size_t>(diff.File1().Count()); line < FLines1.size(); ++line)
        remove(static_cast<std::int32_t>(line));
    for (auto line = static_cast<std::size_t>(diff.File2().Count()); line < FLines2.size(); ++line)
        insert(static_cast<std::int32_t>(line));
    flush();
    return steps;
}

bool TUnifiedWriter::Write(const TKELFileDiff& diff, const TUnifiedSide& side1,
                           const TUnifiedSide& side2) {
    FLines1 = RawLines(side1.Bytes);
    FLines2 = RawLines(side2.Bytes);
    if (static_cast<std::size_t>(diff.File1().Count()) > FLines1.size() ||
        static_cast<std::size_t>(diff.File2().Count()) > FLines2.size())
        throw TEngineError("a file changed while it was compared");
    const std::vector<TStep> steps = Steps(diff);
    const auto context = static_cast<std::size_t>(FContext);
    const auto changed = [&](std::size_t at) {
        return steps[at].Op != TOp::Equal && !steps[at].Ignored;
    };
    // A change -B lets pass joins a hunk that a real change near it opens, as diff does: within two
    // contexts before it, within one after it.
    const auto joins = [&](std::size_t at) { return steps[at].Op != TOp::Equal; };
    bool wrote = false;
    std::size_t at = 0;
    std::size_t floor = 0; // the end of the hunk before
    while (at < steps.size()) {
        if (!changed(at)) {
            ++at;
            continue;
        }
        // A hunk runs from a change to the last change less than two contexts after the one
        // before it, with the context on both ends.
        std::size_t first = at;
        for (std::size_t before = at; before-- > floor && first - before <= 2 * context + 1;)
            if (joins(before))
                first = before;
        const std::size_t from = std::max(floor, first - std::min(first, context));
        std::size_t last = at;
        // After the last real change, a change -B lets pass joins only within the context.
        for (std::size_t next = at + 1; next < steps.size() && next - last <= 2 * context + 1;
             ++next)
            if (changed(next) || (joins(next) && next - last <= context))
                last = next;
        const std::size_t to = std::min(steps.size(), last + 1 + context);
        if (!wrote) {
            if (!FPreamble.empty())
                FOut.Put(FPreamble + "\n");
            FOut.Put("--- " + side1.Header + "\n+++ " + side2.Header + "\n");
            wrote = true;
        }
        WriteHunk(steps, from, to);
        at = to;
        floor = to;
    }
    return wrote;
}

void TUnifiedWriter::WriteHunk(const std::vector<TStep>& steps, std::size_t from, std::size_t to) {
    // The lines before the hunk: the first step's own line, or where its file's lines resume.
    std::int32_t before1 = 0, before2 = 0, count1 = 0, count2 = 0;
    for (std::size_t at = from; at-- > 0;) {
        if (steps[at].Line1 >= 0 && before1 == 0)
            before1 = steps[at].Line1 + 1;
        if (steps[at].Line2 >= 0 && before2 == 0)
            before2 = steps[at].Line2 + 1;
        if (before1 != 0 && before2 != 0)
            break;
    }
    for (std::size_t at = from; at < to; ++at) {
        count1 += steps[at].Op != TOp::Insert ? 1 : 0;
        count2 += steps[at].Op != TOp::Delete ? 1 : 0;
    }
    FOut.Put("@@ -" + Range(before1, count1) + " +" + Range(before2, count2) + " @@\n");
    for (std::size_t at = from; at < to; ++at) {
        const TStep& step = steps[at];
        if (step.Op == TOp::Equal)
            WriteLine(' ', FLines1[static_cast<std::size_t>(step.Line1)]);
        else if (step.Op == TOp::Delete)
            WriteLine('-', FLines1[static_cast<std::size_t>(step.Line1)]);
        else
            WriteLine('+', FLines2[static_cast<std::size_t>(step.Line2)]);
    }
}

void TUnifiedWriter::WriteLine(char prefix, std::string_view line) {
    FOut.Put(prefix);
    FOut.Put(line);
    if (line.empty() || line.back() != '\n')
        FOut.Put("\n\\ No newline at end of file\n");
}
