#include "framework/AnimatorEvent.h"

#include <algorithm>
#include <map>

#include "engine/anim/Animator.h"
#include "engine/core/SceneReader.h"

namespace {

struct ListenerList {
    engine::WeakRef<engine::Node> animator;
    std::vector<AnimatorEvent::EventListenerItem> items;
};

// Keyed by address; the stored handle tells a live animator from a new node at a reused address.
std::map<const engine::Node*, ListenerList>& eventDic() {
    static std::map<const engine::Node*, ListenerList> dic;
    return dic;
}

void dropDeadLists() {
    std::erase_if(eventDic(), [](const auto& entry) { return !entry.second.animator; });
}

ListenerList* listOf(const engine::Node& target) {
    auto it = eventDic().find(&target);
    if (it == eventDic().end()) return nullptr;
    if (!it->second.animator) {
        eventDic().erase(it);
        return nullptr;
    }
    return &it->second;
}

}  // namespace

void AnimatorEvent::on(engine::Node& target, std::string_view eventName, Action action) {
    if (!action) return;
    if (!target.getComponent<AnimatorEvent>()) target.addComponent<AnimatorEvent>();
    ListenerList* list = listOf(target);
    if (!list) {
        dropDeadLists();  // the moment a list is made is a cheap moment to forget dead animators
        list = &eventDic()[&target];
        list->animator = target.handle();
    }
    list->items.push_back({target.handle(), std::string(eventName), std::move(action)});
}

// Both walks go by index and read the length afresh: a listener appended during a trigger is
// reached in the same trigger, and after a removal the entry moving into the freed place is
// not looked at again in that walk.
void AnimatorEvent::off(engine::Node& target, std::string_view eventName, const Action& action) {
    ListenerList* list = listOf(target);
    if (!list) return;
    for (std::size_t i = 0; i < list->items.size(); ++i) {
        const EventListenerItem& item = list->items[i];
        if (item.eventName == eventName && item.action == action)
            list->items.erase(list->items.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void AnimatorEvent::trigger(engine::Node& target, std::string_view eventName, const EventData& eventData) {
    engine::WeakRef<engine::Node> alive = target.handle();
    for (std::size_t i = 0;; ++i) {
        // Looked up again each time: a listener may have removed the list or the animator.
        ListenerList* list = alive ? listOf(target) : nullptr;
        if (!list || i >= list->items.size()) return;
        if (list->items[i].eventName != eventName) continue;
        Action action = list->items[i].action;  // the list may change while it runs
        action(eventData);
    }
}

void AnimatorEvent::trigger(engine::Node& target, std::string_view eventName) {
    EventData data;
    data.animator = target.handle();
    trigger(target, eventName, data);
}

std::size_t AnimatorEvent::listenerCount(const engine::Node& target) {
    ListenerList* list = listOf(target);
    return list ? list->items.size() : 0;
}

void AnimatorEvent::clearAll() {
    eventDic().clear();
}

void AnimatorEvent::read(const engine::SceneReader& reader) {
    std::string when = reader.getString("TriggerWhen", "OnStateExit");
    if (when == "OnStateEnter")
        TriggerWhen = TriggerTiming::OnStateEnter;
    else if (when == "OnStateExit")
        TriggerWhen = TriggerTiming::OnStateExit;
    else
        reader.error("AnimatorEvent.TriggerWhen must be \"OnStateEnter\" or \"OnStateExit\"");
    AnimatorEventName = reader.getString("AnimatorEventName", "");
    intData = reader.getInt("intData", 0);
}

void AnimatorEvent::onAnimationEvent(std::string_view name) {
    // Only the node's first AnimatorEvent forwards, so extra markers do not double the events.
    if (node().getComponent<AnimatorEvent>() != this) return;
    EventData data;
    data.animator = node().handle();
    if (auto* animator = node().getComponent<engine::Animator>())
        data.stateInfo = std::string(animator->currentState());
    data.intData = intData;
    trigger(node(), name, data);
}

void AnimatorEvent::onStateEnter(std::string_view state, int layerIndex) {
    if (TriggerWhen == TriggerTiming::OnStateEnter) fire(state, layerIndex);
}

void AnimatorEvent::onStateExit(std::string_view state, int layerIndex) {
    if (TriggerWhen == TriggerTiming::OnStateExit) fire(state, layerIndex);
}

void AnimatorEvent::fire(std::string_view state, int layerIndex) {
    EventData data;
    data.animator = node().handle();
    data.stateInfo = std::string(state);
    data.layerIndex = layerIndex;
    data.intData = intData;
    trigger(node(), AnimatorEventName, data);
}
