#pragma once
// The about screen: one scrolling column of centred texts about the product and its
// makers, logos and link labels that open their outside address, the social icons,
// and a label that opens the list of libraries with their licences. The scroll
// position survives a pause. Main thread only.

#include "app/framework/screen/AbstractVelmoriaScreen.h"
#include "app/screens/OfficeTables.h"
#include "app/screens/screen/about/Links.h"
#include "app/ui/widgets/VelmoriaLabel.h"
#include "engine/utils/lang/Enum.h"

namespace ruv::ui {
class Table;
class Cell;
class ScrollPane;
}  // namespace ruv::ui
namespace velmoria::ui {
class VelmoriaComponentDialog;
}

namespace velmoria::screens::about {

class AboutScreen : public framework::AbstractVelmoriaScreen {
public:
    using LocaleLinks = about::LocaleLinks;

    class LicenseDefinition : public ruv::Enum<LicenseDefinition> {
    public:
        static const LicenseDefinition APACHE_2_0, MIT, BSD, ECLIPSE_1_0, BEACON, AOT_COMPILER;
        ruv::String getName() const;
        ruv::String getURL() const;

    private:
        LicenseDefinition(const char16_t* row, const char16_t* name, const char16_t* url)
            : Enum(row), name_(name), url_(url) {}
        ruv::String name_, url_;
    };

    class LibraryDefinition : public ruv::Enum<LibraryDefinition> {
    public:
        static const LibraryDefinition ENGINE, EVENT_BUS, MANIFEST_READER, SQLITE_DRIVER, SQLITE_DRIVER_2, UNIT_TESTS,
            AOT_COMPILER, ENGINE_UTILS, UTILS, ZXING, BEACON;
        ruv::String getName() const;
        ruv::String getUrl() const;
        const LicenseDefinition& getLicence() const noexcept { return *licence_; }

    private:
        LibraryDefinition(const char16_t* row, const char16_t* name, const char16_t* url,
                          const LicenseDefinition& licence)
            : Enum(row), name_(name), url_(url), licence_(&licence) {}
        ruv::String name_, url_;
        const LicenseDefinition* licence_;
    };

    static constexpr float CONTENT_RELATIVE_WIDTH = 0.9f, CONTENT_RELATIVE_HEIGHT = 0.85f;
    static constexpr float LOGO_VELMORIA_MAX_HEIGHT = 60, LOGO_PELNOR_MAX_HEIGHT = 60, LOGO_CEF_MAX_HEIGHT = 45;
    static constexpr float SOCIAL_MAX_HEIGHT = 40;
    static constexpr float CONTENT_PAD = 10, SMALL_PAD = 5, BIG_PAD = 20;
    static constexpr float DEFAULT_FONT_PAD = 5, BIG_FONT_PAD = 10;
    static constexpr float CLICKABLE_LABLE_WIDTH_MODIFICATOR = 2;
    static constexpr float DIALOG_WIDTH = 500, DIALOG_HEIGHT = 400, DIALOG_CONTENT_PADDING = 10;
    static constexpr const char16_t* SCREEN_STATE_SCROLL_POSITION_Y = u"scrollPositionY";
    static constexpr ruv::graphics::Color DEFAULT_LINK_COLOR{0.27f, 0.53f, 0.8f, 1};
    static constexpr const auto& SOCIAL_ICONS = OfficeNames::SOCIAL_ICONS;
    static constexpr const char16_t* LIBRARIES_LINK_NAME = u"libraries link";

    AboutScreen();
    // The same, reading its files from another storage (tests).
    explicit AboutScreen(const loader::AssetsStorageType& storage);
    ~AboutScreen() override;

    bool hasSoftBackButton() override { return true; }

    // The size an image takes in the column: its natural size, or the largest height
    // with its proportions when it is taller.
    static std::pair<float, float> fitHeight(float width, float height, float maxHeight);

    // What tests look at.
    ruv::ui::ScrollPane* getContentScrollPane() const;
    ruv::ui::Table* getContent() const { return content.get(); }
    ui::VelmoriaComponentDialog* getLibrariesDialog() const { return librariesDialog.get(); }
    // The actors that open an address, in column order, with the address each opens.
    const std::vector<std::pair<ruv::scene2d::Actor*, ruv::String>>& getLinkActors() const { return linkActors; }
    void showLibrariesDialog();

protected:
    ruv::Ref<ruv::scene2d::viewport::Viewport> createViewport() override;
    void screenLoaded(const State& state) override;
    void screenPaused(State& state) override;
    void setScrollableLayoutFocus() override;
    void enableScrollableLayoutFocus() override;
    void disableScrollableLayoutFocus() override;

private:
    class OpenOnClick;
    void prepareScreenLayout();
    void prepareContent();
    void addTextToContainer(const ruv::String& key, const ui::VelmoriaLabel::VelmoriaLabelStyle& style);
    void addDefaultTextToContainer(const ruv::String& key);
    void addBoldTextToContainer(const ruv::String& key);
    void addParagraphName(const ruv::String& key);
    void addImageToContainer(const ruv::String& region, float maxHeight, const Links* link);
    void addLabelLink(const Links& link, const ruv::String& text, const ui::VelmoriaLabel::FontType& font, float pad);
    void addSocial();
    ruv::Ref<ruv::ui::Table> createLibrariesParagraph();
    void clickable(ruv::scene2d::Actor& actor, const ruv::String& address, bool sound);

    ruv::Ref<ruv::ui::Table> backgroundTable, content;
    ruv::Ref<ruv::ui::ScrollPane> contentScrollPane;
    ruv::Ref<ui::VelmoriaComponentDialog> librariesDialog;
    std::vector<std::pair<ruv::scene2d::Actor*, ruv::String>> linkActors;
    float contentWidth = 0, contentHeight = 0;
};

}  // namespace velmoria::screens::about
