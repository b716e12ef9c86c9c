#pragma once

namespace ui_panels {
/// How many pop-up panels are open now (the tutorial waits while any is).
int openCount();
}  // namespace ui_panels
