#pragma once

#include "engine/core/Node.h"
#include "engine/core/WeakRef.h"

/// The grey look of a picture ("not possible now"), and back.
struct ComExt {
    static void setGrey(const engine::WeakRef<engine::Node>& image);
    static void cancelGrey(const engine::WeakRef<engine::Node>& image);
};
