#include "JpegDecoder.h"

#include "PictureError.h"
#include "PictureLimits.h"

#include <QFile>
#include <QtGlobal>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <memory>

// jpeglib.h needs size_t and FILE declared first.
#include <jerror.h>
#include <jpeglib.h>

namespace {

// Memory the library may take for its own buffers (a progressive picture keeps all its
// coefficients); past it, it fails rather than asking for more.
constexpr long MaxLibraryMemory = 1024L * 1024 * 1024;
// A real progressive picture has about ten scans; a hostile one can have thousands, each decoded
// over the whole picture.
constexpr int MaxScans = 1000;

// libjpeg reports a fatal error by calling error_exit, which must not return. It jumps back to
// Decode, whose frame and those below it hold only plain C objects, so the jump skips no
// destructor.
struct TJpegErrorManager {
    jpeg_error_mgr Base; // first, so the library's pointer to it is a pointer to the whole
    std::jmp_buf Jump;
    char Message[JMSG_LENGTH_MAX];
    const char* Reason; // our own reason for stopping, when it is not the library's
    bool SizeRefused;   // the header's size is refused before anything is allocated for it
    bool DataEnded;     // the file, or the scan at a marker, ended before the picture's data did
    JDIMENSION Width;
    JDIMENSION Height;
};

TJpegErrorManager& Manager(j_common_ptr info) {
    return *reinterpret_cast<TJpegErrorManager*>(info->err);
}

[[noreturn]] void ErrorExit(j_common_ptr info) {
    TJpegErrorManager& manager = Manager(info);
    if (manager.Reason == nullptr)
        (*info->err->format_message)(info, manager.Message);
    std::longjmp(manager.Jump, 1);
}

// Warnings (corrupt data the library decodes past) are counted, never printed: the program has no
// console, and the picture is still worth showing.
void CountWarning(j_common_ptr info, int level) {
    if (level < 0)
        ++info->err->num_warnings;
    if (info->err->msg_code == JWRN_JPEG_EOF || info->err->msg_code == JWRN_HIT_MARKER)
        Manager(info).DataEnded = true;
}

void StopHostileScans(j_common_ptr info) {
    const auto* decompress = reinterpret_cast<j_decompress_ptr>(info);
    if (decompress->input_scan_number <= MaxScans)
        return;
    Manager(info).Reason = "the JPEG file has too many scans";
    (*info->err->error_exit)(info);
}

// The library's output order matching QImage::Format_RGB32 in memory.
constexpr J_COLOR_SPACE Rgb32Space = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? JCS_EXT_BGRX : JCS_EXT_XRGB;

// Adobe's CMYK pictures store each ink inverted (0 is full ink), and say so by their Adobe
// marker; others store it as it is.
QRgb CmykToRgb(const JSAMPLE* ink, bool inverted) {
    const auto channel = [&](int i) {
        const int c = inverted ? ink[i] : 255 - ink[i];
        const int k = inverted ? ink[3] : 255 - ink[3];
        return c * k / 255;
    };
    return qRgb(channel(0), channel(1), channel(2));
}

// A picture whose data ends early decodes the rest of its blocks as empty, and so as rows of one
// grey; a few hundred bytes that claim 64000 rows would spend seconds on them. Once the data has
// ended for good and the rows have settled, the last row is copied down instead, with the same
// result.
//
// Why the result is the same: in a single-scan Huffman-coded picture, once the entropy decoder
// runs out of data (the file ends, or the scan runs into a marker) it leaves every later block at
// zero, and rows decoded from zero blocks are all alike. Only a restart marker can make it decode
// again, and only when the marker it stopped at is the restart marker it expects; at the end of
// the file the marker is the library's own end-of-image, and any other marker it keeps for the rest
// of the scan. So the copy waits for a marker that is not a restart marker (or a picture without
// restarts). Rows near the end still mix real and empty blocks through the smoothing of chroma;
// four block rows later they cannot, and the copy also waits for two equal uniform rows.
// Arithmetic coding decodes missing bytes as zeros rather than leaving blocks empty, and a picture
// of several scans is decoded only at the end, so neither is filled.
class TRowFiller {
public:
    TRowFiller(jpeg_decompress_struct& info, bool enabled)
        : FEnabled(enabled && info.arith_code == FALSE && jpeg_has_multiple_scans(&info) == FALSE),
          FSettle(4 * static_cast<JDIMENSION>(info.max_v_samp_factor) * DCTSIZE) {}

    // Called after each decoded row; true when it has filled the rest of the picture.
    bool FillRest(const jpeg_decompress_struct& info, const TJpegErrorManager& manager,
                  QImage& image, int& filledRows) {
        if (!FEnabled || !manager.DataEnded || !EndedForGood(info))
            return false;
        const JDIMENSION decoded = info.output_scanline;
        if (FEndedAt == 0)
            FEndedAt = decoded;
        if (decoded < FEndedAt + FSettle || decoded < 2 || decoded >= info.output_height)
            return false;
        const int last = static_cast<int>(decoded) - 1;
        const auto* lastRow = reinterpret_cast<const QRgb*>(image.constScanLine(last));
        const qsizetype bytes = image.bytesPerLine();
        if (std::memcmp(lastRow, image.constScanLine(last - 1), static_cast<std::size_t>(bytes)) !=
                0 ||
            std::any_of(lastRow, lastRow + image.width(),
                        [&](QRgb pixel) { return pixel != lastRow[0]; }))
            return false;
        for (int y = last + 1; y < image.height(); ++y)
            std::memcpy(image.scanLine(y), lastRow, static_cast<std::size_t>(bytes));
        filledRows = image.height() - 1 - last;
        return true;
    }

private:
    static bool EndedForGood(const jpeg_decompress_struct& info) {
        constexpr int FirstRestart = 0xd0;
        constexpr int LastRestart = 0xd7;
        const int marker = info.unread_marker;
        return info.restart_interval == 0 ||
               (marker != 0 && (marker < FirstRestart || marker > LastRestart));
    }

    bool FEnabled;
    JDIMENSION FSettle;
    JDIMENSION FEndedAt = 0;
};

// Runs after Decode's setjmp; like it, holds nothing with a destructor. False, with the reason in
// manager, when the picture is refused without the library failing.
bool ReadPicture(jpeg_decompress_struct& info, TJpegErrorManager& manager, QImage& image,
                 bool fillAfterDataEnds, int& filledRows) {
    jpeg_read_header(&info, TRUE);
    manager.Width = info.image_width;
    manager.Height = info.image_height;
    const std::int64_t pixels = std::int64_t{info.image_width} * info.image_height;
    if (pixels == 0 || pixels > MaxPicturePixels) {
        manager.SizeRefused = true;
        return false;
    }
    const bool cmyk = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
    info.out_color_space = cmyk ? JCS_CMYK : Rgb32Space;
    jpeg_start_decompress(&info);

    image = QImage(static_cast<int>(info.output_width), static_cast<int>(info.output_height),
                   QImage::Format_RGB32);
    if (image.isNull()) {
        manager.Reason = "there is not enough memory for the picture";
        return false;
    }
    // CMYK rows go through one row of the library's own memory, freed with it.
    JSAMPARRAY inkRow = cmyk ? (*info.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&info),
                                                         JPOOL_IMAGE, info.output_width * 4, 1)
                             : nullptr;
    TRowFiller filler(info, fillAfterDataEnds);
    while (info.output_scanline < info.output_height) {
        auto* line =
            reinterpret_cast<QRgb*>(image.scanLine(static_cast<int>(info.output_scanline)));
        JSAMPROW row = cmyk ? inkRow[0] : reinterpret_cast<JSAMPROW>(line);
        // Only a suspending data source returns no row; the file source never does.
        if (jpeg_read_scanlines(&info, &row, 1) != 1) {
            manager.Reason = "the JPEG data could not be read";
            return false;
        }
        if (cmyk) {
            for (JDIMENSION x = 0; x < info.output_width; ++x)
                line[x] = CmykToRgb(inkRow[0] + 4 * x, info.saw_Adobe_marker != 0);
        }
        if (filler.FillRest(info, manager, image, filledRows)) {
            // The rows left undecoded would make finishing an error.
            jpeg_abort_decompress(&info);
            return true;
        }
    }
    jpeg_finish_decompress(&info);
    return true;
}

bool Decode(std::FILE* file, TJpegErrorManager& manager, QImage& image, bool fillAfterDataEnds,
            int& filledRows) {
    jpeg_decompress_struct info{};
    jpeg_progress_mgr progress{};
    info.err = jpeg_std_error(&manager.Base);
    manager.Base.error_exit = ErrorExit;
    manager.Base.emit_message = CountWarning;
    if (setjmp(manager.Jump) != 0) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_CreateDecompress(&info, JPEG_LIB_VERSION, sizeof(info));
    info.mem->max_memory_to_use = MaxLibraryMemory;
    progress.progress_monitor = StopHostileScans;
    info.progress = &progress;
    jpeg_stdio_src(&info, file);
    const bool read = ReadPicture(info, manager, image, fillAfterDataEnds, filledRows);
    jpeg_destroy_decompress(&info);
    return read;
}

struct TFileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

} // namespace

QImage DecodeJpeg(const QString& fileName) {
    int filledRows = 0;
    return DecodeJpeg(fileName, true, filledRows);
}

QImage DecodeJpeg(const QString& fileName, bool fillAfterDataEnds, int& filledRows) {
    filledRows = 0;
    const std::unique_ptr<std::FILE, TFileCloser> file(
        std::fopen(QFile::encodeName(fileName).constData(), "rb"));
    if (!file)
        throw TPictureError(fileName, QStringLiteral("the file cannot be opened"));
    TJpegErrorManager manager{};
    QImage image;
    if (Decode(file.get(), manager, image, fillAfterDataEnds, filledRows))
        return image;
    if (manager.SizeRefused)
        CheckPictureSize(fileName, manager.Width, manager.Height);
    if (manager.Reason == nullptr)
        throw TPictureError(fileName, QString::fromLocal8Bit(manager.Message));
    throw TPictureError(fileName, QString::fromLatin1(manager.Reason));
}
