#include "JpegEncoder.h"

#include "TContactError.h"

#include <csetjmp>
#include <cstdio>
#include <new>
#include <string>

// jpeglib.h needs size_t and FILE declared first.
#include <jerror.h>
#include <jpeglib.h>

namespace {

// libjpeg reports a fatal error by calling error_exit, which must not return. It jumps back to
// Compress, which holds only plain C objects, so the jump skips no destructor.
struct TJpegErrorManager {
    jpeg_error_mgr Base; // first, so the library's pointer to it is a pointer to the whole
    std::jmp_buf Jump;
    char Message[JMSG_LENGTH_MAX];
};

[[noreturn]] void ErrorExit(j_common_ptr info) {
    auto* manager = reinterpret_cast<TJpegErrorManager*>(info->err);
    (*info->err->format_message)(info, manager->Message);
    std::longjmp(manager->Jump, 1);
}

// Warnings are not worth a message to the user, and the program has no console to print them on.
void IgnoreMessage(j_common_ptr) {}

// Collects the compressed bytes in a vector owned by the caller of Compress, so that nothing is
// lost or freed twice when the library jumps out half way.
struct TVectorDestination {
    jpeg_destination_mgr Base; // first, as above
    std::vector<unsigned char>* Output;
};

constexpr std::size_t InitialOutputSize = 64 * 1024;

TVectorDestination& Destination(j_compress_ptr info) {
    return *reinterpret_cast<TVectorDestination*>(info->dest);
}

// Makes the output size bytes long and points the library at the part from used on. Running out
// of memory becomes the library's own out-of-memory error, raised outside the catch block so that
// no exception is left behind by the jump.
void GrowOutput(j_compress_ptr info, std::size_t used, std::size_t size) {
    TVectorDestination& destination = Destination(info);
    bool grown = true;
    try {
        destination.Output->resize(size);
    } catch (const std::bad_alloc&) {
        grown = false;
    }
    if (!grown) {
        info->err->msg_code = JERR_OUT_OF_MEMORY;
        (*info->err->error_exit)(reinterpret_cast<j_common_ptr>(info));
    }
    destination.Base.next_output_byte = destination.Output->data() + used;
    destination.Base.free_in_buffer = size - used;
}

void InitDestination(j_compress_ptr info) {
    GrowOutput(info, 0, InitialOutputSize);
}

boolean EmptyOutputBuffer(j_compress_ptr info) {
    // Called when the whole buffer is full.
    const std::size_t used = Destination(info).Output->size();
    GrowOutput(info, used, used * 2);
    return TRUE;
}

void TermDestination(j_compress_ptr info) {
    TVectorDestination& destination = Destination(info);
    destination.Output->resize(destination.Output->size() - destination.Base.free_in_buffer);
}

struct TRgbRows {
    const unsigned char* Pixels;
    std::size_t Stride;
    JDIMENSION Width;
    JDIMENSION Height;
};

// Compresses rows of 8-bit RGB into output. False, with manager.Message filled in, when the
// library fails.
bool Compress(const TRgbRows& rows, int quality, std::vector<unsigned char>* output,
              TJpegErrorManager& manager) {
    jpeg_compress_struct info{};
    TVectorDestination destination{};
    info.err = jpeg_std_error(&manager.Base);
    manager.Base.error_exit = ErrorExit;
    manager.Base.output_message = IgnoreMessage;
    if (setjmp(manager.Jump) != 0) {
        jpeg_destroy_compress(&info);
        return false;
    }
    jpeg_CreateCompress(&info, JPEG_LIB_VERSION, sizeof(info));
    destination.Base.init_destination = InitDestination;
    destination.Base.empty_output_buffer = EmptyOutputBuffer;
    destination.Base.term_destination = TermDestination;
    destination.Output = output;
    info.dest = &destination.Base;

    info.image_width = rows.Width;
    info.image_height = rows.Height;
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        // The library takes non-const rows but only reads them.
        JSAMPROW row = const_cast<JSAMPROW>(rows.Pixels + rows.Stride * info.next_scanline);
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return true;
}

} // namespace

std::vector<unsigned char> EncodeJpeg(const QImage& image, int quality) {
    if (image.isNull() || image.width() <= 0 || image.height() <= 0)
        throw TContactError("There is no picture to write.");
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    const TRgbRows rows{rgb.constBits(), static_cast<std::size_t>(rgb.bytesPerLine()),
                        static_cast<JDIMENSION>(rgb.width()),
                        static_cast<JDIMENSION>(rgb.height())};

    std::vector<unsigned char> output;
    TJpegErrorManager manager{};
    if (!Compress(rows, quality, &output, manager))
        throw TContactError("The picture could not be written as a JPEG file: " +
                            std::string(manager.Message));
    return output;
}
