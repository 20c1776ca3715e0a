// The pictures of the motion buttons: drawn for this program as SVG (ui/pictures/, built
// into the program), rendered at the glyph size, and switched by the dragging type.
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <array>
#include <map>
#include <string>

#include "app/ui/Form.h"
#include "foundation/ui/Lightbutton_u.h"

namespace qm {

namespace {

constexpr int MotionPictureSize = 24;

// Picture numbers: 0..5 the turns of the scene (atoms and camera dragging), 6..11 of the
// molecule, 12, 13, 16, 17 of a dragged fragment (its y and z turns); 18..23 the moves
// and zooms; 100, 101 the camera forward and back, 102, 103 the dragged atoms pushed
// away and pulled near.
const std::map<int, const char*>& MotionPictureNames() {
    static const std::map<int, const char*> names = {
        {0, "rotate_0"},          {1, "rotate_1"},         {2, "rotate_2"},      {3, "rotate_3"},
        {4, "rotate_4"},          {5, "rotate_5"},         {6, "rotate_6"},      {7, "rotate_7"},
        {8, "rotate_8"},          {9, "rotate_9"},         {10, "rotate_10"},    {11, "rotate_11"},
        {12, "rotate_12"},        {13, "rotate_13"},       {16, "rotate_16"},    {17, "rotate_17"},
        {18, "move_left"},        {19, "move_right"},      {20, "move_up"},      {21, "move_down"},
        {22, "zoom_in"},          {23, "zoom_out"},        {100, "camera_forward"}, {101, "camera_back"},
        {102, "atom_forward"},    {103, "atom_back"},
    };
    return names;
}

// Picture imnum at the glyph size; a null image for a number without a picture.
QImage MotionPicture(int imnum) {
    static std::map<int, QImage> cache;
    if (const auto it = cache.find(imnum); it != cache.end()) return it->second;
    QImage image;
    const auto& names = MotionPictureNames();
    if (const auto it = names.find(imnum); it != names.end()) {
        QSvgRenderer renderer(QString(":/ui/pictures/%1.svg").arg(it->second));
        if (renderer.isValid()) {
            image = QImage(MotionPictureSize, MotionPictureSize, QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::transparent);
            QPainter painter(&image);
            renderer.render(&painter);
        }
    }
    cache.emplace(imnum, image);
    return image;
}

// The fixed pictures of the buttons the dragging type leaves alone.
constexpr std::array<std::pair<TMotionButton, int>, 6> FixedPictures = {{
    {mbMoveLeft, 18}, {mbMoveRight, 19}, {mbMoveUp, 20}, {mbMoveDown, 21}, {mbZoomIn, 22}, {mbZoomOut, 23},
}};

// The buttons of the table, and their pictures for dragging types 0, 1, 2 (-1: hidden).
struct TButtonPictures {
    TMotionButton button;
    std::array<int, 3> pictures;
};
constexpr std::array<TButtonPictures, 8> DraggingPictures = {{
    {mbRotXMin, {0, -1, 6}},
    {mbRotXPlus, {1, -1, 7}},
    {mbRotYMin, {2, 12, 8}},
    {mbRotYPlus, {3, 13, 9}},
    {mbRotZMin, {4, 16, 10}},
    {mbRotZPlus, {5, 17, 11}},
    {mbMoveForward, {100, 102, 102}},
    {mbMoveBack, {101, 103, 103}},
}};

}  // namespace

void TMainForm::DrawImageOnButton(int imnum, TLightButton& button) {
    button.setVisible(imnum != -1);
    button.SetGlyph(imnum == -1 ? QImage() : MotionPicture(imnum));
}

void TMainForm::DrawAllImagesOnButtons(int mode) {
    if (mode < 0 || mode > 2) return;
    for (const TButtonPictures& entry : DraggingPictures)
        DrawImageOnButton(entry.pictures[static_cast<std::size_t>(mode)], *FMotionButtons[entry.button]);
    for (const auto& [button, picture] : FixedPictures) DrawImageOnButton(picture, *FMotionButtons[button]);
}

}  // namespace qm
