#include "TKELStringList.h"

#include "EngineError.h"
#include "LineCode.h"
#include "TFileBytes.h"

#include <algorithm>
#include <array>
#include <cstring>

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

// Line feeds are found sixteen bytes at a time where the processor has SSE2 (every x86-64 does).
#if defined(__SSE2__)
// One pass over the text: where it ends (at the first Ctrl-Z, or its size), whether it holds a CR,
// and how many line feeds come before its end.
struct TTextScan {
    std::size_t End = 0;
    bool HasCarriageReturn = false;
    std::size_t LineFeeds = 0;
};

TTextScan ScanText(const char* data, std::size_t size) {
    // Each line feed subtracts -1 from its byte counter; the counters are summed before any can
    // pass 255.
    const __m128i lf = _mm_set1_epi8('\n');
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i eof = _mm_set1_epi8(26);
    const __m128i zero = _mm_setzero_si128();
    TTextScan scan;
    __m128i crSeen = zero;
    std::size_t at = 0;
    bool ended = false;
    while (!ended && at + 16 <= size) {
        __m128i counters = zero;
        for (int round = 0; round < 255 && at + 16 <= size; ++round, at += 16) {
            const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + at));
            if (_mm_movemask_epi8(_mm_cmpeq_epi8(chunk, eof)) != 0) {
                ended = true; // the rest of this chunk is counted byte by byte below
                break;
            }
            counters = _mm_sub_epi8(counters, _mm_cmpeq_epi8(chunk, lf));
            crSeen = _mm_or_si128(crSeen, _mm_cmpeq_epi8(chunk, cr));
        }
        const __m128i sums = _mm_sad_epu8(counters, zero);
        scan.LineFeeds +=
            static_cast<std::size_t>(_mm_cvtsi128_si64(sums)) +
            static_cast<std::size_t>(_mm_cvtsi128_si64(_mm_unpackhi_epi64(sums, sums)));
    }
    scan.HasCarriageReturn = _mm_movemask_epi8(crSeen) != 0;
    for (; at < size && data[at] != 26; ++at) {
        scan.LineFeeds += data[at] == '\n' ? 1 : 0;
        scan.HasCarriageReturn = scan.HasCarriageReturn || data[at] == '\r';
    }
    scan.End = at;
    return scan;
}

template <class TVisit> void ForEachLineFeed(const char* data, std::size_t size, TVisit visit) {
    const __m128i lf = _mm_set1_epi8('\n');
    std::size_t at = 0;
    for (; at + 16 <= size; at += 16) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + at));
        auto mask = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(chunk, lf)));
        while (mask != 0) {
            visit(at + static_cast<std::size_t>(__builtin_ctz(mask)));
            mask &= mask - 1;
        }
    }
    for (; at < size; ++at)
        if (data[at] == '\n')
            visit(at);
}
#else
struct TTextScan {
    std::size_t End = 0;
    bool HasCarriageReturn = false;
    std::size_t LineFeeds = 0;
};

TTextScan ScanText(const char* data, std::size_t size) {
    TTextScan scan;
    const void* eof = std::memchr(data, 26, size);
    scan.End =
        eof != nullptr ? static_cast<std::size_t>(static_cast<const char*>(eof) - data) : size;
    scan.HasCarriageReturn = std::memchr(data, '\r', scan.End) != nullptr;
    scan.LineFeeds = static_cast<std::size_t>(std::count(data, data + scan.End, '\n'));
    return scan;
}

template <class TVisit> void ForEachLineFeed(const char* data, std::size_t size, TVisit visit) {
    for (const char* p = data;
         (p = static_cast<const char*>(
              std::memchr(p, '\n', size - static_cast<std::size_t>(p - data)))) != nullptr;
         ++p)
        visit(static_cast<std::size_t>(p - data));
}
#endif

// Splits a buffer into lines by the loading rules.
std::shared_ptr<TLineStore> SplitLines(TFileBytes bytes) {
    auto store = std::make_shared<TLineStore>();
    const TTextScan scan = ScanText(bytes.Data(), bytes.Size());
    std::size_t size = scan.End;
    // A CR either precedes the LF that ends the line or is dropped: either way it leaves the text.
    // Only then does the text need a private copy to be rewritten in.
    if (scan.HasCarriageReturn) {
        TFileBytes text = TFileBytes::Buffer(size);
        char* const out = text.MutableData();
        size = static_cast<std::size_t>(
            std::remove_copy(bytes.Data(), bytes.Data() + size, out, '\r') - out);
        bytes = std::move(text);
    }
    const char* const data = bytes.Data();

    const std::size_t breaks = scan.LineFeeds;
    const bool openLast = size > 0 && data[size - 1] != '\n';
    const std::size_t lines = breaks + (openLast ? 1 : 0);
    store->FStarts.reserve(std::max<std::size_t>(lines, 1) + 1);
    store->FStarts.push_back(0);
    ForEachLineFeed(data, size,
                    [&starts = store->FStarts](std::size_t at) { starts.push_back(at + 1); });
    // The last line has no line feed behind it: its end is one past the text, as if it had one.
    if (openLast || lines == 0)
        store->FStarts.push_back(size + 1);
    store->FBytes = std::move(bytes);
    store->FSize = size;
    return store;
}

} // namespace

TKELStringList::TKELStringList() = default;

TKELStringList::TKELStringList(std::shared_ptr<const TLineStore> store)
    : FStore(std::move(store)) {}

TKELStringList TKELStringList::FromFile(const std::string& name) {
    return TKELStringList(SplitLines(TFileBytes::Load(name)));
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

bool TKELStringList::IsByteLines() const {
    return FStore && FStore->FByteLines;
}

std::string_view TKELStringList::Bytes() const {
    if (!FStore)
        return {};
    return {FStore->FBytes.Data(), FStore->FSize};
}

std::vector<std::int32_t> TKELStringList::LineCodes() const {
    std::vector<std::int32_t> codes;
    const std::int32_t count = Count();
    codes.reserve(static_cast<std::size_t>(count));
    if (IsByteLines()) {
        const auto& table = ByteLineCodes();
        for (char byte : Bytes())
            codes.push_back(table[static_cast<std::uint8_t>(byte)]);
        return codes;
    }
    for (std::int32_t i = 0; i < count; ++i)
        codes.push_back(LineCode(FStore->Line(i)));
    return codes;
}
