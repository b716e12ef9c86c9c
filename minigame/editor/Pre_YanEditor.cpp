/*
 * Joins a drawing board, a document of formation slots and a clear-rate calculation on one screen.
 * Clicks and typing change board_ and shapeNumText_; these reach document_ only through store(),
 * on leaving a slot or saving. updateUiShow() goes the other way and overwrites both from the
 * document, so the slot actions call keepCurrentFormation() first. A changed drawing or number
 * restarts the rating, which update() then carries on in small steps.
 */
#include "minigame/editor/Pre_YanEditor.h"

#include <cstdio>

#include "config/Config.h"
#include "engine/core/Node.h"
#include "engine/core/SceneReader.h"
#include "engine/platform/Log.h"
#include "engine/ui/Image.h"
#include "minigame/editor/Pre_YangEditorCard.h"
#include "minigame/solver/YangRating.h"
#include "ui/UiView.h"

namespace {

constexpr engine::Color kToggleOn{1.0f, 0.80f, 0.2f, 1};
constexpr engine::Color kToggleOff{0.93f, 0.87f, 0.75f, 1};
constexpr int kTogglesPerRow = 7;
constexpr float kToggleStepX = 150;
constexpr float kToggleStepY = -84;
// Each restart hands the rater the same seed, so a changed rate comes from the edit and not from
// another seed.
constexpr std::uint64_t kRateSeed = 20261224;

void showOn(const engine::WeakRef<engine::Node>& toggle, bool on) {
    ui::setColor(toggle, on ? kToggleOn : kToggleOff);
}

std::string percentText(double share) {
    char text[16];
    std::snprintf(text, sizeof text, "%.0f%%", share * 100.0);
    return text;
}

}  // namespace

std::function<bool()> Pre_YanEditor::deleteKeyHeld;

// Constructor and destructor are defined here because the header only forward-declares
// YangFormationRater, and unique_ptr needs the complete type to delete it.
Pre_YanEditor::Pre_YanEditor() = default;
Pre_YanEditor::~Pre_YanEditor() = default;

void Pre_YanEditor::read(const engine::SceneReader& r) {
    cardTemplate = r.getString("cardTemplate", cardTemplate);
    toggleTemplate = r.getString("toggleTemplate", toggleTemplate);
    r.nodeRef("gridRect", gridRect);
    r.nodeRef("cardRoot", cardRoot);
    r.nodeRef("levelRoot", levelRoot);
    r.nodeRef("formationRoot", formationRoot);
    r.nodeRef("inputField", inputField);
    r.nodeRef("txtInfo", txtInfo);
    r.nodeRef("txtRate", txtRate);
    r.nodeRef("txtStatus", txtStatus);
    r.nodeRef("txtTitle", txtTitle);
    r.nodeRef("delete", deleteToggle);
    r.nodeRef("fourGrid", fourGridToggle);
    r.nodeRef("btnSave", btnSave);
    r.nodeRef("btnAddSlot", btnAddSlot);
    r.nodeRef("btnShapeDown", btnShapeDown);
    r.nodeRef("btnShapeUp", btnShapeUp);
}

// Replaces whatever is drawn without keeping it. Before start() only the document and title are
// set, and start() then does the first full refresh.
void Pre_YanEditor::openDocument(const std::string& file, const std::optional<std::string>& seedText) {
    status_ = document_.open(file, seedText);
    engine::Log::info("level editor: " + status_);
    ui::setText(txtTitle, "Level editor: " + file);
    if (started_) updateUiShow();
}

void Pre_YanEditor::setDealing(int pictureCount, std::vector<int> quotas) {
    pictureCount_ = pictureCount;
    quotas_ = std::move(quotas);
    restartRating();
}

void Pre_YanEditor::start() {
    // Quotas given through setDealing() before the start are kept; the game's own fill in only
    // when there are none.
    if (quotas_.empty() && Config::data) quotas_ = Config::data->Const.sheepCardTypeNum;
    // The handlers hold a weak handle, so a click that arrives after the editor is gone does
    // nothing.
    auto self = handleAs(this);
    auto press = [&](const engine::WeakRef<engine::Node>& button,
                     std::function<void(Pre_YanEditor&)> action) {
        ui::onClick(button, [self, action] {
            if (auto* editor = self.get()) action(*editor);
        });
    };
    // The first two children of levelRoot must be the toggles of level 1 and level 2, in that
    // order.
    if (engine::Node* levels = levelRoot.get())
        for (int level = 1; level <= 2; ++level)
            if (engine::Node* toggle = levels->child(static_cast<std::size_t>(level - 1)))
                press(toggle->handle(), [level](Pre_YanEditor& e) { e.onLevelChoose(level); });
    press(deleteToggle, [](Pre_YanEditor& e) { e.setDeleteMode(!e.deleteMode()); });
    press(fourGridToggle, [](Pre_YanEditor& e) { e.setFourGrid(!e.fourGrid()); });
    press(btnSave, [](Pre_YanEditor& e) { e.save(); });
    press(btnAddSlot, [](Pre_YanEditor& e) { e.addSlot(); });
    // Steps down to 1 and no further: 5 becomes 4, 1 stays 1, and text that does not read as a
    // number becomes 1.
    press(btnShapeDown, [](Pre_YanEditor& e) {
        const auto n = YanEditorDocument::parseShapeNum(e.shapeNumText());
        e.setShapeNumText(std::to_string(n && *n > 1 ? *n - 1 : 1));
    });
    // 4 becomes 5, while 0 or unreadable text becomes 1.
    press(btnShapeUp, [](Pre_YanEditor& e) {
        const auto n = YanEditorDocument::parseShapeNum(e.shapeNumText());
        e.setShapeNumText(std::to_string(n && *n >= 1 ? *n + 1 : 1));
    });
    ui::onClick(inputField, [self] {
        // Typing goes to the field from its first click on; digits, Backspace and Enter (save).
        engine::TextInput::begin([self](const engine::TextInput::Event& event) {
            if (auto* editor = self.get()) editor->onTyped(event);
        });
    });
    started_ = true;
    updateUiShow();
}

void Pre_YanEditor::onDestroy() {
    // Text input is run through static calls and is not tied to this component's life, so it would
    // otherwise stay active after the screen closes.
    if (engine::TextInput::active()) engine::TextInput::end();
}

void Pre_YanEditor::onTyped(const engine::TextInput::Event& event) {
    using Kind = engine::TextInput::Event::Kind;
    switch (event.kind) {
        case Kind::Text:
            // Text is appended as it arrives; parseShapeNum() decides at rating or saving whether
            // the result is a number.
            setShapeNumText(shapeNumText_ + event.text);
            break;
        case Kind::Backspace:
            if (!shapeNumText_.empty()) setShapeNumText(shapeNumText_.substr(0, shapeNumText_.size() - 1));
            break;
        case Kind::Enter:
            save();
            break;
        case Kind::Escape:
        case Kind::Tab:
            engine::TextInput::end();
            break;
    }
}

// At 4 deals a frame, the 200 deals are spread over about 50 frames, which keeps the screen
// responsive.
void Pre_YanEditor::update(float) {
    if (!rater_ || rater_->done()) return;
    rater_->advance(rateDealsPerFrame);
    ui::setText(txtRate, rateLine());
}

void Pre_YanEditor::onPointerClick(const engine::PointerEventData& e) {
    engine::Node* grid = gridRect.get();
    if (!grid) return;
    const engine::Vec2 local = grid->worldToLocal(e.position);
    const engine::Vec2 size = grid->size();
    // The left and top edges count as inside, the right and bottom ones as outside. On a grid 840
    // wide, x = -420 is accepted and x = 420 is not, so no click falls in a column or row past the
    // last.
    if (local.x < -size.x / 2 || local.x >= size.x / 2 || local.y <= -size.y / 2 || local.y > size.y / 2)
        return;
    onClickGrid(local.x, local.y);
}

void Pre_YanEditor::onLevelChoose(int level) {
    keepCurrentFormation();
    if (document_.chooseLevel(level)) updateUiShow();
}

void Pre_YanEditor::onFormatChoose(int index) {
    keepCurrentFormation();
    if (document_.chooseFormation(index)) updateUiShow();
}

void Pre_YanEditor::addSlot() {
    keepCurrentFormation();
    document_.addSlot();
    updateUiShow();
}

void Pre_YanEditor::onClickGrid(float x, float y) {
    engine::Node* grid = gridRect.get();
    // The stand-by size lets this be called without a grid node; over 56 x 72 units it makes each
    // unit 15 x 15.
    const engine::Vec2 size = grid ? grid->size() : engine::Vec2{840, 1080};
    const auto [gx, gy] = YanEditorBoard::cellAt(x, y, size.x, size.y, fourGrid_);
    // The held key erases for this click only and leaves deleteMode_ and its toggle alone. The
    // function may be unset, hence the test before calling it.
    const bool erase = deleteMode_ || (deleteKeyHeld && deleteKeyHeld());
    const bool changed = erase ? board_.removeAt(gx, gy) : board_.place(gx, gy);
    // A click without effect must not throw away the rating's progress.
    if (!changed) return;
    redrawCards();
    restartRating();
}

// With an unreadable number neither the document nor the file is touched. Otherwise the drawing is
// stored in its slot first, since document_.save() knows nothing of board_.
void Pre_YanEditor::save() {
    const auto shapeNum = YanEditorDocument::parseShapeNum(shapeNumText_);
    if (!shapeNum) {
        status_ = "not saved: shapeNum '" + shapeNumText_ + "' is not a whole number";
    } else {
        document_.store(board_.formation(*shapeNum));
        status_ = document_.save().message;
    }
    engine::Log::info("level editor: " + status_);
    ui::setText(txtStatus, status_);
}

void Pre_YanEditor::setDeleteMode(bool on) {
    deleteMode_ = on;
    updateToggles();
}

void Pre_YanEditor::setFourGrid(bool on) {
    fourGrid_ = on;
    updateToggles();
}

// Runs on every keystroke, so each one restarts the rating, and unreadable text drops it until the
// number reads again.
void Pre_YanEditor::setShapeNumText(std::string text) {
    shapeNumText_ = std::move(text);
    ui::setText(inputField, shapeNumText_);
    restartRating();
}

// Switching slots keeps what was drawn in the slot left (in the document, until a save writes
// it), as long as its shapeNum reads; merely looking at a level without slots adds none to it.
void Pre_YanEditor::keepCurrentFormation() {
    const bool slotExists = document_.currentFormationIdx() < static_cast<int>(document_.slots().size());
    if (!slotExists && board_.cards().empty()) return;
    if (const auto shapeNum = YanEditorDocument::parseShapeNum(shapeNumText_))
        document_.store(board_.formation(*shapeNum));
}

void Pre_YanEditor::updateUiShow() {
    // A level without slots still shows one toggle, for the formation that would become its first.
    const std::size_t slots = std::max<std::size_t>(document_.slots().size(), 1);
    if (engine::Node* root = formationRoot.get()) {
        // Toggles are only ever added. Surplus ones are hidden below and reused when a level with
        // more slots is shown. Without an instantiator, or when it returns null, the loop ends
        // with those made so far.
        while (formationToggles_.size() < slots && instantiate_) {
            engine::Node* toggle = instantiate_(toggleTemplate, *root);
            if (!toggle) break;
            const int index = static_cast<int>(formationToggles_.size());
            // Seven to a row: index 8 lands in column 1 of row 1, at (150, -84).
            toggle->setLocalPosition(engine::Vec2{kToggleStepX * static_cast<float>(index % kTogglesPerRow),
                                                  kToggleStepY * static_cast<float>(index / kTogglesPerRow)});
            auto self = handleAs(this);
            ui::onClick(toggle->handle(), [self, index] {
                if (auto* editor = self.get()) editor->onFormatChoose(index);
            });
            formationToggles_.push_back(toggle->handle());
        }
        for (std::size_t i = 0; i < formationToggles_.size(); ++i) {
            ui::show(formationToggles_[i], i < slots);
            ui::setText(formationToggles_[i], "阵型" + std::to_string(i + 1));
        }
    }
    updateToggles();
    const Formation& formation = document_.currentFormation();
    // Set directly and not through setShapeNumText(), which would start a rating with the new
    // number while board_ still holds the old drawing.
    shapeNumText_ = std::to_string(formation.shapeNum);
    ui::setText(inputField, shapeNumText_);
    board_.show(formation);
    redrawCards();
    ui::setText(txtStatus, status_);
    restartRating();
}

void Pre_YanEditor::updateToggles() {
    if (engine::Node* levels = levelRoot.get())
        for (int level = 1; level <= 2; ++level)
            if (engine::Node* toggle = levels->child(static_cast<std::size_t>(level - 1)))
                showOn(toggle->handle(), document_.currentLevel() == level);
    for (std::size_t i = 0; i < formationToggles_.size(); ++i)
        showOn(formationToggles_[i], static_cast<int>(i) == document_.currentFormationIdx());
    showOn(deleteToggle, deleteMode_);
    showOn(fourGridToggle, fourGrid_);
}

// Rebuilds all cards after every change, because one placed or removed card can alter which others
// are covered. The weak handles skip nodes that are already gone.
void Pre_YanEditor::redrawCards() {
    for (auto& card : shownCards_)
        if (Pre_YangEditorCard* shown = card.get()) shown->node().destroy();
    shownCards_.clear();
    engine::Node* root = cardRoot.get();
    engine::Node* grid = gridRect.get();
    if (root && grid && instantiate_) {
        const float unitWidth = grid->size().x / static_cast<float>(widthNum);
        const float unitHeight = grid->size().y / static_cast<float>(heightNum);
        for (const YangCard& card : board_.cards()) {
            engine::Node* node = instantiate_(cardTemplate, *root);
            if (!node) break;
            auto* shown = node->getComponent<Pre_YangEditorCard>();
            if (!shown) break;
            // A card covers 8 x 8 units and is positioned by its centre, hence the 4. With
            // 15-pixel units, ix 8 and iy 16 give (180, -300): iy grows downwards, and cardRoot's
            // origin must lie at the grid's top left corner.
            node->setLocalPosition(engine::Vec2{unitWidth * static_cast<float>(card.ix + 4),
                                                unitHeight * static_cast<float>(-card.iy - 4)});
            node->setSize({unitWidth * 8, unitHeight * 8});
            shown->setIxIy(card.ix, card.iy);
            shown->setLayer(card.layer);
            card.onTop ? shown->setUp() : shown->setDown();
            shownCards_.push_back(shown->handleAs(shown));
        }
    }
    ui::setText(txtInfo, board_.infoLine());
}

// Starts again from zero deals with the formation as drawn now, saved or not. Without a readable
// number or quotas there is no rater, and update() has nothing to do.
void Pre_YanEditor::restartRating() {
    const auto shapeNum = YanEditorDocument::parseShapeNum(shapeNumText_);
    if (!shapeNum || quotas_.empty()) {
        rater_.reset();
    } else {
        rater_ = std::make_unique<YangFormationRater>(board_.formation(*shapeNum), pictureCount_, quotas_,
                                                      rateDeals, kRateSeed);
    }
    ui::setText(txtRate, rateLine());
}

// No rater counts as done, so code waiting for the rating does not wait forever.
bool Pre_YanEditor::rateDone() const {
    return !rater_ || rater_->done();
}

std::string Pre_YanEditor::rateLine() const {
    if (!rater_) return "clear rate: shapeNum must be a whole number";
    // A formation the rater reports a problem with gets the reason in place of rates.
    if (!rater_->problem().empty()) return "the game will not deal this: " + rater_->problem();
    std::string line = "cleared " + percentText(rater_->bareRate()) + " without props, " +
                       percentText(rater_->helpedRate()) + " with them";
    // While running, the line ends like "(20 of 200 deals)", and when finished like "over 200
    // deals".
    if (!rater_->done())
        line += " (" + std::to_string(rater_->dealsPlayed()) + " of " + std::to_string(rater_->deals()) +
                " deals)";
    else
        line += " over " + std::to_string(rater_->deals()) + " deals";
    return line;
}
