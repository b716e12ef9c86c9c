#pragma once

/// Back to a fresh start of the framework's static holders: the event bus (every subscription
/// ends), the scheduler and its todo queue, the animator event listeners, the object pools and
/// the pooled effects' free lists, the fixed listener and the installed seams, the number
/// format's separator. A session calls it (through the app's reset) so a second one in the same
/// process starts as the first did.
void resetFrameworkState();
