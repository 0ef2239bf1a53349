/*
 * Builds the scrolling about page and the libraries dialog it opens. When the screen has loaded,
 * the content table is filled from top to bottom, wrapped in a vertical scroll pane and put on the
 * stage over a plain background. Links on the page and in the dialog go through one helper that
 * attaches the listener and records the address. The scroll position is written to the screen
 * state on pause and read back on load, and page scrolling is switched off while the dialog is
 * opened and on again by its close button.
 */
#include "app/screens/screen/about/AboutScreen.h"

#include "app/framework/screen/ScreenServices.h"
#include "app/loader/StorageTypes.h"
#include "app/screens/RunOnClick.h"
#include "app/shell/Log.h"
#include "app/shell/VelmoriaSettings.h"
#include "app/ui/dialog/BehaviourComponents.h"
#include "app/ui/dialog/ButtonComponents.h"
#include "app/ui/dialog/ContentComponents.h"
#include "app/ui/dialog/VelmoriaComponentDialog.h"
#include "app/ui/dialog/VelmoriaComponentDialogFactory.h"
#include "app/ui/scroll/ScrollPaneWithBars.h"
#include "app/ui/widgets/ClickListenerWithSound.h"
#include "engine/scene2d/Stage.h"
#include "engine/scene2d/utils/ClickListener.h"
#include "engine/scene2d/utils/TextureRegionDrawable.h"
#include "engine/scene2d/viewport/ExtendViewport.h"
#include "engine/ui/Cell.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollPane.h"
#include "engine/ui/Table.h"
#include "engine/utils/lang/Numbers.h"

namespace velmoria::screens::about {

using ruv::make;
using ruv::Ref;
using ruv::String;
using AboutLabel = ui::VelmoriaLabel;
using AboutStyle = AboutLabel::VelmoriaLabelStyle;
using License = AboutScreen::LicenseDefinition;
using Library = AboutScreen::LibraryDefinition;

// Placeholders: the deployment sets the real names and addresses.
const License License::APACHE_2_0{u"APACHE_2_0", u"Apache 2.0 License", u"https://licenses.invalid/apache-2.0"};
const License License::MIT{u"MIT", u"MIT License", u"https://licenses.invalid/mit"};
const License License::BSD{u"BSD", u"BSD License", u"https://licenses.invalid/bsd-3-clause"};
const License License::ECLIPSE_1_0{u"ECLIPSE_1_0", u"Eclipse Public License - v 1.0",
                                   u"https://licenses.invalid/epl-1.0"};
const License License::BEACON{u"BEACON", u"Error report client notice", u"https://licenses.invalid/report-client"};
const License License::AOT_COMPILER{u"AOT_COMPILER", u"Ahead-of-time compiler runtime",
                                    u"https://licenses.invalid/aot-compiler"};

// The libraries stay below the licences because statics in one file are initialised from top to
// bottom, and each library row takes a licence defined above it.
const Library Library::ENGINE{u"ENGINE", u"2D game engine", u"https://code.invalid/engine", License::APACHE_2_0};
const Library Library::EVENT_BUS{u"EVENT_BUS", u"Application event bus", u"https://code.invalid/event-bus",
                                 License::MIT};
const Library Library::MANIFEST_READER{u"MANIFEST_READER", u"Build manifest reader", u"https://code.invalid/manifest",
                                       License::BSD};
const Library Library::SQLITE_DRIVER{u"SQLITE_DRIVER", u"SQLite driver", u"https://code.invalid/sqlite-driver",
                                     License::APACHE_2_0};
const Library Library::SQLITE_DRIVER_2{u"SQLITE_DRIVER_2", u"Second SQLite driver",
                                       u"https://code.invalid/sqlite-driver-2", License::MIT};
const Library Library::UNIT_TESTS{u"UNIT_TESTS", u"Unit-test framework", u"https://code.invalid/unit-tests",
                                  License::ECLIPSE_1_0};
const Library Library::AOT_COMPILER{u"AOT_COMPILER", u"Ahead-of-time compiler", u"https://code.invalid/aot-compiler",
                                    License::AOT_COMPILER};
const Library Library::ENGINE_UTILS{u"ENGINE_UTILS", u"Engine utilities", u"https://code.invalid/engine-utils",
                                    License::APACHE_2_0};
const Library Library::UTILS{u"UTILS", u"General utilities", u"https://code.invalid/utils", License::APACHE_2_0};
const Library Library::ZXING{u"ZXING", u"ZXing", u"https://code.invalid/zxing", License::APACHE_2_0};
const Library Library::BEACON{u"BEACON", u"Error report client", u"https://code.invalid/report-client",
                              License::BEACON};

String License::getName() const { return deploymentValue(u"LicenseDefinition." + name() + u".name", name_); }
String License::getURL() const { return deploymentValue(u"LicenseDefinition." + name() + u".url", url_); }
String Library::getName() const { return deploymentValue(u"LibraryDefinition." + name() + u".name", name_); }
String Library::getUrl() const { return deploymentValue(u"LibraryDefinition." + name() + u".url", url_); }

namespace {

constexpr int32_t CENTER = 1;

// These helpers build a new style on each call, so the default font colour is read from the
// settings when a label is made and not at start-up.
AboutStyle style(const AboutLabel::FontType& font, const ruv::graphics::Color& colour) { return AboutStyle(font, colour); }
AboutStyle regular18() { return style(AboutLabel::FontType::REGULAR_18, shell::VelmoriaSettings::getDefaultFontColor()); }
AboutStyle bold18() { return style(AboutLabel::FontType::BOLD_18, shell::VelmoriaSettings::getDefaultFontColor()); }
AboutStyle bold20() { return style(AboutLabel::FontType::BOLD_20, shell::VelmoriaSettings::getDefaultFontColor()); }
AboutStyle bold26() { return style(AboutLabel::FontType::BOLD_26, shell::VelmoriaSettings::getDefaultFontColor()); }

}  // namespace

// Opens one address; the click sound (where wanted) plays after the address is
// handed over.
class AboutScreen::OpenOnClick : public ui::ClickListenerWithSound {
public:
    OpenOnClick(String address, bool sound) : address_(std::move(address)), sound_(sound) {}
    // Uses the address copied at construction, so the listener does not depend on the link row it
    // came from.
    void onClick(ruv::scene2d::InputEvent&, float, float) override { openLinkAddress(address_); }
    // Silences the inherited sound for links created with sound off; the click itself is still
    // handled.
    void playButtonSound() override {
        if (sound_) ClickListenerWithSound::playButtonSound();
    }

private:
    String address_;
    bool sound_;
};

// Without an explicit storage type the screen's assets come from external storage.
AboutScreen::AboutScreen() : AboutScreen(loader::AssetsStorageType::EXTERNAL) {}
AboutScreen::AboutScreen(const loader::AssetsStorageType& storage) : AbstractVelmoriaScreen(true, storage) {}
AboutScreen::~AboutScreen() = default;

// Scales a size down to a maximum height and keeps its proportions. With a limit of 100, 400 by
// 200 becomes 100 * 400 / 200 = 200 wide and 100 high, while 80 by 50 is returned unchanged, since
// nothing is enlarged. The test for a positive height keeps the division away from zero, so the 0
// by 0 size of an absent region passes through.
std::pair<float, float> AboutScreen::fitHeight(float width, float height, float maxHeight) {
    if (height > maxHeight && height > 0) return {maxHeight * width / height, maxHeight};
    return {width, height};
}

// Null until prepareScreenLayout has created the pane.
ruv::ui::ScrollPane* AboutScreen::getContentScrollPane() const { return contentScrollPane.get(); }

Ref<ruv::scene2d::viewport::Viewport> AboutScreen::createViewport() {
    return make<ruv::scene2d::viewport::ExtendViewport>(shell::VelmoriaSettings::getWorldSize(),
                                                        shell::VelmoriaSettings::getMinWorldHeight());
}

// The background has to exist before prepareScreenLayout, which puts it on the stage, and the
// saved position can be applied only afterwards, because that call creates the pane.
void AboutScreen::screenLoaded(const State& state) {
    backgroundTable = make<ruv::ui::Table>();
    backgroundTable->setBackground(
        make<ruv::scene2d::utils::TextureRegionDrawable>(getColorTextureRegion(shell::VelmoriaSettings::getDefaultBackgroundColor())));
    backgroundTable->setFillParent(true);
    prepareScreenLayout();
    auto it = state.find(SCREEN_STATE_SCROLL_POSITION_Y);
    // Without a saved position the pane is left as it was built.
    if (it != state.end()) {
        // Outside text: only a number, and only inside the pane's range.
        auto percent = ruv::num::tryParseFloat(it->second.view());
        // The self-comparison is false only for NaN, which clamp would let through. So "0.5"
        // restores the middle, "1.7" is held to 1, and "abc" or "nan" leaves the position alone.
        if (percent && *percent == *percent) {
            contentScrollPane->layout();
            contentScrollPane->setScrollPercentY(std::clamp(*percent, 0.0f, 1.0f));
            contentScrollPane->updateVisualScroll();
        }
    }
}

// The two sizes are computed first because prepareContent uses contentWidth for its cells. The
// content is filled before the pane wraps it.
void AboutScreen::prepareScreenLayout() {
    contentWidth = getViewportWidth() * CONTENT_RELATIVE_WIDTH;
    contentHeight = getViewportHeight() * CONTENT_RELATIVE_HEIGHT;
    content = make<ruv::ui::Table>();
    content->setSize(contentWidth, contentHeight);
    prepareContent();
    auto pane = make<ui::ScrollPaneWithBars>(content, false, true);
    // The first flag is the horizontal axis and the second the vertical one, so the page moves
    // only up and down.
    pane->setScrollingDisabled(true, false);
    pane->setFillParent(true);
    contentScrollPane = pane;
    // The background is added before the pane so that it is drawn beneath it.
    getStage()->addActor(backgroundTable);
    getStage()->addActor(contentScrollPane);
    setScrollableLayoutFocus();
}

// Saves the position as text under the key that screenLoaded reads. A pause before the layout
// exists writes nothing, which leaves an earlier entry in the state untouched.
void AboutScreen::screenPaused(State& state) {
    if (contentScrollPane)
        state[SCREEN_STATE_SCROLL_POSITION_Y] = ruv::num::toString(contentScrollPane->getScrollPercentY());
}

// Gives the page the scroll input without changing which axes may scroll;
// enableScrollableLayoutFocus does both.
void AboutScreen::setScrollableLayoutFocus() {
    if (contentScrollPane) getStage()->setScrollFocus(contentScrollPane.get());
}

// Undoes disableScrollableLayoutFocus: vertical scrolling returns, horizontal stays off, and the
// pane gets the scroll focus back.
void AboutScreen::enableScrollableLayoutFocus() {
    if (!contentScrollPane) return;
    contentScrollPane->setScrollingDisabled(true, false);
    getStage()->setScrollFocus(contentScrollPane.get());
}

// Locks both axes and clears the stage's scroll focus, so that the page behind the libraries
// dialog does not move while the dialog is scrolled.
void AboutScreen::disableScrollableLayoutFocus() {
    if (!contentScrollPane) return;
    contentScrollPane->setScrollingDisabled(true, true);
    getStage()->setScrollFocus(nullptr);
}

// Both halves belong together: the listener opens the address, and linkActors records which actor
// leads where. A link added without this helper would be missing from that list.
void AboutScreen::clickable(ruv::scene2d::Actor& actor, const String& address, bool sound) {
    actor.addListener(make<OpenOnClick>(address, sound));
    linkActors.emplace_back(&actor, address);
}

// Looks the key up as a screen text and adds it as a centred paragraph in a row of its own. The
// cell gets an explicit width because a wrapping label needs one to break its lines against.
void AboutScreen::addTextToContainer(const String& key, const AboutStyle& labelStyle) {
    auto label = make<AboutLabel>(getText(key), labelStyle);
    label->setAlignment(CENTER);
    label->setWrap(true);
    content->add(label).width(contentWidth - DEFAULT_FONT_PAD).padTop(DEFAULT_FONT_PAD).padBottom(DEFAULT_FONT_PAD);
    content->row();
}
void AboutScreen::addDefaultTextToContainer(const String& key) { addTextToContainer(key, regular18()); }
void AboutScreen::addBoldTextToContainer(const String& key) { addTextToContainer(key, bold18()); }
void AboutScreen::addParagraphName(const String& key) { addTextToContainer(key, bold26()); }

// Unlike the text helpers, this one does not end the table row, so the caller must call row() or
// the next cell lands beside the image. A region that is not found gives a cell of zero size, and
// a null link gives a picture that cannot be clicked.
void AboutScreen::addImageToContainer(const String& regionName, float maxHeight, const Links* link) {
    auto region = getScreenTextureRegion(regionName);
    auto image = make<ruv::ui::Image>(region);
    const float w = region ? static_cast<float>(region->getRegionWidth()) : 0;
    const float h = region ? static_cast<float>(region->getRegionHeight()) : 0;
    auto [cw, ch] = fitHeight(w, h, maxHeight);
    content->add(image).width(cw).height(ch).center().pad(BIG_PAD);
    if (link) {
        image->setUserObject(Ref<ruv::Object>(const_cast<Links*>(link)));
        clickable(*image, link->getLinkAddress(), true);
    }
}

// The text is shown as passed, without a lookup, so a caller whose link name is a text key must
// translate it first, as prepareContent does for the ZOOU link.
void AboutScreen::addLabelLink(const Links& link, const String& text, const AboutLabel::FontType& font, float pad) {
    auto label = make<AboutLabel>(text, style(font, DEFAULT_LINK_COLOR));
    label->setUserObject(Ref<ruv::Object>(const_cast<Links*>(&link)));
    clickable(*label, link.getLinkAddress(), true);
    content->add(label).pad(pad);
    content->row();
}

void AboutScreen::addSocial() {
    auto row = make<ruv::ui::Table>();
    const auto links = Links::getGroupLinks(LinkGroups::SOCIAL);
    // Icons and links are paired by position, so the order of SOCIAL_ICONS must match the order of
    // the SOCIAL group. The loop ends with the shorter list: with three icons and four links, the
    // fourth link is not shown.
    for (size_t i = 0; i < links.size() && i < std::size(SOCIAL_ICONS); ++i) {
        auto region = getScreenTextureRegion(SOCIAL_ICONS[i]);
        auto icon = make<ruv::ui::Image>(region);
        auto [w, h] = fitHeight(region ? static_cast<float>(region->getRegionWidth()) : 0,
                                region ? static_cast<float>(region->getRegionHeight()) : 0, SOCIAL_MAX_HEIGHT);
        icon->setUserObject(Ref<ruv::Object>(const_cast<Links*>(links[i])));
        clickable(*icon, links[i]->getLinkAddress(), true);
        // The icons share an inner table, so together they fill one cell of the single-column
        // content.
        row->add(icon).width(w).height(h).pad(BIG_PAD);
    }
    content->add(row).width(contentWidth).center();
    content->row();
}

// The order of the calls is the order on the page. Each image is followed by row() here, while the
// text and link helpers end their own rows.
void AboutScreen::prepareContent() {
    auto settings = shell::VelmoriaSettings::getInstance();
    // When no locale is set, the Czech links are used.
    const LocaleLinks& links =
        LocaleLinks::getLocaleLinksByLocale(settings->getLocale().value_or(ruv::data::Locale(u"cs", u"CZ")));
    addImageToContainer(u"gfx/velmoria", LOGO_VELMORIA_MAX_HEIGHT, &links.getVelmoriaWeb());
    content->row();
    addDefaultTextToContainer(u"about_info_1");
    addImageToContainer(u"gfx/logo_pelnor", LOGO_PELNOR_MAX_HEIGHT, &links.getPelnorWeb());
    content->row();
    addDefaultTextToContainer(u"about_info_2");
    addDefaultTextToContainer(u"about_info_3");
    addParagraphName(u"paragraph_1");
    addBoldTextToContainer(u"psychological_concept");
    addDefaultTextToContainer(u"psychological_concept_details");
    addBoldTextToContainer(u"developers");
    for (const char16_t* key : {u"developers_details_1", u"developers_details_2", u"developers_details_3"})
        addDefaultTextToContainer(key);
    addBoldTextToContainer(u"game_concept");
    addDefaultTextToContainer(u"game_concept_details");
    addBoldTextToContainer(u"illustrators");
    addDefaultTextToContainer(u"illustrators_details");
    addParagraphName(u"paragraph_2");
    addDefaultTextToContainer(u"paragraph_2_details");
    addParagraphName(u"paragraph_3");
    addDefaultTextToContainer(u"paragraph_3_details_1_1");
    addLabelLink(Links::VELMORIA_GIT, Links::VELMORIA_GIT.getLinkName(), AboutLabel::FontType::REGULAR_18, BIG_PAD);
    addDefaultTextToContainer(u"paragraph_3_details_1_2");
    {
        // Built by hand because this paragraph uses the full content width and the small padding,
        // which addTextToContainer does not offer.
        auto label = make<AboutLabel>(getText(u"paragraph_3_details_2"), regular18());
        label->setAlignment(CENTER);
        label->setWrap(true);
        content->add(label).width(contentWidth).center().padTop(SMALL_PAD).padBottom(SMALL_PAD);
        content->row();
    }
    {
        auto label = make<AboutLabel>(getText(u"paragraph_3_details_2_2"), style(AboutLabel::FontType::BOLD_20, DEFAULT_LINK_COLOR));
        label->setAlignment(CENTER);
        label->setWrap(true);
        label->setName(LIBRARIES_LINK_NAME);
        // Opens the dialog in place of an address, so this label does not go through clickable and
        // is not listed in linkActors. It sits in the screen's own content and captures this
        // directly, unlike the dialog's close listener.
        label->addListener(make<RunOnClick>([this] { showLibrariesDialog(); }));
        const float width = label->getPrefWidth() * CLICKABLE_LABLE_WIDTH_MODIFICATOR;
        content->add(label).width(width).center().padTop(SMALL_PAD).padBottom(SMALL_PAD);
        content->row();
    }
    addDefaultTextToContainer(u"paragraph_3_details_3_1");
    addLabelLink(links.getZOOU(), getText(links.getZOOU().getLinkName()), AboutLabel::FontType::REGULAR_18, BIG_PAD);
    addParagraphName(u"paragraph_4");
    addDefaultTextToContainer(u"paragraph_4_details");
    addSocial();
    addDefaultTextToContainer(u"about_info_4");
    addLabelLink(links.getVelmoriaWeb(), links.getVelmoriaWeb().getLinkName(), AboutLabel::FontType::REGULAR_20, 0);
    // Passing no link makes this logo a plain picture.
    addImageToContainer(u"gfx/cef_logo", LOGO_CEF_MAX_HEIGHT, nullptr);
    content->row();
    content->pad(CONTENT_PAD);
}

// Writes four rows for each library: its name, the licence name, the licence address and the
// library address. Only the last row has bottom padding, which separates one library from the
// next. The table is built anew for each dialog.
Ref<ruv::ui::Table> AboutScreen::createLibrariesParagraph() {
    auto table = make<ruv::ui::Table>();
    table->setWidth(DIALOG_WIDTH);
    table->pad(DIALOG_CONTENT_PADDING);
    for (const Library* library : Library::values()) {
        auto name = make<AboutLabel>(library->getName(), bold20());
        table->add(name).center().expandX();
        table->row();
        auto licence = make<AboutLabel>(library->getLicence().getName(), bold20());
        table->add(licence).center().expandX();
        table->row();
        auto licenceLink = make<AboutLabel>(library->getLicence().getURL(), style(AboutLabel::FontType::REGULAR_18, DEFAULT_LINK_COLOR));
        // The address is both the visible text and the target, and it opens without the click
        // sound.
        clickable(*licenceLink, library->getLicence().getURL(), false);
        table->add(licenceLink).center().expandX();
        table->row();
        auto libraryLink = make<AboutLabel>(library->getUrl(), style(AboutLabel::FontType::REGULAR_18, DEFAULT_LINK_COLOR));
        clickable(*libraryLink, library->getUrl(), false);
        table->add(libraryLink).center().expandX().padBottom(DIALOG_CONTENT_PADDING);
        table->row();
    }
    return table;
}

// Builds the close button and the dialog first, and stops the page from scrolling only once the
// dialog exists.
void AboutScreen::showLibrariesDialog() {
    using namespace ui;
    auto close = make<CloseButtonContentDialogComponent>(framework::ScreenServices::current()->applicationText(u"system_close"));
    // The dialog lives on the dialog stage, which may outlive this screen.
    ruv::WeakRef<AboutScreen> weak(this);
    // Closing gives scrolling back to the page; if the screen has already gone, the lock yields
    // nothing and the listener does no more.
    close->setInputListener(make<RunOnClick>([weak] {
        if (Ref<AboutScreen> screen = weak.lock()) screen->enableScrollableLayoutFocus();
    }));
    VelmoriaComponentDialogFactory::Components components{make<CenterPositionDialogComponent>(),
                                                          make<DimmerDialogComponent>(),
                                                          make<ViewportMaximumSizeComponent>(),
                                                          make<AdaptiveSizeDialogComponent>(),
                                                          make<ResizableSpaceContentDialogComponent>(),
                                                          make<ScrollPaneDialogComponent>(createLibrariesParagraph()),
                                                          make<ResizableSpaceContentDialogComponent>(),
                                                          close,
                                                          make<AlertOnShowDialogComponent>(),
                                                          make<AdaptiveSizeDialogComponent>(),
                                                          make<CenterPositionDialogComponent>()};
    // Creation can fail with a StateError. It is logged and the method returns before scrolling is
    // disabled, so the page stays usable without the dialog; other exceptions pass on to the
    // caller.
    try {
        librariesDialog = VelmoriaComponentDialogFactory::getInstance().createDialog(components);
    } catch (const ruv::StateError&) {
        shell::Log::err(getClass(), String(u"No dialog factory for the libraries"), std::current_exception());
        return;
    }
    disableScrollableLayoutFocus();
    librariesDialog->show(DIALOG_WIDTH, DIALOG_HEIGHT, false);
}

}  // namespace velmoria::screens::about
