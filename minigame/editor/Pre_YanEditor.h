#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/WeakRef.h"
#include "engine/input/PointerHandlers.h"
#include "engine/platform/TextInput.h"
#include "framework/GameServices.h"
#include "minigame/editor/YanEditorBoard.h"
#include "minigame/editor/YanEditorDocument.h"

namespace engine {
class Node;
}
class Pre_YangEditorCard;
class YangFormationRater;

/// The developer screen for drawing the mini-game's formations: one formation at a time on the
/// board's 56 x 72 grid; a click places a card (above the cards it overlaps) or, in delete mode,
/// removes the top card there; save writes the whole document. It also shows how often a player
/// clears the formation being drawn, worked out a few deals per frame.
class Pre_YanEditor final : public engine::Component, public engine::PointerClickHandler {
    ENGINE_COMPONENT(Pre_YanEditor)

  public:
    Pre_YanEditor();
    ~Pre_YanEditor() override;

    static constexpr int widthNum = YanGrid::widthUnitNum;
    static constexpr int heightNum = YanGrid::heightUnitNum;
    static constexpr int maxIx = YanGrid::maxIx;
    static constexpr int maxIy = YanGrid::maxIy;
    /// Deals the clear rate is worked out over, and how many are played each frame.
    static constexpr int rateDeals = 200;
    static constexpr int rateDealsPerFrame = 4;

    // Screen parts (template settings).
    std::string cardTemplate;    // template path of a card
    std::string toggleTemplate;  // template path of a formation toggle
    engine::WeakRef<engine::Node> gridRect, cardRoot, levelRoot, formationRoot, inputField, txtInfo, txtRate,
        txtStatus, txtTitle, deleteToggle, fourGridToggle, btnSave, btnAddSlot, btnShapeDown, btnShapeUp;

    /// Whether the key that turns a click into a delete (left Ctrl) is held; installed by the app.
    static std::function<bool()> deleteKeyHeld;

    /// The document to edit and where saving writes it; `seedText` starts a file that does not
    /// exist yet. Shown at once.
    void openDocument(const std::string& file, const std::optional<std::string>& seedText);
    /// The pictures and quotas the clear rate deals with (the game's own by default).
    void setDealing(int pictureCount, std::vector<int> quotas);
    /// How cards and toggles are made from their templates; installed by whoever builds the screen.
    void setInstantiator(TemplateInstantiator instantiate) { instantiate_ = std::move(instantiate); }

    void read(const engine::SceneReader& reader) override;
    void onPointerClick(const engine::PointerEventData& e) override;

    // The screen's actions, as its buttons and the tests press them.
    void onLevelChoose(int level);
    void onFormatChoose(int index);
    /// A click at a point of the grid area's own frame (origin at its centre, y up).
    void onClickGrid(float x, float y);
    void save();
    void addSlot();
    void setDeleteMode(bool on);
    void setFourGrid(bool on);
    void setShapeNumText(std::string text);

    const YanEditorDocument& document() const { return document_; }
    const YanEditorBoard& board() const { return board_; }
    const std::string& shapeNumText() const { return shapeNumText_; }
    const std::string& status() const { return status_; }
    bool deleteMode() const { return deleteMode_; }
    bool fourGrid() const { return fourGrid_; }
    /// The line under the grid about the clear rate.
    std::string rateLine() const;
    bool rateDone() const;

  protected:
    void start() override;
    void update(float dt) override;
    void onDestroy() override;

  private:
    void updateUiShow();
    void redrawCards();
    void updateToggles();
    void restartRating();
    void keepCurrentFormation();
    void onTyped(const engine::TextInput::Event& event);

    YanEditorDocument document_;
    YanEditorBoard board_;
    std::vector<engine::WeakRef<Pre_YangEditorCard>> shownCards_;
    std::vector<engine::WeakRef<engine::Node>> formationToggles_;
    std::string shapeNumText_ = "1";
    std::string status_;
    bool deleteMode_ = false;
    bool fourGrid_ = false;
    bool started_ = false;
    int pictureCount_ = 16;
    std::vector<int> quotas_;
    std::unique_ptr<YangFormationRater> rater_;
    TemplateInstantiator instantiate_;
};
