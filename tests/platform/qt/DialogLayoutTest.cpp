// Where the dialog builder puts a dialog's controls: every control in a place of its own, a label
// beside the edit it names, so no text is drawn over another.
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QLayout>
#include <QWidget>

#include "FrameworkTestSupport.h"
#include "QtModalDialog.h"

namespace {

using Kind = DialogControlKind;

QRect PlaceOf(QtModalDialog& dialog, int id)
{
    QWidget* widget = dialog.ControlWidget(id);
    EXPECT_NE(widget, nullptr) << id;
    return widget != nullptr ? widget->geometry() : QRect();
}

}  // namespace

using namespace fw;

TEST_F(FrameworkTest, DialogControlsEachGetAPlaceOfTheirOwn)
{
    struct Case {
        const char* what;
        std::vector<DialogControl> controls;
    };
    const Case cases[] = {
        {"two labels, as an About box", {{10, Kind::Label, "Program"}, {11, Kind::Label, "Version 1.0"},
                                         {IDOK, Kind::PushButton, "OK"}}},
        {"a labelled edit with its spin and two check boxes",
         {{10, Kind::Label, "Count"}, {11, Kind::Edit, ""}, {12, Kind::UpDown, ""}, {13, Kind::CheckBox, "First"},
          {14, Kind::CheckBox, "Second"}, {IDOK, Kind::PushButton, "OK"}}},
        {"a label after a check box and one before an edit",
         {{13, Kind::CheckBox, "First"}, {10, Kind::Label, "Alone"}, {15, Kind::Label, "Count"}, {11, Kind::Edit, ""},
          {IDOK, Kind::PushButton, "OK"}}},
    };
    for (const Case& c : cases) {
        ControlsOnlyDialog controls(c.controls);
        QtModalDialog dialog(controls, nullptr);
        dialog.Window().layout()->activate();
        dialog.Window().adjustSize();
        dialog.Window().layout()->activate();
        for (std::size_t i = 0; i < c.controls.size(); ++i) {
            const QRect place = PlaceOf(dialog, c.controls[i].id);
            EXPECT_FALSE(place.isEmpty()) << c.what << ": " << c.controls[i].id;
            for (std::size_t j = i + 1; j < c.controls.size(); ++j)
                EXPECT_FALSE(place.intersects(PlaceOf(dialog, c.controls[j].id)))
                    << c.what << ": " << c.controls[i].id << " and " << c.controls[j].id;
        }
    }
}

// A dialog with little in it, as an About box, is still wide enough for the window manager to
// show its title: the title in bold, and beside it at least three title-bar buttons as wide as
// a line is high.
TEST_F(FrameworkTest, ADialogIsWideEnoughForItsTitle)
{
    for (const char* title : {"About Vistrel", "Options", "A title far longer than anything the dialog holds"}) {
        ControlsOnlyDialog controls({{10, Kind::Label, "V"}, {IDOK, Kind::PushButton, "OK"}}, title);
        QtModalDialog dialog(controls, nullptr);
        dialog.Window().adjustSize();
        QFont bold = dialog.Window().font();
        bold.setBold(true);
        const QFontMetrics metrics(bold);
        EXPECT_GE(dialog.Window().width(), metrics.horizontalAdvance(title) + 3 * metrics.height()) << title;
        EXPECT_EQ(dialog.Window().windowTitle().toStdString(), title);
    }
}
