#pragma once
// The attribute model of a robbery person: colours, grammatical constituents, the class
// tree (one constant registry of records compared by address), worn attributes and the
// descriptions that rules make of them.

#include "games/robbery/creature/AttributeGender.h"

#include "engine/utils/lang/Enum.h"
#include "engine/utils/lang/Object.h"
#include "engine/utils/lang/String.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace velmoria::framework {
class VelmoriaRandom;
}

namespace velmoria::robbery {

class TextSource;
class CreatureDescriptor;
class AttributeDescription;

class AttributeColor : public ruv::Enum<AttributeColor> {
public:
    static const AttributeColor RED, GREEN, BLUE, BROWN, GREY, ORANGE, PURPLE, PINK, YELLOW, BLACK, WHITE;
    const ruv::String& getDescriptionResourceName() const noexcept { return descriptionResourceName_; }
    // One nextInt(11) over all colours.
    static const AttributeColor* getRandomColor(framework::VelmoriaRandom& random);

private:
    AttributeColor(const char16_t* name, const char16_t* key) : Enum(name), descriptionResourceName_(key) {}
    ruv::String descriptionResourceName_;
};

class AttributeConstituent : public ruv::Enum<AttributeConstituent> {
public:
    static const AttributeConstituent M, F, N, M_FORCED, F_FORCED, N_FORCED;
    // "" where the key is absent, else the screen's text of the key.
    ruv::String getConstituent1(TextSource& screen) const;
    ruv::String getConstituent2(TextSource& screen) const;
    ruv::String getConstituent3(TextSource& screen) const;

private:
    AttributeConstituent(const char16_t* name, const char16_t* k1, const char16_t* k2, const char16_t* k3)
        : Enum(name), key1_(k1), key2_(k2), key3_(k3) {}
    ruv::String key1_, key2_, key3_;
};

// One class of the attribute tree. Records live in one registry and are compared by
// address; every list here is built once and never changes.
class AttributeClass {
public:
    const ruv::String& getSimpleName() const noexcept { return simpleName; }
    const AttributeClass* getParent() const noexcept { return parent; }
    bool isGeneric() const noexcept { return generic; }
    bool isSuperGeneric() const noexcept { return superGeneric; }
    bool isItem() const noexcept { return item; }
    // The class's own gender: an item's, ANY for every other class.
    AttributeGender getAttributeGender() const noexcept { return gender; }
    // An item's own textures; a kind's items' textures in tree order; clothing's four
    // kinds; the root's glasses, hair, head and clothing.
    const std::vector<AttributeDescription>& getTextures() const noexcept { return textures; }
    // A kind's (or clothing's) class list starts with the class itself; an item answers
    // its kind's; the root's leaves itself out.
    const std::vector<const AttributeClass*>& getAttributeClasses() const noexcept { return classes; }
    // The generic class at or above this one; null for clothing and the root.
    const AttributeClass* getGenericType() const noexcept { return genericType; }
    float getPositionY() const noexcept { return positionY; }
    int32_t getZIndex() const noexcept { return zIndex; }
    const AttributeConstituent* getAttributeConstituent() const noexcept { return constituent; }

    // The registry's records.
    static const AttributeClass& Attribute();
    static const AttributeClass& GlassesAttribute();
    static const AttributeClass& HairAttribute();
    static const AttributeClass& HeadAttribute();
    static const AttributeClass& ClothingAttribute();
    static const AttributeClass& HeadgearAttribute();
    static const AttributeClass& TopAttribute();
    static const AttributeClass& BottomAttribute();
    static const AttributeClass& AccessoriesAttribute();
    // An item or any class by simple name; null for an unknown name.
    static const AttributeClass* forName(const ruv::String& simpleName);
    // Every class of the tree, root first.
    static const std::vector<const AttributeClass*>& all();

    // Filled by the registry only.
    ruv::String simpleName;
    const AttributeClass* parent = nullptr;
    bool generic = false, superGeneric = false, item = false;
    AttributeGender gender = AttributeGender::ANY;
    std::vector<AttributeDescription> textures;
    std::vector<const AttributeClass*> classes;
    std::vector<const AttributeClass*> children;
    const AttributeClass* genericType = nullptr;
    float positionY = 0;
    int32_t zIndex = 0;
    const AttributeConstituent* constituent = nullptr;
};

// A description: that a person wears something of a class, perhaps in a colour and for
// a gender. A value; its fields never change.
class AttributeDescription {
public:
    // The gender test: a specific gender that differs from the class's own raises
    // StateError.
    AttributeDescription(const AttributeColor* color, OptionalGender gender, const ruv::String& texturePath,
                         const AttributeClass* cls);
    AttributeDescription(const AttributeColor* color, OptionalGender gender, const AttributeClass* cls)
        : AttributeDescription(color, gender, ruv::String(), cls) {}
    // The "item" form of a worn attribute.
    static AttributeDescription of(const class Attribute& attribute);

    const ruv::String& getTexturePath() const noexcept { return texturePath_; }
    const AttributeClass* getAttributeClass() const noexcept { return class_; }
    const AttributeConstituent* getAttributeConstituent() const noexcept { return constituent_; }
    const AttributeColor* getAttributeColor() const noexcept { return color_; }
    // The effective gender: given, else the class's, else what the class's textures of
    // the colour imply; none when nothing qualifies.
    OptionalGender getAttributeGender() const noexcept { return effectiveGender_; }
    bool hasSpecificGender() const noexcept { return isGenderSpecified(effectiveGender_); }
    bool hasSpecificColor() const noexcept { return color_ != nullptr; }
    bool isSameGenericType(const AttributeClass* cls) const noexcept;
    const AttributeClass* getGenericType() const noexcept { return getGenericType(class_); }
    // A worn attribute of this class (or below) and colour (if one is given).
    bool matches(const class Attribute& attribute) const noexcept;

    bool equals(const AttributeDescription& other) const noexcept {
        return class_ == other.class_ && color_ == other.color_ && effectiveGender_ == other.effectiveGender_;
    }
    bool operator==(const AttributeDescription& other) const noexcept { return equals(other); }
    ruv::String toString() const;

    static bool isClassGeneric(const AttributeClass* cls) noexcept { return cls && cls->isGeneric(); }
    static bool isClassSuperGeneric(const AttributeClass* cls) noexcept { return cls && cls->isSuperGeneric(); }
    static const AttributeClass* getGenericType(const AttributeClass* cls) noexcept {
        return cls ? cls->getGenericType() : nullptr;
    }

private:
    AttributeDescription() = default;
    const AttributeClass* class_ = nullptr;
    const AttributeColor* color_ = nullptr;
    const AttributeConstituent* constituent_ = nullptr;
    OptionalGender effectiveGender_;
    ruv::String texturePath_;
    friend class Attribute;
};

// A worn attribute: an instance of a concrete class (or, for comparisons only, of a kind).
class Attribute : public ruv::Object {
public:
    static constexpr const char16_t* STRING_RESOURCE_PREFIX = u"game_robbery_attribute_";

    // An attribute of the class with the class's (kind's) drawing place and constituent.
    Attribute(const AttributeClass& cls, const AttributeColor* color, const ruv::String& textureName);
    // The argument-free kind object (tops and bottoms): no colour, no picture.
    explicit Attribute(const AttributeClass& kind) : Attribute(kind, nullptr, ruv::String()) {}

    float getX() const noexcept { return 0; }
    float getY() const noexcept { return y_; }
    int32_t getZ() const noexcept { return z_; }
    const ruv::String& getTextureName() const noexcept { return textureName_; }
    const AttributeClass& getAttributeClass() const noexcept { return *class_; }
    const AttributeClass* getGenericType() const noexcept;
    const AttributeConstituent* getAttributeConstituent() const noexcept { return constituent_; }
    const AttributeColor* getAttributeColor() const noexcept { return color_; }
    AttributeDescription getAttributeDescription() const { return AttributeDescription::of(*this); }

    // Class-level operations of the tree.
    static ruv::Ref<Attribute> getRandomAttribute(AttributeGender gender, const AttributeDescription& d,
                                                  const CreatureDescriptor* ban, bool optional,
                                                  framework::VelmoriaRandom& random);
    static std::vector<const AttributeColor*> getAvalibleColorsFromAttributeClass(const AttributeClass* cls);
    static const AttributeColor* getRandomAvalibleColorFromAttributeClass(const AttributeClass* cls,
                                                                          framework::VelmoriaRandom& random);
    static OptionalGender getAvalibleGenderForColorAndClass(const AttributeColor* color, const AttributeClass* cls);
    static std::vector<const AttributeClass*> getAllGenericAttributesClasses();
    static bool isClassGenericType(const AttributeClass* cls, const AttributeClass* type) noexcept;
    static ruv::String getDescriptionForAttributeClass(TextSource& screen, const AttributeClass* cls, bool forced);

private:
    const AttributeClass* class_;
    const AttributeColor* color_;
    const AttributeConstituent* constituent_;
    ruv::String textureName_;
    float y_;
    int32_t z_;
};

}  // namespace velmoria::robbery
