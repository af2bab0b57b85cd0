#pragma once
// Scenes by path. A scene is a recipe that fills an empty Scene with its objects.
#include <functional>
#include <map>
#include <string>

namespace tz::quarn::platform {

class Scene;

class SceneRegistry {
public:
    using Builder = std::function<void(Scene&)>;
    void add(const std::string& path, Builder build) { builders_[path] = std::move(build); }
    bool has(const std::string& path) const { return builders_.count(path) != 0; }
    const Builder* find(const std::string& path) const {
        auto it = builders_.find(path);
        return it == builders_.end() ? nullptr : &it->second;
    }

private:
    std::map<std::string, Builder> builders_;
};

}  // namespace tz::quarn::platform
