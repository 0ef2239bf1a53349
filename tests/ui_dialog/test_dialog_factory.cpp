// The dialog factory: its one instance and stage, and the component lists of the
// standard dialogs in order.
#include "app/ui/dialog/BehaviourComponents.h"
#include "app/ui/dialog/ButtonComponents.h"
#include "app/ui/dialog/ContentComponents.h"
#include "app/ui/dialog/DialogServices.h"
#include "app/shell/VelmoriaSettings.h"
#include "app/shell/bus/ApplicationBus.h"
#include "app/velmoria/VelmoriaApplication.h"
#include "app/ui/dialog/VelmoriaComponentDialogFactory.h"
#include "tests/support/ErrorLines.h"
#include "tests/ui_dialog/dialog_test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <typeinfo>
#include <vector>

namespace test_dialog_factory {

using ruv::make;
using ruv::Ref;
using velmoria::test::DialogTest;
using namespace velmoria::ui;
using Factory = VelmoriaComponentDialogFactory;

namespace {

// Overrides nothing; its dynamic type alone marks the components a caller passed in, so a test can
// see where the factory's own ones land around them.
class Marker : public VelmoriaDialogComponentAdapter {};

// The dynamic types of the dialog's components, in list order.
std::vector<std::string> kinds(VelmoriaComponentDialog& dialog) {
    // Each entry is dereferenced, so the list must hold no null. The comparison is by exact
    // dynamic type: a subclass of a listed component does not count as its base. A type without a
    // branch here falls through to its implementation-defined name, which matches no expected list
    // and shows up in the failure message.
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
        else if (typeid(c) == typeid(FixedSpaceContentDialogComponent)) out.push_back("Fixed");
        else if (typeid(c) == typeid(ResizableSpaceContentDialogComponent)) out.push_back("Resizable");
        else if (typeid(c) == typeid(TextContentDialogComponent)) out.push_back("Text");
        else if (typeid(c) == typeid(ImageContentDialogComponent)) out.push_back("Image");
        else if (typeid(c) == typeid(PositiveNegativeButtonContentDialogComponent)) out.push_back("YesNo");
        else if (typeid(c) == typeid(SingleButtonContentDialogComponent)) out.push_back("Button");
        else out.push_back(typeid(c).name());
    }
    return out;
}

using FactoryTest = velmoria::test::FactoryDialogTest;
using velmoria::test::componentOf;

}  // namespace

// Walks one factory through its states: a second init leaves the first stage in place, dispose
// makes getInstance throw, and only after that does init accept a new stage. The order matters,
// since each check relies on the state left by the one before.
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
    // Taking the lines also empties the record, which is why the next check can expect none
    // although an error was logged just before.
    EXPECT_EQ(velmoria::test::takeErrorLines(),
              std::vector<std::string>{"[error] VelmoriaComponentDialogFactory: VelmoriaComponentDialogFactory is not initialized!"});
    // A tear-down forgets the factory there is, and says nothing when there is none.
    Factory::disposeInstance();
    EXPECT_EQ(velmoria::test::takeErrorLines(), std::vector<std::string>{});
    Factory::init(other.get());
    EXPECT_EQ(Factory::getDialogStage(), other.get());
    Factory::disposeInstance();
    // This failed lookup logs its own line again. The count below collects it, so that it does not
    // stay in the record.
    EXPECT_THROW(Factory::getInstance(), ruv::StateError);
    EXPECT_EQ(velmoria::test::takeErrorLines().size(), 1u);
    // Puts the factory back on the fixture's stage before the second stage is disposed, so the
    // factory never refers to a disposed stage.
    Factory::init(stage.get());
    other->dispose();
}

// The caller's components come first and keep their order, and a null among them is dropped: three
// entries passed to the plain dialog give two markers. The two standard kinds differ only in
// TouchClose.
TEST_F(FactoryTest, StandardDialogsAppendTheirComponentsAfterTheCallers) {
    auto& f = Factory::getInstance();
    struct Case {
        const char* name;
        Ref<VelmoriaComponentDialog> dialog;
        std::vector<std::string> expected;
    };
    // All the dialogs are built while this array is initialised, before the first check runs. None
    // is shown, so the lists are as the factory left them.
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
        // Compares addresses: a dialog type is one shared object, and its identity is what counts.
        EXPECT_EQ(&c.dialog->getDialogType(), &VelmoriaComponentDialog::VelmoriaDialogType::DIALOG_SQUARE_BORDERS);
        EXPECT_EQ(c.dialog->getDialogStage(), stage.get());
    }
}

// Order is part of the expectation, not just membership. The permission dialog, for one, starts
// with Center and has neither Alert nor Dimmer, while the questions and notices end their own part
// with Center and Dimmer.
TEST_F(FactoryTest, QuestionsNoticesAndThePermissionInOrder) {
    auto& f = Factory::getInstance();
    const Factory::Components leading{make<Marker>()};
    const Factory::Components trailing{make<Marker>()};
    struct Case {
        const char* name;
        Ref<VelmoriaComponentDialog> dialog;
        std::vector<std::string> expected;
    };
    // The nine components shared by every yes/no question; the variants below only put more in
    // front of them.
    const std::vector<std::string> question{"Resizable", "Text",     "Resizable", "YesNo", "Fixed",
                                            "Alert",     "Adaptive", "Center",    "Dimmer"};
    // Takes the front part by value and appends the shared tail to that copy, so the tail stays
    // unchanged for the next case. For example, a front of Fixed, Image and BackKey gives twelve
    // names, BackKey fourth and Dimmer last.
    auto with = [&](std::vector<std::string> front) {
        front.insert(front.end(), question.begin(), question.end());
        return front;
    };
    const Case cases[] = {
        {"yes/no", f.createYesNoDialog(u"Otázka", nullptr, nullptr), question},
        {"yes/no after leading ones", f.createYesNoDialog(&leading, u"Otázka", nullptr, nullptr, false),
         with({"Marker"})},
        {"warning", f.createWarningYesNoDialog(u"Pozor", nullptr, false), with({"Fixed", "Image"})},
        {"warning with the back key", f.createWarningYesNoDialog(u"Pozor", nullptr, true),
         with({"Fixed", "Image", "BackKey"})},
        {"exit", f.createExitDialog(), with({"Fixed", "Image", "BackKey"})},
        {"notice", f.createSingleButtonNotifyDialog(u"Zpráva", nullptr),
         {"Resizable", "Text", "Resizable", "Button", "Fixed", "Alert", "Adaptive", "Center", "Dimmer"}},
        {"notice closed by touch, trailing ones", f.createSingleButtonNotifyDialog(u"Zpráva", nullptr, &trailing, true),
         {"Resizable", "Text", "Resizable", "Button", "Fixed", "Alert", "Adaptive", "Center", "TouchClose", "Dimmer",
          "Marker"}},
        {"permission", f.createPermissionDialog(u"Povolit?", nullptr),
         {"Center", "Fixed", "Adaptive", "ViewportMax", "Resizable", "Text", "Resizable", "YesNo", "Fixed"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(kinds(*c.dialog), c.expected);
    }
}

// Both answers of yes/no questions can be given once; the texts are the application's.
TEST_F(FactoryTest, YesNoButtonsAreUseOnceAndTranslated) {
    // Both callbacks are null, so this also shows that an answer without a callback still closes
    // the dialog.
    auto dialog = Factory::getInstance().createYesNoDialog(u"Otázka", nullptr, nullptr);
    auto buttons = componentOf<PositiveNegativeButtonContentDialogComponent>(*dialog);
    ASSERT_TRUE(buttons);
    dialog->show(400, 300, false);
    velmoria::test::harness().step(2);
    // The first button is the negative answer and the second the positive one; the other tests
    // here rely on the same order.
    auto& no = *buttons->getFirstButton()->getButton();
    auto& yes = *buttons->getSecondButton()->getButton();
    EXPECT_EQ(no.getLabel().getText().toString(), ruv::String(u"Ne"));
    EXPECT_EQ(yes.getLabel().getText().toString(), ruv::String(u"Ano"));
    velmoria::test::press(*stage, yes);
    // Checked before any further frame runs: the press itself disables the button, so a second
    // press cannot answer again while the dialog is closing.
    EXPECT_FALSE(yes.isEnabled());
    velmoria::test::harness().step(20);
    EXPECT_FALSE(onStage(dialog));
}

// The exit question: the warning picture above the text, the back key closes it with
// the fade, "no" tells the current screen, "yes" ends the application.
TEST_F(FactoryTest, ExitQuestion) {
    int answered = 0, exits = 0;
    DialogServices::get().exitDialogAnswered = [&] { ++answered; };
    DialogServices::get().exitApplication = [&] { ++exits; };
    auto dialog = Factory::getInstance().createExitDialog();
    dialog->show(400, 300);
    // Enough frames for the dialog to become fully opaque, so that an alpha below one further down
    // can only come from hiding.
    velmoria::test::harness().step(40);
    auto image = componentOf<ImageContentDialogComponent>(*dialog);
    auto text = componentOf<TextContentDialogComponent>(*dialog);
    ASSERT_TRUE(image && text);
    EXPECT_EQ(text->getText(), ruv::String(u"Opravdu skončit?"));
    // Each origin is converted in place from the actor's own coordinates to the stage's. With y
    // pointing up, the picture's lower edge must lie above the text's upper edge, with one unit of
    // tolerance: a label at y 100 and 20 high needs the picture above 119.
    ruv::math::Vector2 pi(0, 0), pt(0, 0);
    image->getImage()->localToStageCoordinates(pi);
    text->getTextLabel()->localToStageCoordinates(pt);
    EXPECT_GT(pi.y, pt.y + text->getTextLabel()->getHeight() - 1);

    velmoria::shell::bus::ApplicationBus::getInstance().publishAsync(
        make<velmoria::app::VelmoriaApplication::BackButtonPressed>());
    // The key is handled on another thread, so the frame in which the fade starts is not fixed;
    // the test steps until the alpha drops. The dialog must still be on the stage then, which
    // tells a fade from an immediate removal.
    ASSERT_TRUE(velmoria::test::stepUntil([&] { return dialog->getColor().a < 1; }));
    EXPECT_TRUE(onStage(dialog));
    velmoria::test::harness().step(15);
    EXPECT_FALSE(onStage(dialog));
    // Both counters only go up, so a zero sum proves that closing by the back key ran neither
    // hook.
    EXPECT_EQ(answered + exits, 0);

    // Answers "no" first and "yes" second, each on a new dialog because an answered one is closed
    // and its button used up.
    for (bool sayYes : {false, true}) {
        auto question = Factory::getInstance().createExitDialog();
        question->show(400, 300, false);
        velmoria::test::harness().step(2);
        auto buttons = componentOf<PositiveNegativeButtonContentDialogComponent>(*question);
        velmoria::test::press(*stage, *(sayYes ? buttons->getSecondButton() : buttons->getFirstButton())->getButton());
        velmoria::test::harness().step(20);
        EXPECT_FALSE(onStage(question));
    }
    // Totals over both rounds: had either answer run both hooks, one of the counters would be two.
    EXPECT_EQ(answered, 1);
    EXPECT_EQ(exits, 1);
}

// The permission dialog: show() makes it 400 x 300 and centred, with no dimmer; its
// positive button confirms and closes, the negative only closes.
TEST_F(FactoryTest, PermissionDialog) {
    for (bool confirm : {true, false}) {
        SCOPED_TRACE(confirm ? "settings" : "decline");
        // Starts again at zero for each answer, so the last check sees this round's callback only.
        int confirmed = 0;
        auto dialog = Factory::getInstance().createPermissionDialog(u"Povolit kameru?", [&] { ++confirmed; });
        dialog->show();
        velmoria::test::harness().step(2);
        EXPECT_EQ(dialog->getWidth(), 400);
        EXPECT_EQ(dialog->getHeight(), 300);
        const float vw = velmoria::shell::VelmoriaSettings::getViewportWidth(*stage);
        // Half the dialog's width of 400 is taken from the viewport's middle. The left edge is
        // added because the viewport need not start at zero: from -100 with a width of 1000, x is
        // 200.
        EXPECT_FLOAT_EQ(dialog->getX(), velmoria::shell::VelmoriaSettings::getViewportLeftX(*stage) + vw / 2 - 200);
        // An empty background layer shows that no dimmer was put behind the dialog.
        EXPECT_EQ(dialog->getBackgroundLayer().getChildren().size, 0);
        auto buttons = componentOf<PositiveNegativeButtonContentDialogComponent>(*dialog);
        EXPECT_EQ(buttons->getSecondButton()->getButton()->getLabel().getText().toString(), ruv::String(u"Nastavení"));
        velmoria::test::press(*stage, *(confirm ? buttons->getSecondButton() : buttons->getFirstButton())->getButton());
        velmoria::test::harness().step(20);
        EXPECT_FALSE(onStage(dialog));
        EXPECT_EQ(confirmed, confirm ? 1 : 0);
    }
}

}  // namespace test_dialog_factory
