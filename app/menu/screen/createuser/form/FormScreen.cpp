/*
 * Runs the form in which a child fills in a new profile. prepareScreenData loads the badge texture
 * through the main thread, then screenLoaded builds the actors and makes the first validate(). The
 * input listeners change a value and lead back to validate(), which recomputes the validations,
 * opens or locks the controls and shows the next hint. Dropping the stamp on its place sets
 * finalStamp and, once the form is valid, createProfile() stores the user and posts the screen
 * change. Listeners and posted work hold the screen weakly and do nothing when it is gone.
 */
#include "app/menu/screen/createuser/form/FormScreen.h"

#include "app/framework/screen/ScreenServices.h"
#include "app/loader/ApplicationAvatarManager.h"
#include "app/loader/ApplicationFontManager.h"
#include "app/loader/VelmoriaAssetManagers.h"
#include "app/loader/VelmoriaBadgesManager.h"
#include "app/menu/screen/createuser/ProfileHooks.h"
#include "app/menu/screen/createuser/ScreenParts.h"
#include "app/menu/screen/createuser/form/SignatureInputPane.h"
#include "app/menu/screen/createuser/form/SignaturePane.h"
#include "app/model/db/UserDAO.h"
#include "app/model/definitions/GenderDefinition.h"
#include "app/model/definitions/UserAvatarDefinition.h"
#include "app/shell/FaultSwitch.h"
#include "app/shell/Log.h"
#include "app/shell/VelmoriaSettings.h"
#include "app/shell/bus/ApplicationBus.h"
#include "app/shell/bus/event/Events.h"
#include "app/shell/platform/PlatformServices.h"
#include "app/ui/Point.h"
#include "app/ui/ScaleUtil.h"
#include "app/ui/dialog/BehaviourComponents.h"
#include "app/ui/dialog/ButtonComponents.h"
#include "app/ui/dialog/ContentComponents.h"
#include "app/ui/dialog/SpeechDialogComponent.h"
#include "app/ui/dialog/VelmoriaComponentDialog.h"
#include "app/ui/dialog/VelmoriaComponentDialogFactory.h"
#include "app/ui/drag/DragActorListener.h"
#include "app/ui/widgets/ClickListenerWithSound.h"
#include "app/ui/widgets/VelmoriaButton.h"
#include "app/ui/widgets/Switch.h"
#include "app/ui/widgets/TextFieldWithPlaceholder.h"
#include "app/ui/widgets/VelmoriaImages.h"
#include "app/ui/widgets/VelmoriaLabel.h"
#include "app/velmoria/Velmoria.h"
#include "app/velmoria/VelmoriaApplication.h"
#include "engine/backend_ios/core/Input.h"
#include "engine/backend_ios/core/Ruv.h"
#include "engine/g2d/TextureRegion.h"
#include "engine/graphics/Pixmap.h"
#include "engine/graphics/Texture.h"
#include "engine/scene2d/Stage.h"
#include "engine/scene2d/actions/Actions.h"
#include "engine/scene2d/actions/RepeatAction.h"
#include "engine/scene2d/utils/TextureRegionDrawable.h"
#include "engine/ui/Button.h"
#include "engine/ui/Cell.h"
#include "engine/ui/HorizontalGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollPane.h"
#include "engine/ui/Stack.h"
#include "engine/ui/VerticalGroup.h"
#include "engine/utils/Align.h"
#include "engine/utils/lang/Numbers.h"
#include "platform/foundation/Foundation.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <utility>

namespace velmoria::menu::createuser {

using model::definitions::GenderDefinition;
using model::definitions::UserAvatarDefinition;
using ruv::make;
using ruv::Ref;
using ruv::String;
using ruv::WeakRef;
using ruv::g2d::TextureRegion;
using ruv::math::Vector2;
using ruv::scene2d::Actor;
using ruv::scene2d::InputEvent;
using ruv::scene2d::Touchable;
using ruv::scene2d::actions::Actions;
using FormCheck = FormValidationEnum;
using FormFontType = loader::ApplicationFontManager::FontType;
namespace bus = velmoria::shell::bus;

namespace {

constexpr ruv::graphics::Color TEXT_COLOR{0, 0, 0, 1};
constexpr ruv::graphics::Color FORM_LINK_COLOR{0.27f, 0.53f, 0.8f, 1};
// The gender label's left edge and its room up to the paper's right edge, in form widths.
constexpr float GENDER_LABEL_X = 0.69f, GENDER_LABEL_ROOM = 0.135f;
// The badge texture arrives from the main thread within this time or loading fails.
constexpr auto BADGE_WAIT = std::chrono::seconds(10);

void formPublish(const Ref<ruv::Object>& event) { bus::ApplicationBus::getInstance().publishAsync(event); }

template <class F>
Ref<ruv::scene2d::EventListener> formClick(FormScreen* screen, F f, bool sound = false) {
    return weakClick(screen, std::move(f), sound);
}

// Acts on the press, where formClick waits for a completed click. It returns true even when the
// screen is gone, so the touch counts as taken.
template <class F>
class TouchDown : public ruv::scene2d::InputListener {
public:
    TouchDown(FormScreen* screen, F f) : screen(screen), f(std::move(f)) {}
    bool touchDown(InputEvent& event, float, float, int32_t, int32_t) override {
        if (Ref<FormScreen> s = screen.lock()) f(*s, event);
        return true;
    }

private:
    WeakRef<FormScreen> screen;
    F f;
};
template <class F>
Ref<ruv::scene2d::EventListener> formTouchDown(FormScreen* screen, F f) {
    return make<TouchDown<F>>(screen, std::move(f));
}

// Serves both the pen and the stamp; the flag picks the actor and its Rest. From onStarted to
// onMoveBackEnded the Rest is marked as carried, and in that time keepOnView records a new place
// without pulling the actor away from the finger.
class DragCallback : public ui::DragActorListener::DragActorCallback {
public:
    DragCallback(FormScreen* screen, bool pen) : screen(screen), pen(pen) {}
    void onStarted(float, float) override {
        if (Ref<FormScreen> s = screen.lock()) {
            s->clearValidations();
            Actor* actor = pen ? s->getPen() : s->getStamp();
            // clearValidations has ended the endless shake; this drops whatever other action could
            // still move the actor under the finger.
            if (actor) actor->clearActions();
            s->restOf(pen).carried = true;
        }
    }
    void onDropped(float x, float y) override {
        if (Ref<FormScreen> s = screen.lock()) pen ? s->penDropped(x, y) : s->stampDropped(x, y);
    }
    void onMoveBackStart(float, float) override {
        if (Ref<FormScreen> s = screen.lock()) s->validate();
    }
    // Back where the finger took it; a resize on the way may have moved its place.
    void onMoveBackEnded(float x, float y) override {
        Ref<FormScreen> s = screen.lock();
        Actor* actor = s ? (pen ? s->getPen() : s->getStamp()) : nullptr;
        if (!actor) return;
        FormScreen::Rest& rest = s->restOf(pen);
        rest.carried = false;
        // x and y are where the listener has put the actor back. If a resize during the drag moved
        // shownX from 100 to 80, the step is 80 - 100 = -20 and the actor ends at its new place;
        // without a resize it is 0.
        actor->moveBy(rest.shownX - x, rest.shownY - y);
    }

private:
    WeakRef<FormScreen> screen;
    bool pen;
};

// Refuses the characters no name may hold as they are typed (the save cleans the name again).
class NameFilter : public ruv::ui::TextField::TextFieldFilter {
public:
    bool acceptChar(ruv::ui::TextField*, char16_t c) override {
        // Text arrives in UTF-16 units, so a character beyond the basic plane comes as two halves
        // from 0xD800 to 0xDFFF. One half alone cannot be judged, so it passes here and filterName
        // decides when it sees the whole name.
        return FormRules::filterName(String(std::u16string(1, c))).length() == 1 || (c >= 0xD800 && c <= 0xDFFF);
    }
};

class NameKeys : public ruv::scene2d::InputListener {
public:
    explicit NameKeys(FormScreen* screen) : screen(screen) {}
    // Only watches the typing: false leaves the key unclaimed.
    bool keyTyped(InputEvent&, char16_t character) override {
        if (Ref<FormScreen> s = screen.lock()) s->nameKeyTyped(character);
        return false;
    }

private:
    WeakRef<FormScreen> screen;
};

class AlternativeKeys : public ruv::scene2d::InputListener {
public:
    explicit AlternativeKeys(FormScreen* screen) : screen(screen) {}
    bool keyTyped(InputEvent&, char16_t character) override {
        // Enter, return or tab ends the typing: the text goes to the form's name field, filtered,
        // and the form is checked again. Until then the name field keeps its old text.
        if (character == u'\n' || character == u'\r' || character == u'\t')
            if (Ref<FormScreen> s = screen.lock()) {
                s->getNameField()->setText(FormRules::filterName(s->getAlternativeTextField()->getText()));
                s->hideAlternativeField();
                s->validate();
            }
        return false;
    }

private:
    WeakRef<FormScreen> screen;
};

class Keyboard : public ruv::ui::TextField::OnscreenKeyboard {
public:
    explicit Keyboard(FormScreen* screen) : screen(screen) {}
    void show(bool) override {
        // Platforms are compared by address. On the desktop the name is typed straight into the
        // form's field; elsewhere the on-screen keyboard comes up and the typing moves to the
        // second field laid over the dimmed form.
        if (&shell::VelmoriaSettings::getInstance()->getPlatform() == &shell::VelmoriaSettings::Platform::DESKTOP)
            return;
        if (Ref<FormScreen> s = screen.lock()) {
            if (ruv::backend::Ruv::input) ruv::backend::Ruv::input->setOnscreenKeyboardVisible(true);
            s->showAlternativeTextField();
            s->triggerScenarioStepEvent(FormScreen::ALTERNATIVE_TEXT_FIELD_SHOWN);
        }
    }

private:
    WeakRef<FormScreen> screen;
};

class GenderListener : public ui::Switch::DragSwitchListener::SwitchSelectedListener {
public:
    explicit GenderListener(FormScreen* screen) : screen(screen) {}
    void stepSelected(int32_t step) override {
        if (Ref<FormScreen> s = screen.lock()) s->chooseGenderStep(step);
    }

private:
    WeakRef<FormScreen> screen;
};

// Just passes the result on; photoTaken moves it to the main thread before any of the form is
// touched.
class PhotoListener : public shell::CameraOpener::OnPhotoTakenListener {
public:
    explicit PhotoListener(FormScreen* screen) : screen(screen) {}
    void onPhotoTaken(const Ref<ruv::graphics::Pixmap>& photo, bool success) override {
        if (Ref<FormScreen> s = screen.lock()) s->photoTaken(photo, success);
    }

private:
    WeakRef<FormScreen> screen;
};

// Keeps the row's address, which hintTouched compares with the enum's own rows, so a copy of a row
// would not be recognised. Returns true whether or not the screen still lives.
class HintTouch : public ui::TouchCloseDialogComponent::TouchListener {
public:
    HintTouch(FormScreen* screen, const FormCheck& row) : screen(screen), row(&row) {}
    bool dialogTouched(float, float, ui::VelmoriaComponentDialog&) override {
        if (Ref<FormScreen> s = screen.lock()) s->hintTouched(*row);
        return true;
    }

private:
    WeakRef<FormScreen> screen;
    const FormCheck* row;
};

// Puts the pad into a row of its own, expanded and filling the cell.
class PadComponent : public ui::VelmoriaDialogComponentAdapter {
public:
    explicit PadComponent(Ref<SignatureInputPane> pane) : pane(std::move(pane)) {}
    void prepareContent(ruv::ui::Cell& cell) override { cell.setActor(pane).expand().fill(); }

private:
    Ref<SignatureInputPane> pane;
};

Ref<ruv::ui::Image> formImage(const Ref<TextureRegion>& region, float width, float x, float y) {
    return imageToWidth(region, width, x, y);
}

}  // namespace

FormScreen::FormScreen() = default;

FormScreen::~FormScreen() = default;

// ---- where things come from ----

Ref<TextureRegion> FormScreen::formPicture(const String& name) { return getScreenTextureRegion(name); }

Ref<TextureRegion> FormScreen::applicationPicture(const String& name) { return getApplicationTextureRegion(name); }

String FormScreen::formText(const String& key) { return getText(key); }

// Null is an ordinary result: without a manager, a path or a texture, or when the manager throws,
// the form is built without a badge.
Ref<TextureRegion> FormScreen::badgePicture() {
    if (!textureManager || badgePath.isEmpty()) return nullptr;
    try {
        Ref<ruv::graphics::Texture> texture = textureManager->getTexture(badgePath);
        if (!texture) return nullptr;
        // The badge is scaled to 0.3 of the stage width, so its pixels are blended instead of
        // showing as blocks.
        texture->setFilter(&ruv::graphics::Texture::TextureFilter::Linear, &ruv::graphics::Texture::TextureFilter::Linear);
        return make<TextureRegion>(texture);
    } catch (const ruv::Throwable&) {
        shell::Log::err(ruv::Class::of<FormScreen>(), String(u"Cannot load texture: ") + badgePath,
                        std::current_exception());
        return nullptr;
    }
}

void FormScreen::startHintMusic(const String& path) {
    Ref<VelmoriaMusic> music = getMusic(path);
    if (!music) return;
    class Release : public ruv::backend::Music::OnCompletionListener {
    public:
        void onCompletion(ruv::backend::Music* music) override {
            if (music) music->dispose();
        }
    };
    // The listener is in place before play(), so the end of even a very short sound is noticed. A
    // hint that has ended frees itself; one still playing when the screen goes is ended by
    // screenDisposed through hintMusics.
    music->setOnCompletionListener(make<Release>());
    // getMusic may hand out an object that is already listed; listing it twice would end it twice.
    if (std::find(hintMusics.begin(), hintMusics.end(), music) == hintMusics.end()) hintMusics.push_back(music);
    music->play();
}

// ---- hooks ----

Ref<ruv::Object> FormScreen::prepareScreenData(State&) {
    badgePath = String(loader::VelmoriaBadgesManager::FullRankBadges::BADGE_NONE.getFilePath());
    struct Latch {
        std::mutex lock;
        std::condition_variable done;
        bool released = false;
    };
    // Shared with the posted task: after a timeout this method throws and its locals are gone,
    // while the task may still run and needs the mutex and the condition.
    auto latch = std::make_shared<Latch>();
    WeakRef<FormScreen> weak(this);
    // The task gets its own copy, so it can name the path in the log without reading the screen's
    // member from another thread.
    String path = badgePath;
    // The manager is created, filled and stored on the main thread while the calling thread waits
    // on the latch.
    app::VelmoriaApplication::postToMainThread([weak, latch, path] {
        if (Ref<FormScreen> self = weak.lock()) {
            try {
                self->textureManager = make<loader::VelmoriaTextureManager>();
                self->textureManager->loadTexture(path);
                self->textureManager->finishLoading();
            } catch (const ruv::Throwable&) {
                shell::Log::err(ruv::Class::of<FormScreen>(), String(u"Cannot load texture: ") + path,
                                std::current_exception());
            }
        }
        // Reached after a success, after a logged load failure and when the screen is already
        // gone, so the waiting thread goes on at once in these cases. A failed load costs the
        // badge; just the timeout makes the preparation fail.
        std::lock_guard l(latch->lock);
        latch->released = true;
        latch->done.notify_all();
    });
    std::unique_lock l(latch->lock);
    // The predicate covers a release that came before the wait began as well as a wake-up without
    // cause.
    if (!latch->done.wait_for(l, BADGE_WAIT, [&] { return latch->released; }))
        throw ruv::RuntimeError(String(u"Cannot load texture: ") + badgePath);
    return nullptr;
}

void FormScreen::screenLoaded(const State&) {
    // The height at load is the reference from which screenResized measures the shift of the
    // signature. The layout must exist before setAge and validate, which write to its labels and
    // point hints at its actors.
    defaultViewportHeight = getViewportHeight();
    alreadyPlayedHints.clear();
    validations.clear();
    buildLayout();
    // Shows the default age without confirming it. AGE becomes valid through plus, minus or a
    // touch on its hint.
    setAge(DEFAULT_USER_AGE);
    validate();
}

void FormScreen::screenVisible(const State&) { triggerScenarioStepEvent(SCENARIO_STEP_FORM_SCENE_VISIBLE); }

void FormScreen::keepOnView(Actor& actor, Rest& rest) {
    // The viewport's corners are turned into the parent's coordinates, because the actor's
    // position is given in those.
    Vector2 lo(getViewportLeftX(), getViewportBottomY()), hi(getViewportRightX(), getViewportTopY());
    if (ruv::scene2d::Group* parent = actor.getParent()) {
        parent->stageToLocalCoordinates(lo);
        parent->stageToLocalCoordinates(hi);
    }
    // Room on the right for the shake's swing.
    const FormRules::Place place = FormRules::placeInArea(rest.x, rest.y, actor.getWidth(), actor.getHeight(), lo.x,
                                                          lo.y, hi.x - SHAKE_ANIMATION_OFFSET, hi.y);
    // By the difference: a shake under way keeps its swing.
    if (!rest.carried) actor.moveBy(place.x - rest.shownX, place.y - rest.shownY);
    // Recorded even while the actor is carried; onMoveBackEnded uses the new values to bring it to
    // the right place.
    rest.shownX = place.x;
    rest.shownY = place.y;
}

void FormScreen::screenResized(int32_t, int32_t) {
    if (pen) keepOnView(*pen, penRest);
    if (stamp) keepOnView(*stamp, stampRest);
    // The layout may not be built yet when a resize comes, hence the checks on the pen, the stamp
    // and the pane.
    if (!signaturePane) return;
    float viewport = getViewportHeight();
    // The height is a divisor below.
    if (viewport <= 0) return;
    // Zero while the height is the one at load. With 600 at load and 500 now the halves differ by
    // 300 - 250 = 50, and an inner height of 400 gives 400 * ratio / 500 * 50 = 40 * ratio.
    signaturePane->setPointOffsetY(getSceneInnerHeight() * SIGNATURE_Y_OFFSET_RATION / viewport *
                                   (defaultViewportHeight / 2 - viewport / 2));
}

void FormScreen::backButtonPressed() {
    // An open picture chooser takes the first press and the form stays; the next press leaves for
    // the loader screen. The chooser's overlay calls this method too, to close itself.
    if (mugshots) {
        mugshots->remove();
        mugshots = nullptr;
        // A photo that arrives after this is dropped by photoTaken.
        choosingCustomAvatar = false;
        return;
    }
    // Set before the cancel: a timer run that is already posted checks this flag, and keys typed
    // from now on start no new timer.
    timerDisabled = true;
    cancelTimer();
    changeToLoaderScreen();
}

void FormScreen::screenDisposed() {
    // Posted tasks ask for this flag, because a weak reference can still be locked after the
    // disposal while something else holds the screen.
    disposedForm = true;
    timerDisabled = true;
    cancelTimer();
    hideHintDialog();
    releasePreview();
    if (customAvatarPixmap) customAvatarPixmap->dispose();
    customAvatarPixmap = nullptr;
    // The opener is shared by the application, so it must not keep the listener of a closed form.
    if (auto opener = shell::PlatformServices::getCameraOpener()) opener->setOnPhotoTakenListener(nullptr);
    if (textureManager) textureManager->dispose();
    textureManager = nullptr;
    if (cursorTexture) cursorTexture->dispose();
    cursorTexture = nullptr;
    // The member is emptied first and the loop runs over the list taken out of it. The base class
    // comes last, after the form has let go of what it owns.
    for (const Ref<VelmoriaMusic>& hint : std::exchange(hintMusics, {})) endMusic(hint);
    AbstractVelmoriaScreen::screenDisposed();
}

// ---- layout ----

void FormScreen::buildLayout() {
    ruv::scene2d::Stage& stage = *getStage();
    // Many heights and y positions are fractions of the width too, so that the pieces keep their
    // places relative to each other. On a stage 1000 wide the picture frame is 170 wide and stands
    // at 580, 270.
    const float W = stage.getWidth();
    const float H = stage.getHeight();
    formGroup = make<ruv::scene2d::Group>();

    Ref<TextureRegion> deskRegion = applicationPicture(u"universal/background_wooden");
    auto desk = make<ui::VelmoriaNoBlendingImage>();
    if (deskRegion) desk = make<ui::VelmoriaNoBlendingImage>(deskRegion);
    ui::ScaleUtil::setBackgroundBounds(*desk);
    formGroup->addActor(desk);

    book = formImage(formPicture(u"gfx/background"), 0.75f * W, 0.13f * W, 0);
    // Overrides the height that came from scaling to the width, so the book fills 0.98 of the
    // smallest world height whatever the picture's proportions.
    book->setHeight(0.98f * shell::VelmoriaSettings::getMinWorldHeight());
    inkpad = formImage(formPicture(u"gfx/inkpad"), 0.4f * W, -0.2f * W, 0.35f * W);
    // Sits centred in its frame: 0.6 W + 0.134 W / 2 = 0.667 W against the frame's 0.58 W + 0.17 W
    // / 2 = 0.665 W. It is added to the group before the frame, which therefore covers its edges.
    mugshotImage = formImage(applicationPicture(u"avatar/0"), 0.134f * W, 0.6f * W, 0.289f * W);
    mugshotFrame = formImage(formPicture(u"gfx/mugshotframe"), 0.17f * W, 0.58f * W, 0.27f * W);
    mugshotFrameGreen = formImage(formPicture(u"gfx/mugshotframe_green"), 0.17f * W, 0.58f * W, 0.27f * W);
    mugshotFrameGreen->setVisible(false);
    auto nameLine = formImage(formPicture(u"gfx/textfield_covername"), 0.2f * W, 0.57f * W, 0.22f * W);
    stampPlaceholder = formImage(formPicture(u"gfx/stampplaceholder"), 0.1f * W, 0.73f * W, 0.04f * W);
    signaturePlace = formImage(formPicture(u"gfx/texfield_signature"), 0.15f * W, 0.55f * W, 0.07f * W);
    ink = formImage(formPicture(u"gfx/ink"), 0.15f * W, 0.85f * W, 0.5f * H);

    privacyInfoLabel = make<ui::VelmoriaLabel>(formText(u"createuser_form_legal_info"),
                                               ui::VelmoriaLabel::VelmoriaLabelStyle(FormFontType::REGULAR_14,
                                                                                     FORM_LINK_COLOR));
    privacyInfoLabel->setSize(PRIVACY_LABEL_WIDTH, PRIVACY_LABEL_HEIGHT);
    privacyInfoLabel->setAlignment(ruv::utils::Align::center);
    privacyInfoLabel->setWrap(true);
    privacyInfoLabel->setPosition(book->getX() + PRIVACY_LABEL_OFFSET_X, book->getY() + PRIVACY_LABEL_OFFSET_Y);
    privacyInfoLabel->addListener(formClick(this, [](FormScreen& s, InputEvent&, float, float) { s.openPrivacyLink(); }, true));

    Ref<TextureRegion> clearRegion = formPicture(u"gfx/clear");
    clearNameImage = make<ruv::ui::Image>();
    // Drawn at half its pixel size: a region of 48 by 48 becomes 24 by 24 units.
    if (clearRegion) {
        clearNameImage = make<ruv::ui::Image>(clearRegion);
        clearNameImage->setSize(clearRegion->getRegionWidth() / 2.0f, clearRegion->getRegionHeight() / 2.0f);
    }
    clearNameImage->setPosition(nameLine->getX() + nameLine->getWidth() + 10, nameLine->getY());
    clearNameImage->addListener(formTouchDown(this, [](FormScreen& s, InputEvent&) { s.clearName(); }));

    // The cursor: one white line as high as the 20-point text.
    auto cursorPixmap = make<ruv::graphics::Pixmap>(1, 20, ruv::graphics::Pixmap::Format::RGBA8888);
    cursorPixmap->setColor(ruv::graphics::Color::WHITE);
    cursorPixmap->drawLine(0, 0, 0, 20);
    cursorTexture = make<ruv::graphics::Texture>(cursorPixmap);
    // The pixels are needed until the texture is made. The texture itself stays in a member,
    // because the cursor of the alternative field uses it as well, and screenDisposed frees it.
    cursorPixmap->dispose();
    auto cursor = make<ruv::scene2d::utils::TextureRegionDrawable>(make<TextureRegion>(cursorTexture));
    nameField = make<ui::TextFieldWithPlaceholder>(
        String(u""), ui::TextFieldWithPlaceholder::VelmoriaTextFieldStyle(FormFontType::REGULAR_18, TEXT_COLOR, cursor, nullptr, nullptr),
        formText(u"createuser_form_username"));
    // Tab must not jump to another text field: NameKeys treats it like enter and checks the form.
    nameField->setFocusTraversal(false);
    nameField->setMaxLength(MAX_NAME_LENGTH);
    nameField->setTextFieldFilter(make<NameFilter>());
    nameField->setSize(0.2f * W, 0.05f * W);
    nameField->setPosition(0.575f * W, 0.21f * W);
    nameField->addListener(make<NameKeys>(this));
    nameField->setOnscreenKeyboard(make<Keyboard>(this));

    ageValue = make<ui::VelmoriaLabel>(String(u""), ui::VelmoriaLabel::VelmoriaLabelStyle(FormFontType::REGULAR_20, TEXT_COLOR));
    ageValue->setPosition(0.58f * W, 0.14f * W);
    ageLabel = make<ui::VelmoriaLabel>(formText(u"createuser_form_age"),
                                       ui::VelmoriaLabel::VelmoriaLabelStyle(FormFontType::REGULAR_14, TEXT_COLOR));
    ageLabel->setPosition(0.58f * W, 0.185f * W);
    genderLabel = make<ui::VelmoriaLabel>(formText(u"createuser_form_gender"),
                                          ui::VelmoriaLabel::VelmoriaLabelStyle(FormFontType::REGULAR_14, TEXT_COLOR));
    // Over the two pictures it names, and on the paper: from 0.73 W the longer texts ran
    // onto the book's dark edge.
    genderLabel->setPosition(GENDER_LABEL_X * W, 0.185f * W);
    // The longest wording has to end by 0.69 W + 0.135 W = 0.825 W; the book's picture ends at
    // 0.13 W + 0.75 W = 0.88 W, and the rest is its edge.
    genderLabel->fitWidth(GENDER_LABEL_ROOM * W);
    imageFemale = formImage(formPicture(u"gfx/sex_female"), 0.015f * W, 0.8f * W, 0.143f * W);
    imageFemale->addListener(formClick(this, [](FormScreen& s, InputEvent&, float, float) {
        s.getGenderSwitch()->switchToStep(GENDER_SWITCH_FEMALE);
        s.validate();
    }, true));
    imageMale = formImage(formPicture(u"gfx/sex_male"), 0.015f * W, 0.69f * W, 0.143f * W);
    imageMale->addListener(formClick(this, [](FormScreen& s, InputEvent&, float, float) {
        s.getGenderSwitch()->switchToStep(GENDER_SWITCH_MALE);
        s.validate();
    }, true));
    badge = prepareBadge();

    // A missing region gives a null drawable; the button still gets its place and size from
    // setBounds.
    auto drawable = [this](const char16_t* name) -> Ref<ruv::scene2d::utils::Drawable> {
        Ref<TextureRegion> region = formPicture(name);
        return region ? make<ruv::scene2d::utils::TextureRegionDrawable>(region) : nullptr;
    };
    buttonMinus = make<ruv::ui::Button>(drawable(u"gfx/button_minus"), drawable(u"gfx/button_minus_pressed"));
    buttonMinus->setBounds(0.535f * W, 0.14f * W, 0.035f * W, 0.035f * W);
    buttonMinus->addListener(formClick(this, [](FormScreen& s, InputEvent&, float, float) { s.onClickMinus(); }, true));
    buttonPlus = make<ruv::ui::Button>(drawable(u"gfx/button_plus"), drawable(u"gfx/button_plus_pressed"));
    buttonPlus->setBounds(0.615f * W, 0.14f * W, 0.035f * W, 0.035f * W);
    buttonPlus->addListener(formClick(this, [](FormScreen& s, InputEvent&, float, float) { s.onClickPlus(); }, true));

    std::vector<Ref<TextureRegion>> steps{formPicture(u"gfx/switch_left"), formPicture(u"gfx/switch_center"),
                                          formPicture(u"gfx/switch_right")};
    switchGender = make<ui::Switch>(formPicture(u"gfx/switch_background"), steps);
    switchGender->setScale(0.8f);
    switchGender->setPosition(0.725f * W, 0.145f * W);
    // The middle position means that nothing is chosen yet. It is set before the step is disabled
    // and before the listener is attached, so this first position is not reported to
    // chooseGenderStep.
    switchGender->switchToStep(GENDER_SWITCH_UNKNOWN);
    switchGender->setDisabledStep(GENDER_SWITCH_UNKNOWN);
    switchGender->setSwitchSelectedListener(make<GenderListener>(this));

    signaturePane = make<SignaturePane>();
    signaturePane->setBounds(0.53f * getSceneWidth(), 0.1f * getSceneInnerHeight(), 0.2f * getSceneWidth(),
                             0.12f * getSceneInnerHeight());
    // This pane just shows the finished strokes; signing happens in the dialog's own pad.
    // Touchable, it would take touches meant for what lies beneath it.
    signaturePane->setTouchable(Touchable::disabled);
    if (shell::VelmoriaSettings::getInstance()->isShowBoundingBoxes()) signaturePane->setDebug(true);

    // With a picture of 200 by 340 the pen is 0.34 W high, so at y = -0.17 W the layout puts its
    // lower half below the stage's zero line. keepOnView, called at the end, settles where it is
    // really shown.
    pen = formImage(formPicture(u"gfx/pencil_dropped"), 0.2f * W, 0.85f * W, -0.17f * W);
    pen->addListener(make<ui::DragActorListener>(pen.get(), true, make<DragCallback>(this, true)));
    stamp = formImage(formPicture(u"gfx/stamp_left_dropped"), 0.2f * W, 0.01f * W, 0.35f * W);
    stamp->addListener(make<ui::DragActorListener>(stamp.get(), true, make<DragCallback>(this, false)));
    // The first pair is the layout's place and stays; the second is the place currently shown,
    // which keepOnView changes.
    penRest = Rest{pen->getX(), pen->getY(), pen->getX(), pen->getY(), false};
    stampRest = Rest{stamp->getX(), stamp->getY(), stamp->getX(), stamp->getY(), false};

    // The two frames lie at the same place, so both need the listener: whichever is visible
    // receives the touch.
    mugshotFrame->addListener(formClick(this, [](FormScreen& s, InputEvent&, float, float) {
        s.clearValidations();
        s.showMugshotDialog();
    }));
    mugshotFrameGreen->addListener(formClick(this, [](FormScreen& s, InputEvent&, float, float) {
        s.clearValidations();
        s.showMugshotDialog();
    }));

    // The order of adding is the drawing order. The pen and the stamp come last in the second
    // list, so they are carried above the rest of the form.
    for (const Ref<Actor>& actor :
         std::initializer_list<Ref<Actor>>{book, inkpad, mugshotImage, mugshotFrame, mugshotFrameGreen, nameLine,
                                           stampPlaceholder, signaturePlace, ink, privacyInfoLabel, clearNameImage,
                                           nameField, ageValue, ageLabel, genderLabel, imageFemale, imageMale})
        formGroup->addActor(actor);
    if (badge) formGroup->addActor(badge);
    for (const Ref<Actor>& actor :
         std::initializer_list<Ref<Actor>>{buttonMinus, buttonPlus, switchGender, signaturePane, pen, stamp})
        formGroup->addActor(actor);
    stage.addActor(formGroup);
    // Called once both have a parent, whose coordinates keepOnView needs.
    keepOnView(*pen, penRest);
    keepOnView(*stamp, stampRest);

    nameField->setName(FIELD_FORM_NAME);
    mugshotFrame->setName(FORM_AVATAR_IMAGE);
    buttonPlus->setName(BUTTON_FORM_AGE_PLUS);
    buttonMinus->setName(BUTTON_FORM_AGE_MINUS);
    imageFemale->setName(SWITCH_BUTTON_FORM_GENDER_FEMALE);
    pen->setName(FORM_PEN);
    signaturePane->setName(FORM_SIGNATURE);
    stamp->setName(FORM_STAMP);

    createAlternativeFieldElements();
}

void FormScreen::createAlternativeFieldElements() {
    ruv::scene2d::Stage& stage = *getStage();
    const float W = stage.getWidth();
    const float H = stage.getHeight();
    alternativeTextFieldGroup = make<ruv::scene2d::Group>();
    dimmer = make<ruv::ui::Image>(getColorTextureRegion(ruv::graphics::Color(0, 0, 0, 0.8f)));
    // Covers the whole viewport including the parts outside the inner scene, so no bright strip of
    // the form is left at the edges.
    dimmer->setBounds(getViewportLeftX(), getSceneOuterBottomY(), getViewportWidth(), getSceneOuterHeight());
    auto cursor = make<ruv::scene2d::utils::TextureRegionDrawable>(make<TextureRegion>(cursorTexture));
    alternativeTextField = make<ui::TextFieldWithPlaceholder>(
        String(u""),
        ui::TextFieldWithPlaceholder::VelmoriaTextFieldStyle(FormFontType::REGULAR_20, ruv::graphics::Color::WHITE, cursor,
                                                             nullptr, nullptr),
        formText(u"createuser_form_username"));
    alternativeTextField->setSize(0.2f * W, 0.05f * W);
    // Centred, and at three fifths of the height to stay above an on-screen keyboard. On a stage
    // 1000 wide the field is 200 wide and begins at 500 - 100 = 400.
    alternativeTextField->setPosition(W / 2 - alternativeTextField->getWidth() / 2, H * 3 / 5);
    alternativeTextField->setFocusTraversal(false);
    alternativeTextField->setMaxLength(MAX_NAME_LENGTH);
    alternativeTextField->setTextFieldFilter(make<NameFilter>());
    alternativeTextField->setName(ALTERNATIVE_TEXT_FIELD);
    alternativeTextField->addListener(make<AlternativeKeys>(this));
    float fieldX = alternativeTextField->getX(), fieldY = alternativeTextField->getY();
    alternativeTextLine = formImage(formPicture(u"gfx/alternative_textfield"), 0.2f * W, fieldX, fieldY);
    alternativeTextLine->setColor(ruv::graphics::Color::WHITE);
    // Created with no width and then given the region's own size; without a region it stays empty.
    noIcon = formImage(formPicture(u"gfx/no"), 0, 0, 0);
    if (Ref<TextureRegion> r = formPicture(u"gfx/no")) noIcon->setSize(r->getRegionWidth(), r->getRegionHeight());
    // Beside a field that begins at 400, an icon 48 wide stands at 400 - 20 - 48 = 332; the yes
    // icon on the other side stands at 400 + 200 + 20 = 620.
    noIcon->setPosition(fieldX - 20 - noIcon->getWidth(), fieldY);
    // Empties both fields but leaves the overlay open, so another name can be typed at once.
    noIcon->addListener(formClick(this, [](FormScreen& s, InputEvent&, float, float) {
        s.getAlternativeTextField()->setText(String(u""));
        s.getNameField()->setText(String(u""));
    }));
    yesIcon = formImage(formPicture(u"gfx/yes"), 0, 0, 0);
    if (Ref<TextureRegion> r = formPicture(u"gfx/yes")) yesIcon->setSize(r->getRegionWidth(), r->getRegionHeight());
    yesIcon->setPosition(fieldX + alternativeTextField->getWidth() + 20, fieldY);
    yesIcon->setName(YES_ICON);
    yesIcon->addListener(formClick(this, [](FormScreen& s, InputEvent&, float, float) { s.acceptAlternativeText(); }));
    for (const Ref<Actor>& actor :
         std::initializer_list<Ref<Actor>>{dimmer, alternativeTextField, alternativeTextLine, noIcon, yesIcon})
        alternativeTextFieldGroup->addActor(actor);
    // Hidden until the keyboard is asked for; showAlternativeTextField fills it and brings it to
    // the front.
    alternativeTextFieldGroup->setVisible(false);
    stage.addActor(alternativeTextFieldGroup);
}

Ref<ruv::ui::Image> FormScreen::prepareBadge() {
    const float W = getStage()->getWidth();
    Ref<TextureRegion> region = badgePicture();
    if (!region) return nullptr;
    badge = formImage(region, 0.3f * W, 0.18f * W, 0.17f * W);
    return badge;
}

// ---- guidance ----

void FormScreen::setValid(const FormCheck& row, bool valid) {
    // Rows are keyed by address. The locks follow at once, since one row's state can decide
    // whether another may be edited.
    validations[&row] = valid;
    refreshLocks();
}

void FormScreen::refreshLocks() {
    // Without a layout there is nothing to lock, and with the validation switched off the controls
    // stay as they are.
    if (!formGroup || !validationEnabled()) return;
    auto lock = [this](Actor* actor, const FormCheck& row) {
        if (actor) actor->setTouchable(canEdit(row) ? Touchable::enabled : Touchable::disabled);
    };
    // canEdit decides from the state of the rows, so a control whose turn has not come takes no
    // touches. The picture frames are not in this list and can be touched whatever the other rows
    // say.
    lock(nameField.get(), FormCheck::NAME);
    lock(switchGender.get(), FormCheck::GENDER);
    lock(imageFemale.get(), FormCheck::GENDER);
    lock(imageMale.get(), FormCheck::GENDER);
    lock(buttonPlus.get(), FormCheck::AGE);
    lock(buttonMinus.get(), FormCheck::AGE);
    lock(pen.get(), FormCheck::SIGNATURE);
    lock(stamp.get(), FormCheck::STAMP);
}

void FormScreen::clearUseMeAction(Actor& actor) {
    auto& actions = actor.getActions();
    // Runs backwards because a removal moves the later entries down: going forwards, removing
    // entry 1 of 3 would make the loop miss the former entry 2. The shake is recognised by its
    // type, as Actions::forever builds a RepeatAction, so any other repeating action on the actor
    // goes too.
    for (int32_t i = actions.size - 1; i >= 0; --i)
        if (dynamic_cast<ruv::scene2d::actions::RepeatAction*>(actions.get(i).get()))
            actor.removeAction(actions.get(i).get());
}

void FormScreen::clearValidations() {
    // Takes away the visible guidance, the shakes and the hint bubble; the validations map keeps
    // its values.
    if (pen) clearUseMeAction(*pen);
    if (stamp) clearUseMeAction(*stamp);
    hideHintDialog();
}

void FormScreen::startShake(Actor& actor, bool isPen) {
    // One swing goes right by the offset and back again, so a full round ends where it began.
    // Nothing swings to the left, which is why keepOnView reserves room on the right side alone.
    auto shake = Actions::repeat(SHAKE_ANIMATION_REPEAT_COUNT,
                                 Actions::sequence(Actions::moveBy(SHAKE_ANIMATION_OFFSET, 0, SHAKE_ANIMATION_STEP_DURATION),
                                                   Actions::moveBy(-SHAKE_ANIMATION_OFFSET, 0,
                                                                   SHAKE_ANIMATION_STEP_DURATION)));
    // The actor owns the action and the screen owns the actor, so a strong reference here would
    // keep the three alive in a circle.
    WeakRef<FormScreen> weak(this);
    // After each round of swings and a second's pause the pen reports its shake; the stamp gets an
    // empty delay in the same place, so both use one sequence.
    Ref<ruv::scene2d::Action> step =
        isPen ? Ref<ruv::scene2d::Action>(Actions::run(ruv::backend::Runnable::of([weak] {
            if (Ref<FormScreen> s = weak.lock()) s->triggerScenarioStepEvent(PEN_SHAKED);
        })))
              : Ref<ruv::scene2d::Action>(Actions::delay(0));
    actor.addAction(Actions::forever(Actions::sequence(shake, Actions::delay(1.0f), step)));
}

bool FormScreen::validate() {
    // With the validation switched off the form counts as valid and neither hint nor shake
    // appears.
    if (!validationEnabled()) return true;
    // The old guidance goes first; otherwise each check would add one more shake to the pen or the
    // stamp.
    clearValidations();
    FormRules::Values values;
    values.pictureChosen = userAvatarDefinition != nullptr;
    values.name = nameField ? nameField->getText() : String();
    // The age always has a number, the default at first, so the number cannot tell whether the
    // child has agreed to it. The AGE row holds that, and it is read here before FormRules writes
    // the map.
    values.ageConfirmed = isValid(FormCheck::AGE);
    values.genderChosen = gender != nullptr;
    values.signed_ = !signature.isNull();
    values.finalStamp = finalStamp;
    // Updates the validations in place and returns what to show: at most one hint, the shakes and
    // the overall result. The locks are refreshed afterwards because they depend on the updated
    // map.
    FormRules::Outcome out = FormRules::validate(values, validations);
    refreshLocks();
    if (out.hint) {
        Actor* at = nullptr;
        if (out.hint == &FormCheck::MUGSHOT) at = mugshotImage.get();
        if (out.hint == &FormCheck::NAME) at = nameField.get();
        if (out.hint == &FormCheck::AGE) at = ageValue.get();
        if (out.hint == &FormCheck::GENDER) at = switchGender.get();
        if (out.hint == &FormCheck::SIGNATURE) at = signaturePlace.get();
        if (out.hint == &FormCheck::STAMP) at = stampPlaceholder.get();
        // Without an actor to point at the bubble is left out, but the spoken hint is still
        // played.
        if (at) displayHintDialog(*out.hint, *at);
        playValidationSound(out.hint->getHintSound());
    }
    if (out.shakePen && pen) startShake(*pen, true);
    if (out.shakeStamp && stamp) startShake(*stamp, false);
    return out.valid;
}

void FormScreen::displayHintDialog(const FormCheck& row, Actor& actor) {
    hideHintDialog();
    shownHint = &row;
    // The bubble's arrow points at the actor's centre. For the signature line, 0.15 W wide at 0.55
    // W, that is x = 0.55 W + 0.075 W = 0.625 W.
    auto point = make<ui::Point>(actor.getX() + actor.getWidth() / 2, actor.getY() + actor.getHeight() / 2);
    dialog = ui::VelmoriaComponentDialogFactory::getInstance().createDialog(
        getStage(), ui::VelmoriaComponentDialog::VelmoriaDialogType::BUBBLE_SQUARE,
        {make<ui::AdaptiveSizeDialogComponent>(),
         make<ui::SpeechDialogComponent>(point, ruv::math::Vector2(16, 4), ui::SpeechDialogComponent::ArrowType::BEND_ARROW),
         make<ui::FixedSpaceContentDialogComponent>(), make<ui::ResizableSpaceContentDialogComponent>(),
         make<ui::TextContentDialogComponent>(formText(row.getHintText()), true, true),
         make<ui::ResizableSpaceContentDialogComponent>(), make<ui::FixedSpaceContentDialogComponent>(),
         make<ui::TouchCloseDialogComponent>(make<HintTouch>(this, row))});
    dialog->show(200, 36);
}

void FormScreen::hideHintDialog() {
    // May be called with no hint on show; then it changes nothing.
    shownHint = nullptr;
    if (dialog) dialog->hide();
    dialog = nullptr;
}

void FormScreen::hintTouched(const FormCheck& row) {
    hideHintDialog();
    // Touching the age hint accepts the age shown, so a child whose age is already right need not
    // press plus or minus. The check that follows brings up the next hint; other hints merely
    // close.
    if (&row == &FormCheck::AGE) {
        setValid(FormCheck::AGE, true);
        validate();
    }
}

void FormScreen::playValidationSound(const String& path) {
    // insert reports false for a path already in the set, so each hint is spoken once until
    // screenLoaded clears the set, although validate() may show its bubble many times.
    if (!alreadyPlayedHints.insert(path).second) return;
    startHintMusic(path);
}

void FormScreen::stampIt() {
    // The placeholder keeps its place and size and shows the imprint instead. The drawable gets a
    // region of its own, copied from the one looked up.
    if (Ref<TextureRegion> region = formPicture(u"gfx/stamp"))
        stampPlaceholder->setDrawable(make<ruv::scene2d::utils::TextureRegionDrawable>(make<TextureRegion>(*region)));
}

// ---- controls ----

void FormScreen::setAge(int32_t value) {
    age = value;
    if (ageValue) {
        ageValue->setText(ruv::num::toString(value));
        // The label is fitted to its new text, since displayHintDialog takes the centre from its
        // width.
        ageValue->pack();
    }
}

void FormScreen::onClickPlus() {
    // At MAX_USER_AGE the number stays the same, but the press still confirms the age.
    setAge(std::min(age + 1, MAX_USER_AGE));
    setValid(FormCheck::AGE, true);
    validate();
}

void FormScreen::onClickMinus() {
    // The lowest age is 1: from 2 it goes to 1, and from 1 it stays there. The press confirms the
    // age here as well.
    setAge(std::max(age - 1, 1));
    setValid(FormCheck::AGE, true);
    validate();
}

void FormScreen::chooseGenderStep(int32_t step) {
    if (step == GENDER_SWITCH_FEMALE) {
        gender = &GenderDefinition::FEMALE;
        validate();
    } else if (step == GENDER_SWITCH_MALE) {
        gender = &GenderDefinition::MALE;
        validate();
    } else {
        // The middle position takes the choice back without a check, so no hint appears just
        // because the knob stands there.
        gender = nullptr;
    }
}

void FormScreen::showMugshotDialog() {
    ruv::scene2d::Stage& stage = *getStage();
    // Removes a chooser that is still open, so two never lie over each other.
    if (mugshots) mugshots->remove();
    mugshots = make<ruv::scene2d::Group>();
    auto overlay = make<ruv::ui::Image>(getColorTextureRegion(loader::VelmoriaAtlasManager::COLOR_OVERLAY));
    ui::ScaleUtil::setBackgroundBounds(*overlay);
    overlay->addListener(formTouchDown(this, [](FormScreen& s, InputEvent& event) {
        // The touch ends here. With a chooser open, backButtonPressed closes it and does not leave
        // the form.
        event.stop();
        s.backButtonPressed();
    }));
    mugshots->addActor(overlay);
    auto frames = make<ruv::ui::HorizontalGroup>();
    prepareMugshots(*frames);
    // The row must know its height before the scroll pane takes its bounds from it.
    frames->pack();
    auto scroll = make<ruv::ui::ScrollPane>(frames);
    // Scrolls sideways; the vertical direction is disabled.
    scroll->setScrollingDisabled(false, true);
    scroll->setBounds(0, 156, getSceneWidth(), frames->getHeight());
    mugshots->addActor(scroll);
    stage.addActor(mugshots);
    triggerScenarioStepEvent(SCENARIO_STEP_MUGSHOTS_VISIBLE);
}

void FormScreen::prepareMugshots(ruv::scene2d::Group& into) {
    auto frame = [this](const UserAvatarDefinition& row) -> Ref<Actor> {
        Ref<TextureRegion> picture = applicationPicture(row.getAvatarPath());
        Ref<TextureRegion> film = formPicture(u"gfx/avatar/film_inside");
        Ref<TextureRegion> edge = formPicture(u"gfx/avatar/film_outerline");
        // The frame is 250 high and as wide as the picture's proportions ask: 400 by 500 gives 250
        // * 400 / 500 = 200. Without a picture 200 is taken, which also avoids dividing by a
        // height of zero.
        float w = picture && picture->getRegionHeight() > 0
                      ? 250.0f * picture->getRegionWidth() / picture->getRegionHeight()
                      : 200.0f;
        auto stack = make<ruv::ui::Stack>();
        if (picture) stack->add(ui::ScaleUtil::createImageToHeight(picture, 250));
        if (film) stack->add(ui::ScaleUtil::createImageToHeight(film, 250));
        stack->setSize(w, 250);
        auto column = make<ruv::ui::VerticalGroup>();
        float edgeHeight = 0;
        if (edge) {
            column->addActor(ui::ScaleUtil::createImageToWidth(edge, w));
            // The film edge is scaled to the frame's width: 208 by 24 at a width of 200 is about
            // 23 high, so the column with its two edges is about 296 high.
            edgeHeight = edge->getRegionWidth() > 0 ? w * edge->getRegionHeight() / edge->getRegionWidth() : 0;
        }
        column->addActor(stack);
        if (edge) column->addActor(ui::ScaleUtil::createImageToWidth(edge, w));
        column->setSize(w, 250 + 2 * edgeHeight);
        column->setName(ruv::num::toString(row.number()));
        const UserAvatarDefinition* chosen = &row;
        column->addListener(formClick(this, [chosen](FormScreen& s, InputEvent& event, float, float) {
            event.stop();
            if (chosen == &UserAvatarDefinition::CUSTOM_AVATAR)
                s.chooseCamera();
            else
                s.chooseAvatar(*chosen);
        }));
        return column;
    };
    // The photo entry is offered first, and just on devices that have a camera opener.
    if (shell::PlatformServices::hasCameraOpener()) into.addActor(frame(UserAvatarDefinition::CUSTOM_AVATAR));
    for (const UserAvatarDefinition* row : UserAvatarDefinition::getSelectableAvatarDefinitionsInOrder())
        into.addActor(frame(*row));
}

void FormScreen::releasePreview() {
    if (customAvatarPreviewTexture) customAvatarPreviewTexture->dispose();
    // Set to null after the release, so a repeated call does nothing.
    customAvatarPreviewTexture = nullptr;
    customAvatarPreviewTextureRegion = nullptr;
}

void FormScreen::chooseAvatar(const UserAvatarDefinition& avatar) {
    if (mugshots) mugshots->remove();
    mugshots = nullptr;
    choosingCustomAvatar = false;
    if (Ref<TextureRegion> region = applicationPicture(avatar.getAvatarPath()))
        mugshotImage->setDrawable(make<ruv::scene2d::utils::TextureRegionDrawable>(region));
    // Set before validate(), which takes a non-null definition as the chosen picture.
    userAvatarDefinition = &avatar;
    validate();
    // The photo is no longer shown: its preview and pixmap go.
    releasePreview();
    if (customAvatarPixmap) customAvatarPixmap->dispose();
    customAvatarPixmap = nullptr;
    triggerScenarioStepEvent(SCENARIO_STEP_IMAGE_CHOSEN);
}

void FormScreen::showCameraNotice() {
    auto notice = ui::VelmoriaComponentDialogFactory::getInstance().createSingleButtonNotifyDialog(
        framework::ScreenServices::current()->applicationText(u"camera_access_notification"), nullptr, true);
    notice->show(460, 300);
}

void FormScreen::chooseCamera() {
    Ref<shell::CameraOpener> opener = shell::PlatformServices::getCameraOpener();
    if (!opener) return;
    // Without access to the camera the child gets a notice and the chooser stays open for a drawn
    // picture.
    if (!opener->cameraAccessible()) {
        showCameraNotice();
        return;
    }
    // Must be set before the camera opens, because photoTaken drops a picture that arrives while
    // this is false. The chooser stays open behind the camera until setCustomMugshot closes it.
    choosingCustomAvatar = true;
    opener->setOnPhotoTakenListener(make<PhotoListener>(this));
    opener->openCamera();
}

void FormScreen::photoTaken(const Ref<ruv::graphics::Pixmap>& photo, bool success) {
    WeakRef<FormScreen> weak(this);
    // The result may come from another thread, while the form's fields and textures belong to the
    // main one. In the task the photo is either disposed or handed to setCustomMugshot, which
    // keeps it.
    app::VelmoriaApplication::postToMainThread([weak, photo, success] {
        Ref<FormScreen> s = weak.lock();
        if (!s || s->isDisposedForm()) {
            if (photo) photo->dispose();
            return;
        }
        // The flag is also false when the child has closed the chooser or taken a drawn picture in
        // the meantime; a late photo must not replace that choice.
        if (!success || !photo || !s->choosingCustomAvatar) {
            s->choosingCustomAvatar = false;
            if (photo) photo->dispose();
            return;
        }
        photo->setFilter(ruv::graphics::Pixmap::Filter::BiLinear);
        s->setCustomMugshot(photo);
    });
}

void FormScreen::setCustomMugshot(const Ref<ruv::graphics::Pixmap>& pixmap) {
    choosingCustomAvatar = false;
    releasePreview();
    // The same pixmap may come in again; disposing it would destroy the picture that is about to
    // be used.
    if (customAvatarPixmap && customAvatarPixmap != pixmap) customAvatarPixmap->dispose();
    // Kept after the preview is made, because createProfile builds the avatar manager's texture
    // and the stored avatar from it.
    customAvatarPixmap = pixmap;
    customAvatarPreviewTexture = make<ruv::graphics::Texture>(pixmap);
    customAvatarPreviewTextureRegion = make<TextureRegion>(customAvatarPreviewTexture);
    mugshotImage->setDrawable(make<ruv::scene2d::utils::TextureRegionDrawable>(customAvatarPreviewTextureRegion));
    userAvatarDefinition = &UserAvatarDefinition::CUSTOM_AVATAR;
    if (mugshots) mugshots->remove();
    mugshots = nullptr;
    validate();
}

void FormScreen::cancelTimer() {
    if (timer) timer->cancel();
    timer = nullptr;
}

bool FormScreen::isTimerPending() const { return timer && timer->isScheduled(); }

void FormScreen::nameKeyTyped(char16_t character) {
    // Each key starts the wait anew, so the check runs once the typing has paused for
    // TEXT_FIELD_HINT_DELAY and hints do not interrupt it. Enter, return or tab checks at once.
    cancelTimer();
    if (character == u'\n' || character == u'\r' || character == u'\t') {
        validate();
        return;
    }
    if (timerDisabled) return;
    WeakRef<FormScreen> weak(this);
    timer = ruv::data::Timer::schedule(ruv::data::Timer::Task::of([weak] {
                                           Ref<FormScreen> s = weak.lock();
                                           // A run posted before a cancel still comes once.
                                           if (!s || s->timerDisabled || s->isDisposedForm()) return;
                                           // Cleared before the check, so isTimerPending is
                                           // already false when the scenario event goes out.
                                           s->timer = nullptr;
                                           s->validate();
                                           s->triggerScenarioStepEvent(SCENARIO_STEP_TEXT_FIELD_TIMEOUT);
                                       }),
                                       TEXT_FIELD_HINT_DELAY);
}

void FormScreen::clearName() {
    nameField->setText(String(u""));
    validate();
}

void FormScreen::showAlternativeTextField() {
    // A hint bubble or a shake would otherwise go on behind the dimmed overlay.
    clearValidations();
    alternativeTextField->setText(nameField->getText());
    alternativeTextFieldGroup->setVisible(true);
    alternativeTextFieldGroup->toFront();
    // Typed keys now go to the overlay's field instead of the form's.
    getStage()->setKeyboardFocus(alternativeTextField.get());
}

void FormScreen::hideAlternativeField() { alternativeTextFieldGroup->setVisible(false); }

void FormScreen::acceptAlternativeText() {
    // Text set by code does not pass through NameKeys, so the check has to be called here as well.
    nameField->setText(FormRules::filterName(alternativeTextField->getText()));
    hideAlternativeField();
    validate();
    if (ruv::backend::Ruv::input) ruv::backend::Ruv::input->setOnscreenKeyboardVisible(false);
    triggerScenarioStepEvent(ALTERNATIVE_NAME_FIELD_HIDDEN);
}

void FormScreen::openPrivacyLink() {
    auto locale = shell::VelmoriaSettings::getInstance()->getLocale();
    String language = locale ? locale->getLanguage() : String();
    // The hooks are fetched at each click, so a privacy hook set after the form was built is used
    // too.
    String address = ProfileHooks::current().privacyLink(language);
    if (address.isEmpty()) {
        shell::Log::info(ruv::Class::of<FormScreen>(), String(u"No privacy link for ") + language);
        return;
    }
    platform::foundation::openURL(address.toUtf8());
}

void FormScreen::penDropped(float x, float y) {
    // A pen dropped elsewhere opens nothing; the drag callback's move back brings it home and
    // validates again.
    if (!FormRules::penOnSignatureLine(x, y)) return;
    WeakRef<FormScreen> weak(this);
    // Posted, so the dialog is opened outside the drag listener's callback; by then the screen may
    // be disposed, hence the second check.
    app::VelmoriaApplication::postToMainThread([weak] {
        if (Ref<FormScreen> s = weak.lock())
            if (!s->isDisposedForm()) s->showSubscribeDialog();
    });
}

void FormScreen::showSubscribeDialog() {
    clearValidations();
    // Every opening gets a new pad, so strokes from an abandoned attempt do not come back.
    signatureInput = make<SignatureInputPane>();
    WeakRef<FormScreen> weak(this);
    // The pad is looked up when the button is pressed, which reads the strokes as they are at that
    // moment.
    auto sign = formClick(this, [](FormScreen& s, InputEvent&, float, float) {
        if (SignatureInputPane* pane = s.getSignatureInputPane()) s.signed_(pane->getSignature());
    });
    using ButtonType = ui::StandardVelmoriaButton::VelmoriaButtonType;
    signatureDialog = ui::VelmoriaComponentDialogFactory::getInstance().createDialog(
        {make<ui::AdaptiveSizeDialogComponent>(), make<ui::ViewportMaximumSizeComponent>(),
         make<ui::CenterPositionDialogComponent>(), make<ui::DimmerDialogComponent>(0.7f),
         make<ui::FixedSpaceContentDialogComponent>(),
         make<ui::TextContentDialogComponent>(formText(u"createuser_form_signature"), FormFontType::REGULAR_26),
         make<ui::FixedSpaceContentDialogComponent>(), make<ui::DividerContentDialogComponent>(),
         make<ui::FixedSpaceContentDialogComponent>(), make<PadComponent>(signatureInput),
         make<ui::FixedSpaceContentDialogComponent>(),
         make<ui::TwoButtonContentDialogComponent>(formText(u"createuser_form_cancel"), formText(u"createuser_form_sign"),
                                                   ButtonType::RED, ButtonType::GREEN, nullptr, sign)});
    signatureDialog->setName(FORM_SIGNATURE_DIALOG);
    signatureDialog->show(getSceneWidth(), getSceneInnerHeight());
}

void FormScreen::signed_(const Signature& strokes) {
    String text = SignatureText::write(strokes);
    // The reference points into the pad, whose strokes may change or go before the posted task
    // runs, so the task carries a copy.
    Signature copy = strokes;
    WeakRef<FormScreen> weak(this);
    app::VelmoriaApplication::postToMainThread([weak, text, copy] {
        Ref<FormScreen> s = weak.lock();
        if (!s || s->isDisposedForm()) return;
        // The text form is what validate() tests and createProfile stores; the strokes are just
        // drawn in the form's pane.
        s->signature = text;
        s->signaturePane->setSignature(copy);
        s->validate();
        s->triggerScenarioStepEvent(SCENARIO_STEP_FORM_SCENE_VISIBLE);
    });
}

void FormScreen::stampDropped(float x, float y) {
    if (!FormRules::stampOnPlaceholder(x - (shell::faultSwitched("drop target moved") ? 300.f : 0.f), y)) return;
    // Set before the check, because validate() reads it to judge the STAMP row.
    finalStamp = true;
    if (!validate()) {
        shell::Log::debug(String(u"Validator"), String(u"Form is not valid"));
        // The next touch anywhere on the form reaches the group itself once.
        formGroup->setTouchable(Touchable::enabled);
        class Once : public ruv::scene2d::InputListener {
        public:
            explicit Once(ruv::scene2d::Group* group) : group(group) {}
            bool touchDown(InputEvent&, float, float, int32_t, int32_t button) override {
                if (button == 1) return false;
                // The group owns this listener, so the listener holds the group weakly. On the
                // first touch it gives the group back its childrenOnly state and removes itself;
                // false lets the touch go on to others.
                if (Ref<ruv::scene2d::Group> g = group.lock()) {
                    g->setTouchable(Touchable::childrenOnly);
                    g->removeListener(this);
                }
                return false;
            }

        private:
            WeakRef<ruv::scene2d::Group> group;
        };
        formGroup->addListener(make<Once>(formGroup.get()));
        return;
    }
    createProfile();
}

void FormScreen::createProfile() {
    // A second stamp while the screen change is on its way would store the child twice.
    if (profileRequested) return;
    // Stays set, as the form is left in either case: for the initial screen after a success, for
    // the loader screen when no user could be created.
    profileRequested = true;
    clearValidations();
    setValid(FormCheck::STAMP, true);
    stampIt();
    // The filter at the keyboard judged single units; here the whole name is cleaned once more and
    // loses the spaces at its ends.
    String name = FormRules::filterName(nameField->getText()).trim();
    // The chosen avatar is dereferenced for its number, so a picture must have been chosen by now.
    // validate() requires that before stampDropped comes here.
    Ref<model::User> user = model::db::UserDAO::createUser(name, age, gender,
                                                           ruv::num::toString(userAvatarDefinition->number()), signature);
    if (!user) {
        changeToLoaderScreen();
        return;
    }
    ProfileHooks hooks = ProfileHooks::current();
    // Both conditions are needed: the user's avatar must be the custom one, and its photo must
    // still be held.
    if (UserAvatarDefinition::isUserUsingCustomAvatar(*user) && customAvatarPixmap) {
        // The manager keeps a texture of its own; the preview stays the form's.
        auto texture = make<ruv::graphics::Texture>(customAvatarPixmap);
        loader::ApplicationAvatarManager::getInstance().createCustomAvatar(*user, customAvatarPixmap,
                                                                            make<TextureRegion>(texture));
        hooks.refreshUserMenu();
    }
    // The new profile gets its rank data before changeUser makes it the current user. The screen
    // change and the synchronization are published after that, so they concern the new user.
    hooks.onNewUser(*user);
    shell::VelmoriaSettings::getInstance()->changeUser(user);
    changeScreenTo(framework::ScreenServices::current()->initialScreen(), framework::ScreenServices::INITIAL_SCREEN);
    formPublish(make<bus::event::StartFullSynchronizationEvent>(user));
}

}  // namespace velmoria::menu::createuser
