/*
 * Keeps no flag of its own: the visibility of the `on` node is the state, which a click reads,
 * flips and reports.
 */
#include "ui/ComChoose.h"

#include "engine/core/SceneReader.h"
#include "ui/UiView.h"

void ComChoose::read(const engine::SceneReader& r) {
    r.nodeRef("on", on);
    r.nodeRef("off", off);
}

void ComChoose::start() {
    auto self = handleAs(this);
    ui::onClick(node().handle(), [self] {
        if (auto* c = self.get()) c->onClick();
    });
}

void ComChoose::setIsChoose(bool chosen) {
    ui::show(on, chosen);
    ui::show(off, !chosen);
}

bool ComChoose::isChoose() const {
    return ui::shown(on);
}

void ComChoose::onClick() {
    setIsChoose(!isChoose());
    // Read again after the flip, so the action hears the new state.
    if (action_) action_(isChoose());
    ui::sound("playButton");
}
