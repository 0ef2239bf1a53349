#pragma once
// A preloader page's components as one line of text each, to compare a whole page at
// once: "text '<text>'", "animation", "space", and a row as
// "row [<left> | <right>] <width ratio 1> <width ratio 2> <height ratio>" (ratios as
// std::to_string writes them, "none" where unset); anything else is "other".

#include "app/ui/dialog/ContentComponents.h"

#include <optional>
#include <string>

namespace velmoria::test {

// The row's columns and ratios are the component's own: read through its members.
struct PreloaderRowParts : ui::TwoColumnContentDialogComponent {
    using TwoColumnContentDialogComponent::dialogComponentAdapter1;
    using TwoColumnContentDialogComponent::dialogComponentAdapter2;
    using TwoColumnContentDialogComponent::heightRatio;
    using TwoColumnContentDialogComponent::widthRatio1;
    using TwoColumnContentDialogComponent::widthRatio2;
};

inline std::string describeContent(const ruv::Ref<ruv::Object>& component) {
    using Row = PreloaderRowParts;
    if (auto* text = dynamic_cast<ui::TextContentDialogComponent*>(component.get()))
        return "text '" + text->getText().toUtf8() + "'";
    if (dynamic_cast<ui::AnimatedImageContentDialogComponent*>(component.get())) return "animation";
    if (dynamic_cast<ui::FixedSpaceContentDialogComponent*>(component.get())) return "space";
    if (auto* row = dynamic_cast<ui::TwoColumnContentDialogComponent*>(component.get())) {
        auto ratio = [](std::optional<float> r) { return r ? std::to_string(*r) : std::string("none"); };
        return "row [" + describeContent(row->*(&Row::dialogComponentAdapter1)) + " | " +
               describeContent(row->*(&Row::dialogComponentAdapter2)) + "] " + ratio(row->*(&Row::widthRatio1)) +
               " " + ratio(row->*(&Row::widthRatio2)) + " " + ratio(row->*(&Row::heightRatio));
    }
    return "other";
}

}  // namespace velmoria::test
