#pragma once
// The order in which the new-profile form is filled in (picture, name, age, gender,
// signature, stamp), what each step points at when it is missing, and the pure rules
// the form applies: which controls a set of completed steps unlocks, the first
// missing step, the name a child may type and where the pen and the stamp may land.

#include "app/model/NameText.h"
#include "engine/utils/lang/Enum.h"
#include "engine/utils/lang/String.h"

#include <map>
#include <vector>

namespace velmoria::menu::createuser {

class FormValidationEnum : public ruv::Enum<FormValidationEnum> {
public:
    static const FormValidationEnum MUGSHOT, NAME, AGE, GENDER, SIGNATURE, STAMP;

    // The steps that must be valid before this one can be edited; empty for the first.
    const std::vector<const FormValidationEnum*>& getPredecessors() const { return predecessors; }
    // Key of the form's text bundle.
    const ruv::String& getHintText() const { return hintText; }
    // The spoken hint, a path of the form's music.
    const ruv::String& getHintSound() const { return hintSound; }

private:
    FormValidationEnum(const char16_t* name, std::vector<const FormValidationEnum*> predecessors,
                       const char16_t* hintText, const char16_t* hintSound)
        : Enum(name), predecessors(std::move(predecessors)), hintText(hintText), hintSound(hintSound) {}
    std::vector<const FormValidationEnum*> predecessors;
    ruv::String hintText, hintSound;
};

// Completed steps; a step that is absent counts as not valid.
using Validations = std::map<const FormValidationEnum*, bool>;

class FormRules {
public:
    static constexpr int32_t MAX_NAME_LENGTH = model::MAX_NAME_LENGTH;

    // What the form holds when it validates.
    struct Values {
        bool pictureChosen = false;
        ruv::String name;
        bool ageConfirmed = false;
        bool genderChosen = false;
        bool signed_ = false;
        bool finalStamp = false;
    };
    struct Outcome {
        // The first missing step (its hint is shown), null when none is missing.
        const FormValidationEnum* hint = nullptr;
        // The form may be stamped (also when only the stamp itself is missing).
        bool valid = false;
        bool shakePen = false, shakeStamp = false;
    };

    static bool isValid(const Validations& validations, const FormValidationEnum& row);
    static bool canEdit(const Validations& validations, const FormValidationEnum& row);
    // Stores each step's state in order up to the first missing one, as the form does.
    static Outcome validate(const Values& values, Validations& validations);
    // Not empty once blanks are trimmed.
    static bool isName(const ruv::String& name);
    // A typed name without the characters no name may hold (model::cleanName: control
    // and format characters), cut to MAX_NAME_LENGTH code points (never inside a pair).
    static ruv::String filterName(const ruv::String& typed);
    // The pen's lower left corner strictly inside x 526..700, y -300..-190 (stage units).
    static bool penOnSignatureLine(float x, float y);
    // The stamp's lower left corner strictly inside x 636..775, y -130..50.
    static bool stampOnPlaceholder(float x, float y);
    // The place nearest (x, y) for a w x h box wholly inside the area (left, bottom, right,
    // top); a box wider or taller than the area keeps to its left or bottom edge.
    struct Place {
        float x, y;
    };
    static Place placeInArea(float x, float y, float w, float h, float left, float bottom, float right, float top);
};

}  // namespace velmoria::menu::createuser
