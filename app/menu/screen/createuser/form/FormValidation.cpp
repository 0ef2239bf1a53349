/*
 * Judges how far the form is filled in, from a fixed table of steps and a caller-owned map of
 * completed ones. validate writes that map in form order and stops at the first missing step,
 * while isValid and canEdit only read it, so locks follow what was last stored. The name, drop and
 * placement checks keep no state.
 */
#include "app/menu/screen/createuser/form/FormValidation.h"

#include "app/model/NameText.h"

#include <algorithm>

namespace velmoria::menu::createuser {

using ruv::String;
using Check = FormValidationEnum;

// Rows are told apart by address, here and as map keys, so a copied row would match nothing.
const Check Check::MUGSHOT{u"MUGSHOT", {}, u"validation_mugshot", u"mfx/profil_foto.mp3"};
const Check Check::NAME{u"NAME", {&Check::MUGSHOT}, u"validation_username", u"mfx/profil_jmeno.mp3"};
const Check Check::AGE{u"AGE", {&Check::MUGSHOT, &Check::NAME}, u"validation_age", u"mfx/profil_vek.mp3"};
const Check Check::GENDER{u"GENDER", {&Check::MUGSHOT, &Check::NAME, &Check::AGE}, u"validation_gender", u"mfx/profil_klukholka.mp3"};
const Check Check::SIGNATURE{
    u"SIGNATURE", {&Check::MUGSHOT, &Check::NAME, &Check::AGE, &Check::GENDER}, u"validation_signature", u"mfx/profil_podpis_pero.mp3"};
const Check Check::STAMP{u"STAMP",
                 {&Check::MUGSHOT, &Check::NAME, &Check::AGE, &Check::GENDER, &Check::SIGNATURE},
                 u"validation_stamp",
                 u"mfx/profil_razitko.mp3"};

bool FormRules::isValid(const Validations& validations, const Check& row) {
    // find, unlike operator[], adds no entry for an absent step.
    auto it = validations.find(&row);
    return it != validations.end() && it->second;
}

bool FormRules::canEdit(const Validations& validations, const Check& row) {
    for (const Check* before : row.getPredecessors())
        if (!isValid(validations, *before)) return false;
    return true;
}

FormRules::Outcome FormRules::validate(const Values& values, Validations& validations) {
    Outcome out;
    const std::pair<const Check*, bool> steps[] = {
        {&Check::MUGSHOT, values.pictureChosen},
        {&Check::NAME, isName(values.name)},
        // The age is never recomputed: only its buttons or its hint confirm it.
        {&Check::AGE, values.ageConfirmed},
        {&Check::GENDER, values.genderChosen},
        {&Check::SIGNATURE, values.signed_},
    };
    for (const auto& [row, ok] : steps) {
        // Later steps keep their stored value after a stop: if the name is cleared, GENDER may
        // stay true, yet SIGNATURE locks because canEdit also checks NAME.
        validations[row] = ok;
        if (!ok) {
            out.hint = row;
            out.shakePen = row == &Check::SIGNATURE;
            return out;
        }
    }
    out.valid = true;
    // STAMP is not among the steps above, so its entry comes from the caller; finalStamp also
    // silences the hint.
    if (!(isValid(validations, Check::STAMP) || values.finalStamp)) {
        out.hint = &Check::STAMP;
        out.shakeStamp = true;
    }
    return out;
}

bool FormRules::isName(const String& name) { return !name.isNull() && !name.trim().isEmpty(); }

String FormRules::filterName(const String& typed) { return model::cleanName(typed, MAX_NAME_LENGTH); }

bool FormRules::penOnSignatureLine(float x, float y) { return x > 526 && x < 700 && y > -300 && y < -190; }

bool FormRules::stampOnPlaceholder(float x, float y) { return x > 636 && x < 775 && y > -130 && y < 50; }

FormRules::Place FormRules::placeInArea(float x, float y, float w, float h, float left, float bottom, float right,
                                        float top) {
    // The outer max lets left and bottom win: in an area 0..100, x 80 with width 50 gives 50, but
    // width 120 gives max(0, -20) = 0.
    return {std::max(left, std::min(x, right - w)), std::max(bottom, std::min(y, top - h))};
}

}  // namespace velmoria::menu::createuser
