#pragma once

#include <array>
#include <functional>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Node.h"
#include "engine/render/Sprite.h"
#include "game/CardSpot.h"
#include "game/PyramidGame.h"
#include "table/CardSprite.h"
#include "table/FlightTracker.h"
#include "table/TableLayout.h"

// The cards of the table on screen, drawn from the one game model: one CardSprite per card of the
// deck, children of the table node, found by card. show() lays every sprite where the layout
// says for the model's position; animate() flies the sprites a GameChange names and ends with
// them where show() would put them. A change made while cards still fly carries on from where
// the sprites are: a flying card turns towards its new place, a card at rest starts from there.
// The view keeps no piles of its own: where a card belongs is always asked of the model.
class TableView {
public:
    // Every flight of a card runs under this action tag; a card without one is at rest.
    static constexpr int kFlightTag = FlightTracker::kFlightTag;
    // Drawing order of cards that have left their pile, above everything on the table but the
    // boards: a card carried by the finger, a card flying onto its partner (the partner below it
    // once both fly off), cards an undo brings back.
    static constexpr int kCarriedZ = 1000;
    static constexpr int kMovingZ = 8888;
    static constexpr int kPartnerZ = kMovingZ - 1;
    static constexpr int kReturningZ = kMovingZ - 2;
    // Turned cards fly over the waste they land on, in the order they will lie.
    static constexpr int kTurnRise = 24;

    static constexpr const char* kGlowFile = "Pic/UI_Card_Yellow_Light.png";
    static constexpr const char* kSiteFile = "Pic/Card-Site.png";
    static constexpr const char* kEmptySiteFile = "Pic/Card-Site-Empty.png";
    static constexpr const char* kReplayMarkFile = "Pic/UI-Icon-Replay-x48.png";
    static constexpr const char* kArrowFile = "Pic/img_arrow.png";
    // The hint light round a pyramid card and round the stock or the waste, in card scales.
    static constexpr float kCardGlowScale = 1.1f;
    static constexpr float kPileGlowScale = 1.2f;
    // A hint light fades in and out this many times, a second each way.
    static constexpr unsigned kGlowBlinks = 5;
    static constexpr float kGlowFadeDuration = 1.0f;
    static constexpr const char* kHintName = "hintLight";

    // Flight times. A tapped card flies to its partner slower than a dropped one, a pair a
    // little longer than a King; turned cards and undone cards take 0.2 s; both fly-offs are a
    // 0.5 s Bézier arc with three turns a second.
    static constexpr float kTapFlight = 0.2f;
    static constexpr float kDropFlight = 0.05f;
    static constexpr float kPairExtraFlight = 0.1f;
    static constexpr float kTurnFlight = 0.2f;
    static constexpr float kUndoFlight = 0.2f;
    static constexpr float kFlyOffDuration = 0.5f;
    static constexpr float kSpinDuration = 1.0f;
    static constexpr float kSpinDegrees = 1080;
    static constexpr float kArcLift = 20;
    static constexpr float kArcSlope = 0.866f;  // control points rise at 60 degrees
    // A card that is turned towards a new place while it flies gets there in this time.
    static constexpr float kRetargetFlight = 0.15f;
    // The deal: from just below the bottom edge, one card every 0.02 s after 0.3 s, each flying
    // 0.3 s; the stock comes last.
    static constexpr float kDealStartY = -10;
    static constexpr float kDealFirstDelay = 0.3f;
    static constexpr float kDealStagger = 0.02f;
    static constexpr float kDealFlight = 0.3f;

    // The view of a table node (not owned; the sprites are its children).
    explicit TableView(engine::Node* table) : table_(table) {}
    ~TableView();
    TableView(const TableView&) = delete;
    TableView& operator=(const TableView&) = delete;

    // Shows a game: every flight stops, every card of the model stands at its place, face up
    // or down as it lies, the cards removed are hidden. The view follows this game from now on.
    void show(const PyramidGame& game);
    // Takes every card off the table (between games).
    void clear();
    // The window or the orientation changed: cards at rest move to their new places at once,
    // cards flying home turn towards them; cards flying off go on.
    void relayout();
    // Flies what a change of the followed game moved; `from` is where a dropped card was let
    // go (none for a tap, a key or a hint). Returns the cards set flying, for the flight tracker.
    std::vector<engine::Node*> animate(const GameChange& change, const engine::Vec2* from = nullptr);
    // The deal: every card flies in from below the bottom edge to its place and turns up;
    // `dealt` runs `endDelay` seconds after the last one has landed (never, when the view shows
    // another position first).
    void deal(float endDelay, std::function<void()> dealt);

    // The card under a point: the top card of the stock or of the waste, or the pyramid card
    // drawn on top there (the lowest row first). Asked of the model's position and the layout,
    // so a card that is still flying to its place is found where it is going.
    [[nodiscard]] CardSpot spotAt(engine::Vec2 point) const;
    // Where the card at a spot of the followed game rests; the invalid spot gives the origin.
    [[nodiscard]] CardPlacement placeOf(const CardSpot& spot) const;
    // The sprite of a card, null when the deck has none for it.
    [[nodiscard]] CardSprite* spriteOf(const Card& card) const;
    // The sprite of the card at a spot of the followed game.
    [[nodiscard]] CardSprite* spriteAt(const CardSpot& spot) const;
    // Whether any card flies.
    [[nodiscard]] bool anyFlying() const;
    [[nodiscard]] static bool isFlying(const engine::Node* sprite);

    // The finger: the card at a spot follows it (drawn above everything), or goes back to its
    // place at once.
    void carry(const CardSpot& spot, engine::Vec2 point);
    void putBack(const CardSpot& spot);
    [[nodiscard]] const CardSprite* carried() const { return carried_; }

    // A refused move: the card at a spot goes back to its place and shakes there (a flight of
    // its own, which a later move of the card cuts short).
    void shake(const CardSpot& spot, float duration);

    // The hint light: a glow on the card at a spot (and a copy of the card over whatever covers
    // it, in the pyramid) or round the stock or the waste, blinking five times; one at a time.
    void showHint(const CardSpot& spot);
    void removeHint();
    [[nodiscard]] engine::Node* hintLight() const { return hint_; }

    // Every card rebuilds its pictures (a new card back or front).
    void updateCards();

    // The sprites, one per card of the deck shown so far, and the empty-pile pictures.
    [[nodiscard]] const std::vector<engine::RefPtr<CardSprite>>& sprites() const { return all_; }
    [[nodiscard]] engine::Sprite* stockSite() const { return stockSite_; }
    [[nodiscard]] engine::Sprite* wasteSite() const { return wasteSite_; }

    // Where a card of the followed game rests and how it shows: false when the card is not on
    // the table (removed) or no game is followed.
    struct Rest {
        CardPlacement place;
        bool faceUp = true;
    };
    [[nodiscard]] bool restOf(const Card& card, Rest& rest) const;

private:
    static int keyOf(const Card& card);
    CardSprite* spriteFor(const Card& card);
    void makeSites();
    void placeSites();
    // Puts a sprite where its card rests (or hides it), stopping its flight.
    void settle(CardSprite* sprite);
    // Flies a sprite from where it is to where its card rests, then settles it; the card shows
    // its resting side from the start unless `keepFace` (the deal turns cards up as they land).
    void flyHome(CardSprite* sprite, float duration, int z, bool keepFace = false);
    // The end of a card's flight: it takes the place, z and side its card has now.
    void land(CardSprite* sprite, bool turnFace);
    // The flight onto the partner and the two fly-offs of a pair or a King.
    void flyRemoval(const GameChange& change, const engine::Vec2* from, std::vector<engine::Node*>& flying);
    void flyOff(CardSprite* sprite, engine::Vec2 to, bool towardsLeft);
    void flyTurn(const GameChange& change, std::vector<engine::Node*>& flying);
    void flyUndo(const GameChange& change, std::vector<engine::Node*>& flying);
    // Every sprite that is neither flying nor carried goes to its place (z and face included).
    void settleResting();
    [[nodiscard]] TableLayout layout() const { return TableLayout::current(); }

    engine::Node* table_;
    const PyramidGame* game_ = nullptr;
    // Indexed by keyOf (rank and suit); null where the deck has no such card yet.
    std::array<CardSprite*, 64> byCard_{};
    std::vector<engine::RefPtr<CardSprite>> all_;
    // Cards flying off the table or onto their partner: they belong to no place any more.
    std::vector<CardSprite*> leaving_;
    CardSprite* carried_ = nullptr;
    engine::Sprite* stockSite_ = nullptr;
    engine::Sprite* wasteSite_ = nullptr;
    engine::Node* hint_ = nullptr;
    unsigned hintGeneration_ = 0;
};
