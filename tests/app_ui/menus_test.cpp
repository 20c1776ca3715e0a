// The Display menu and its schemes, View > "Toolbars", the Help menu, the developer
// panel's fragment buttons, the motion-button pictures of the dragging types and the
// caption.
#include <QMenu>
#include <QPushButton>
#include <QToolBar>

#include <filesystem>

#include "app/SchemesMenu.h"
#include "app/ui/Help_u.h"
#include "current/Selection.h"
#include "foundation/ui/Lightbutton_u.h"
#include "molecule/molfragments_u.h"
#include "platform/program_files.h"
#include "mainform_fixture.h"
#include "render/SchemeProps_u.h"
#include "support/modal_dialogs.h"

namespace qm::test {
namespace {

// Drives the menus without a mouse: a test emits aboutToShow, which fills the menu or refreshes
// its ticks, reads it with Captions and Ticks, and triggers an entry found by Item. The effect is
// then checked in the grabbed picture, the visibility of the bars, the global scheme data or the
// recorded UI calls. Captions writes a separator as "-". The later tests cover the help pages on
// disk, the fragment library's save and load, the pictures and lights of the motion buttons, and
// the window caption.
std::vector<std::string> Captions(const QMenu& menu) {
    std::vector<std::string> texts;
    for (const QAction* a : menu.actions()) texts.push_back(a->isSeparator() ? "-" : a->text().toStdString());
    return texts;
}

// Separators and items without a tick box are left out, so positions here need not match those in
// Captions: the full Display menu has nine captions but six ticks, the sixth being that of
// "Mixed".
std::vector<bool> Ticks(const QMenu& menu) {
    std::vector<bool> ticks;
    for (const QAction* a : menu.actions())
        if (!a->isSeparator() && a->isCheckable()) ticks.push_back(a->isChecked());
    return ticks;
}

// The caption must match exactly; otherwise the result is null.
QAction* Item(const QMenu& menu, const QString& caption) {
    for (QAction* a : menu.actions())
        if (a->text() == caption) return a;
    return nullptr;
}

QImage PictureNow(TMainForm& form) {
    // Pending repaints and layout changes are carried out first, so the grab shows the current
    // state and two grabs can be compared pixel by pixel.
    QApplication::processEvents();
    return form.Image1()->grab().toImage();
}

// The order matters: the position in this list is also the scheme's index, so "Space filling" is
// schemes[2].
const std::vector<std::string> ShippedSchemes = {"Ball and stick", "Sticks", "Space filling", "Covalent spheres",
                                                 "Wire"};

TEST_F(MainWindowTest, DisplayMenuListsTheShippedSchemesInOrderAndTicksTheAppliedOne) {
    emit form->DisplayMenu()->aboutToShow();
    // The schemes list and the mixed-schemes dialog do not exist here: their items are
    // not shown.
    EXPECT_EQ(Captions(*form->DisplayMenu()), ShippedSchemes);
    EXPECT_EQ(Ticks(*form->DisplayMenu()), (std::vector<bool>{true, false, false, false, false}));
    // The same number makes F1 open the Display menu's help page.
    EXPECT_EQ(form->FPopupMenuActivated, 3);
    const std::vector<TSchemeMenuItem> items = SchemeMenuItems();
    ASSERT_EQ(items.size(), ShippedSchemes.size());
    EXPECT_EQ(items[2].file, "spacefill.bin");
}

TEST_F(MainWindowTest, MixedDisplayTicksNoSchemeAndMixedItself) {
    std::vector<std::int32_t> groups[2];
    MainFormLinks.ShowMixedSchemes = [&groups](const std::vector<std::int32_t>& a, const std::vector<std::int32_t>& b) {
        groups[0] = a;
        groups[1] = b;
    };
    // An empty function is enough: the item appears because the link is set, and this test never
    // triggers it.
    MainFormLinks.ShowSchemesList = [] {};
    SchemesData.MixedSchemesMode = true;
    emit form->DisplayMenu()->aboutToShow();
    std::vector<std::string> expected = ShippedSchemes;
    for (const char* tail : {"-", "Mixed", "-", "Customize schemes or set the default scheme"}) expected.push_back(tail);
    EXPECT_EQ(Captions(*form->DisplayMenu()), expected);
    EXPECT_EQ(Ticks(*form->DisplayMenu()), (std::vector<bool>{false, false, false, false, false, true}));
    // Shown for the screenshot only; the checks above needed just the signal.
    form->DisplayMenu()->popup(form->mapToGlobal(QPoint(100, 30)));
    QApplication::processEvents();
    Screenshot(*form->DisplayMenu(), "display_menu.png");
    form->DisplayMenu()->hide();

    // "Mixed" wants a selection; with one the dialog gets both groups.
    Item(*form->DisplayMenu(), "Mixed")->trigger();
    // With nothing selected the user gets a message in place of the dialog.
    EXPECT_EQ(ui->Count("message"), 1u);
    EXPECT_EQ(ui->entries.back().text, "At least one atom must be selected.");
    AddSelected(3, true, false);
    AddSelected(1, true, false);
    Item(*form->DisplayMenu(), "Mixed")->trigger();
    // The second group holds the selected atoms in the order of selection, not sorted.
    EXPECT_EQ(groups[1], (std::vector<std::int32_t>{3, 1}));
    ASSERT_EQ(groups[0].size(), static_cast<std::size_t>(AtomsCount - 2));
    // The first group is the remaining 22 atoms in rising order, 0, 2, 4 and so on, because 1 and
    // 3 are taken; its second entry is therefore 2.
    EXPECT_EQ(groups[0][1], 2);
    // Selection and scheme data are globals, so both are put back for the tests that follow.
    selected.DeselectAll();
    SchemesData.MixedSchemesMode = false;
}

TEST_F(MainWindowTest, ChoosingASchemeHidesThePropertiesFirstThenRedrawsWithIt) {
    const QImage before = PictureNow(*form);
    // A value that is no scheme index. It stays if the hook is not called, so finding 0 later
    // proves both the call and its timing: the old scheme 0 was still applied, not the new 2.
    int appliedwhenhidden = -2;
    MainFormLinks.HideAtomicPropsOnPicture = [&appliedwhenhidden] { appliedwhenhidden = SchemesData.appliedscheme; };
    SchemesData.MixedSchemesMode = true;
    emit form->DisplayMenu()->aboutToShow();
    Item(*form->DisplayMenu(), "Space filling")->trigger();
    EXPECT_EQ(appliedwhenhidden, 0);
    EXPECT_EQ(SchemesData.appliedscheme, 2);
    // info points into the scheme list, which keeps ownership, and has to follow the applied
    // index.
    EXPECT_EQ(info, SchemesData.schemes[2].get());
    // Choosing a single scheme also ends the mixed mode switched on above.
    EXPECT_FALSE(SchemesData.MixedSchemesMode);
    const QImage spacefill = PictureNow(*form);
    EXPECT_NE(spacefill, before);
    Screenshot(*form, "main_window_space_filling.png");

    emit form->DisplayMenu()->aboutToShow();
    EXPECT_EQ(Ticks(*form->DisplayMenu()), (std::vector<bool>{false, false, true, false, false}));
    // Back to the first: the first picture again.
    Item(*form->DisplayMenu(), "Ball and stick")->trigger();
    // Equality to the pixel shows that nothing of the other scheme is left behind in the drawing.
    EXPECT_EQ(PictureNow(*form), before);
}

TEST_F(MainWindowTest, ToolbarsListTheBarsTickedByTheirVisibility) {
    QMenu& bars = *form->ToolbarsMenu();
    emit bars.aboutToShow();
    EXPECT_EQ(Captions(bars), (std::vector<std::string>{"Scroll buttons", "Image tools", "Geometry editor",
                                                        "Auxiliary objects"}));
    // The "Auxiliary objects" bar is hidden at start.
    EXPECT_EQ(Ticks(bars), (std::vector<bool>{true, true, true, false}));

    // Hiding the scroll buttons gives their room to the picture.
    const int widthbefore = form->Image1()->width();
    Item(bars, "Scroll buttons")->trigger();
    // isHidden tells whether the bar itself was hidden, whatever the state of its parents.
    EXPECT_TRUE(form->MotionPanel()->isHidden());
    // The layout gives the freed room to the picture only when events are processed, so the width
    // is read after this.
    QApplication::processEvents();
    EXPECT_GT(form->Image1()->width(), widthbefore);
    EXPECT_TRUE(EveryAtomInsideThePicture(*form));

    // A bar hidden some other way is unticked when the list opens.
    form->ImageToolsBar()->hide();
    emit bars.aboutToShow();
    // The first bar was hidden through its item and the second directly; both are unticked, since
    // the ticks are read from the bars on each opening.
    EXPECT_EQ(Ticks(bars), (std::vector<bool>{false, false, true, false}));
    Item(bars, "Scroll buttons")->trigger();
    Item(bars, "Image tools")->trigger();
    EXPECT_FALSE(form->MotionPanel()->isHidden());
    EXPECT_FALSE(form->ImageToolsBar()->isHidden());
    Item(bars, "Geometry editor")->trigger();
    EXPECT_TRUE(form->editvaribar()->isHidden());
    Item(bars, "Geometry editor")->trigger();
    EXPECT_FALSE(form->editvaribar()->isHidden());

    // Another window's bar joins the list, and leaves it when it goes.
    auto* other = new QToolBar("Auxiliary designations", form.get());
    form->addToolBar(Qt::BottomToolBarArea, other);
    form->AddToolBarToggle("Auxiliary designations", *other);
    emit bars.aboutToShow();
    EXPECT_EQ(Captions(bars), (std::vector<std::string>{"Scroll buttons", "Image tools", "Geometry editor",
                                                        "Auxiliary objects", "Auxiliary designations"}));
    delete other;
    QApplication::processEvents();
    // The list is opened again with the bar already destroyed, so its entry must not reach for the
    // old pointer.
    emit bars.aboutToShow();
    EXPECT_EQ(Captions(bars), (std::vector<std::string>{"Scroll buttons", "Image tools", "Geometry editor",
                                                        "Auxiliary objects"}));
}

TEST_F(MainWindowTest, HelpItemsOpenTheShippedPages) {
    emit form->HelpMenu()->aboutToShow();
    EXPECT_EQ(form->FPopupMenuActivated, 5);
    Item(*form->HelpMenu(), "Help contents")->trigger();
    Item(*form->HelpMenu(), "What's new in the latest versions")->trigger();
    ASSERT_EQ(ui->Count("open-document"), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        const std::filesystem::path page = ui->entries[i].text;
        // Entries are recorded in the order of the clicks: contents first, news second.
        EXPECT_EQ(page.filename(), i == 0 ? "help.html" : "news.html");
        EXPECT_TRUE(std::filesystem::is_regular_file(page));
    }
    // A page that is not there, or a name that would leave the help folder, is said so.
    ui->entries.clear();
    EXPECT_FALSE(ShowHelpPage("help/nothere.html"));
    EXPECT_FALSE(ShowHelpPage("help/../../options.bin"));
    EXPECT_EQ(ui->Count("open-document"), 0u);
    EXPECT_EQ(ui->Count("message"), 2u);
}

TEST(HelpPages, EveryPageTheProgramOpensIsShippedAndItsLinksResolve) {
    std::vector<std::string_view> pages = {HelpContentsPage, NewsPage, PreferencesHelpPage};
    // Runs through every menu number and -1 for no menu, which makes seven context pages beside
    // the three fixed ones.
    for (int popup = -1; popup <= 5; ++popup)
        pages.push_back(ContextHelpPage(popup));
    for (std::string_view page : pages) {
        const std::filesystem::path file = HelpPageFile(page);
        ASSERT_TRUE(std::filesystem::is_regular_file(file)) << page;
        const std::string text = ReadFile(file);
        EXPECT_NE(text.find("<title>"), std::string::npos) << page;
        // Every link is to a page beside it.
        for (std::size_t at = text.find("href=\""); at != std::string::npos; at = text.find("href=\"", at + 1)) {
            const std::size_t end = text.find('"', at + 6);
            // The opening href=" is 6 characters long. For href="news.html" found at 10 the name
            // starts at 16 and the closing quote is at 25, so the length is 25 - 10 - 6 = 9.
            const std::string target = text.substr(at + 6, end - at - 6);
            // The target is taken as a plain file name beside the page, so a link with a # part or
            // a web address would fail here.
            EXPECT_TRUE(std::filesystem::is_regular_file(file.parent_path() / target)) << page << " -> " << target;
        }
    }
}

TEST_F(MainWindowTest, DeveloperPanelSavesAndReloadsTheFragmentLibrary) {
    QTest::keyClick(form.get(), Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_TRUE(form->DeveloperPanel()->isVisible());
    // Returns false if no button with this text is on show, which lets the ASSERT around it tell a
    // missing button from a click without effect.
    const auto click = [this](const char* text) {
        for (QPushButton* b : form->DeveloperPanel()->findChildren<QPushButton*>())
            if (b->text() == text && !b->isHidden()) {
                b->click();
                return true;
            }
        return false;
    };
    const std::filesystem::path saved = UserFile("Fragments2.bin");
    // Any older copy goes first, so the file found below was written by "Save fragments".
    std::filesystem::remove(saved);
    const std::int32_t count = fragments.SubItemsCount();
    // With an empty library the comparison after Clear and reload would prove nothing.
    ASSERT_GT(count, 0);
    // Set by hand so that the save has a flag to clear.
    fragments.HasChanges = true;
    ASSERT_TRUE(click("Save fragments"));
    EXPECT_TRUE(std::filesystem::is_regular_file(saved));
    EXPECT_FALSE(fragments.HasChanges);
    // Loading reads the user's copy back.
    fragments.Clear();
    ASSERT_TRUE(click("Load fragments"));
    EXPECT_EQ(fragments.SubItemsCount(), count);
    // The saved copy must not be left for later tests to load.
    std::filesystem::remove(saved);
}

// ---------------------------------------------------------------------------------
// Motion-button pictures

QImage GlyphOf(TMainForm& form, TMotionButton b) { return form.MotionButton(b).Glyph(); }

TEST_F(MainWindowTest, DraggingTypesShowTheirPicturesAndFragmentsHideTheXTurns) {
    const TMotionButton rotations[] = {mbRotXMin, mbRotXPlus, mbRotYMin, mbRotYPlus, mbRotZMin, mbRotZPlus};
    // The camera pictures at the start are the reference for all comparisons below.
    std::map<TMotionButton, QImage> camera;
    for (TMotionButton b : rotations) camera[b] = GlyphOf(*form, b);
    camera[mbMoveForward] = GlyphOf(*form, mbMoveForward);
    camera[mbMoveBack] = GlyphOf(*form, mbMoveBack);
    for (const auto& [b, glyph] : camera) EXPECT_FALSE(glyph.isNull()) << b;
    // Every turn has a picture of its own.
    for (TMotionButton a : rotations)
        for (TMotionButton b : rotations)
            if (a != b) {
                EXPECT_NE(camera[a], camera[b]) << a << " " << b;
            }
    // Remembered before the X turns are hidden, to show that the layout keeps their gap and does
    // not close up.
    const QRect zplace = form->MotionButton(mbRotZMin).geometry();

    form->DrawAllImagesOnButtons(1);
    EXPECT_TRUE(form->MotionButton(mbRotXMin).isHidden());
    EXPECT_TRUE(form->MotionButton(mbRotXPlus).isHidden());
    // The other buttons keep their places.
    QApplication::processEvents();
    EXPECT_EQ(form->MotionButton(mbRotZMin).geometry(), zplace);
    const QImage fragmentforward = GlyphOf(*form, mbMoveForward);
    EXPECT_NE(fragmentforward, camera[mbMoveForward]);
    // The X turns are left out, being hidden in this mode.
    for (TMotionButton b : {mbRotYMin, mbRotYPlus, mbRotZMin, mbRotZPlus}) EXPECT_NE(GlyphOf(*form, b), camera[b]) << b;

    form->DrawAllImagesOnButtons(2);
    EXPECT_FALSE(form->MotionButton(mbRotXMin).isHidden());
    // Fragments and molecules are both pushed by the atom pictures.
    EXPECT_EQ(GlyphOf(*form, mbMoveForward), fragmentforward);
    for (TMotionButton b : rotations) EXPECT_NE(GlyphOf(*form, b), camera[b]) << b;
    const QImage molecule = GlyphOf(*form, mbRotYMin);

    // Any other mode changes nothing; choosing a dragging type brings the camera back.
    form->DrawAllImagesOnButtons(3);
    EXPECT_EQ(GlyphOf(*form, mbRotYMin), molecule);
    // This number is not a picture mode: dragging type 1 shows the camera pictures, while
    // DrawAllImagesOnButtons(1) showed those of the fragments.
    form->SetCurDraggingType(1);
    for (const auto& [b, glyph] : camera) EXPECT_EQ(GlyphOf(*form, b), glyph) << b;
    EXPECT_FALSE(form->MotionButton(mbRotXMin).isHidden());
}

TEST_F(MainWindowTest, TheMotionButtonUnderTheMouseLightsItsNeighbours) {
    TLightButton& hovered = form->MotionButton(mbRotYMin);
    TLightButton& beside = form->MotionButton(mbRotYPlus);
    TLightButton& far = form->MotionButton(mbZoomOut);
    // The event is made by hand, so the result does not depend on where the real pointer is.
    QEnterEvent enter(QPointF(3, 3), hovered.mapToGlobal(QPointF(3, 3)), hovered.mapToGlobal(QPointF(3, 3)));
    QApplication::sendEvent(&hovered, &enter);
    EXPECT_EQ(hovered.WatchCurColor(), QColor(Qt::white));
    const QColor face = beside.Color();
    // A neighbour is lit in part: neither its own colour nor the full white of the button under
    // the mouse. The distant button keeps its colour.
    EXPECT_NE(beside.WatchCurColor(), face);
    EXPECT_NE(beside.WatchCurColor(), QColor(Qt::white));
    EXPECT_EQ(far.WatchCurColor(), far.Color());
    QApplication::processEvents();
    Screenshot(*form, "main_window.png");
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&hovered, &leave);
    EXPECT_EQ(beside.WatchCurColor(), face);
}

TEST_F(MainWindowTest, CaptionWithAnOpenedFileWithoutSourceIsTheProgramName) {
    EXPECT_EQ(form->windowTitle().toStdString(), TestData("caffeine.xyz").string() + " - Quillomar");
    // The molecule stays open; only the source name goes, and DoUpdateCaption must be called for
    // the title to follow.
    form->FTempSourceFile.clear();
    form->DoUpdateCaption();
    EXPECT_EQ(form->windowTitle().toStdString(), "Quillomar");
}

}  // namespace
}  // namespace qm::test
