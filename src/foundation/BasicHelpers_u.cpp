// String-list and bitmap helpers: extracting, sorting and searching lines, common
// beginnings of paths, clipboard, saving with an overwrite question, and loading
// pictures by their extension.
#include "foundation/BasicHelpers_u.h"

#include <QImage>
#include <QImageReader>
#include <QPainter>

#include <algorithm>
#include <system_error>

#include "foundation/FirstSimpleFuncs_files.h"
#include "foundation/qm_exception.h"
#include "foundation/withtext.h"
#include "foundation/withtextsimple.h"
#include "platform/program_files.h"
#include "platform/ui_services.h"

namespace qm {

std::string JoinLines(const std::vector<std::string>& lines) {
    std::string text;
    std::size_t size = 0;
    for (const std::string& line : lines) size += line.size() + 1;
    text.reserve(size);
    for (const std::string& line : lines) {
        text += line;
        text += '\n';
    }
    return text;
}

namespace {

// Byte comparison without regard to ASCII case.
bool LessNoCase(const std::string& a, const std::string& b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                        [](char x, char y) { return CharToLower(x) < CharToLower(y); });
}

std::string LowerExtension(const std::filesystem::path& filename) {
    std::string ext = filename.extension().string();
    for (char& c : ext) c = CharToLower(c);
    return ext;
}

}  // namespace

void SaveLinesToFile(const std::vector<std::string>& lines, const std::filesystem::path& filename) {
    std::string error;
    if (!WriteFileAtomically(filename, JoinLines(lines), &error)) throw Exception(error);
}

// ---------------------------------------------------------------------------------
// String lists

std::vector<std::string> hfExtractLinesInStrip(const std::vector<std::string>& lines, std::ptrdiff_t begline,
                                               std::ptrdiff_t lastline) {
    if (lastline < begline) return {};
    const auto count = static_cast<std::ptrdiff_t>(lines.size());
    if (begline < 0 || lastline >= count)
        throw Exception("List index out of bounds (" + std::to_string(begline < 0 ? begline : lastline) + ")");
    return {lines.begin() + begline, lines.begin() + lastline + 1};
}

std::vector<std::string> hfExtractAllText(const std::vector<std::string>& lines) { return lines; }

void hfAnySort(std::vector<std::string>& lines, bool ascending) {
    std::stable_sort(lines.begin(), lines.end(), LessNoCase);
    if (!ascending) std::reverse(lines.begin(), lines.end());
}

std::ptrdiff_t hfFind(const std::vector<std::string>& lines, std::string_view text) {
    const auto it = std::find(lines.begin(), lines.end(), text);
    return it == lines.end() ? -1 : it - lines.begin();
}

std::string hfGetCommonStringOfAllLines(const std::vector<std::string>& lines) {
    if (lines.empty()) return {};
    std::string common = lines.front();
    for (std::size_t i = 1; i < lines.size() && !common.empty(); ++i) {
        const std::string& line = lines[i];
        const auto diff = std::mismatch(common.begin(), common.begin() + static_cast<std::ptrdiff_t>(std::min(common.size(), line.size())),
                                        line.begin());
        common.resize(static_cast<std::size_t>(diff.first - common.begin()));
    }
    return common;
}

std::string hfGetCommonDirNamesOfAllLines(const std::vector<std::string>& lines) {
    const std::string common = hfGetCommonStringOfAllLines(lines);
    const std::size_t last = common.find_last_of("/\\:");
    return last == std::string::npos ? std::string() : common.substr(0, last + 1);
}

void hfCopyToClipboard(const std::vector<std::string>& lines) { Ui().SetClipboardText(JoinLines(lines)); }

void hfPasteFromClipboard(std::vector<std::string>& lines) {
    lines = GetStringListFromString(Ui().ClipboardText(), false);
}

std::vector<std::string> hfCreatePastingFromClipboard() {
    std::vector<std::string> lines;
    hfPasteFromClipboard(lines);
    return lines;
}

bool hfSaveToFileCheckExistsforceDirs(const std::vector<std::string>& lines, const std::filesystem::path& filename) {
    std::error_code ec;
    if (std::filesystem::exists(filename, ec) &&
        !Ui().AskQuestion("File " + filename.string() + " exists.Overwrite?", true))
        return false;
    SaveLinesToFile(lines, filename);
    return true;
}

// ---------------------------------------------------------------------------------
// Bitmaps

void hfLoadFromAnyFile(QImage& bitmap, const std::filesystem::path& filename) {
    const std::string ext = LowerExtension(filename);
    const char* format = ext == ".jpg" ? "JPG" : ext == ".png" ? "PNG" : "BMP";
    const char* kind = ext == ".jpg" ? "JPEG picture" : ext == ".png" ? "PNG picture" : "bitmap file";
    if (const std::string problem = InputFileProblem(filename.string()); !problem.empty()) throw Exception(problem);
    QImageReader reader(QString::fromStdString(filename.string()), format);
    reader.setDecideFormatFromContent(false);
    QImage image = reader.read();
    if (image.isNull())
        throw Exception("Cannot load the picture " + filename.string() + ": it is no " + kind + " (" +
                        reader.errorString().toStdString() + ").");
    if (ext == ".jpg" || ext == ".png") {
        // A 32-bit bitmap of the picture's size with the picture drawn at (0, 0).
        QImage target(image.size(), QImage::Format_RGB32);
        target.fill(Qt::white);
        QPainter painter(&target);
        painter.drawImage(0, 0, image);
        painter.end();
        image = std::move(target);
    }
    bitmap = std::move(image);
}

QImage hfCreateAndLoadFromAnyFile(const std::filesystem::path& filename) {
    QImage bitmap;
    hfLoadFromAnyFile(bitmap, filename);
    return bitmap;
}

void hfPasteAnyImageFromClipboard(QImage& bitmap) {
    const QImage picture = Ui().ClipboardImage();
    if (picture.isNull()) throw EConvertError("The clipboard holds no picture.");
    const QImage::Format format = bitmap.isNull() ? QImage::Format_RGB32 : bitmap.format();
    if (format == QImage::Format_Indexed8 || format == QImage::Format_Mono || format == QImage::Format_MonoLSB) {
        // No painter draws on these: the picture is converted instead.
        bitmap = picture.convertToFormat(format);
        return;
    }
    QImage target(picture.size(), format);
    target.fill(Qt::white);
    QPainter painter(&target);
    painter.drawImage(0, 0, picture);
    painter.end();
    bitmap = std::move(target);
}

QImage hfCreateAndPasteAnyImageFromClipbiard() {
    QImage bitmap;
    hfPasteAnyImageFromClipboard(bitmap);
    return bitmap;
}

}  // namespace qm
