/*
 * Holds the tree of attribute classes and draws worn attributes from it. On first use one registry
 * is built from the item tables: root, clothing, seven kinds and their items, with each parent's
 * texture list joined from its children. A draw filters such a list by gender, colour and bans,
 * then turns one entry into an attribute of the concrete item. Classes and colours are compared by
 * address, so code must pass the shared records, not copies. Descriptions use the same lists to
 * work out a gender that was not given.
 */
#include "games/robbery/creature/attribute/Attribute.h"

#include "games/robbery/RobberySources.h"
#include "games/robbery/creature/CreatureDescriptor.h"
#include "games/robbery/creature/attribute/AttributeTables.h"

#include "app/framework/random/VelmoriaRandom.h"
#include "app/shell/Log.h"
#include "engine/utils/lang/Throwable.h"

#include <map>

namespace velmoria::robbery {

// The name is also part of texture paths: the registry lowercases it and appends it to the item's
// stem, so with a stem of hat RED gives character/hat_red.
const AttributeColor AttributeColor::RED{u"RED", u"game_robbery_color_red"};
const AttributeColor AttributeColor::GREEN{u"GREEN", u"game_robbery_color_green"};
const AttributeColor AttributeColor::BLUE{u"BLUE", u"game_robbery_color_blue"};
const AttributeColor AttributeColor::BROWN{u"BROWN", u"game_robbery_color_brown"};
const AttributeColor AttributeColor::GREY{u"GREY", u"game_robbery_color_grey"};
const AttributeColor AttributeColor::ORANGE{u"ORANGE", u"game_robbery_color_orange"};
const AttributeColor AttributeColor::PURPLE{u"PURPLE", u"game_robbery_color_purple"};
const AttributeColor AttributeColor::PINK{u"PINK", u"game_robbery_color_pink"};
const AttributeColor AttributeColor::YELLOW{u"YELLOW", u"game_robbery_color_yellow"};
const AttributeColor AttributeColor::BLACK{u"BLACK", u"game_robbery_color_black"};
const AttributeColor AttributeColor::WHITE{u"WHITE", u"game_robbery_color_white"};

const AttributeConstituent AttributeConstituent::M{u"M", u"constituent1_m", u"constituent2_m", u"constituent3_m"};
const AttributeConstituent AttributeConstituent::F{u"F", u"constituent1_f", u"constituent2_f", u"constituent3_f"};
const AttributeConstituent AttributeConstituent::N{u"N", u"constituent1_n", u"constituent2_n", u"constituent3_n"};
// Forced forms have no second key, so getConstituent2 gives an empty text for them.
const AttributeConstituent AttributeConstituent::M_FORCED{u"M_FORCED", u"constituent1_m", nullptr, u"constituent3_m"};
const AttributeConstituent AttributeConstituent::F_FORCED{u"F_FORCED", u"constituent1_f", nullptr, u"constituent3_f"};
const AttributeConstituent AttributeConstituent::N_FORCED{u"N_FORCED", u"constituent1_n", nullptr, u"constituent3_n"};

const AttributeColor* AttributeColor::getRandomColor(framework::VelmoriaRandom& random) {
    return values()[static_cast<size_t>(random.nextInt(static_cast<int32_t>(values().size())))];
}

namespace {
ruv::String constituentText(TextSource& screen, const ruv::String& key) {
    return key.isNull() ? ruv::String(u"") : screen.getText(key);
}
}  // namespace

ruv::String AttributeConstituent::getConstituent1(TextSource& screen) const { return constituentText(screen, key1_); }
ruv::String AttributeConstituent::getConstituent2(TextSource& screen) const { return constituentText(screen, key2_); }
ruv::String AttributeConstituent::getConstituent3(TextSource& screen) const { return constituentText(screen, key3_); }

// ---- The registry ----

namespace {

// The records point at each other, and a kind points at itself, so a Registry must stay where it
// was built: a copy would still point into the old object.
struct Registry {
    AttributeClass root, clothing, glasses, hair, head, headgear, top, bottom, accessories;
    std::vector<AttributeClass> items;  // reserved once: addresses stay
    std::vector<const AttributeClass*> all;
    std::map<ruv::String, const AttributeClass*> byName;

    // Builds from the bottom up: items, their textures, then kinds, clothing and root. The upper
    // lists are copies, so a lower list must be complete before it is joined; later additions
    // would not show above. Nothing run from here may call registry(), since that would re-enter
    // the static's initialization.
    Registry() {
        using namespace tables;
        root.simpleName = u"Attribute";
        clothing.simpleName = u"ClothingAttribute";
        clothing.parent = &root;
        clothing.superGeneric = true;
        const std::vector<std::pair<AttributeClass*, std::pair<KindRow, const std::vector<ItemRow>*>>> kinds{
            {&glasses, {glassesKind(), &glassesItems()}},   {&hair, {hairKind(), &hairItems()}},
            {&head, {headKind(), &headItems()}},             {&headgear, {headgearKind(), &headgearItems()}},
            {&top, {topKind(), &topItems()}},                {&bottom, {bottomKind(), &bottomItems()}},
            {&accessories, {accessoriesKind(), &accessoriesItems()}},
        };
        size_t itemCount = 0;
        for (const auto& k : kinds) itemCount += k.second.second->size();
        // Children, classes and textures keep the addresses of these records, and a vector that
        // grew would move them.
        items.reserve(itemCount);
        for (const auto& [kind, rows] : kinds) {
            const KindRow& kr = rows.first;
            kind->simpleName = kr.name;
            // Glasses, hair and head hang directly on the root, the other four on clothing. A ban
            // on clothing therefore reaches tops and headgear but leaves glasses alone.
            kind->parent = (kind == &glasses || kind == &hair || kind == &head) ? &root : &clothing;
            kind->generic = true;
            // A kind is its own generic type, so a kind and its items can be compared with one
            // pointer test. Clothing and the root keep null.
            kind->genericType = kind;
            kind->positionY = kr.positionY;
            kind->zIndex = kr.zIndex;
            kind->constituent = kr.constituent;
            kind->classes.push_back(kind);
            for (const ItemRow& row : *rows.second) {
                items.emplace_back();
                AttributeClass& item = items.back();
                item.simpleName = row.name;
                item.parent = kind;
                item.item = true;
                item.gender = row.gender;
                item.genericType = kind;
                item.positionY = kr.positionY;
                item.zIndex = kr.zIndex;
                item.constituent = row.constituent ? row.constituent : kr.constituent;
                kind->children.push_back(&item);
                kind->classes.push_back(&item);
            }
        }
        // Textures: items first (the descriptions read the item's own gender only).
        for (AttributeClass& item : items) {
            // Rows are found again by name and the last match wins, so an item name must be unique
            // across all kinds. The name index below holds one class per name and needs the same.
            const ItemRow* row = nullptr;
            for (const auto& k : kinds)
                for (const ItemRow& r : *k.second.second)
                    if (item.simpleName == ruv::String(r.name)) row = &r;
            const std::string stem = std::string("character/") + row->stem;
            if (row->colors.empty()) {
                // An item without colours still gets one entry, with a null colour; without an
                // entry it could not be drawn.
                item.textures.emplace_back(nullptr, row->gender, ruv::String(stem), &item);
            } else {
                for (const AttributeColor* c : row->colors) {
                    const std::string path = stem + "_" + c->name().toLowerCase().toUtf8();
                    item.textures.emplace_back(c, row->gender, ruv::String(path), &item);
                }
            }
        }
        // The copied entries still name the item as their class, so a draw from a kind's list
        // yields a concrete item, not the kind.
        for (const auto& k : kinds) {
            AttributeClass* kind = k.first;
            for (const AttributeClass* item : kind->children)
                kind->textures.insert(kind->textures.end(), item->textures.begin(), item->textures.end());
        }
        // Waits until the kinds' class lists are complete; an item copied earlier would miss the
        // items after it.
        for (AttributeClass& item : items) item.classes = item.parent->classes;
        clothing.classes.push_back(&clothing);
        for (AttributeClass* kind : {&headgear, &top, &bottom, &accessories}) {
            clothing.children.push_back(kind);
            clothing.textures.insert(clothing.textures.end(), kind->textures.begin(), kind->textures.end());
            clothing.classes.insert(clothing.classes.end(), kind->classes.begin(), kind->classes.end());
        }
        for (AttributeClass* part : {&glasses, &hair, &head, &clothing}) {
            root.children.push_back(part);
            root.textures.insert(root.textures.end(), part->textures.begin(), part->textures.end());
            root.classes.insert(root.classes.end(), part->classes.begin(), part->classes.end());
        }
        // The root's class list leaves the root out, so it is added here; without this, forName
        // could not find it.
        all.push_back(&root);
        all.insert(all.end(), root.classes.begin(), root.classes.end());
        for (const AttributeClass* c : all) byName[c->simpleName] = c;
    }
};

// Built once under the static's guard, whichever thread comes first; never freed.
const Registry& registry() {
    static const Registry* r = new Registry();
    return *r;
}

}  // namespace

const AttributeClass& AttributeClass::Attribute() { return registry().root; }
const AttributeClass& AttributeClass::GlassesAttribute() { return registry().glasses; }
const AttributeClass& AttributeClass::HairAttribute() { return registry().hair; }
const AttributeClass& AttributeClass::HeadAttribute() { return registry().head; }
const AttributeClass& AttributeClass::ClothingAttribute() { return registry().clothing; }
const AttributeClass& AttributeClass::HeadgearAttribute() { return registry().headgear; }
const AttributeClass& AttributeClass::TopAttribute() { return registry().top; }
const AttributeClass& AttributeClass::BottomAttribute() { return registry().bottom; }
const AttributeClass& AttributeClass::AccessoriesAttribute() { return registry().accessories; }
const std::vector<const AttributeClass*>& AttributeClass::all() { return registry().all; }
const AttributeClass* AttributeClass::forName(const ruv::String& simpleName) {
    const auto& m = registry().byName;
    auto it = m.find(simpleName);
    return it == m.end() ? nullptr : it->second;
}

// ---- Descriptions ----

AttributeDescription::AttributeDescription(const AttributeColor* color, OptionalGender gender,
                                           const ruv::String& texturePath, const AttributeClass* cls)
    : class_(cls), color_(color), texturePath_(texturePath) {
    // A class of gender ANY accepts either gender. A MALE description of a FEMALE item throws,
    // while one of a kind passes, as kinds are ANY.
    if (isGenderSpecified(gender) && cls && cls->getAttributeGender() != AttributeGender::ANY &&
        cls->getAttributeGender() != *gender) {
        throw ruv::StateError(ruv::String(u"Incompactible genders are set for attribute description. GENDER: ") +
                              genderName(*gender) + u" - ATTRIBUTE CLASS: (" + genderName(cls->getAttributeGender()) +
                              u") " + cls->getSimpleName());
    }
    // Three sources in turn: the given gender, the class's, then the textures. For red and a kind
    // whose gendered red textures are all FEMALE, the result is FEMALE; with both genders present
    // it is ANY.
    OptionalGender g = gender;
    if (!isGenderSpecified(g)) g = cls ? OptionalGender(cls->getAttributeGender()) : OptionalGender();
    effectiveGender_ = isGenderSpecified(g) ? g : Attribute::getAvalibleGenderForColorAndClass(color, cls);
}

// Goes round the public constructor, so no gender test runs and the texture path stays empty. The
// constituent is filled in only here; descriptions made by the constructor hold null.
AttributeDescription AttributeDescription::of(const class Attribute& attribute) {
    AttributeDescription d;
    d.class_ = &attribute.getAttributeClass();
    d.color_ = attribute.getAttributeColor();
    d.constituent_ = attribute.getAttributeConstituent();
    const AttributeGender own = d.class_->getAttributeGender();
    d.effectiveGender_ = own != AttributeGender::ANY ? OptionalGender(own)
                                                     : Attribute::getAvalibleGenderForColorAndClass(d.color_, d.class_);
    return d;
}

bool AttributeDescription::isSameGenericType(const AttributeClass* cls) const noexcept {
    // Clothing and the root have no generic type, and the null test stops two such classes from
    // counting as the same kind.
    const AttributeClass* mine = getGenericType();
    return mine && mine == getGenericType(cls);
}

// A worn top matches descriptions of its own item, the top kind, clothing and the root. A null
// colour accepts every colour, but a null class matches nothing. Gender is not compared.
bool AttributeDescription::matches(const class Attribute& attribute) const noexcept {
    return Attribute::isClassGenericType(&attribute.getAttributeClass(), class_) &&
           (!color_ || color_ == attribute.getAttributeColor());
}

ruv::String AttributeDescription::toString() const {
    return (class_ ? class_->getSimpleName() : ruv::String(u"null")) + u"[G: " +
           (effectiveGender_ ? ruv::String(genderName(*effectiveGender_)) : ruv::String(u"null")) + u" C: " +
           (color_ ? color_->name() : ruv::String(u"null")) + u"]";
}

// ---- Attributes ----

Attribute::Attribute(const AttributeClass& cls, const AttributeColor* color, const ruv::String& textureName)
    : class_(&cls),
      color_(color),
      constituent_(cls.getAttributeConstituent()),
      textureName_(textureName),
      y_(cls.getPositionY()),
      z_(cls.getZIndex()) {}

const AttributeClass* Attribute::getGenericType() const noexcept { return class_->getGenericType(); }

// Walks up the parents from cls, so a class counts as its own type. A null on either side gives
// false, because the loop ends before c could equal a null type.
bool Attribute::isClassGenericType(const AttributeClass* cls, const AttributeClass* type) noexcept {
    for (const AttributeClass* c = cls; c; c = c->getParent())
        if (c == type) return true;
    return false;
}

namespace {
// Applies the rule of matches() to a texture entry: a ban without a colour covers every colour at
// or below its class. The ban's gender is not looked at.
bool isAttributeBan(const CreatureDescriptor* ban, const AttributeDescription& texture) {
    if (!ban) return false;
    for (const AttributeDescription& b : ban->getDescriptions()) {
        if (Attribute::isClassGenericType(texture.getAttributeClass(), b.getAttributeClass()) &&
            (!b.getAttributeColor() || b.getAttributeColor() == texture.getAttributeColor()))
            return true;
    }
    return false;
}
}  // namespace

ruv::Ref<Attribute> Attribute::getRandomAttribute(AttributeGender gender, const AttributeDescription& d,
                                                  const CreatureDescriptor* ban, bool optional,
                                                  framework::VelmoriaRandom& random) {
    const AttributeClass* cls = d.getAttributeClass();
    if (!cls) return nullptr;
    const auto& textures = cls->getTextures();
    const AttributeColor* color = d.getAttributeColor();
    // A gender in the description outranks the person's.
    const AttributeGender g = d.hasSpecificGender() ? *d.getAttributeGender() : gender;
    // Only a draw with neither colour nor gender reads the flag.
    const bool unconstrained = !color && g == AttributeGender::ANY;
    const bool banHolds = ban && !ban->getDescriptions().empty();
    // A small fixed buffer: the longest list (the root's) has 105 entries.
    const AttributeDescription* candidates[128];
    // An entry is stored at most once, so n never passes the list's length, which must stay within
    // 128 when the tables grow. The pointers lead into the registry and stay valid.
    int32_t n = 0;
    for (const AttributeDescription& t : textures) {
        // An optional draw with no colour and no gender takes every entry unfiltered. Under a
        // non-empty ban it takes none, so the result is null and the attribute is left out.
        if (unconstrained && optional) {
            if (banHolds) break;
            candidates[n++] = &t;
            continue;
        }
        // An entry without a gender counts as ANY and fits everyone. For a MALE person, MALE and
        // ANY entries stay and FEMALE ones go.
        const AttributeGender tg = t.getAttributeGender().value_or(AttributeGender::ANY);
        if (g != AttributeGender::ANY && tg != AttributeGender::ANY && tg != g) continue;
        if (color && t.getAttributeColor() != color) continue;
        if (isAttributeBan(ban, t)) continue;
        candidates[n++] = &t;
    }
    // An empty choice returns before nextInt and uses no random number. Otherwise entries are
    // equally likely, so an item with five fitting colours comes up five times as often as one
    // with a single colour.
    if (n == 0) return nullptr;
    const AttributeDescription& chosen = *candidates[random.nextInt(n)];
    return ruv::make<Attribute>(*chosen.getAttributeClass(), chosen.getAttributeColor(), chosen.getTexturePath());
}

std::vector<const AttributeColor*> Attribute::getAvalibleColorsFromAttributeClass(const AttributeClass* cls) {
    std::vector<const AttributeColor*> colors;
    if (!cls) return colors;
    // One entry per texture, repeats and null colours included. A list of red, red and blue makes
    // red twice as likely as blue in the draw below.
    for (const AttributeDescription& t : cls->getTextures()) colors.push_back(t.getAttributeColor());
    return colors;
}

const AttributeColor* Attribute::getRandomAvalibleColorFromAttributeClass(const AttributeClass* cls,
                                                                          framework::VelmoriaRandom& random) {
    const auto colors = getAvalibleColorsFromAttributeClass(cls);
    return colors[static_cast<size_t>(random.nextInt(static_cast<int32_t>(colors.size())))];
}

// Here a null colour means colourless textures only, not every colour as in matches(). Entries
// without a specific gender are skipped; if none is left there is no value, and both genders
// together give ANY.
OptionalGender Attribute::getAvalibleGenderForColorAndClass(const AttributeColor* color, const AttributeClass* cls) {
    if (!cls) return std::nullopt;
    bool male = false, female = false;
    for (const AttributeDescription& t : cls->getTextures()) {
        if (t.getAttributeColor() != color || !t.hasSpecificGender()) continue;
        (*t.getAttributeGender() == AttributeGender::MALE ? male : female) = true;
    }
    if (male && female) return AttributeGender::ANY;
    if (male) return AttributeGender::MALE;
    if (female) return AttributeGender::FEMALE;
    return std::nullopt;
}

// Gives the seven kinds in tree order: glasses, hair, head, headgear, top, bottom, accessories.
// Clothing is passed over because it is super-generic, not generic.
std::vector<const AttributeClass*> Attribute::getAllGenericAttributesClasses() {
    std::vector<const AttributeClass*> out;
    for (const AttributeClass* c : AttributeClass::Attribute().getAttributeClasses())
        if (AttributeDescription::isClassGeneric(c)) out.push_back(c);
    return out;
}

ruv::String Attribute::getDescriptionForAttributeClass(TextSource& screen, const AttributeClass* cls, bool forced) {
    // ClothingAttribute gives game_robbery_attribute_clothingattribute, and the forced form adds
    // _forced. cls must not be null.
    ruv::String key = ruv::String(STRING_RESOURCE_PREFIX) + cls->getSimpleName().toLowerCase();
    if (forced) {
        const ruv::String forcedKey = key + u"_forced";
        try {
            return screen.getText(forcedKey);
        } catch (const ruv::RuntimeError&) {
            // A missing forced text is logged and the plain key is read below. That second read is
            // outside the try, so its own failure reaches the caller.
            shell::Log::info(ruv::String(u"Attribute"),
                             ruv::String(u"Missing forced key: ") + forcedKey + u" -> Using standart key: " + key);
        }
    }
    return screen.getText(key);
}

}  // namespace velmoria::robbery
