// The new-profile form's rules: the order of its steps and the controls each unlocks,
// the names a child may type and where the pen and the stamp count as dropped.

#include "app/menu/screen/createuser/form/FormValidation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace test_form_rules {

namespace {

using namespace velmoria::menu::createuser;
using ruv::String;
using E = FormValidationEnum;
using Values = FormRules::Values;

// Fills the steps in form order, each one on top of those before: filled(2) has a picture and the
// name "Ema" but no confirmed age. finalStamp is not set here, so filled(5) is a form that lacks
// just its stamp.
Values filled(int steps) {
    Values v;
    v.pictureChosen = steps > 0;
    v.name = steps > 1 ? String(u"Ema") : String();
    v.ageConfirmed = steps > 2;
    v.genderChosen = steps > 3;
    v.signed_ = steps > 4;
    return v;
}

// The cases step through filled(0) to filled(5). The hint must name the first missing step, and
// the editable rows must be the finished steps plus that one.
TEST(FormRulesTest, TheFirstMissingStepIsHintedAndLaterOnesStayLocked) {
    struct Case {
        const char* what;
        Values values;
        // Compared by address with the constants of FormValidationEnum, so a case names the row
        // itself and not a copy of it.
        const E* hint;
        bool valid, shakePen, shakeStamp;
        // Rows that must accept input. A row left out of this list is expected to be locked, so a
        // new form step has to be added to the cases where it is open.
        std::vector<const E*> editable;
    } cases[] = {
        {"fresh form", filled(0), &E::MUGSHOT, false, false, false, {&E::MUGSHOT}},
        {"picture only", filled(1), &E::NAME, false, false, false, {&E::MUGSHOT, &E::NAME}},
        {"age not confirmed", filled(2), &E::AGE, false, false, false, {&E::MUGSHOT, &E::NAME, &E::AGE}},
        {"no gender", filled(3), &E::GENDER, false, false, false, {&E::MUGSHOT, &E::NAME, &E::AGE, &E::GENDER}},
        {"not signed: the pen shakes",
         filled(4),
         &E::SIGNATURE,
         false,
         true,
         false,
         {&E::MUGSHOT, &E::NAME, &E::AGE, &E::GENDER, &E::SIGNATURE}},
        {"complete: the stamp shakes", filled(5), &E::STAMP, true, false, true, E::values()},
    };
    for (const auto& c : cases) {
        // Made anew for each case, so a row unlocked by an earlier case can't make a later one
        // pass.
        Validations validations;
        auto out = FormRules::validate(c.values, validations);
        EXPECT_EQ(out.hint, c.hint) << c.what;
        EXPECT_EQ(out.valid, c.valid) << c.what;
        EXPECT_EQ(out.shakePen, c.shakePen) << c.what;
        EXPECT_EQ(out.shakeStamp, c.shakeStamp) << c.what;
        // Goes through the whole enum and not just the editable list, so a row that unlocks too
        // early fails as surely as one that stays locked.
        for (const E* row : E::values()) {
            bool expected = std::find(c.editable.begin(), c.editable.end(), row) != c.editable.end();
            EXPECT_EQ(FormRules::canEdit(validations, *row), expected) << c.what << ": " << row->name().toUtf8();
        }
    }
}

// Both calls share one Validations, because the point is what the second validate does to the
// state left by the first.
TEST(FormRulesTest, AStampedFormHintsNothingAndAClearedNameLocksAgain) {
    Validations validations;
    Values v = filled(5);
    v.finalStamp = true;
    auto out = FormRules::validate(v, validations);
    EXPECT_TRUE(out.valid);
    EXPECT_EQ(out.hint, nullptr) << "once stamped the stamp hint is not shown again";
    // Three blanks have a length but count as no name. The age, gender and signature stay filled
    // in v, yet their rows must lock again: one missing step shuts those after it, whatever they
    // hold.
    v.name = String(u"   ");
    out = FormRules::validate(v, validations);
    EXPECT_EQ(out.hint, &E::NAME) << "a name of blanks is no name";
    for (const E* row : {&E::AGE, &E::GENDER, &E::SIGNATURE, &E::STAMP})
        EXPECT_FALSE(FormRules::canEdit(validations, *row)) << row->name().toUtf8();
}

// The limit counts code points, not UTF-16 units. Fourteen letters and a surrogate pair take
// sixteen units but are fifteen code points, so the pair stays whole and the z after it goes.
TEST(FormRulesTest, NamesLoseControlsAndStopAtFifteenCodePoints) {
    struct Case {
        std::u16string typed, kept;
    } cases[] = {
        {u"Ema", u"Ema"},
        {u"Šárka Nováková", u"Šárka Nováková"},
        {u"abcdefghijklmnopq", u"abcdefghijklmno"},
        {u"a\u202Eevil\u202C", u"aevil"},
        {u"\u2066x\u2069y", u"xy"},
        {u"tab\there\nnew\x7F\u0085", u"tabherenew"},
        // Format characters look like nothing: "Ana" and "Ana" with a zero-width space
        // must not be two different names in the list.
        {u"A\u200Bna", u"Ana"},
        {u"\u200EAna\u200F\u061C", u"Ana"},
        {u"A\u200Dn\u2060a\uFEFF", u"Ana"},
        {u"Ma\u00ADrie\u206A", u"Marie"},
        {u"Ana\U000E0001\U000E0041\U000E007F", u"Ana"},
        // A joiner is refused, the letters around it and a pair outside plane 14 stay.
        {u"Jo\u200Cs\U0001F600", u"Jos\U0001F600"},
        // Fourteen letters and a pair: the pair is the fifteenth code point, whole.
        {u"abcdefghijklmn\U0001F600z", u"abcdefghijklmn\U0001F600"},
        {u"\U0001F600\U0001F600\U0001F600\U0001F600\U0001F600\U0001F600\U0001F600\U0001F600\U0001F600"
         u"\U0001F600\U0001F600\U0001F600\U0001F600\U0001F600\U0001F600\U0001F600",
         u"\U0001F600\U0001F600\U0001F600\U0001F600\U0001F600\U0001F600\U0001F600\U0001F600\U0001F600"
         u"\U0001F600\U0001F600\U0001F600\U0001F600\U0001F600\U0001F600"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormRules::filterName(String(c.typed)), String(c.kept)) << String(c.typed).toUtf8();
    // A null name comes back null and not as an empty string, so callers can still tell the two
    // apart.
    EXPECT_TRUE(FormRules::filterName(String()).isNull());
}

// The points sit on both sides of the edges, and an edge itself is outside. For the pen x = 526
// and 700 miss while 527 hits; for the stamp x = 636 and 775 miss while 637 and 774 hit.
TEST(FormRulesTest, DropTargetsAreOpenRanges) {
    struct Case {
        float x, y;
        bool pen, stamp;
    } cases[] = {
        {600, -250, true, false}, {526, -250, false, false}, {700, -250, false, false}, {527, -299, true, false},
        {600, -190, false, false}, {700, 0, false, true},   {636, 0, false, false},    {637, 0, false, true},
        {700, 50, false, false},  {775, 0, false, false},   {774, -129, false, true},
    };
    // Both targets are asked about every point, so a place that takes the pen is also shown to
    // refuse the stamp, and the other way round.
    for (const auto& c : cases) {
        EXPECT_EQ(FormRules::penOnSignatureLine(c.x, c.y), c.pen) << c.x << ", " << c.y;
        EXPECT_EQ(FormRules::stampOnPlaceholder(c.x, c.y), c.stamp) << c.x << ", " << c.y;
    }
}

}  // namespace

}  // namespace test_form_rules
