#pragma once
// A started main window with its Data Explorer on the offscreen platform, and helpers to
// open files and find tree items.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QTreeWidget>

#include <memory>
#include <string>

#include "app/optionsdata.h"
#include "app/ui/Form.h"
#include "app/ui/Form_links.h"
#include "current/CoordLog.h"
#include "current/Molecules.h"
#include "foundation/CurrentProjectOptions_u.h"
#include "platform/recording_ui_services.h"
#include "resulttree/ui/nodedata_u.h"
#include "resulttree/ui/withresultdata_u.h"
#include "results/resultdata_store.h"
#include "support/main_window_fixture.h"
#include "support/test_env.h"

namespace qm::test {

class DataExplorerTest : public StartedMainWindowTest {
protected:
    void SetUp() override {
        StartWindow([this](TMainForm& main) { tree = CreateResultDataForm(main); });
    }
    void TearDown() override { StopWindow(); }

    bool Open(const std::string& name, std::int32_t job = 0) {
        const bool res = form->OpenFile(TestData(name).string(), jftUnknown, job);
        QApplication::processEvents();
        return res;
    }

    QTreeWidget& Tree() const { return *tree->datatree(); }
    // The first item (in the tree's order) with this caption.
    QTreeWidgetItem* Item(const std::string& caption) const {
        for (QTreeWidgetItem* item : tree->FlatNodes())
            if (item->text(0).toStdString() == caption) return item;
        return nullptr;
    }
    TNodeData* Node(QTreeWidgetItem* item) const { return tree->NodeOf(item); }
    // A click on the item, as the user gives it.
    void Click(QTreeWidgetItem* item) {
        Tree().scrollToItem(item);
        QApplication::processEvents();
        const QRect rect = Tree().visualItemRect(item);
        ASSERT_TRUE(rect.isValid()) << item->text(0).toStdString();
        QTest::mouseClick(Tree().viewport(), Qt::LeftButton, {}, QPoint(rect.left() + 8, rect.center().y()));
        QApplication::processEvents();
        ASSERT_EQ(Tree().currentItem(), item) << item->text(0).toStdString() << " / "
                                              << (Tree().currentItem() ? Tree().currentItem()->text(0).toStdString() : "");
    }
    // Lets the event loop run for a while (animations, timers).
    static void Run(int ms) { QTest::qWait(ms); }

    Tresultdataform* tree = nullptr;
};

}  // namespace qm::test
