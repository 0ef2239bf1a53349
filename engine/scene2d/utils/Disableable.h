#pragma once
// Something the user can be kept from changing (buttons, fields, selections). It
// lives beside the scene graph because selections implement it; widgets reach it as
// ruv::ui::Disableable. Not an Object itself.

namespace ruv::scene2d::utils {

class Disableable {
public:
    virtual ~Disableable() = default;

    virtual void setDisabled(bool disabled) = 0;
    virtual bool isDisabled() const = 0;
};

}  // namespace ruv::scene2d::utils
