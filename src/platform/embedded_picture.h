#pragma once
// A picture file embedded in the program's picture (in place of an OLE object): the
// image is read once and held in memory, so the picture survives the file being moved
// or deleted; the file is watched, and when it changes on disk (edited in its own
// program, which the desktop opens on request) the image is read again.
#include <functional>
#include <memory>
#include <string>

#include <QImage>

class QFileSystemWatcher;

namespace qm {

class TEmbeddedPicture {
public:
    TEmbeddedPicture();
    ~TEmbeddedPicture();
    TEmbeddedPicture(const TEmbeddedPicture&) = delete;
    TEmbeddedPicture& operator=(const TEmbeddedPicture&) = delete;

    // Reads the picture from a file (any format Qt reads: PNG, JPEG, BMP, GIF, SVG, ...);
    // false with a reason, and nothing changed, when it cannot be read.
    bool LoadFromFile(const std::string& filename, std::string* error = nullptr);

    bool Empty() const { return image_.isNull(); }
    const QImage& Image() const { return image_; }
    const std::string& FileName() const { return filename_; }

    // Called after the file changed on disk and was read again (with a Qt event loop
    // running); a change that does not read keeps the held picture and calls nothing.
    void SetOnChange(std::function<void()> onchange) { onchange_ = std::move(onchange); }
    // Reads the file again when its time or size differs from those last read; true when
    // the picture was replaced.
    bool ReloadIfChanged();

    // Opens the file in the program the desktop associates with it (UiServices); false
    // without a file or when it could not be started.
    bool OpenInDefaultProgram() const;

private:
    void Watch();

    QImage image_;
    std::string filename_;
    long long stamp_ = 0;
    long long size_ = -1;
    std::function<void()> onchange_;
    std::unique_ptr<QFileSystemWatcher> watcher_;
};

}  // namespace qm
