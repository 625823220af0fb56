#include "TKELStringList.h"

#include "EngineError.h"
#include "LineCode.h"
#include "TFileBytes.h"
#include "TLineCoder.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// The text of a list. Text lines: line i is [FStarts[i], FStarts[i + 1] - 1) of the buffer, the
// byte before the next start being the line's terminator. Byte lines: line i is the decimal text of
// byte i.
class TLineStore {
public:
    TFileBytes FBytes;
    std::size_t FSize = 0; // bytes in use: a Ctrl-Z or dropped CRs make it less than the file
    bool FBytesAfterEndMark = false;
    std::vector<std::uint64_t> FStarts;
    bool FByteLines = false;

    std::size_t Size() const {
        if (FByteLines)
            return FSize;
        return FStarts.empty() ? 0 : FStarts.size() - 1;
    }
    std::int32_t Count() const { return static_cast<std::int32_t>(Size()); }

    std::string_view Line(std::int32_t i) const {
        const auto index = static_cast<std::size_t>(i);
        if (FByteLines)
            return DecimalText(static_cast<unsigned char>(FBytes.Data()[index]));
        const std::uint64_t start = FStarts[index];
        return {FBytes.Data() + start, static_cast<std::size_t>(FStarts[index + 1] - 1 - start)};
    }

    static std::string_view DecimalText(unsigned char byte) {
        static const std::array<std::string, 256> texts = [] {
            std::array<std::string, 256> t;
            for (unsigned v = 0; v < 256; ++v)
                t[v] = std::to_string(v);
            return t;
        }();
        return texts[byte];
    }
};

namespace {

// How much text is read, and how many lines are coded, between two calls of the caller's proceed:
// often enough for a prompt answer to a cancel, seldom enough to cost nothing measurable.
constexpr std::size_t ProceedBytes = std::size_t{1} << 20;
constexpr std::int32_t ProceedLines = 65536;

bool Proceeds(const TKELStringList::TProceed& proceed) {
    return !proceed || proceed();
}

// Finds the lines of a text in one pass: where it ends (at its first Ctrl-Z, or its size), the
// start of every line and, when asked, every line's code, taken while the line is still in the
// cache. On large files reading the text from memory is most of the cost of loading, so it is read
// once.
class TLineSplitter {
public:
    enum class TOutcome { Split, HasCr, Stopped };

    TLineSplitter(const char* data, std::vector<std::uint64_t>& starts,
                  std::vector<std::int32_t>* codes, const TKELStringList::TProceed& proceed)
        : FData(data), FStarts(starts), FCodes(codes), FProceed(proceed) {}

    // HasCr when a CR comes before the end: the text must lose its CRs first. lastLineOpen: the
    // text before losing its CRs had a byte after its last LF, which opened a line of its own
    // even when that byte was a dropped CR. The text is split a mebibyte at a time, with a call
    // of proceed between two.
    TOutcome Split(std::size_t size, bool lastLineOpen = false) {
        FStarts.push_back(0);
        std::size_t at = 0;
        for (;;) {
            const std::size_t end = std::min(size, at + ProceedBytes);
            at = SplitPlain(at, end);
            for (; at < end && FData[at] != 26; ++at) {
                if (FData[at] == '\r')
                    return TOutcome::HasCr;
                if (FData[at] == '\n')
                    LineFeed(at);
            }
            if (at < end || at == size) // at the Ctrl-Z or the end of the text
                break;
            if (!Proceeds(FProceed))
                return TOutcome::Stopped;
        }
        // The last line has no line feed behind it: its end is one past the text, as if it had
        // one. A text without lines still has one, empty.
        if ((at > 0 && FData[at - 1] != '\n') || FStarts.size() == 1 || lastLineOpen)
            LineFeed(at);
        FEnd = at;
        return TOutcome::Split;
    }

    std::size_t End() const { return FEnd; }

private:
    // Splits [at, end) sixty-four bytes at a time up to the first chunk that holds a CR or a
    // Ctrl-Z, or the last whole chunk; returns where it stopped.
    std::size_t SplitPlain(std::size_t at, std::size_t end) {
#if defined(__SSE2__)
        const __m128i lf = _mm_set1_epi8('\n');
        const __m128i cr = _mm_set1_epi8('\r');
        const __m128i eof = _mm_set1_epi8(26);
        for (; at + 64 <= end; at += 64) {
            __m128i chunk[4];
            __m128i special = _mm_setzero_si128();
            for (int i = 0; i < 4; ++i) {
                chunk[i] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(FData + at + 16 * i));
                special = _mm_or_si128(special, _mm_or_si128(_mm_cmpeq_epi8(chunk[i], eof),
                                                             _mm_cmpeq_epi8(chunk[i], cr)));
            }
            if (_mm_movemask_epi8(special) != 0)
                break;
            std::uint64_t feeds = 0;
            for (int i = 0; i < 4; ++i)
                feeds |= static_cast<std::uint64_t>(
                             static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(chunk[i], lf))))
                         << (16 * i);
            while (feeds != 0) {
                LineFeed(at + static_cast<std::size_t>(__builtin_ctzll(feeds)));
                feeds &= feeds - 1;
            }
        }
#else
        static_cast<void>(end);
#endif
        return at;
    }

    void LineFeed(std::size_t at) {
        if (FCodes != nullptr) {
            const std::uint64_t start = FStarts.back();
            FCodes->push_back(LineCode({FData + start, static_cast<std::size_t>(at - start)}));
        }
        FStarts.push_back(at + 1);
    }

    const char* FData;
    std::vector<std::uint64_t>& FStarts;
    std::vector<std::int32_t>* FCodes;
    const TKELStringList::TProceed& FProceed;
    std::size_t FEnd = 0;
};

// About how many lines a text holds, from the line feeds near its start. Generous on purpose: the
// vectors reserved with it touch only the pages they fill, and a text that turns out to hold more
// lines makes them grow.
std::size_t EstimatedLines(const char* data, std::size_t size) {
    const std::size_t sample = std::min<std::size_t>(size, 64 * 1024);
    if (sample == 0)
        return 1;
    const auto feeds = static_cast<std::size_t>(std::count(data, data + sample, '\n'));
    const std::size_t estimate = (feeds + 1) * (size / sample + 1) / 4 * 5 + 64;
    return std::min(estimate, size + 2);
}

// The first end bytes of a text without their CRs, a mebibyte at a time with a call of proceed
// between two; nothing once proceed stopped the copy.
std::optional<TFileBytes> WithoutCarriageReturns(const char* data, std::size_t end,
                                                 const TKELStringList::TProceed& proceed) {
    TFileBytes text = TFileBytes::Buffer(end);
    char* out = text.MutableData();
    for (std::size_t at = 0; at < end; at += ProceedBytes) {
        if (at > 0 && !Proceeds(proceed))
            return std::nullopt;
        const std::size_t to = std::min(end, at + ProceedBytes);
        out = std::remove_copy(data + at, data + to, out, '\r');
    }
    text.ShrinkTo(static_cast<std::size_t>(out - text.MutableData()));
    return text;
}

// Splits a buffer into lines by the loading rules; fills codes with the lines' codes when given.
// Nothing once proceed stopped the split.
std::shared_ptr<TLineStore> SplitLines(TFileBytes bytes, std::vector<std::int32_t>* codes,
                                       const TKELStringList::TProceed& proceed) {
    using TOutcome = TLineSplitter::TOutcome;
    auto store = std::make_shared<TLineStore>();
    const std::size_t estimate = EstimatedLines(bytes.Data(), bytes.Size());
    store->FStarts.reserve(estimate + 1);
    if (codes != nullptr) {
        codes->clear();
        codes->reserve(estimate);
    }
    TLineSplitter splitter(bytes.Data(), store->FStarts, codes, proceed);
    const TOutcome outcome = splitter.Split(bytes.Size());
    if (outcome == TOutcome::Stopped)
        return nullptr;
    if (outcome == TOutcome::HasCr) {
        // A CR either precedes the LF that ends the line or is dropped: either way it leaves the
        // text, which then needs a private copy to be rewritten in.
        const char* const eof =
            static_cast<const char*>(std::memchr(bytes.Data(), 26, bytes.Size()));
        const std::size_t end =
            eof != nullptr ? static_cast<std::size_t>(eof - bytes.Data()) : bytes.Size();
        store->FBytesAfterEndMark = end + 1 < bytes.Size();
        const bool lastLineOpen = end > 0 && bytes.Data()[end - 1] != '\n';
        std::optional<TFileBytes> text = WithoutCarriageReturns(bytes.Data(), end, proceed);
        if (!text)
            return nullptr;
        bytes = std::move(*text);
        store->FStarts.clear();
        if (codes != nullptr)
            codes->clear();
        TLineSplitter clean(bytes.Data(), store->FStarts, codes, proceed);
        if (clean.Split(bytes.Size(), lastLineOpen) == TOutcome::Stopped) // holds no CR, no Ctrl-Z
            return nullptr;
        store->FSize = clean.End();
    } else {
        // The text ends at the first Ctrl-Z or at the end of the file.
        store->FSize = splitter.End();
        store->FBytesAfterEndMark = splitter.End() + 1 < bytes.Size();
    }
    store->FBytes = std::move(bytes);
    return store;
}

// The code of every one of count lines, with a call of proceed after every step lines; nothing
// once proceed stopped the coding.
template <typename TCodeOf>
std::optional<std::vector<std::int32_t>> CodeLines(std::int32_t count, std::int32_t step,
                                                   TCodeOf codeOf,
                                                   const TKELStringList::TProceed& proceed) {
    std::vector<std::int32_t> codes;
    codes.reserve(static_cast<std::size_t>(count));
    for (std::int32_t from = 0; from < count; from += step) {
        if (from > 0 && !Proceeds(proceed))
            return std::nullopt;
        const std::int32_t to = count - from > step ? from + step : count;
        for (std::int32_t i = from; i < to; ++i)
            codes.push_back(codeOf(i));
    }
    return codes;
}

} // namespace

TKELStringList::TKELStringList() = default;

TKELStringList::TKELStringList(std::shared_ptr<const TLineStore> store)
    : FStore(std::move(store)) {}

TKELStringList TKELStringList::FromFile(const std::string& name, std::vector<std::int32_t>* codes) {
    return *FromFile(name, codes, TProceed());
}

std::optional<TKELStringList> TKELStringList::FromFile(const std::string& name,
                                                       std::vector<std::int32_t>* codes,
                                                       const TProceed& proceed) {
    std::shared_ptr<TLineStore> store = SplitLines(TFileBytes::Load(name), codes, proceed);
    if (!store)
        return std::nullopt;
    return TKELStringList(std::move(store));
}

TKELStringList TKELStringList::FromFileBytes(const std::string& name) {
    auto store = std::make_shared<TLineStore>();
    store->FByteLines = true;
    store->FBytes = TFileBytes::Load(name);
    store->FSize = store->FBytes.Size();
    return TKELStringList(std::move(store));
}

TKELStringList TKELStringList::FromLines(const std::vector<std::string>& lines) {
    auto store = std::make_shared<TLineStore>();
    std::size_t total = 0;
    for (const auto& line : lines)
        total += line.size() + 1;
    store->FBytes = TFileBytes::Buffer(total);
    char* const text = store->FBytes.MutableData();
    store->FStarts.reserve(lines.size() + 1);
    store->FStarts.push_back(0);
    std::size_t at = 0;
    for (const auto& line : lines) {
        std::memcpy(text + at, line.data(), line.size());
        at += line.size();
        text[at++] = '\n';
        store->FStarts.push_back(at);
    }
    store->FSize = at;
    return TKELStringList(std::move(store));
}

TKELStringList TKELStringList::FromLines(std::initializer_list<std::string_view> lines) {
    return FromLines(std::vector<std::string>(lines.begin(), lines.end()));
}

void TKELStringList::Clear() {
    FStore.reset();
}

std::int32_t TKELStringList::Count() const {
    return FStore ? FStore->Count() : 0;
}

std::size_t TKELStringList::Size() const {
    return FStore ? FStore->Size() : 0;
}

std::string_view TKELStringList::operator[](std::int32_t i) const {
    return FStore->Line(i);
}

bool TKELStringList::HasBytesAfterEndMark() const {
    return FStore && FStore->FBytesAfterEndMark;
}

bool TKELStringList::IsByteLines() const {
    return FStore && FStore->FByteLines;
}

std::string_view TKELStringList::Bytes() const {
    if (!FStore)
        return {};
    return {FStore->FBytes.Data(), FStore->FSize};
}

std::vector<std::int32_t> TKELStringList::LineCodes() const {
    return *LineCodes(nullptr, TProceed());
}

std::vector<std::int32_t> TKELStringList::LineCodes(const TCompareOptions& options) const {
    return *LineCodes(&options, TProceed());
}

std::optional<std::vector<std::int32_t>> TKELStringList::LineCodes(const TCompareOptions* options,
                                                                   const TProceed& proceed) const {
    const std::int32_t count = Count();
    if (options != nullptr) {
        TLineCoder coder(*options);
        return CodeLines(
            count, ProceedLines, [&](std::int32_t i) { return coder.Code(FStore->Line(i)); },
            proceed);
    }
    if (IsByteLines()) {
        const auto& table = ByteLineCodes();
        const char* const bytes = FStore->FBytes.Data();
        return CodeLines(
            count, static_cast<std::int32_t>(ProceedBytes),
            [&](std::int32_t i) { return table[static_cast<std::uint8_t>(bytes[i])]; }, proceed);
    }
    return CodeLines(
        count, ProceedLines, [&](std::int32_t i) { return LineCode(FStore->Line(i)); }, proceed);
}
