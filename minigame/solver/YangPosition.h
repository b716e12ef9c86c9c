#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "minigame/YangCard.h"

class YangRun;

/// A set of board cards by their index in the position's card list.
struct YangCardMask {
    static constexpr int capacity = 256;
    std::array<std::uint64_t, 4> words{};

    void set(int i) { words[static_cast<std::size_t>(i >> 6)] |= std::uint64_t{1} << (i & 63); }
    void reset(int i) { words[static_cast<std::size_t>(i >> 6)] &= ~(std::uint64_t{1} << (i & 63)); }
    bool test(int i) const { return (words[static_cast<std::size_t>(i >> 6)] >> (i & 63)) & 1U; }
    bool none() const { return (words[0] | words[1] | words[2] | words[3]) == 0; }
    bool intersects(const YangCardMask& other) const {
        return ((words[0] & other.words[0]) | (words[1] & other.words[1]) | (words[2] & other.words[2]) |
                (words[3] & other.words[3])) != 0;
    }
    bool operator==(const YangCardMask&) const = default;
};

/// One move a player can make in a level.
struct YangMove {
    enum class Kind { Board, OutSeat, MoveOut };
    Kind kind = Kind::Board;
    int index = 0;  // the board card's index in the position, or the out-seat (0 to 2)
    bool operator==(const YangMove&) const = default;
};

/// The cards of a level as the search sees them: fixed once dealt, so each card's covers are
/// worked out once.
class YangBoardLayout {
  public:
    /// False when the board holds more cards than a mask can name.
    static bool fits(const YangCardList& board) { return board.size() <= YangCardMask::capacity; }
    /// The board in its list order; a card is covered by a later card of a higher layer overlapping it.
    explicit YangBoardLayout(const YangCardList& board);

    int size() const { return static_cast<int>(ids_.size()); }
    int id(int i) const { return ids_[static_cast<std::size_t>(i)]; }
    std::int32_t shape(int i) const { return shapes_[static_cast<std::size_t>(i)]; }
    /// The cards that must go before card i is free.
    const YangCardMask& coveredBy(int i) const { return coveredBy_[static_cast<std::size_t>(i)]; }
    /// The cards card i lies on.
    const std::vector<int>& covers(int i) const { return covers_[static_cast<std::size_t>(i)]; }
    bool isFree(int i, const YangCardMask& board) const { return !coveredBy(i).intersects(board); }

  private:
    std::vector<int> ids_;
    std::vector<std::int32_t> shapes_;
    std::vector<YangCardMask> coveredBy_;
    std::vector<std::vector<int>> covers_;
};

/// Where a level stands: the board cards left, the tray's pictures left to right, the out-seat
/// stacks (bottom first) and which helps are left. Applying a move follows the run's rules exactly.
struct YangPosition {
    static constexpr int maxTray = 8;
    static constexpr int maxStack = 2;  // the move-out help and the revive: once each per run

    YangCardMask board;
    std::array<std::int8_t, maxTray> tray{};
    std::int8_t traySize = 0;
    std::array<std::array<std::int8_t, maxStack>, 3> outSeats{};
    std::array<std::int8_t, 3> outSizes{};
    std::int8_t seatNum = 7;
    bool moveOutLeft = false;
    bool reviveLeft = false;

    /// The state of `run` now: its board, tray and out-seats; the move-out counts as left when
    /// its prop button is ready, the revive when `mayRevive` and it was not used.
    static YangPosition of(const YangRun& run, const YangBoardLayout& layout, bool mayRevive);

    bool cleared() const { return board.none() && traySize == 0 && outSizes == std::array<std::int8_t, 3>{}; }
    int countInTray(std::int32_t shape) const;
    std::int32_t outSeatTop(int seat) const {
        return outSeats[static_cast<std::size_t>(seat)]
                       [static_cast<std::size_t>(outSizes[static_cast<std::size_t>(seat)] - 1)];
    }

    /// Puts a card of this picture in the tray. Returns false when that fills the tray without a
    /// triple and no revive is left (the level is lost); with a revive left, it is used.
    bool pick(std::int32_t shape);
    /// The move-out help (and the revive): up to three cards from the left of the tray go out.
    void moveOut();
    /// Applies a move; false when it loses the level or is not possible here.
    bool apply(const YangMove& move, const YangBoardLayout& layout);

    /// A compact key: two positions with equal keys play out the same.
    struct Key {
        YangCardMask board;
        std::uint64_t tray = 0;
        std::uint64_t rest = 0;
        bool operator==(const Key&) const = default;
    };
    Key key() const;
};

struct YangPositionKeyHash {
    std::size_t operator()(const YangPosition::Key& key) const {
        std::uint64_t h = key.tray * 0x9E3779B97F4A7C15ULL ^ key.rest;
        for (std::uint64_t w : key.board.words) h = (h ^ w) * 0xBF58476D1CE4E5B9ULL + (h >> 29);
        return static_cast<std::size_t>(h ^ (h >> 32));
    }
};
