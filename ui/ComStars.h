#pragma once

#include "engine/core/Component.h"

/// A row of star slots: child i shows its first child (the lit star) when i < n.
class ComStars : public engine::Component {
    ENGINE_COMPONENT(ComStars)
  public:
    void setStar(int n);
    int stars() const { return stars_; }

  protected:
    bool wantsUpdate() const override { return false; }

  private:
    int stars_ = 0;
};
