#pragma once

#include <string>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Node.h"
#include "engine/render/Sprite.h"
#include "game/Card.h"

// The on-screen picture of one card: a plain node holding the face background (or the chosen
// card back) and, while face up, a container of the rank number, the small suit mark and the
// large suit mark or court picture. It turns over with a 0.2 s squash-and-stretch flip and
// answers whether a point lies on it. Where it stands and where it flies is the table view's.
//
// The class also owns the one card scale of the table: every pile and area lays cards out in
// units of getCardSize().
class CardSprite : public engine::Node {
public:
    // One picture of the face: its file, where its centre sits relative to the card's centre,
    // and its scale inside the face container.
    struct FacePicture {
        std::string file;
        engine::Vec2 position;
        float scale = 1;
    };

    static constexpr const char* kFaceBackgroundFile = "Pic/Card-BG-Default.png";
    // Only this share of the face background's width and height is the visible card; the
    // rest is a soft margin. Layout and hit test use the same share.
    static constexpr float kVisibleShare = 0.9f;
    // Margin of the short window side left over by seven card widths.
    static constexpr float kTableMargin = 16;
    static constexpr int kCardsAcross = 7;
    // A card back is drawn slightly smaller than the face and raised by this much.
    static constexpr float kBackScaleReduction = 0.03f;
    static constexpr float kBackRaise = 2;
    // Each half of the flip.
    static constexpr float kFlipHalfDuration = 0.1f;
    static constexpr int kFlipActionTag = 0xF11F;

    // --- the class-wide scale and size
    // From the window's short side of this moment (at most the design's 720 units): seven
    // visible card widths and 16 units of margin fill it exactly. Leaves both values as they were when the
    // face background cannot be read.
    static void setCardScaleAndSize();
    // The same, for a window of the given size.
    static void setCardScaleAndSize(engine::Size window);
    [[nodiscard]] static float getCardScale() { return m_scale; }
    [[nodiscard]] static engine::Size getCardSize() { return m_cardSize; }

    // The face pictures of a card in a card-front style, in the order they are added, for a
    // face background of content size `background`. Style 2 moves the number and changes the
    // scales; every style from 2 on takes the "-s<style>" pictures.
    [[nodiscard]] static std::vector<FacePicture> facePictures(const Card& card, int style,
                                                               engine::Size background);
    // The picture file name suffix of a card-front style: "" for style 1, "-s<style>" above.
    [[nodiscard]] static std::string styleSuffix(int style);

    // A card node showing the card (face up or down by its flag), scaled by the card scale;
    // null when it cannot be composed.
    static engine::RefPtr<CardSprite> create(const Card& card);
    // A card node showing the same card as another (hint highlight copies).
    static engine::RefPtr<CardSprite> create(CardSprite* other);

    using engine::Node::init;
    virtual bool init(const Card& card);
    virtual bool init(CardSprite* other);
    // The card with its current face-up flag.
    [[nodiscard]] virtual Card getCardInfo() const { return card_; }

    // Rebuilds background and face from the current card and the current theme.
    void initCard();
    // Flip face up / face down with the animation; nothing when the card already shows (or is
    // already turning to) that side.
    void open();
    void close();
    // Switch at once, without animation.
    void showOpenStatus();
    void showClosedStatus();
    // Whether a world point lies on the visible card, tested in the node's own space, so it
    // follows position, scale and any flip in progress.
    [[nodiscard]] bool containThePos(engine::Vec2 worldPoint) const;

    [[nodiscard]] engine::Sprite* getBackground() const { return background_; }
    // The container of the face pictures; null while face down.
    [[nodiscard]] engine::Node* getFace() const { return face_; }
    // Whether a flip is under way.
    [[nodiscard]] bool isFlipping() const;

private:
    void flipTo(bool faceUp);
    void rebuildBackground();
    // The chosen card back, or the first built-in one when the chosen picture cannot be read.
    static engine::RefPtr<engine::Sprite> createCardBack();
    void rebuildFace();
    void removeFace();

    static float m_scale;
    static engine::Size m_cardSize;

    Card card_;
    engine::Sprite* background_ = nullptr;  // child at z 0
    engine::Node* face_ = nullptr;          // child at z 1, only while face up
    bool flipTarget_ = false;               // the side a running flip ends on
};
