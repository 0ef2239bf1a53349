/*
 * Gives the rows of the game table their behaviour: texts come from the loaded application texts,
 * screens from their registered names. Choosing a row and finding the row of a screen both go
 * through getScreenClass(), which remembers a class once it is found. The rows are shared
 * constants, so that remembered class is the only thing that changes in them here.
 */
#include "app/framework/table/GameDefinition.h"

#include "app/framework/table/INumberComparator.h"
#include "app/loader/ApplicationLoaders.h"
#include "app/model/ModelClasses.h"
#include "app/shell/Utility.h"
#include "app/velmoria/Velmoria.h"
#include "engine/utils/reflect/Define.h"
#include "engine/utils/reflect/Members.h"

#include <algorithm>

namespace velmoria::framework {

ruv::String GameDefinition::getTitle() const { return loader::ApplicationTextManager::getInstance().getText(menuTextKey_); }

ruv::String GameDefinition::getDescription() const {
    return loader::ApplicationTextManager::getInstance().getText(descriptionResource_);
}

const ruv::Class* GameDefinition::getScreenClass() const {
    // Acquire pairs with the release below, so a thread that sees the pointer also sees what was
    // written before it was stored. Two threads may both do the lookup; no lock is needed for
    // that.
    const ruv::Class* cls = screenClass_.load(std::memory_order_acquire);
    if (cls) return cls;
    cls = shell::Utility::findScreenClass(screenClassName_);
    // A miss is not remembered, so a screen registered later is still found by the next call.
    if (cls) screenClass_.store(cls, std::memory_order_release);
    return cls;
}

void GameDefinition::performAction() const {
    auto& bus = shell::bus::ApplicationBus::getInstance();
    // The rows are constants: the bus only counts references to them.
    bus.publishAsync(ruv::Ref<ruv::Object>(const_cast<GameDefinition*>(this)));
    // The row is announced even when its screen is not registered or is already shown; only the
    // screen change depends on this check.
    const ruv::Class* screen = getScreenClass();
    if (screen && app::VelmoriaApplication::getActualScreenClass() != screen)
        bus.publishAsync(ruv::make<app::Velmoria::ChangeScreenEvent>(screen,
                                                                     &app::VelmoriaApplication::ScreenTransaction::FADE));
}

const ruv::EnumBase* GameDefinition::getMenuAction() const {
    const ruv::Class* actions = ruv::Class::forName(u"cz.pelnor.velmoria.menu.AbstractMenu$MenuAction");
    if (!actions) return nullptr;
    return dynamic_cast<const ruv::EnumBase*>(ruv::utils::reflect::enumValueOf(*actions, u"CLOSE"));
}

std::vector<const GameDefinition*> GameDefinition::getSortedGameDefinitionList() {
    // Sorts a copy of the pointers, so the table's own order, which the class lookup below
    // follows, stays as it is.
    std::vector<const GameDefinition*> list(values().begin(), values().end());
    std::sort(list.begin(), list.end(), INumberComparator());
    return list;
}

const GameDefinition* GameDefinition::getGameDefinitionForClass(const ruv::Class* cls) {
    // Rows without a registered screen resolve to null, so without this check a null class would
    // match the first of them.
    if (!cls) return nullptr;
    for (const GameDefinition* row : values())
        if (row->getScreenClass() == cls) return row;
    return nullptr;
}

void registerGameDefinitionClasses() {
    // The interfaces named below belong to the model and the bus, so their classes are registered
    // before the row class refers to them.
    model::registerModelClasses();
    shell::bus::registerApplicationBusClasses();
    ruv::utils::reflect::define<GameDefinition>(u"cz.pelnor.velmoria.game.GameDefinition")
        .implements<shell::bus::ApplicationBus::ApplicationEvent>()
        .implements<model::definitions::INumberedDefinition>();
}

}  // namespace velmoria::framework
