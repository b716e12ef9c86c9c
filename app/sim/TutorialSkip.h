#pragma once

/// Finishes the main tutorial the way its skip button does: the first island opens if it was not
/// open yet (paid as the guide pays it), the main guide counts as done and the hero guide waits. An idle
/// player cannot follow the guide, so simulated runs start here. Does nothing once the main guide is done.
/// Returns whether it changed anything.
bool finishMainTutorialAsSkipped();
