#pragma once

/// Back to a fresh start of the data layer's static holders: every record of `Data` and the
/// texts last saved for them, the seams the layers above installed (`DataHooks`) and the cloud
/// save sink.
void resetDataState();
