#pragma once

// What a MySlider tells the one who listens to it: a slide began on
// MySlider::Shared::get().current, its value changed, or it ended.
class ISliderController {
public:
    virtual ~ISliderController() = default;
    virtual void BeginSlide() = 0;
    virtual void EndSlide() = 0;
    virtual void UpdateSlide() = 0;
};
