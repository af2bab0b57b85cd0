#pragma once
// Anything that can be given a parent manager.
namespace tz::quarn::framework::core {

class BaseManager;

class IManageable {
public:
    virtual ~IManageable() = default;
    virtual void InjectManager(BaseManager& manager) = 0;
};

}  // namespace tz::quarn::framework::core
