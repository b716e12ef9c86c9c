#pragma once

#include <string>
#include <utility>
#include <vector>

#include "config/ConfigTypes.h"
#include "engine/core/Component.h"
#include "engine/core/Node.h"

/// Puts the ten-draw box's results into the result frame one after another: result i after
/// `first` + i × `step` seconds of real time (the frame ignores any game speed-up).
class ShopResultReveal : public engine::Component {
    ENGINE_COMPONENT(ShopResultReveal)
  public:
    static constexpr float kCellWidth = 160;
    static constexpr float kCellHeight = 230;
    static constexpr int kColumns = 5;

    void setResults(std::vector<Config::IdNum_Double> results, float first, float step);
    std::size_t shownCount() const { return shown_; }

    /// A caption cut in two for two lines: after its quality mark, else at the space nearest the
    /// middle, else between the middle characters. The second part is empty when it cannot be cut.
    static std::pair<std::string, std::string> splitCaption(const std::string& caption);

    /// The view of one result (the hero head or prop icon template filled in), or null for a prop
    /// type the frame does not show.
    static engine::Node* makeView(const Config::IdNum_Double& result, engine::Node& parent);

  protected:
    void update(float dt) override;

  private:
    void place(engine::Node& view, std::size_t index) const;
    std::vector<Config::IdNum_Double> results_;
    std::size_t shown_ = 0;  // results handled so far, shown or skipped
    float first_ = 0, step_ = 0, elapsed_ = 0;
};
