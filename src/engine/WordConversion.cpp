/*
 * Runs a Word conversion in this process. The extension picks the reader, and the loaded
 * document's lines are joined with CR LF and optionally wrapped. The text is then split and joined
 * again and written to a temporary file whose path is handed over. Between the heavy steps,
 * checkpoint asks keepGoing and throws TConversionCancelled when it says stop.
 */
#include "WordConversion.h"

#include "EngineError.h"
#include "FileNames.h"
#include "TDescriptor.h"
#include "TMSWordDocument.h"
#include "TMSWordXDocument.h"
#include "TTempFile.h"
#include "TTextBudget.h"
#include "WordText.h"
#include "WordWrap.h"

#include <memory>

namespace {

// The Word XML reader for .docx and .dotx, the binary reader for every other name.
std::unique_ptr<TMSWBaseDocument> MakeDocument(const std::string& name) {
    const std::string extension = LowerFileExtension(name);
    // Lower-cased, so "A.DOCX" also gets the XML reader.
    if (extension == ".docx" || extension == ".dotx")
        return std::make_unique<TMSWordXDocument>();
    return std::make_unique<TMSWordDocument>();
}

} // namespace

std::string ConvertWordDocumentInProcess(const std::string& name, std::int32_t wrapColumn,
                                         const std::function<bool()>& keepGoing) {
    std::unique_ptr<TMSWBaseDocument> document = MakeDocument(name);
    document->SetFileName(name);
    document->SetKeepGoing(keepGoing);
    document->Load();
    const auto checkpoint = [&keepGoing] {
        if (keepGoing && !keepGoing())
            throw TConversionCancelled();
    };
    checkpoint();

    std::string text;
    for (const std::string& line : document->Lines()) {
        text += line;
        text += "\r\n";
    }
    if (wrapColumn > 0) {
        checkpoint();
        // Each non-overlapping CR LF CR LF becomes one CR LF, so three breaks in a row become two.
        text = CollapseDoubleBreaks(WrapText(text, wrapColumn));
        checkpoint();
    }

    std::string output;
    output.reserve(text.size() + 2);
    // Splitting and joining again ends each line with exactly one CR LF and turns a lone CR or LF
    // into CR LF.
    for (const std::string& line : SplitTextLines(text)) {
        output += line;
        output += "\r\n";
    }
    checkpoint();
    // If WriteAll throws, file's destructor removes the half-written file.
    TTempFile file;
    WriteAll(file.Descriptor(), output.data(), output.size(), file.Path());
    file.Close();
    return file.Release();
}
