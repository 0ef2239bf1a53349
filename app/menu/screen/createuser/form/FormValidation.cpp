#include "app/menu/screen/createuser/form/FormValidation.h"

#include "app/model/NameText.h"

#include <algorithm>

namespace velmoria::menu::createuser {

using ruv::String;
using E = FormValidationEnum;

const E E::MUGSHOT{u"MUGSHOT", {}, u"validation_mugshot", u"mfx/profil_foto.mp3"};
const E E::NAME{u"NAME", {&E::MUGSHOT}, u"validation_username", u"mfx/profil_jmeno.mp3"};
const E E::AGE{u"AGE", {&E::MUGSHOT, &E::NAME}, u"validation_age", u"mfx/profil_vek.mp3"};
const E E::GENDER{u"GENDER", {&E::MUGSHOT, &E::NAME, &E::AGE}, u"validation_gender", u"mfx/profil_klukholka.mp3"};
const E E::SIGNATURE{
    u"SIGNATURE", {&E::MUGSHOT, &E::NAME, &E::AGE, &E::GENDER}, u"validation_signature", u"mfx/profil_podpis_pero.mp3"};
const E E::STAMP{u"STAMP",
                 {&E::MUGSHOT, &E::NAME, &E::AGE, &E::GENDER, &E::SIGNATURE},
                 u"validation_stamp",
                 u"mfx/profil_razitko.mp3"};

bool FormRules::isValid(const Validations& validations, const E& row) {
    auto it = validations.find(&row);
    return it != validations.end() && it->second;
}

bool FormRules::canEdit(const Validations& validations, const E& row) {
    for (const E* before : row.getPredecessors())
        if (!isValid(validations, *before)) return false;
    return true;
}

FormRules::Outcome FormRules::validate(const Values& values, Validations& validations) {
    Outcome out;
    const std::pair<const E*, bool> steps[] = {
        {&E::MUGSHOT, values.pictureChosen},
        {&E::NAME, isName(values.name)},
        // The age is never recomputed: only its buttons or its hint confirm it.
        {&E::AGE, values.ageConfirmed},
        {&E::GENDER, values.genderChosen},
        {&E::SIGNATURE, values.signed_},
    };
    for (const auto& [row, ok] : steps) {
        validations[row] = ok;
        if (!ok) {
            out.hint = row;
            out.shakePen = row == &E::SIGNATURE;
            return out;
        }
    }
    out.valid = true;
    if (!(isValid(validations, E::STAMP) || values.finalStamp)) {
        out.hint = &E::STAMP;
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
    return {std::max(left, std::min(x, right - w)), std::max(bottom, std::min(y, top - h))};
}

}  // namespace velmoria::menu::createuser
