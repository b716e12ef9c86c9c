/*
 * Passes on the count of open panels that BasePanel keeps.
 */
#include "ui/guide/OpenPanels.h"

#include "ui/BasePanel.h"

namespace ui_panels {

int openCount() {
    return BasePanel::OpenCount;
}

}  // namespace ui_panels
