// The dialog factory: its one instance and stage, and the component lists of the
// standard dialogs in order.
#include "app/ui/dialog/BehaviourComponents.h"
#include "app/ui/dialog/VelmoriaComponentDialogFactory.h"
#include "tests/ui_dialog/dialog_test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <typeinfo>
#include <vector>

using ruv::make;
using ruv::Ref;
using velmoria::test::DialogTest;
using namespace velmoria::ui;
using Factory = VelmoriaComponentDialogFactory;

namespace {

class Marker : public VelmoriaDialogComponentAdapter {};

// The dynamic types of the dialog's components, in list order.
std::vector<std::string> kinds(VelmoriaComponentDialog& dialog) {
    std::vector<std::string> out;
    auto& list = dialog.getDialogComponents();
    for (int32_t i = 0; i < list.size; ++i) {
        const auto& c = *list.get(i);
        if (typeid(c) == typeid(Marker)) out.push_back("Marker");
        else if (typeid(c) == typeid(CenterPositionDialogComponent)) out.push_back("Center");
        else if (typeid(c) == typeid(DimmerDialogComponent)) out.push_back("Dimmer");
        else if (typeid(c) == typeid(TouchCloseDialogComponent)) out.push_back("TouchClose");
        else if (typeid(c) == typeid(ViewportMaximumSizeComponent)) out.push_back("ViewportMax");
        else if (typeid(c) == typeid(AdaptiveSizeDialogComponent)) out.push_back("Adaptive");
        else if (typeid(c) == typeid(AlertOnShowDialogComponent)) out.push_back("Alert");
        else if (typeid(c) == typeid(BackButtonHideComponent)) out.push_back("BackKey");
        else out.push_back(typeid(c).name());
    }
    return out;
}

class FactoryTest : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        Factory::init(stage.get());
    }
    void TearDown() override {
        Factory::getInstance().dispose();
        DialogTest::TearDown();
    }
};

}  // namespace

TEST_F(FactoryTest, OneFactoryWithTheFirstStage) {
    auto other = velmoria::test::productStage();
    Factory::init(other.get());
    EXPECT_EQ(Factory::getDialogStage(), stage.get());
    Factory::getInstance().dispose();
    try {
        Factory::getInstance();
        FAIL() << "no error";
    } catch (const ruv::StateError& e) {
        EXPECT_EQ(e.getMessage(), ruv::String(u"VelmoriaComponentDialogFactory is not initialized!"));
    }
    Factory::init(other.get());
    EXPECT_EQ(Factory::getDialogStage(), other.get());
    Factory::getInstance().dispose();
    Factory::init(stage.get());
    other->dispose();
}

TEST_F(FactoryTest, StandardDialogsAppendTheirComponentsAfterTheCallers) {
    auto& f = Factory::getInstance();
    struct Case {
        const char* name;
        Ref<VelmoriaComponentDialog> dialog;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"plain", f.createDialog({make<Marker>(), nullptr, make<Marker>()}), {"Marker", "Marker"}},
        {"standard", f.createStandardDialog({make<Marker>()}),
         {"Marker", "Center", "Dimmer", "TouchClose", "ViewportMax", "Adaptive"}},
        {"standard untouchable", f.createStandardUntouchableDialog({make<Marker>()}),
         {"Marker", "Center", "Dimmer", "ViewportMax", "Adaptive"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(kinds(*c.dialog), c.expected);
        EXPECT_EQ(&c.dialog->getDialogType(), &VelmoriaComponentDialog::VelmoriaDialogType::DIALOG_SQUARE_BORDERS);
        EXPECT_EQ(c.dialog->getDialogStage(), stage.get());
    }
}
