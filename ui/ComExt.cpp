/*
 * Both calls forward to ui::setGrey and differ only in the flag.
 */
#include "ui/ComExt.h"

#include "ui/UiView.h"

void ComExt::setGrey(const engine::WeakRef<engine::Node>& image) {
    ui::setGrey(image, true);
}

void ComExt::cancelGrey(const engine::WeakRef<engine::Node>& image) {
    ui::setGrey(image, false);
}
