// Picture files embedded in the scene: reading, watching and opening them.
#include "platform/embedded_picture.h"

#include <QCoreApplication>
#include <QFileSystemWatcher>

#include <filesystem>
#include <system_error>

#include "platform/program_files.h"
#include "platform/ui_services.h"

namespace qm {

namespace {

// The file's modification time (nanoseconds) and size; size -1 when it is not there.
void FileStamp(const std::string& filename, long long& stamp, long long& size) {
    std::error_code ec;
    const auto time = std::filesystem::last_write_time(filename, ec);
    // The size is asked for only when the time was read, since a second successful call would
    // clear ec and hide the first failure.
    const auto bytes = ec ? 0 : std::filesystem::file_size(filename, ec);
    if (ec) {
        stamp = 0;
        size = -1;
        return;
    }
    stamp = static_cast<long long>(time.time_since_epoch().count());
    size = static_cast<long long>(bytes);
}

bool ReadImage(const std::string& filename, QImage& image, std::string* error) {
    std::string bytes;
    if (!ReadWholeFile(filename, bytes)) {
        if (error != nullptr) *error = "Cannot read the file \"" + filename + "\"";
        return false;
    }
    QImage read = QImage::fromData(reinterpret_cast<const uchar*>(bytes.data()), static_cast<int>(bytes.size()));
    if (read.isNull() || bytes.size() > static_cast<std::size_t>(INT32_MAX)) {
        if (error != nullptr) *error = "The file \"" + filename + "\" is not a picture that can be read";
        return false;
    }
    image = std::move(read);
    return true;
}

}  // namespace

TEmbeddedPicture::TEmbeddedPicture() = default;
TEmbeddedPicture::~TEmbeddedPicture() = default;

bool TEmbeddedPicture::LoadFromFile(const std::string& filename, std::string* error) {
    long long stamp = 0;
    long long size = -1;
    // The stamp is taken before the bytes are read. If the file is written in between, the stored
    // stamp is the older one, so the next ReloadIfChanged sees a difference and reads again.
    FileStamp(filename, stamp, size);
    QImage image;
    if (!ReadImage(filename, image, error)) return false;
    // Members change only after the picture has decoded, so a failed load keeps the previous
    // picture, name and watch.
    image_ = std::move(image);
    filename_ = filename;
    stamp_ = stamp;
    size_ = size;
    Watch();
    return true;
}

bool TEmbeddedPicture::ReloadIfChanged() {
    if (filename_.empty()) return false;
    long long stamp = 0;
    long long size = -1;
    FileStamp(filename_, stamp, size);
    // A missing file keeps the last picture. Any difference counts, not just a newer time: stored
    // stamp 100 and size 5000 against 90 and 5000 still reloads.
    if (size < 0 || (stamp == stamp_ && size == size_)) return false;
    QImage image;
    // On failure the old stamp stays, so a file caught half-written is tried again at the next
    // call.
    if (!ReadImage(filename_, image, nullptr)) return false;
    image_ = std::move(image);
    stamp_ = stamp;
    size_ = size;
    return true;
}

bool TEmbeddedPicture::OpenInDefaultProgram() const {
    return !filename_.empty() && Ui().OpenDocument(filename_);
}

void TEmbeddedPicture::Watch() {
    watcher_.reset();
    // Watching needs the application's event loop.
    if (QCoreApplication::instance() == nullptr) return;
    watcher_ = std::make_unique<QFileSystemWatcher>();
    const QString file = QString::fromStdString(filename_);
    const QString folder = QString::fromStdString(std::filesystem::path(filename_).parent_path().string());
    watcher_->addPath(file);
    // A bare file name has no parent path, so then only the file itself is watched.
    if (!folder.isEmpty()) watcher_->addPath(folder);
    // Programs often save by writing a new file and renaming it over the old one, which
    // ends the watch of the file: the folder's changes bring it back.
    const auto changed = [this, file] {
        if (!watcher_->files().contains(file) && std::filesystem::exists(filename_)) watcher_->addPath(file);
        // One save can raise both signals, and the folder also reports other files. The stamp
        // check in ReloadIfChanged drops these extra calls, so onchange_ runs only after a new
        // picture is in place.
        if (ReloadIfChanged() && onchange_) onchange_();
    };
    // With the watcher as context object, both connections end when it is destroyed. The lambda
    // holds this, so the object must stay at its address while the watcher lives.
    QObject::connect(watcher_.get(), &QFileSystemWatcher::fileChanged, watcher_.get(), changed);
    QObject::connect(watcher_.get(), &QFileSystemWatcher::directoryChanged, watcher_.get(), changed);
}

}  // namespace qm
