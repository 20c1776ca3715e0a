// The scene's font table and the registration of the DejaVu files.
#include "render/scenefonts.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGuiApplication>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <map>
#include <string_view>

namespace qm {

namespace {

constexpr const char* SansFamily = "DejaVu Sans";
constexpr const char* MonoFamily = "DejaVu Sans Mono";
constexpr int DefaultPixelSize = 13;
constexpr int MaxPixelSize = 4096;

// Faces of fixed pitch met in the program's files and on the platform they come from;
// any other face is drawn proportional.
constexpr std::array<std::string_view, 12> FixedFaces = {
    "courier new", "courier",        "consolas",   "lucida console", "fixedsys",     "terminal",
    "lucida sans typewriter", "andale mono", "monaco", "dejavu sans mono", "liberation mono", "ocr a extended"};

// The system's DejaVu files (fonts-dejavu-core), registered with Qt so that the faces
// are found whatever the font configuration says.
constexpr std::array<const char*, 8> DejaVuFiles = {
    "DejaVuSans.ttf",     "DejaVuSans-Bold.ttf",     "DejaVuSans-Oblique.ttf",     "DejaVuSans-BoldOblique.ttf",
    "DejaVuSansMono.ttf", "DejaVuSansMono-Bold.ttf", "DejaVuSansMono-Oblique.ttf", "DejaVuSansMono-BoldOblique.ttf"};

void RegisterDejaVu() {
    // Faces the system's font configuration knows already need no registration.
    const QStringList known = QFontDatabase::families();
    if (known.contains(QString::fromLatin1(SansFamily)) && known.contains(QString::fromLatin1(MonoFamily))) return;
    const std::array<std::filesystem::path, 2> folders = {"/usr/share/fonts/truetype/dejavu",
                                                          "/usr/share/fonts/TTF"};
    for (const char* file : DejaVuFiles) {
        for (const std::filesystem::path& folder : folders) {
            std::error_code ec;
            const std::filesystem::path path = folder / file;
            if (!std::filesystem::is_regular_file(path, ec)) continue;
            QFontDatabase::addApplicationFont(QString::fromStdString(path.string()));
            break;
        }
    }
}

bool IsFixedFace(const QString& name) {
    const std::string lower = name.trimmed().toLower().toStdString();
    return std::find(FixedFaces.begin(), FixedFaces.end(), std::string_view(lower)) != FixedFaces.end();
}

// Cell height (ascent + descent) per pixel of em size of a family and style.
double CellPerEm(const QString& family, bool bold, bool italic) {
    static std::map<std::tuple<QString, bool, bool>, double> cache;
    const auto key = std::make_tuple(family, bold, italic);
    if (const auto it = cache.find(key); it != cache.end()) return it->second;
    QFont f(family);
    f.setPixelSize(1000);
    f.setBold(bold);
    f.setItalic(italic);
    const QFontMetricsF m(f);
    double k = (m.ascent() + m.descent()) / 1000.0;
    if (!(k > 0.1 && k < 10.0)) k = 1.0;
    cache.emplace(key, k);
    return k;
}

}  // namespace

bool SceneFontsAvailable() {
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr) return false;
    static const bool registered = [] {
        RegisterDejaVu();
        return true;
    }();
    return registered;
}

QString SceneFontFamily(const TFont& font) {
    if (font.Pitch == TFontPitch::fpFixed || IsFixedFace(font.Name)) return QString::fromLatin1(MonoFamily);
    return QString::fromLatin1(SansFamily);
}

int SceneFontPixelSize(const TFont& font) {
    const std::int64_t h = font.Height;
    if (h == 0) return DefaultPixelSize;
    if (h < 0) return static_cast<int>(std::clamp<std::int64_t>(-h, 1, MaxPixelSize));
    // A cell height: the em size is the share of the cell the family gives it.
    const double k = SceneFontsAvailable()
                         ? CellPerEm(SceneFontFamily(font), (font.Style & fsBold) != 0, (font.Style & fsItalic) != 0)
                         : 1.0;
    const double em = std::nearbyint(static_cast<double>(std::min<std::int64_t>(h, 100000)) / k);
    return static_cast<int>(std::clamp(em, 1.0, static_cast<double>(MaxPixelSize)));
}

QFont SceneQFont(const TFont& font, bool antialias) {
    SceneFontsAvailable();
    QFont f(SceneFontFamily(font));
    f.setPixelSize(SceneFontPixelSize(font));
    f.setBold((font.Style & fsBold) != 0);
    f.setItalic((font.Style & fsItalic) != 0);
    f.setUnderline((font.Style & fsUnderline) != 0);
    f.setStrikeOut((font.Style & fsStrikeOut) != 0);
    f.setHintingPreference(QFont::PreferFullHinting);
    f.setStyleStrategy(antialias ? QFont::StyleStrategy(QFont::PreferAntialias | QFont::NoSubpixelAntialias)
                                 : QFont::NoAntialias);
    f.setKerning(false);
    return f;
}

}  // namespace qm
