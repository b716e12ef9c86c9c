#pragma once

/// Back to a fresh start of the configuration layer's static holders: the picture loader's
/// resources and language source. The published document itself stays until the next one is
/// published (it is read-only, and every lookup after that reads the new one).
void resetConfigState();
