#include "platform/core/draw_list.hpp"

#include <algorithm>

#include "platform/core/component.hpp"
#include "platform/core/scene.hpp"

namespace tz::quarn::platform {

void DrawList::onSceneTeardown() {
    // Every member stops as the scene goes: nothing is drawn from it any more.
    tornDown_ = true;
    for (auto& list : lists_) list.clear();
}

void DrawList::add(Drawable kind, Component& member) {
    if (tornDown_) return;
    const auto k = static_cast<std::size_t>(kind);
    lists_[k].push_back(&member);
    ++changes_[k];
}

void DrawList::remove(Drawable kind, Component& member) {
    if (tornDown_) return;
    const auto k = static_cast<std::size_t>(kind);
    auto& list = lists_[k];
    // From the back: what stops first is most often what went live last (a finished burst).
    const auto at = std::find(list.rbegin(), list.rend(), &member);
    if (at == list.rend()) return;
    list.erase(std::next(at).base());
    ++changes_[k];
}

void DrawList::join(Drawable kind, Component& member) { member.scene().system<DrawList>().add(kind, member); }

void DrawList::leave(Drawable kind, Component& member) {
    if (DrawList* list = member.scene().findSystem<DrawList>()) list->remove(kind, member);
}

}  // namespace tz::quarn::platform
