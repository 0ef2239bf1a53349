/*
 * Builds and lays out the rows of the profile list and the profile box: profile rows with avatar,
 * name and rank badge, the kind with a bin, and fixed rows with one centred text. Constructors
 * make the child actors and sizeChanged places them, so a row needs a size before it can be drawn
 * properly. The children take no touch; a tap goes to the row, where the bin's listener comes
 * ahead of the menu's click. A picture that cannot be found is replaced by another region instead
 * of failing the row.
 */
#include "app/menu/menu/user/UserMenuRows.h"

#include "app/framework/screen/ScreenServices.h"
#include "app/loader/ApplicationAvatarManager.h"
#include "app/loader/ApplicationLoaders.h"
#include "app/menu/menu/AbstractMenu.h"
#include "app/menu/menu/MainThread.h"
#include "app/menu/menu/user/UserProfiles.h"
#include "app/menu/menu/MenuAction.h"
#include "app/ranks/RankEvents.h"
#include "app/ranks/UserRank.h"
#include "app/shell/VelmoriaSettings.h"
#include "app/ui/widgets/VelmoriaLabel.h"
#include "engine/g2d/TextureRegion.h"
#include "engine/scene2d/InputEvent.h"
#include "engine/scene2d/InputListener.h"
#include "engine/scene2d/utils/TextureRegionDrawable.h"
#include "engine/ui/Image.h"
#include "engine/utils/Align.h"

namespace velmoria::menu {

namespace {

const ruv::graphics::Color USER_ROW_FOREGROUND_COLOR{0.322f, 0.278f, 0.255f, 1};
const ruv::graphics::Color FIXED_TEXT_COLOR{0.098f, 0.086f, 0.075f, 1};

ruv::Ref<ruv::g2d::TextureRegion> userRowRegion(const ruv::String& name) {
    ruv::Ref<ruv::g2d::TextureRegion> r = AbstractMenu::look().region(name);
    // A name the look does not know gives plain light grey, so callers can make an Image without a
    // check of their own.
    if (!r) r = loader::ApplicationAtlasManager::getInstance().getColorTextureRegion(ruv::graphics::Color::LIGHT_GRAY);
    return r;
}

// A photo's own region, else the named built-in avatar's region of the atlas.
ruv::Ref<ruv::g2d::TextureRegion> avatarRegion(const model::User& user) {
    ruv::Ref<ruv::g2d::TextureRegion> r;
    ruv::String name;
    try {
        r = loader::ApplicationAvatarManager::getInstance().getAvatarTextureRegion(user, &name);
    } catch (const std::exception&) {
        // A failure to get the photo must not stop the whole list; a name filled in before the
        // exception is still tried below.
        r = nullptr;
    }
    if (!r && !name.isEmpty()) r = AbstractMenu::look().region(name);
    // The last resort is the avatar/0 region, which itself falls back to light grey.
    return r ? r : userRowRegion(u"avatar/0");
}

// Holds the press inside the bin's area and marks its release handled, so the row's
// own click (which skips handled events) does not select the profile.
class BinPress : public ruv::scene2d::InputListener {
public:
    BinPress(LoginUserMenuSelectBoxItemGroup* row, std::function<void()> pressed)
        : row_(row), pressed_(std::move(pressed)) {}
    bool touchDown(ruv::scene2d::InputEvent&, float x, float y, int32_t, int32_t button) override {
        // Refusing the press leaves it to the row's other listeners, so a tap left of the bin's
        // area still chooses the profile.
        if (button == 1 || !row_->isBinImageTouched(x, y)) return false;
        pressed_();
        // Accepting the press is what brings the matching release to touchUp. The action itself
        // has already run, on the press.
        return true;
    }
    // The position is not checked: a press that began on the bin is used up even if the finger has
    // slid onto the name.
    void touchUp(ruv::scene2d::InputEvent& event, float, float, int32_t, int32_t) override { event.handle(); }

private:
    LoginUserMenuSelectBoxItemGroup* row_;  // owns this listener
    std::function<void()> pressed_;
};

}  // namespace

void UserMenuItem::performAction() const { shell::VelmoriaSettings::getInstance()->changeUser(user_); }
const ruv::Class* UserMenuItem::getItemGroupClass() const { return &ruv::Class::of<UserMenuSelectBoxItemGroup>(); }
const MenuAction* UserMenuItem::getMenuAction() const { return &MenuAction::HIDE; }
const ruv::Class* LoginUserMenuItem::getItemGroupClass() const {
    return &ruv::Class::of<LoginUserMenuSelectBoxItemGroup>();
}

namespace {
// A row cannot be built without a profile, so another kind of item throws while the members are
// initialised, before any actor is made.
const UserMenuItem& userItem(const IMenuItem& item) {
    if (auto* u = dynamic_cast<const UserMenuItem*>(&item)) return *u;
    throw ruv::ArgumentError(ruv::String(u"A profile row needs a profile item: ") + item.getTitle());
}
}  // namespace

UserMenuSelectBoxItemGroup::UserMenuSelectBoxItemGroup(const IMenuItem& item, float)
    : item_(&userItem(item)), user_(item_->getUser()) {
    // The profile box draws the row outside any parent, where its list puts it: a
    // transforming group would take its own position for the whole batch's and lose
    // the menu's (the box drew nothing on a 4:3 screen, the list no avatars).
    setTransform(false);
    background_ = make<ruv::ui::Image>(userRowRegion(loader::ApplicationAtlasManager::USERMENU_MENUITEM_BACKGROUND));
    avatar_ = make<ruv::ui::Image>(avatarRegion(*user_));
    label_ = make<ui::VelmoriaLabel>(ruv::String(u""),
                                     ui::VelmoriaLabel::VelmoriaLabelStyle(ui::VelmoriaLabel::FontType::REGULAR_20,
                                                                           USER_ROW_FOREGROUND_COLOR));
    label_->setAlignment(ruv::utils::Align::left);
    // Widths are measured on the row's own label, so the shortening uses the font the name is
    // drawn in.
    ui::VelmoriaLabel* measure = label_.get();
    visibleName_ = visibleTitle(
        user_->getName(),
        [measure](const ruv::String& s) {
            measure->setText(s);
            return measure->getPrefWidth();
        },
        MAX_VISIBLE_TITLE_WIDTH, MIN_VISIBLE_TITLE_LENGTH);
    // Measuring leaves the text tried last in the label, so the chosen one has to be set again.
    label_->setText(visibleName_);
    for (ruv::scene2d::Actor* a : std::initializer_list<ruv::scene2d::Actor*>{background_.get(), avatar_.get(), label_.get()})
        a->setTouchable(ruv::scene2d::Touchable::disabled);
    // Children are drawn in the order they are added, so the background must come first.
    addActor(background_);
    addActor(avatar_);
    addActor(label_);
    // Comes last because it can end in sizeChanged, which uses the three actors above. Called from
    // this constructor, that is this class's version even for a row with a bin.
    updateBadge();
}

void UserMenuSelectBoxItemGroup::performAction() { item_->performAction(); }

void UserMenuSelectBoxItemGroup::onUserRankUpEvent(const ruv::Ref<ranks::UserRankUpEvent>& event) {
    const ruv::Ref<model::User>& ranked = event ? event->getUser() : ruv::Ref<model::User>();
    // The check for a missing id matters: without it, a ranked profile with no id would match a
    // row whose profile has none either.
    if (!ranked || !user_ || !ranked->getId() || ranked->getId() != user_->getId()) return;
    ruv::WeakRef<UserMenuSelectBoxItemGroup> weak(this);
    // The badge is an actor and changes on the main thread, whichever thread brings the event. The
    // rank is read when the task runs, not taken from the event.
    postToMain([weak] {
        if (ruv::Ref<UserMenuSelectBoxItemGroup> row = weak.lock()) row->updateBadge();
    });
}

void UserMenuSelectBoxItemGroup::updateBadge() {
    ruv::Ref<ranks::IRankService> service = ranks::IRankService::get();
    if (!service) return;
    const ranks::UserRank& rank = service->getRank(*user_);
    if (!rank.isShownOnUserMenu()) return;  // the badge stays as it was
    ruv::Ref<ruv::g2d::TextureRegion> r = userRowRegion(rank.getBadgeIconKey());
    // The badge is made when there is first one to show; later ranks only change its picture, so
    // it is not added twice.
    if (!badge_) {
        badge_ = make<ruv::ui::Image>(r);
        badge_->setTouchable(ruv::scene2d::Touchable::disabled);
        addActor(badge_);
    } else {
        badge_->setDrawable(make<ruv::scene2d::utils::TextureRegionDrawable>(r));
    }
    // The badge's width follows from its picture, so a new picture needs a new layout.
    sizeChanged();
}

void UserMenuSelectBoxItemGroup::sizeChanged() {
    Group::sizeChanged();
    const float w = getWidth(), h = getHeight();
    background_->setBounds(0, 0, w, h);
    // In the menu's rows, 80 high, the avatar is 62 wide and 72 high.
    avatar_->setBounds(IMAGE_BORDER_OFFSET, IMAGE_BORDER_OFFSET, h - 18, h - 8);
    if (badge_) {
        const float bh = BADGE_ICON_HEIGHT * h;
        // Keeps the picture's proportions: one of 30 by 60 is drawn half as wide as high. The
        // lower bound of 1 avoids a division by zero for a picture without height.
        const float bw = badge_->getPrefWidth() / std::max(1.0f, badge_->getPrefHeight()) * bh;
        badge_->setBounds(h - 14 + BADGE_ICON_OFFSET_X * bw, IMAGE_BORDER_OFFSET, bw, bh);
    }
    // The name starts to the right of a square as high as the row. A row too narrow for that gives
    // a width of 0, not a negative one.
    label_->setBounds(h + TEXT_LEFT_OFFSET, 0, std::max(0.0f, w - h - TEXT_LEFT_OFFSET), h);
    label_->fitWidth(label_->getWidth());
}

LoginUserMenuSelectBoxItemGroup::LoginUserMenuSelectBoxItemGroup(const IMenuItem& item, float width,
                                                                 std::function<void()> binPressed)
    : UserMenuSelectBoxItemGroup(item, width) {
    ruv::Ref<ruv::graphics::Texture> bin;
    try {
        bin = loader::ApplicationInternalTextureManager::getInstance().getTexture(
            loader::ApplicationInternalTextureManager::BUTTON_BIN);
    } catch (const std::exception&) {
        bin = nullptr;
    }
    // If the texture could not be loaded, the atlas region takes its place, so the profile can
    // still be deleted.
    bin_ = bin ? make<ruv::ui::Image>(bin) : make<ruv::ui::Image>(userRowRegion(u"usermenu/bin"));
    bin_->setTouchable(ruv::scene2d::Touchable::disabled);
    addActor(bin_);
    // Added first: the menu's click listener comes after it.
    addListener(make<BinPress>(this, std::move(binPressed)));
}

bool LoginUserMenuSelectBoxItemGroup::isBinImageTouched(float x, float y) const {
    // The area covers the row's full height and reaches to its right edge, so a tap above or below
    // the picture counts too. BIN_VERTICAL_TOUCH_AREA is used as a width. Coordinates are the
    // row's own.
    const float left = getWidth() - BIN_VERTICAL_TOUCH_AREA - BIN_IMAGE_OFFSET;
    return x >= left && x <= getWidth() && y >= 0 && y <= getHeight();
}

void LoginUserMenuSelectBoxItemGroup::sizeChanged() {
    // Must run first: it sets the label's position and width, which the lines below read and cut
    // back.
    UserMenuSelectBoxItemGroup::sizeChanged();
    if (!bin_) return;
    // The bin keeps its size whatever the row's height and is centred on it.
    bin_->setBounds(getWidth() - BIN_WIDTH - BIN_IMAGE_OFFSET, getHeight() / 2 - BIN_HEIGHT / 2, BIN_WIDTH, BIN_HEIGHT);
    // The name ends before the bin: a long one is drawn smaller, not under it.
    label_->setWidth(std::max(0.0f, bin_->getX() - BIN_IMAGE_OFFSET - label_->getX()));
    // The first fit was made for a label reaching the row's edge, so the narrower one needs a
    // second.
    label_->fitWidth(label_->getWidth());
}

UserMenuFixedRow::UserMenuFixedRow(const ruv::String& textKey, const char16_t* backgroundRegion) {
    setTransform(false);  // drawn by the profile box too, as the profile rows
    background_ = make<ruv::ui::Image>(userRowRegion(backgroundRegion));
    // The text is looked up once, here; the row keeps it until the list is built anew.
    label_ = make<ui::VelmoriaLabel>(framework::ScreenServices::current()->applicationText(textKey),
                                     ui::VelmoriaLabel::VelmoriaLabelStyle(ui::VelmoriaLabel::FontType::BOLD_20,
                                                                           FIXED_TEXT_COLOR));
    label_->setAlignment(ruv::utils::Align::center);
    background_->setTouchable(ruv::scene2d::Touchable::disabled);
    label_->setTouchable(ruv::scene2d::Touchable::disabled);
    addActor(background_);
    addActor(label_);
}

UserMenuNewSelectBoxItemGroup::UserMenuNewSelectBoxItemGroup(std::function<void()> action)
    : UserMenuFixedRow(ruv::String(u"usermenu_newuser"), loader::ApplicationAtlasManager::USERMENU_MENUITEM_BACKGROUND),
      action_(std::move(action)) {}

void UserMenuNewSelectBoxItemGroup::performAction() {
    // An entry without an action can be chosen without effect; calling the empty function would
    // throw.
    if (action_) action_();
}

void UserMenuFixedRow::sizeChanged() {
    Group::sizeChanged();
    background_->setBounds(0, 0, getWidth(), getHeight());
    // The label covers the whole row and its alignment centres the text. Unlike a profile's name,
    // the text is not fitted to the width here.
    label_->setBounds(0, 0, getWidth(), getHeight());
}

}  // namespace velmoria::menu
