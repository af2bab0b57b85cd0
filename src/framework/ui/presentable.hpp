#pragma once
// Anything that can be given a presenter.
namespace tz::quarn::framework::ui {

class BasePresenter;

class IPresentable {
public:
    virtual ~IPresentable() = default;
    virtual void InjectPresenter(BasePresenter& presenter) = 0;
};

}  // namespace tz::quarn::framework::ui
