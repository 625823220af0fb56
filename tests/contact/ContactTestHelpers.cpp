/*
 * Provides test doubles for the support-contact tests. TScriptedDialogs installs a presenter that
 * records every request and answers from a queue, and TScopedEnvironment sets a variable and later
 * restores or unsets it. TStubComposer writes a shell-script xdg-email into a temporary folder,
 * points PATH at that folder alone, and reads back the NUL-separated argument file and the
 * numbered attachment copies. The JPEG helpers decode bytes with libjpeg into RGB pixels and both
 * quantisation tables, turning libjpeg errors into a message through setjmp and longjmp. They also
 * compute the tables libjpeg uses at a given quality.
 */
#include "ContactTestHelpers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

class TScriptedDialogs::TPresenter : public TDialogPresenter {
public:
    // Every request is recorded. With no answer queued it returns a default-constructed
    // TDialogResult; otherwise it returns the oldest queued button, with the second field false.
    TDialogResult Present(const TDialogRequest& request) override {
        Requests.push_back(request);
        if (Answers.empty())
            return {};
        const TDialogButton answer = Answers.front();
        Answers.pop_front();
        return {answer, false};
    }

    std::deque<TDialogButton> Answers;
    std::vector<TDialogRequest> Requests;
};

TScriptedDialogs::TScriptedDialogs() {
    auto presenter = std::make_unique<TPresenter>();
    // The raw pointer is taken before the move, since afterwards presenter is empty.
    FPresenter = presenter.get();
    SetDialogPresenter(std::move(presenter));
}

TScriptedDialogs::~TScriptedDialogs() {
    SetDialogPresenter(nullptr);
}

void TScriptedDialogs::Answer(TDialogButton button) {
    FPresenter->Answers.push_back(button);
}

const std::vector<TDialogRequest>& TScriptedDialogs::Requests() const {
    return FPresenter->Requests;
}

QStringList TScriptedDialogs::Messages(TDialogKind kind) const {
    QStringList messages;
    for (const TDialogRequest& request : FPresenter->Requests) {
        if (request.Kind == kind)
            messages.append(request.Message);
    }
    return messages;
}

// Whether the variable was set is stored apart from its value, because qgetenv gives an empty
// array both for an unset variable and for an empty one. name is kept as a pointer, so it must
// outlive this object.
TScopedEnvironment::TScopedEnvironment(const char* name, const QByteArray& value)
    : FName(name), FHadValue(qEnvironmentVariableIsSet(name)), FOldValue(qgetenv(name)) {
    qputenv(name, value);
}

TScopedEnvironment::~TScopedEnvironment() {
    if (FHadValue)
        qputenv(FName, FOldValue);
    else
        qunsetenv(FName);
}

TStubComposer::TStubComposer() = default;

bool TStubComposer::IsValid() const {
    return FFolder.isValid();
}

// PATH is replaced even when present is false, so the tool under test then finds no xdg-email at
// all. The script writes each argument plus a NUL byte to "arguments" and copies the argument
// after each --attach to copy1, copy2 and so on. After that it runs lines.
void TStubComposer::Install(bool present, const QString& lines) {
    const QDir folder(FFolder.path());
    // The earlier stand-in's PATH is put back first, so that a second Install keeps the real one
    // to restore at the end.
    FPath.reset();
    FPath = std::make_unique<TScopedEnvironment>("PATH", QFile::encodeName(folder.path()));
    if (!present)
        return;
    // Only shell built-ins and absolute paths: PATH holds nothing but this folder.
    const QString script =
        QStringLiteral("#!/bin/sh\n"
                       "folder='%1'\n"
                       ": > \"$folder/arguments\"\n"
                       "attach=0\n"
                       "copy=0\n"
                       "for argument in \"$@\"; do\n"
                       "    printf '%s\\000' \"$argument\" >> \"$folder/arguments\"\n"
                       "    if [ $attach = 1 ]; then\n"
                       "        copy=$((copy + 1))\n"
                       "        /bin/cp \"$argument\" \"$folder/copy$copy\"\n"
                       "    fi\n"
                       "    attach=0\n"
                       "    if [ \"$argument\" = --attach ]; then attach=1; fi\n"
                       "done\n"
                       "%2\n")
            .arg(folder.path(), lines);
    QFile file(folder.filePath(QStringLiteral("xdg-email")));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return;
    file.write(script.toUtf8());
    file.close();
    // Owner execute permission is what lets the tool run the stub through PATH.
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// The script truncates "arguments" as its first step, so the file's presence shows that the stub
// started. The file is never deleted here.
bool TStubComposer::WasRun() const {
    return QFileInfo::exists(QDir(FFolder.path()).filePath(QStringLiteral("arguments")));
}

QStringList TStubComposer::Arguments() const {
    QFile file(QDir(FFolder.path()).filePath(QStringLiteral("arguments")));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // Every argument ends in a NUL, so "a\0b\0" splits into "a", "b" and one empty item.
    QStringList arguments = QString::fromUtf8(file.readAll()).split(QChar(0));
    arguments.removeLast(); // after the last terminator
    return arguments;
}

QStringList TStubComposer::AttachmentCopies() const {
    QStringList copies;
    // Copies are numbered from 1 without gaps, so the scan stops at the first missing number.
    for (int number = 1;; ++number) {
        const QString copy = QDir(FFolder.path()).filePath(QStringLiteral("copy%1").arg(number));
        if (!QFileInfo::exists(copy))
            return copies;
        copies.append(copy);
    }
}

namespace {

// Base must come first, because TestErrorExit casts the jpeg_error_mgr pointer that libjpeg passes
// to this struct.
struct TTestJpegErrors {
    jpeg_error_mgr Base;
    std::jmp_buf Jump;
    char Message[JMSG_LENGTH_MAX];
};

// Formats libjpeg's message into Message and jumps back to the setjmp in Decode, because libjpeg's
// error_exit must not return.
[[noreturn]] void TestErrorExit(j_common_ptr info) {
    auto* errors = reinterpret_cast<TTestJpegErrors*>(info->err);
    (*info->err->format_message)(info, errors->Message);
    std::longjmp(errors->Jump, 1);
}

// A missing table gives an empty vector; otherwise the table's DCTSIZE2 values (64) are copied.
std::vector<unsigned short> TableValues(const JQUANT_TBL* table) {
    if (table == nullptr)
        return {};
    return {table->quantval, table->quantval + DCTSIZE2};
}

// Plain C objects only between setjmp and longjmp; the result is filled through a pointer.
bool Decode(const QByteArray& data, TDecodedJpeg* result, TTestJpegErrors& errors) {
    jpeg_decompress_struct info{};
    info.err = jpeg_std_error(&errors.Base);
    errors.Base.error_exit = TestErrorExit;
    // A nonzero return means TestErrorExit jumped here, so the decompressor is destroyed and false
    // is returned.
    if (setjmp(errors.Jump) != 0) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_CreateDecompress(&info, JPEG_LIB_VERSION, sizeof(info));
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(data.constData()),
                 static_cast<unsigned long>(data.size()));
    jpeg_read_header(&info, TRUE);
    // RGB output makes every row 3 bytes per pixel, which the stride relies on. Components still
    // reports the file's own component count.
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    result->Width = static_cast<int>(info.output_width);
    result->Height = static_cast<int>(info.output_height);
    result->Components = info.num_components;
    result->LuminanceTable = TableValues(info.quant_tbl_ptrs[0]);
    result->ChrominanceTable = TableValues(info.quant_tbl_ptrs[1]);
    const std::size_t stride = std::size_t{info.output_width} * 3;
    result->Pixels.resize(stride * info.output_height);
    // Each scanline is written directly into Pixels at stride times its row number.
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = result->Pixels.data() + stride * info.output_scanline;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}

} // namespace

// errors lives here, outside Decode, so the message formatted before the longjmp can still be read
// after Decode returns false.
TDecodedJpeg DecodeJpeg(const QByteArray& data) {
    TDecodedJpeg result;
    TTestJpegErrors errors{};
    result.Valid = Decode(data, &result, errors);
    if (!result.Valid)
        result.Error = QString::fromLocal8Bit(errors.Message);
    return result;
}

// An unreadable file gives an invalid result whose message names the path, and no decode is tried.
TDecodedJpeg DecodeJpegFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        TDecodedJpeg missing;
        missing.Error = QStringLiteral("cannot open ") + path;
        return missing;
    }
    return DecodeJpeg(file.readAll());
}

// Builds a compressor only to read the table that jpeg_set_quality puts in slot table; nothing is
// compressed. TRUE limits the values to 1..255, as baseline JPEG requires, and errors go to
// libjpeg's default handler.
std::vector<unsigned short> ExpectedQuantTable(int quality, int table) {
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_CreateCompress(&info, JPEG_LIB_VERSION, sizeof(info));
    info.in_color_space = JCS_RGB;
    info.input_components = 3;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    std::vector<unsigned short> values = TableValues(info.quant_tbl_ptrs[table]);
    jpeg_destroy_compress(&info);
    return values;
}
